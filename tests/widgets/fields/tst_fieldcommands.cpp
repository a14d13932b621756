// The field commands on a real notebook: every command that changes a field
// changes it and marks the category changed while the lock is granted, and
// leaves the field exactly as it was while another instance holds the
// category; sorting, font sizes, links and dropped files in detail.

#include "widgets/pages/PagesFixture.h"

#include "organizer/fields/FieldCommands.h"
#include "organizer/fields/FieldKeys.h"
#include "organizer/fields/FieldLinks.h"
#include "organizer/fields/FieldMenu.h"
#include "organizer/fields/SmallToolBar.h"
#include "organizer/pages/PageOperations.h"
#include "organizer/reminders/DateInsertion.h"
#include "platform/richtext/LineField.h"
#include "platform/richtext/RichTextField.h"
#include "platform/richtext/rtf/Rtf.h"
#include "platform/widgets/TDSColorButton.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>
#include <QTextList>
#include <QToolBar>

#include <functional>
#include <map>

using namespace Qt::Literals::StringLiterals;

namespace {

// "banana", an empty line, "Apple" in bold and "cherry" red: enough to see
// every command change something.
QByteArray sampleRtf()
{
    QTextDocument doc;
    QTextCursor c(&doc);
    c.insertText(u"banana"_s);
    c.insertBlock();
    c.insertBlock();
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    c.insertText(u"Apple"_s, bold);
    c.insertBlock();
    QTextCharFormat red;
    red.setForeground(QColor(255, 0, 0));
    c.insertText(u"cherry"_s, red);
    return Rtf::write(doc);
}

struct Ctx
{
    PagesFixture fx;
    FieldCommands commands;
    FieldLinks links{commands};
    RichTextField *rich = nullptr;
    LineField *line = nullptr;
    QTemporaryDir pictures;

    Ctx()
    {
        FieldCommands::Hooks hooks;
        // As the window asks its first-change gate.
        hooks.lockActualCategory = [this] {
            return fx.notebook->categoryChanged() || fx.host.lockActualCategoryForEdit();
        };
        hooks.pasteNotebookClipboard = [this] { return fx.notebook->pasteKey(); };
        hooks.calendarDate = [] { return QDate(2026, 3, 5); };
        hooks.showError = [this](const QString &text) { fx.reporter.showError(text); };
        commands.setHooks(hooks);
        FieldLinks::Hooks linkHooks;
        linkHooks.lockActualCategory = hooks.lockActualCategory;
        linkHooks.openUrl = [](const QUrl &) { return true; };
        links.setHooks(linkHooks);
        rich = fx.pages().textField(1, 1);
        rich->loadRtf(sampleRtf());
        line = fx.pages().descriptionLine(1, 1);
        line->setText(u"a description line"_s);
        fx.notebook->markCategoryChanged(false);
    }

    void selectAll() { rich->selectAll(); }
    QString richState() const
    {
        return QString::fromLatin1(Rtf::write(*rich->document())) +
               QString::number(PageControls::backgroundColour(rich));
    }
    QString lineState() const
    {
        return line->text() + QString::number(PageControls::fontColour(line)) + u'/' +
               QString::number(PageControls::backgroundColour(line));
    }
    QString pictureFile()
    {
        const QString path = pictures.filePath(u"p.png"_s);
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::blue);
        image.save(path);
        return path;
    }
};

using Command = std::function<void(Ctx &)>;

struct Entry
{
    bool onText;
    Command run;
    // What the field holds before the command (not part of what is compared).
    Command setup = {};
};

