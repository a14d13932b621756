// The main window with its real notebook on a program folder that another
// instance shares: the first keystroke on a category the other holds is
// refused before it reaches the field, a newer file is reloaded on restore,
// and every exit releases the markers of this instance and no others.
#include "organizer/diagnostics/Reporter.h"
#include "organizer/pages/NotebookPages.h"
#include "organizer/pages/PageControls.h"
#include "organizer/window/ExitController.h"
#include "organizer/window/NotebookLocking.h"
#include "platform/files/FileOps.h"
#include "platform/richtext/FieldNotice.h"
#include "platform/richtext/LineField.h"
#include "platform/richtext/RichTextField.h"
#include "platform/widgets/TDSColorButton.h"
#include "widgets/startup/ExpectedFiles.h"
#include "widgets/startup/StartupFixture.h"

#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <QTextDocument>
#include <QThread>

using namespace Qt::Literals::StringLiterals;

namespace {

struct Window
{
    StartupFixture f;
    QStringList questions;
    QList<bool> ignoreAnswers;

    Window()
    {
        expected::writeStartedFolder(f);
    }
    ~Window()
    {
        for (const QString &name : QDir(f.folder).entryList(QDir::Files))
            files::setReadOnly(f.path(name), false);
    }

    TForm1 &start()
    {
        StartOptions options = f.startOptions();
        options.askWriteProtection = [this](const QString &text) {
            questions.append(text);
            return !ignoreAnswers.isEmpty() && ignoreAnswers.takeFirst();
        };
        f.form = std::make_unique<TForm1>(options);
        TForm1 &form = *f.form;
        form.start();
        form.startup().tmrAnwendungsStartOnTimer();
        form.startup().tmrAnwendungStartOneSecondTimer();
        return form;
    }
    NotebookPages &pages() { return *f.form->notebookPages(); }
    RichTextField *field1() { return pages().pages().textField(1, 1); }
    QString category1() const { return f.path(u"01-01-Category.qww"_s); }
    void type(const QString &text)
    {
        RichTextField *field = field1();
        field->setFocus();
        QTest::keyClicks(field, text);
    }
};

} // namespace

