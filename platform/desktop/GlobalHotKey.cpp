#include "platform/desktop/GlobalHotKey.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace desktop {

namespace {

constexpr std::uint32_t kEscape = 0xff1b;
constexpr std::uint32_t kF1 = 0xffbe;
constexpr std::uint32_t kPrint = 0xff61;
constexpr std::uint32_t kScrollLock = 0xff14;
constexpr std::uint32_t kPause = 0xff13;
constexpr std::uint32_t kPageUp = 0xff55;
constexpr std::uint32_t kPageDown = 0xff56;
constexpr std::uint32_t kNumLock = 0xff7f;
constexpr std::uint16_t kLockMask = XCB_MOD_MASK_LOCK;

template<typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

class X11HotKeyBackend : public HotKeyBackend
{
public:
    explicit X11HotKeyBackend(xcb_connection_t *connection) : m_connection(connection)
    {
        const xcb_setup_t *setup = xcb_get_setup(connection);
        m_root = xcb_setup_roots_iterator(setup).data->root;
        m_minKeycode = setup->min_keycode;
        m_maxKeycode = setup->max_keycode;
    }

    bool grab(const HotKeyChord &chord, QString &error) override
    {
        const xcb_keycode_t code = keycodeOf(chord.keysym);
        if (code == 0) {
            error = u"The hot key has no key on this keyboard."_s;
            return false;
        }
        const std::uint16_t numLock = numLockMask();
        // Held with and without NumLock and CapsLock, so it works whatever
        // state those keys are in.
        const std::array<std::uint16_t, 4> extras{0, kLockMask, numLock, std::uint16_t(kLockMask | numLock)};
        std::vector<xcb_void_cookie_t> cookies;
        for (std::uint16_t extra : extras)
            cookies.push_back(xcb_grab_key_checked(m_connection, 1, m_root, chord.modifiers | extra, code,
                                                   XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        bool ok = true;
        for (const xcb_void_cookie_t &cookie : cookies) {
            if (xcb_generic_error_t *failure = xcb_request_check(m_connection, cookie)) {
                ok = false;
                std::free(failure);
            }
        }
        if (!ok) {
            ungrabKeycode(chord.modifiers, code);
            error = u"The hot key is held by another program and cannot be used."_s;
            return false;
        }
        m_keycode = code;
        return true;
    }

    void ungrab(const HotKeyChord &chord) override
    {
        const xcb_keycode_t code = keycodeOf(chord.keysym);
        if (code != 0)
            ungrabKeycode(chord.modifiers, code);
        m_keycode = 0;
    }

    bool isPress(const HotKeyChord &chord, void *message) const override
    {
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if (m_keycode == 0 || (event->response_type & 0x7f) != XCB_KEY_PRESS)
            return false;
        const auto *press = static_cast<const xcb_key_press_event_t *>(message);
        const std::uint16_t relevant =
            XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;
        return press->detail == m_keycode && (press->state & relevant) == chord.modifiers;
    }

private:
    void ungrabKeycode(std::uint16_t modifiers, xcb_keycode_t code)
    {
        const std::uint16_t numLock = numLockMask();
        for (std::uint16_t extra : {std::uint16_t(0), kLockMask, numLock, std::uint16_t(kLockMask | numLock)})
            xcb_ungrab_key(m_connection, code, m_root, modifiers | extra);
        xcb_flush(m_connection);
    }

    xcb_keycode_t keycodeOf(std::uint32_t keysym) const
    {
        const int count = m_maxKeycode - m_minKeycode + 1;
        Reply<xcb_get_keyboard_mapping_reply_t> reply(
            xcb_get_keyboard_mapping_reply(
                m_connection, xcb_get_keyboard_mapping(m_connection, m_minKeycode, std::uint8_t(count)),
                nullptr),
            &std::free);
        if (!reply)
            return 0;
        const xcb_keysym_t *syms = xcb_get_keyboard_mapping_keysyms(reply.get());
        const int perCode = reply->keysyms_per_keycode;
        for (int i = 0; i < count; ++i)
            for (int j = 0; j < perCode; ++j)
                if (syms[i * perCode + j] == keysym)
                    return xcb_keycode_t(m_minKeycode + i);
        return 0;
    }

    // The modifier bit NumLock sets on this keyboard (Mod2 almost everywhere).
    std::uint16_t numLockMask() const
    {
        const xcb_keycode_t numLock = keycodeOf(kNumLock);
        Reply<xcb_get_modifier_mapping_reply_t> reply(
            xcb_get_modifier_mapping_reply(m_connection, xcb_get_modifier_mapping(m_connection), nullptr),
            &std::free);
        if (!reply || numLock == 0)
            return XCB_MOD_MASK_2;
        const xcb_keycode_t *codes = xcb_get_modifier_mapping_keycodes(reply.get());
        const int perModifier = reply->keycodes_per_modifier;
        for (int modifier = 0; modifier < 8; ++modifier)
            for (int k = 0; k < perModifier; ++k)
                if (codes[modifier * perModifier + k] == numLock)
                    return std::uint16_t(1u << modifier);
        return XCB_MOD_MASK_2;
    }

    xcb_connection_t *m_connection;
    xcb_window_t m_root = 0;
    xcb_keycode_t m_minKeycode = 8;
    xcb_keycode_t m_maxKeycode = 255;
    xcb_keycode_t m_keycode = 0;
};

} // namespace

std::optional<HotKeyChord> hotKeyChord(int code)
{
    auto fkey = [](int index) { return kF1 + std::uint32_t(index); };
    if (code == 1)
        return HotKeyChord{kEscape, 0};
    if (code >= 2 && code <= 13)
        return HotKeyChord{fkey(code - 2), 0};
    if (code == 14)
        return HotKeyChord{kPrint, 0};
    if (code == 15)
        return HotKeyChord{kScrollLock, 0};
    if (code == 16)
        return HotKeyChord{kPause, 0};
    if (code >= 17 && code <= 28)
        return HotKeyChord{fkey(code - 17), HotKeyControl};
    if (code == 29)
        return HotKeyChord{kPageUp, HotKeyControl};
    if (code == 30)
        return HotKeyChord{kPageDown, HotKeyControl};
    if (code == 31)
        return HotKeyChord{kEscape, HotKeyAlt};
    if (code >= 32 && code <= 43)
        return HotKeyChord{fkey(code - 32), HotKeyAlt};
    if (code == 44)
        return HotKeyChord{kEscape, HotKeyShift};
    if (code >= 45 && code <= 56)
        return HotKeyChord{fkey(code - 45), HotKeyShift};
    if (code == 57)
        return HotKeyChord{kEscape, HotKeyWin};
    if (code >= 58 && code <= 69)
        return HotKeyChord{fkey(code - 58), HotKeyWin};
    return std::nullopt;
}

std::unique_ptr<HotKeyBackend> x11HotKeyBackend()
{
    if (QGuiApplication::platformName() != u"xcb"_s || !qApp)
        return nullptr;
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return nullptr;
    return std::make_unique<X11HotKeyBackend>(x11->connection());
}

bool activeOnDesktop(QWidget *window)
{
    if (!window || !window->isVisible() || window->isMinimized())
        return false;
    // The window manager's word (_NET_ACTIVE_WINDOW) where there is one: a
    // key grab takes the focus away for a moment, so the toolkit's own idea
    // of the active window can lag behind.
    auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (QGuiApplication::platformName() != u"xcb"_s || !x11 || !x11->connection())
        return window->isActiveWindow();
    xcb_connection_t *c = x11->connection();
    const char name[] = "_NET_ACTIVE_WINDOW";
    Reply<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof(name) - 1, name), nullptr), &std::free);
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return window->isActiveWindow();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr),
        &std::free);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
        return window->isActiveWindow();
    const xcb_window_t active = *static_cast<const xcb_window_t *>(xcb_get_property_value(reply.get()));
    return active == xcb_window_t(window->winId());
}

GlobalHotKey::GlobalHotKey(std::unique_ptr<HotKeyBackend> backend, QObject *parent)
    : QObject(parent), m_backend(std::move(backend))
{
    if (m_backend && QCoreApplication::instance())
        QCoreApplication::instance()->installNativeEventFilter(this);
}

GlobalHotKey::~GlobalHotKey()
{
    release();
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

void GlobalHotKey::setHotKey(int code)
{
    if (!m_backend || code == m_code)
        return;
    // The old key goes back before the new one is taken, so a changed key
    // never leaves the old one held.
    release();
    m_code = code;
    const std::optional<HotKeyChord> chord = hotKeyChord(code);
    if (!chord)
        return;
    QString error;
    if (m_backend->grab(*chord, error))
        m_held = chord;
    else
        Q_EMIT failed(error);
}

void GlobalHotKey::release()
{
    if (m_backend && m_held)
        m_backend->ungrab(*m_held);
    m_held.reset();
    m_code = 0;
}

bool GlobalHotKey::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (!m_held || eventType != "xcb_generic_event_t" || !m_backend->isPress(*m_held, message))
        return false;
    Q_EMIT activated();
    return true;
}

} // namespace desktop
