#pragma once
// The clipboard form of a copied page: five lines naming it, then the page
// section exactly as the category file writes it.

#include "organizer/storage/CategoryRecord.h"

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
ClipboardPage readClipboardPage(const QString &text);

} // namespace categoryclipboard
