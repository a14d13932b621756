#pragma once
// "ToDoList.xml" as bytes: the reader turns any input into a usable table and
// says whether the file was complete; the writer gives the bytes to store.
// No file access here (see ToDoStore).

#include "todo/core/ToDoList.h"

#include <QByteArray>
#include <QRect>
#include <QSize>
#include <QString>

enum class ToDoLoadState {
    Okay,
    NotExists, // no file: the window starts with its first table
    Damaged,   // not well-formed or elements missing: what was read is kept
};

struct ToDoReadResult
{
    ToDoList list;
    ToDoLoadState state = ToDoLoadState::Okay;
    QString error; // what was wrong with a damaged file
};

namespace todofile {

inline constexpr int kMaxRows = 100000;    // data rows the reader accepts from a file
inline constexpr int kMaxColumns = 1000;   // columns the reader accepts
inline constexpr int kMaxCells = 2000000;  // rows × columns
inline constexpr int kNewTableWidth = 370; // client size of a new or unreadable window
inline constexpr int kNewTableHeight = 211;
inline constexpr int kDefaultColumnWidth = 64;

// Reads the file's bytes. Position and size are returned as stored (unreadable
// numbers as -1); placeWindow() fits them to the screen.
ToDoReadResult read(const QByteArray &bytes);

// UTF-8 XML, two blanks per level, CR LF line ends, elements in file order.
QByteArray write(const ToDoList &list);

// Fits a loaded position and size to the desktop: an edge that would leave the
// window off the desktop centres it on the screen, a width below the smallest
// client width becomes 370 and a height below 50 becomes 211.
void placeWindow(ToDoList &list, const QRect &desktop, const QSize &screen, int minimumClientWidth);

QString alignmentName(TCellAlignment alignment);
TCellAlignment alignmentFromName(const QString &name);

} // namespace todofile
