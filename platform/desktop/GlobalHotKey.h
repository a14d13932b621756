#pragma once
// The organizer's global hot key: a passive grab of one key on the X11 root
// window, so the key reaches the organizer whichever program has the focus.
// Only one key is held at a time; changing it releases the old grab first,
// and asking for the key already held does nothing at all. Off where there
// is no X11 connection (Wayland, the offscreen platform of the tests).

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QString>

class QWidget;

#include <cstdint>
#include <memory>
#include <optional>

namespace desktop {

// The modifier bits as X11 defines them.
enum HotKeyModifier : std::uint16_t {
    HotKeyShift = 0x0001,
    HotKeyControl = 0x0004,
    HotKeyAlt = 0x0008, // Mod1
    HotKeyWin = 0x0040, // Mod4
};

struct HotKeyChord
{
    std::uint32_t keysym = 0;
    std::uint16_t modifiers = 0;
    bool operator==(const HotKeyChord &) const = default;
};

// The key of a hot-key code 0..69 of the settings; none for 0 and for codes
// outside the table.
std::optional<HotKeyChord> hotKeyChord(int code);

// What really grabs and releases a key; tests put in a recorder.
class HotKeyBackend
{
public:
    virtual ~HotKeyBackend() = default;
    // True when the key is held now; false with `error` when another program holds it.
    virtual bool grab(const HotKeyChord &chord, QString &error) = 0;
    virtual void ungrab(const HotKeyChord &chord) = 0;
    // True when a native event is the press of `chord`.
    virtual bool isPress(const HotKeyChord &chord, void *message) const
    {
        (void)chord;
        (void)message;
        return false;
    }
};

// Whether `window` is the desktop's active window (as the window manager
// sees it where there is one).
bool activeOnDesktop(QWidget *window);

// The X11 grab on the root window; null where the platform is not X11.
std::unique_ptr<HotKeyBackend> x11HotKeyBackend();

class GlobalHotKey : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT
public:
    // Without a backend the hot key is off and setHotKey does nothing.
    explicit GlobalHotKey(std::unique_ptr<HotKeyBackend> backend, QObject *parent = nullptr);
    ~GlobalHotKey() override;

    bool available() const { return m_backend != nullptr; }
    // Holds the key of `code` (0: none). Unchanged: nothing happens. A key
    // another program holds is reported through `failed` and not retried
    // until the code changes.
    void setHotKey(int code);
    int currentCode() const { return m_code; }
    bool held() const { return m_held.has_value(); }
    // FormOnClose: the key is given back.
    void release();

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

Q_SIGNALS:
    // WMHotkey: the key was pressed.
    void activated();
    // The key could not be grabbed (another program holds it).
    void failed(const QString &text);

private:
    std::unique_ptr<HotKeyBackend> m_backend;
    int m_code = 0;
    std::optional<HotKeyChord> m_held;
};

} // namespace desktop
