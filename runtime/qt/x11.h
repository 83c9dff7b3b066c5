#pragma once

#include <QMargins>
#include <QWidget>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

struct xcb_connection_t;

namespace morvane::x11 {

// The few EWMH requests that Qt does not make itself. Off X11 (the offscreen platform of the
// tests) there is no connection and every request does nothing.

using WindowId = std::uint32_t;
using AtomId = std::uint32_t;

xcb_connection_t* Connection();
// Each name costs a round trip to the server the first time it is asked for; names asked for
// together share one.
std::vector<AtomId> Atoms(std::initializer_list<const char*> names);
AtomId Atom(const char* name);
WindowId Root();
bool IsSupported(const char* hint);  // named in the window manager's _NET_SUPPORTED

std::vector<std::uint32_t> ListProperty(WindowId window, AtomId property, AtomId type);
void SetListProperty(WindowId window, AtomId property, AtomId type,
                     const std::vector<std::uint32_t>& values);

// Adds states to a window that is not mapped yet; Qt keeps them when it maps the window.
void AddStates(WindowId window, std::initializer_list<const char*> states);

}  // namespace morvane::x11

namespace morvane {

// Keeps the window out of the task bar; before it is first shown.
void SkipTaskbar(QWidget& window);

// The frame the window manager will put around the window, asked before the window shows; in
// layout pixels, which are fractions of the screen's at a scale.
std::optional<QMarginsF> FrameExtentsBeforeShowing(QWidget& window);

}  // namespace morvane
