#include "platform/desktop/KeepAbove.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace desktop {

namespace {

xcb_connection_t *x11Connection()
{
    if (QGuiApplication::platformName() != u"xcb"_s)
        return nullptr;
    auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection,
                              xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
                              nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Before the window is mapped the client owns _NET_WM_STATE: the state is
// put into (or taken out of) the property itself.
void writeStateProperty(xcb_connection_t *c, xcb_window_t window, xcb_atom_t state, xcb_atom_t above, bool on)
{
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, state, XCB_ATOM_ATOM, 0, 1024), nullptr),
        &std::free);
    std::vector<xcb_atom_t> states;
    if (reply && reply->type == XCB_ATOM_ATOM && reply->format == 32) {
        const auto *begin = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
        states.assign(begin, begin + xcb_get_property_value_length(reply.get()) / 4);
    }
    const auto found = std::find(states.begin(), states.end(), above);
    if (on == (found != states.end()))
        return;
    if (on)
        states.push_back(above);
    else
        states.erase(found);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, state, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(states.size()), states.data());
}

void apply(QWidget *widget, bool on, bool mapped)
{
    xcb_connection_t *c = x11Connection();
    if (!c || !widget->testAttribute(Qt::WA_WState_Created))
        return;
    const auto window = static_cast<xcb_window_t>(widget->winId());
    const xcb_atom_t state = atom(c, "_NET_WM_STATE");
    const xcb_atom_t above = atom(c, "_NET_WM_STATE_ABOVE");
    if (state == XCB_ATOM_NONE || above == XCB_ATOM_NONE)
        return;
    if (!mapped) {
        writeStateProperty(c, window, state, above, on);
    } else {
        xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = state;
        event.data.data32[0] = on ? 1 : 0; // _NET_WM_STATE_ADD / _REMOVE
        event.data.data32[1] = above;
        event.data.data32[3] = 1; // from an ordinary application
        xcb_send_event(c, 0, screen->root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&event));
    }
    xcb_flush(c);
}

class KeepAboveFilter : public QObject
{
public:
    using QObject::QObject;
    bool above = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        // Only a window that is to stay on top needs asking again.
        if (above && widget && event->type() == QEvent::Show) {
            apply(widget, above, false);
            QPointer<QWidget> guard(widget);
            QTimer::singleShot(0, this, [this, guard] {
                if (guard && guard->isVisible())
                    apply(guard, above, true);
            });
        }
        return false;
    }
};

} // namespace

void setKeptAbove(QWidget *window, bool above)
{
    if (!window)
        return;
    if (!x11Connection()) {
        if (QWindow *handle = window->windowHandle())
            handle->setFlag(Qt::WindowStaysOnTopHint, above);
        else
            window->setWindowFlag(Qt::WindowStaysOnTopHint, above);
        return;
    }
    KeepAboveFilter *filter = nullptr;
    for (QObject *child : window->children())
        if (auto *found = dynamic_cast<KeepAboveFilter *>(child))
            filter = found;
    if (!filter && !above)
        return; // never on top: nothing to take back
    if (!filter) {
        filter = new KeepAboveFilter(window);
        window->installEventFilter(filter);
    }
    filter->above = above;
    if (window->isVisible())
        apply(window, above, true);
    else
        apply(window, above, false);
}

} // namespace desktop
