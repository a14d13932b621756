#pragma once
// The catalogue of page designs: code 1 is the freeform design with stored
// rectangles, codes 2 … 25 are arrangements of 1 to 9 fields computed from
// the page metrics, so they follow the window size and zoom.

#include "organizer/notebook/PageLayout.h"
#include "organizer/notebook/PageMetrics.h"
#include "organizer/storage/CategoryDesignNames.h"

#include <QList>
#include <QRect>
#include <QString>

namespace PageDesigns {

constexpr int kOneField = 2;

// The name written into category files; "Error Design!" for unknown codes.
QString getPageDesignString(int design);
// Exact, case-sensitive match against the names of codes 1 … 25; 0 otherwise.
int getPageDesignBYString(const QString &name);
// Fields of a design: 64 for freeform, 0 for undefined or unknown codes.
int getFieldNumberByPageDesign(int design);

struct FieldPlacement
{
    int number = 0; // text field number on the page
    QRect rect;     // in notebook client pixels
    bool withDescription = false;

    friend bool operator==(const FieldPlacement &, const FieldPlacement &) = default;
};

// The fields of a predefined design (2 … 25) in the order they are placed;
// empty for any other code.
QList<FieldPlacement> predefinedFields(int design, const PageMetrics &metrics);

// What laying out a page means for its controls, computed without widgets.
struct PagePlan
{
    int page = 0;
    int design = 0;
    // Only false for a page whose code the catalogue does not know and that
    // has no loaded fields: its fields are left untouched.
    bool arrangesFields = true;
    QRect titleLine;
    // Fields to show, each with its rectangle and description state.
    QList<FieldPlacement> shown;
    // Fields (that exist) to hide together with their description lines.
    QList<int> hidden;
};

// The pure core of laying out page `page` with `design`: fills the plan and
// updates the page's layout record (design code, cleared flags of the fields
// a predefined design does not use). existingFields is the number of text
// fields the page has (they exist as 1 … existingFields).
//
// A page whose design is undefined (an unknown name in its file) still shows
// the fields the file flagged visible, laid out like the predefined design
// with that many fields, so that nothing loaded disappears or is dropped by
// the next save.
PagePlan makePageDesign(int page, int design, const PageMetrics &metrics, TPageLayout &layout,
                        int existingFields);

// The text fields 1 … n a save writes for a page (the visible ones among
// them): the design's field count, or all 64 for an undefined page whose
// loaded fields are kept.
int fieldCountForSaving(const TPageLayout &layout);

// ---- Category designs -------------------------------------------------------

constexpr int kCategoryDesignCount = 11;
// The layout of a new, empty or cleared category.
constexpr int kEmptyCategoryDesign = 6;

// The page designs of category design 1 … 11 in page order; empty otherwise.
QList<int> categoryDesignPages(int categoryDesign);

struct CategoryDesignPlan
{
    bool known = false;
    // The designs of pages 1 … n (all other pages get 0).
    QList<int> pageDesigns;
    int numberOfPages = 0;
    // Designs 4 … 11 select the first tab; 1 … 3 leave the selection.
    bool selectFirstTab = false;
};

// The pure core of applying a category design: resets every page's code to 0
// in `layouts` and sets those of the design's pages. The caller resets the
// tab-to-page map, sets the number of pages and lays out the pages.
CategoryDesignPlan makeCategoryDesign(int categoryDesign, PageLayouts &layouts);

bool checkIfOnePageIsThisFormat(const PageLayouts &layouts, int design);
// The category design 1 … 11 that the category matches, else 0.
int getCategoryDesign(const PageLayouts &layouts, int numberOfPages);

// ---- The two choosers -------------------------------------------------------

enum class PageDesignDecision {
    NothingToDo,  // same design chosen
    Apply,        // apply at once
    AskFirst,     // fields with text would go: ask the fewer-fields question
    NotSupported, // code 0 chosen: show the not-supported message
};

// usedFields: for a freeform page the number of its visible text fields, else
// the field count of its design. fieldsEmpty(from, to) tells whether the fields
// from … to and their shown description lines are empty.
template<typename FieldsEmpty>
PageDesignDecision choosePageDesign(int current, int chosen, int usedFields, FieldsEmpty fieldsEmpty)
{
    if (chosen == current)
        return PageDesignDecision::NothingToDo;
    const int newCount = getFieldNumberByPageDesign(chosen);
    const bool fits = newCount >= usedFields || fieldsEmpty(newCount + 1, usedFields);
    if (chosen == designnames::undefinedDesign)
        return fits ? PageDesignDecision::NotSupported : PageDesignDecision::AskFirst;
    return fits ? PageDesignDecision::Apply : PageDesignDecision::AskFirst;
}

QString fewerFieldsQuestion();
QString notSupportedMessage(); // for a chosen code 0

enum class CategoryDesignDecision {
    NothingToDo, // 0 or the current design
    AskFirst,    // ask the delete question, then apply
};

CategoryDesignDecision mnuCategoryDesignClick(int current, int chosen);
// The question before the category is cleared, with the category's name.
QString categoryDesignQuestion(const QString &categoryName);
QString categoryDesignNotSupportedMessage();
// After applying: the selected tab's caption is the category's name, or "-".
QString captionAfterCategoryDesign(const QString &categoryName);

} // namespace PageDesigns
