#include "plugin-common/TShowInfoDialog.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

TInfoTexts sampleTexts()
{
    TInfoTexts t;
    t.title = u"Sample Plugin Version 3.1"_s;
    t.hints = {
        {u"llbInfo11"_s, 7, 9, u"1. Drag&&drop a file"_s, u"1. Per Drag && Drop"_s},
        {u"llbInfo12"_s, 7, 23, u"    onto the window"_s, u"    aufs Fenster"_s},
    };
    t.pluginLinkName = u"lblSampleLink"_s;
    t.pluginPageEnglish = QUrl(u"https://plugin.example/en/"_s);
    t.pluginPageGerman = QUrl(u"https://plugin.example/de/"_s);
    t.pluginLinkTextEnglish = u"plugin.example"_s;
    t.organizerInfo1English = u"'Sample' is an official Plugin of the popular"_s;
    t.organizerInfo1German = u"\"Sample\" ist ein offizielles Plugin des"_s;
    return t;
}

QLabel *label(QWidget *dialog, const QString &name)
{
    auto *l = dialog->findChild<QLabel *>(name);
    if (!l)
        qWarning() << "no label" << name;
    return l;
}

void sendMouse(QWidget *target, QEvent::Type type, const QPoint &local, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    const QPointF global = target->mapToGlobal(QPointF(local));
    QMouseEvent ev(type, QPointF(local), global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &ev);
}

} // namespace

class TestShowInfoDialog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void texts_data();
    void texts();
    void layoutAndTitle();
    void closesWithKey_data();
    void closesWithKey();
    void dragsFromTextsAndBackground_data();
    void dragsFromTextsAndBackground();
    void linksOpenTheirPages_data();
    void linksOpenTheirPages();
    void iconStates();
    void illustrationBesideTheHints();
    void organizerLinkFitsItsLine_data();
    void organizerLinkFitsItsLine();
};

void TestShowInfoDialog::texts_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");

    QTest::newRow("hint, && shown as &") << u"English"_s << u"llbInfo11"_s << u"1. Drag&drop a file"_s;
    QTest::newRow("leading blanks kept") << u"English"_s << u"llbInfo12"_s << u"    onto the window"_s;
    QTest::newRow("german hint") << u"Deutsch"_s << u"llbInfo11"_s << u"1. Per Drag & Drop"_s;
    QTest::newRow("more information") << u"English"_s << u"llbInfo4"_s << u"More information here:"_s;
    QTest::newRow("mehr Informationen") << u"Deutsch"_s << u"llbInfo4"_s << u"Mehr Informationen hier:"_s;
    QTest::newRow("plugin's first line")
        << u"English"_s << u"llbQWInfo1"_s << u"'Sample' is an official Plugin of the popular"_s;
    QTest::newRow("plugin's first line, german")
        << u"Deutsch"_s << u"llbQWInfo1"_s << u"\"Sample\" ist ein offizielles Plugin des"_s;
    QTest::newRow("organizer line 4")
        << u"English"_s << u"llbQWInfo4"_s << u"Quirewell is a helpful, fast-access systems tray"_s;
    QTest::newRow("organizer line 4, german")
        << u"Deutsch"_s << u"llbQWInfo4"_s << u"geniale und preisgekrönte Tool zum Verwalten von"_s;
    QTest::newRow("plugin link text") << u"English"_s << u"lblSampleLink"_s << u"plugin.example"_s;
    QTest::newRow("empty link text shows the address")
        << u"Deutsch"_s << u"lblSampleLink"_s << u"https://plugin.example/de/"_s;
}

void TestShowInfoDialog::texts()
{
    QFETCH(QString, language);
    QFETCH(QString, name);
    QFETCH(QString, text);
    QPointer<TShowInfoDialog> d = TShowInfoDialog::Show(sampleTexts(), language);
    QLabel *l = label(d, name);
    QVERIFY(l);
    QCOMPARE(l->text(), text);
    QCOMPARE(l->textFormat(), Qt::PlainText);
    d->close();
}

