// The error-log panel on a window: its look at start, opening and closing
// (key, close button, Escape), the caption drag that snaps back inside, the
// Ctrl+Alt+L shortcut, and the lines it lists: this run's errors with their
// times, the trace lines only while the trace is on, selectable for copying.

#include "organizer/diagnostics/ErrorLogPanel.h"
#include "organizer/diagnostics/MessageBoxes.h"
#include "organizer/diagnostics/Trace.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QShortcut>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;
using diagnostics::ErrorLogFrame;
using diagnostics::SessionLog;

class TestErrorLogPanel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void startsHiddenWithItsLook();
    void toggleOpensAtTheNotebookAndClosesAgain();
    void closeButtonAndEscapeClose_data();
    void closeButtonAndEscapeClose();
    void dragByTheCaptionSnapsBack_data();
    void dragByTheCaptionSnapsBack();
    void shortcutToggles();
    void listsThisRunsErrorsWithTheirTimes();
    void traceLinesOnlyWhileTheTraceIsOn();
    void linesCanBeSelectedAndCopiedButNotEdited();

private:
    void recreatePanel();

    QWidget *m_window = nullptr;
    ErrorLogPanel *m_panel = nullptr;
    ErrorLogFrame m_frame;
};

void TestErrorLogPanel::init()
{
    SessionLog::instance().clear();
    m_frame = ErrorLogFrame{20, 900, 60, 560};
    m_window = new QWidget;
    m_window->resize(1000, 640);
    recreatePanel();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestErrorLogPanel::recreatePanel()
{
    delete m_panel;
    m_panel = new ErrorLogPanel(m_window);
    m_panel->setFrameProvider([this] { return m_frame; });
}

void TestErrorLogPanel::cleanup()
{
    QLoggingCategory::setFilterRules(QString());
    delete m_window;
    m_window = nullptr;
    m_panel = nullptr;
}

void TestErrorLogPanel::startsHiddenWithItsLook()
{
    QCOMPARE(m_panel->objectName(), u"rtfErrorLog"_s);
    QCOMPARE(m_panel->parentWidget(), m_window);
    QVERIFY(!m_panel->isVisible());
    QPlainTextEdit *lines = m_panel->lines();
    QVERIFY(lines->isReadOnly());
    QCOMPARE(lines->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(lines->lineWrapMode(), QPlainTextEdit::NoWrap);
    QVERIFY(!(lines->focusPolicy() & Qt::TabFocus));
    QCOMPARE(lines->font().family(), u"Arial"_s);
    QCOMPARE(lines->font().pixelSize(), 13);
    QCOMPARE(lines->palette().color(QPalette::Text), QColor(Qt::black));
    QCOMPARE(lines->palette().color(QPalette::Base), QColor(Qt::white));
    // A fresh run has nothing to list: no filler text to copy by mistake.
    QCOMPARE(lines->toPlainText(), QString());
    const auto *title = m_panel->caption()->findChild<QLabel *>();
    QVERIFY(title);
    QCOMPARE(title->text(), u"Error Log"_s);
    QCOMPARE(m_panel->closeButton()->toolTip(), u"Close"_s);
}

void TestErrorLogPanel::toggleOpensAtTheNotebookAndClosesAgain()
{
    m_panel->toggleErrorLog();
    QVERIFY(m_panel->isVisible());
    QCOMPARE(m_panel->geometry(), QRect(520, 90, 400, 470));
    QTRY_VERIFY(m_panel->lines()->hasFocus() || !m_window->isActiveWindow());

    m_panel->toggleErrorLog();
    QVERIFY(!m_panel->isVisible());

    // The notebook moved meanwhile: the panel follows it when opened again.
    m_frame = ErrorLogFrame{0, 700, 40, 400};
    m_panel->toggleErrorLog();
    QCOMPARE(m_panel->geometry(), QRect(300, 70, 400, 330));
}

void TestErrorLogPanel::closeButtonAndEscapeClose_data()
{
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("close button") << false;
    QTest::newRow("Escape in the lines") << true;
}

void TestErrorLogPanel::closeButtonAndEscapeClose()
{
    QFETCH(bool, byEscape);
    m_panel->toggleErrorLog();
    QVERIFY(m_panel->isVisible());
    if (byEscape)
        QTest::keyClick(m_panel->lines(), Qt::Key_Escape);
    else
        QTest::mouseClick(m_panel->closeButton(), Qt::LeftButton);
    QVERIFY(!m_panel->isVisible());
    // The key opens it again after either way of closing.
    m_panel->toggleErrorLog();
    QVERIFY(m_panel->isVisible());
}

void TestErrorLogPanel::dragByTheCaptionSnapsBack_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QPoint>("by");
    QTest::addColumn<QPoint>("expectedTopLeft");
    // The panel opens at (520, 90); it is grabbed at (50, 8) on its caption.
    QTest::newRow("left button, beyond left and top") << Qt::LeftButton << QPoint(-700, -300) << QPoint(0, 0);
    QTest::newRow("right button moves it too") << Qt::RightButton << QPoint(-100, 40) << QPoint(420, 130);
    QTest::newRow("beyond right and bottom") << Qt::LeftButton << QPoint(900, 900) << QPoint(950, 635);
}

void TestErrorLogPanel::dragByTheCaptionSnapsBack()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(QPoint, by);
    QFETCH(QPoint, expectedTopLeft);
    SessionLog::instance().addError(u"Save Error!"_s);
    m_panel->toggleErrorLog();
    QWidget *target = m_panel->caption();
    const QPoint grab(50, 8);
    QTest::mousePress(target, button, {}, grab);
    QTest::mouseMove(target, grab + by);
    QTest::mouseRelease(target, button, {}, grab + by);
    QCOMPARE(m_panel->pos(), expectedTopLeft);
    QCOMPARE(m_panel->size(), QSize(400, 470));
    QVERIFY(m_panel->lines()->toPlainText().endsWith(u"Error: Save Error!"_s));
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
    QTest::keyClick(m_panel->lines(), Qt::Key_L, Qt::ControlModifier | Qt::AltModifier);
    QVERIFY(!m_panel->isVisible());
}

