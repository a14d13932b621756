#include "organizer/storage/CategoryFile.h"

#include "organizer/storage/CategoryDesignNames.h"
#include "organizer/storage/TaggedText.h"
#include "platform/files/AnsiText.h"

#include <QHash>

#include <QStringList>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace categoryfile {

namespace {

// ---- Lines of the file ------------------------------------------------------

// The version a category file names; it tells the file's format, not the
// program's version, so it stays when the program's version moves on.
const QString kCategoryFormatVersion = u"1.9.2"_s;
const QString kEmptyMarker = u"<QuirewellCategoryIsEmpty> = \"TRUE\" </QuirewellCategoryIsEmpty>"_s;
const QString kNotEmptyMarker = u"<QuirewellCategoryIsEmpty> = \"FALSE\" </QuirewellCategoryIsEmpty>"_s;
const QString kRootOpen = u"<QuirewellCategory>"_s;
const QString kRootClose = u"</QuirewellCategory>"_s;
const QString kInformation = u"        <CategoryInformation>"_s;
const QString kPositionOpen = u"                <FieldPositon>"_s;
const QString kContentClose = u"                </FieldContent>"_s;
const QString kEmptyFlagTag = u"                <FieldIsEmpty>"_s;

QString pageStart(int id)
{
    return u"        <Page id = \""_s + QString::number(id) + u"\" >"_s;
}

QString fieldStart(int id)
{
    return u"            <Field id = \""_s + QString::number(id) + u"\" >"_s;
}

bool sameLine(const QString &line, const QString &anchor)
{
    return line.size() == anchor.size() && line.compare(anchor, Qt::CaseInsensitive) == 0;
}

// ---- Reading ----------------------------------------------------------------

class Reader
{
public:
    explicit Reader(const QByteArray &bytes) : m_lines(ansi::readLines(bytes)) {}
    explicit Reader(const QStringList &lines) : m_lines(lines) {}

    // A page section on its own (a copied page): it starts one line above its
    // configuration line and ends with the text.
    std::optional<CategoryPageRecord> runPageSection(bool *beyondLimits)
    {
        const qsizetype configuration = find(u"            <PageConfiguration>"_s, 0);
        if (configuration < 0)
            return std::nullopt;
        m_endAtEnd = true;
        readPage(1, configuration - 1);
        if (beyondLimits)
            *beyondLimits = m_result.pagesOrFieldsBeyondLimits;
        if (m_result.state != CATEGORY_LOADSAVEOKAY || m_result.record.pages.isEmpty())
            return std::nullopt;
        return m_result.record.pages.first();
    }

    ReadResult run()
    {
        const qsizetype firstPage = find(pageStart(1), 0);
        // The empty marker belongs to the header; in a note's text further
        // down it means nothing.
        const qsizetype headerEnd = firstPage >= 0 ? firstPage : m_lines.size();
        for (qsizetype i = 0; i < headerEnd; ++i) {
            if (sameLine(m_lines.at(i), kEmptyMarker)) {
                m_result.emptyMarker = true;
                m_result.record.empty = true;
                return m_result;
            }
        }
        if (find(kRootClose, 0) < 0)
            return damaged(u"the closing line </QuirewellCategory> is missing"_s);
        const qsizetype information = find(kInformation, 0);
        if (information >= 0 && information < headerEnd)
            m_result.record.name = tagged::readTextValue(line(information + 1), QString());
        if (firstPage < 0) {
            m_result.pageIndexMissing = true;
            return damaged(u"the start line of page 1 is missing"_s);
        }

        qsizetype start = firstPage;
        for (int r = 1; r <= kMaxPages && start >= 0; ++r) {
            start = readPage(r, start);
            if (m_result.state != CATEGORY_LOADSAVEOKAY)
                return m_result;
        }
        if (start >= 0) {
            m_result.pagesOrFieldsBeyondLimits = true;
            beyond(u"more than %1 pages"_s.arg(kMaxPages));
        }
        return m_result;
    }

private:
    qsizetype find(const QString &anchor, qsizetype from) const
    {
        for (qsizetype i = std::max<qsizetype>(from, 0); i < m_lines.size(); ++i) {
            if (sameLine(m_lines.at(i), anchor))
                return i;
        }
        return -1;
    }

