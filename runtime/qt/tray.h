#pragma once

#include <QIcon>
#include <span>

namespace morvane {

// Every image of an .ico file, so that each place picks the size it needs. Bytes that are
// no icon give a null icon.
QIcon IconFromIco(std::span<const unsigned char> ico);

}  // namespace morvane
