#include "runtime/qt/x11.h"

#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>
#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>

namespace morvane::x11 {
namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

}  // namespace

xcb_connection_t* Connection() {
    const auto* application = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return application ? application->connection() : nullptr;
}

std::vector<AtomId> Atoms(std::initializer_list<const char*> names) {
    // An atom keeps its number for as long as the server runs.
    static std::map<std::string, AtomId, std::less<>> interned;
    xcb_connection_t* connection = Connection();
    std::vector<std::pair<const char*, xcb_intern_atom_cookie_t>> asked;
    for (const char* name : names) {
        if (!interned.contains(name)) {
            asked.emplace_back(
                name, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)),
                                      name));
        }
    }
    for (const auto& [name, cookie] : asked) {
        const ReplyPtr<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(connection, cookie, nullptr));
        if (reply) {
            interned.emplace(name, reply->atom);
        }
    }
    std::vector<AtomId> atoms;
    for (const char* name : names) {
        const auto found = interned.find(name);
        atoms.push_back(found == interned.end() ? AtomId{XCB_ATOM_NONE} : found->second);
    }
    return atoms;
}

AtomId Atom(const char* name) {
    return Atoms({name}).front();
}

WindowId Root() {
    return xcb_setup_roots_iterator(xcb_get_setup(Connection())).data->root;
}

bool IsSupported(const char* hint) {
    const auto supported = ListProperty(Root(), Atom("_NET_SUPPORTED"), XCB_ATOM_ATOM);
    return std::ranges::find(supported, Atom(hint)) != supported.end();
}

std::vector<std::uint32_t> ListProperty(WindowId window, AtomId property, AtomId type) {
    xcb_connection_t* connection = Connection();
    const ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, 4096), nullptr));
    if (!reply || reply->format != 32 || reply->type != type) {
        return {};
    }
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

void SetListProperty(WindowId window, AtomId property, AtomId type,
                     const std::vector<std::uint32_t>& values) {
    xcb_change_property(Connection(), XCB_PROP_MODE_REPLACE, window, property, type, 32,
                        static_cast<std::uint32_t>(values.size()), values.data());
}

void AddStates(WindowId window, std::initializer_list<const char*> states) {
    const AtomId property = Atom("_NET_WM_STATE");
    std::vector<std::uint32_t> atoms = ListProperty(window, property, XCB_ATOM_ATOM);
    for (const AtomId atom : Atoms(states)) {
        if (std::ranges::find(atoms, atom) == atoms.end()) {
            atoms.push_back(atom);
        }
    }
    SetListProperty(window, property, XCB_ATOM_ATOM, atoms);
}

}  // namespace morvane::x11

namespace morvane {

void SkipTaskbar(QWidget& window) {
    if (!x11::Connection()) {
        return;
    }
    x11::AddStates(static_cast<x11::WindowId>(window.winId()), {"_NET_WM_STATE_SKIP_TASKBAR"});
    xcb_flush(x11::Connection());
}

std::optional<QMarginsF> FrameExtentsBeforeShowing(QWidget& window) {
    xcb_connection_t* connection = x11::Connection();
    if (!connection || !x11::IsSupported("_NET_REQUEST_FRAME_EXTENTS")) {
        return std::nullopt;
    }
    const auto id = static_cast<x11::WindowId>(window.winId());
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = id;
    request.type = x11::Atom("_NET_REQUEST_FRAME_EXTENTS");
    xcb_send_event(connection, 0, x11::Root(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(connection);
    // The answer is a property on the window; a window manager that sets it does so at once,
    // so a short wait tells one that does not.
    const x11::AtomId extents = x11::Atom("_NET_FRAME_EXTENTS");
    for (int attempt = 0; attempt < 50; ++attempt) {
        const auto sides = x11::ListProperty(id, extents, XCB_ATOM_CARDINAL);
        if (sides.size() == 4) {  // left, right, top, bottom, in the screen's pixels
            const qreal scale = window.devicePixelRatioF();
            return QMarginsF(sides[0] / scale, sides[2] / scale, sides[1] / scale,
                             sides[3] / scale);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return std::nullopt;
}

}  // namespace morvane
