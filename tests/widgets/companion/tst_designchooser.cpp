// The design choosers of the companion library: each returns the design the
// user clicked (OK or a double click), cancel gives back the current page
// design or 0 for the category, the current design is preselected, and the
// dialog is modal over its owner with the caller's font and on-top wish.
// Every dialog is driven by a scheduled action, so nothing blocks.

#include "companion/Companion.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <dlfcn.h>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

enum class Chooser { Page, Category };

// Runs `action` on the chooser as soon as it shows. A safety net rejects the
// dialog if the action did not close it, so a broken test still ends.
class WhenShown
{
public:
    explicit WhenShown(std::function<void(QDialog *)> action) : m_action(std::move(action))
    {
        m_poll.setInterval(10);
        QObject::connect(&m_poll, &QTimer::timeout, &m_poll, [this] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            // Keys and focus need the dialog active; give the platform a moment.
            if (!dialog->isActiveWindow() && ++m_waited < 100)
                return;
            m_poll.stop();
            seen = true;
            m_action(dialog);
            QTimer::singleShot(500, dialog, [this, dialog] {
                if (dialog->isVisible()) {
                    closedByAction = false;
                    dialog->reject();
                }
            });
        });
        m_poll.start();
    }

    bool seen = false;
    bool closedByAction = true;

private:
    std::function<void(QDialog *)> m_action;
    QTimer m_poll;
    int m_waited = 0;
};

QAbstractButton *tile(QDialog *dialog, int design)
{
    return dialog->findChild<QAbstractButton *>(u"design"_s + QString::number(design));
}

QList<QAbstractButton *> tiles(QDialog *dialog)
{
    QList<QAbstractButton *> result;
    for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>())
        if (button->objectName().startsWith(u"design"_s))
            result.append(button);
    return result;
}

QPushButton *button(QDialog *dialog, const QString &name)
{
    return dialog->findChild<QPushButton *>(name);
}

int run(Chooser chooser, int current, QWidget *owner, const QString &font = u"Arial"_s, bool onTop = false)
{
    return chooser == Chooser::Page ? companion::GetDesignPage(current, font, onTop, true, owner)
                                    : companion::GetDesignCategory(current, font, onTop, true, owner);
}

} // namespace

Q_DECLARE_METATYPE(Chooser)

class TestDesignChooser : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void returnsTheClickedDesign_data();
    void returnsTheClickedDesign();
    void cancelChangesNothing_data();
    void cancelChangesNothing();
    void showsEveryDesignWithTheCurrentOneChosen_data();
    void showsEveryDesignWithTheCurrentOneChosen();
    void dialogFollowsTheCaller_data();
    void dialogFollowsTheCaller();
    void arrowKeysAndEnterChoose();
    void everyPictureIsItsOwn_data();
    void everyPictureIsItsOwn();
    void libraryExportsTheChoosers_data();
    void libraryExportsTheChoosers();
};

void TestDesignChooser::returnsTheClickedDesign_data()
{
    QTest::addColumn<Chooser>("chooser");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("clicked");
    QTest::addColumn<bool>("doubleClick");

    QTest::newRow("page: another design, OK") << Chooser::Page << 11 << 2 << false;
    QTest::newRow("page: double click closes") << Chooser::Page << 2 << 25 << true;
    QTest::newRow("page: the current one, OK") << Chooser::Page << 11 << 11 << false;
    QTest::newRow("page: from a freeform page") << Chooser::Page << 1 << 24 << false;
    QTest::newRow("page: from an undefined page") << Chooser::Page << 0 << 3 << true;
    QTest::newRow("category: another design, OK") << Chooser::Category << 6 << 1 << false;
    QTest::newRow("category: double click closes") << Chooser::Category << 0 << 11 << true;
    QTest::newRow("category: from none") << Chooser::Category << 0 << 9 << false;
}

void TestDesignChooser::returnsTheClickedDesign()
{
    QFETCH(Chooser, chooser);
    QFETCH(int, current);
    QFETCH(int, clicked);
    QFETCH(bool, doubleClick);

    QWidget owner;
    owner.resize(900, 600);
    owner.show();
    WhenShown act([&](QDialog *dialog) {
        QAbstractButton *target = tile(dialog, clicked);
        QVERIFY(target);
        if (doubleClick) {
            QTest::mouseDClick(target, Qt::LeftButton);
        } else {
            QTest::mouseClick(target, Qt::LeftButton);
            QVERIFY(target->isChecked());
            QVERIFY(button(dialog, u"okButton"_s)->isEnabled());
            button(dialog, u"okButton"_s)->click();
        }
    });
    QCOMPARE(run(chooser, current, &owner), clicked);
    QVERIFY(act.seen);
    QVERIFY(act.closedByAction);
    QVERIFY(!QApplication::activeModalWidget());
}

