#pragma once
// The companion library System/libqw.so: the organizer's modal dialogs.
// The organizer links it at load time; every call is modal over `owner`.

#include <QString>

class QWidget;

#if defined(QW_COMPANION_BUILD)
#define QW_COMPANION_EXPORT __attribute__((visibility("default")))
#else
#define QW_COMPANION_EXPORT
#endif

namespace companion {

// True when this library fits the organizer's version and interface language
// (German-form upper-case name, e.g. "ENGLISCH").
QW_COMPANION_EXPORT bool TestCongruency(const QString &version, const QString &language);

} // namespace companion
