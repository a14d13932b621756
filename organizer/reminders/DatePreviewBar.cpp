#include "organizer/reminders/DatePreviewBar.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

using namespace Qt::Literals::StringLiterals;
using namespace reminders;

DatePreviewBar::DatePreviewBar(QWidget *window) : QFrame(window)
{
    setObjectName(u"pnlPreviewDate"_s);
    setAutoFillBackground(true);
    m_icon = new QLabel(this);
    m_icon->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(16, 16));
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
    resize(400, barHeight);
    hide();
}

void DatePreviewBar::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    const int buttonWidth = std::max(1, width() - 49);
    m_icon->setGeometry(0, 0, 27, barHeight);
    m_button->setGeometry(27, 5, buttonWidth, 20);
    m_close->setGeometry(buttonWidth + 27, 0, 18, barHeight);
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
    } else if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == m_close && closeRequested)
            closeRequested();
        else if (watched == m_icon && iconClicked)
            iconClicked();
    } else if (watched == m_button && event->type() == QEvent::MouseButtonDblClick && iconClicked) {
        iconClicked();
    }
    return QFrame::eventFilter(watched, event);
}
