#include <windows.h>

#include <gtest/gtest.h>

#include "runtime/ui.h"
#include "tests/win32/win32_runtime_test.h"

namespace morvane {
namespace {

void NoTick(Window&) {}

// A frameless window with a quick timer, as the card is with its slow one.
const WindowLayout& CardLike() {
    static const WindowLayout layout{
        .name = "测试_桌面",
        .width = 258,
        .height = 308,
        .background = kBlack,
        .movesByOwnSurface = true,
        .timers = {{"时钟1", 20, NoTick}},
    };
    return layout;
}

HWND MakeWindow(const wchar_t* windowClass, HWND parent, RECT place) {
    WNDCLASSW registration{};
    registration.lpfnWndProc = DefWindowProcW;
    registration.hInstance = GetModuleHandleW(nullptr);
    registration.lpszClassName = windowClass;
    RegisterClassW(&registration);
    return CreateWindowExW(0, windowClass, L"", (parent ? WS_CHILD : WS_POPUP) | WS_VISIBLE,
                           place.left, place.top, place.right - place.left,
                           place.bottom - place.top, parent, nullptr, GetModuleHandleW(nullptr),
                           nullptr);
}

RECT OuterRect(const Window& window) {
    RECT outer{};
    GetWindowRect(reinterpret_cast<HWND>(window.NativeHandle()), &outer);
    return outer;
}

// Wine has no program manager, and a child of another process's window is never drawn
// there: the test makes one of its own, with the icon view and the wallpaper as its
// children, as Windows 11 24H2 has them.
class DesktopTest : public test::Win32RuntimeTest {
  protected:
    void TearDown() override {
        if (window_) {
            window_->Destroy();
            test::RunFor(50);
        }
        if (programManager_) {
            DestroyWindow(programManager_);
        }
    }

    void MakeProgramManager(RECT place) {
        programManager_ = MakeWindow(L"Progman", nullptr, place);
        const RECT whole{0, 0, place.right - place.left, place.bottom - place.top};
        wallpaper_ = MakeWindow(L"WorkerW", programManager_, whole);
        icons_ = MakeWindow(L"SHELLDLL_DefView", programManager_, whole);
    }

    Window* window_ = nullptr;
    HWND programManager_ = nullptr;
    HWND wallpaper_ = nullptr;
    HWND icons_ = nullptr;
};

TEST_F(DesktopTest, TheWindowBecomesTheProgramManagersChildOnTopOfItsOthersAtItsPlace) {
    // A program manager that starts left of the primary screen, as with a second screen there.
    MakeProgramManager({-200, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
    window_ = LoadWindow(CardLike());
    ASSERT_NE(window_, nullptr);
    window_->SetLeft(500);
    window_->SetTop(15);
    const RECT before = OuterRect(*window_);
    window_->StayOnDesktop();

    const auto handle = reinterpret_cast<HWND>(window_->NativeHandle());
    EXPECT_EQ(GetParent(handle), programManager_);
    EXPECT_TRUE(GetWindowLongW(handle, GWL_STYLE) & WS_CHILD);
    EXPECT_EQ(GetWindow(programManager_, GW_CHILD), handle) << "above the icons and wallpaper";
    const RECT after = OuterRect(*window_);
    EXPECT_EQ(after.left, before.left) << "the same place on the screen";
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(window_->Left(), 700) << "counted from the program manager's corner";
    EXPECT_EQ(window_->Top(), 15);
    EXPECT_EQ(window_->Width(), 258);

    for (const HWND sibling : {icons_, wallpaper_}) {
        SetWindowPos(sibling, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        ASSERT_NE(GetWindow(programManager_, GW_CHILD), handle);
        test::RunFor(100);
        EXPECT_EQ(GetWindow(programManager_, GW_CHILD), handle) << "on top again after a tick";
    }
}

TEST_F(DesktopTest, WithoutAProgramManagerTheWindowStaysTopLevelWhereItIs) {
    window_ = LoadWindow(CardLike());
    ASSERT_NE(window_, nullptr);
    window_->SetLeft(GetSystemMetrics(SM_CXSCREEN) - 273);
    window_->SetTop(15);
    window_->StayOnDesktop();
    const auto handle = reinterpret_cast<HWND>(window_->NativeHandle());
    EXPECT_EQ(GetAncestor(handle, GA_PARENT), GetDesktopWindow());
    EXPECT_EQ(OuterRect(*window_).left, GetSystemMetrics(SM_CXSCREEN) - 273);
    EXPECT_EQ(window_->Top(), 15);
}

}  // namespace
}  // namespace morvane
