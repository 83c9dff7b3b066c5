#pragma once

#include <QImage>
#include <filesystem>
#include <string>

#include "runtime/ui.h"
#include "tests/qt/qt_runtime_fixture.h"

namespace morvane {

// The program's windows on the real Qt backend, each test with a set.ini of its own (in a
// fresh $XDG_CONFIG_HOME) and its clock pinned.
class ProgramTest : public QtRuntimeTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Writes set.ini from UTF-8 text, as GBK, the way it lies on disk.
    void WriteSetIni(const std::string& utf8) const;
    // set.ini as UTF-8 text, or nothing when there is no file.
    std::optional<std::string> ReadSetIni() const;
    void PinClock(double dateTime) const;

    std::filesystem::path configHome_;
};

// A Windows colour reference of a pixel.
Colour ColourOf(QRgb pixel);

// How many pixels of `image` inside `area` have exactly `colour`.
int CountPixels(const QImage& image, const QRect& area, Colour colour);

}  // namespace morvane
