#include "organizer/fields/FieldCommands.h"

#include "organizer/pages/PageControls.h"
#include "organizer/reminders/DateInsertion.h"
#include "platform/richtext/FieldNotice.h"
#include "platform/richtext/LineField.h"
#include "platform/richtext/RichTextField.h"
#include "platform/richtext/rtf/Rtf.h"

#include <QApplication>
#include <QClipboard>
#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// Ten points of indentation; paragraph indents are kept in pixels of 1/96 inch.
constexpr double kPixelsPerPoint = 96.0 / 72.0;
constexpr double kIndentStep = 10 * kPixelsPerPoint;

RichTextField *richOf(QWidget *field)
{
    return qobject_cast<RichTextField *>(field);
}

LineField *lineOf(QWidget *field)
{
    return qobject_cast<LineField *>(field);
}

bool editable(const QWidget *field)
{
    if (auto *rich = qobject_cast<const RichTextField *>(field))
        return !rich->isReadOnly();
    if (auto *line = qobject_cast<const LineField *>(field))
        return !line->isReadOnly();
    return false;
}

// A run of characters of one format inside [from, to).
struct Run
{
    int from;
    int to;
    QTextCharFormat format;
};

// The runs of the selected text; pictures are left out unless asked for.
QList<Run> selectedRuns(const QTextCursor &cursor, bool withPictures = false)
{
    QList<Run> runs;
    const int from = cursor.selectionStart();
    const int to = cursor.selectionEnd();
    if (from == to)
        return runs;
    const QTextDocument *doc = cursor.document();
    for (QTextBlock b = doc->findBlock(from); b.isValid() && b.position() < to; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment piece = it.fragment();
            const int start = std::max(piece.position(), from);
            const int end = std::min(piece.position() + piece.length(), to);
            if (start >= end)
                continue;
            if (!withPictures && piece.charFormat().isImageFormat())
                continue;
            runs.append({start, end, piece.charFormat()});
        }
    }
    return runs;
}

QTextCursor runCursor(QTextDocument *doc, const Run &run)
{
    QTextCursor c(doc);
    c.setPosition(run.from);
    c.setPosition(run.to, QTextCursor::KeepAnchor);
    return c;
}

bool hasStyle(const QTextCharFormat &f, FieldCommands::Style style)
{
    switch (style) {
    case FieldCommands::Style::Bold:
        return f.fontWeight() >= QFont::Bold;
    case FieldCommands::Style::Italic:
        return f.fontItalic();
    case FieldCommands::Style::Underline:
        return f.fontUnderline();
    case FieldCommands::Style::Strikeout:
        return f.fontStrikeOut();
    }
    return false;
}

void setStyle(QTextCharFormat &f, FieldCommands::Style style, bool on)
{
    switch (style) {
    case FieldCommands::Style::Bold:
        f.setFontWeight(on ? QFont::Bold : QFont::Normal);
        break;
    case FieldCommands::Style::Italic:
        f.setFontItalic(on);
        break;
    case FieldCommands::Style::Underline:
        f.setFontUnderline(on);
        break;
    case FieldCommands::Style::Strikeout:
        f.setFontStrikeOut(on);
        break;
    }
}

// A character's colour: its own, else black (the fields' text colour).
QRgb colourOf(const QTextCharFormat &f)
{
    return f.foreground().style() == Qt::NoBrush ? qRgb(0, 0, 0) : f.foreground().color().rgb();
}

double pointSizeOf(const QTextCharFormat &f, const QTextDocument *doc)
{
    const double size = f.fontPointSize();
    return size > 0 ? size : doc->defaultFont().pointSizeF();
}

// The paragraphs of a document, counted up to `enough`; a long paragraph
// held in pieces is one.
int paragraphsOf(const QTextDocument *doc, int enough)
{
    int n = 0;
    for (QTextBlock b = doc->begin(); b.isValid() && n < enough; b = b.next())
        n += Rtf::continuesParagraph(b) ? 0 : 1;
    return n;
}

