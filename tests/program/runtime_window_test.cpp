// What runtime/ui.h promises of every window, on the real backend: its outer size, frame
// included, in layout pixels, so these tests also run at twice the resolution; and the window
// it was opened for.

#include <string>
#include <vector>

#include "tests/program/program_fixture.h"

namespace morvane {
namespace {

using RuntimeWindow = ProgramTest;

TEST_F(RuntimeWindow, WidthAndHeightAreTheOuterSizeFrameIncluded) {
    const WindowLayout layouts[] = {
        {.name = "窗口_无框", .width = 258, .height = 308, .background = kBlack},
        {.name = "窗口_对话",
         .title = "对话",
         .width = 421,
         .height = 278,
         .frame = WindowFrame::FixedDialog,
         .taskbarButton = true},
        {.name = "窗口_弹出", .width = 247, .height = 361, .background = kWhite, .popUp = true},
    };
    for (const WindowLayout& layout : layouts) {
        Window* window = LoadWindow(layout);
        ASSERT_NE(window, nullptr) << layout.name;
        EXPECT_EQ(window->Width(), layout.width) << layout.name;
        EXPECT_EQ(window->Height(), layout.height) << layout.name;
    }
}

// What the handlers saw, in the order they ran, and the owner that they should see.
std::vector<std::string> seen;
const Window* expectedOwner = nullptr;

std::string OwnerSeenBy(const Window& window) {
    if (window.Owner() == nullptr) {
        return "no owner";
    }
    return window.Owner() == expectedOwner ? "its owner" : "another owner";
}

void NoteOpened(Window& window) {
    seen.push_back("opened, with " + OwnerSeenBy(window));
}

void NoteOpenedGoing(Window& window) {
    seen.push_back("opened goes, with " + OwnerSeenBy(window));
}

void NoteOwnerGoing(Window&) {
    seen.push_back("owner goes");
}

WindowLayout OwnerLayout() {
    return {.name = "窗口_主",
            .width = 258,
            .height = 308,
            .background = kBlack,
            .onDestroying = NoteOwnerGoing};
}

// As the month window is, beside the card.
WindowLayout OpenedLayout() {
    return {.name = "窗口_从",
            .width = 247,
            .height = 361,
            .background = kWhite,
            .onCreated = NoteOpened,
            .onDestroying = NoteOpenedGoing,
            .popUp = true};
}

class WindowOwner : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        seen.clear();
    }
};

TEST_F(WindowOwner, AWindowOpenedForAnotherKnowsItFromItsCreationOn) {
    Window& owner = *LoadWindow(OwnerLayout());
    expectedOwner = &owner;
    EXPECT_EQ(owner.Owner(), nullptr);
    Window* opened = LoadWindow(OpenedLayout(), &owner);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->Owner(), &owner);
    EXPECT_EQ(LoadWindow(OpenedLayout()), opened) << "brought forward";
    EXPECT_EQ(opened->Owner(), &owner) << "brought forward, it keeps its owner";

    opened->Destroy();
    test::ProcessDeferredDestroys();
    EXPECT_EQ(test::CountWindows(OpenedLayout().name), 0);
    EXPECT_EQ(test::CountWindows(OwnerLayout().name), 1) << "the owner stays";
    EXPECT_EQ(seen,
              (std::vector<std::string>{"opened, with its owner", "opened goes, with its owner"}));
}

// Either way the window never holds an owner that is gone.
TEST_F(WindowOwner, AWindowGoesWithItsOwner) {
    struct Case {
        const char* what;
        bool openedWhileTheOwnerGoes;
        std::vector<std::string> seen;
    };
    const Case cases[] = {
        {"opened first: it goes first",
         false,
         {"opened, with its owner", "opened goes, with its owner", "owner goes"}},
        {"opened for an owner already going: it goes after it",
         true,
         {"opened, with its owner", "owner goes", "opened goes, with no owner"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        seen.clear();
        Window& owner = *LoadWindow(OwnerLayout());
        expectedOwner = &owner;
        if (c.openedWhileTheOwnerGoes) {
            owner.Destroy();
            // Both may be gone by the time the call returns.
            LoadWindow(OpenedLayout(), &owner);
        } else {
            ASSERT_NE(LoadWindow(OpenedLayout(), &owner), nullptr);
            owner.Destroy();
        }
        test::ProcessDeferredDestroys();
        EXPECT_EQ(test::CountWindows(OwnerLayout().name), 0);
        EXPECT_EQ(test::CountWindows(OpenedLayout().name), 0);
        EXPECT_EQ(seen, c.seen);
    }
}

}  // namespace
}  // namespace morvane
