#pragma once
// The organizer's icon for its windows, its dialogs and the tray: the built-in
// notebook mark, drawn at each size a task bar, title or tray asks for.

#include <QIcon>
#include <QImage>
#include <QList>

QIcon applicationIcon();

// The icon's pictures, one per size it holds, drawn into images: any thread
// may draw them (the start draws them while the window is being built).
QList<QImage> applicationIconImages();
// The icon made of those pictures; GUI thread only. The same icon as
// applicationIcon() when given applicationIconImages().
QIcon applicationIcon(QList<QImage> images);
