#pragma once
// The organizer's icon for its windows, its dialogs and the tray: the built-in
// notebook mark, drawn at each size a task bar, title or tray asks for.

#include <QIcon>

QIcon applicationIcon();
