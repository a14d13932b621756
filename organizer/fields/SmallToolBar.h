#pragma once
// The small formatting tool bar tbrSmallToolBar under the big one: 24
// buttons acting on the active field, and the font-colour button with its
// colour strip (a right click opens the strip's palette, a left click
// applies the strip's colour to the selection).

#include <QColor>
#include <QWidget>

#include <functional>

class FieldCommands;
class QAction;
class QMenu;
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

class SmallToolBar : public QWidget
{
    Q_OBJECT
public:
    SmallToolBar(FieldCommands &commands, QWidget *parent = nullptr);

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
    QToolBar *m_bar = nullptr;
    TDSColorButton *m_colourButton = nullptr;
    ColourStrip *m_strip = nullptr;
};
