// What runtime/ui.h promises of every window, on the real backend: its outer size, frame
// included, in layout pixels, so these tests also run at twice the resolution.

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

}  // namespace
}  // namespace morvane
