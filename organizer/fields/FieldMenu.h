#pragma once
// The field menu pmnRichTextMenu, opened by a right click on any title line,
// description line or text field. Its items act on the field it was opened
// on; what it shows is decided each time it opens (pmnRichTextMenuOnPopup).

#include <QObject>
#include <QPointer>

#include <functional>

class FieldCommands;
class FieldLinks;
class QAction;
class QMenu;
class QPoint;
class QWidget;

class FieldMenu : public QObject
{
    Q_OBJECT
public:
    FieldMenu(FieldCommands &commands, FieldLinks &links, QWidget *window);

    // "&Find …": puts the selection into the search box and searches from
    // this field. The item stays disabled while this is unset.
    std::function<void(QWidget *field)> searchFrom;
    // "&Printpreview Text": disabled while unset.
    std::function<void(QWidget *field)> printPreview;
    // The freeform layout editor is open (no "View full page" then).
    std::function<bool()> freeformModeOn;
    // The field is a notebook field that does not yet cover the whole page.
    std::function<bool(QWidget *field)> canViewFullPage;
    // The clipboard holds a copied category or page.
    std::function<bool()> notebookClipboard;

    QMenu *menu() const { return m_menu; }
    QWidget *popupField() const { return m_field; }
    QAction *action(const QString &objectName) const;

    // Opens the menu on the field (returns at once; the menu stays open).
    void popup(QWidget *field, const QPoint &globalPos);
    // pmnRichTextMenuOnPopup: captions, enabling and visibility for the field.
    void pmnRichTextMenuOnPopup(QWidget *field);

private:
    QAction *add(QMenu *menu, const char *name, const QString &caption, const QString &hint,
                 std::function<void(QWidget *)> run);

    FieldCommands &m_commands;
    FieldLinks &m_links;
    QMenu *m_menu = nullptr;
    QMenu *m_format = nullptr;
    QMenu *m_colour = nullptr;
    QMenu *m_background = nullptr;
    QPointer<QWidget> m_field;
};