void TestErrorLogPanel::listsThisRunsErrorsWithTheirTimes()
{
    // An error from before the panel existed and one while it is open, both
    // through the real message boxes (answered at once by closing the box).
    MessageBoxes boxes(m_window);
    auto closeBox = [] {
        QTimer::singleShot(0, [] {
            if (QWidget *box = QApplication::activeModalWidget())
                box->close();
        });
    };
    closeBox();
    boxes.showError(u"Load Error! File damaged:\r\n/notes/01-01-Category.qww"_s);
    recreatePanel();
    m_panel->toggleErrorLog();
    closeBox();
    boxes.showError(u"Save Error! File x is locked"_s);
    closeBox();
    boxes.showInformation(u"Not an error"_s);

    const QStringList lines = m_panel->lines()->toPlainText().split(u'\n');
    QCOMPARE(lines.size(), 2);
    const QRegularExpression time(u"^\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d  Error: "_s);
    QVERIFY2(time.match(lines.at(0)).hasMatch(), qPrintable(lines.at(0)));
    QVERIFY(lines.at(0).endsWith(u"Load Error! File damaged: /notes/01-01-Category.qww"_s));
    QVERIFY(lines.at(1).endsWith(u"Error: Save Error! File x is locked"_s));

    if (const QByteArray folder = qgetenv("QW_SCREENSHOT_DIR"); !folder.isEmpty())
        m_window->grab().save(QDir(QString::fromLocal8Bit(folder)).filePath(u"error-log-panel.png"_s));
}

void TestErrorLogPanel::traceLinesOnlyWhileTheTraceIsOn()
{
    traceLine(u"silent"_s);
    QCOMPARE(m_panel->lines()->toPlainText(), QString());
    QLoggingCategory::setFilterRules(u"quirewell.trace=true"_s);
    {
        const TraceScope trace(u"SaveCategory"_s);
    }
    m_panel->toggleErrorLog();
    const QString text = m_panel->lines()->toPlainText();
    QVERIFY(text.contains(u"-> SaveCategory"_s));
    QVERIFY(text.contains(u"<- SaveCategory"_s));
    QVERIFY(text.contains(u"~~~Log Opened -> "_s));
    QVERIFY(!text.contains(u"silent"_s));
}

void TestErrorLogPanel::linesCanBeSelectedAndCopiedButNotEdited()
{
    SessionLog::instance().addError(u"first"_s);
    SessionLog::instance().addError(u"second"_s);
    m_panel->toggleErrorLog();
    QPlainTextEdit *lines = m_panel->lines();
    lines->setFocus();
    const QString before = lines->toPlainText();
    QTest::keyClicks(lines, u"typed"_s);
    QTest::keyClick(lines, Qt::Key_Delete);
    QCOMPARE(lines->toPlainText(), before);

    QApplication::clipboard()->clear();
    lines->selectAll();
    lines->copy();
    QCOMPARE(QApplication::clipboard()->text(), before);
    QVERIFY(before.contains(u"first"_s) && before.contains(u"second"_s));
}

QTEST_MAIN(TestErrorLogPanel)
#include "tst_errorlogpanel.moc"