    // A line at a fixed offset; reading past the end damages the file.
    QString line(qsizetype index)
    {
        if (index < 0 || index >= m_lines.size()) {
            if (m_result.state == CATEGORY_LOADSAVEOKAY)
                damaged(u"a value line lies beyond the end of the file"_s);
            return {};
        }
        return m_lines.at(index);
    }

    void beyond(const QString &what)
    {
        if (!m_result.beyondLimits.contains(what))
            m_result.beyondLimits.append(what);
    }
    void checkLineLength(const QString &text)
    {
        if (text.size() > lineFieldMaxLength)
            beyond(u"a name or line longer than %1 characters"_s.arg(lineFieldMaxLength));
    }

    ReadResult damaged(const QString &problem)
    {
        m_result.state = CATEGORY_ERRORINDEX;
        if (m_result.problem.isEmpty())
            m_result.problem = problem;
        return m_result;
    }

    categorycolor::Value colorAt(qsizetype index, const QString &defaultName, categorycolor::Value fallback)
    {
        return categorycolor::fromText(tagged::readTextValue(line(index), defaultName), fallback);
    }

    // Reads page r from its start line; answers the start of page r + 1, or
    // -1 when this was the last page.
    qsizetype readPage(int r, qsizetype start)
    {
        CategoryPageRecord page;
        page.name = tagged::readTextValue(line(start + 2), u"-"_s);
        checkLineLength(page.name);
        page.titleVisible = tagged::readBooleanValue(line(start + 3), true);
        qsizetype d = 0;
        if (page.titleVisible) {
            page.titleText = tagged::readTextValue(line(start + 4), QString());
            checkLineLength(page.titleText);
            page.titleFontColor = colorAt(start + 5, u"ClBlack"_s, categorycolor::clBlack);
            page.titleBackgroundColor = colorAt(start + 6, u"ClWhite"_s, categorycolor::clWhite);
            d = 3;
        }
        page.design = static_cast<quint8>(designnames::getPageDesignBYString(
            tagged::readTextValue(line(start + d + 4), u"DESIGN_UNDEFINED"_s)));
        if (m_result.state != CATEGORY_LOADSAVEOKAY)
            return -1;

        // Walk the page to its end, the next page's start line or the closing
        // root line, stepping over each field block and its content. Field
        // blocks are then taken by their ids 1, 2, … wherever they stand on
        // the page; the first gap ends the fields.
        const QString nextPage = pageStart(r + 1);
        QHash<QString, CategoryFieldRecord> blocks;
        qsizetype i = start + 1;
        qsizetype next = -1;
        bool ended = false;
        while (i < m_lines.size()) {
            const QString &current = m_lines.at(i);
            if (sameLine(current, nextPage)) {
                next = i;
                ended = true;
                break;
            }
            if (sameLine(current, kRootClose)) {
                ended = true;
                break;
            }
            if (isFieldStart(current)) {
                CategoryFieldRecord field;
                const qsizetype after = readField(i, page.design == designnames::freeformDesign, field);
                if (m_result.state != CATEGORY_LOADSAVEOKAY)
                    return -1;
                const QString key = current.toLower();
                if (fieldId(current) > kMaxFields) {
                    m_result.pagesOrFieldsBeyondLimits = true;
                    beyond(u"a page with more than %1 text fields"_s.arg(kMaxFields));
                }
                if (!blocks.contains(key))
                    blocks.insert(key, field);
                i = after;
                continue;
            }
            ++i;
        }
        if (!ended && !m_endAtEnd) {
            damaged(u"page "_s + QString::number(r) + u" has no end"_s);
            return -1;
        }
        for (int j = 1; j <= kMaxFields; ++j) {
            const auto found = blocks.constFind(fieldStart(j).toLower());
            if (found == blocks.constEnd())
                break;
            page.fields.append(found.value());
        }
        if (page.fields.size() == kMaxFields && blocks.contains(fieldStart(kMaxFields + 1).toLower()))
            beyond(u"a page with more than %1 text fields"_s.arg(kMaxFields));
        m_result.record.pages.append(page);
        return next;
    }