// Every paragraph the selection touches; a long paragraph held in pieces
// (see Rtf::splitLongParagraphs) with all its blocks.
template<typename Fn> void forEachBlock(const QTextCursor &cursor, Fn fn)
{
    const QTextDocument *doc = cursor.document();
    QTextBlock b = Rtf::paragraphStart(doc->findBlock(cursor.selectionStart()));
    QTextBlock last = doc->findBlock(cursor.selectionEnd());
    while (Rtf::continuesParagraph(last.next()))
        last = last.next();
    for (; b.isValid(); b = b.next()) {
        fn(b);
        if (b == last)
            break;
    }
}

void changeBlocks(RichTextField *rich, const std::function<void(QTextBlock, QTextCursor &)> &change)
{
    QTextCursor cursor = rich->textCursor();
    QTextCursor edit(rich->document());
    edit.beginEditBlock();
    forEachBlock(cursor, [&](const QTextBlock &b) {
        QTextCursor c(b);
        change(b, c);
    });
    edit.endEditBlock();
}

} // namespace

FieldCommands::FieldCommands(QObject *parent) : QObject(parent) {}

bool FieldCommands::lock()
{
    return !m_hooks.lockActualCategory || m_hooks.lockActualCategory();
}

void FieldCommands::setStandardFont(const QString &family, int pointSize)
{
    if (!family.isEmpty())
        m_standardFontName = family;
    if (pointSize > 0)
        m_standardTextSize = pointSize;
}

QString FieldCommands::standardFontName() const
{
    if (m_hooks.standardFont && !m_hooks.standardFont().first.isEmpty())
        return m_hooks.standardFont().first;
    return m_standardFontName;
}

int FieldCommands::standardTextSize() const
{
    if (m_hooks.standardFont && m_hooks.standardFont().second > 0)
        return m_hooks.standardFont().second;
    return m_standardTextSize;
}

void FieldCommands::fieldEntered(QWidget *field)
{
    if (auto *rich = richOf(field)) {
        m_activeText = rich;
        m_activeLine = nullptr;
    } else if (auto *line = lineOf(field)) {
        m_activeLine = line;
        m_activeText = nullptr;
    }
}

QWidget *FieldCommands::activeField() const
{
    if (m_activeText && m_activeText->isVisible())
        return m_activeText;
    if (m_activeLine && m_activeLine->isVisible())
        return m_activeLine;
    return nullptr;
}

RichTextField *FieldCommands::visibleActiveTextField() const
{
    return m_activeText && m_activeText->isVisible() ? m_activeText.data() : nullptr;
}

QTextCharFormat FieldCommands::standardCharFormat() const
{
    QTextCharFormat f;
    f.setFontFamilies({standardFontName()});
    f.setFontPointSize(standardTextSize());
    f.setForeground(QColor(0, 0, 0));
    f.setFontWeight(QFont::Normal);
    return f;
}

