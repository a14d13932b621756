#pragma once
// A picture button of the timer face: its normal, hover and active pictures
// at one place, shaped so that only the drawn button takes the mouse. The
// window decides which pictures are shown (several buttons share the rules).

#include "timer/TimerPictures.h"

#include <QWidget>

class TimerPictureButton : public QWidget
{
    Q_OBJECT
public:
    TimerPictureButton(TimerPictures::Button kind, const QString &name, QWidget *parent);

    TimerPictures::Button kind() const { return m_kind; }
    bool hoverShown() const { return m_hover; }
    bool activeShown() const { return m_active; }
    void setHoverShown(bool shown);
    void setActiveShown(bool shown);

Q_SIGNALS:
    void hovered();
    void pressed();
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;

private:
    TimerPictures::Button m_kind;
    QPixmap m_normal, m_hoverPicture, m_activePicture;
    bool m_hover = false;
    bool m_active = false;
    bool m_down = false;
};
