#pragma once
// Pictures of the companion dialogs, drawn in code so they stay sharp at any
// scale: the notebook illustration, the small logo and the feature icons.

#include <QColor>
#include <QList>
#include <QRectF>
#include <QWidget>

namespace companion {

// The dialogs' colours, kept together so the screens match.
namespace colours {
inline QColor ink()
{
    return QColor(0x26, 0x32, 0x40);
}
inline QColor muted()
{
    return QColor(0x5b, 0x67, 0x74);
}
inline QColor accent()
{
    return QColor(0x2d, 0x6c, 0xa8);
}
inline QColor paper()
{
    return QColor(0xfd, 0xfb, 0xf6);
}
inline QColor band()
{
    return QColor(0xee, 0xf3, 0xf8);
}
} // namespace colours

// The style sheet of a dialog's main button: filled with the accent colour.
QString primaryButtonStyle();

// A stylised organizer window as it is laid out: the page with its title line
// and text fields, the page tabs below it, and on the right the category
// buttons between the arrow to the previous column (above) and the arrow to
// the next one (below).
class NotebookPicture : public QWidget
{
public:
    explicit NotebookPicture(QWidget *parent = nullptr);
    QSize sizeHint() const override;

    // Where the picture draws each part, on its 240 x 220 grid.
    struct Layout
    {
        QRectF window;
        QRectF page;
        QList<QRectF> tabs;
        QRectF logo;
        QRectF arrowUp;
        QList<QRectF> buttons;
        QRectF arrowDown;
    };
    static Layout layout();

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The program's mark: a small bound notebook.
class LogoMark : public QWidget
{
public:
    explicit LogoMark(int size, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_size;
};

// A round icon for one line of the welcome screen.
class FeatureIcon : public QWidget
{
public:
    enum Kind { Columns, Categories, Pages, Fields, Search, Reminders };
    FeatureIcon(Kind kind, QColor colour, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Kind m_kind;
    QColor m_colour;
};

} // namespace companion
