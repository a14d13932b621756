#pragma once
// The plug-in list file format (Plugins.xml): five lines per slot below the
// root line. Pure functions.

#include "organizer/storage/Plugins.h"

#include <QByteArray>
#include <QStringList>

namespace pluginsfile {

// Reads the lines into `list` (cleared first) and sets its state:
// PLUGINS_LOADSAVEOKAY, or PLUGINS_ERRORINDEX when a root line is missing
// (nothing is read) or the file ends inside the slots (the slots before are
// read). A value line without a value gives the slot's number as text.
void readLines(const QStringList &lines, TPluginList &list);
void read(const QByteArray &bytes, TPluginList &list);

QStringList lines(const TPluginList &list);
QByteArray write(const TPluginList &list);

} // namespace pluginsfile
