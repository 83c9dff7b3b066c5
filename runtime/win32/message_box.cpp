#include <windows.h>

#include <cstdio>

#include "runtime/ui.h"
#include "runtime/win32/application.h"
#include "runtime/windows/wide.h"

namespace morvane {

// A box that belongs to no window; its own loop keeps the timers ticking.
void ShowMessageBox(std::string_view text, std::string_view title) {
    const HandlerScope modal;
    MessageBoxW(nullptr, WideFromUtf8(text).c_str(), WideFromUtf8(title).c_str(),
                MB_OK | MB_SETFOREGROUND);
}

void FatalError(std::string_view text) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    if (RuntimeStarted()) {
        ShowMessageBox(text, "Morvane");
    }
    EndProcess(1);
}

}  // namespace morvane
