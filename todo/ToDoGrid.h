#pragma once
// The editable to-do table: header row, white data cells drawn on one line,
// clipboard keys that keep every cell on one line, and column widths that
// fill the table's width.

#include "todo/ToDoGridModel.h"

#include <QHeaderView>
#include <QPointer>
#include <QTableView>

class ToDoGrid : public QTableView
{
    Q_OBJECT
public:
    explicit ToDoGrid(QWidget *parent = nullptr);

    ToDoGridModel *gridModel() const { return m_model; }

    // Loads a table; widths, header look and grid lines follow it.
    void setList(const ToDoList &list);
    // The table with the widths as they are now.
    ToDoList list() const;

    // Grid row (0 = header) and column of the selected cell, or -1.
    int selectedGridRow() const;
    int selectedColumn() const;
    void selectCell(int gridRow, int column);
    void clearGridSelection();
    bool isEditing() const { return state() == QAbstractItemView::EditingState; }
    // Puts the text of a running cell editor into the table (before saving).
    void commitEditing();
    void setActiveEditor(QWidget *editor) { m_editor = editor; }

    void setHeaderFixed(bool fixed);
    void setHeaderBold(bool bold);
    void setGridLines(bool on);

    // The last column's width is shared with a new one; the new column is left aligned.
    void addColumn();
    void removeLastColumn();

    // Widths of all columns made to fill the table: the difference goes to the
    // second column (the first when there is only one); every column keeps 20 pixels.
    void adjustColumnWidths();

    // Text put into a cell from the clipboard: line breaks become blanks,
    // trailing blanks go.
    static QString oneLine(const QString &text);

Q_SIGNALS:
    // Escape while no cell is edited.
    void escapePressed();
    void menuRequested(const QPoint &globalPos);
    // The user typed into a running cell editor (the table has not got it yet).
    void editorTextEdited();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void updateScrollBars();

private:
    void copyCell(bool cut);
    void pasteCell();
    void applyListLook();

    ToDoGridModel *m_model;
    bool m_wheelUsed = false;
    QPointer<QWidget> m_editor;
};

// Draws the fixed header row in the header colour, bold when asked.
class ToDoHeaderView : public QHeaderView
{
    Q_OBJECT
public:
    explicit ToDoHeaderView(QWidget *parent = nullptr);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
};
