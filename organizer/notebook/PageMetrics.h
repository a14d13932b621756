#pragma once
// The page grid: every notebook page is divided into 200 x 200 cells, and
// fields, titles and description lines are placed on whole cells so that
// layouts keep their proportions at every window size and zoom.

#include <QRect>

// Rounds to the nearest integer, halves to the even neighbour (banker's rounding).
int roundHalfEven(double value);

struct PageMetrics
{
    // The notebook's client area the metrics were computed for.
    int notebookWidth = 0;
    int notebookHeight = 0;

    double gridCellWidth = 0.0;
    double gridCellHeight = 0.0;
    int pageLeft = 0;
    int pageTitleTop = 0;
    int pageWidth = 0;
    int pageHeight = 0;
    int titleLineHeight = 0;
    int descriptionLineHeight = 0;
    int descriptionOffset = 0;
    int fieldAreaTop = 0;
    int fieldAreaHeight = 0;

    // Rounds a pixel offset to whole grid cells: at least one cell, at most the
    // full 200 cells across.
    int snapToGridX(double x) const;
    // The same downwards: at least one cell, no upper limit.
    int snapToGridY(double y) const;

    QRect titleLineRect() const { return {pageLeft, pageTitleTop, pageWidth, titleLineHeight}; }
    QRect fieldArea() const { return {pageLeft, fieldAreaTop, pageWidth, fieldAreaHeight}; }
    // A shown description line sits directly above its field, as wide as it.
    QRect descriptionRectFor(const QRect &field) const
    {
        return {field.left(), field.top() - descriptionOffset, field.width(), descriptionLineHeight};
    }

    // Metrics of the start-up scaling for a notebook of the given client size in
    // a window of the given height (the page frame depends on the window height).
    static PageMetrics forNotebook(int notebookWidth, int notebookHeight, int windowHeight);

    // The vertical metrics recomputed after the notebook height changed (tool
    // bars shown or hidden); the horizontal ones stay as they are. The title
    // then always starts one cell down, whatever the window height.
    PageMetrics refittedToHeight(int newNotebookHeight) const;

    friend bool operator==(const PageMetrics &, const PageMetrics &) = default;
};
