#pragma once
// The main window sees every key before its controls do (FormKeyDown). This
// handles the window-level keys of the start-up and exit paths and of the
// page and category operations.

#include <QObject>

#include <functional>

class QKeyEvent;
class QWidget;

class KeyPreview : public QObject
{
    Q_OBJECT
public:
    struct Actions
    {
        std::function<bool()> startingUp;
        std::function<bool()> closingWithEsc;
        std::function<void()> exitQuirewell;
        std::function<void()> minimizeQuirewell;
        std::function<void()> saveCategory;
        std::function<void()> toggleErrorLog;
        // F8: opens or closes the reminder panel.
        std::function<void()> toggleReminder;
        // Ctrl+Alt+Up (true) / Ctrl+Alt+Down (false): the category one place.
        std::function<void(bool up)> moveCategory;
        // The notebook's operations on pages and categories.
        std::function<bool()> renameOpen;
        std::function<void()> cancelRename;
        std::function<void()> renameKey;
        std::function<void()> deletePage;
        std::function<void()> insertPage;
        std::function<void(int direction)> movePage;
        std::function<void()> copyCategory;
        // True when the clipboard held a copied category or page (the key is consumed).
        std::function<bool()> pasteKey;
        // F9: the backup dialog; F10: the configuration dialog.
        std::function<void()> backup;
        std::function<void()> configuration;
        // F6 and Ctrl+P: the category's print preview.
        std::function<void()> printPreview;
        // Ctrl or Alt+F2: the tool bars shown or hidden.
        std::function<void()> toggleToolBars;
        // Ctrl+T, Alt+T: stay-on-top on or off.
        std::function<void()> stayOnTop;
        // Alt+Enter: the zoom between 100 % and 90 % (a restart).
        std::function<void()> maximizeMinimizeWindow;
        // F1: the manual.
        std::function<void()> help;
    };

    // Watches the key presses of every widget inside `window`.
    KeyPreview(QWidget *window, Actions actions);

    // FormKeyDown: true when the key was consumed.
    bool FormKeyDown(const QKeyEvent &event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    Actions m_actions;
};
