// What the end-to-end checks do to the shell's side of the notification area, which no X tool
// reaches: "forget" takes the card's icon away as a restarting shell loses it, and
// "announce" broadcasts TaskbarCreated as the new shell does.

#include <windows.h>

#include <shellapi.h>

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
    return 2;
}