    static bool isFieldStart(const QString &line)
    {
        static const QString head = u"            <Field id = \""_s;
        static const QString tail = u"\" >"_s;
        if (line.size() <= head.size() + tail.size() || !line.startsWith(head, Qt::CaseInsensitive) ||
            !line.endsWith(tail))
            return false;
        for (qsizetype k = head.size(); k < line.size() - tail.size(); ++k) {
            if (!line.at(k).isDigit())
                return false;
        }
        return true;
    }

    // The number of a field start line (which isFieldStart accepted).
    static qsizetype fieldId(const QString &line)
    {
        static const qsizetype head = u"            <Field id = \""_s.size();
        static const qsizetype tail = u"\" >"_s.size();
        return QStringView(line).mid(head, line.size() - head - tail).toLongLong();
    }

    // Reads the field block at f; answers the line after it.
    qsizetype readField(qsizetype f, bool freeform, CategoryFieldRecord &field)
    {
        field.descriptionVisible = tagged::readBooleanValue(line(f + 3), true);
        qsizetype e = 0;
        if (field.descriptionVisible) {
            field.descriptionText = tagged::readTextValue(line(f + 4), QString());
            checkLineLength(field.descriptionText);
            field.descriptionFontColor = colorAt(f + 5, u"ClBlack"_s, categorycolor::clBlack);
            field.descriptionBackgroundColor = colorAt(f + 6, u"ClWhite"_s, categorycolor::clWhite);
            e = 3;
        }
        field.backgroundColor = colorAt(f + e + 5, u"ClWhite"_s, categorycolor::clWhite);
        qsizetype emptyFlag = f + e + 9;
        if (freeform) {
            // The position block lies in the field's configuration, before its
            // empty flag; nothing further down can be taken for it.
            qsizetype g = -1;
            for (qsizetype k = f + 1; k < m_lines.size() && k <= f + e + 9; ++k) {
                if (sameLine(m_lines.at(k), kPositionOpen)) {
                    g = k;
                    break;
                }
            }
            if (g >= 0) {
                field.left = tagged::readIntegerValue(line(g + 1), 0, 0, 10000);
                field.top = tagged::readIntegerValue(line(g + 2), 0, 0, 10000);
                field.width = tagged::readIntegerValue(line(g + 3), 0, 0, 10000);
                field.height = tagged::readIntegerValue(line(g + 4), 0, 0, 10000);
                emptyFlag = g + 6;
            }
        }
        field.isEmpty = tagged::readBooleanValue(line(emptyFlag), true);
        if (m_result.state != CATEGORY_LOADSAVEOKAY)
            return m_lines.size();
        if (field.isEmpty)
            return emptyFlag + 1;

        const qsizetype close = find(kContentClose, emptyFlag + 1);
        if (close < 0) {
            damaged(u"a field's content has no closing line"_s);
            return m_lines.size();
        }
        QString rtf;
        qsizetype size = 0;
        for (qsizetype k = emptyFlag + 2; k < close; ++k)
            size += m_lines.at(k).size() + 2;
        rtf.reserve(size);
        for (qsizetype k = emptyFlag + 2; k < close; ++k) {
            rtf += m_lines.at(k);
            rtf += u"\r\n";
        }
        field.rtf = ansi::encode(rtf);
        if (rtfNestedTooDeep(field.rtf))
            beyond(u"rich text nested %1 levels deep or more"_s.arg(rtfMaxDepth));
        return close + 1;
    }

