#pragma once
// The trace operations every main-window operation calls on entry, exit and
// at notable points. They record nothing: each accepts its text and returns at
// once, so no caller may rely on any effect. They stay as calls so that a
// diagnostic build has one place to send the lines.

#include <QString>

// The calling operation's own name, as its first statement ("FormCreate").
inline void traceEnter([[maybe_unused]] const QString &operation) {}
// The same name or a variant ("SaveCategory END"), as the last statement.
inline void traceLeave([[maybe_unused]] const QString &operation) {}
// A free line: progress, a measured value, " " as separator, "Exception".
inline void traceLine([[maybe_unused]] const QString &text) {}
// The text of a message box, just before it is shown.
inline void traceMessage([[maybe_unused]] const QString &text) {}
// One step of a running search.
inline void traceSearchStep([[maybe_unused]] const QString &text) {}
