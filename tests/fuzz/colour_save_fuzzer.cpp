// Input: nine colours of four bytes each, then the set.ini that a save finds. The whole save
// goes through a real file in a folder of its own. Saved, the file loads back as the scheme
// saved, holds the bytes that nine single writes would give, keeps every byte outside the
// colour keys' lines and leaves nothing beside it; a second save changes only the numbers.
// Refused, the file is as it was, and only for a reason that a single write shares.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "config/colour_scheme.h"
#include "runtime/ini.h"
#include "runtime/ini/ini_document.h"
#include "runtime/text/gbk.h"
#include "runtime/text/text.h"

namespace {

using namespace morvane;
namespace fs = std::filesystem;

// Removes `folder` once this process has ended, however it ends: libFuzzer leaves by _Exit
// after a crash, a timeout, its time limit or a signal, past every exit handler, and a kill
// runs no code at all. A child process waits for the end of a pipe that only this process
// holds open and removes the folder then; in a process group of its own and deaf to the
// signals that stop a run, it outlives whatever stops the fuzzer.
void RemoveAfterThisProcess(const fs::path& folder) {
    int ends[2];
    if (pipe(ends) != 0) {
        std::abort();
    }
    const pid_t child = fork();
    if (child < 0) {
        std::abort();
    }
    if (child == 0) {
        close(ends[1]);
        setpgid(0, 0);
        for (const int stop : {SIGINT, SIGTERM, SIGHUP}) {
            std::signal(stop, SIG_IGN);
        }
        char byte;
        while (read(ends[0], &byte, 1) < 0 && errno == EINTR) {
        }
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        _exit(0);
    }
    close(ends[0]);
    // Programs that libFuzzer starts (its -fork and -merge runs) must not keep it open.
    fcntl(ends[1], F_SETFD, FD_CLOEXEC);
}

// $XDG_CONFIG_HOME for the whole run, removed after it.
const fs::path& ConfigHome() {
    static const fs::path home = [] {
        std::string pattern = (fs::temp_directory_path() / "morvane-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        RemoveAfterThisProcess(pattern);
        setenv("XDG_CONFIG_HOME", pattern.c_str(), 1);
        fs::create_directories(fs::path(pattern) / "morvane");
        return fs::path(pattern);
    }();
    return home;
}

void Write(const fs::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The key names as a document in either encoding holds them.
bool HoldsAColourKey(std::string_view line) {
    for (const ColourField& field : kColourFields) {
        if (line.find(field.key) != line.npos || line.find(*Utf8ToGbk(field.key)) != line.npos) {
            return true;
        }
    }
    return false;
}

// The document without the text of the lines that name a colour key; line breaks stay.
std::string OutsideTheColourKeys(std::string_view document) {
    std::string kept;
    while (!document.empty()) {
        const std::size_t end = std::min(document.find_first_of("\r\n"), document.size());
        if (!HoldsAColourKey(document.substr(0, end))) {
            kept.append(document.substr(0, end));
        }
        const std::size_t next = std::min(end + 1, document.size());
        kept.append(document.substr(end, next - end));
        document.remove_prefix(next);
    }
    return kept;
}

bool IsSubsequence(std::string_view part, std::string_view whole) {
    std::size_t at = 0;
    for (const char c : whole) {
        at += at < part.size() && part[at] == c;
    }
    return at == part.size();
}

// Every number as one mark, so that two documents compare by all but their numbers.
std::string WithoutNumbers(std::string_view document) {
    std::string shape;
    for (const char c : document) {
        const bool numeral = c == '-' || (c >= '0' && c <= '9');
        if (!numeral || shape.empty() || shape.back() != '#') {
            shape += numeral ? '#' : c;
        }
    }
    return shape;
}

// What nine single writes give, or nothing when one of them is refused.
std::optional<std::string> NineSingleWrites(std::string document, const ColourScheme& scheme) {
    const bool utf8 = IniEncodingOf(document) == IniEncoding::kUtf8;
    const auto inFile = [utf8](const std::string& text) { return utf8 ? text : *Utf8ToGbk(text); };
    for (const ColourField& field : kColourFields) {
        auto written = SetIniValue(document, inFile(kColourSection), inFile(field.key),
                                   ToText(scheme.*field.member));
        if (!written || written->size() > kIniFileLimit) {
            return std::nullopt;
        }
        document = std::move(*written);
    }
    return document;
}

std::size_t EntriesIn(const fs::path& folder) {
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) {
        ++entries;
    }
    return entries;
}

}  // namespace

// Before libFuzzer starts its threads, so that the child is forked from a process of one.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ConfigHome();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ColourScheme scheme{};
    std::int32_t colours[kColourFields.size()] = {};
    const std::size_t schemeBytes = std::min(size, sizeof colours);
    std::memcpy(colours, data, schemeBytes);
    for (std::size_t i = 0; i < kColourFields.size(); ++i) {
        scheme.*kColourFields[i].member = colours[i];
    }
    const std::string_view before(reinterpret_cast<const char*>(data) + schemeBytes,
                                  size - schemeBytes);

    const fs::path folder = ConfigHome() / "morvane";
    const fs::path path = folder / "set.ini";
    Write(path, before);
    const bool saved = SaveColourScheme(scheme) == FileProblem::kNone;
    const std::string after = Read(path);
    const std::optional<std::string> expected = NineSingleWrites(std::string(before), scheme);

    if (saved != expected.has_value() || EntriesIn(folder) != 1) {
        std::abort();
    }
    if (!saved) {
        if (after != before) {
            std::abort();
        }
        return 0;
    }
    if (after != *expected || !(LoadColourScheme() == scheme) ||
        !IsSubsequence(OutsideTheColourKeys(before), after)) {
        std::abort();
    }

    ColourScheme other = scheme;
    for (const ColourField& field : kColourFields) {
        other.*field.member = ~(scheme.*field.member);
    }
    if (SaveColourScheme(other) != FileProblem::kNone ||
        WithoutNumbers(Read(path)) != WithoutNumbers(after) || !(LoadColourScheme() == other)) {
        std::abort();
    }
    return 0;
}
