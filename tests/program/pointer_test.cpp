// The pointer over a window on the real backend: whether it is there, asked of the system.
// Everything is in layout pixels, so these tests also run at twice the resolution.

#include "tests/program/program_fixture.h"

namespace morvane {
namespace {

// A window with a panel that the middle of the window lies on; both windows are centred on
// the primary monitor, so the pop-up covers the other's middle.
WindowLayout PointedWindow() {
    return {
        .name = "窗口_指针",
        .width = 200,
        .height = 150,
        .background = kWhite,
        .components = {
            {.name = "画板_指针", .kind = ComponentKind::DrawPanel, .rect = {20, 30, 100, 60}}}};
}

WindowLayout CoveringPopUp() {
    return {.name = "窗口_遮盖", .width = 60, .height = 40, .background = kBlack, .popUp = true};
}

using Pointer = ProgramTest;

// No event tells the covered window that the pointer is no longer over it, and none comes
// when the cover goes: the answer is the system's all the same.
TEST_F(Pointer, IsOverTheWindowOnlyWhereNoOtherWindowCoversIt) {
    Window& window = *LoadWindow(PointedWindow());
    test::PointerEnters(window);
    EXPECT_TRUE(window.HasPointer());

    Window& cover = *LoadWindow(CoveringPopUp());
    EXPECT_FALSE(window.HasPointer()) << "covered at the cursor";
    EXPECT_TRUE(cover.HasPointer());
    cover.Destroy();
    test::ProcessDeferredDestroys();
    EXPECT_TRUE(window.HasPointer()) << "uncovered";

    test::PointerLeaves(window);
    EXPECT_FALSE(window.HasPointer());
}

}  // namespace
}  // namespace morvane
