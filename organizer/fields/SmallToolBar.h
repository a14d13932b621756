#pragma once
// The small formatting tool bar tbrSmallToolBar under the big one: 24
// buttons acting on the active field, and the font-colour button with its
// colour strip (a right click opens the strip's palette, a left click
// applies the strip's colour to the selection).

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QList>
#include <QWidget>

#include <functional>

class FieldCommands;
class QAction;
class QMenu;
class QPainter;
class QToolBar;
class TDSColorButton;

// The thin strip under the font-colour button: shows the chosen colour and
// opens a palette with the menu's colours and "&Other…".
class ColourStrip : public QWidget
{
    Q_OBJECT
public:
    explicit ColourStrip(QWidget *parent = nullptr);
    QColor colour() const { return m_colour; }
    void setColour(const QColor &colour);
    // Shows the palette below the strip.
    void openPalette();
    QMenu *palette() const { return m_palette; }

    // The dialog for "&Other…"; returns an invalid colour when cancelled.
    std::function<QColor(const QColor &initial)> chooseOther;

Q_SIGNALS:
    // A colour was chosen in the palette (cobFontColorChange).
    void colourChosen(const QColor &colour);
    void pressed(Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QColor m_colour{255, 0, 0};
    QMenu *m_palette = nullptr;
};

// The buttons' pictures (and the armed format painter's), 20 x 20 each.
inline constexpr int smallToolBarPictureCount = 25;
// Draws one of them onto a 20 x 20 device.
void drawSmallToolBarPicture(QPainter &painter, int picture);
// All of them, drawn into images. Any thread may draw them once the fonts'
// substitutes are installed: the start draws them while the window is built.
QList<QImage> smallToolBarPictures();

class SmallToolBar : public QWidget
{
    Q_OBJECT
public:
    // pictures: smallToolBarPictures() drawn ahead; without them the bar draws its own.
    SmallToolBar(FieldCommands &commands, QWidget *parent = nullptr, QList<QImage> pictures = {});

    QAction *button(const QString &objectName) const;
    QToolBar *toolBar() const { return m_bar; }
    TDSColorButton *fontColorButton() const { return m_colourButton; }
    ColourStrip *fontColorStrip() const { return m_strip; }

    // Around the palette while the window stays on top of others.
    std::function<void()> leaveTopmostForDialog;
    std::function<void()> returnTopmostAfterDialog;

    // cobFontColorChange: the strip's colour onto the active field.
    void cobFontColorChange();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QAction *add(const char *name, const QString &hint, int picture, std::function<void()> run);

    FieldCommands &m_commands;
    QList<QIcon> m_icons;
    QToolBar *m_bar = nullptr;
    TDSColorButton *m_colourButton = nullptr;
    ColourStrip *m_strip = nullptr;
};
