#include "organizer/notebook/CategorySnapshot.h"

#include "organizer/notebook/PageDesigns.h"
#include "organizer/storage/CategoryFile.h"

#include <array>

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

PageSnapshot snapshotOfUnbuiltPage(int page, const CategoryPageRecord &record, TPageLayout layout,
                                   const PageMetrics &metrics)
{
    // Loading makes the title line and, for every field of the record, a
    // description line and a text field, all hidden, in black on white; the
    // design then shows and hides them (and makes the fields it shows).
    const int loaded = std::min<int>(int(record.fields.size()), kMaxFields);
    const PageDesigns::PagePlan plan =
        PageDesigns::makePageDesign(page, record.design, metrics, layout, loaded);
    int made = loaded;
    std::array<bool, kMaxFields> fieldShown{};
    std::array<bool, kMaxFields> lineShown{};
    auto at = [](int n) { return std::size_t(n - 1); };
    if (plan.arrangesFields) {
        for (const PageDesigns::FieldPlacement &place : plan.shown) {
            if (place.number < 1 || place.number > kMaxFields)
                continue;
            made = std::max(made, place.number);
            fieldShown.at(at(place.number)) = true;
            lineShown.at(at(place.number)) = place.withDescription;
        }
        for (int n : plan.hidden) {
            if (n >= 1 && n <= made) {
                fieldShown.at(at(n)) = false;
                lineShown.at(at(n)) = false;
            }
        }
    }
    if (record.design >= 2 && record.design <= designnames::lastDesign) {
        for (int n = PageDesigns::getFieldNumberByPageDesign(record.design) + 1; n <= made; ++n) {
            fieldShown.at(at(n)) = false;
            lineShown.at(at(n)) = false;
        }
    }

    PageSnapshot snapshot;
    snapshot.titleExists = true;
    snapshot.titleVisible = record.titleVisible;
    if (record.titleVisible) {
        snapshot.titleText = categoryfile::limitLineField(record.titleText);
        snapshot.titleFontColor = record.titleFontColor;
        snapshot.titleBackgroundColor = record.titleBackgroundColor;
    }
    for (int n = 1; n <= made; ++n) {
        FieldSnapshot field;
        field.visible = fieldShown.at(at(n));
        field.descriptionVisible = lineShown.at(at(n));
        if (n <= loaded) {
            const CategoryFieldRecord &source = record.fields.at(n - 1);
            if (field.descriptionVisible && source.descriptionVisible) {
                field.descriptionText = categoryfile::limitLineField(source.descriptionText);
                field.descriptionFontColor = source.descriptionFontColor;
                field.descriptionBackgroundColor = source.descriptionBackgroundColor;
            }
            field.backgroundColor = source.backgroundColor;
            // The text waits as loaded until the field is shown.
            if (!source.isEmpty) {
                field.textEmpty = false;
                field.rtf = source.rtf;
            }
        }
        snapshot.fields.append(field);
    }
    return snapshot;
}
