#include "organizer/printing/ListPrinter.h"

#include "organizer/printing/PrintGeometry.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace printing {

namespace {
constexpr int topMargin = 100;
constexpr int bottomMargin = 200;
constexpr int rowHeight = 36;
constexpr int rowsTop = 110;
constexpr int titleTop = 20;
constexpr int titleHeight = 48;
constexpr int footerAboveBottom = 160;
constexpr int lineWidth = 5;
// A cell's text keeps this much room to the next column.
constexpr int cellGap = 10;

// Tenths of a millimetre on the device.
class Units
{
public:
    explicit Units(int dotsPerInch) : m_dpi(dotsPerInch > 0 ? dotsPerInch : 72) {}
    int px(int tenths) const { return int(std::lround(double(tenths) * m_dpi / 254.0)); }
    int tenths(int pixels) const { return int(double(pixels) / m_dpi * 25.4) * 10; }

private:
    int m_dpi;
};

QFont sized(QFont font, int pixels, bool bold = false)
{
    font.setPixelSize(std::max(1, pixels));
    font.setBold(bold);
    return font;
}
} // namespace

bool PrintStringGrid(QPrinter &printer, const PrintTable &table, QPageLayout::Orientation orientation)
{
    printer.setPageOrientation(orientation);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;

    const Units units(printer.resolution());
    // The printable area, so that the foot of the page is on the paper.
    const int pageWidth = units.tenths(printer.width());
    const int pageHeight = units.tenths(printer.height());
    const int rowsPerPage = listRowsPerPage(pageHeight);
    const int rowCount = int(table.rows.size());
    const int pages = listPageCount(rowCount, rowsPerPage);
    const QFont base = painter.font();
    const QRect paper(0, 0, units.px(pageWidth), units.px(pageHeight));

    for (int page = 1; page <= pages; ++page) {
        if (page > 1)
            printer.newPage();
        painter.setClipping(false);
        painter.setPen(Qt::black);

        painter.setFont(sized(base, units.px(titleHeight * 4 / 5)));
        painter.drawText(QRect(0, units.px(titleTop), paper.width(), units.px(titleHeight)),
                         Qt::AlignHCenter | Qt::AlignTop, table.title);

        painter.setPen(QPen(Qt::black, units.px(lineWidth)));
        painter.drawLine(0, units.px(topMargin), paper.width(), units.px(topMargin));
        painter.drawLine(0, units.px(pageHeight - bottomMargin), paper.width(),
                         units.px(pageHeight - bottomMargin));
        painter.setPen(Qt::black);

        painter.setFont(sized(base, units.px(rowHeight * 4 / 5)));
        painter.drawText(
            QRect(0, units.px(pageHeight - footerAboveBottom), paper.width(), units.px(rowHeight)),
            Qt::AlignHCenter | Qt::AlignTop, u"Page: %1 of %2"_s.arg(page).arg(pages));

        const int first = (page - 1) * rowsPerPage;
        const int last = std::min(rowCount, first + rowsPerPage);
        for (int row = first; row < last; ++row) {
            const QFont font = sized(base, units.px(rowHeight * 4 / 5), row == 0);
            painter.setFont(font);
            const QFontMetrics metrics = painter.fontMetrics();
            const int y = units.px(rowsTop + (row - first) * rowHeight);
            const QStringList &cells = table.rows.at(row);
            int x = 0;
            for (int column = 0; column < table.columnWidths.size(); ++column) {
                const int width = table.columnWidths.at(column);
                if (width < 0)
                    continue; // a hidden column takes no room
                const QRect cell(units.px(x), y, units.px(width * 3), units.px(rowHeight));
                x += width * 3;
                const QRect shown = cell.intersected(paper);
                if (shown.isEmpty() || column >= cells.size())
                    continue;
                const QString text = metrics.elidedText(cells.at(column), Qt::ElideRight,
                                                        std::max(0, shown.width() - units.px(cellGap)));
                painter.setClipRect(shown);
                painter.drawText(shown, Qt::AlignLeft | Qt::AlignVCenter, text);
                painter.setClipping(false);
            }
        }
    }
    return painter.end();
}

} // namespace printing
