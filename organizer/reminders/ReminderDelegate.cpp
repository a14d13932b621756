#include "organizer/reminders/ReminderDelegate.h"

#include "organizer/reminders/ReminderModel.h"
#include "organizer/reminders/core/ReminderRules.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>

using namespace reminders;

namespace {
constexpr int iconSize = 30;
constexpr QSize barSize(69, 12);

void drawIcon(QPainter &p, Icon icon, const QRect &box)
{
    const QRectF r = QRectF(box).adjusted(6, 6, -6, -6);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 1.2));
    switch (icon) {
    case Icon::Alarm: // a bell
    {
        QPainterPath bell;
        bell.moveTo(r.left() + 2, r.bottom() - 4);
        bell.quadTo(r.left() + 4, r.top(), r.center().x(), r.top());
        bell.quadTo(r.right() - 4, r.top(), r.right() - 2, r.bottom() - 4);
        bell.closeSubpath();
        p.setBrush(QColor(250, 190, 40));
        p.drawPath(bell);
        p.drawEllipse(QPointF(r.center().x(), r.bottom() - 2), 2, 2);
        break;
    }
    case Icon::Repetition: // a circular arrow
        p.setPen(QPen(QColor(30, 110, 200), 2.5));
        p.setBrush(Qt::NoBrush);
        p.drawArc(r.adjusted(1, 1, -1, -1), 40 * 16, 280 * 16);
        p.setBrush(QColor(30, 110, 200));
        p.drawPolygon(
            QPolygonF({QPointF(r.right() - 1, r.top() + 1), QPointF(r.right() + 1, r.center().y() - 1),
                       QPointF(r.right() - 6, r.center().y() - 3)}));
        break;
    case Icon::High:
        p.setBrush(QColor(220, 30, 30));
        p.drawPolygon(QPolygonF({QPointF(r.center().x(), r.top()), r.bottomRight(), r.bottomLeft()}));
        break;
    case Icon::Low:
        p.setBrush(QColor(120, 120, 200));
        p.drawPolygon(QPolygonF({r.topLeft(), r.topRight(), QPointF(r.center().x(), r.bottom())}));
        break;
    case Icon::Birthday: // a cake with a candle
        p.setBrush(QColor(240, 140, 180));
        p.drawRect(QRectF(r.left(), r.center().y(), r.width(), r.height() / 2));
        p.setBrush(QColor(255, 240, 120));
        p.drawRect(QRectF(r.center().x() - 1.5, r.top() + 3, 3, r.height() / 2 - 3));
        p.setBrush(QColor(255, 120, 0));
        p.drawEllipse(QPointF(r.center().x(), r.top() + 1.5), 1.8, 2.2);
        break;
    }
    p.restore();
}

void drawBar(QPainter &p, PriorityBar bar, const QRect &cell)
{
    QColor color;
    switch (bar) {
    case PriorityBar::Red:
        color = QColor(215, 35, 35);
        break;
    case PriorityBar::Neutral:
        color = QColor(110, 170, 110);
        break;
    case PriorityBar::Grey:
        color = QColor(170, 170, 170);
        break;
    case PriorityBar::None:
        return;
    }
    const int left =
        cell.width() < barSize.width() ? cell.left() + 1 : cell.left() + (cell.width() - barSize.width()) / 2;
    const QRect r(QPoint(left, cell.top() + (cell.height() - barSize.height()) / 2), barSize);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipRect(cell);
    p.setPen(color.darker(130));
    p.setBrush(color);
    p.drawRoundedRect(r, 4, 4);
    p.restore();
}
} // namespace

void ReminderDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const bool selected = opt.state & QStyle::State_Selected;
    const QVariant background = index.data(ReminderModel::CellBackgroundRole);
    if (!selected && background.isValid())
        painter->fillRect(opt.rect, background.value<QColor>());
    const int column = index.column();
    const QString text = opt.text;
    opt.text.clear();
    if (selected || !background.isValid())
        QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);

    if (column == IconColumn) {
        int x = opt.rect.left();
        for (Icon icon : iconPictures(index.data(ReminderModel::IconCodeRole).toInt())) {
            drawIcon(*painter, icon, QRect(x, opt.rect.top(), iconSize, iconSize));
            x += iconSize;
        }
        return;
    }
    if (column == PriorityColumn) {
        drawBar(*painter, PriorityBar(index.data(ReminderModel::PriorityBarRole).toInt()), opt.rect);
        return;
    }
    if (text.isEmpty())
        return;
    const QRect area = column == DateColumn ? opt.rect.adjusted(5, 0, 0, 0) : opt.rect.adjusted(2, 0, -2, 0);
    const QVariant foreground = index.data(Qt::ForegroundRole);
    painter->save();
    painter->setFont(opt.font);
    painter->setPen(selected               ? opt.palette.color(QPalette::HighlightedText)
                    : foreground.isValid() ? foreground.value<QColor>()
                                           : QColor(Qt::black));
    const Qt::Alignment align = (column == DateColumn ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter;
    painter->drawText(area, int(align | Qt::TextSingleLine),
                      opt.fontMetrics.elidedText(text, Qt::ElideRight, area.width()));
    painter->restore();
}
