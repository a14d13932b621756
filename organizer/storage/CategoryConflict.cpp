#include "organizer/storage/CategoryConflict.h"

#include "organizer/storage/CategoryFile.h"

#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace categoryconflict {

namespace {

bool holdsText(const CategoryPageRecord &page)
{
    if (page.titleVisible && !page.titleText.isEmpty())
        return true;
    for (const CategoryFieldRecord &field : page.fields) {
        if (!field.visible)
            continue;
        if (!field.isEmpty || (field.descriptionVisible && !field.descriptionText.isEmpty()))
            return true;
    }
    return false;
}

// Pages compare by what their file block holds, wherever they stand in the tabs.
QByteArray contentOf(const CategoryPageRecord &page)
{
    return categoryfile::writePage(page, 1);
}

} // namespace

QList<CategoryPageRecord> changedPages(const CategoryRecord &ours, const CategoryRecord &baseline,
                                       const CategoryRecord &theirs)
{
    QSet<QByteArray> known;
    for (const CategoryPageRecord &page : baseline.pages)
        known.insert(contentOf(page));
    for (const CategoryPageRecord &page : theirs.pages)
        known.insert(contentOf(page));
    QList<CategoryPageRecord> changed;
    for (const CategoryPageRecord &page : ours.pages) {
        if (holdsText(page) && !known.contains(contentOf(page)))
            changed.append(page);
    }
    return changed;
}

QString conflictCaption(const QString &name)
{
    const QString suffix = u" (conflict)"_s;
    return name.left(categoryfile::lineFieldMaxLength - suffix.size()) + suffix;
}

Merge merge(const CategoryRecord &theirs, const QList<CategoryPageRecord> &changed, const QString &name)
{
    Merge result;
    result.merged = theirs;
    if (result.merged.empty && !changed.isEmpty()) {
        // Their file holds the empty form: the changed pages become the category.
        result.merged = CategoryRecord{};
        result.merged.name = name;
    }
    for (const CategoryPageRecord &page : changed) {
        if (result.merged.pages.size() >= kMaxPages) {
            result.overflow.append(page);
            continue;
        }
        CategoryPageRecord added = page;
        added.name = conflictCaption(page.name);
        result.addedCaptions.append(added.name);
        result.merged.pages.append(added);
    }
    return result;
}

} // namespace categoryconflict
