#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <string_view>
#include <vector>

#include "runtime/ui.h"

namespace morvane {

// The real Qt backend, on the offscreen platform. The runtime starts once per test program;
// every test leaves no window behind.
class QtRuntimeTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite();
    void TearDown() override;
};

// The top-level widget of the open window with that layout name, or none.
QWidget* OpenWindowNamed(std::string_view layoutName);
QWidget* ComponentNamed(Window& window, std::string_view name);
// Runs what Destroy() left for the event loop.
void ProcessDeferredDeletes();
// The window as it would be on screen.
QImage Screenshot(Window& window);
// A dialog like the settings window: a fixed 421 × 278 dialog frame, its own task-bar
// button, closed by Esc.
WindowLayout TestDialog(std::string_view name, std::string_view title,
                        std::vector<ComponentLayout> components,
                        std::vector<std::string_view> tabOrder);
// An .ico file with one 32-pixel image.
std::vector<unsigned char> SmallIco();

}  // namespace morvane
