#include "tools/tutorialgen/TutorialSource.h"

#include "organizer/notebook/PageDesigns.h"
#include "organizer/notebook/PageMetrics.h"
#include "organizer/storage/CategoryFile.h"
#include "platform/richtext/rtf/CodePages.h"
#include "platform/richtext/rtf/Rtf.h"

#include <QColor>
#include <QFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace tutorial {

namespace {

// Colours a text may name in {colour:words}; the organizer's own font colours.
std::optional<QColor> namedColour(const QString &name)
{
    struct Entry
    {
        const char16_t *name;
        QColor colour;
    };
    static const Entry table[] = {
        {u"red", QColor(255, 0, 0)},     {u"blue", QColor(0, 0, 255)},     {u"green", QColor(0, 128, 0)},
        {u"darkred", QColor(128, 0, 0)}, {u"purple", QColor(128, 0, 128)}, {u"gray", QColor(128, 128, 128)},
    };
    for (const Entry &entry : table)
        if (name == QStringView(entry.name))
            return entry.colour;
    return std::nullopt;
}

QColor headingColour()
{
    return QColor(0, 0, 128);
}

QColor linkColour()
{
    return QColor(0, 0, 255);
}

// Inline markup of one paragraph, written at the cursor with `base` as the
// paragraph's own character format.
class InlineWriter
{
public:
    InlineWriter(QTextCursor &cursor, const QTextCharFormat &base) : m_cursor(cursor), m_base(base) {}

    bool write(const QString &text, QString *error)
    {
        QString run;
        const auto flush = [&] {
            if (!run.isEmpty())
                m_cursor.insertText(run, current());
            run.clear();
        };
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (c == u'\\' && i + 1 < text.size()) {
                run += text.at(++i);
            } else if (c == u'*' && i + 1 < text.size() && text.at(i + 1) == u'*') {
                flush();
                m_bold = !m_bold;
                ++i;
            } else if (c == u'*') {
                flush();
                m_italic = !m_italic;
            } else if (c == u'{' && !m_colour) {
                const qsizetype colon = text.indexOf(u':', i);
                const auto colour = colon > i ? namedColour(text.mid(i + 1, colon - i - 1)) : std::nullopt;
                if (!colour) {
                    return fail(error, u"unknown colour in \"%1\""_s.arg(text.mid(i, 12)));
                }
                flush();
                m_colour = colour;
                i = colon;
            } else if (c == u'}' && m_colour) {
                flush();
                m_colour.reset();
            } else if (c == u'[') {
                const qsizetype close = text.indexOf(u"](", i);
                const qsizetype end = close < 0 ? -1 : text.indexOf(u')', close + 2);
                if (end < 0)
                    return fail(error, u"a link without its target"_s);
                flush();
                QTextCharFormat link = current();
                link.setAnchor(true);
                link.setAnchorHref(text.mid(close + 2, end - close - 2));
                link.setForeground(linkColour());
                link.setFontUnderline(true);
                m_cursor.insertText(text.mid(i + 1, close - i - 1), link);
                i = end;
            } else {
                run += c;
            }
        }
        flush();
        if (m_bold || m_italic || m_colour)
            return fail(error, u"markup that does not close"_s);
        return true;
    }

private:
    static bool fail(QString *error, const QString &text)
    {
        if (error)
            *error = text;
        return false;
    }

    QTextCharFormat current() const
    {
        QTextCharFormat format = m_base;
        if (m_bold)
            format.setFontWeight(QFont::Bold);
        if (m_italic)
            format.setFontItalic(true);
        if (m_colour)
            format.setForeground(*m_colour);
        return format;
    }

    QTextCursor &m_cursor;
    QTextCharFormat m_base;
    bool m_bold = false;
    bool m_italic = false;
    std::optional<QColor> m_colour;
};

QStringList trimmedParagraphs(QStringList lines)
{
    while (!lines.isEmpty() && lines.first().trimmed().isEmpty())
        lines.removeFirst();
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    return lines;
}

bool fitsWindows1252(const QString &text)
{
    for (const QChar c : text)
        if (Rtf::CodePages::toWindows1252(c.unicode()) < 0)
            return false;
    return true;
}

struct PendingField
{
    CategoryFieldRecord record;
    bool hasDescription = false;
    bool hasRect = false;
    QStringList text;
    int line = 0;
};

struct PendingPage
{
    CategoryPageRecord record;
    bool hasDesign = false;
    QList<PendingField> fields;
    int line = 0;
};

