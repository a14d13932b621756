#pragma once
// The big tool bar tbrBigToolBar above the notebook: the window's commands
// as buttons and the find panel pnlFindInBar with the in-bar search box.
// Buttons whose command another part brings are disabled until setCommand()
// gives them one.

#include <QWidget>

#include <functional>
#include <map>

class QLineEdit;
class QToolButton;

class BigToolBar : public QWidget
{
    Q_OBJECT
public:
    enum class Button {
        OpenMainMenu,
        Save,
        StayOnTop,
        FieldMaximize,
        Freeform,
        PrintPreview,
        Backup,
        Reminder,
        Calendar,
        Config,
        Skins,
        Help,
        About,
        Find,
    };

    explicit BigToolBar(QWidget *parent = nullptr);

    // Gives a button its command and enables it; an empty command disables it.
    void setCommand(Button button, std::function<void()> run);
    QToolButton *button(Button button) const { return m_buttons.at(button); }
    QLineEdit *searchBox() const { return m_searchBox; }
    QWidget *findPanel() const { return m_findPanel; }
    // tbnStayOnTop's image 1 (on) or 0 (off).
    void setStayOnTopShown(bool onTop);
    // The width the buttons and the find panel need side by side.
    int neededWidth() const;
    // Lays the visible buttons out from the left and the find panel at the right.
    void placeButtons();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QToolButton *addButton(Button which, const char *name, const QString &hint);
    // The right edge of the last visible button, laying them out when asked.
    int buttonsRight(bool place);

    std::map<Button, QToolButton *> m_buttons;
    std::map<Button, std::function<void()>> m_commands;
    QWidget *m_findPanel = nullptr;
    QLineEdit *m_searchBox = nullptr;
};