    QStringList m_lines;
    ReadResult m_result;
    bool m_endAtEnd = false;
};

// ---- Writing ----------------------------------------------------------------

class Writer
{
public:
    void line(const QString &text)
    {
        m_text += text;
        m_text += u"\r\n";
    }
    // A value line: indentation and tag, padded so that "=" stands at `column`.
    void value(int indent, const QString &tag, int column, const QString &value)
    {
        QString start = QString(indent, u' ') + u'<' + tag + u'>';
        if (start.size() < column)
            start += QString(column - start.size(), u' ');
        else
            start += u' ';
        m_text += start;
        m_text += u"= \"";
        m_text += singleLine(value);
        m_text += u"\" </"_s + tag + u'>';
        m_text += u"\r\n";
    }
    void raw(const QString &text) { m_text += text; }
    // Flushes the text so far and appends bytes that are already encoded.
    void bytes(const QByteArray &data)
    {
        flush();
        m_out += data;
    }
    QByteArray finish()
    {
        flush();
        return m_out;
    }

private:
    // A value must stay on its line, or the file would lose its structure.
    static QString singleLine(const QString &text)
    {
        if (!text.contains(u'\r') && !text.contains(u'\n'))
            return text;
        QString copy = text;
        copy.replace(u'\r', u' ');
        copy.replace(u'\n', u' ');
        return copy;
    }
    void flush()
    {
        if (!m_text.isEmpty()) {
            m_out += ansi::encode(m_text);
            m_text.clear();
        }
    }

    QString m_text;
    QByteArray m_out;
};

QString boolText(bool value)
{
    return tagged::booleanText(value);
}

// RTF lines end with CR LF like every other line of the file, and the
// closing content line always starts a line of its own. A rich-text control
// ends its RTF with a zero byte, which is not part of it.
QByteArray normalizedRtf(const QByteArray &rtf)
{
    qsizetype n = rtf.size();
    while (n > 0 && rtf.at(n - 1) == '\0')
        --n;
    QByteArray out;
    out.reserve(n + 2);
    for (qsizetype i = 0; i < n; ++i) {
        const char c = rtf.at(i);
        if (c == '\r' || c == '\n') {
            out += "\r\n";
            if (c == '\r' && i + 1 < n && rtf.at(i + 1) == '\n')
                ++i;
        } else {
            out += c;
        }
    }
    if (!out.isEmpty() && !out.endsWith('\n'))
        out += "\r\n";
    return out;
}

void writeField(Writer &w, const CategoryFieldRecord &field, int id, bool freeform)
{
    w.line(u"            <Field id = \""_s + QString::number(id) + u"\" >"_s);
    w.line(u"                <FieldConfiguration>"_s);
    w.line(u"                    <FieldFieldType>                     = \"RICHEDIT\" </FieldFieldType>"_s);
    w.value(20, u"FieldDecriptionLineVisible"_s, 57, boolText(field.descriptionVisible));
    if (field.descriptionVisible) {
        w.value(20, u"FieldDecriptionLine"_s, 57, field.descriptionText);
        w.value(20, u"FieldDecriptionLineFontColor"_s, 57, categorycolor::toText(field.descriptionFontColor));
        w.value(20, u"FieldDecriptionLineBackgroundColor"_s, 57,
                categorycolor::toText(field.descriptionBackgroundColor));
    }
    w.line(u"                    <FieldFontColor>                     = \"ClBlack\" </FieldFontColor>"_s);
    w.value(20, u"FieldBackgroundColor"_s, 57, categorycolor::toText(field.backgroundColor));
    w.line(u"                    <FieldImportance>                    = \"AVERAGE\" </FieldImportance>"_s);
    w.line(u"                    <FieldWordWrap>                      = \"AUTOMATIC\" </FieldWordWrap>"_s);
    w.line(u"                </FieldConfiguration>"_s);
    if (freeform) {
        w.line(u"                <FieldPositon>"_s);
        w.value(20, u"Left"_s, 29, QString::number(field.left));
        w.value(20, u"Top"_s, 29, QString::number(field.top));
        w.value(20, u"Width"_s, 29, QString::number(field.width));
        w.value(20, u"Height"_s, 29, QString::number(field.height));
        w.line(u"                </FieldPositon>"_s);
    }
    w.line(u"                <FieldIsEmpty> = \""_s + boolText(field.isEmpty) + u"\" </FieldIsEmpty>"_s);
    if (!field.isEmpty) {
        w.line(u"                <FieldContent>"_s);
        w.bytes(normalizedRtf(field.rtf));
        w.line(u"                </FieldContent>"_s);
    }
    w.line(u"            </Field>"_s);
}

void writePageBlock(Writer &w, const CategoryPageRecord &page, int tabPosition)
{
    w.line(pageStart(tabPosition));
    w.line(u"            <PageConfiguration>"_s);
    w.value(16, u"PageName"_s, 56, page.name);
    if (page.titleVisible) {
        w.value(16, u"PageDescriptionLineVisible"_s, 56, boolText(true));
        w.value(16, u"PageDescriptionLineText"_s, 56, page.titleText);
        w.value(16, u"PageDescriptionLineFontColor"_s, 56, categorycolor::toText(page.titleFontColor));
        w.value(16, u"PageDescriptionLineBackgroundColor"_s, 56,
                categorycolor::toText(page.titleBackgroundColor));
    } else {
        w.line(
            u"                           <PageDescriptionLineVisible> = \"FALSE\" </PageDescriptionLineVisible>"_s);
    }
    w.value(16, u"PageDesign"_s, 56, designnames::getPageDesignString(page.design));
    w.line(u"                <PageFloating>                          = \"FALSE\" </PageFloating>"_s);
    w.line(u"            </PageConfiguration>"_s);
    const bool freeform = page.design == designnames::freeformDesign;
    int id = 1;
    for (const CategoryFieldRecord &field : page.fields) {
        if (field.visible)
            writeField(w, field, id++, freeform);
    }
    // The page's line ends with a carriage return alone: the writer always
    // steps back over the line feed before the next part.
    w.raw(u"        </Page>\r"_s);
}

} // namespace