void TestDesignChooser::cancelChangesNothing_data()
{
    QTest::addColumn<Chooser>("chooser");
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("clickFirst");
    QTest::addColumn<bool>("byEscape");
    QTest::addColumn<int>("expected");

    QTest::newRow("page: cancel") << Chooser::Page << 7 << false << false << 7;
    QTest::newRow("page: cancel after a click") << Chooser::Page << 7 << true << false << 7;
    QTest::newRow("page: escape") << Chooser::Page << 11 << true << true << 11;
    QTest::newRow("page: freeform page") << Chooser::Page << 1 << false << false << 1;
    QTest::newRow("category: cancel") << Chooser::Category << 4 << false << false << 0;
    QTest::newRow("category: cancel after a click") << Chooser::Category << 4 << true << false << 0;
    QTest::newRow("category: escape") << Chooser::Category << 0 << true << true << 0;
}

void TestDesignChooser::cancelChangesNothing()
{
    QFETCH(Chooser, chooser);
    QFETCH(int, current);
    QFETCH(bool, clickFirst);
    QFETCH(bool, byEscape);
    QFETCH(int, expected);

    WhenShown act([&](QDialog *dialog) {
        if (clickFirst)
            QTest::mouseClick(tile(dialog, 3), Qt::LeftButton);
        if (byEscape)
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            button(dialog, u"cancelButton"_s)->click();
    });
    QCOMPARE(run(chooser, current, nullptr), expected);
    QVERIFY(act.seen);
    QVERIFY(act.closedByAction);
}

void TestDesignChooser::showsEveryDesignWithTheCurrentOneChosen_data()
{
    QTest::addColumn<Chooser>("chooser");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("first");

    // Page designs 2 … 25 (the freeform layout has its own editor).
    QTest::newRow("page design 11") << Chooser::Page << 11 << 24 << 2;
    QTest::newRow("freeform page: none chosen") << Chooser::Page << 1 << 24 << 2;
    QTest::newRow("undefined page: none chosen") << Chooser::Page << 0 << 24 << 2;
    QTest::newRow("category design 4") << Chooser::Category << 4 << 11 << 1;
    QTest::newRow("no category design: none chosen") << Chooser::Category << 0 << 11 << 1;
}

void TestDesignChooser::showsEveryDesignWithTheCurrentOneChosen()
{
    QFETCH(Chooser, chooser);
    QFETCH(int, current);
    QFETCH(int, count);
    QFETCH(int, first);

    WhenShown act([&](QDialog *dialog) {
        const QList<QAbstractButton *> all = tiles(dialog);
        QCOMPARE(all.size(), count);
        for (int design = first; design < first + count; ++design) {
            QAbstractButton *t = tile(dialog, design);
            QVERIFY2(t, qPrintable(QString::number(design)));
            QVERIFY(!t->text().isEmpty());
            QVERIFY(t->isVisible());
            QCOMPARE(t->isChecked(), design == current);
        }
        // OK needs a choice; without a current design nothing is chosen yet.
        const bool offered = current >= first && current < first + count;
        QCOMPARE(button(dialog, u"okButton"_s)->isEnabled(), offered);
        if (offered)
            QCOMPARE(QApplication::focusWidget(), tile(dialog, current));
        button(dialog, u"cancelButton"_s)->click();
    });
    run(chooser, current, nullptr);
    QVERIFY(act.seen);
}

void TestDesignChooser::dialogFollowsTheCaller_data()
{
    QTest::addColumn<Chooser>("chooser");
    QTest::addColumn<bool>("onTop");
    QTest::addColumn<bool>("withOwner");
    QTest::addColumn<QString>("font");

    QTest::newRow("page, on top, over the window") << Chooser::Page << true << true << u"Times New Roman"_s;
    QTest::newRow("page, normal, without owner") << Chooser::Page << false << false << u"Courier New"_s;
    QTest::newRow("category, on top, over the window") << Chooser::Category << true << true << u"Arial"_s;
    QTest::newRow("category, normal, no font given") << Chooser::Category << false << true << QString();
}

