#pragma once

#include <QColor>

#include "runtime/ui.h"

namespace morvane {

// Windows colour references keep red in the lowest byte; the top byte is not a colour.
inline QColor ToQColor(Colour colour) {
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

inline Colour FromQColor(const QColor& colour) {
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

}  // namespace morvane