bool rtfNestedTooDeep(const QByteArray &rtf)
{
    // The root group is level 1; escaped braces are text, not groups.
    int depth = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const char c = rtf.at(i);
        if (c == '\\')
            ++i;
        else if (c == '{' && ++depth >= rtfMaxDepth)
            return true;
        else if (c == '}' && depth > 0)
            --depth;
    }
    return false;
}

ReadResult read(const QByteArray &bytes)
{
    return Reader(bytes).run();
}

std::optional<CategoryPageRecord> readPageSection(const QStringList &lines, bool *beyondLimits)
{
    return Reader(lines).runPageSection(beyondLimits);
}

QByteArray emptyForm(int blankLines)
{
    Writer w;
    w.line(tagged::xmlDeclaration);
    w.line(tagged::kindComment(u"Category"_s));
    w.line(kRootOpen);
    w.line(kEmptyMarker);
    w.line(kRootClose);
    for (int i = 0; i < blankLines; ++i)
        w.line(u" "_s);
    return w.finish();
}

QByteArray writePage(const CategoryPageRecord &page, int tabPosition)
{
    Writer w;
    writePageBlock(w, page, tabPosition);
    return w.finish();
}

QByteArray write(const CategoryRecord &record)
{
    if (record.empty)
        return emptyForm();
    Writer w;
    w.line(tagged::xmlDeclaration);
    w.line(tagged::kindComment(u"Category"_s));
    w.line(kRootOpen);
    w.line(kNotEmptyMarker);
    w.line(QString());
    w.line(u"    <CategoryConfiguration>"_s);
    w.line(kInformation);
    w.value(12, u"categoryName"_s, 41, record.name);
    w.line(u"            <categoryVersion>            = \""_s + kCategoryFormatVersion +
           u"\" </categoryVersion>"_s);
    w.line(u"            <categoryImportance>         = \"AVERAGE\" </categoryImportance>"_s);
    w.line(u"            <categoryPasswordProtection> = \"FALSE\" </categoryPasswordProtection>"_s);
    w.line(u"        </CategoryInformation>"_s);
    w.line(u"    </CategoryConfiguration>"_s);
    w.line(QString());
    w.line(u"    <CategoryContent>"_s);
    int t = 1;
    for (const CategoryPageRecord &page : record.pages)
        writePageBlock(w, page, t++);
    w.line(u"    </CategoryContent>"_s);
    w.line(QString());
    w.line(kRootClose);
    return w.finish();
}

QString limitLineField(const QString &text)
{
    return text.size() > lineFieldMaxLength ? text.left(lineFieldMaxLength) : text;
}

} // namespace categoryfile
