#include "runtime/win32/window.h"

#include <vector>

#include "runtime/win32/application.h"

namespace morvane {
namespace {

std::vector<Win32Window*> requestedDestroys;  // asked for, not yet begun

}  // namespace

void DestroyRequestedWindows() {
    if (HandlerScope::Active()) {
        return;
    }
    while (!requestedDestroys.empty()) {
        const HWND window = requestedDestroys.back()->Handle();
        requestedDestroys.pop_back();
        DestroyWindow(window);
    }
}

// The last asked goes first: the windows opened for this one, asked after it, go before it.
void Win32Window::Destroy() {
    if (IsBeingDestroyed()) {
        return;
    }
    destroyAsked_ = true;
    requestedDestroys.push_back(this);
    for (Win32Window* owned : OwnedWindows()) {
        owned->Destroy();
    }
    PostMessageW(window_, kDestroyMessage, 0, 0);
}

void Win32Window::OnDestroying() {
    destroyHandled_ = true;
    std::erase(requestedDestroys, this);
    if (layout_.onDestroying) {
        const HandlerScope handler;
        layout_.onDestroying(*this);
    }
    RemoveTrayIcon();  // the icon goes with its window
    for (Win32Window* owned : OwnedWindows()) {
        owned->owner_ = nullptr;
        owned->Destroy();
    }
}

}  // namespace morvane
