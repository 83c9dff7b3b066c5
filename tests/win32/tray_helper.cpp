// What the end-to-end checks do to the shell's side of the notification area and to the
// display, which no X tool reaches as Windows programs see them: "forget" takes the card's icon
// away as a restarting shell loses it, "announce" broadcasts TaskbarCreated as the new shell
// does, "display WIDTH HEIGHT" changes the screen's resolution as the display settings do,
// which tells every window of it, and "hold FILE MARKER" holds FILE open shared with nobody, as
// an editor, a backup or a virus scanner may, from the making of MARKER until its removal.
// "window TITLE maximised" or "window TITLE X Y WIDTH HEIGHT" opens a normal window in flat
// green, as another program's window that the card must stay under, until it is closed, and
// "windows" prints each shown top-level window, the topmost first, as "x y width height class":
// where Wine keeps them all inside one desktop window, X sees none of them.

#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr COLORREF kGreen = RGB(0, 255, 0);

LRESULT CALLBACK CoverProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// A place of CW_USEDEFAULT leaves it to the system; a maximised window fills the work area.
int OpenCoverWindow(const char* title, int x, int y, int width, int height, int show) {
    WNDCLASSA type{};
    type.lpfnWndProc = CoverProcedure;
    type.hInstance = GetModuleHandleA(nullptr);
    type.hbrBackground = CreateSolidBrush(kGreen);
    type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    type.lpszClassName = "MorvaneTestCover";
    RegisterClassA(&type);
    const HWND window = CreateWindowA(type.lpszClassName, title, WS_OVERLAPPEDWINDOW, x, y, width,
                                      height, nullptr, nullptr, type.hInstance, nullptr);
    if (!window) {
        return 1;
    }
    ShowWindow(window, show);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        DispatchMessageA(&message);
    }
    return 0;
}

BOOL CALLBACK PrintIfShown(HWND window, LPARAM) {
    char type[64]{};
    RECT place{};
    if (IsWindowVisible(window) && GetClassNameA(window, type, sizeof type) &&
        GetWindowRect(window, &place)) {
        std::printf("%ld %ld %ld %ld %s\n", place.left, place.top, place.right - place.left,
                    place.bottom - place.top, type);
    }
    return TRUE;
}

}  // namespace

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
    if (argc == 2 && std::strcmp(argv[1], "windows") == 0) {
        return EnumWindows(PrintIfShown, 0) ? 0 : 1;
    }
    if (argc == 4 && std::strcmp(argv[1], "window") == 0 &&
        std::strcmp(argv[3], "maximised") == 0) {
        return OpenCoverWindow(argv[2], CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, SW_SHOWMAXIMIZED);
    }
    if (argc == 7 && std::strcmp(argv[1], "window") == 0) {
        return OpenCoverWindow(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]),
                               std::atoi(argv[6]), SW_SHOWNORMAL);
    }
    return 2;
}