// Each command on the text field with everything selected, or on the line.
const std::map<QString, Entry> &commandTable()
{
    using S = FieldCommands::Style;
    static const std::map<QString, Entry> table{
        {u"bold"_s,
         {true,
          [](Ctx &c) {
              c.selectAll();
              c.commands.toggleStyle(c.rich, S::Bold);
          }}},
        {u"italic"_s,
         {true,
          [](Ctx &c) {
              c.selectAll();
              c.commands.toggleStyle(c.rich, S::Italic);
          }}},
        {u"underline"_s,
         {true,
          [](Ctx &c) {
              c.selectAll();
              c.commands.toggleStyle(c.rich, S::Underline);
          }}},
        {u"strike"_s,
         {true,
          [](Ctx &c) {
              c.selectAll();
              c.commands.toggleStyle(c.rich, S::Strikeout);
          }}},
        {u"font bigger"_s,
         {true,
          [](Ctx &c) {
              c.selectAll();
              c.commands.changeFontSize(c.rich, 1);
          }}},
        {u"font smaller"_s,
         {true,
          [](Ctx &c) {
              c.selectAll();
              c.commands.changeFontSize(c.rich, -1);
          }}},
        {u"centre"_s,
         {true,
          [](Ctx &c) {
              c.selectAll();
              c.commands.setAlignment(c.rich, Qt::AlignHCenter);
          }}},
        {u"indent"_s,
         {true,
          [](Ctx &c) {
              c.selectAll();
              c.commands.indent(c.rich);
          }}},
        {u"bullets"_s,
         {true,
          [](Ctx &c) {
              c.selectAll();
              c.commands.bullets(c.rich);
          }}},
        {u"font colour"_s,
         {true,
          [](Ctx &c) {
              c.selectAll();
              c.commands.setFontColor(c.rich, QColor(0, 0, 255));
          }}},
        {u"background"_s, {true, [](Ctx &c) { c.commands.setFieldBackgroundColor(c.rich, 14737663); }}},
        {u"normalize"_s,
         {true,
          [](Ctx &c) {
              c.selectAll();
              c.commands.NormalizeText(c.rich);
          }}},
        {u"cut"_s,
         {true,
          [](Ctx &c) {
              c.selectAll();
              c.commands.cut(c.rich);
          }}},
        {u"delete"_s,
         {true,
          [](Ctx &c) {
              c.selectAll();
              c.commands.deleteText(c.rich);
          }}},
        {u"paste"_s,
         {true,
          [](Ctx &c) {
              QApplication::clipboard()->setText(u"pasted"_s);
              c.commands.paste(c.rich);
          }}},
        {u"paste text only"_s,
         {true,
          [](Ctx &c) {
              QApplication::clipboard()->setText(u"plain"_s);
              c.commands.pasteTextOnly(c.rich);
          }}},
        {u"sort"_s,
         {true,
          [](Ctx &c) {
              c.selectAll();
              c.commands.sortRichEdit(c.rich);
          }}},
        {u"insert date"_s, {true, [](Ctx &c) { c.commands.insertDate(c.rich); }}},
        {u"insert picture"_s, {true, [](Ctx &c) { c.commands.insertImageFile(c.rich, c.pictureFile()); }}},
        {u"format painter"_s,
         {true,
          [](Ctx &c) {
              c.fx.window.show();
              QTextCursor at(c.rich->document());
              at.setPosition(9); // in "Apple", bold
              c.rich->setTextCursor(at);
              c.commands.fieldEntered(c.rich);
              c.rich->show();
              c.commands.tbnCopyFormatClick();
              QVERIFY(c.commands.formatCopied());
              QTextCursor word(c.rich->document());
              word.setPosition(0);
              word.setPosition(6, QTextCursor::KeepAnchor);
              c.rich->setTextCursor(word);
              c.commands.rtfOnMouseUp(c.rich);
          }}},
        {u"dropped files"_s,
         {true,
          [](Ctx &c) {
              c.links.insertDroppedPaths(c.rich, 0, {u"/tmp/a"_s, u"/tmp/b"_s});
          }}},
        {u"double click colours a mail address"_s,
         {true, [](Ctx &c) { c.links.ctlInFieldDblClick(c.rich, c.rich->document()->characterCount() - 4); },
          [](Ctx &c) {
              QTextDocument doc;
              Rtf::read(sampleRtf(), &doc);
              QTextCursor end(&doc);
              end.movePosition(QTextCursor::End);
              end.insertText(u" bob@example.com"_s);
              c.rich->loadRtf(Rtf::write(doc));
          }}},
        {u"line colour"_s, {false, [](Ctx &c) { c.commands.setFontColor(c.line, QColor(255, 0, 0)); }}},
        {u"line background"_s, {false, [](Ctx &c) { c.commands.setFieldBackgroundColor(c.line, 15263976); }}},
        {u"line paste"_s,
         {false,
          [](Ctx &c) {
              QApplication::clipboard()->setText(u"x"_s);
              c.line->selectAll();
              c.commands.paste(c.line);
          }}},
        {u"line cut"_s,
         {false,
          [](Ctx &c) {
              c.line->selectAll();
              c.commands.cut(c.line);
          }}},
        {u"line date"_s, {false, [](Ctx &c) { c.commands.insertDate(c.line); }}},
        {u"line normalize"_s,
         {false, [](Ctx &c) { c.commands.normalizeCommand(c.line); },
          [](Ctx &c) { PageControls::setLineColours(c.line, 255, categorycolor::clWhite); }}},
    };
    return table;
}

} // namespace

class TestFieldCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Sorting follows the locale; the tests fix one.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void commands_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("lockedElsewhere");
        for (const auto &[name, entry] : commandTable()) {
            QTest::newRow(qPrintable(name + u", normal"_s)) << name << false;
            QTest::newRow(qPrintable(name + u", locked by another instance"_s)) << name << true;
        }
    }
    void commands()
    {
        QFETCH(QString, command);
        QFETCH(bool, lockedElsewhere);
        Ctx c;
        const Entry &entry = commandTable().at(command);
        const bool onText = entry.onText;
        if (entry.setup)
            entry.setup(c);
        // The lock controller refuses the category another instance holds.
        c.fx.host.categoryGranted = !lockedElsewhere;
        const QString before = onText ? c.richState() : c.lineState();
        entry.run(c);
        QCoreApplication::processEvents();
        const QString after = onText ? c.richState() : c.lineState();
        if (lockedElsewhere) {
            QCOMPARE(after, before);
            QVERIFY(!c.fx.notebook->categoryChanged());
        } else {
            QVERIFY2(after != before, "the command changed nothing");
            QVERIFY(c.fx.notebook->categoryChanged());
        }
    }

    void colourAlreadyThereTakesNoLock()
    {
        Ctx c;
        QTextCursor cherry(c.rich->document());
        cherry.movePosition(QTextCursor::End);
        cherry.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
        c.rich->setTextCursor(cherry);
        QVERIFY(!c.commands.applyFontColor(c.rich, QColor(255, 0, 0)));
        QVERIFY(!c.fx.notebook->categoryChanged());
        QVERIFY(!c.rich->isChangedSinceLoad());
        // An empty selection changes nothing either.
        cherry.clearSelection();
        c.rich->setTextCursor(cherry);
        QVERIFY(!c.commands.applyFontColor(c.rich, QColor(0, 0, 255)));
        QVERIFY(!c.fx.notebook->categoryChanged());
    }

    void colourOverALongSelectionIsOneChange()
    {
        Ctx c;
        c.fx.notebook->markCategoryChanged(true);
        QTextCursor end(c.rich->document());
        end.movePosition(QTextCursor::End);
        end.insertText(QString(200000, u'x'));
        c.selectAll();
        QVERIFY(c.commands.applyFontColor(c.rich, QColor(0, 128, 0)));
        QTextCursor last(c.rich->document());
        last.movePosition(QTextCursor::End);
        QCOMPARE(last.charFormat().foreground().color(), QColor(0, 128, 0));
        QCOMPARE(c.rich->textCursor().selectedText().size(), c.rich->document()->characterCount() - 1);
    }

    void sortRows_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("result");
        QTest::newRow("b, empty, a") << u"b\n\na"_s << 0 << 4 << u"a\nb"_s;
        QTest::newRow("without regard to case") << u"b\nA\nc"_s << 0 << 5 << u"A\nb\nc"_s;
        QTest::newRow("umlauts by the locale") << u"z\n\u00e4\na"_s << 0 << 5 << u"a\n\u00e4\nz"_s;
        // The selection ends with its line break: the next line stays a line of its own.
        QTest::newRow("selection ends with the break") << u"d\nc\nnext"_s << 0 << 4 << u"c\nd\nnext"_s;
        QTest::newRow("only the selected lines") << u"z\ny\nx\nw"_s << 2 << 5 << u"z\nx\ny\nw"_s;
        QTest::newRow("blank lines go") << u"b\n  \na\n"_s << 0 << 7 << u"a\nb\n"_s;
    }
    void sortRows()
    {
        QFETCH(QString, text);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, result);
        Ctx c;
        c.rich->setPlainText(text);
        QTextCursor sel(c.rich->document());
        sel.setPosition(from);
        sel.setPosition(to, QTextCursor::KeepAnchor);
        c.rich->setTextCursor(sel);
        QVERIFY(c.commands.sortRichEdit(c.rich));
        QCOMPARE(c.rich->toPlainText(), result);
        // In the standard font.
        QTextCursor first(c.rich->document());
        first.setPosition(from + 1);
        QCOMPARE(first.charFormat().fontPointSize(), double(c.commands.standardTextSize()));
    }

    // A long paragraph held in pieces is sorted as the one line it is.
    void sortKeepsLongParagraphsWhole()
    {
        Ctx c;
        c.fx.notebook->markCategoryChanged(true);
        const QByteArray words = QByteArray("Mitte und noch ein Wort, ").repeated(3 * Rtf::PieceLength / 25);
        c.rich->loadRtf("{\\rtf1\\ansi\\pard zz\\par " + words + "\\par aa\\par}");
        QVERIFY(c.rich->document()->blockCount() > 4);
        c.selectAll();
        QVERIFY(c.commands.sortRichEdit(c.rich));
        QTextDocument saved;
        Rtf::read(c.rich->saveRtf(), &saved);
        QCOMPARE(saved.toPlainText(), u"aa\n"_s + QString::fromLatin1(words) + u"\nzz"_s);
    }

    void sortRefusesPictures()
    {
        Ctx c;
        c.rich->setPlainText(u"b\na"_s);
        QTextCursor end(c.rich->document());
        end.movePosition(QTextCursor::End);
        c.rich->setTextCursor(end);
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(c.rich->insertPicture(image));
        const QString before = c.richState();
        c.selectAll();
        QVERIFY(!c.commands.sortRichEdit(c.rich));
        QCOMPARE(c.richState(), before);
    }

    void fontSizeFloorAndCeiling_data()
    {
        QTest::addColumn<double>("size");
        QTest::addColumn<int>("delta");
        QTest::addColumn<double>("result");
        QTest::newRow("2 smaller") << 2.0 << -1 << 1.0;
        QTest::newRow("1 smaller stays 1") << 1.0 << -1 << 1.0;
        QTest::newRow("10 bigger") << 10.0 << 1 << 11.0;
        QTest::newRow("largest bigger stays")
            << double(FieldCommands::MaxFontSize) << 1 << double(FieldCommands::MaxFontSize);
    }
    void fontSizeFloorAndCeiling()
    {
        QFETCH(double, size);
        QFETCH(int, delta);
        QFETCH(double, result);
        Ctx c;
        c.fx.notebook->markCategoryChanged(true);
        c.rich->setPlainText(u"text"_s);
        c.selectAll();
        QTextCharFormat f;
        f.setFontPointSize(size);
        c.rich->textCursor().mergeCharFormat(f);
        c.commands.changeFontSize(c.rich, delta);
        QTextCursor at(c.rich->document());
        at.setPosition(2);
        QCOMPARE(at.charFormat().fontPointSize(), result);
        // What the file keeps is never a size of 0.
        QVERIFY(!Rtf::write(*c.rich->document()).contains("\\fs0"));
    }

    void unIndentSteps_data()
    {
        QTest::addColumn<double>("points");
        QTest::addColumn<double>("result");
        QTest::newRow("5 to 0") << 5.0 << 0.0;
        QTest::newRow("25 to 15") << 25.0 << 15.0;
        QTest::newRow("10 to 0") << 10.0 << 0.0;
    }
    void unIndentSteps()
    {
        QFETCH(double, points);
        QFETCH(double, result);
        Ctx c;
        c.fx.notebook->markCategoryChanged(true);
        QTextBlockFormat bf;
        bf.setLeftMargin(points * 96 / 72);
        QTextCursor(c.rich->document()).setBlockFormat(bf);
        c.rich->setTextCursor(QTextCursor(c.rich->document()));
        c.commands.unIndent(c.rich);
        QCOMPARE(qRound(c.rich->document()->begin().blockFormat().leftMargin() * 72 / 96), qRound(result));
    }

    // A paragraph too long to lay out at once is held in pieces; a paragraph
    // command with the caret in any piece changes the whole paragraph, as it
    // is shown and as it is saved.
    void paragraphCommandsTakeLongParagraphsWhole_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("centre") << u"centre"_s;
        QTest::newRow("indent") << u"indent"_s;
        QTest::newRow("bullets") << u"bullets"_s;
    }

    void paragraphCommandsTakeLongParagraphsWhole()
    {
        QFETCH(QString, command);
        Ctx c;
        c.fx.notebook->markCategoryChanged(true);
        const QByteArray words = QByteArray("Ein Wort und noch eins, ").repeated(3 * Rtf::PieceLength / 24);
        c.rich->loadRtf("{\\rtf1\\ansi\\deff0\\pard kurz\\par " + words + "\\par ende\\par}");
        QVERIFY(c.rich->document()->blockCount() > 4);
        QTextCursor caret(c.rich->document()->findBlockByNumber(3));
        caret.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 5);
        c.rich->setTextCursor(caret);
        if (command == u"centre"_s)
            c.commands.setAlignment(c.rich, Qt::AlignHCenter);
        else if (command == u"indent"_s)
            c.commands.indent(c.rich);
        else
            c.commands.bullets(c.rich);

        QTextDocument saved;
        Rtf::read(c.rich->saveRtf(), &saved);
        QCOMPARE(saved.blockCount(), 3);
        const QTextBlock changed = saved.begin().next();
        for (const QTextBlock &b : {saved.begin(), changed, changed.next()}) {
            const bool isIt = b == changed;
            if (command == u"centre"_s)
                QCOMPARE(b.blockFormat().alignment() == Qt::AlignHCenter, isIt);
            else if (command == u"indent"_s)
                QCOMPARE(b.blockFormat().leftMargin() > 0, isIt);
            else
                QCOMPARE(b.textList() != nullptr, isIt);
        }
        // Shown alike: every piece moved with it, and one list mark.
        int items = 0;
        for (QTextBlock b = c.rich->document()->begin().next(); b.next().isValid(); b = b.next()) {
            items += b.textList() ? 1 : 0;
            if (command == u"centre"_s)
                QCOMPARE(b.blockFormat().alignment(), Qt::AlignHCenter);
            else if (command == u"indent"_s)
                QVERIFY(b.blockFormat().leftMargin() > 0);
        }
        QCOMPARE(items, command == u"bullets"_s ? 1 : 0);
    }

    void bulletsSwitchOtherNumberingOff()
    {
        Ctx c;
        c.fx.notebook->markCategoryChanged(true);
        QTextCursor(c.rich->document()).createList(QTextListFormat::ListDecimal);
        c.rich->setTextCursor(QTextCursor(c.rich->document()));
        c.commands.bullets(c.rich);
        QVERIFY(!c.rich->document()->begin().textList());
        c.commands.bullets(c.rich);
        QCOMPARE(c.rich->document()->begin().textList()->format().style(), QTextListFormat::ListDisc);
    }

    void lineFieldsOfLaterPagesHold250Characters()
    {
        Ctx c;
        for (LineField *line : {c.fx.pages().titleLine(2), c.fx.pages().descriptionLine(3, 5),
                                c.fx.pages().descriptionLine(50, 64)}) {
            QCOMPARE(line->maxLength(), 250);
            line->setText(QString(300, u'x'));
            QCOMPARE(line->text().size(), 250);
        }
    }

    void insertDateUsesTheCalendar()
    {
        Ctx c;
        c.commands.insertDate(c.line);
        QVERIFY(c.line->text().contains(reminders::insertedDateText(QDate(2026, 3, 5), QLocale())));
    }

    void pastePrefersACopiedPage()
    {
        Ctx c;
        // A copied page on the clipboard is pasted as a page, never as text.
        c.fx.notebook->pageOperations().copyPageToClipboard();
        const int pages = c.fx.notebook->numberOfPages();
        const QString before = c.richState();
        c.commands.paste(c.rich);
        QCOMPARE(c.fx.notebook->numberOfPages(), pages + 1);
        QCOMPARE(c.richState(), before);
    }

    void attachFontLeavesLongFieldsAlone()
    {
        Ctx c;
        RichTextField *shortField = c.fx.pages().textField(1, 2);
        shortField->setPlainText(u"one line"_s);
        c.commands.attachFont(c.fx.pages(), u"DejaVu Sans"_s, 14, 0, 0);
        QCOMPARE(shortField->currentCharFormat().fontPointSize(), 14.0);
        // The sample field has four lines: its formatting stays.
        QVERIFY(c.rich->currentCharFormat().fontPointSize() != 14.0);
        QCOMPARE(c.commands.standardTextSize(), 14);
    }

    void links_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("click");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("warped");
        QTest::addColumn<int>("selectedFrom");
        QTest::addColumn<bool>("message");
        QTest::newRow("mail") << u"write to bob@x.de soon"_s << 12 << false << u"mailto:bob@x.de"_s
                              << QString() << 9 << false;
        // The next paragraph's first word never joins the link.
        QTest::newRow("mail at the end of a paragraph")
            << u"to bob@x.de\nNext"_s << 6 << false << u"mailto:bob@x.de"_s << QString() << 3 << false;
        QTest::newRow("existing path") << u"see  /tmp/My File.txt  ok"_s << 9 << true
                                       << u"file:///tmp/My File.txt"_s << QString() << 5 << false;
        QTest::newRow("missing path") << u"/nowhere/x"_s << 3 << false << QString() << QString() << 0 << true;
        QTest::newRow("network path")
            << u"\\\\srv\\share\\a"_s << 4 << false << u"smb://srv/share/a"_s << QString() << 0 << false;
        QTest::newRow("page link") << u"go (12/3). now"_s << 5 << false << QString() << u"(12/3)"_s << 3
                                   << false;
        // The second of two equal words is the one clicked and coloured.
        QTest::newRow("second equal token")
            << u"a@b.c and a@b.c"_s << 12 << false << u"mailto:a@b.c"_s << QString() << 10 << false;
        QTest::newRow("plain word") << u"hello world"_s << 3 << false << QString() << QString() << -1
                                    << false;
    }
    void links()
    {
        QFETCH(QString, text);
        QFETCH(int, click);
        QFETCH(bool, exists);
        QFETCH(QString, opened);
        QFETCH(QString, warped);
        QFETCH(int, selectedFrom);
        QFETCH(bool, message);
        Ctx c;
        QString warpedTo;
        FieldLinks::Hooks hooks;
        QList<QUrl> urls;
        hooks.openUrl = [&](const QUrl &url) {
            urls.append(url);
            return true;
        };
        hooks.exists = [exists](const QString &) { return exists; };
        hooks.warpToPage = [&](const QString &link) { warpedTo = link; };
        int messages = 0;
        hooks.showError = [&](const QString &) { ++messages; };
        hooks.lockActualCategory = [&c] { return c.fx.host.lockActualCategoryForEdit(); };
        c.links.setHooks(hooks);
        c.rich->setPlainText(text);
        c.links.ctlInFieldDblClick(c.rich, click);
        QCOMPARE(urls.isEmpty() ? QString() : urls.first().toString(), opened);
        QCOMPARE(warpedTo, warped);
        QCOMPARE(messages > 0, message);
        if (selectedFrom >= 0)
            QCOMPARE(c.rich->textCursor().selectionStart(), selectedFrom);
    }

    // A very long paragraph is held in pieces; a path the split cut in two is
    // still one link, found and selected whole from either side of the join.
    void linkAcrossAPieceJoin_data()
    {
        QTest::addColumn<int>("clickAfterStart");
        QTest::newRow("before the join") << 1;
        QTest::newRow("after the join") << 6;
    }
    void linkAcrossAPieceJoin()
    {
        QFETCH(int, clickAfterStart);
        Ctx c;
        FieldLinks::Hooks hooks;
        QList<QUrl> urls;
        hooks.openUrl = [&](const QUrl &url) {
            urls.append(url);
            return true;
        };
        QStringList tested;
        hooks.exists = [&](const QString &path) {
            tested << path;
            return true;
        };
        hooks.lockActualCategory = [&c] { return c.fx.host.lockActualCategoryForEdit(); };
        c.links.setHooks(hooks);
        // The split looks for a blank just before every PieceLength characters:
        // the path's own blank is the nearest one.
        const QString path = u"/a b/c.txt"_s;
        const int start = Rtf::PieceLength - 4;
        const QString text = QString(start - 2, u'x') + u"  "_s + path + u"  "_s + QString(20000, u'y');
        c.rich->setPlainText(text);
        QVERIFY(Rtf::splitLongParagraphs(c.rich->document()) > 0);
        const QTextBlock second = c.rich->document()->findBlock(start + 6);
        QVERIFY2(Rtf::continuesParagraph(second) && second.position() > start + 1 &&
                     second.position() < start + int(path.size()),
                 "the join lies inside the path");
        const int click = start + clickAfterStart + (clickAfterStart > 3 ? 1 : 0);
        c.links.ctlInFieldDblClick(c.rich, click);
        QCOMPARE(tested, QStringList{path});
        QCOMPARE(urls, QList<QUrl>{QUrl::fromLocalFile(path)});
        const QTextCursor selected = c.rich->textCursor();
        QCOMPARE(selected.selectionStart(), start);
        // The selection spans the join's block boundary as well.
        QCOMPARE(selected.selectionEnd(), start + int(path.size()) + 1);
    }

    void lineLinksOpenWebAddresses()
    {
        Ctx c;
        FieldLinks::Hooks hooks;
        QList<QUrl> urls;
        hooks.openUrl = [&](const QUrl &url) {
            urls.append(url);
            return true;
        };
        c.links.setHooks(hooks);
        c.line->setText(u"home www.example.org now"_s);
        c.links.ctlInDescriptionDblClick(c.line, 8);
        QCOMPARE(urls, QList<QUrl>{QUrl(u"http://www.example.org"_s)});
        QCOMPARE(c.line->selectedText(), u"www.example.org"_s);
    }

    void clickedAddressesOpenOnce()
    {
        Ctx c;
        FieldLinks::Hooks hooks;
        QList<QUrl> urls;
        hooks.openUrl = [&](const QUrl &url) {
            urls.append(url);
            return true;
        };
        c.links.setHooks(hooks);
        c.links.rtfURLClick(u"www.example.org"_s);
        QTRY_COMPARE(urls, QList<QUrl>{QUrl(u"http://www.example.org"_s)});
        c.links.rtfURLClick(u"bob@example.org"_s);
        QTRY_COMPARE(urls.size(), 2);
        QCOMPARE(urls.last(), QUrl(u"mailto:bob@example.org"_s));
        // The first click of a double click opens nothing: the double click does.
        c.rich->setPlainText(u"bob@example.org"_s);
        c.links.rtfURLClick(u"bob@example.org"_s);
        c.links.ctlInFieldDblClick(c.rich, 3);
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        QCOMPARE(urls.size(), 3);
    }

    void droppedFilesAreSortedLines()
    {
        Ctx c;
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(u"/tmp/b.txt"_s), QUrl::fromLocalFile(u"/tmp/C.txt"_s),
                      QUrl::fromLocalFile(u"/tmp/a.txt"_s), QUrl(u"https://example.org/x"_s)});
        const QStringList paths = FieldLinks::droppedPaths(&data);
        QCOMPARE(paths, (QStringList{u"/tmp/a.txt"_s, u"/tmp/b.txt"_s, u"/tmp/C.txt"_s}));
        c.rich->setPlainText(u"end"_s);
        QVERIFY(c.links.insertDroppedPaths(c.rich, 0, paths));
        QCOMPARE(c.rich->toPlainText(), u"/tmp/a.txt\n/tmp/b.txt\n/tmp/C.txt\nend"_s);
        // Dropped within a line: the paths start on a line of their own.
        QVERIFY(c.links.insertDroppedPaths(c.rich, c.rich->document()->characterCount() - 2, {u"/x"_s}));
        QCOMPARE(c.rich->toPlainText(), u"/tmp/a.txt\n/tmp/b.txt\n/tmp/C.txt\nen\n/x\nd"_s);
    }

    void fieldKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("what");
        QTest::newRow("Ctrl+B") << int(Qt::Key_B) << int(Qt::ControlModifier) << u"bold"_s;
        QTest::newRow("Ctrl+F") << int(Qt::Key_F) << int(Qt::ControlModifier) << u"bold"_s;
        QTest::newRow("Ctrl+K") << int(Qt::Key_K) << int(Qt::ControlModifier) << u"italic"_s;
        QTest::newRow("Alt+I") << int(Qt::Key_I) << int(Qt::AltModifier) << u"italic"_s;
        QTest::newRow("Ctrl+U") << int(Qt::Key_U) << int(Qt::ControlModifier) << u"underline"_s;
        QTest::newRow("Ctrl+D") << int(Qt::Key_D) << int(Qt::ControlModifier) << u"strike"_s;
        QTest::newRow("Ctrl+R") << int(Qt::Key_R) << int(Qt::ControlModifier) << u"red"_s;
        QTest::newRow("Alt+G") << int(Qt::Key_G) << int(Qt::AltModifier) << u"silver"_s;
        QTest::newRow("Ctrl+Shift+R")
            << int(Qt::Key_R) << int(Qt::ControlModifier | Qt::ShiftModifier) << u"light red"_s;
        QTest::newRow("Ctrl+keypad plus")
            << int(Qt::Key_Plus) << int(Qt::ControlModifier | Qt::KeypadModifier) << u"bigger"_s;
        QTest::newRow("Tab with a selection") << int(Qt::Key_Tab) << 0 << u"indent"_s;
        QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << int(Qt::ControlModifier) << u"indent"_s;
        QTest::newRow("Alt+A") << int(Qt::Key_A) << int(Qt::AltModifier) << u"all"_s;
        QTest::newRow("Ctrl+Shift+V")
            << int(Qt::Key_V) << int(Qt::ControlModifier | Qt::ShiftModifier) << u"plain paste"_s;
    }
    void fieldKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, what);
        Ctx c;
        FieldKeys keys(c.commands, c.links);
        keys.watch(c.rich);
        c.fx.window.show();
        c.rich->setPlainText(u"some text"_s);
        c.rich->show();
        QTextCursor sel(c.rich->document());
        sel.setPosition(0);
        sel.setPosition(4, QTextCursor::KeepAnchor);
        c.rich->setTextCursor(sel);
        QTextCursor probe(c.rich->document());
        probe.setPosition(2);
        const double sizeBefore = probe.charFormat().fontPointSize() > 0
                                      ? probe.charFormat().fontPointSize()
                                      : c.rich->document()->defaultFont().pointSizeF();
        if (what == u"plain paste"_s) {
            auto *html = new QMimeData;
            html->setHtml(u"<b>Bold</b>"_s);
            html->setText(u"Bold"_s);
            QApplication::clipboard()->setMimeData(html);
        }
        QTest::keyClick(c.rich, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        if (what == u"plain paste"_s) {
            QCOMPARE(c.rich->toPlainText(), u"Bold text"_s);
            QTextCursor pasted(c.rich->document());
            pasted.setPosition(2);
            QCOMPARE(pasted.charFormat().fontWeight(), int(QFont::Normal));
            return;
        }
        QTextCursor at(c.rich->document());
        at.setPosition(2);
        const QTextCharFormat f = at.charFormat();
        if (what == u"bold"_s)
            QCOMPARE(f.fontWeight(), int(QFont::Bold));
        else if (what == u"italic"_s)
            QVERIFY(f.fontItalic());
        else if (what == u"underline"_s)
            QVERIFY(f.fontUnderline());
        else if (what == u"strike"_s)
            QVERIFY(f.fontStrikeOut());
        else if (what == u"red"_s)
            QCOMPARE(f.foreground().color(), QColor(255, 0, 0));
        else if (what == u"silver"_s)
            QCOMPARE(f.foreground().color(), QColor(192, 192, 192));
        else if (what == u"light red"_s)
            QCOMPARE(PageControls::backgroundColour(c.rich), 14737663);
        else if (what == u"bigger"_s)
            QCOMPARE(f.fontPointSize(), sizeBefore + 1);
        else if (what == u"indent"_s)
            QVERIFY(c.rich->document()->begin().blockFormat().leftMargin() > 0);
        else if (what == u"all"_s)
            QCOMPARE(c.rich->textCursor().selectedText(), u"some text"_s);
        // No key typed a character into the text.
        QCOMPARE(c.rich->toPlainText(), u"some text"_s);
    }

    void toolBarActsOnTheActiveField_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("result");
        QTest::newRow("bold") << u"tbnBoldEnglish"_s << u"bold"_s;
        QTest::newRow("centre") << u"tbnCenter"_s << u"centre"_s;
        QTest::newRow("sort") << u"tbnSort"_s << u"sorted"_s;
        QTest::newRow("select all") << u"tbnSelectAll"_s << u"all"_s;
        QTest::newRow("font colour button") << u"cbtFontColor"_s << u"red"_s;
    }
    void toolBarActsOnTheActiveField()
    {
        QFETCH(QString, button);
        QFETCH(QString, result);
        Ctx c;
        SmallToolBar bar(c.commands);
        QCOMPARE(bar.objectName(), u"tbrSmallToolBar"_s);
        c.fx.window.show();
        c.rich->show();
        c.rich->setPlainText(u"b\na"_s);
        c.rich->selectAll();
        c.fx.notebook->markCategoryChanged(false);
        auto trigger = [&] {
            if (button == u"cbtFontColor"_s)
                bar.cobFontColorChange();
            else
                bar.button(button)->trigger();
        };
        // No active field yet: nothing happens.
        trigger();
        QCOMPARE(c.rich->toPlainText(), u"b\na"_s);
        QVERIFY(!c.fx.notebook->categoryChanged());
        c.commands.fieldEntered(c.rich);
        c.rich->selectAll();
        trigger();
        QTextCursor at(c.rich->document());
        at.setPosition(1);
        if (result == u"bold"_s)
            QCOMPARE(at.charFormat().fontWeight(), int(QFont::Bold));
        else if (result == u"centre"_s)
            QVERIFY(c.rich->document()->begin().blockFormat().alignment() & Qt::AlignHCenter);
        else if (result == u"sorted"_s)
            QCOMPARE(c.rich->toPlainText(), u"a\nb"_s);
        else if (result == u"all"_s)
            QCOMPARE(c.rich->textCursor().selectedText().size(), 3);
        else if (result == u"red"_s)
            QCOMPARE(at.charFormat().foreground().color(), QColor(255, 0, 0));
    }

    void toolBarHas24ButtonsWithHints()
    {
        Ctx c;
        SmallToolBar bar(c.commands);
        QStringList buttons;
        for (QAction *a : bar.toolBar()->actions())
            if (a->objectName().startsWith(u"tbn"_s)) {
                buttons.append(a->objectName());
                QVERIFY2(!a->toolTip().isEmpty(), qPrintable(a->objectName()));
            }
        QCOMPARE(buttons.size(), 24);
        QVERIFY(!bar.button(u"tbnInsertLink"_s)->isVisible());
        QCOMPARE(bar.fontColorStrip()->colour(), QColor(255, 0, 0));
        QCOMPARE(bar.fontColorButton()->caption(), u"A"_s);
        // The format painter: armed by its button, disarmed by a right press.
        c.fx.window.show();
        c.rich->show();
        c.commands.fieldEntered(c.rich);
        bar.button(u"tbnCopyFormat"_s)->trigger();
        QVERIFY(c.commands.formatCopied());
        QWidget *painter = bar.toolBar()->widgetForAction(bar.button(u"tbnCopyFormat"_s));
        QTest::mousePress(painter, Qt::RightButton);
        QVERIFY(!c.commands.formatCopied());
    }

    void playAllWritesAPlayListAndOpensIt()
    {
        Ctx c;
        QTemporaryDir folder;
        FieldCommands::Hooks hooks = c.commands.hooks();
        QStringList opened;
        hooks.programFolder = [&] { return folder.path(); };
        hooks.playListFileName = [] { return u"OutList_{X}.m3u"_s; };
        hooks.openWithShell = [&](const QString &path) {
            opened.append(path);
            return true;
        };
        c.commands.setHooks(hooks);
        const QString list = folder.filePath(u"OutList_{X}.m3u"_s);
        // A list left from before, read-only: replaced.
        QFile old(list);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old\n");
        old.close();
        QFile::setPermissions(list, QFile::ReadOwner);
        c.rich->setPlainText(u"/music/Caf\u00e9 1.mp3\n/music/two.ogg"_s);
        QVERIFY(c.commands.playAll(c.rich));
        QCOMPARE(opened, QStringList{list});
        QFile file(list);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()), u"/music/Caf\u00e9 1.mp3\n/music/two.ogg\n"_s);
    }

    void dropBesideTheFieldsWithoutATarget()
    {
        Ctx c;
        QWidget window;
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(u"/tmp/a.txt"_s)});
        FieldLinks::Hooks hooks;
        QStringList errors;
        hooks.showError = [&](const QString &text) { errors.append(text); };
        c.links.setHooks(hooks);
        QVERIFY(!c.links.dropOnWindow(&window, QPoint(5, 5), &data));
        QCOMPARE(errors, QStringList{u"Problem with Drag&Drop: No Drop Target found!"_s});
    }

    void menuFollowsTheField()
    {
        Ctx c;
        QWidget window;
        FieldMenu menu(c.commands, c.links, &window);
        c.rich->setPlainText(u"a short word"_s);
        QTextCursor sel(c.rich->document());
        sel.setPosition(2);
        sel.setPosition(7, QTextCursor::KeepAnchor);
        c.rich->setTextCursor(sel);
        menu.pmnRichTextMenuOnPopup(c.rich);
        QVERIFY(menu.action(u"mnuSearchShort"_s)->isVisible());
        QCOMPARE(menu.action(u"mnuSearchShort"_s)->text(), u"&Find \"short\""_s);
        QVERIFY(!menu.action(u"mnuSearchShort"_s)->isEnabled()); // no search wired
        QVERIFY(menu.action(u"mnuSortieren"_s)->isVisible());
        QVERIFY(menu.action(u"mnuKopieren"_s)->isEnabled());
        QVERIFY(!menu.action(u"mnuFeldDrucken"_s)->isEnabled());
        // 35 characters hide the search item, 34 show it; blanks hide it.
        c.rich->setPlainText(QString(35, u'x'));
        c.rich->selectAll();
        menu.pmnRichTextMenuOnPopup(c.rich);
        QVERIFY(!menu.action(u"mnuSearchShort"_s)->isVisible());
        c.rich->setPlainText(QString(34, u'x'));
        c.rich->selectAll();
        menu.pmnRichTextMenuOnPopup(c.rich);
        QVERIFY(menu.action(u"mnuSearchShort"_s)->isVisible());
        c.rich->setPlainText(u"   "_s);
        c.rich->selectAll();
        menu.pmnRichTextMenuOnPopup(c.rich);
        QVERIFY(!menu.action(u"mnuSearchShort"_s)->isVisible());
        // On a line field: no text-field items.
        menu.pmnRichTextMenuOnPopup(c.line);
        QVERIFY(!menu.action(u"mnuSortieren"_s)->isVisible());
        QVERIFY(!menu.action(u"mnuInsertPicture"_s)->isVisible());
        QVERIFY(!menu.action(u"mnuFormat"_s)->isVisible());
        QVERIFY(menu.action(u"mnuDatumEinfuegen"_s)->text().startsWith(u"&Insert Date: \""_s));
    }
};

QTEST_MAIN(TestFieldCommands)
#include "tst_fieldcommands.moc"