QString FieldCommands::deleteLineBreaks(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        if (c == u'\r' || c == u'\n' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = u' ';
    return out;
}

// ---- character formatting -------------------------------------------------

void FieldCommands::toggleStyle(QWidget *field, Style style)
{
    RichTextField *rich = richOf(field);
    if (!rich || !editable(rich))
        return;
    QTextCursor cursor = rich->textCursor();
    const QList<Run> runs = selectedRuns(cursor);
    if (runs.isEmpty()) {
        // Nothing selected: the text typed next.
        QTextCharFormat f;
        setStyle(f, style, !hasStyle(rich->currentCharFormat(), style));
        rich->mergeCurrentCharFormat(f);
        return;
    }
    const bool all =
        std::all_of(runs.cbegin(), runs.cend(), [&](const Run &r) { return hasStyle(r.format, style); });
    if (!lock())
        return;
    QTextCharFormat f;
    setStyle(f, style, !all);
    QTextCursor edit(rich->document());
    edit.beginEditBlock();
    for (const Run &run : runs)
        runCursor(rich->document(), run).mergeCharFormat(f);
    edit.endEditBlock();
}

void FieldCommands::changeFontSize(QWidget *field, int delta)
{
    RichTextField *rich = richOf(field);
    if (!rich || !editable(rich))
        return;
    auto sized = [&](double size) { return std::clamp(std::round(size) + delta, 1.0, double(MaxFontSize)); };
    const QList<Run> runs = selectedRuns(rich->textCursor());
    if (runs.isEmpty()) {
        QTextCharFormat f;
        f.setFontPointSize(sized(pointSizeOf(rich->currentCharFormat(), rich->document())));
        rich->mergeCurrentCharFormat(f);
        return;
    }
    QList<std::pair<Run, double>> changes;
    for (const Run &run : runs) {
        const double size = sized(pointSizeOf(run.format, rich->document()));
        if (size != run.format.fontPointSize())
            changes.append({run, size});
    }
    if (changes.isEmpty() || !lock())
        return;
    QTextCursor edit(rich->document());
    edit.beginEditBlock();
    for (const auto &[run, size] : changes) {
        QTextCharFormat f;
        f.setFontPointSize(size);
        runCursor(rich->document(), run).mergeCharFormat(f);
    }
    edit.endEditBlock();
}

bool FieldCommands::applyFontColor(RichTextField *field, const QColor &colour)
{
    if (!field || !editable(field) || !colour.isValid())
        return false;
    const QTextCursor cursor = field->textCursor();
    if (!cursor.hasSelection())
        return false;
    // The runs of one format, not every character: a long selection is
    // walked at once, and the walk stops at the first other colour.
    const QRgb wanted = colour.rgb();
    bool differs = false;
    const int from = cursor.selectionStart();
    const int to = cursor.selectionEnd();
    for (QTextBlock b = field->document()->findBlock(from); !differs && b.isValid() && b.position() < to;
         b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment piece = it.fragment();
            if (piece.position() + piece.length() <= from || piece.position() >= to ||
                piece.charFormat().isImageFormat())
                continue;
            if (colourOf(piece.charFormat()) != wanted) {
                differs = true;
                break;
            }
        }
    }
    if (!differs || !lock())
        return false;
    QTextCharFormat f;
    f.setForeground(QColor(wanted));
    QTextCursor edit = field->textCursor();
    edit.mergeCharFormat(f);
    return true;
}

void FieldCommands::setFontColor(QWidget *field, const QColor &colour)
{
    if (auto *rich = richOf(field)) {
        applyFontColor(rich, colour);
        return;
    }
    LineField *line = lineOf(field);
    if (!line || !editable(line) || !lock())
        return;
    const int caret = line->cursorPosition();
    PageControls::setLineColours(line, categorycolor::fromQColor(colour),
                                 PageControls::backgroundColour(line));
    line->deselect();
    line->setCursorPosition(caret);
}

void FieldCommands::setFieldBackgroundColor(QWidget *field, categorycolor::Value colour)
{
    if (!editable(field) || !lock())
        return;
    if (auto *line = lineOf(field)) {
        PageControls::setLineColours(line, PageControls::fontColour(line), colour);
        return;
    }
    RichTextField *rich = richOf(field);
    PageControls::setFieldBackground(rich, colour);
    // Highlighted text would hide the new colour: every character's own
    // background goes.
    const int caret = rich->textCursor().position();
    QTextCursor all(rich->document());
    all.select(QTextCursor::Document);
    QList<Run> runs;
    for (const Run &run : selectedRuns(all))
        if (run.format.hasProperty(QTextFormat::BackgroundBrush))
            runs.append(run);
    if (!runs.isEmpty()) {
        QTextCursor edit(rich->document());
        edit.beginEditBlock();
        for (const Run &run : runs) {
            QTextCharFormat f = run.format;
            f.clearBackground();
            runCursor(rich->document(), run).setCharFormat(f);
        }
        edit.endEditBlock();
    }
    QTextCursor back(rich->document());
    back.setPosition(std::min(caret, rich->document()->characterCount() - 1));
    rich->setTextCursor(back);
}

void FieldCommands::normalizeAt(QTextCursor &cursor)
{
    QTextDocument *doc = cursor.document();
    forEachBlock(cursor, [&](const QTextBlock &b) {
        QTextCursor c(b);
        if (QTextList *list = b.textList())
            list->remove(b);
        QTextBlockFormat bf = b.blockFormat();
        bf.setAlignment(Qt::AlignLeft);
        bf.setTextIndent(0);
        bf.setLeftMargin(0);
        bf.setRightMargin(0);
        bf.setIndent(0);
        bf.setLineHeight(0, QTextBlockFormat::SingleHeight);
        c.setBlockFormat(bf);
    });
    const QTextCharFormat standard = standardCharFormat();
    for (const Run &run : selectedRuns(cursor))
        runCursor(doc, run).setCharFormat(standard);
}

