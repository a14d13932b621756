#pragma once
// The tutorial categories are kept as small plain-text sources (tutorial/ at
// the top of the repository) and turned into category files at build time.
//
// A source is a list of lines. Lines starting with '#' are comments, except
// inside a field's text. Lines starting with '@' are directives:
//   @category NAME        the category's name (once, first)
//   @page CAPTION         starts a page; CAPTION is its tab caption
//   @design NAME          the page design by its file name (ONE_FIELD, …)
//   @title TEXT           the page's title line (a page without one hides it)
//   @field                starts the next text field of the page
//   @description TEXT     the field's description line
//   @background COLOUR    the field's background (a colour name or $00BBGGRR)
//   @rect L T W H         the field's rectangle on a FREEFORM page, in
//                         ten-thousandths of the notebook
// Every other line after @field is a paragraph of the field's text, with a
// little markup: "## " heads a paragraph as a heading, "- " makes a bullet,
// "1. " a numbered item; inline **bold**, *italic*, {red:coloured words} and
// [caption](target) links; a backslash keeps the next character as it is.

#include "organizer/storage/CategoryRecord.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class QTextDocument;

namespace tutorial {

struct SourceResult
{
    CategoryRecord record;
    // Empty when the source was read without a fault; else what was wrong,
    // with the line number.
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// Reads a source into the category record its file holds.
SourceResult parseSource(const QString &text);

// Fills `doc` with the field text given as markup lines. False (with `error`
// set) for markup that does not close.
bool buildDocument(const QStringList &lines, QTextDocument &doc, QString *error = nullptr);

// The font every tutorial text is written in.
QString textFontFamily();
constexpr int textPointSize = 10;
constexpr int headingPointSize = 12;

} // namespace tutorial
