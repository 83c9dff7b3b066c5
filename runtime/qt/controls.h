#pragma once

#include <QWidget>

#include "runtime/ui.h"

namespace morvane {

// The plain components: caption labels, etched separators and push buttons.
QWidget* CreateLabel(const ComponentLayout& layout, QWidget* parent);
QWidget* CreateSeparator(const ComponentLayout& layout, QWidget* parent);
QWidget* CreatePushButton(const ComponentLayout& layout, Window& window, QWidget* parent);

}  // namespace morvane