bool FieldCommands::NormalizeText(RichTextField *field)
{
    if (!field || !editable(field) || !lock())
        return false;
    QTextCursor cursor = field->textCursor();
    QTextCursor edit(field->document());
    edit.beginEditBlock();
    normalizeAt(cursor);
    edit.endEditBlock();
    field->setCurrentCharFormat(standardCharFormat());
    return true;
}

void FieldCommands::normalizeCommand(QWidget *field)
{
    if (auto *rich = richOf(field))
        NormalizeText(rich);
    else if (lineOf(field))
        setFontColor(field, QColor(0, 0, 0));
}

// ---- paragraphs ------------------------------------------------------------

void FieldCommands::setAlignment(QWidget *field, Qt::Alignment alignment)
{
    RichTextField *rich = richOf(field);
    if (!rich || !editable(rich) || !lock())
        return;
    changeBlocks(rich, [&](const QTextBlock &b, QTextCursor &c) {
        QTextBlockFormat bf = b.blockFormat();
        bf.setAlignment(alignment);
        c.setBlockFormat(bf);
    });
}

void FieldCommands::indent(QWidget *field)
{
    RichTextField *rich = richOf(field);
    if (!rich || !editable(rich) || !lock())
        return;
    // A paragraph's indent moves the whole paragraph, its first line with it.
    changeBlocks(rich, [&](const QTextBlock &b, QTextCursor &c) {
        QTextBlockFormat bf = b.blockFormat();
        bf.setLeftMargin(bf.leftMargin() + kIndentStep);
        c.setBlockFormat(bf);
    });
}

void FieldCommands::unIndent(QWidget *field)
{
    RichTextField *rich = richOf(field);
    if (!rich || !editable(rich) || !lock())
        return;
    changeBlocks(rich, [&](const QTextBlock &b, QTextCursor &c) {
        QTextBlockFormat bf = b.blockFormat();
        const double margin = bf.leftMargin();
        // Below ten points (allowing for rounding to whole twips) it goes to 0.
        bf.setLeftMargin(margin < kIndentStep - 0.01 ? 0.0 : margin - kIndentStep);
        c.setBlockFormat(bf);
    });
}

void FieldCommands::bullets(QWidget *field)
{
    RichTextField *rich = richOf(field);
    if (!rich || !editable(rich) || !lock())
        return;
    QTextCursor cursor = rich->textCursor();
    const QTextBlock first = Rtf::paragraphStart(rich->document()->findBlock(cursor.selectionStart()));
    QTextCursor edit(rich->document());
    edit.beginEditBlock();
    if (!first.textList()) {
        QTextListFormat lf;
        lf.setStyle(QTextListFormat::ListDisc);
        lf.setIndent(1);
        QTextList *list = nullptr;
        forEachBlock(cursor, [&](const QTextBlock &b) {
            if (Rtf::continuesParagraph(b))
                return; // one mark for the whole paragraph
            if (QTextList *other = b.textList())
                other->remove(b);
            if (!list)
                list = QTextCursor(b).createList(lf);
            else
                list->add(b);
        });
    } else {
        // Any numbering (bullets or a style pasted from elsewhere) goes.
        forEachBlock(cursor, [&](const QTextBlock &b) {
            if (QTextList *list = b.textList())
                list->remove(b);
            QTextCursor c(b);
            QTextBlockFormat bf = b.blockFormat();
            bf.setIndent(0);
            bf.setTextIndent(0);
            c.setBlockFormat(bf);
        });
    }
    edit.endEditBlock();
}

// ---- clipboard and editing ---------------------------------------------

void FieldCommands::undo(QWidget *field)
{
    if (auto *rich = richOf(field)) {
        if (editable(rich) && rich->document()->isUndoAvailable() && lock())
            rich->undo();
    } else if (auto *line = lineOf(field)) {
        if (editable(line) && line->isUndoAvailable() && lock())
            line->undo();
    }
}

