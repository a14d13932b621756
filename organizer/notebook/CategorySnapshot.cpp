#include "organizer/notebook/CategorySnapshot.h"

#include "organizer/notebook/PageDesigns.h"

using namespace Qt::Literals::StringLiterals;

notebookrules::PageState pageState(const PageSnapshot &page, const QString &caption)
{
    notebookrules::PageState state;
    state.titleExists = page.titleExists;
    state.titleVisible = page.titleVisible;
    state.titleText = page.titleText;
    state.tabCaption = caption;
    for (const FieldSnapshot &f : page.fields)
        state.fields.append({f.visible, f.descriptionVisible, f.descriptionText, f.textEmpty});
    return state;
}

CategoryRecord recordForSaving(const CategorySnapshot &snapshot, const PageTabs &tabs,
                               const PageLayouts &layouts)
{
    CategoryRecord record;
    record.name = snapshot.name;
    const QList<int> order = tabs.pagesInTabOrder();

    QList<notebookrules::PageState> states;
    for (int t = 0; t < order.size(); ++t) {
        const int p = order.at(t);
        const QString caption = t < snapshot.captions.size() ? snapshot.captions.at(t) : u"-"_s;
        if (p >= 1 && p <= snapshot.pages.size())
            states.append(pageState(snapshot.pages.at(p - 1), caption));
        else
            states.append(notebookrules::PageState{false, false, {}, caption, {}});
    }
    if (notebookrules::checkIfWholeCategoryIsEmpty(snapshot.name, states)) {
        record.empty = true;
        return record;
    }

    for (int t = 0; t < order.size(); ++t) {
        const int p = order.at(t);
        CategoryPageRecord page;
        page.name = t < snapshot.captions.size() ? snapshot.captions.at(t) : u"-"_s;
        page.design = layouts.getPageDesign(p);
        if (p >= 1 && p <= snapshot.pages.size()) {
            const PageSnapshot &source = snapshot.pages.at(p - 1);
            page.titleVisible = source.titleExists && source.titleVisible;
            page.titleText = source.titleText;
            page.titleFontColor = source.titleFontColor;
            page.titleBackgroundColor = source.titleBackgroundColor;
            const int count =
                std::min<int>(PageDesigns::fieldCountForSaving(layouts.page(p)), int(source.fields.size()));
            for (int n = 1; n <= count; ++n) {
                const FieldSnapshot &f = source.fields.at(n - 1);
                CategoryFieldRecord field;
                field.visible = f.visible;
                field.descriptionVisible = f.descriptionVisible;
                field.descriptionText = f.descriptionText;
                field.descriptionFontColor = f.descriptionFontColor;
                field.descriptionBackgroundColor = f.descriptionBackgroundColor;
                field.backgroundColor = f.backgroundColor;
                if (page.design == designnames::freeformDesign) {
                    const TFieldLayout &stored = layouts.page(p).field(n);
                    field.left = stored.fieldLeft;
                    field.top = stored.fieldTop;
                    field.width = stored.fieldWidth;
                    field.height = stored.fieldHeight;
                }
                field.isEmpty = f.textEmpty;
                if (!field.isEmpty)
                    field.rtf = f.rtf;
                page.fields.append(field);
            }
        } else {
            page.titleVisible = false;
        }
        record.pages.append(page);
    }
    return record;
}
