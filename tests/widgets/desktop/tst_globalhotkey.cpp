// The hot-key codes of the settings and the one grab the organizer holds.
#include "platform/desktop/GlobalHotKey.h"

#include <QSignalSpy>
#include <QTest>

using namespace desktop;
using namespace Qt::Literals::StringLiterals;

namespace {

// Records every grab and release; refuses the keys listed in `taken`.
class RecordingBackend : public HotKeyBackend
{
public:
    struct Log
    {
        QList<HotKeyChord> grabs;
        QList<HotKeyChord> ungrabs;
        QList<HotKeyChord> taken;
        QStringList order;
    };
    explicit RecordingBackend(Log &log) : m_log(log) {}
    bool grab(const HotKeyChord &chord, QString &error) override
    {
        m_log.order << u"grab %1"_s.arg(chord.keysym, 0, 16);
        if (m_log.taken.contains(chord)) {
            error = u"held by another program"_s;
            return false;
        }
        m_log.grabs << chord;
        return true;
    }
    void ungrab(const HotKeyChord &chord) override
    {
        m_log.order << u"ungrab %1"_s.arg(chord.keysym, 0, 16);
        m_log.ungrabs << chord;
    }

private:
    Log &m_log;
};

} // namespace

class TestGlobalHotKey : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void codeToKey_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("registers");
        QTest::addColumn<uint>("keysym");
        QTest::addColumn<uint>("modifiers");
        const uint none = 0;
        QTest::newRow("0 none") << 0 << false << 0u << none;
        QTest::newRow("1 Esc") << 1 << true << 0xff1bu << none;
        QTest::newRow("2 F1") << 2 << true << 0xffbeu << none;
        QTest::newRow("12 F11 (default)") << 12 << true << 0xffc8u << none;
        QTest::newRow("13 F12") << 13 << true << 0xffc9u << none;
        QTest::newRow("14 Print") << 14 << true << 0xff61u << none;
        QTest::newRow("15 Scroll Lock") << 15 << true << 0xff14u << none;
        QTest::newRow("16 Pause") << 16 << true << 0xff13u << none;
        QTest::newRow("17 Ctrl+F1") << 17 << true << 0xffbeu << uint(HotKeyControl);
        QTest::newRow("28 Ctrl+F12") << 28 << true << 0xffc9u << uint(HotKeyControl);
        QTest::newRow("29 Ctrl+Page Up") << 29 << true << 0xff55u << uint(HotKeyControl);
        QTest::newRow("30 Ctrl+Page Down") << 30 << true << 0xff56u << uint(HotKeyControl);
        QTest::newRow("31 Alt+Esc") << 31 << true << 0xff1bu << uint(HotKeyAlt);
        QTest::newRow("32 Alt+F1") << 32 << true << 0xffbeu << uint(HotKeyAlt);
        QTest::newRow("43 Alt+F12") << 43 << true << 0xffc9u << uint(HotKeyAlt);
        QTest::newRow("44 Shift+Esc") << 44 << true << 0xff1bu << uint(HotKeyShift);
        QTest::newRow("45 Shift+F1") << 45 << true << 0xffbeu << uint(HotKeyShift);
        QTest::newRow("56 Shift+F12") << 56 << true << 0xffc9u << uint(HotKeyShift);
        QTest::newRow("57 Win+Esc") << 57 << true << 0xff1bu << uint(HotKeyWin);
        QTest::newRow("58 Win+F1") << 58 << true << 0xffbeu << uint(HotKeyWin);
        QTest::newRow("69 Win+F12") << 69 << true << 0xffc9u << uint(HotKeyWin);
        QTest::newRow("70 outside the table") << 70 << false << 0u << none;
        QTest::newRow("-1 outside the table") << -1 << false << 0u << none;
    }
    void codeToKey()
    {
        QFETCH(int, code);
        QFETCH(bool, registers);
        QFETCH(uint, keysym);
        QFETCH(uint, modifiers);
        const std::optional<HotKeyChord> chord = hotKeyChord(code);
        QCOMPARE(chord.has_value(), registers);
        if (chord) {
            QCOMPARE(uint(chord->keysym), keysym);
            QCOMPARE(uint(chord->modifiers), modifiers);
        }
    }

    // Applying the settings again (every column switch does) must not grab
    // the key again; a changed key gives the old one back first.
    void oneGrabAtATime()
    {
        RecordingBackend::Log log;
        GlobalHotKey key(std::make_unique<RecordingBackend>(log));
        key.setHotKey(12);
        key.setHotKey(12);
        key.setHotKey(12);
        QCOMPARE(log.grabs.size(), 1);
        QVERIFY(log.ungrabs.isEmpty());

        key.setHotKey(30);
        QCOMPARE(log.order, (QStringList{u"grab ffc8"_s, u"ungrab ffc8"_s, u"grab ff56"_s}));
        QCOMPARE(log.grabs.last(), *hotKeyChord(30));
        QVERIFY(key.held());

        key.setHotKey(0);
        QCOMPARE(log.ungrabs.last(), *hotKeyChord(30));
        QVERIFY(!key.held());
        key.setHotKey(0);
        QCOMPARE(log.order.size(), 4);
    }

    void keyHeldByAnotherProgram()
    {
        RecordingBackend::Log log;
        log.taken << *hotKeyChord(12);
        GlobalHotKey key(std::make_unique<RecordingBackend>(log));
        QSignalSpy failed(&key, &GlobalHotKey::failed);
        key.setHotKey(12);
        QCOMPARE(failed.size(), 1);
        QVERIFY(!key.held());
        // Not asked again while the setting stays the same.
        key.setHotKey(12);
        QCOMPARE(failed.size(), 1);
        // Nothing held, so nothing is given back on a change.
        key.setHotKey(13);
        QVERIFY(log.ungrabs.isEmpty());
        QVERIFY(key.held());
    }

    void releasedWhenDestroyed()
    {
        RecordingBackend::Log log;
        {
            GlobalHotKey key(std::make_unique<RecordingBackend>(log));
            key.setHotKey(57);
        }
        QCOMPARE(log.ungrabs, (QList<HotKeyChord>{*hotKeyChord(57)}));
    }

    void offWithoutX11()
    {
        // The tests run on the offscreen platform: no grab is possible there.
        QVERIFY(x11HotKeyBackend() == nullptr);
        GlobalHotKey key(nullptr);
        key.setHotKey(12);
        QVERIFY(!key.available());
        QVERIFY(!key.held());
    }
};

QTEST_MAIN(TestGlobalHotKey)
#include "tst_globalhotkey.moc"