void FieldCommands::redo(QWidget *field)
{
    if (auto *rich = richOf(field)) {
        if (editable(rich) && rich->document()->isRedoAvailable() && lock())
            rich->redo();
    } else if (auto *line = lineOf(field)) {
        // A line field has one step back and forth: its redo is its undo.
        undo(line);
    }
}

void FieldCommands::cut(QWidget *field)
{
    if (auto *rich = richOf(field)) {
        if (editable(rich) && rich->textCursor().hasSelection() && lock())
            rich->cut();
    } else if (auto *line = lineOf(field)) {
        if (editable(line) && line->hasSelectedText() && lock())
            line->cut();
    }
}

void FieldCommands::copy(QWidget *field)
{
    if (auto *rich = richOf(field))
        rich->copy();
    else if (auto *line = lineOf(field))
        line->copy();
}

void FieldCommands::deleteText(QWidget *field)
{
    if (auto *rich = richOf(field)) {
        if (editable(rich) && rich->textCursor().hasSelection() && lock())
            rich->textCursor().removeSelectedText();
    } else if (auto *line = lineOf(field)) {
        if (editable(line) && line->hasSelectedText() && lock())
            line->del();
    }
}

void FieldCommands::selectAll(QWidget *field)
{
    if (auto *rich = richOf(field))
        rich->selectAll();
    else if (auto *line = lineOf(field))
        line->selectAll();
}

void FieldCommands::paste(QWidget *field)
{
    if (m_hooks.pasteNotebookClipboard && m_hooks.pasteNotebookClipboard())
        return;
    plainPaste(field);
}

void FieldCommands::plainPaste(QWidget *field)
{
    if (!editable(field))
        return;
    if (auto *rich = richOf(field)) {
        if (rich->canPaste() && lock())
            rich->paste();
    } else if (auto *line = lineOf(field)) {
        if (!QApplication::clipboard()->text().isEmpty() && lock())
            line->paste();
    }
}

void FieldCommands::pasteTextOnly(QWidget *field)
{
    if (!editable(field))
        return;
    const QString text = QApplication::clipboard()->text();
    if (text.isEmpty())
        return;
    if (auto *line = lineOf(field)) {
        if (lock())
            line->paste();
        return;
    }
    RichTextField *rich = richOf(field);
    if (!lock())
        return;
    QTextCursor cursor = rich->textCursor();
    cursor.beginEditBlock();
    normalizeAt(cursor);
    cursor.insertText(text, standardCharFormat());
    cursor.endEditBlock();
    rich->setTextCursor(cursor);
    rich->ensureCursorVisible();
}

// ---- the other commands ------------------------------------------------------

QStringList FieldCommands::sortedLines(const QStringList &lines)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(false);
    QStringList sorted = lines;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
    // Blank lines are dropped; a last line is kept as it is.
    QStringList kept;
    for (qsizetype i = 0; i < sorted.size(); ++i)
        if (i == sorted.size() - 1 || !sorted.at(i).trimmed().isEmpty())
            kept.append(sorted.at(i));
    if (kept.size() > 1 && kept.last().trimmed().isEmpty())
        kept.removeLast();
    return kept;
}

bool FieldCommands::sortRichEdit(RichTextField *field)
{
    if (!field || !editable(field))
        return false;
    QTextCursor cursor = field->textCursor();
    if (!cursor.hasSelection())
        return false;
    QString text = cursor.selectedText();
    // The marks between the pieces of a long paragraph are no line breaks.
    for (QTextBlock b = field->document()->findBlock(cursor.selectionEnd());
         b.isValid() && b.position() > cursor.selectionStart(); b = b.previous())
        if (Rtf::continuesParagraph(b))
            text.remove(b.position() - 1 - cursor.selectionStart(), 1);
    if (text.contains(QChar::ObjectReplacementCharacter)) {
        FieldNotice::show(field, field->cursorRect().bottomLeft(),
                          u"Lines with pictures are not sorted: select lines of text only."_s);
        return false;
    }
    QStringList lines = text.split(QChar::ParagraphSeparator);
    // A selection that ends with its line break keeps that break: the next
    // paragraph must not be joined to the last sorted line.
    const bool endsWithBreak = lines.size() > 1 && lines.last().isEmpty();
    if (endsWithBreak)
        lines.removeLast();
    if (!lock())
        return false;
    const QStringList sorted = sortedLines(lines);
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    normalizeAt(cursor);
    const int from = cursor.position();
    cursor.insertText(sorted.join(u'\n') + (endsWithBreak ? u"\n"_s : QString()), standardCharFormat());
    cursor.endEditBlock();
    cursor.setPosition(from);
    field->setTextCursor(cursor);
    return true;
}

