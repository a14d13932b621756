#pragma once
// PrintStringGrid: a list of rows printed as a table under a title, in
// portrait or landscape, with "Page: n of m" at the foot of every page.
// Lengths on the page are tenths of a millimetre; a column is as wide as on
// the screen, three tenths of a millimetre per pixel.

#include <QList>
#include <QPageLayout>
#include <QString>
#include <QStringList>

class QPrinter;

namespace printing {

struct PrintTable
{
    QString title;
    // The width of each column on the screen in pixels; a hidden column has
    // -1 and is not printed at all.
    QList<int> columnWidths;
    // Row 0 is the header; each row holds one text per column.
    QList<QStringList> rows;
};

// Prints the table into the printer, which is already chosen. Only the
// visible columns are printed, each cell within its own column (a text too
// long for it is cut off with an ellipsis), and each page holds at least one
// row however small it is. False when the printer could not start or end
// the document.
bool PrintStringGrid(QPrinter &printer, const PrintTable &table, QPageLayout::Orientation orientation);

} // namespace printing