void TestShowInfoDialog::layoutAndTitle()
{
    QPointer<TShowInfoDialog> d = TShowInfoDialog::Show(sampleTexts(), u"English"_s);
    QVERIFY(d->isVisible());
    QVERIFY(!d->isModal());
    QCOMPARE(d->windowTitle(), u"Sample Plugin Version 3.1"_s);
    QCOMPARE(d->size(), QSize(483, 456));
    QCOMPARE(label(d, u"imgInfo"_s)->geometry(), QRect(0, 0, 483, 456));
    QCOMPARE(label(d, u"llbInfo12"_s)->pos(), QPoint(7, 23));
    QCOMPARE(label(d, u"llbInfo4"_s)->pos(), QPoint(12, 225));
    QCOMPARE(label(d, u"lblSampleLink"_s)->pos(), QPoint(178, 225));
    QCOMPARE(label(d, u"llbQWLink"_s)->pos(), QPoint(21, 364));
    QCOMPARE(label(d, u"llbQWInfo3"_s)->pos(), QPoint(152, 364));
    for (const auto &name : {u"btnQWIconNormal"_s, u"btnQWIconHover"_s, u"btnQWIconActive"_s})
        QCOMPARE(label(d, name)->geometry(), QRect(390, 310, 77, 90));
    QVERIFY(!label(d, u"btnQWIconHover"_s)->isVisible());
    QVERIFY(!label(d, u"btnQWIconActive"_s)->isVisible());
    // Links must not run into the text that follows them on the same line.
    QVERIFY(label(d, u"llbQWLink"_s)->geometry().right() < 152);

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(d->pos(),
             QPoint(qRound(screen.width() / 2.0 - 483 / 2.0), qRound(screen.height() / 2.0 - 456 / 2.0)));
    QCOMPARE(label(d, u"llbQWLink"_s)->toolTip(), u"Visit https://quirewell.example/"_s);
    d->close();

    QPointer<TShowInfoDialog> g = TShowInfoDialog::Show(sampleTexts(), u"Deutsch"_s);
    QCOMPARE(label(g, u"btnQWIconNormal"_s)->toolTip(), u"https://quirewell.example/de/ besuchen"_s);
    g->close();
}

void TestShowInfoDialog::closesWithKey_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("escape") << int(Qt::Key_Escape);
    QTest::newRow("enter") << int(Qt::Key_Return);
    QTest::newRow("keypad enter") << int(Qt::Key_Enter);
}

void TestShowInfoDialog::closesWithKey()
{
    QFETCH(int, key);
    QPointer<TShowInfoDialog> d = TShowInfoDialog::Show(sampleTexts(), u"English"_s);
    QVERIFY(QTest::qWaitForWindowExposed(d));
    QTest::keyClick(d, Qt::Key(key));
    // Closing deletes the dialog, so every Show gives a fresh one and none piles up.
    QTRY_VERIFY(d.isNull());
}

void TestShowInfoDialog::dragsFromTextsAndBackground_data()
{
    QTest::addColumn<QString>("pressOn");
    QTest::addColumn<bool>("moves");
    QTest::newRow("background") << QString() << true;
    QTest::newRow("hint line") << u"llbInfo12"_s << true;
    QTest::newRow("organizer text") << u"llbQWInfo5"_s << true;
    QTest::newRow("plugin link") << u"lblSampleLink"_s << false;
    QTest::newRow("organizer icon") << u"btnQWIconNormal"_s << false;
}

void TestShowInfoDialog::dragsFromTextsAndBackground()
{
    QFETCH(QString, pressOn);
    QFETCH(bool, moves);
    QPointer<TShowInfoDialog> d = TShowInfoDialog::Show(sampleTexts(), u"English"_s);
    d->setUrlOpener([](const QUrl &) {});
    QVERIFY(QTest::qWaitForWindowExposed(d));
    const QPoint start = d->pos();

    // Press where the given control is (or on bare background) as the user would:
    // at a point of the dialog, delivered to whatever child lies there.
    const QPoint at = pressOn.isEmpty() ? QPoint(300, 290) : label(d, pressOn)->geometry().center();
    // Texts and the background let presses through to the dialog; links and pictures keep them.
    QWidget *target = d->childAt(at);
    if (moves)
        QVERIFY(!target);
    else
        QCOMPARE(target ? target->objectName() : QString(), pressOn);
    QWidget *receiver = target ? target : d.data();
    const QPoint local = receiver->mapFrom(d, at);
    sendMouse(receiver, QEvent::MouseButtonPress, local, Qt::LeftButton, Qt::LeftButton);
    sendMouse(receiver, QEvent::MouseMove, local + QPoint(40, 25), Qt::NoButton, Qt::LeftButton);
    sendMouse(receiver, QEvent::MouseButtonRelease, local + QPoint(40, 25), Qt::LeftButton, Qt::NoButton);
    if (moves)
        QCOMPARE(d->pos(), start + QPoint(40, 25));
    else
        QCOMPARE(d->pos(), start);
    d->close();
}

void TestShowInfoDialog::linksOpenTheirPages_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QUrl>("opened");
    QTest::newRow("icon, english") << u"English"_s << u"btnQWIconNormal"_s
                                   << QUrl(u"https://quirewell.example/"_s);
    QTest::newRow("icon, german") << u"Deutsch"_s << u"btnQWIconNormal"_s
                                  << QUrl(u"https://quirewell.example/de/"_s);
    QTest::newRow("organizer link, german")
        << u"Deutsch"_s << u"llbQWLink"_s << QUrl(u"https://quirewell.example/de/"_s);
    QTest::newRow("plugin link, english")
        << u"English"_s << u"lblSampleLink"_s << QUrl(u"https://plugin.example/en/"_s);
    QTest::newRow("plugin link, german")
        << u"Deutsch"_s << u"lblSampleLink"_s << QUrl(u"https://plugin.example/de/"_s);
}

