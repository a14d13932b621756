#include "platform/desktop/StartMinimized.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace desktop {

namespace {

constexpr uint32_t kNormalState = 1;
constexpr uint32_t kIconicState = 3;

class MinimizedKeeper : public QObject, public QAbstractNativeEventFilter
{
public:
    MinimizedKeeper(QWidget *window, xcb_connection_t *connection, std::function<bool()> wanted,
                    int timeoutMs)
        : QObject(window), m_window(window), m_connection(connection), m_wanted(std::move(wanted))
    {
        m_wmState = atom(connection, "WM_STATE");
        m_changeState = atom(connection, "WM_CHANGE_STATE");
        m_windowId = static_cast<xcb_window_t>(window->winId());
        QCoreApplication::instance()->installNativeEventFilter(this);
        QTimer::singleShot(timeoutMs, this, &QObject::deleteLater);
        // Looked at now and then too: a window manager may show the window
        // without a state change this program hears of in time.
        auto *poll = new QTimer(this);
        poll->setInterval(150);
        connect(poll, &QTimer::timeout, this, &MinimizedKeeper::check);
        poll->start();
        // The window manager may have answered already.
        check();
    }

    ~MinimizedKeeper() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    static xcb_atom_t atom(xcb_connection_t *connection, const char *name)
    {
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name),
                                  nullptr),
            &std::free);
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    // Asks the window manager to iconify the window, as a client asks for it:
    // nothing else is requested, so no restore can slip in between.
    void requestIconic()
    {
        const xcb_setup_t *setup = xcb_get_setup(m_connection);
        const xcb_screen_t *screen = xcb_setup_roots_iterator(setup).data;
        if (!screen || m_changeState == XCB_ATOM_NONE) {
            m_window->showMinimized();
            return;
        }
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = m_windowId;
        event.type = m_changeState;
        event.data.data32[0] = kIconicState;
        xcb_send_event(m_connection, 0, screen->root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&event));
        xcb_flush(m_connection);
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (m_done || eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto *notify = reinterpret_cast<const xcb_property_notify_event_t *>(event);
        if (notify->window == m_windowId && notify->atom == m_wmState)
            QTimer::singleShot(0, this, &MinimizedKeeper::check);
        return false;
    }

private:
    void check()
    {
        if (m_done || !m_window || !m_wanted()) {
            finish();
            return;
        }
        const xcb_get_property_cookie_t cookie =
            xcb_get_property(m_connection, 0, m_windowId, m_wmState, XCB_GET_PROPERTY_TYPE_ANY, 0, 2);
        std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
            xcb_get_property_reply(m_connection, cookie, nullptr), &std::free);
        if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
            return; // not taken in yet
        const uint32_t state = *static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
        if (state == kIconicState) {
            finish();
        } else if (state == kNormalState) {
            // Shown although it was asked to come up minimized: ask again.
            requestIconic();
        }
    }

    void finish()
    {
        m_done = true;
        deleteLater();
    }

    QPointer<QWidget> m_window;
    xcb_connection_t *m_connection;
    std::function<bool()> m_wanted;
    xcb_atom_t m_wmState = XCB_ATOM_NONE;
    xcb_atom_t m_changeState = XCB_ATOM_NONE;
    xcb_window_t m_windowId = 0;
    bool m_done = false;
};

} // namespace

void keepMinimizedUntilIconic(QWidget *window, std::function<bool()> wanted, int timeoutMs)
{
    auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!window || !x11 || !x11->connection() || !window->testAttribute(Qt::WA_WState_Created))
        return;
    new MinimizedKeeper(window, x11->connection(), std::move(wanted), timeoutMs);
}

} // namespace desktop