class TestWindowLocking : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstKeystrokeLocksAndShowsTheSaveButton()
    {
        Window w;
        TForm1 &form = w.start();
        QVERIFY(!form.ended());
        QVERIFY(!files::isReadOnly(w.category1()));
        TDSColorButton *save = form.locking()->indicator().button();
        QVERIFY(save->isHidden());
        w.type(u"typed"_s);
        QVERIFY(files::isReadOnly(w.category1()));
        QVERIFY(w.pages().categoryChanged());
        QVERIFY(!save->isHidden());
        QCOMPARE(save->caption(), u"Save"_s);
        QVERIFY(w.field1()->toPlainText().contains(u"typed"_s));
        QVERIFY(w.questions.isEmpty());

        form.cbtSaveButtonClick();
        QVERIFY(!files::isReadOnly(w.category1()));
        QVERIFY(w.f.read(u"01-01-Category.qww"_s).contains("typed"));
        QCOMPARE(save->caption(), u"Saving"_s);
        QTRY_VERIFY(save->isHidden());
    }

    void keystrokeOnAHeldCategoryNeverReachesTheField_data()
    {
        QTest::addColumn<bool>("ignore");
        QTest::newRow("OK") << false;
        QTest::newRow("Ignore") << true;
    }
    void keystrokeOnAHeldCategoryNeverReachesTheField()
    {
        QFETCH(bool, ignore);
        Window w;
        TForm1 &form = w.start();
        RichTextField *field = w.field1();
        QTextDocument *document = field->document();
        const QString before = field->toPlainText();
        const QByteArray file = w.f.read(u"01-01-Category.qww"_s);
        // Another instance holds the category.
        QVERIFY(files::setReadOnly(w.category1(), true));
        w.ignoreAnswers = {ignore};
        w.type(u"x"_s);
        QCOMPARE(w.questions.size(), 1);
        QCOMPARE(field->document(), document);
        QCOMPARE(field->toPlainText(), before);
        QVERIFY(!w.pages().categoryChanged());
        QVERIFY(form.locking()->indicator().button()->isHidden());
        QCOMPARE(w.f.read(u"01-01-Category.qww"_s), file);
        QCOMPARE(files::isReadOnly(w.category1()), !ignore);
        QCoreApplication::processEvents();
        QCOMPARE(w.questions.size(), 1);

        // With the marker gone the next keystroke is this instance's edit.
        w.type(u"y"_s);
        QCOMPARE(w.pages().categoryChanged(), ignore);
        QCOMPARE(field->toPlainText().contains(u'y'), ignore);
    }

    // The first keystroke after another instance saved the category reloads
    // it; the typing goes on in the same field at the same place.
    void reloadOnTheFirstKeystrokeKeepsTheCaret_data()
    {
        QTest::addColumn<int>("control"); // 0 text field 2, 1 title line, 2 description line 2
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("caretAfter");
        QTest::addColumn<QString>("typedAfter");
        // Our text "alpha beta gamma" becomes "alpha BETA" in the other instance.
        QTest::newRow("text field, inside") << 0 << 6 << 6 << u"alpha yzBETA"_s;
        QTest::newRow("text field, past the new end") << 0 << 16 << 10 << u"alpha BETAyz"_s;
        QTest::newRow("title line, inside") << 1 << 6 << 6 << u"alpha yzBETA"_s;
        QTest::newRow("title line, past the new end") << 1 << 16 << 10 << u"alpha BETAyz"_s;
        QTest::newRow("description line, inside") << 2 << 2 << 2 << u"alyzpha BETA"_s;
    }
    void reloadOnTheFirstKeystrokeKeepsTheCaret()
    {
        QFETCH(int, control);
        QFETCH(int, caret);
        QFETCH(int, caretAfter);
        QFETCH(QString, typedAfter);
        Window w;
        TForm1 &form = w.start();
        PageControls &pages = w.pages().pages();
        QWidget *target = control == 0   ? static_cast<QWidget *>(pages.textField(1, 2))
                          : control == 1 ? pages.titleLine(1)
                                         : pages.descriptionLine(1, 2);
        QVERIFY(!target->isHidden());
        auto text = [target] {
            if (auto *line = qobject_cast<LineField *>(target))
                return line->text();
            return static_cast<RichTextField *>(target)->toPlainText();
        };
        auto caretOf = [target] {
            if (auto *line = qobject_cast<LineField *>(target))
                return line->cursorPosition();
            return static_cast<RichTextField *>(target)->textCursor().position();
        };
        auto putCaret = [target](int position) {
            if (auto *line = qobject_cast<LineField *>(target)) {
                line->setCursorPosition(position);
                return;
            }
            auto *field = static_cast<RichTextField *>(target);
            QTextCursor cursor = field->textCursor();
            cursor.setPosition(position);
            field->setTextCursor(cursor);
        };
        target->setFocus();
        QTest::keyClicks(target, u"alpha beta gamma"_s);
        QCOMPARE(text(), u"alpha beta gamma"_s);
        form.cbtSaveButtonClick();

        // Another instance saves the category with other text.
        QThread::msleep(20);
        QByteArray other = w.f.read(u"01-01-Category.qww"_s);
        QVERIFY(other.contains("alpha beta gamma"));
        other.replace("alpha beta gamma", "alpha BETA");
        w.f.write(u"01-01-Category.qww.new"_s, other);
        QVERIFY(QFile::remove(w.category1()));
        QVERIFY(QFile::rename(w.f.path(u"01-01-Category.qww.new"_s), w.category1()));

        target->setFocus();
        putCaret(caret);
        QTest::keyClick(target, Qt::Key_X);
        // The keystroke was meant for the text that the reload replaced.
        QCOMPARE(text(), u"alpha BETA"_s);
        QCOMPARE(form.focusWidget(), target);
        QCOMPARE(caretOf(), caretAfter);
        QVERIFY(FieldNotice::shown(target));
        QCOMPARE(FieldNotice::shown(target)->text(), NotebookLocking::reloadedNotice());
        QVERIFY(!w.pages().categoryChanged());

        QTest::keyClicks(form.focusWidget(), u"yz"_s);
        QCOMPARE(text(), typedAfter);
        QVERIFY(w.pages().categoryChanged());
        QCOMPARE(w.questions.size(), 0);
    }

    // A reload that takes the field away leaves the focus on the shown page.
    void reloadThatRemovesTheFieldLeavesTheFocusOnThePage_data()
    {
        QTest::addColumn<bool>("pageGone");
        QTest::newRow("field hidden by the new design") << false;
        QTest::newRow("page gone") << true;
    }
    void reloadThatRemovesTheFieldLeavesTheFocusOnThePage()
    {
        QFETCH(bool, pageGone);
        Window w;
        TForm1 &form = w.start();
        QVERIFY(w.pages().numberOfPages() >= 2);
        if (pageGone) {
            w.pages().selectTab(1);
            w.pages().advTabSetClick();
        }
        RichTextField *target =
            pageGone ? w.pages().pages().textField(2, 1) : w.pages().pages().textField(1, 2);
        QVERIFY(target->isVisibleTo(&form));
        target->setFocus();
        QTest::keyClicks(target, u"typed here"_s);
        form.cbtSaveButtonClick();
        // The other instance gives page 1 a design of one field, or drops page 2.
        QThread::msleep(20);
        QString other = QString::fromLatin1(w.f.read(u"01-01-Category.qww"_s));
        if (pageGone) {
            const qsizetype from = other.indexOf(u"        <Page id = \"2\" >"_s);
            const qsizetype to = other.indexOf(u"    </CategoryContent>"_s);
            QVERIFY(from > 0 && to > from);
            other.remove(from, to - from);
        } else {
            static const QRegularExpression design(u"(<PageDesign>\\s*= \")[A-Z_]+"_s);
            const QRegularExpressionMatch m = design.match(other);
            QVERIFY(m.hasMatch());
            other.replace(m.capturedStart(), m.capturedLength(), m.captured(1) + u"ONE_FIELD"_s);
        }
        w.f.write(u"01-01-Category.qww.new"_s, other.toLatin1());
        QVERIFY(QFile::remove(w.category1()));
        QVERIFY(QFile::rename(w.f.path(u"01-01-Category.qww.new"_s), w.category1()));

        target->setFocus();
        QTest::keyClick(target, Qt::Key_X);
        QCOMPARE(w.pages().numberOfPages() == 1, pageGone);
        QVERIFY(!target->isVisibleTo(&form));
        QCOMPARE(form.focusWidget(), w.field1());
        QVERIFY(FieldNotice::shown(target));
        QCOMPARE(FieldNotice::shown(target)->text(), NotebookLocking::reloadedNotice());
    }

    void restoreReloadsWhatAnotherInstanceSaved()
    {
        Window w;
        TForm1 &form = w.start();
        w.type(u"mine"_s);
        form.cbtSaveButtonClick();
        // Another instance saves the category and renames category 2.
        QThread::msleep(20);
        QByteArray other = w.f.read(u"01-01-Category.qww"_s);
        other.replace("mine", "theirs");
        w.f.write(u"01-01-Category.qww.new"_s, other);
        QVERIFY(QFile::remove(w.category1()));
        QVERIFY(QFile::rename(w.f.path(u"01-01-Category.qww.new"_s), w.category1()));
        QByteArray column = w.f.read(u"Column1.xml"_s);
        column.replace("Examples", "Renamed elsewhere");
        w.f.write(u"Column1.xml"_s, column);

        form.showMinimized();
        QCoreApplication::processEvents();
        form.showNormal();
        QCoreApplication::processEvents();
        QTRY_VERIFY(w.field1()->toPlainText().contains(u"theirs"_s));
        QCOMPARE(form.context().columns().column(1).category(2).categoryName, u"Renamed elsewhere"_s);
        QVERIFY(!w.pages().categoryChanged());
    }

    void exitsReleaseOnlyTheirOwnMarkers_data()
    {
        QTest::addColumn<int>("exitPath");
        QTest::newRow("exit") << 0;
        QTest::newRow("exit without saving") << 1;
        QTest::newRow("emergency exit") << 2;
    }
    void exitsReleaseOnlyTheirOwnMarkers()
    {
        QFETCH(int, exitPath);
        Window w;
        TForm1 &form = w.start();
        w.type(u"held here"_s);
        QVERIFY(files::isReadOnly(w.category1()));
        // Markers of another instance.
        const QString foreignCategory = w.f.path(u"01-02-Category.qww"_s);
        const QString foreignColumn = w.f.path(u"Column3.xml"_s);
        QVERIFY(files::setReadOnly(foreignCategory, true));
        QVERIFY(files::setReadOnly(foreignColumn, true));
        switch (exitPath) {
        case 0:
            form.exits().ExitQuirewell(true);
            break;
        case 1:
            form.exits().ExitNoSaveClick();
            break;
        default:
            form.exits().NotfallExitNixSpeichern();
            break;
        }
        QVERIFY(form.ended() || w.f.control.quits > 0);
        QVERIFY(!files::isReadOnly(w.category1()));
        QVERIFY(files::isReadOnly(foreignCategory));
        QVERIFY(files::isReadOnly(foreignColumn));
        QCOMPARE(w.f.read(u"01-01-Category.qww"_s).contains("held here"), exitPath == 0);
    }
};

QTEST_MAIN(TestWindowLocking)
#include "tst_windowlocking.moc"