void TestShowInfoDialog::linksOpenTheirPages()
{
    QFETCH(QString, language);
    QFETCH(QString, control);
    QFETCH(QUrl, opened);
    QPointer<TShowInfoDialog> d = TShowInfoDialog::Show(sampleTexts(), language);
    QList<QUrl> urls;
    d->setUrlOpener([&urls](const QUrl &url) { urls.append(url); });
    QVERIFY(QTest::qWaitForWindowExposed(d));
    QTest::mouseClick(label(d, control), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QCOMPARE(urls, QList<QUrl>{opened});
    d->close();
}

void TestShowInfoDialog::iconStates()
{
    QPointer<TShowInfoDialog> d = TShowInfoDialog::Show(sampleTexts(), u"English"_s);
    QList<QUrl> urls;
    d->setUrlOpener([&urls](const QUrl &url) { urls.append(url); });
    QVERIFY(QTest::qWaitForWindowExposed(d));
    QLabel *normal = label(d, u"btnQWIconNormal"_s);
    QLabel *hover = label(d, u"btnQWIconHover"_s);
    QLabel *active = label(d, u"btnQWIconActive"_s);
    QLabel *qwLink = label(d, u"llbQWLink"_s);
    QLabel *pluginLink = label(d, u"lblSampleLink"_s);

    sendMouse(normal, QEvent::MouseMove, QPoint(30, 30), Qt::NoButton, Qt::NoButton);
    QVERIFY(hover->isVisible());
    QCOMPARE(qwLink->palette().color(QPalette::WindowText), QColor(255, 0, 0));

    sendMouse(hover, QEvent::MouseButtonPress, QPoint(30, 30), Qt::LeftButton, Qt::LeftButton);
    QVERIFY(active->isVisible());
    sendMouse(active, QEvent::MouseButtonRelease, QPoint(30, 30), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(urls.size(), 1);

    sendMouse(pluginLink, QEvent::MouseMove, QPoint(3, 3), Qt::NoButton, Qt::NoButton);
    QCOMPARE(pluginLink->palette().color(QPalette::WindowText), QColor(255, 0, 0));

    // Back over the background: pictures and links return to normal.
    sendMouse(d, QEvent::MouseMove, QPoint(300, 150), Qt::NoButton, Qt::NoButton);
    QVERIFY(!hover->isVisible());
    QVERIFY(!active->isVisible());
    QCOMPARE(qwLink->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QCOMPARE(pluginLink->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    d->close();
}

void TestShowInfoDialog::illustrationBesideTheHints()
{
    QPointer<TShowInfoDialog> plain = TShowInfoDialog::Show(sampleTexts(), u"English"_s);
    QVERIFY(!plain->findChild<QLabel *>(u"imgIllustration"_s));
    plain->close();

    TInfoTexts texts = sampleTexts();
    texts.illustration = QPixmap(120, 150);
    texts.illustration.fill(Qt::darkCyan);
    texts.illustrationPos = QPoint(340, 10);
    QPointer<TShowInfoDialog> d = TShowInfoDialog::Show(texts, u"English"_s);
    QLabel *picture = label(d, u"imgIllustration"_s);
    QVERIFY(picture);
    QCOMPARE(picture->geometry(), QRect(340, 10, 120, 150));
    // Like the background, it lets presses through so the dialog can be dragged by it.
    QVERIFY(!d->childAt(QPoint(400, 80)));
    d->close();
}

void TestShowInfoDialog::organizerLinkFitsItsLine_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("english") << u"English"_s;
    QTest::newRow("german") << u"Deutsch"_s;
}

void TestShowInfoDialog::organizerLinkFitsItsLine()
{
    // The sentence goes on after the address: the link shows the whole address
    // where it fits, its short form where it would run into the rest.
    QFETCH(QString, language);
    QPointer<TShowInfoDialog> d = TShowInfoDialog::Show(sampleTexts(), language);
    QLabel *link = label(d, u"llbQWLink"_s);
    QLabel *rest = label(d, u"llbQWInfo3"_s);
    QString full = TShowInfoDialog::organizerPage(language).toString();
    full.chop(1);
    const QFontMetrics metrics(link->font());
    const bool fits =
        metrics.horizontalAdvance(full) + metrics.horizontalAdvance(u' ') <= rest->x() - link->x();
    QCOMPARE(link->text(), fits ? full : TShowInfoDialog::organizerLinkText(language));
    QVERIFY(link->geometry().right() < rest->x());
    QCOMPARE(link->pos(), QPoint(21, 364));
    d->close();
}

QTEST_MAIN(TestShowInfoDialog)
#include "tst_showinfodialog.moc"
