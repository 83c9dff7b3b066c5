#include "runtime/ini.h"

#include "runtime/files/file.h"
#include "runtime/ini/ini_document.h"
#include "runtime/text/gbk.h"
#include "runtime/text/utf8.h"

namespace morvane {
namespace {

// Names and values as the file holds them: GBK, or UTF-8 in a UTF-8 file. Nothing
// comes back for text that the file's encoding cannot hold.
std::optional<std::string> ToFileText(std::string_view utf8, IniEncoding encoding) {
    if (encoding == IniEncoding::kGbk) {
        return Utf8ToGbk(utf8);
    }
    return IsValidUtf8(utf8) ? std::optional<std::string>(utf8) : std::nullopt;
}

std::string FromFileText(std::string_view text, IniEncoding encoding) {
    return encoding == IniEncoding::kGbk ? GbkToUtf8(text) : ValidUtf8(text);
}

// The value of one key in the bytes of a file that could be read, or else its fallback.
std::string ValueOrFallback(const FileContents& file, IniEncoding encoding,
                            const std::optional<std::string>& fileSection, const IniKey& key) {
    const auto fileKey = ToFileText(key.key, encoding);
    if (fileSection && fileKey && file.status == FileStatus::kRead) {
        if (const auto value = FindIniValue(file.bytes, *fileSection, *fileKey)) {
            return FromFileText(*value, encoding);
        }
    }
    // A fallback that GBK cannot hold could never have come from the file: it is given back.
    const auto gbkFallback = Utf8ToGbk(key.fallback);
    return gbkFallback ? GbkToUtf8(IniFallbackValue(*gbkFallback)) : key.fallback;
}

// Why a file gave nothing but fallbacks; kNone for one that was read, or is missing.
FileProblem ProblemOf(const FileContents& file) {
    switch (file.status) {
        case FileStatus::kRead:
            return IsIniText(file.bytes) ? FileProblem::kNone : FileProblem::kNotText;
        case FileStatus::kMissing:
            return FileProblem::kNone;
        case FileStatus::kUnavailable:
            return FileProblem::kHeld;
        case FileStatus::kTooLarge:
            return FileProblem::kTooLarge;
        case FileStatus::kUnreadable:
            break;
    }
    return FileProblem::kUnreadable;
}

// Every key's value in the file as read, or its fallback.
std::vector<std::string> ValuesIn(const FileContents& file, const std::string& section,
                                  const std::vector<IniKey>& keys) {
    const IniEncoding encoding = IniEncodingOf(file.bytes);
    const auto fileSection = ToFileText(section, encoding);
    std::vector<std::string> values;
    values.reserve(keys.size());
    for (const IniKey& key : keys) {
        values.push_back(ValueOrFallback(file, encoding, fileSection, key));
    }
    return values;
}

}  // namespace

std::vector<std::string> IniReadKeys(const std::string& path, const std::string& section,
                                     const std::vector<IniKey>& keys) {
    return ValuesIn(ReadFileContents(path, kIniFileLimit), section, keys);
}

IniReading IniReadKeysAndProblem(const std::string& path, const std::string& section,
                                 const std::vector<IniKey>& keys) {
    const FileContents file = ReadFileContents(path, kIniFileLimit);
    return {ValuesIn(file, section, keys), ProblemOf(file)};
}

std::string IniRead(const std::string& path, const std::string& section, const std::string& key,
                    const std::string& fallback) {
    return IniReadKeys(path, section, {{key, fallback}}).front();
}

bool IniWrite(const std::string& path, const std::string& section, const std::string& key,
              const std::string& value) {
    return IniWriteKeys(path, section, {{key, value}});
}

bool IniWriteKeys(const std::string& path, const std::string& section,
                  const std::vector<IniEntry>& entries) {
    return IniWriteKeys(SaveTargetOfPath(path), section, entries) == FileProblem::kNone;
}

FileProblem IniWriteKeys(const SaveTarget& file, const std::string& section,
                         const std::vector<IniEntry>& entries) {
    if (file.problem() != FileProblem::kNone) {
        return file.problem();
    }
    // A file that exists but cannot be read is never replaced by one made from nothing.
    const FileContents contents = file.Read(kIniFileLimit);
    if (const FileProblem problem = ProblemOf(contents); problem != FileProblem::kNone) {
        return problem;
    }
    const IniEncoding encoding = IniEncodingOf(contents.bytes);
    const auto fileSection = ToFileText(section, encoding);
    if (!fileSection) {
        return FileProblem::kNotEncodable;
    }
    std::string document = contents.bytes;
    for (const IniEntry& entry : entries) {
        const auto fileKey = ToFileText(entry.key, encoding);
        const auto fileValue = ToFileText(entry.value, encoding);
        auto updated = fileKey && fileValue
                           ? SetIniValue(document, *fileSection, *fileKey, *fileValue)
                           : std::nullopt;
        if (!updated) {
            return FileProblem::kNotEncodable;
        }
        document = std::move(*updated);
    }
    // Every later read would find the file unreadable, and every later write would fail.
    if (document.size() > kIniFileLimit) {
        return FileProblem::kTooLarge;
    }
    // Also for a missing file and no entries: nothing is made from nothing. A file that stays
    // as it is still loses what killed writers left beside it.
    if (document == contents.bytes) {
        return contents.status == FileStatus::kMissing ? FileProblem::kNone : file.Keep();
    }
    return file.Replace(document);
}

}  // namespace morvane
