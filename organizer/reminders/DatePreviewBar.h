#pragma once
// The date preview bar floating over the main window: one line about the
// first entry of the reminder list, coloured by how near or late it is, and
// blinking for a missed or current date.

#include "organizer/reminders/core/PreviewRules.h"

#include <QFrame>

class QLabel;
class QPushButton;

class DatePreviewBar : public QFrame
{
public:
    static constexpr int barHeight = 30;
    static constexpr int minWidth = 101;
    static constexpr int maxWidth = 999;

    explicit DatePreviewBar(QWidget *window);

    QPushButton *button() const { return m_button; }
    const reminders::PreviewState &state() const { return m_state; }

    // Shows `state`; the blink starts from the normal colours.
    void apply(const reminders::PreviewState &state);
    // One blink step: background and text colours swap, unless the pointer
    // rests on the button.
    void blink();
    bool swapped() const { return m_swapped; }

    // Left, top and width within the main window: left 0..width - 50, top
    // 0..height - 5, width 101..999. After every drag and resize.
    void keepInside();

    // The close picture was clicked (DatePreviewAus), the calendar icon toggles the panel.
    std::function<void()> closeRequested;
    std::function<void()> iconClicked;
    // A drag or resize ended with the bar somewhere else.
    std::function<void()> moved;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Grab { None, Move, Left, Right };

    void paintButton(const QColor &background, const QColor &text);
    bool startGrab(QObject *watched, const QPoint &local, const QPoint &global);
    void followPointer(const QPoint &global);

    QLabel *m_icon = nullptr;
    QPushButton *m_button = nullptr;
    QLabel *m_close = nullptr;
    QLabel *m_rightBorder = nullptr;
    Grab m_grab = Grab::None;
    bool m_grabMoved = false;
    QPoint m_grabStart;
    QRect m_geometryAtGrab;
    reminders::PreviewState m_state;
    bool m_swapped = false;
    bool m_hovered = false;
};
