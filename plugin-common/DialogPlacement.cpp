#include "plugin-common/DialogPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

void placeDialogOver(QWidget *dialog, const QWidget *owner)
{
    // A message box takes its final size only when it is shown: show it once
    // off the screen to learn that size.
    dialog->setAttribute(Qt::WA_DontShowOnScreen, true);
    dialog->show();
    dialog->hide();
    dialog->setAttribute(Qt::WA_DontShowOnScreen, false);
    const QWidget *window = owner ? owner->window() : nullptr;
    const bool overWindow = window && window->isVisible();
    QScreen *screen = overWindow ? window->screen() : QGuiApplication::primaryScreen();
    if (overWindow) {
        if (QScreen *under = QGuiApplication::screenAt(window->frameGeometry().center()))
            screen = under;
    }
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    QRect place(QPoint(), dialog->frameGeometry().size().expandedTo(dialog->size()));
    place.moveCenter(overWindow ? window->frameGeometry().center() : area.center());
    // Wholly on the screen; a box larger than the screen keeps its top left corner on it.
    place.moveLeft(std::max(area.left(), std::min(place.left(), area.right() + 1 - place.width())));
    place.moveTop(std::max(area.top(), std::min(place.top(), area.bottom() + 1 - place.height())));
    dialog->move(place.topLeft());
}
