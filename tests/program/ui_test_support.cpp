/*
 * Starts the runtime for the tests and copies or counts pixels of a picture, row by row; areas are
 * taken as given, without clipping them to the picture.
 */
#include "tests/program/ui_test_support.h"

namespace morvane::test {

void StartRuntime() {
    // Static, so that they outlive this call: Qt's application object keeps referring to argc and
    // argv.
    static int argc = 1;
    static char name[] = "program_tests";
    static char* argv[] = {name, nullptr};
    InitialiseRuntime(argc, argv);
}

Picture Picture::Part(Rect area) const {
    Picture part{area.width, area.height, {}};
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x) {
            part.pixels.push_back(At(x, y));
        }
    }
    return part;
}

int CountPixels(const Picture& picture, Rect area, Colour colour) {
    int count = 0;
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x) {
            count += picture.At(x, y) == colour ? 1 : 0;
        }
    }
    return count;
}

}  // namespace morvane::test