class SourceReader
{
public:
    SourceResult read(const QString &text)
    {
        SourceResult result;
        const QStringList lines = text.split(u'\n');
        for (qsizetype i = 0; i < lines.size() && m_error.isEmpty(); ++i) {
            m_line = int(i + 1);
            QString line = lines.at(i);
            if (line.endsWith(u'\r'))
                line.chop(1);
            readLine(line);
        }
        if (m_error.isEmpty() && m_name.isEmpty())
            fail(u"no @category"_s);
        if (m_error.isEmpty() && m_pages.isEmpty())
            fail(u"no @page"_s);
        for (PendingPage &page : m_pages) {
            if (!m_error.isEmpty())
                break;
            finishPage(page);
        }
        if (!m_error.isEmpty()) {
            result.error = m_error;
            return result;
        }
        result.record.name = m_name;
        for (const PendingPage &page : std::as_const(m_pages))
            result.record.pages.append(page.record);
        return result;
    }

private:
    void fail(const QString &what)
    {
        if (m_error.isEmpty())
            m_error = u"line %1: %2"_s.arg(m_line).arg(what);
    }

    // A line field's text: one line of the file, in its code page, short
    // enough to be read back whole.
    bool checkLineText(const QString &text, QStringView what)
    {
        if (text.size() > categoryfile::lineFieldMaxLength) {
            fail(what.toString() + u" longer than 250 characters"_s);
            return false;
        }
        if (!fitsWindows1252(text)) {
            fail(what.toString() + u" with a character outside Windows-1252"_s);
            return false;
        }
        return true;
    }

    PendingField *field()
    {
        if (m_pages.isEmpty() || m_pages.last().fields.isEmpty()) {
            fail(u"a field directive before @field"_s);
            return nullptr;
        }
        return &m_pages.last().fields.last();
    }

    void readLine(const QString &line)
    {
        const bool inField = !m_pages.isEmpty() && !m_pages.last().fields.isEmpty();
        // A '#' line inside a field's text is a heading, elsewhere a comment.
        if (line.startsWith(u'#') && !inField)
            return;
        if (!line.startsWith(u'@')) {
            if (inField)
                m_pages.last().fields.last().text.append(line);
            else if (!line.trimmed().isEmpty())
                fail(u"text outside a field"_s);
            return;
        }
        const qsizetype space = line.indexOf(u' ');
        const QString word = line.mid(1, space < 0 ? -1 : space - 1);
        const QString value = space < 0 ? QString() : line.mid(space + 1).trimmed();
        if (word == u"category") {
            if (!m_name.isEmpty() || !m_pages.isEmpty())
                return fail(u"@category twice or after a page"_s);
            if (value.isEmpty())
                return fail(u"@category without a name"_s);
            if (checkLineText(value, u"the category name"))
                m_name = value;
        } else if (word == u"page") {
            if (m_name.isEmpty())
                return fail(u"@page before @category"_s);
            if (m_pages.size() == kMaxPages)
                return fail(u"more than 50 pages"_s);
            PendingPage page;
            page.line = m_line;
            page.record.name = value.isEmpty() ? u"-"_s : value;
            page.record.titleVisible = false;
            if (checkLineText(page.record.name, u"the page caption"))
                m_pages.append(page);
        } else if (word == u"design" || word == u"title") {
            if (m_pages.isEmpty())
                return fail(u"@"_s + word + u" before @page"_s);
            PendingPage &page = m_pages.last();
            if (!page.fields.isEmpty())
                return fail(u"@"_s + word + u" after the first @field"_s);
            if (word == u"design") {
                const int design = PageDesigns::getPageDesignBYString(value);
                if (design == designnames::undefinedDesign)
                    return fail(u"unknown design \""_s + value + u'"');
                page.record.design = quint8(design);
                page.hasDesign = true;
            } else if (checkLineText(value, u"the title")) {
                page.record.titleVisible = true;
                page.record.titleText = value;
            }
        } else if (word == u"field") {
            if (m_pages.isEmpty())
                return fail(u"@field before @page"_s);
            PendingField next;
            next.line = m_line;
            m_pages.last().fields.append(next);
        } else if (word == u"description") {
            if (PendingField *f = field(); f && checkLineText(value, u"the description")) {
                f->hasDescription = true;
                f->record.descriptionText = value;
            }
        } else if (word == u"background") {
            categorycolor::Value colour = categorycolor::clWhite;
            if (!categorycolor::parse(value, colour))
                return fail(u"unknown colour \""_s + value + u'"');
            if (PendingField *f = field())
                f->record.backgroundColor = colour;
        } else if (word == u"rect") {
            const QStringList parts = value.split(u' ', Qt::SkipEmptyParts);
            qint32 numbers[4] = {};
            bool ok = parts.size() == 4;
            for (qsizetype i = 0; ok && i < 4; ++i) {
                numbers[i] = parts.at(i).toInt(&ok);
                ok = ok && numbers[i] >= 0 && numbers[i] <= 10000;
            }
            if (!ok)
                return fail(u"@rect needs four numbers 0 … 10000"_s);
            if (PendingField *f = field()) {
                f->hasRect = true;
                f->record.left = numbers[0];
                f->record.top = numbers[1];
                f->record.width = numbers[2];
                f->record.height = numbers[3];
            }
        } else {
            fail(u"unknown directive @"_s + word);
        }
    }

