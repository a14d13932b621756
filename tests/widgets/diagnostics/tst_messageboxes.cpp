// The real message boxes: kind, buttons, text, owner and answers, and the
// topmost hooks around every box. Each box is answered by a timer that finds
// the active modal widget, so no test can block.

#include "organizer/diagnostics/MessageBoxes.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

struct SeenBox
{
    bool found = false;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString text;
    QString title;
    QMessageBox::StandardButtons buttons;
    QWidget *parent = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
    QStringList hooksWhileOpen;
};

// Waits for the modal message box, records it and lets `answer` close it.
// Lives on the test's stack, so its timer never outlives the records.
class BoxAnswerer
{
public:
    BoxAnswerer(SeenBox &seen, const QStringList *hooks, std::function<void(QMessageBox *)> answer)
    {
        m_poll.setInterval(10);
        QObject::connect(&m_poll, &QTimer::timeout, &m_poll, [this, &seen, hooks, answer] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            m_poll.stop();
            seen.found = true;
            seen.icon = box->icon();
            seen.text = box->text();
            seen.title = box->windowTitle();
            seen.buttons = box->standardButtons();
            seen.parent = box->parentWidget();
            seen.modality = box->windowModality();
            if (hooks)
                seen.hooksWhileOpen = *hooks;
            answer(box);
        });
        m_poll.start();
    }

private:
    QTimer m_poll;
};

void press(QMessageBox *box, QMessageBox::StandardButton which)
{
    box->button(which)->click();
}

} // namespace

class TestMessageBoxes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void kinds_data();
    void kinds();
    void answers_data();
    void answers();
    void choices_data();
    void choices();
    void topmostHooksAroundEveryBox();
    void withoutHooksOrOwner();

private:
    QWidget *m_window = nullptr;
};

void TestMessageBoxes::init()
{
    m_window = new QWidget;
    m_window->resize(600, 400);
    m_window->show();
}

void TestMessageBoxes::cleanup()
{
    delete m_window;
    m_window = nullptr;
}

void TestMessageBoxes::kinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("buttons");
    QTest::newRow("information") << 0 << int(QMessageBox::Information) << u"Information"_s
                                 << int(QMessageBox::Ok);
    QTest::newRow("error") << 1 << int(QMessageBox::Critical) << u"Error"_s << int(QMessageBox::Ok);
    QTest::newRow("question") << 2 << int(QMessageBox::Question) << u"Confirm"_s
                              << int(QMessageBox::Yes | QMessageBox::No);
}

void TestMessageBoxes::kinds()
{
    QFETCH(int, kind);
    QFETCH(int, icon);
    QFETCH(QString, title);
    QFETCH(int, buttons);

    MessageBoxes boxes(m_window);
    SeenBox seen;
    BoxAnswerer answerer(seen, nullptr, [](QMessageBox *box) { box->done(QMessageBox::Ok); });
    // CR LF breaks lines; markup stays literal text.
    const QString text = u"Line one\r\nLine <b>two</b>"_s;
    if (kind == 0)
        boxes.showInformation(text);
    else if (kind == 1)
        boxes.showError(text);
    else
        boxes.askYesNoAnswer(text);

    QVERIFY(seen.found);
    QCOMPARE(int(seen.icon), icon);
    QCOMPARE(seen.title, title);
    QCOMPARE(int(seen.buttons), buttons);
    QCOMPARE(seen.text, u"Line one\nLine <b>two</b>"_s);
    QCOMPARE(seen.parent, m_window);
    QCOMPARE(seen.modality, Qt::ApplicationModal);
}

void TestMessageBoxes::answers_data()
{
    QTest::addColumn<int>("action"); // 0 Yes, 1 No, 2 Escape
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes") << 0 << 6 << true;
    QTest::newRow("no") << 1 << 7 << false;
    QTest::newRow("escape counts as no") << 2 << 7 << false;
}

