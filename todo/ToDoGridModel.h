#pragma once
// The to-do table as a Qt model over a ToDoList. While the header row is fixed
// it is the horizontal header and the model rows are the data rows; while the
// header is being edited it is model row 0 like any other row.

#include "todo/core/ToDoList.h"

#include <QAbstractTableModel>

class ToDoGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Role { IsHeaderRowRole = Qt::UserRole + 1 };

    explicit ToDoGridModel(QObject *parent = nullptr);

    void setList(const ToDoList &list);
    const ToDoList &list() const { return m_list; }
    ToDoList &list() { return m_list; }

    bool headerFixed() const { return m_headerFixed; }
    void setHeaderFixed(bool fixed);
    void setHeaderBold(bool bold);

    // Grid row (0 = header) of a model row and back.
    int gridRow(int modelRow) const { return m_headerFixed ? modelRow + 1 : modelRow; }
    int modelRow(int gridRow) const { return m_headerFixed ? gridRow - 1 : gridRow; }

    QString cell(int gridRow, int column) const;
    void setCell(int gridRow, int column, const QString &text);

    void addRow();
    void removeLastRow();
    void addColumn(int width);
    void removeLastColumn();
    void setAlignment(int column, TCellAlignment alignment);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    ToDoList m_list;
    bool m_headerFixed = true;
};