    void finishPage(PendingPage &page)
    {
        m_line = page.line;
        if (!page.hasDesign)
            return fail(u"a page without @design"_s);
        const int design = page.record.design;
        const bool freeform = design == designnames::freeformDesign;
        // Whether a predefined design shows a field's description line does
        // not depend on the window size.
        const QList<PageDesigns::FieldPlacement> placements =
            PageDesigns::predefinedFields(design, PageMetrics::forNotebook(1000, 700, 800));
        const int wanted = freeform ? int(page.fields.size()) : int(placements.size());
        if (page.fields.isEmpty() || page.fields.size() != wanted)
            return fail(u"the design %1 has %2 fields, the page gives %3"_s
                            .arg(PageDesigns::getPageDesignString(design))
                            .arg(freeform ? u"1 … 64"_s : QString::number(wanted))
                            .arg(page.fields.size()));
        if (page.fields.size() > kMaxFields)
            return fail(u"more than 64 fields"_s);
        for (qsizetype n = 0; n < page.fields.size(); ++n) {
            PendingField &f = page.fields[n];
            m_line = f.line;
            bool withDescription = f.hasDescription;
            if (!freeform) {
                for (const PageDesigns::FieldPlacement &placement : placements)
                    if (placement.number == n + 1)
                        withDescription = placement.withDescription;
                if (f.hasDescription && !withDescription)
                    return fail(u"this field of the design shows no description line"_s);
                if (f.hasRect)
                    return fail(u"@rect on a page that is not FREEFORM"_s);
            } else if (!f.hasRect) {
                return fail(u"a FREEFORM field without @rect"_s);
            }
            f.record.descriptionVisible = withDescription;
            const QStringList text = trimmedParagraphs(f.text);
            if (text.isEmpty())
                return fail(u"a field without text"_s);
            QTextDocument doc;
            QString error;
            if (!buildDocument(text, doc, &error))
                return fail(error);
            f.record.isEmpty = false;
            f.record.rtf = Rtf::write(doc);
            page.record.fields.append(f.record);
        }
    }

    QString m_name;
    QList<PendingPage> m_pages;
    QString m_error;
    int m_line = 0;
};

} // namespace

QString textFontFamily()
{
    return u"Arial"_s;
}

bool buildDocument(const QStringList &lines, QTextDocument &doc, QString *error)
{
    doc.clear();
    doc.setDefaultFont(QFont(textFontFamily(), textPointSize));
    QTextCursor cursor(&doc);
    QTextList *list = nullptr;
    QTextListFormat::Style listStyle = QTextListFormat::ListStyleUndefined;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        QTextCharFormat base;
        QTextListFormat::Style style = QTextListFormat::ListStyleUndefined;
        if (line.startsWith(u"## ")) {
            line = line.mid(3);
            base.setFontWeight(QFont::Bold);
            base.setFontPointSize(headingPointSize);
            base.setForeground(headingColour());
        } else if (line.startsWith(u"- ")) {
            line = line.mid(2);
            style = QTextListFormat::ListDisc;
        } else if (line.size() > 2 && line.at(0).isDigit() && line.mid(1, 2) == u". ") {
            line = line.mid(3);
            style = QTextListFormat::ListDecimal;
        }
        if (i > 0)
            cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        if (style == QTextListFormat::ListStyleUndefined) {
            list = nullptr;
        } else if (list && style == listStyle) {
            list->add(cursor.block());
        } else {
            QTextListFormat format;
            format.setStyle(style);
            format.setIndent(1);
            list = cursor.createList(format);
            listStyle = style;
        }
        InlineWriter writer(cursor, base);
        if (!writer.write(line, error))
            return false;
    }
    return true;
}

SourceResult parseSource(const QString &text)
{
    return SourceReader().read(text);
}

} // namespace tutorial
