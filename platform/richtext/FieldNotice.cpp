#include "platform/richtext/FieldNotice.h"

#include <QLabel>
#include <QTimer>
#include <QToolTip>

#include <algorithm>

namespace FieldNotice {

void show(QWidget *field, const QPoint &at, const QString &text, int milliseconds)
{
    if (!field || !field->window())
        return;
    QWidget *window = field->window();
    auto *label = window->findChild<QLabel *>(QLatin1String(ObjectName), Qt::FindDirectChildrenOnly);
    if (!label) {
        label = new QLabel(window);
        label->setObjectName(QLatin1String(ObjectName));
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->setFocusPolicy(Qt::NoFocus);
        label->setPalette(QToolTip::palette());
        label->setAutoFillBackground(true);
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
        label->setMargin(3);
        label->setFont(QToolTip::font());
    }
    label->setText(text);
    // One line where it fits in half the window, else wrapped to that width.
    const int oneLine = label->fontMetrics().horizontalAdvance(text) + 2 * label->margin() + 4;
    label->setFixedWidth(std::min(oneLine, std::max(200, window->width() / 2)));
    label->setFixedHeight(label->heightForWidth(label->width()));
    QPoint pos = field->mapTo(window, at) + QPoint(0, 4);
    pos.setX(std::clamp(pos.x(), 0, std::max(0, window->width() - label->width())));
    pos.setY(std::clamp(pos.y(), 0, std::max(0, window->height() - label->height())));
    label->move(pos);
    label->show();
    label->raise();
    // Each note restarts the time; an older timer does not hide a newer note.
    const int shownCount = label->property("qwShownCount").toInt() + 1;
    label->setProperty("qwShownCount", shownCount);
    QTimer::singleShot(milliseconds, label, [label, shownCount] {
        if (label->property("qwShownCount").toInt() == shownCount)
            label->hide();
    });
}

QLabel *shown(const QWidget *field)
{
    if (!field || !field->window())
        return nullptr;
    auto *label = field->window()->findChild<QLabel *>(QLatin1String(ObjectName), Qt::FindDirectChildrenOnly);
    return label && !label->isHidden() ? label : nullptr;
}

} // namespace FieldNotice
