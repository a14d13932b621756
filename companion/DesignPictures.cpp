#include "companion/DesignPictures.h"

#include "companion/Artwork.h"
#include "organizer/notebook/PageDesigns.h"
#include "organizer/notebook/PageMetrics.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace companion {

namespace {

// A notebook of a usual window: the pictures keep its proportions.
const PageMetrics &pictureMetrics()
{
    static const PageMetrics metrics = PageMetrics::forNotebook(1000, 640, 800);
    return metrics;
}

QRectF pageSource()
{
    const PageMetrics &m = pictureMetrics();
    const double top = m.pageTitleTop;
    const double bottom = m.fieldAreaTop + m.fieldAreaHeight;
    return QRectF(m.pageLeft, top, m.pageWidth, bottom - top);
}

// The largest rectangle with the proportions of `source` centred in `area`.
QRectF fitted(const QRectF &source, const QRectF &area)
{
    const double scale = std::min(area.width() / source.width(), area.height() / source.height());
    const QSizeF size(source.width() * scale, source.height() * scale);
    return QRectF(area.center().x() - size.width() / 2, area.center().y() - size.height() / 2, size.width(),
                  size.height());
}

} // namespace

void paintPageDesign(QPainter &painter, const QRectF &area, int design, bool emphasis)
{
    const PageMetrics &m = pictureMetrics();
    const QRectF source = pageSource();
    // The sheet gets a margin around the page area, like the notebook's paper.
    const double margin = source.width() * 0.035;
    const QRectF sheetSource = source.adjusted(-margin, -margin, margin, margin);
    const QRectF sheet = fitted(sheetSource, area);
    const double scale = sheet.width() / sheetSource.width();
    const auto map = [&](const QRectF &r) {
        return QRectF(sheet.left() + (r.left() - sheetSource.left()) * scale,
                      sheet.top() + (r.top() - sheetSource.top()) * scale, r.width() * scale,
                      r.height() * scale);
    };

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);

    // Sheet with a soft shadow.
    const double radius = std::max(2.0, sheet.width() * 0.025);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 28));
    painter.drawRoundedRect(sheet.translated(0, std::max(1.0, scale * 6)), radius, radius);
    painter.setBrush(Qt::white);
    painter.setPen(QPen(QColor(0xc9, 0xd2, 0xdc), 1));
    painter.drawRoundedRect(sheet, radius, radius);

    const QColor accent = colours::accent();
    QColor fieldFill = accent;
    fieldFill.setAlpha(emphasis ? 52 : 30);
    QColor fieldLine = accent;
    fieldLine.setAlpha(emphasis ? 230 : 150);
    QColor titleFill = colours::ink();
    titleFill.setAlpha(emphasis ? 150 : 110);
    QColor descriptionFill = colours::muted();
    descriptionFill.setAlpha(emphasis ? 120 : 85);

    // Title line: a bar as wide as the page.
    const QRectF title = map(m.titleLineRect());
    const double titleBar = std::max(2.0, title.height() * 0.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(titleFill);
    painter.drawRoundedRect(
        QRectF(title.left(), title.center().y() - titleBar / 2, title.width() * 0.45, titleBar), titleBar / 2,
        titleBar / 2);

    const double fieldRadius = std::max(1.5, scale * 8);
    for (const PageDesigns::FieldPlacement &field : PageDesigns::predefinedFields(design, m)) {
        const QRectF rect = map(field.rect);
        if (field.withDescription) {
            const QRectF description = map(m.descriptionRectFor(field.rect));
            const double bar = std::max(1.5, description.height() * 0.42);
            painter.setPen(Qt::NoPen);
            painter.setBrush(descriptionFill);
            painter.drawRoundedRect(
                QRectF(description.left(), description.center().y() - bar / 2,
                       std::min(description.width(), std::max(8.0, description.width() * 0.4)), bar),
                bar / 2, bar / 2);
        }
        painter.setPen(QPen(fieldLine, 1.0));
        painter.setBrush(fieldFill);
        painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), fieldRadius, fieldRadius);
        // A few lines of "text" where there is room for them.
        const double lineGap = std::max(4.0, sheet.height() * 0.055);
        if (rect.height() > 2.6 * lineGap && rect.width() > 18) {
            QColor ink = colours::muted();
            ink.setAlpha(emphasis ? 95 : 70);
            painter.setPen(QPen(ink, std::max(1.0, lineGap * 0.28), Qt::SolidLine, Qt::RoundCap));
            const double left = rect.left() + lineGap * 0.8;
            const double width = rect.width() - lineGap * 1.6;
            int line = 0;
            for (double y = rect.top() + lineGap; y < rect.bottom() - lineGap * 0.6 && line < 4;
                 y += lineGap, ++line) {
                const double share = line == 3 ? 0.45 : (line % 2 ? 0.8 : 0.95);
                painter.drawLine(QPointF(left, y), QPointF(left + width * share, y));
            }
        }
    }
    painter.restore();
}

