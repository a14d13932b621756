#pragma once
// A category button "Site" + n: the category's name on its colour picture
// from the button image list, centred; no keyboard focus, its number as hint.

#include <QImage>
#include <QWidget>

class CategoryButton : public QWidget
{
    Q_OBJECT
public:
    CategoryButton(int number, QWidget *parent);

    int tag() const { return m_number; }
    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    // The image list index (0 … 9) the picture came from, -1 before any.
    int imageIndex() const { return m_imageIndex; }
    void setPicture(int imageIndex, const QImage &picture);

Q_SIGNALS:
    void clicked(int number);
    void mouseDown(int number, Qt::MouseButton button, bool doubleClick);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    int m_number;
    QString m_caption;
    int m_imageIndex = -1;
    QImage m_picture;
    bool m_pressed = false;
    bool m_hover = false;
};
