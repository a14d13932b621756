#include "organizer/notebook/NotebookRules.h"

#include "organizer/storage/CategoryDesignNames.h"

using namespace Qt::Literals::StringLiterals;

namespace notebookrules {

namespace {

bool isBlankChar(QChar c)
{
    // Blanks and control characters, and the paragraph and line separators a
    // rich-text document uses for its line breaks.
    return c.unicode() <= 0x20 || c.unicode() == 0x7F || c.unicode() == 0x2028 || c.unicode() == 0x2029;
}

bool isBlankOrDash(const QString &caption)
{
    if (isBlank(caption))
        return true;
    qsizetype start = 0, end = caption.size();
    while (start < end && isBlankChar(caption.at(start)))
        ++start;
    while (end > start && isBlankChar(caption.at(end - 1)))
        --end;
    return end - start == 1 && caption.at(start) == u'-';
}

bool fieldEmpty(const FieldState &f)
{
    return f.textEmpty && (!f.descriptionVisible || isBlank(f.descriptionText));
}

} // namespace

bool isBlank(const QString &text)
{
    for (QChar c : text) {
        if (!isBlankChar(c))
            return false;
    }
    return true;
}

bool checkIfTextFieldIsEmpty(const QString &plainText, bool hasEmbeddedObjects)
{
    return !hasEmbeddedObjects && isBlank(plainText);
}

bool checkIfFieldsEmptyOnPageBeginningWith(const PageState &page, int from, int to)
{
    if (from < 1)
        return true; // there is no field 0: the walk ends before it starts
    for (int n = from; n <= to && n <= page.fields.size(); ++n) {
        if (!fieldEmpty(page.fields.at(n - 1)))
            return false;
    }
    return true;
}

bool checkIfPageIsEmpty(const PageState &page)
{
    const bool titleEmpty = !page.titleExists || !page.titleVisible || isBlank(page.titleText);
    return titleEmpty && isBlankOrDash(page.tabCaption) &&
           checkIfFieldsEmptyOnPageBeginningWith(page, 1, kMaxFields);
}

bool checkIfWholeCategoryIsEmpty(const QString &categoryName, const QList<PageState> &pagesInTabOrder)
{
    if (!isBlank(categoryName))
        return false;
    for (const PageState &page : pagesInTabOrder) {
        if (!checkIfPageIsEmpty(page))
            return false;
    }
    return true;
}

Element getFirstFieldOfPage(const PageState &page)
{
    if (!page.fields.isEmpty() && page.fields.first().descriptionVisible)
        return {Element::Description, 1};
    return {Element::TextField, 1};
}

Element getFirstElementOfPage(const PageState &page)
{
    if (page.titleExists && page.titleVisible)
        return {Element::Title, 1};
    return getFirstFieldOfPage(page);
}

int getLastVisibleTextFieldOfPage(const PageState &page)
{
    int last = 0;
    for (int n = 1; n <= page.fields.size(); ++n) {
        if (page.fields.at(n - 1).visible)
            last = n;
    }
    return last;
}

Element getNextFieldOfPage(const PageState &page, int number)
{
    if (number == getLastVisibleTextFieldOfPage(page))
        return {};
    const int next = number + 1;
    if (next < 1 || next > page.fields.size())
        return {};
    const FieldState &f = page.fields.at(next - 1);
    if (f.descriptionVisible)
        return {Element::Description, next};
    if (f.visible)
        return {Element::TextField, next};
    return {};
}

void applyLoadedPage(TPageLayout &layout, const CategoryPageRecord &page)
{
    layout.pageDesign = page.design;
    const bool freeform = page.design == designnames::freeformDesign;
    int n = 1;
    for (const CategoryFieldRecord &f : page.fields) {
        if (n > kMaxFields)
            break;
        TFieldLayout &field = layout.field(n++);
        field.fieldVisible = true;
        field.fieldHasDescription = f.descriptionVisible;
        if (freeform) {
            field.fieldLeft = f.left;
            field.fieldTop = f.top;
            field.fieldWidth = f.width;
            field.fieldHeight = f.height;
        }
    }
    for (; n <= kMaxFields; ++n) {
        TFieldLayout &field = layout.field(n);
        field.fieldHasDescription = true;
        field.fieldVisible = false;
    }
}

} // namespace notebookrules