void paintCategoryDesign(QPainter &painter, const QRectF &area, int categoryDesign, bool emphasis)
{
    const QList<int> pages = PageDesigns::categoryDesignPages(categoryDesign);
    if (pages.isEmpty())
        return;
    const int count = int(pages.size());
    const double gap = std::max(4.0, area.width() * 0.035);
    // The cells keep the page proportions; of the ways to arrange the pages in
    // rows, the one with the largest pages wins.
    const QRectF source = pageSource();
    const double aspect = source.height() / source.width();
    int columns = count;
    double cellWidth = 0;
    for (int c = 1; c <= count; ++c) {
        const int r = (count + c - 1) / c;
        const double width =
            std::min((area.width() - gap * (c - 1)) / c, (area.height() - gap * (r - 1)) / r / aspect);
        if (width > cellWidth + 0.5) {
            cellWidth = width;
            columns = c;
        }
    }
    const int rows = (count + columns - 1) / columns;
    const double cellHeight = cellWidth * aspect;
    const double totalHeight = cellHeight * rows + gap * (rows - 1);
    const double top = area.center().y() - totalHeight / 2;
    for (int i = 0; i < count; ++i) {
        const int row = i / columns;
        const int column = i % columns;
        // A shorter last row is centred under the others.
        const int inRow = std::min(columns, count - row * columns);
        const double rowWidth = cellWidth * inRow + gap * (inRow - 1);
        const double left = area.center().x() - rowWidth / 2;
        const QRectF cell(left + column * (cellWidth + gap), top + row * (cellHeight + gap), cellWidth,
                          cellHeight);
        paintPageDesign(painter, cell, pages.at(i), emphasis);
    }
}

QString pageDesignCaption(int design)
{
    static const char16_t *const captions[] = {
        u"",                       // 0
        u"Freeform",               // 1
        u"One field",              // 2
        u"Two rows",               // 3
        u"Two columns",            // 4
        u"Three columns",          // 5
        u"Three rows",             // 6
        u"Big left",               // 7
        u"Big right",              // 8
        u"Big top",                // 9
        u"Big bottom",             // 10
        u"Four squares",           // 11
        u"Four, big right",        // 12
        u"Four, big left",         // 13
        u"Three over one",         // 14
        u"One over three",         // 15
        u"Three over two",         // 16
        u"Two over three",         // 17
        u"Squares, big right",     // 18
        u"Two and three",          // 19
        u"Two and three, big top", // 20
        u"Three and two",          // 21
        u"Big left, four right",   // 22
        u"Six in two columns",     // 23
        u"Week planner",           // 24
        u"Nine squares",           // 25
    };
    if (design < 0 || design > designnames::lastDesign)
        return {};
    return QString::fromUtf16(captions[design]);
}

QString categoryDesignCaption(int categoryDesign)
{
    static const char16_t *const captions[] = {
        u"",
        u"Large fields",
        u"Small fields",
        u"Extra fields",
        u"One large field",
        u"Four square fields",
        u"Four squares + large field",
        u"Two fields side by side",
        u"Six fields in two columns",
        u"Five fields + seven fields",
        u"Three fields + four squares",
        u"Four squares + two large",
    };
    if (categoryDesign < 1 || categoryDesign > PageDesigns::kCategoryDesignCount)
        return {};
    return QString::fromUtf16(captions[categoryDesign]);
}

} // namespace companion
