#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "card/card_shell.h"
#include "runtime/ui.h"
#include "runtime/win32/scale.h"
#include "runtime/win32/window.h"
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
    const HWND window =
        CreateWindowExW(0, windowClass, L"", parent ? WS_CHILD : WS_POPUP, place.left, place.top,
                        place.right - place.left, place.bottom - place.top, parent, nullptr,
                        GetModuleHandleW(nullptr), nullptr);
    // Not activated, as the desktop's windows are not: Wine hands a window that was activated,
    // or that covers the whole screen, to the window manager, which then moves it onto the
    // screen, and a card in it with it.
    ShowWindow(window, SW_SHOWNOACTIVATE);
    return window;
}

// A card placed and put on the desktop as the program's is, placed again as the program's is
// when screen changes leave it off every monitor, counting how often.
int placings = 0;

const WindowLayout& PlacedCard() {
    static const WindowLayout layout{
        .name = "测试_放置",
        .width = 258,
        .height = 308,
        .background = kBlack,
        .timers = {{"时钟1", 20, NoTick}},
        .onCreated =
            [](Window& card) {
                PlaceCard(card);
                card.StayOnDesktop();
            },
        .onOffScreen =
            [](Window& card) {
                ++placings;
                PlaceCard(card);
            },
    };
    return layout;
}

struct Message {
    UINT message;
    WPARAM wParam;
};

BOOL CALLBACK SendTo(HWND window, LPARAM data) {
    const auto& sent = *reinterpret_cast<const Message*>(data);
    SendMessageW(window, sent.message, sent.wParam, 0);
    return TRUE;
}

// What the system sends every top-level window, ours among them, when monitors or the work
// area change.
void Broadcast(UINT message, WPARAM wParam) {
    Message sent{message, wParam};
    EnumThreadWindows(GetCurrentThreadId(), SendTo, reinterpret_cast<LPARAM>(&sent));
}

// A card that goes on the desktop when it is made, as the program's is, counting how often.
int cardsMade = 0;

void MakeCard(Window& card) {
    ++cardsMade;
    card.StayOnDesktop();
}

const WindowLayout& CardOnDesktop() {
    static const WindowLayout layout{
        .name = "测试_桌面卡",
        .width = 258,
        .height = 308,
        .background = kBlack,
        .timers = {{"时钟1", 20, NoTick}},
        .onCreated = MakeCard,
    };
    return layout;
}

// The window of ours of that layout, if one is open.
Win32Window* OpenWindow(const WindowLayout& layout) {
    const auto& windows = WindowsOfOurs();
    const auto found = std::ranges::find_if(windows, [&](const Win32Window* window) {
        return window->Layout().name == layout.name && !window->IsBeingDestroyed();
    });
    return found == windows.end() ? nullptr : *found;
}

// A program manager of a thread of its own, which goes with its thread, as Explorer's goes
// when Explorer ends: no one destroys it, and its children go with it.
class ProgramManagerThread {
  public:
    ProgramManagerThread()
        : made_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
          thread_(CreateThread(nullptr, 0, Run, this, 0, &threadId_)) {
        WaitForSingleObject(made_, INFINITE);
    }
    ~ProgramManagerThread() {
        End();
        CloseHandle(thread_);
        CloseHandle(made_);
    }
    ProgramManagerThread(const ProgramManagerThread&) = delete;
    ProgramManagerThread& operator=(const ProgramManagerThread&) = delete;

    HWND Window() const { return window_; }

    void End() {
        PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
        // This thread's input is joined to that one's while the card is its child: it goes on
        // handling its messages while the other ends.
        while (WaitForSingleObject(thread_, 10) == WAIT_TIMEOUT) {
            test::HandleWaitingMessages();
        }
    }

  private:
    static DWORD WINAPI Run(void* data) {
        auto& self = *static_cast<ProgramManagerThread*>(data);
        self.window_ = MakeWindow(L"Progman", nullptr, {0, 0, 1024, 768});
        MSG message;
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);  // the thread's queue, for WM_QUIT
        SetEvent(self.made_);
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            DispatchMessageW(&message);
        }
        return 0;
    }

    HANDLE made_;
    DWORD threadId_ = 0;
    HANDLE thread_;
    HWND window_ = nullptr;
};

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
    // The work area that places the card is the screen's: so are the card's left and top.
    EXPECT_EQ(window_->Left(), 500) << "counted from the screen's corner, not the parent's";
    EXPECT_EQ(window_->Top(), 15);
    EXPECT_EQ(window_->Width(), 258);
    window_->SetLeft(600);
    EXPECT_EQ(OuterRect(*window_).left, 600) << "set on the screen too";
    EXPECT_EQ(window_->Left(), 600);

    for (const HWND sibling : {icons_, wallpaper_}) {
        SetWindowPos(sibling, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        ASSERT_NE(GetWindow(programManager_, GW_CHILD), handle);
        test::RunFor(100);
        EXPECT_EQ(GetWindow(programManager_, GW_CHILD), handle) << "on top again after a tick";
    }
}

