#pragma once
// The clipboard forms of a copied page (five lines naming it, then the page
// section exactly as the category file writes it) and of a copied category
// (six lines with its name and colour, then its whole file). Text from the
// clipboard comes from anywhere: it is read with the category file's reader
// and its limits before anything is taken from it.

#include "organizer/storage/CategoryRecord.h"
#include "organizer/storage/Column.h"

#include <QString>

#include <optional>

namespace categoryclipboard {

// The text put on the clipboard for the page at tab position `tabPosition`
// (1-based) with its tab caption.
QString pageToClipboardText(const CategoryPageRecord &page, const QString &caption, int tabPosition);

// A line of the text equals "<QuirewellPageCopyToClipboard>" (any letter case).
bool isQuirewellPageInClipboard(const QString &text);

struct ClipboardPage
{
    QString name; // "xxx" when the name line cannot be read
    // None when the page section has no configuration line ("Paste Error:
    // Page not found!") or cannot be read.
    std::optional<CategoryPageRecord> page;
};

// Reads a copied page; the caller has checked isQuirewellPageInClipboard.
// Fields numbered beyond 64 are left out, as the file reader does.
ClipboardPage readClipboardPage(const QString &text);

// The text put on the clipboard for a copied category: the header with its
// name and colour word, then the category's file as lines ended by CR LF.
QString categoryToClipboardText(const CategoryRecord &record, const QString &name, TCategoryColor color);

// A line of the text equals "<QuirewellCategoryCopyToClipboard>" (any letter case).
bool isQuirewellCategoryInClipboard(const QString &text);

struct ClipboardCategory
{
    // False: the text must not become a category file (no marker, no name
    // line, a damaged body, more than 50 pages or 64 fields).
    bool valid = false;
    QString problem; // why it was refused, for the trace
    QString name;
    // An unknown colour word gives the normal colour.
    TCategoryColor color = CATEGORYNORMAL;
    // The body as read; writing it again gives a file every reader takes.
    CategoryRecord record;
};

ClipboardCategory readClipboardCategory(const QString &text);

} // namespace categoryclipboard
