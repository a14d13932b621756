#pragma once
// A category as readable plain text: its name, and per page the tab caption,
// the title, the design and each field's description and text. For the
// inspection tool and for tests that compare what a file holds.

#include "organizer/storage/CategoryRecord.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace categoryfile {

// Turns a field's RTF into its plain text.
using PlainTextOfRtf = std::function<QString(const QByteArray &rtf)>;

QString describe(const CategoryRecord &record, const PlainTextOfRtf &plainText);

// The state's enumeration name ("CATEGORY_ERRORINDEX") and a sentence for users.
QString stateName(TCategoryLoadSaveState state);
QString stateMessage(TCategoryLoadSaveState state);

} // namespace categoryfile
