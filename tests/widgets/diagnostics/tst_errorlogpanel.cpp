// The error-log panel on a window: its look at start, opening and closing,
// the drag that snaps back inside, and the Ctrl+Alt+L shortcut.

#include "organizer/diagnostics/ErrorLogPanel.h"

#include <QScrollBar>
#include <QShortcut>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using diagnostics::ErrorLogFrame;

class TestErrorLogPanel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void startsHiddenWithItsLook();
    void toggleOpensAtTheNotebookAndClosesAgain();
    void dragBeyondTheEdgesSnapsBack_data();
    void dragBeyondTheEdgesSnapsBack();
    void shortcutToggles();

private:
    QWidget *m_window = nullptr;
    ErrorLogPanel *m_panel = nullptr;
    ErrorLogFrame m_frame;
};

void TestErrorLogPanel::init()
{
    m_frame = ErrorLogFrame{20, 900, 60, 560};
    m_window = new QWidget;
    m_window->resize(1000, 640);
    m_panel = new ErrorLogPanel(m_window);
    m_panel->setFrameProvider([this] { return m_frame; });
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestErrorLogPanel::cleanup()
{
    delete m_window;
    m_window = nullptr;
    m_panel = nullptr;
}

void TestErrorLogPanel::startsHiddenWithItsLook()
{
    QCOMPARE(m_panel->objectName(), u"rtfErrorLog"_s);
    QCOMPARE(m_panel->parentWidget(), m_window);
    QVERIFY(!m_panel->isVisible());
    QCOMPARE(m_panel->frameShape(), QFrame::NoFrame);
    QCOMPARE(m_panel->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(m_panel->lineWrapMode(), QTextEdit::NoWrap);
    QVERIFY(!(m_panel->focusPolicy() & Qt::TabFocus));
    QCOMPARE(m_panel->font().family(), u"Arial"_s);
    QCOMPARE(m_panel->font().pixelSize(), 13);
    QCOMPARE(m_panel->palette().color(QPalette::Text), QColor(Qt::black));
    QCOMPARE(m_panel->toPlainText(), u"wwww"_s);
    // A right button drags like any other, so it must not open a menu.
    QCOMPARE(m_panel->contextMenuPolicy(), Qt::NoContextMenu);
}

void TestErrorLogPanel::toggleOpensAtTheNotebookAndClosesAgain()
{
    m_panel->toggleErrorLog();
    QVERIFY(m_panel->isVisible());
    QCOMPARE(m_panel->geometry(), QRect(520, 90, 400, 470));
    QTRY_VERIFY(m_panel->hasFocus() || !m_window->isActiveWindow());

    m_panel->toggleErrorLog();
    QVERIFY(!m_panel->isVisible());

    // The notebook moved meanwhile: the panel follows it when opened again.
    m_frame = ErrorLogFrame{0, 700, 40, 400};
    m_panel->toggleErrorLog();
    QCOMPARE(m_panel->geometry(), QRect(300, 70, 400, 330));
}

void TestErrorLogPanel::dragBeyondTheEdgesSnapsBack_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QPoint>("by");
    QTest::addColumn<QPoint>("expectedTopLeft");
    // The panel opens at (520, 90); it is grabbed at (50, 50) inside it.
    QTest::newRow("left button, beyond left and top") << Qt::LeftButton << QPoint(-700, -300) << QPoint(0, 0);
    QTest::newRow("right button moves it too") << Qt::RightButton << QPoint(-100, 40) << QPoint(420, 130);
    QTest::newRow("beyond right and bottom") << Qt::LeftButton << QPoint(900, 900) << QPoint(950, 635);
}

void TestErrorLogPanel::dragBeyondTheEdgesSnapsBack()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(QPoint, by);
    QFETCH(QPoint, expectedTopLeft);
    m_panel->toggleErrorLog();
    QWidget *target = m_panel->viewport();
    const QPoint grab(50, 50);
    QTest::mousePress(target, button, {}, grab);
    QTest::mouseMove(target, grab + by);
    QTest::mouseRelease(target, button, {}, grab + by);
    QCOMPARE(m_panel->pos(), expectedTopLeft);
    QCOMPARE(m_panel->size(), QSize(400, 470));
    QCOMPARE(m_panel->toPlainText(), u"wwww"_s);
}

void TestErrorLogPanel::shortcutToggles()
{
    QShortcut *shortcut = m_panel->installShortcut(m_window);
    QCOMPARE(shortcut->key(), QKeySequence(u"Ctrl+Alt+L"_s));
    m_window->activateWindow();
    if (!QTest::qWaitForWindowActive(m_window))
        QSKIP("window cannot become active on this platform");
    QTest::keyClick(m_window, Qt::Key_L, Qt::ControlModifier | Qt::AltModifier);
    QVERIFY(m_panel->isVisible());
    QTest::keyClick(m_panel, Qt::Key_L, Qt::ControlModifier | Qt::AltModifier);
    QVERIFY(!m_panel->isVisible());
}

QTEST_MAIN(TestErrorLogPanel)
#include "tst_errorlogpanel.moc"
