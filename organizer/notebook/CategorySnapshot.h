#pragma once
// The notebook's controls as plain values at the moment of a save: the window
// reads its title lines, description lines and text fields into a snapshot,
// and the record the category file is written from follows from it (pages in
// tab order, the fields the design uses, hidden ones skipped, freeform
// rectangles as the page layouts hold them, the empty form when nothing is in it).

#include "organizer/notebook/NotebookRules.h"
#include "organizer/notebook/PageLayout.h"
#include "organizer/notebook/PageMetrics.h"
#include "organizer/notebook/PageTabs.h"
#include "organizer/storage/CategoryRecord.h"

#include <QByteArray>
#include <QList>
#include <QString>

struct FieldSnapshot
{
    bool visible = false;
    bool descriptionVisible = false;
    QString descriptionText;
    categorycolor::Value descriptionFontColor = categorycolor::clBlack;
    categorycolor::Value descriptionBackgroundColor = categorycolor::clWhite;
    categorycolor::Value backgroundColor = categorycolor::clWhite;
    bool textEmpty = true;
    QByteArray rtf; // the field's RTF (the loaded bytes when it was not edited)
};

struct PageSnapshot
{
    bool titleExists = true;
    bool titleVisible = false;
    QString titleText;
    categorycolor::Value titleFontColor = categorycolor::clBlack;
    categorycolor::Value titleBackgroundColor = categorycolor::clWhite;
    // The text fields that exist on the notebook page, field 1 first.
    QList<FieldSnapshot> fields;
};

struct CategorySnapshot
{
    QString name;              // from the column file
    QList<PageSnapshot> pages; // notebook pages 1 … createdPageCount
    QStringList captions;      // tab captions, tab 0 first
};

// The record to write: pages in tab order, each with the fields its design
// uses (all loaded fields for an undefined design). Freeform rectangles come
// from the layouts, which the layout editor keeps up to date: converting the
// pixels back would let them drift by rounding at every save.
CategoryRecord recordForSaving(const CategorySnapshot &snapshot, const PageTabs &tabs,
                               const PageLayouts &layouts);

// The emptiness view of one notebook page with its tab caption.
notebookrules::PageState pageState(const PageSnapshot &page, const QString &caption);

// A page loaded from `record` into a notebook page that had no controls and
// laid out by its design, as a snapshot would read it from the controls,
// without making any: `layout` is the page's layout record as the load left
// it (the design already applied; it is not changed here).
PageSnapshot snapshotOfUnbuiltPage(int page, const CategoryPageRecord &record, TPageLayout layout,
                                   const PageMetrics &metrics);