void TestMessageBoxes::answers()
{
    QFETCH(int, action);
    QFETCH(int, answer);
    QFETCH(bool, yes);
    MessageBoxes boxes(m_window);
    const auto act = [action](QMessageBox *box) {
        if (action == 0)
            press(box, QMessageBox::Yes);
        else if (action == 1)
            press(box, QMessageBox::No);
        else
            QTest::keyClick(box, Qt::Key_Escape);
    };
    {
        SeenBox seen;
        BoxAnswerer answerer(seen, nullptr, act);
        QCOMPARE(boxes.askYesNoAnswer(u"Save?"_s), answer);
        QVERIFY(seen.found);
    }
    SeenBox seen;
    BoxAnswerer answerer(seen, nullptr, act);
    QCOMPARE(boxes.askYesNo(u"Save?"_s), yes);
    QVERIFY(seen.found);
}

void TestMessageBoxes::choices_data()
{
    QTest::addColumn<int>("action"); // the button index to click, -1 Escape
    QTest::addColumn<int>("answer");
    QTest::newRow("first") << 0 << 0;
    QTest::newRow("last") << 2 << 2;
    QTest::newRow("escape takes the first, which gives nothing up") << -1 << 0;
}

void TestMessageBoxes::choices()
{
    QFETCH(int, action);
    QFETCH(int, answer);
    MessageBoxes boxes(m_window);
    QStringList captions;
    SeenBox seen;
    BoxAnswerer answerer(seen, nullptr, [action, &captions](QMessageBox *box) {
        for (QAbstractButton *button : box->buttons())
            captions << button->text();
        if (action < 0)
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->buttons().at(action)->click();
    });
    const QStringList buttons = {u"Retry"_s, u"Save a copy elsewhere\u2026"_s, u"Exit without saving"_s};
    QCOMPARE(boxes.askChoice(u"Unsaved\r\nnotes"_s, buttons, u"Unsaved notes"_s), answer);
    QVERIFY(seen.found);
    QCOMPARE(seen.text, u"Unsaved\nnotes"_s);
    QCOMPARE(seen.title, u"Unsaved notes"_s);
    QCOMPARE(seen.modality, Qt::ApplicationModal);
    QCOMPARE(captions, buttons);
}

void TestMessageBoxes::topmostHooksAroundEveryBox()
{
    MessageBoxes boxes(m_window);
    QStringList hooks;
    boxes.setTopmostHooks([&hooks] { hooks.append(u"leave"_s); }, [&hooks] { hooks.append(u"return"_s); });

    SeenBox info;
    BoxAnswerer answerInfo(info, &hooks, [](QMessageBox *box) { press(box, QMessageBox::Ok); });
    boxes.showInformation(u"Saved."_s);
    QCOMPARE(info.hooksWhileOpen, QStringList{u"leave"_s});
    QCOMPARE(hooks, (QStringList{u"leave"_s, u"return"_s}));

    hooks.clear();
    SeenBox question;
    BoxAnswerer answerQuestion(question, &hooks, [](QMessageBox *box) { press(box, QMessageBox::No); });
    QCOMPARE(boxes.askYesNoAnswer(u"Really?"_s), 7);
    QCOMPARE(question.hooksWhileOpen, QStringList{u"leave"_s});
    QCOMPARE(hooks, (QStringList{u"leave"_s, u"return"_s}));
}

void TestMessageBoxes::withoutHooksOrOwner()
{
    MessageBoxes boxes;
    SeenBox seen;
    BoxAnswerer answerer(seen, nullptr, [](QMessageBox *box) { press(box, QMessageBox::Yes); });
    QCOMPARE(boxes.askYesNoAnswer(u"Go on?"_s), 6);
    QVERIFY(seen.found);
    QCOMPARE(seen.parent, nullptr);
    boxes.waitForRetry(20);
    QVERIFY(!QApplication::overrideCursor());
}

QTEST_MAIN(TestMessageBoxes)
#include "tst_messageboxes.moc"
