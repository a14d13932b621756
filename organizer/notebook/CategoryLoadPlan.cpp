#include "organizer/notebook/CategoryLoadPlan.h"

#include "organizer/diagnostics/ErrorMessages.h"
#include "organizer/notebook/NotebookRules.h"
#include "organizer/notebook/PageDesigns.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The layout of a new, empty or cleared category.
void emptyCategory(CategoryLoadPlan &plan)
{
    const PageDesigns::CategoryDesignPlan design =
        PageDesigns::makeCategoryDesign(PageDesigns::kEmptyCategoryDesign, plan.layouts);
    plan.numberOfPages = design.numberOfPages;
    plan.captions = QStringList(plan.numberOfPages, u"-"_s);
}

// At start the page last used is shown again when the category still has it,
// whether the file was read, found empty or created.
int tabToSelect(int numberOfPages, bool startingUp, int actualPage)
{
    return startingUp && numberOfPages >= actualPage && actualPage >= 1 ? actualPage - 1 : 0;
}

} // namespace

CategoryLoadPlan planCategoryLoad(const categoryfile::ReadResult &read, const QString &path, bool startingUp,
                                  int actualPage)
{
    CategoryLoadPlan plan;
    switch (read.state) {
    case CATEGORY_ERRORLOCKED:
        plan.outcome = CategoryLoadPlan::Locked;
        plan.errors.append(diagnostics::loadErrorLockedText(path));
        return plan;
    case CATEGORY_ERRORINDEX:
        plan.outcome = CategoryLoadPlan::Damaged;
        if (read.pageIndexMissing)
            plan.errors.append(u"Load Error: Index for Page not found in: "_s + path);
        plan.errors.append(diagnostics::loadErrorDamagedText(path));
        return plan;
    case CATEGORY_ERRORNOTEXISTS:
        plan.outcome = CategoryLoadPlan::Missing;
        plan.trace = u"Exception: Category "_s + path + u" not found. It'll be created!"_s;
        emptyCategory(plan);
        plan.selectedTab = tabToSelect(plan.numberOfPages, startingUp, actualPage);
        return plan;
    case CATEGORY_LOADSAVEOKAY:
        break;
    }
    if (read.emptyMarker) {
        plan.outcome = CategoryLoadPlan::Empty;
        emptyCategory(plan);
        plan.selectedTab = tabToSelect(plan.numberOfPages, startingUp, actualPage);
        return plan;
    }

    plan.outcome = CategoryLoadPlan::Loaded;
    plan.record = read.record;
    plan.beyondLimits = read.beyondLimits;
    const int pages = int(std::min<qsizetype>(plan.record.pages.size(), kMaxPages));
    for (int p = 1; p <= pages; ++p) {
        const CategoryPageRecord &page = plan.record.pages.at(p - 1);
        notebookrules::applyLoadedPage(plan.layouts.page(p), page);
        plan.captions.append(page.name);
    }
    plan.numberOfPages = pages > 0 ? pages : 2;
    while (plan.captions.size() < plan.numberOfPages)
        plan.captions.append(u"-"_s);
    plan.selectedTab = tabToSelect(plan.numberOfPages, startingUp, actualPage);
    return plan;
}
