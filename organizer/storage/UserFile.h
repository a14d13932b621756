#pragma once
// The user settings file format (User.xml): five groups of fixed value lines
// found by their anchor lines. Pure functions.

#include "organizer/storage/User.h"

#include <QByteArray>
#include <QStringList>

namespace userfile {

// Reads the file's lines into `user` and sets userInternalLoadSaveState:
// USER_LOADSAVEOKAY, or USER_ERRORINDEX when the root lines are missing (then
// nothing is read) or a group is damaged (its fields keep their previous
// values as far as it is damaged; the other groups are still read).
void readLines(const QStringList &lines, TUser &user);
void read(const QByteArray &bytes, TUser &user);

// The file's lines for a record, and those lines as file bytes.
QStringList lines(const TUser &user);
QByteArray write(const TUser &user);

} // namespace userfile