// Whether `lower` comes after `upper` in the stacking order of top-level windows.
bool LiesBelow(HWND lower, HWND upper) {
    for (HWND next = GetWindow(upper, GW_HWNDNEXT); next; next = GetWindow(next, GW_HWNDNEXT)) {
        if (next == lower) {
            return true;
        }
    }
    return false;
}

TEST_F(DesktopTest, WithoutAProgramManagerTheWindowStaysTopLevelWhereItIsBelowTheOthers) {
    const HWND before = MakeWindow(L"MorvaneTestOther", nullptr, {0, 0, 200, 150});
    window_ = LoadWindow(CardLike());
    ASSERT_NE(window_, nullptr);
    window_->SetLeft(GetSystemMetrics(SM_CXSCREEN) - 273);
    window_->SetTop(15);
    window_->StayOnDesktop();
    const auto handle = reinterpret_cast<HWND>(window_->NativeHandle());
    EXPECT_EQ(GetAncestor(handle, GA_PARENT), GetDesktopWindow());
    EXPECT_EQ(OuterRect(*window_).left, GetSystemMetrics(SM_CXSCREEN) - 273);
    EXPECT_EQ(window_->Top(), 15);
    EXPECT_TRUE(LiesBelow(handle, before)) << "below a window that was there before it";

    const HWND after = MakeWindow(L"MorvaneTestOther", nullptr, {0, 200, 200, 350});
    // What a click or the system's activation would ask of it, and what its menu does to its
    // owner: it takes the foreground.
    SetWindowPos(handle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetForegroundWindow(GetWindow(handle, GW_OWNER));
    test::RunFor(100);
    EXPECT_TRUE(LiesBelow(handle, before)) << "raised, it stays below";
    EXPECT_TRUE(LiesBelow(handle, after)) << "below a window made after it";

    MakeProgramManager({0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
    test::RunFor(100);
    EXPECT_EQ(GetParent(handle), programManager_) << "a program manager that comes is taken";
    DestroyWindow(before);
    DestroyWindow(after);
}

// A card dragged to a monitor of another resolution follows it; a child of the program manager
// hears nothing of it from the system.
TEST_F(DesktopTest, ACardOnTheDesktopTakesTheScaleOfItsMonitorAtItsNextTick) {
    MakeProgramManager({-200, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
    window_ = LoadWindow(CardLike());
    ASSERT_NE(window_, nullptr);
    window_->SetLeft(500);
    window_->SetTop(15);
    const auto handle = reinterpret_cast<HWND>(window_->NativeHandle());
    test::MoveToMonitorOf(handle, 2 * SystemDpi());
    ASSERT_EQ(OuterRect(*window_).right - OuterRect(*window_).left, 2 * 258);
    window_->StayOnDesktop();
    test::RunFor(100);
    const RECT outer = OuterRect(*window_);
    EXPECT_EQ(outer.right - outer.left, 258) << "at the scale of the only monitor";
    EXPECT_EQ(outer.bottom - outer.top, 308);
    EXPECT_EQ(outer.left, 500) << "its top-left corner kept";
    EXPECT_EQ(outer.top, 15);
}

// After a change of monitors, a card that none of them holds whole is placed again by the
// primary monitor's work area, once for a burst of changes; one that a monitor still holds stays
// where it is, even under a task bar that the change brought. The program manager starts left
// of the screen, as with a monitor there: the card's place is still the screen's.
TEST_F(DesktopTest, AScreenChangeThatLeavesTheCardOffEveryMonitorPlacesItAgain) {
    struct Change {
        const char* what;
        UINT message;
        WPARAM wParam;
        bool partlyOff;
        bool placedAgain;
    };
    const Change changes[] = {
        {"the display changed under a card partly off it", WM_DISPLAYCHANGE, 32, true, true},
        {"the work area changed under a card partly off it", WM_SETTINGCHANGE, SPI_SETWORKAREA,
         true, true},
        {"the display changed under a card still on it", WM_DISPLAYCHANGE, 32, false, false},
        {"another setting changed", WM_SETTINGCHANGE, SPI_SETNONCLIENTMETRICS, true, false},
    };
    const Rect area = PrimaryWorkArea();
    const POINT placed{area.x + area.width - 258 - 15, area.y + 15};
    for (const Change& change : changes) {
        // A row short of the screen's height, so that it stays where it is (MakeWindow).
        MakeProgramManager({-200, 0, area.x + area.width, area.y + area.height - 1});
        window_ = LoadWindow(PlacedCard());
        ASSERT_NE(window_, nullptr) << change.what;
        ASSERT_EQ(GetParent(reinterpret_cast<HWND>(window_->NativeHandle())), programManager_);
        ASSERT_EQ(OuterRect(*window_).left, placed.x) << change.what;
        const POINT moved = change.partlyOff ? POINT{area.x + area.width - 100, 300}
                                             : POINT{area.x + 100, area.y + 200};
        window_->SetLeft(moved.x);
        window_->SetTop(moved.y);
        placings = 0;
        for (int i = 0; i < 3; ++i) {
            Broadcast(change.message, change.wParam);
        }
        test::RunFor(800);
        const RECT outer = OuterRect(*window_);
        const POINT expected = change.placedAgain ? placed : moved;
        EXPECT_EQ(placings, change.placedAgain ? 1 : 0) << change.what;
        EXPECT_EQ(outer.left, expected.x) << change.what;
        EXPECT_EQ(outer.top, expected.y) << change.what;
        TearDown();
        window_ = nullptr;
        programManager_ = nullptr;
    }
}

// Explorer's end takes the program manager's children with it; the card comes back, first as a
// top-level window at its place, then on the new program manager, and only a destruction that
// the program did not ask for brings it back.
TEST_F(DesktopTest, AWindowThatItsProgramManagerTookAwayIsMadeAnewAndGoesBackToTheNextOne) {
    struct Ending {
        const char* what;
        bool ownThread;
    };
    for (const Ending ending :
         {Ending{"destroyed by this thread", false}, Ending{"gone with its own thread", true}}) {
        cardsMade = 0;
        std::optional<ProgramManagerThread> other;
        if (ending.ownThread) {
            other.emplace();
        } else {
            MakeProgramManager({0, 0, 1024, 768});
        }
        const HWND first = other ? other->Window() : programManager_;
        Window* card = LoadWindow(CardOnDesktop());
        ASSERT_NE(card, nullptr) << ending.what;
        const auto taken = reinterpret_cast<HWND>(card->NativeHandle());
        ASSERT_EQ(GetParent(taken), first) << ending.what;

        if (other) {
            other->End();
        } else {
            DestroyWindow(std::exchange(programManager_, nullptr));
        }
        // A child of another thread goes once that thread's destruction reaches this one.
        for (int wait = 0; wait < 50 && IsWindow(taken); ++wait) {
            test::RunFor(10);
        }
        EXPECT_FALSE(IsWindow(taken)) << ending.what << ": the card went with it";
        test::RunFor(1500);
        Win32Window* again = OpenWindow(CardOnDesktop());
        ASSERT_NE(again, nullptr) << ending.what << ": no card was made anew";
        EXPECT_EQ(cardsMade, 2) << ending.what;
        EXPECT_TRUE(IsWindowVisible(again->Handle())) << ending.what;
        EXPECT_EQ(GetAncestor(again->Handle(), GA_PARENT), GetDesktopWindow()) << ending.what;

        MakeProgramManager({0, 0, 1024, 768});
        test::RunFor(100);
        EXPECT_EQ(GetParent(again->Handle()), programManager_)
            << ending.what << ": on the new program manager after a tick";

        again->Destroy();
        test::RunFor(1500);
        EXPECT_EQ(OpenWindow(CardOnDesktop()), nullptr) << ending.what;
        EXPECT_EQ(cardsMade, 2) << ending.what << ": a card that the program destroys stays gone";
        DestroyWindow(std::exchange(programManager_, nullptr));
    }
}

// A window opened for the card, as the month window is, when Explorer's end takes the card
// away: it goes too, after the card, knowing no owner from then on.
std::optional<bool> ownerKnownWhenOpenedWent;

const WindowLayout& OpenedForTheCard() {
    static const WindowLayout layout{
        .name = "测试_月历",
        .width = 247,
        .height = 361,
        .background = kWhite,
        .onDestroying =
            [](Window& opened) { ownerKnownWhenOpenedWent = opened.Owner() != nullptr; },
        .popUp = true,
    };
    return layout;
}

TEST_F(DesktopTest, AWindowOpenedForACardThatItsProgramManagerTookAwayGoesWithIt) {
    MakeProgramManager({0, 0, 1024, 768});
    Window* card = LoadWindow(CardOnDesktop());
    ASSERT_NE(card, nullptr);
    ASSERT_NE(LoadWindow(OpenedForTheCard(), card), nullptr);
    ownerKnownWhenOpenedWent.reset();

    DestroyWindow(std::exchange(programManager_, nullptr));
    test::RunFor(100);
    EXPECT_EQ(OpenWindow(OpenedForTheCard()), nullptr);
    EXPECT_EQ(ownerKnownWhenOpenedWent, false);

    test::RunFor(1500);  // the card made anew, and nothing opened for it
    Win32Window* again = OpenWindow(CardOnDesktop());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(OpenWindow(OpenedForTheCard()), nullptr);
    again->Destroy();
    test::RunFor(50);
}

}  // namespace
}  // namespace morvane