QDate FieldCommands::calendarDate() const
{
    const QDate date = m_hooks.calendarDate ? m_hooks.calendarDate() : QDate();
    return date.isValid() ? date : QDate::currentDate();
}

void FieldCommands::insertDate(QWidget *field)
{
    if (!editable(field) || !lock())
        return;
    if (field->window()->isVisible())
        field->setFocus();
    reminders::insertDateInto(field, calendarDate());
}

void FieldCommands::insertImage(RichTextField *field)
{
    if (!field || !editable(field) || !field->isVisible() || !m_hooks.choosePictureFile)
        return;
    const QString folder = m_hooks.programFolder ? m_hooks.programFolder() : QString();
    const QString path = m_hooks.choosePictureFile(field->window(), folder);
    if (!path.isEmpty())
        insertImageFile(field, path);
}

bool FieldCommands::insertImageFile(RichTextField *field, const QString &path)
{
    if (!field || !editable(field))
        return false;
    QImageReader reader(path);
    const QByteArray format = reader.format().toLower();
    static const QList<QByteArray> accepted{"bmp", "jpeg", "jpg", "gif", "png"};
    if (!reader.canRead() || !accepted.contains(format)) {
        if (m_hooks.showError)
            m_hooks.showError(u"Cannot insert the image. It might be of a wrong format.\r\n"
                              u"Quirewell only accepts BMP, JPG, GIF and PNG pictures."_s);
        return false;
    }
    if (!lock())
        return false;
    if (!field->insertPictureFile(path)) {
        if (m_hooks.showError)
            m_hooks.showError(u"Cannot insert the image. It might be of a wrong format.\r\n"
                              u"Quirewell only accepts BMP, JPG, GIF and PNG pictures."_s);
        return false;
    }
    return true;
}

bool FieldCommands::playAll(RichTextField *field)
{
    if (!field)
        return false;
    QStringList lines;
    for (QTextBlock b = field->document()->begin(); b.isValid(); b = b.next())
        lines += b.text().split(QChar::LineSeparator);
    const QString folder = m_hooks.programFolder ? m_hooks.programFolder() : QString();
    const QString name = m_hooks.playListFileName ? m_hooks.playListFileName() : u"OutList.m3u"_s;
    const QString path = folder.isEmpty() ? name : QDir(folder).filePath(name);
    if (QFileInfo::exists(path)) {
        QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner);
        QFile::remove(path);
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write((lines.join(u'\n') + u'\n').toUtf8());
    if (!file.commit())
        return false;
    return m_hooks.openWithShell && m_hooks.openWithShell(path);
}

void FieldCommands::tbnFeldVergroessernClick()
{
    if (m_hooks.maximizeModeOn && m_hooks.maximizeModeOn()) {
        if (m_hooks.turnMaximizeModeOff)
            m_hooks.turnMaximizeModeOff();
        return;
    }
    if (QWidget *field = activeField(); field && m_hooks.turnMaximizeModeOn)
        m_hooks.turnMaximizeModeOn(field);
}

void FieldCommands::toggleMaximized(QWidget *field)
{
    if (m_hooks.maximizeModeOn && m_hooks.maximizeModeOn()) {
        if (m_hooks.turnMaximizeModeOff)
            m_hooks.turnMaximizeModeOff();
    } else if (field && m_hooks.turnMaximizeModeOn) {
        m_hooks.turnMaximizeModeOn(field);
    }
}

// ---- the format painter ----------------------------------------------------

