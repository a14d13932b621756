#pragma once
// The per-page layout record of the loaded category: the design code of each
// notebook page and the stored state of its 64 text fields. Only freeform
// pages use the stored rectangles; predefined designs compute theirs afresh.

#include "organizer/storage/CategoryRecord.h"

#include <QtGlobal>

#include <array>

// Title and description lines hold at most this many characters, so that the
// tagged-text reader always reads them back whole.
constexpr int kLineFieldMaxLength = 250;

struct TFieldLayout
{
    bool fieldHasDescription = true;
    bool fieldVisible = false;
    // Ten-thousandths of the notebook's width (left, width) and height (top, height).
    qint32 fieldLeft = 0;
    qint32 fieldTop = 0;
    qint32 fieldWidth = 0;
    qint32 fieldHeight = 0;

    friend bool operator==(const TFieldLayout &, const TFieldLayout &) = default;
};

struct TPageLayout
{
    quint8 pageDesign = 0;
    std::array<TFieldLayout, kMaxFields> pageFields{}; // index 0 is field 1

    TFieldLayout &field(int number) { return pageFields.at(static_cast<size_t>(number - 1)); }
    const TFieldLayout &field(int number) const { return pageFields.at(static_cast<size_t>(number - 1)); }

    friend bool operator==(const TPageLayout &, const TPageLayout &) = default;
};

// pageLayouts: one record per notebook page number 1 … 50.
struct PageLayouts
{
    std::array<TPageLayout, kMaxPages> pages{}; // index 0 is page 1

    TPageLayout &page(int number) { return pages.at(static_cast<size_t>(number - 1)); }
    const TPageLayout &page(int number) const { return pages.at(static_cast<size_t>(number - 1)); }
    quint8 getPageDesign(int number) const
    {
        return number >= 1 && number <= kMaxPages ? page(number).pageDesign : quint8(0);
    }
};
