// The pointer over a window on the real backend: whether it is there, asked of the system,
// and where it moves and clicks. Everything is in layout pixels, so these tests also run at
// twice the resolution.

#include <vector>

#include "tests/program/program_fixture.h"

namespace morvane {
namespace {

struct Point {
    int x, y;
    bool operator==(const Point&) const = default;
};

std::vector<Point> moves;
std::vector<Point> clicks;

void RecordMove(Window&, int x, int y) {
    moves.push_back({x, y});
}

void RecordClick(Window&, int x, int y) {
    clicks.push_back({x, y});
}

// A window with a panel that the middle of the window lies on, and a button beside it; both
// windows are centred on the primary monitor, so the pop-up covers the other's middle.
WindowLayout PointedWindow() {
    return {.name = "窗口_指针",
            .width = 200,
            .height = 150,
            .background = kWhite,
            .components = {{.name = "画板_指针",
                            .kind = ComponentKind::DrawPanel,
                            .rect = {20, 30, 100, 60}},
                           {.name = "按钮_指针",
                            .kind = ComponentKind::PushButton,
                            .rect = {130, 100, 60, 30},
                            .text = "按钮"}},
            .onPointerMove = RecordMove,
            .onClick = RecordClick};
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

    test::PointerMovesTo(window, 5, 5);
    EXPECT_TRUE(window.HasPointer()) << "on its own surface";
    test::PointerLeaves(window);
    EXPECT_FALSE(window.HasPointer());
}

// The window's own surface and the panel's, at their edges: the points come back as they
// went, counted from the window's corner, not the panel's, at any scale.
TEST_F(Pointer, MovesAndClicksComeAtTheirPointsOnTheWindowAndItsPanels) {
    Window& window = *LoadWindow(PointedWindow());
    struct Case {
        const char* where;
        Point point;
    } const cases[] = {
        {"the window's first pixel", {0, 0}},      {"the window, left of the panel", {19, 50}},
        {"the panel's first pixel", {20, 30}},     {"the panel's last pixel", {119, 89}},
        {"the window, below the panel", {60, 90}}, {"the window's last pixel", {199, 149}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.where);
        moves.clear();
        clicks.clear();
        test::PointerMovesTo(window, each.point.x, each.point.y);
        ASSERT_FALSE(moves.empty());
        EXPECT_EQ(moves.back(), each.point);
        test::ClickAt(window, each.point.x, each.point.y);
        EXPECT_EQ(clicks, std::vector<Point>{each.point});
    }
}

TEST_F(Pointer, AButtonsMovesAndClicksAreTheButtons) {
    Window& window = *LoadWindow(PointedWindow());
    test::PointerMovesTo(window, 60, 60);
    moves.clear();
    clicks.clear();
    test::PointerMovesTo(window, 160, 115);
    test::ClickAt(window, 160, 115);
    EXPECT_TRUE(moves.empty());
    EXPECT_TRUE(clicks.empty());
}

// Its left button is its drag.
TEST_F(Pointer, AWindowThatMovesByItsOwnSurfaceTakesNoClicks) {
    WindowLayout layout = PointedWindow();
    layout.movesByOwnSurface = true;
    EXPECT_EQ(LoadWindow(layout), nullptr);
    EXPECT_EQ(test::CountWindows(layout.name), 0);
}

// The moves of a pointer that no button holds are told all the same, on its own surface as
// on its panel.
TEST_F(Pointer, AWindowThatMovesByItsOwnSurfaceTakesTheMovesOfTheMouse) {
    WindowLayout layout = PointedWindow();
    layout.movesByOwnSurface = true;
    layout.onClick = nullptr;
    Window& window = *LoadWindow(layout);
    for (const Point point : {Point{5, 5}, Point{60, 60}}) {
        moves.clear();
        test::PointerMovesTo(window, point.x, point.y);
        EXPECT_EQ(moves, std::vector<Point>{point});
    }
}

}  // namespace
}  // namespace morvane
