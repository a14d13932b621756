#pragma once
// The whole state of the to-do window as it is kept in "ToDoList.xml": place
// and size, the grid with its header row, the look and the skin.

#include <QList>
#include <QString>
#include <QStringList>

enum TCellAlignment { ALIGNLEFT = 0, ALIGNCENTER = 1, ALIGNRIGHT = 2 };

struct ToDoList
{
    // Window left and top edge and the client size of the open window.
    int left = 0;
    int top = 0;
    int width = 370;
    int height = 211;

    bool headerTextBold = false;
    bool drawGridLines = true;

    QString skinName = QStringLiteral("No Skin");
    QString skinPath; // folder holding the skin folders, trailing separator; empty or " " without skin

    // One entry per column: widths in pixels, alignment of the data cells.
    QList<int> columnWidths;
    QList<TCellAlignment> alignments;

    // Grid rows; row 0 is the header. Every row has exactly columnCount() cells.
    QList<QStringList> cells;

    int rowCount() const { return static_cast<int>(cells.size()); }
    int columnCount() const { return static_cast<int>(columnWidths.size()); }

    // Resizes everything consistently; new cells are empty, new columns get
    // `newWidth` and left alignment.
    void resize(int rows, int columns, int newWidth = 64);
};

// The table a first start shows.
ToDoList defaultToDoList();

// A cell that holds only blanks counts as empty everywhere.
inline bool isBlankCell(const QString &text)
{
    return text.trimmed().isEmpty();
}
