#pragma once
// What loading the actual category means for the notebook, decided from the
// file's read result alone: how many pages, their captions, titles, designs
// and fields, the layout records, which tab to select, and the messages of a
// file that cannot be used. The window only applies the plan to its controls.

#include "organizer/notebook/PageLayout.h"
#include "organizer/storage/CategoryFile.h"

#include <QList>
#include <QString>
#include <QStringList>

struct CategoryLoadPlan
{
    enum Outcome {
        Loaded,  // fill pages 1 … numberOfPages from record.pages
        Empty,   // the empty marker: clear the category, category design 6
        Missing, // no file: as Empty, and the file is created at once
        Damaged, // show the messages and end through the emergency exit
        Locked,  // show the message and end through the emergency exit
    };

    Outcome outcome = Loaded;
    CategoryRecord record;
    // The design codes and field flags of notebook pages 1 … 50.
    PageLayouts layouts;
    int numberOfPages = 2;
    // The tab captions, one per page ("-" for an unnamed page).
    QStringList captions;
    // Tab position to select after loading.
    int selectedTab = 0;
    // Error boxes to show in this order (Damaged and Locked only).
    QStringList errors;
    // What the file held beyond what is loaded (Loaded only).
    QStringList beyondLimits;
    // A line for the trace (Missing).
    QString trace;
};

// startingUp and actualPage: at start the tab of the page last used is
// selected again when the category still has it.
CategoryLoadPlan planCategoryLoad(const categoryfile::ReadResult &read, const QString &path, bool startingUp,
                                  int actualPage);
