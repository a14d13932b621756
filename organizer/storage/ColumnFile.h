#pragma once
// The column file format (Column1.xml ... Column3.xml): 84 fixed lines with
// the names and colours of a column's twenty categories. Pure functions.

#include "organizer/storage/Column.h"

#include <QByteArray>
#include <QStringList>

namespace columnfile {

// Reads the file's bytes into a fresh column (twenty unnamed, normal
// categories) and sets its state: COLUMN_LOADSAVEOKAY or COLUMN_ERRORINDEX.
// A damaged category line marks the column damaged; the others are still read.
TColumn read(const QByteArray &bytes);
TColumn readLines(const QStringList &lines);

// The 84 lines of a column, and those lines as file bytes.
QStringList lines(const TColumn &column);
QByteArray write(const TColumn &column);

// The contents a first start gives column 1, 2 or 3.
TColumn firstStartColumn(int columnNumber);

} // namespace columnfile
