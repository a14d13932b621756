#include "organizer/reminders/DatePreviewBar.h"

#include <algorithm>

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>

using namespace Qt::Literals::StringLiterals;
using namespace reminders;

DatePreviewBar::DatePreviewBar(QWidget *window) : QFrame(window)
{
    setObjectName(u"pnlPreviewDate"_s);
    setAutoFillBackground(true);
    m_icon = new QLabel(this);
    m_icon->setObjectName(u"imgPreviewDateIcon"_s);
    m_icon->setAlignment(Qt::AlignCenter);
    m_icon->installEventFilter(this);
    m_button = new QPushButton(this);
    m_button->setObjectName(u"cbtPreviewDate"_s);
    m_button->setFlat(true);
    m_button->installEventFilter(this);
    m_close = new QLabel(u"\u00D7"_s, this);
    m_close->setObjectName(u"imgPreviewDateClose"_s);
    m_close->setAlignment(Qt::AlignCenter);
    m_close->installEventFilter(this);
    m_rightBorder = new QLabel(this);
    m_rightBorder->setObjectName(u"imgPreviewRightBorder"_s);
    m_rightBorder->setCursor(Qt::SizeHorCursor);
    m_rightBorder->installEventFilter(this);
    setToolTip(u"Press down left mouse button to move this dialog window around."_s);
    resize(400, barHeight);
    hide();
}

void DatePreviewBar::showEvent(QShowEvent *event)
{
    // The style's icon is looked up when the bar first shows, a second
    // after the window: a start does not wait for the icon theme.
    if (m_icon->pixmap().isNull())
        m_icon->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(16, 16));
    QFrame::showEvent(event);
}

void DatePreviewBar::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    const int buttonWidth = std::max(1, width() - 49);
    m_icon->setGeometry(0, 0, 27, barHeight);
    m_button->setGeometry(27, 5, buttonWidth, 20);
    m_close->setGeometry(buttonWidth + 27, 0, 18, barHeight);
    m_rightBorder->setGeometry(buttonWidth + 45, 0, 4, barHeight);
}

void DatePreviewBar::keepInside()
{
    const QWidget *window = parentWidget();
    if (!window)
        return;
    const int left = std::clamp(x(), 0, std::max(0, window->width() - 50));
    const int top = std::clamp(y(), 0, std::max(0, window->height() - 5));
    setGeometry(left, top, std::clamp(width(), minWidth, maxWidth), barHeight);
}

bool DatePreviewBar::startGrab(QObject *watched, const QPoint &local, const QPoint &global)
{
    if (watched == m_icon && local.x() < 10)
        m_grab = Grab::Left;
    else if (watched == m_rightBorder)
        m_grab = Grab::Right;
    else if (watched == m_button)
        m_grab = Grab::Move;
    else
        return false;
    m_grabMoved = false;
    m_grabStart = global;
    m_geometryAtGrab = geometry();
    return true;
}

void DatePreviewBar::followPointer(const QPoint &global)
{
    const int dx = global.x() - m_grabStart.x();
    const QRect start = m_geometryAtGrab;
    m_grabMoved = m_grabMoved || global != m_grabStart;
    switch (m_grab) {
    case Grab::Move:
        move(start.topLeft() + (global - m_grabStart));
        break;
    case Grab::Left: {
        // The right edge stays; the left one stops where the width or the
        // window's edge would leave their range.
        const int left = start.left() + dx;
        const int newWidth = start.right() + 1 - left;
        if (left >= 0 && newWidth >= minWidth && newWidth <= maxWidth)
            setGeometry(left, start.top(), newWidth, barHeight);
        break;
    }
    case Grab::Right: {
        const int newWidth = start.width() + dx;
        if (newWidth >= minWidth && newWidth <= maxWidth)
            resize(newWidth, barHeight);
        break;
    }
    case Grab::None:
        break;
    }
}

void DatePreviewBar::paintButton(const QColor &background, const QColor &text)
{
    m_button->setStyleSheet(
        u"QPushButton { background: %1; color: %2; border: none; font-weight: %3; }"_s.arg(
            background.name(), text.name(), m_state.bold ? u"bold"_s : u"normal"_s));
}

void DatePreviewBar::apply(const PreviewState &state)
{
    // The same look again (a refresh on every tick) keeps the blink going.
    if (state == m_state && m_button->text() == state.text)
        return;
    m_state = state;
    m_swapped = false;
    m_button->setText(state.text);
    m_button->setToolTip(state.text);
    paintButton(m_hovered ? state.hover : state.background, state.textColor);
}

void DatePreviewBar::blink()
{
    if (!m_state.blinking || m_hovered)
        return;
    m_swapped = !m_swapped;
    if (m_swapped)
        paintButton(m_state.textColor, m_state.background);
    else
        paintButton(m_state.background, m_state.textColor);
}

bool DatePreviewBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_button && (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
        m_hovered = event->type() == QEvent::Enter;
        m_swapped = false;
        paintButton(m_hovered ? m_state.hover : m_state.background, m_state.textColor);
    } else if (event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton)
            startGrab(watched, mouse->position().toPoint(), mouse->globalPosition().toPoint());
    } else if (event->type() == QEvent::MouseMove && m_grab != Grab::None) {
        followPointer(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
    } else if (event->type() == QEvent::MouseButtonRelease) {
        const bool dragged = m_grab != Grab::None && m_grabMoved;
        if (m_grab != Grab::None) {
            m_grab = Grab::None;
            keepInside();
            if (geometry() != m_geometryAtGrab && moved)
                moved();
        }
        // The end of a resize from the icon's edge is no click on the icon.
        if (dragged && watched == m_icon)
            return QFrame::eventFilter(watched, event);
        if (watched == m_close && closeRequested)
            closeRequested();
        else if (watched == m_icon && iconClicked)
            iconClicked();
    } else if (watched == m_button && event->type() == QEvent::MouseButtonDblClick && iconClicked) {
        iconClicked();
    }
    return QFrame::eventFilter(watched, event);
}