void TestDesignChooser::dialogFollowsTheCaller()
{
    QFETCH(Chooser, chooser);
    QFETCH(bool, onTop);
    QFETCH(bool, withOwner);
    QFETCH(QString, font);

    QWidget owner;
    owner.resize(900, 600);
    owner.show();
    const QString defaultFamily = QApplication::font().family();
    WhenShown act([&](QDialog *dialog) {
        QVERIFY(dialog->isModal());
        QCOMPARE(dialog->parentWidget(), withOwner ? &owner : nullptr);
        QCOMPARE(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);
        QCOMPARE(dialog->objectName(),
                 chooser == Chooser::Page ? u"pageDesignDialog"_s : u"categoryDesignDialog"_s);
        QCOMPARE(dialog->windowTitle(), chooser == Chooser::Page ? u"Page Design"_s : u"Category Design"_s);
        QCOMPARE(dialog->font().family(), font.isEmpty() ? defaultFamily : font);
        QCOMPARE(tile(dialog, 2)->font().family(), dialog->font().family());
        button(dialog, u"cancelButton"_s)->click();
    });
    run(chooser, 2, withOwner ? &owner : nullptr, font, onTop);
    QVERIFY(act.seen);
}

void TestDesignChooser::arrowKeysAndEnterChoose()
{
    // Arrow keys walk the grid (however many columns the screen allows) and
    // choose as they go; Enter then closes with the design in focus.
    WhenShown act([&](QDialog *dialog) {
        QCOMPARE(QApplication::focusWidget(), tile(dialog, 11));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), tile(dialog, 12));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QWidget *below = QApplication::focusWidget();
        QVERIFY(below != tile(dialog, 12));
        QCOMPARE(below->x(), tile(dialog, 12)->x());
        QVERIFY(below->y() > tile(dialog, 12)->y());
        QVERIFY(qobject_cast<QAbstractButton *>(below)->isChecked());
        QTest::keyClick(below, Qt::Key_Left);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), tile(dialog, 11));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), tile(dialog, 12));
        QVERIFY(tile(dialog, 12)->isChecked());
        QVERIFY(!tile(dialog, 11)->isChecked());
        // Past the last tile nothing moves.
        tile(dialog, 25)->setFocus();
        QTest::keyClick(tile(dialog, 25), Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), tile(dialog, 25));
        tile(dialog, 12)->setFocus();
        QTest::keyClick(tile(dialog, 12), Qt::Key_Return);
    });
    QCOMPARE(companion::GetDesignPage(11, QString(), false, true, nullptr), 12);
    QVERIFY(act.closedByAction);
}

void TestDesignChooser::everyPictureIsItsOwn_data()
{
    QTest::addColumn<Chooser>("chooser");
    QTest::newRow("page designs") << Chooser::Page;
    QTest::newRow("category designs") << Chooser::Category;
}

void TestDesignChooser::everyPictureIsItsOwn()
{
    // Each tile draws its own arrangement: no two designs look alike.
    QFETCH(Chooser, chooser);
    WhenShown act([&](QDialog *dialog) {
        QSet<QByteArray> pictures;
        const QList<QAbstractButton *> all = tiles(dialog);
        for (QAbstractButton *t : all) {
            t->setChecked(false);
            t->setText(u"same"_s); // only the picture may differ
            QImage image = t->grab().toImage().convertToFormat(QImage::Format_RGB32);
            QVERIFY(!image.isNull());
            pictures.insert(
                QByteArray(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes()));
        }
        QCOMPARE(pictures.size(), all.size());
        button(dialog, u"cancelButton"_s)->click();
    });
    run(chooser, 0, nullptr);
    QVERIFY(act.seen);
}

void TestDesignChooser::libraryExportsTheChoosers_data()
{
    QTest::addColumn<QByteArray>("symbol");
    QTest::newRow("GetDesignPage") << "_ZN9companion13GetDesignPageEiRK7QStringbbP7QWidget"_ba;
    QTest::newRow("GetDesignCategory") << "_ZN9companion17GetDesignCategoryEiRK7QStringbbP7QWidget"_ba;
}

void TestDesignChooser::libraryExportsTheChoosers()
{
    QFETCH(QByteArray, symbol);
    const QByteArray path = QByteArray(QW_PROGRAM_DIR) + "/System/libqw.so";
    void *library = dlopen(path.constData(), RTLD_NOW);
    QVERIFY2(library, dlerror());
    QVERIFY2(dlsym(library, symbol.constData()), symbol.constData());
    dlclose(library);
}

QTEST_MAIN(TestDesignChooser)
#include "tst_designchooser.moc"
