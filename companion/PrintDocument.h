#pragma once
// What the print preview shows: a category read from its saved file, or one
// saved field, as a text document (title, page headings, descriptions and
// the fields' own rich text), so it paginates when printed and its text
// stays text in a PDF.

#include "organizer/storage/CategoryRecord.h"

#include <QByteArray>
#include <QString>

class QTextDocument;

namespace companion::printdoc {

// The whole category under its name. `fontName` is the document's font.
void buildCategory(QTextDocument &doc, const QString &categoryName, const CategoryRecord &category,
                   const QString &fontName);

// One field's rich text under its caption (the category name when the
// caption is empty).
void buildField(QTextDocument &doc, const QString &categoryName, const QString &caption,
                const QByteArray &rtf, const QString &fontName);

} // namespace companion::printdoc
