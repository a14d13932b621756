#pragma once
// When another instance saved the category while this one edited it, its file
// is kept and this instance's changed pages are added to it as new pages, so
// neither side's text is lost. Plain records only, no I/O.

#include "organizer/storage/CategoryRecord.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace categoryconflict {

// The pages of `ours` that hold text and were neither in `baseline` (the
// category as this instance loaded or last saved it) nor are in `theirs` now.
QList<CategoryPageRecord> changedPages(const CategoryRecord &ours, const CategoryRecord &baseline,
                                       const CategoryRecord &theirs);

// A page's caption once it was added beside the other instance's pages:
// "<name> (conflict)", kept within a line field's length.
QString conflictCaption(const QString &name);

struct Merge
{
    // Their category with as many of the changed pages added as fit.
    CategoryRecord merged;
    // The captions of the pages added to it.
    QStringList addedCaptions;
    // The changed pages beyond the page limit (for a copy beside the file).
    QList<CategoryPageRecord> overflow;
};
Merge merge(const CategoryRecord &theirs, const QList<CategoryPageRecord> &changed, const QString &name);

} // namespace categoryconflict
