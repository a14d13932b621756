#include "organizer/printing/PrintGeometry.h"

#include <algorithm>

namespace printing {

qint64 mulDivRounded(qint64 a, qint64 b, qint64 c)
{
    if (c == 0)
        return 0;
    const qint64 product = a * b;
    const bool negative = (product < 0) != (c < 0);
    const qint64 p = product < 0 ? -product : product;
    const qint64 d = c < 0 ? -c : c;
    const qint64 rounded = (2 * p + d) / (2 * d);
    return negative ? -rounded : rounded;
}

QSize printSize(const QSize &picture, const QSize &page)
{
    if (picture.isEmpty() || page.isEmpty())
        return {};
    // w / h > pw / ph, compared without dividing.
    const bool wider = qint64(picture.width()) * page.height() > qint64(page.width()) * picture.height();
    // A very flat or very narrow picture keeps at least one dot across.
    if (wider)
        return {page.width(),
                int(std::max<qint64>(1, mulDivRounded(picture.height(), page.width(), picture.width())))};
    return {int(std::max<qint64>(1, mulDivRounded(picture.width(), page.height(), picture.height()))),
            page.height()};
}

int listRowsPerPage(int pageHeight)
{
    return std::max(1, (pageHeight - 300) / 36);
}

int listPageCount(int rows, int rowsPerPage)
{
    if (rowsPerPage < 1)
        rowsPerPage = 1;
    return std::max(1, (rows + rowsPerPage - 1) / rowsPerPage);
}

} // namespace printing
