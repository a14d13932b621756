#pragma once
// Paints the reminder grid's cells: the day and priority colours, the icon
// strip of column 0 and the priority bar of column 5.

#include <QStyledItemDelegate>

class ReminderDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
};
