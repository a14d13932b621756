#pragma once
// A picture that reacts to a click, as the window's arrow and page images do.

#include <QLabel>
#include <QMouseEvent>

#include <functional>

class ClickableImage : public QLabel
{
public:
    ClickableImage(const QString &name, const QString &hint, QWidget *parent) : QLabel(parent)
    {
        setObjectName(name);
        setToolTip(hint);
        setCursor(Qt::PointingHandCursor);
        setScaledContents(true);
        setAttribute(Qt::WA_TranslucentBackground);
    }
    std::function<void()> onClick;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onClick)
            onClick();
    }
};
