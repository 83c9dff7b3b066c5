// What the end-to-end checks do to the shell's side of the notification area and to the
// display, which no X tool reaches as Windows programs see them: "forget" takes the card's icon
// away as a restarting shell loses it, "announce" broadcasts TaskbarCreated as the new shell
// does, "display WIDTH HEIGHT" changes the screen's resolution as the display settings do,
// which tells every window of it, and "hold FILE MARKER" holds FILE open shared with nobody, as
// an editor, a backup or a virus scanner may, from the making of MARKER until its removal.

#include <windows.h>

#include <shellapi.h>

#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "announce") == 0) {
        return PostMessageW(HWND_BROADCAST, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0) ? 0
                                                                                             : 1;
    }
    if (argc == 2 && std::strcmp(argv[1], "forget") == 0) {
        NOTIFYICONDATAW icon{};
        icon.cbSize = sizeof icon;
        icon.hWnd = FindWindowW(L"MorvaneOwner", nullptr);
        icon.uID = 1;
        return icon.hWnd && Shell_NotifyIconW(NIM_DELETE, &icon) ? 0 : 1;
    }
    if (argc == 4 && std::strcmp(argv[1], "display") == 0) {
        DEVMODEW mode{};
        mode.dmSize = sizeof mode;
        mode.dmPelsWidth = static_cast<DWORD>(std::atoi(argv[2]));
        mode.dmPelsHeight = static_cast<DWORD>(std::atoi(argv[3]));
        mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
        return ChangeDisplaySettingsW(&mode, 0) == DISP_CHANGE_SUCCESSFUL ? 0 : 1;
    }
    if (argc == 4 && std::strcmp(argv[1], "hold") == 0) {
        const HANDLE held = CreateFileA(argv[2], GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        if (held == INVALID_HANDLE_VALUE) {
            return 1;
        }
        const HANDLE marker = CreateFileA(argv[3], GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (marker == INVALID_HANDLE_VALUE) {
            CloseHandle(held);
            return 1;
        }
        CloseHandle(marker);
        while (GetFileAttributesA(argv[3]) != INVALID_FILE_ATTRIBUTES) {
            Sleep(100);
        }
        CloseHandle(held);
        return 0;
    }
    return 2;
}
