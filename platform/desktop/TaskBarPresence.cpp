#include "platform/desktop/TaskBarPresence.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace desktop {

namespace {

xcb_connection_t *x11Connection()
{
    auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

struct Atoms
{
    xcb_atom_t state = XCB_ATOM_NONE;
    xcb_atom_t skipTaskBar = XCB_ATOM_NONE;
    xcb_atom_t skipPager = XCB_ATOM_NONE;
};

Atoms atoms(xcb_connection_t *connection)
{
    return {atom(connection, "_NET_WM_STATE"), atom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
            atom(connection, "_NET_WM_STATE_SKIP_PAGER")};
}

// Before the window is mapped the client owns _NET_WM_STATE: add the two
// states to what is there (Qt merges its own states into it when it maps).
void addToStateProperty(xcb_connection_t *connection, xcb_window_t window, const Atoms &a)
{
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, window, a.state, XCB_ATOM_ATOM, 0, 1024);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    std::vector<xcb_atom_t> states;
    if (reply && reply->type == XCB_ATOM_ATOM && reply->format == 32) {
        const auto *begin = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
        states.assign(begin, begin + xcb_get_property_value_length(reply.get()) / 4);
    }
    bool changed = false;
    for (xcb_atom_t wanted : {a.skipTaskBar, a.skipPager}) {
        if (std::find(states.begin(), states.end(), wanted) == states.end()) {
            states.push_back(wanted);
            changed = true;
        }
    }
    if (changed)
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, a.state, XCB_ATOM_ATOM, 32,
                            static_cast<uint32_t>(states.size()), states.data());
}

// Once the window manager manages the window, it owns the state: ask it.
void askWindowManager(xcb_connection_t *connection, xcb_window_t window, const Atoms &a)
{
    xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen)
        return;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = a.state;
    event.data.data32[0] = 1; // _NET_WM_STATE_ADD
    event.data.data32[1] = a.skipTaskBar;
    event.data.data32[2] = a.skipPager;
    event.data.data32[3] = 1; // from an ordinary application
    xcb_send_event(connection, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&event));
}

void apply(QWidget *widget, bool mapped)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection || !widget->testAttribute(Qt::WA_WState_Created))
        return;
    const auto window = static_cast<xcb_window_t>(widget->winId());
    const Atoms a = atoms(connection);
    if (a.state == XCB_ATOM_NONE)
        return;
    if (mapped)
        askWindowManager(connection, window, a);
    else
        addToStateProperty(connection, window, a);
    xcb_flush(connection);
}

class SkipTaskBarFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && event->type() == QEvent::Show) {
            // The show event comes before the native window is mapped; the
            // request after it covers a window manager that managed the
            // window before seeing the property.
            apply(widget, false);
            QTimer::singleShot(0, widget, [widget] {
                if (widget->isVisible())
                    apply(widget, true);
            });
        }
        return false;
    }
};

} // namespace

void skipTaskBar(QWidget *window)
{
    if (!window || !x11Connection())
        return;
    window->installEventFilter(new SkipTaskBarFilter(window));
    if (window->isVisible())
        apply(window, true);
}

} // namespace desktop
