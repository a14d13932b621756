#include "organizer/notebook/PageMetrics.h"

#include <algorithm>
#include <cmath>

int roundHalfEven(double value)
{
    if (!std::isfinite(value))
        return 0;
    const double floorValue = std::floor(value);
    const double fraction = value - floorValue;
    double result = floorValue;
    if (fraction > 0.5)
        result = floorValue + 1.0;
    else if (fraction == 0.5)
        result = std::fmod(floorValue, 2.0) == 0.0 ? floorValue : floorValue + 1.0;
    result = std::clamp(result, -2147483648.0, 2147483647.0);
    return static_cast<int>(result);
}

namespace {
double cellSize(int extent, int border)
{
    const int usable = extent - border;
    return usable > 0 ? usable / 200.0 : 0.0;
}
} // namespace

int PageMetrics::snapToGridX(double x) const
{
    const double cell = gridCellWidth;
    if (cell <= 0.0)
        return 0;
    const int snapped = roundHalfEven(roundHalfEven(x / cell) * cell);
    const int minimum = roundHalfEven(cell);
    const int maximum = roundHalfEven(200.0 * cell);
    return std::min(std::max(snapped, minimum), maximum);
}

int PageMetrics::snapToGridY(double y) const
{
    const double cell = gridCellHeight;
    if (cell <= 0.0)
        return 0;
    const int snapped = roundHalfEven(roundHalfEven(y / cell) * cell);
    return std::max(snapped, roundHalfEven(cell));
}

PageMetrics PageMetrics::forNotebook(int notebookWidth, int notebookHeight, int windowHeight)
{
    PageMetrics m;
    m.notebookWidth = notebookWidth;
    m.notebookHeight = notebookHeight;
    m.gridCellWidth = cellSize(notebookWidth, 6);
    m.gridCellHeight = cellSize(notebookHeight, 5);
    const double cw = m.gridCellWidth;
    const double ch = m.gridCellHeight;
    m.descriptionOffset = roundHalfEven(11.0 * ch);

    // Small windows pull the page two pixels closer to the frame; large ones
    // leave a margin of two cells.
    if (windowHeight < 451) {
        m.pageLeft = roundHalfEven(cw) - 2;
        m.pageTitleTop = roundHalfEven(ch) - 2;
        m.pageWidth = roundHalfEven(199.0 * cw) - 4;
        m.pageHeight = m.snapToGridY(notebookHeight - m.pageTitleTop) - 4;
    } else if (windowHeight <= 750) {
        m.pageLeft = roundHalfEven(cw);
        m.pageTitleTop = roundHalfEven(ch);
        m.pageWidth = roundHalfEven(199.0 * cw);
        m.pageHeight = m.snapToGridY(notebookHeight - m.pageTitleTop);
    } else {
        m.pageLeft = roundHalfEven(2.0 * cw);
        m.pageTitleTop = roundHalfEven(2.0 * ch);
        m.pageWidth = roundHalfEven(197.0 * cw);
        m.pageHeight = m.snapToGridY(notebookHeight - m.pageTitleTop);
    }
    m.titleLineHeight = roundHalfEven(10.0 * ch);
    m.descriptionLineHeight = roundHalfEven(9.0 * ch);
    m.fieldAreaTop = m.snapToGridY(m.pageTitleTop + m.titleLineHeight + 4.0 * ch);
    m.fieldAreaHeight = m.snapToGridY(m.pageHeight - m.fieldAreaTop);
    return m;
}

PageMetrics PageMetrics::refittedToHeight(int newNotebookHeight) const
{
    PageMetrics m = *this;
    m.notebookHeight = newNotebookHeight;
    m.gridCellHeight = cellSize(newNotebookHeight, 5);
    const double ch = m.gridCellHeight;
    m.descriptionOffset = roundHalfEven(11.0 * ch);
    m.pageTitleTop = roundHalfEven(ch);
    m.pageHeight = m.snapToGridY(newNotebookHeight - m.pageTitleTop);
    m.titleLineHeight = roundHalfEven(10.0 * ch);
    m.descriptionLineHeight = roundHalfEven(9.0 * ch);
    m.fieldAreaTop = m.snapToGridY(m.pageTitleTop + m.titleLineHeight + 4.0 * ch);
    m.fieldAreaHeight = m.snapToGridY(m.pageHeight - m.fieldAreaTop);
    return m;
}