void FieldCommands::tbnCopyFormatClick()
{
    RichTextField *rich = visibleActiveTextField();
    if (!rich) {
        cancelCopyFormat();
        return;
    }
    const QTextCursor cursor = rich->textCursor();
    const QTextCharFormat from = cursor.charFormat();
    m_copiedChar = QTextCharFormat();
    m_copiedChar.setFontPointSize(pointSizeOf(from, rich->document()));
    m_copiedChar.setForeground(QColor(colourOf(from)));
    for (Style s : {Style::Bold, Style::Italic, Style::Underline, Style::Strikeout})
        setStyle(m_copiedChar, s, hasStyle(from, s));
    const QStringList families = from.fontFamilies().toStringList();
    m_copiedChar.setFontFamilies(families.isEmpty() ? QStringList{rich->document()->defaultFont().family()}
                                                    : families);
    const QTextBlock block = cursor.block();
    m_copiedBlock = block.blockFormat();
    m_copiedListStyle = block.textList() ? int(block.textList()->format().style()) : 0;
    m_formatCopied = true;
    Q_EMIT formatCopiedChanged(true);
}

void FieldCommands::cancelCopyFormat()
{
    const bool was = m_formatCopied;
    m_formatCopied = false;
    if (was)
        Q_EMIT formatCopiedChanged(false);
}

void FieldCommands::rtfOnMouseUp(RichTextField *field)
{
    if (!m_formatCopied || !field || !editable(field))
        return;
    if (!lock())
        return;
    QTextCursor cursor = field->textCursor();
    QTextCursor edit(field->document());
    edit.beginEditBlock();
    for (const Run &run : selectedRuns(cursor))
        runCursor(field->document(), run).mergeCharFormat(m_copiedChar);
    if (!cursor.hasSelection())
        field->mergeCurrentCharFormat(m_copiedChar);
    forEachBlock(cursor, [&](const QTextBlock &b) {
        QTextCursor c(b);
        QTextBlockFormat bf = b.blockFormat();
        bf.setAlignment(m_copiedBlock.alignment());
        bf.setLeftMargin(m_copiedBlock.leftMargin());
        bf.setRightMargin(m_copiedBlock.rightMargin());
        bf.setTextIndent(m_copiedBlock.textIndent());
        c.setBlockFormat(bf);
        QTextList *list = b.textList();
        if (m_copiedListStyle == 0 && list) {
            list->remove(b);
        } else if (m_copiedListStyle != 0 && (!list || int(list->format().style()) != m_copiedListStyle)) {
            if (list)
                list->remove(b);
            QTextListFormat lf;
            lf.setStyle(QTextListFormat::Style(m_copiedListStyle));
            lf.setIndent(1);
            c.createList(lf);
        }
    });
    edit.endEditBlock();
    cancelCopyFormat();
}

// ---- settings applied to every field -------------------------------------

void FieldCommands::attachFont(PageControls &pages, const QString &family, int textSize, int titleSize,
                               int descriptionSize)
{
    m_attachingFont = true;
    setStandardFont(family, textSize);
    PageControls::Fonts fonts = pages.fonts();
    fonts.family = family.isEmpty() ? standardFontName() : family;
    fonts.textSize = textSize > 0 ? textSize : standardTextSize();
    if (titleSize > 0)
        fonts.titleSize = titleSize;
    if (descriptionSize > 0)
        fonts.descriptionSize = descriptionSize;
    // Lines and the font of fields made later.
    pages.setFonts(fonts);
    QTextCharFormat f;
    f.setFontFamilies({fonts.family});
    f.setFontPointSize(fonts.textSize);
    for (int p = 1; p <= pages.createdPageCount(); ++p) {
        for (int n = 1; n <= pages.existingFieldCount(p); ++n) {
            // A field whose text is still waiting keeps its own fonts.
            if (pages.pendingRtf(p, n))
                continue;
            RichTextField *rich = pages.fieldControl(p, n, false);
            // Fields of three or more lines keep their formatting; the others
            // take the font for what is typed next.
            if (!rich || paragraphsOf(rich->document(), 3) >= 3)
                continue;
            rich->setCurrentCharFormat(f);
        }
    }
    m_attachingFont = false;
}

void FieldCommands::performWordWrap(PageControls &pages, bool on)
{
    pages.setWordWrap(on);
}
