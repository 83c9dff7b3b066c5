// The card of this executable file, found by the image of each process that has a top-level
// window, and asked to end through the window message that its hidden owner answers.

#include <windows.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/running_card.h"
#include "runtime/win32/exit_request.h"

namespace morvane {
namespace {

// Long enough for a card busy in a menu or a dialog, whose loop still dispatches the request.
constexpr DWORD kEndingWaitMs = 10000;

struct FileIdentity {
    DWORD volume, indexHigh, indexLow;
    bool operator==(const FileIdentity&) const = default;
};

std::optional<FileIdentity> IdentityOf(const std::wstring& path) {
    const HANDLE file =
        CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    const bool known = GetFileInformationByHandle(file, &information) != 0;
    CloseHandle(file);
    if (!known) {
        return std::nullopt;
    }
    return FileIdentity{information.dwVolumeSerialNumber, information.nFileIndexHigh,
                        information.nFileIndexLow};
}

std::optional<FileIdentity> ImageOf(HANDLE process) {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD size = static_cast<DWORD>(path.size());
        if (QueryFullProcessImageNameW(process, 0, path.data(), &size)) {
            path.resize(size);
            return IdentityOf(path);
        }
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || path.size() > 32768) {
            return std::nullopt;
        }
        path.resize(path.size() * 2);
    }
}

struct Card {
    DWORD id;
    HANDLE process;  // open for waiting on
};

struct Search {
    FileIdentity image;
    UINT message;
    std::vector<Card> cards;
};

BOOL CALLBACK AskWindow(HWND window, LPARAM data) {
    Search& search = *reinterpret_cast<Search*>(data);
    DWORD id = 0;
    GetWindowThreadProcessId(window, &id);
    if (id == GetCurrentProcessId()) {
        return TRUE;
    }
    const bool known = std::any_of(search.cards.begin(), search.cards.end(),
                                   [id](const Card& card) { return card.id == id; });
    if (!known) {
        const HANDLE process =
            OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
        if (process == nullptr) {
            return TRUE;
        }
        if (ImageOf(process) != search.image) {
            CloseHandle(process);
            return TRUE;
        }
        search.cards.push_back({id, process});
    }
    PostMessageW(window, search.message, 0, 0);
    return TRUE;
}

}  // namespace

CardEnding EndRunningCard() {
    const auto image = ImageOf(GetCurrentProcess());
    const UINT message = RegisterWindowMessageW(kExitRequestMessageName);
    if (!image || message == 0) {
        return CardEnding::kStillRunning;
    }
    Search search{*image, message, {}};
    EnumWindows(AskWindow, reinterpret_cast<LPARAM>(&search));
    if (search.cards.empty()) {
        return CardEnding::kNoneRunning;
    }
    const DWORD started = GetTickCount();
    bool ended = true;
    for (const Card& card : search.cards) {
        const DWORD spent = GetTickCount() - started;
        const DWORD left = spent < kEndingWaitMs ? kEndingWaitMs - spent : 0;
        ended = WaitForSingleObject(card.process, left) == WAIT_OBJECT_0 && ended;
        CloseHandle(card.process);
    }
    return ended ? CardEnding::kEnded : CardEnding::kStillRunning;
}

}  // namespace morvane
