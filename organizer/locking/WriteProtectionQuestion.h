#pragma once
// The question shown when a file another instance holds is about to be
// changed: OK leaves the marker, Ignore removes it.

#include <QString>

#include <functional>

class QWidget;

// Shows the box modal over `owner`; true when the user pressed Ignore. The
// topmost hooks run around it, like for every other message box.
bool askWriteProtectionIgnore(QWidget *owner, const QString &text,
                              const std::function<void()> &leaveTopmost = {},
                              const std::function<void()> &returnTopmost = {});
