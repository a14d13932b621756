#include "todo/ToDoGridModel.h"

#include <QFont>

ToDoGridModel::ToDoGridModel(QObject *parent) : QAbstractTableModel(parent)
{
    m_list.resize(1, 1);
}

void ToDoGridModel::setList(const ToDoList &list)
{
    beginResetModel();
    m_list = list;
    m_list.resize(list.rowCount(), list.columnCount());
    endResetModel();
}

void ToDoGridModel::setHeaderFixed(bool fixed)
{
    if (fixed == m_headerFixed)
        return;
    if (fixed) {
        beginRemoveRows(QModelIndex(), 0, 0);
        m_headerFixed = true;
        endRemoveRows();
    } else {
        beginInsertRows(QModelIndex(), 0, 0);
        m_headerFixed = false;
        endInsertRows();
    }
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void ToDoGridModel::setHeaderBold(bool bold)
{
    m_list.headerTextBold = bold;
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    if (!m_headerFixed)
        Q_EMIT dataChanged(index(0, 0), index(0, columnCount() - 1));
}

QString ToDoGridModel::cell(int gridRow, int column) const
{
    if (gridRow < 0 || gridRow >= m_list.rowCount() || column < 0 || column >= m_list.columnCount())
        return QString();
    return m_list.cells.at(gridRow).at(column);
}

void ToDoGridModel::setCell(int gridRow, int column, const QString &text)
{
    if (gridRow < 0 || gridRow >= m_list.rowCount() || column < 0 || column >= m_list.columnCount())
        return;
    m_list.cells[gridRow][column] = text;
    if (gridRow == 0)
        Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
    const int row = modelRow(gridRow);
    if (row >= 0)
        Q_EMIT dataChanged(index(row, column), index(row, column));
}

void ToDoGridModel::addRow()
{
    const int row = rowCount();
    beginInsertRows(QModelIndex(), row, row);
    m_list.resize(m_list.rowCount() + 1, m_list.columnCount());
    endInsertRows();
}

void ToDoGridModel::removeLastRow()
{
    if (m_list.rowCount() <= 1)
        return; // the header row stays
    const int row = modelRow(m_list.rowCount() - 1);
    beginRemoveRows(QModelIndex(), row, row);
    m_list.cells.removeLast();
    endRemoveRows();
}

void ToDoGridModel::addColumn(int width)
{
    const int column = m_list.columnCount();
    beginInsertColumns(QModelIndex(), column, column);
    m_list.resize(m_list.rowCount(), column + 1, width);
    endInsertColumns();
}

void ToDoGridModel::removeLastColumn()
{
    if (m_list.columnCount() <= 1)
        return; // one column stays
    const int column = m_list.columnCount() - 1;
    beginRemoveColumns(QModelIndex(), column, column);
    m_list.resize(m_list.rowCount(), column);
    endRemoveColumns();
}

void ToDoGridModel::setAlignment(int column, TCellAlignment alignment)
{
    if (column < 0 || column >= m_list.columnCount())
        return;
    m_list.alignments[column] = alignment;
    Q_EMIT dataChanged(index(0, column), index(rowCount() - 1, column));
}

int ToDoGridModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return m_headerFixed ? m_list.rowCount() - 1 : m_list.rowCount();
}

int ToDoGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_list.columnCount();
}

QVariant ToDoGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const int row = gridRow(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return cell(row, index.column());
    case Qt::TextAlignmentRole: {
        if (row == 0)
            return QVariant::fromValue(Qt::AlignCenter);
        const TCellAlignment a = m_list.alignments.value(index.column(), ALIGNLEFT);
        const Qt::Alignment h = a == ALIGNCENTER  ? Qt::AlignHCenter
                                : a == ALIGNRIGHT ? Qt::AlignRight
                                                  : Qt::AlignLeft;
        return QVariant::fromValue(h | Qt::AlignVCenter);
    }
    case IsHeaderRowRole:
        return row == 0;
    default:
        return QVariant();
    }
}

bool ToDoGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    setCell(gridRow(index.row()), index.column(), value.toString());
    return true;
}

QVariant ToDoGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return cell(0, section);
    if (orientation == Qt::Horizontal && role == Qt::FontRole) {
        QFont font;
        font.setBold(m_list.headerTextBold);
        return font;
    }
    return QVariant();
}

Qt::ItemFlags ToDoGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}
