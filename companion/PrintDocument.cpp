#include "companion/PrintDocument.h"

#include "platform/richtext/rtf/Rtf.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextImageFormat>

using namespace Qt::Literals::StringLiterals;

namespace companion::printdoc {

namespace {
constexpr int textPoints = 10;

QTextCharFormat headingFormat(const QString &fontName, int points)
{
    QTextCharFormat format;
    format.setFontFamilies({fontName});
    format.setFontPointSize(points);
    format.setFontWeight(QFont::Bold);
    format.setForeground(Qt::black);
    return format;
}

// A line of plain text in its own paragraph (never read as markup).
void addLine(QTextCursor &cursor, const QString &text, const QTextCharFormat &format, int spaceAbove)
{
    QTextBlockFormat block;
    block.setTopMargin(spaceAbove);
    block.setBottomMargin(4);
    if (cursor.block().length() > 1 || cursor.position() > 0)
        cursor.insertBlock(block, format);
    else {
        cursor.setBlockFormat(block);
        cursor.setBlockCharFormat(format);
    }
    cursor.insertText(text, format);
}

// The field's pictures live in the field's document; the print document
// needs its own copy of each.
void copyPictures(const QTextDocument &from, QTextDocument &to)
{
    for (QTextBlock block = from.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QString name = format.toImageFormat().name();
            const QVariant picture = from.resource(QTextDocument::ImageResource, QUrl(name));
            if (picture.isValid())
                to.addResource(QTextDocument::ImageResource, QUrl(name), picture);
        }
    }
}

void addRichText(QTextCursor &cursor, QTextDocument &doc, const QByteArray &rtf, const QString &fontName)
{
    QTextDocument field;
    QFont font(fontName);
    font.setPointSize(textPoints);
    field.setDefaultFont(font);
    Rtf::read(rtf, &field);
    copyPictures(field, doc);
    QTextBlockFormat block;
    block.setTopMargin(2);
    cursor.insertBlock(block, QTextCharFormat());
    cursor.insertFragment(QTextDocumentFragment(&field));
}

void prepare(QTextDocument &doc, const QString &fontName)
{
    doc.clear();
    QFont font(fontName);
    font.setPointSize(textPoints);
    doc.setDefaultFont(font);
    doc.setUndoRedoEnabled(false);
}
} // namespace

void buildCategory(QTextDocument &doc, const QString &categoryName, const CategoryRecord &category,
                   const QString &fontName)
{
    prepare(doc, fontName);
    QTextCursor cursor(&doc);
    addLine(cursor, categoryName.isEmpty() ? category.name : categoryName, headingFormat(fontName, 18), 0);
    for (const CategoryPageRecord &page : category.pages) {
        addLine(cursor, page.name, headingFormat(fontName, 14), 18);
        if (page.titleVisible && !page.titleText.isEmpty() && page.titleText != page.name)
            addLine(cursor, page.titleText, headingFormat(fontName, 12), 2);
        for (const CategoryFieldRecord &field : page.fields) {
            if (!field.visible)
                continue;
            const bool description = field.descriptionVisible && !field.descriptionText.isEmpty();
            if (description)
                addLine(cursor, field.descriptionText, headingFormat(fontName, textPoints + 1), 10);
            if (!field.isEmpty && !field.rtf.isEmpty())
                addRichText(cursor, doc, field.rtf, fontName);
        }
    }
}

void buildField(QTextDocument &doc, const QString &categoryName, const QString &caption,
                const QByteArray &rtf, const QString &fontName)
{
    prepare(doc, fontName);
    QTextCursor cursor(&doc);
    addLine(cursor, caption.isEmpty() ? categoryName : caption, headingFormat(fontName, 14), 0);
    addRichText(cursor, doc, rtf, fontName);
}

} // namespace companion::printdoc
