#include "todo/core/ToDoList.h"

using namespace Qt::Literals::StringLiterals;

void ToDoList::resize(int rows, int columns, int newWidth)
{
    rows = qMax(rows, 1);
    columns = qMax(columns, 1);
    while (columnWidths.size() > columns)
        columnWidths.removeLast();
    while (columnWidths.size() < columns)
        columnWidths.append(newWidth);
    while (alignments.size() > columns)
        alignments.removeLast();
    while (alignments.size() < columns)
        alignments.append(ALIGNLEFT);
    while (cells.size() > rows)
        cells.removeLast();
    while (cells.size() < rows)
        cells.append(QStringList());
    for (QStringList &row : cells) {
        while (row.size() > columns)
            row.removeLast();
        while (row.size() < columns)
            row.append(QString());
    }
}

ToDoList defaultToDoList()
{
    ToDoList list;
    list.resize(2, 3);
    list.cells[0] = QStringList{u"Prio"_s, u"Task"_s, u"Time"_s};
    list.cells[1] = QStringList{u"High"_s, u"...Click here for new task"_s, u"10min"_s};
    list.alignments = {ALIGNCENTER, ALIGNLEFT, ALIGNCENTER};
    list.columnWidths = {60, 220, 60};
    list.headerTextBold = false;
    list.drawGridLines = true;
    return list;
}
