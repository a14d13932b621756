#pragma once
// When a field, a page or a whole category counts as empty, and how focus
// walks the fields of a page, decided over plain page states so the rules
// are tested without widgets. The window fills a PageState from its controls.

#include "organizer/notebook/PageLayout.h"
#include "organizer/storage/CategoryRecord.h"

#include <QList>
#include <QString>

namespace notebookrules {

// True when the text holds nothing but blanks and control characters (what
// is left after trimming both ends).
bool isBlank(const QString &text);

// checkIfTextFieldIsEmpty: blank text and no embedded object (a picture).
bool checkIfTextFieldIsEmpty(const QString &plainText, bool hasEmbeddedObjects);

struct FieldState
{
    bool visible = false;
    bool descriptionVisible = false;
    QString descriptionText;
    // checkIfTextFieldIsEmpty of the text field.
    bool textEmpty = true;
};

struct PageState
{
    bool titleExists = true;
    bool titleVisible = false;
    QString titleText;
    QString tabCaption = QStringLiteral("-");
    // The text fields that exist, field 1 first.
    QList<FieldState> fields;
};

// Fields from … to (while they exist) are empty, each with its shown
// description line.
bool checkIfFieldsEmptyOnPageBeginningWith(const PageState &page, int from, int to);
// Title hidden or blank, caption blank or "-", and all fields empty.
bool checkIfPageIsEmpty(const PageState &page);
// A blank name and every page (in tab order) empty.
bool checkIfWholeCategoryIsEmpty(const QString &categoryName, const QList<PageState> &pagesInTabOrder);

// An element of a page: its title line, a description line or a text field.
struct Element
{
    enum Kind { None, Title, Description, TextField };
    Kind kind = None;
    int number = 0; // field number (1 for the title)

    friend bool operator==(const Element &, const Element &) = default;
};

// Description line 1 if it is visible, else text field 1.
Element getFirstFieldOfPage(const PageState &page);
// The title line if it exists and is visible, else the first field.
Element getFirstElementOfPage(const PageState &page);
// The number of the last visible text field, 0 if none.
int getLastVisibleTextFieldOfPage(const PageState &page);
// After field `number`: none for the last visible text field; else the next
// field's description line if visible, else that text field if visible, else none.
Element getNextFieldOfPage(const PageState &page, int number);

// What loading a page sets in its layout record: the design, and for the
// fields the file listed their description flag and (freeform) rectangle;
// all further fields hidden with the description flag set.
void applyLoadedPage(TPageLayout &layout, const CategoryPageRecord &page);

} // namespace notebookrules
