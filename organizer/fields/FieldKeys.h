#pragma once
// What the fields themselves do with keys and the mouse, before the field
// sees them: the formatting and colour keys, indenting with Tab, the
// maximized field, the date, select all; focus (the active field), the
// format painter's release, double clicks on links and the field menu.
// The window's own keys (pages, categories, caret moves) are not here.

#include <QObject>

#include <functional>

class FieldCommands;
class FieldLinks;
class QKeyEvent;
class QPoint;
class QWidget;

class FieldKeys : public QObject
{
    Q_OBJECT
public:
    FieldKeys(FieldCommands &commands, FieldLinks &links, QObject *parent = nullptr);

    // Watches a text field (and its viewport) or a line field.
    void watch(QWidget *field);

    // The field menu on a field at a global point.
    std::function<void(QWidget *field, const QPoint &globalPos)> showMenu;

    // ctlOnKeyDown / ctlOnKeyPress for the field keys: true when consumed.
    bool ctlOnKeyDown(QWidget *field, const QKeyEvent &event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FieldCommands &m_commands;
    FieldLinks &m_links;
};
