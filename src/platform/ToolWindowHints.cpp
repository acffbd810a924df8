#include "platform/ToolWindowHints.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

namespace vorda {

namespace {

// The atoms of the states asked for, interned once per connection in one exchange with
// the server: asking for them at every show cost each window several round trips.
struct StateAtoms {
    xcb_atom_t State = XCB_ATOM_NONE;
    xcb_atom_t SkipTaskbar = XCB_ATOM_NONE;
    xcb_atom_t SkipPager = XCB_ATOM_NONE;
    xcb_atom_t Above = XCB_ATOM_NONE;
    xcb_atom_t StaysOnTop = XCB_ATOM_NONE;
    bool Known() const { return State != XCB_ATOM_NONE && SkipTaskbar != XCB_ATOM_NONE && SkipPager != XCB_ATOM_NONE; }
};

const StateAtoms& AtomsOf(xcb_connection_t* connection) {
    static xcb_connection_t* interned = nullptr;
    static StateAtoms atoms;
    if (connection == interned)
        return atoms;
    const char* const names[] = {"_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER",
                                 "_NET_WM_STATE_ABOVE", "_NET_WM_STATE_STAYS_ON_TOP"};
    xcb_atom_t* const fields[] = {&atoms.State, &atoms.SkipTaskbar, &atoms.SkipPager, &atoms.Above, &atoms.StaysOnTop};
    xcb_intern_atom_cookie_t cookies[std::size(names)];
    for (std::size_t i = 0; i < std::size(names); ++i)
        cookies[i] = xcb_intern_atom(connection, 0, static_cast<uint16_t>(strlen(names[i])), names[i]);
    for (std::size_t i = 0; i < std::size(names); ++i) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookies[i], nullptr);
        *fields[i] = reply != nullptr ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
        std::free(reply);
    }
    interned = connection;
    return atoms;
}

// Before the window is mapped: the states are a property the window manager reads when it
// maps it. A window shown before may carry states of its own, which are kept; a window's
// first show finds none, so it is spared the round trip of reading them.
void AddSkipStates(xcb_connection_t* connection, xcb_window_t window, bool firstShow) {
    const StateAtoms& names = AtomsOf(connection);
    if (!names.Known())
        return;
    std::vector<xcb_atom_t> atoms;
    if (!firstShow) {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, names.State, XCB_ATOM_ATOM, 0, 1024), nullptr);
        if (reply != nullptr) {
            if (reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
                const auto* data = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
                const int length = std::max(0, xcb_get_property_value_length(reply)); // in bytes
                atoms.assign(data, data + static_cast<std::size_t>(length) / sizeof(xcb_atom_t));
            }
            std::free(reply);
        }
    }
    for (xcb_atom_t wanted : {names.SkipTaskbar, names.SkipPager}) {
        if (std::find(atoms.begin(), atoms.end(), wanted) == atoms.end())
            atoms.push_back(wanted);
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, names.State, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(atoms.size()), atoms.data());
    xcb_flush(connection);
}

// Asks the window manager to add (or remove) two states of a mapped window.
void RequestStates(xcb_connection_t* connection, xcb_window_t window, xcb_window_t root, bool add, xcb_atom_t state,
                   xcb_atom_t first, xcb_atom_t second) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = state;
    message.data.data32[0] = add ? 1 : 0;
    message.data.data32[1] = first;
    message.data.data32[2] = second;
    message.data.data32[3] = 1; // from an application
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
}

// Once the window is mapped only the window manager changes its states: it is
// asked by messages to the root window. This also holds when a window is
// shown again soon after it was hidden (a change of its stay-on-top band): the
// manager may withdraw it, dropping its states, after the property above was
// written, or keep the old band's state; it handles these requests after the map.
void RequestToolStates(xcb_connection_t* connection, xcb_window_t window, bool onTop) {
    const StateAtoms& names = AtomsOf(connection);
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    if (names.Known() && geometry != nullptr) {
        RequestStates(connection, window, geometry->root, true, names.State, names.SkipTaskbar, names.SkipPager);
        RequestStates(connection, window, geometry->root, onTop, names.State, names.Above, names.StaysOnTop);
        xcb_flush(connection);
    }
    std::free(geometry);
}

xcb_connection_t* X11Connection() {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

// The widget's native window as it is now (the widget's own id may name one
// that was replaced).
xcb_window_t NativeWindowOf(QWidget& widget) {
    const QWindow* window = widget.windowHandle();
    return static_cast<xcb_window_t>(window != nullptr ? window->winId() : widget.winId());
}

// Marks a tool window that has been shown once.
constexpr const char* ShownBefore = "vordaToolWindowShown";

class ToolWindowFilter final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        // The show event comes before the window is mapped.
        if (event->type() != QEvent::Show)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr || !widget->isWindow() || widget->windowType() != Qt::Tool)
            return false;
        xcb_connection_t* connection = X11Connection();
        if (connection == nullptr)
            return false;
        // A window's first show maps a native window just made, which the manager reads the
        // states of as it maps it. A later show (after a hide, or of the native window the
        // toolkit made anew for another stay-on-top band) may meet a manager that drops the
        // states as it withdraws the window, or keeps the old band's: the map request goes
        // out after this event, and the request for the states follows it.
        const bool firstShow = !widget->property(ShownBefore).isValid();
        AddSkipStates(connection, NativeWindowOf(*widget), firstShow);
        if (firstShow) {
            widget->setProperty(ShownBefore, true);
            return false;
        }
        QTimer::singleShot(0, widget, [widget] {
            if (xcb_connection_t* c = X11Connection(); c != nullptr && widget->isVisible())
                RequestToolStates(c, NativeWindowOf(*widget), widget->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        });
        return false;
    }
};

} // namespace

void InstallToolWindowHints(QApplication& app) {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    app.installEventFilter(new ToolWindowFilter(&app));
}

} // namespace vorda
