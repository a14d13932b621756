#pragma once
// The category file: bytes <-> CategoryRecord, byte-exact, no I/O inside.
// The reader walks the file in its own order (header, pages, fields, field
// content), so a line of a note's RTF that happens to look like one of the
// file's own lines is never taken for it; only the closing content line ends
// a note's RTF.

#include "organizer/storage/CategoryRecord.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace categoryfile {

struct ReadResult
{
    TCategoryLoadSaveState state = CATEGORY_LOADSAVEOKAY;
    CategoryRecord record;
    // The file held the empty marker: the category is cleared and gets the
    // layout of an empty category.
    bool emptyMarker = false;
    // What was wrong with a damaged file (for traces and the tool).
    QString problem;
    // The damage was a missing page start line ("Index for Page not found").
    bool pageIndexMissing = false;
    // What the file holds beyond what the notebook keeps (pages past the
    // 50th, fields past the 64th, names and lines longer than a line field,
    // rich text nested too deeply to show), one text per kind: the next save
    // would drop it, so the original is worth a copy first.
    QStringList beyondLimits;
    // More than 50 pages or a field numbered beyond 64: text from outside
    // (a copied category or page) is refused for it.
    bool pagesOrFieldsBeyondLimits = false;
};

// Groups nested this deep in a field's RTF are not shown (and so not saved
// again once the field was edited).
constexpr int rtfMaxDepth = 400;
// Whether the RTF opens a group at or beyond rtfMaxDepth.
bool rtfNestedTooDeep(const QByteArray &rtf);

// Reads a category file. A damaged file gives CATEGORY_ERRORINDEX with what
// could be read so far; it must not be saved over its file.
ReadResult read(const QByteArray &bytes);

// The full form of a category (or the five-line empty form when record.empty).
QByteArray write(const CategoryRecord &record);

// One page block as it appears inside the file (also the page part of the
// clipboard form of a copied page), for tab position `tabPosition` (1-based).
QByteArray writePage(const CategoryPageRecord &page, int tabPosition);

// Reads a page section on its own (as a copied page carries it): from the
// line above "            <PageConfiguration>" to the end. None when that
// line is missing or the section is damaged. `beyondLimits`, when given,
// tells whether fields beyond 64 were left out.
std::optional<CategoryPageRecord> readPageSection(const QStringList &lines, bool *beyondLimits = nullptr);

// The five lines of an empty category followed by `blankLines` lines holding a
// single blank (first-start files carry 6 of them, a file created for a
// missing category 56).
QByteArray emptyForm(int blankLines = 0);

// Title and description lines hold at most this many characters; longer text
// would not read back whole.
constexpr int lineFieldMaxLength = 250;
QString limitLineField(const QString &text);

} // namespace categoryfile
