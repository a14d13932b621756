#pragma once
// The picture controls of the to-do window: frame pieces (skinnable), the red
// bar and the small title and plus/minus icons.

#include "platform/widgets/PictureButton.h"
#include "todo/ToDoArt.h"

#include <QPixmap>
#include <QWidget>

class FramePicture : public QWidget
{
    Q_OBJECT
public:
    enum Kind { Top, Right, Bottom, TopRight, BottomRight, LeftCorner, RightCorner, Logo };
    FramePicture(Kind kind, const QString &name, QWidget *parent);

    Kind kind() const { return m_kind; }
    void setSkin(const QPixmap &picture);
    bool hasSkin() const { return !m_skin.isNull(); }
    // The logo: the picture behind it is light, so its name is drawn dark.
    void setOnLight(bool onLight);
    bool onLight() const { return m_onLight; }
    // The logo: how much of its width is free of the title icons.
    void setLogoRoom(int width);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Kind m_kind;
    QPixmap m_skin;
    bool m_onLight = false;
    int m_logoRoom = -1; // all of it
};

class RedBar : public QWidget
{
    Q_OBJECT
public:
    RedBar(const QString &name, QWidget *parent);
    void setCollapsed(bool collapsed);
    // The skin picture behind the bar (none: the built-in frame).
    void setBackdrop(const QPixmap &picture);

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    bool m_collapsed = false;
    bool m_hovered = false;
    QPixmap m_backdrop;
};

// The panel's icons (shrink, minimize, exit, plus and minus): picture buttons
// that draw their icon, brighter on a skin.
PictureButton *makeIconButton(todoart::Icon icon, const QString &name, const QString &hint, QWidget *parent);
void setIconOnSkin(PictureButton *button, bool onSkin);
