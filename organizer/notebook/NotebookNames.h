#pragma once
// How the notebook's elements are addressed and named: the control names of
// a page's title line, description lines and text fields, the way back from
// such a name to page and field numbers, and the category file names.
// Pure functions; where a lookup can go wrong it answers a fallback and puts
// the message to show into `error` (when given).

#include "organizer/storage/Column.h"

#include <QList>
#include <QString>

class ColumnStore;

namespace names {

constexpr int categoryCount = 60;

// "page" + P + "Title", "page" + P + "de" + N, "page" + P + "rich" + N,
// "page" + P + "BackgroundImage", and the category buttons "Site" + n.
QString titleLineName(int page);
QString descriptionLineName(int page, int field);
QString textFieldName(int page, int field);
QString backgroundImageName(int page);
QString categoryButtonName(int number);

// Element kinds of getTypeOfQuirewellElement.
enum ElementKind { TitleLine = 0, DescriptionLine = 1, TextField = 2, UnknownElement = 3 };

// The page number from the 5th and 6th characters of the name (one or two
// digits after "page"); -1 if the 5th is no digit.
int getPageNumberOfQuirewellElement(const QString &name);
// 1 for a title line; otherwise the run of up to three digits at the end of
// the name. -1 with the "FATAL ERROR!" message if the name ends in no digit.
int getNumberOfQuirewellElement(const QString &name, bool isTitleLine, QString *error = nullptr);
// TextField for a rich-text control; otherwise TitleLine if the name holds
// "Title", else DescriptionLine.
ElementKind getTypeOfQuirewellElement(const QString &name, bool isRichText);

// The description line's name for a text field's name (its first "rich"
// becomes "de"), and the text field's name for a description's or title
// line's name (first "de" becomes "rich", then first "Title" becomes "rich1").
QString descriptionNameForTextField(const QString &textFieldName);
QString textFieldNameForDescriptionOrTitle(const QString &elementName);

// (column - 1) * 20 + number.
int categoryIndex(int column, int number);

// "01-05-Category.qww" for index 5, "02-09-..." for 29, "03-20-..." for 60;
// "Not Available" with an error for any other index.
QString getCategoryFilenameFromIndex1to60(int index, QString *error = nullptr);
QString getCategoryFilename(int column, int number, QString *error = nullptr);
QString getCategoryFileAndPath(const QString &programFolder, int column, int number,
                               QString *error = nullptr);
// The file names of the categories before and after an index over all columns.
QString getCategoryAbove(int actualCategoryIndex, QString *error = nullptr);
QString getCategoryBelow(int actualCategoryIndex, QString *error = nullptr);

// The last tab position t (0..49) showing notebook page `pageIndex`; 0 if none.
int notebookToTab(const QList<int> &tabToPage, int pageIndex);

// The name and colour word of a category of the shown column; with a column
// outside 1..3 an empty name or "NORMAL" and the error to show.
QString getCategoryName(const ColumnStore &columns, int column, int number, QString *error = nullptr);
QString getCategoryColorAsString(const ColumnStore &columns, int column, int number,
                                 QString *error = nullptr);

} // namespace names
