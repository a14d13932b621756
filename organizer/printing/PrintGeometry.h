#pragma once
// The arithmetic of printing, kept apart so it is tested without a printer.

#include <QSize>
#include <QtGlobal>

namespace printing {

// a * b / c, multiplied first and rounded half away from zero (2812.5 -> 2813).
// 0 when c is 0.
qint64 mulDivRounded(qint64 a, qint64 b, qint64 c);

// The size a picture is printed at on a page: the page's width when the
// picture is relatively wider than the page, else the page's height, the
// other side in proportion (at least 1). Empty when the picture or the page
// is empty.
QSize printSize(const QSize &picture, const QSize &page);

// Rows that fit a list page of `pageHeight` tenths of a millimetre under the
// top margin of 100 and above the bottom margin of 200, rows 36 high; at
// least one, so that a small page still makes progress.
int listRowsPerPage(int pageHeight);

// Pages for `rows` rows (the header counts as one), at least one.
int listPageCount(int rows, int rowsPerPage);

} // namespace printing
