#pragma once
// The drawn pictures of the timer: the oval face, every picture button in its
// normal, hover and active state with the shape that takes its clicks, the
// alarm picture behind the display and the program icon.

#include <QIcon>
#include <QPainterPath>
#include <QPixmap>
#include <QRect>

namespace TimerPictures {

enum class Button {
    MinusOne,
    MinusFive,
    PlusOne,
    PlusFive,
    Play,
    Stop,
    Pause,
    OpenMP3,
    Minimize,
    Exit,
    SetTime,
    Help
};
enum class State { Normal, Hover, Active };

inline constexpr QSize kFaceSize{171, 238};

// The window's place of each button (left, top, width, height).
QRect buttonRect(Button button);
// The button's outline in its own coordinates; clicks outside it fall through.
QPainterPath buttonShape(Button button);
QPixmap buttonPicture(Button button, State state);

// 171 x 238: body, dial marks, display window.
QPixmap face();
// 122 x 70: the display in the alarm colours.
QPixmap blinkPicture();
// The timer in small with the numbered parts the info dialog's hints name:
// (1) eject, (2) the +/- buttons, (3) the time display, (4) the red button.
QPixmap infoIllustration();
// The program and tray icon (several sizes).
QIcon appIcon();

} // namespace TimerPictures
