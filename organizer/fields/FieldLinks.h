#pragma once
// Links in the notes: a double click on a path, a mail address or a page
// link in a text field, the same and web addresses in a title or
// description line, a click on an address the text field marked, "Open
// Link", and files dropped on a field or beside the fields. Everything is
// opened through the shell layer; nothing passes through a command line.

#include <QObject>
#include <QPoint>
#include <QStringList>
#include <QTimer>
#include <QUrl>

#include <functional>

class FieldCommands;
class LineField;
class QMimeData;
class QWidget;
class RichTextField;

class FieldLinks : public QObject
{
    Q_OBJECT
public:
    FieldLinks(FieldCommands &commands, QObject *parent = nullptr);

    struct Hooks
    {
        // The desktop opens the address (a proper URL, never a command line).
        std::function<bool(const QUrl &)> openUrl;
        // warpToPage: a page link "(category/page)".
        std::function<void(const QString &)> warpToPage;
        std::function<void(const QString &)> showError;
        // A file test that never blocks on a hung mount (tests replace it).
        std::function<bool(const QString &)> exists;
        // The drop target beside the fields: the first text field of the page shown.
        std::function<RichTextField *()> firstFieldOfShownPage;
        // The category's lock, asked once for a whole drop.
        std::function<bool()> lockActualCategory;
    };
    void setHooks(Hooks hooks) { m_hooks = std::move(hooks); }

    // ctlInFieldDblClick: the link at the character position of the text field.
    void ctlInFieldDblClick(RichTextField *field, int position);
    // ctlInDescriptionDblClick: the link at the character position of the line.
    void ctlInDescriptionDblClick(LineField *line, int position);
    // mnuLinkStartenClick: the link at the caret of the field the menu is on.
    void mnuLinkStartenClick(QWidget *field);
    // rtfURLClick: a click on an address the field marked. Opened once the
    // double-click time has passed, so a double click does not open it twice.
    void rtfURLClick(const QString &address);
    void cancelPendingClick() { m_clickTimer.stop(); }

    // The local files a drop or paste carries, sorted without regard to case.
    static QStringList droppedPaths(const QMimeData *data);
    // Writes each path and a line break at the character position; the lock
    // is asked once (refused: nothing is inserted). False when nothing went in.
    bool insertDroppedPaths(RichTextField *field, int position, const QStringList &paths);
    // WMDROPFILES for a drop that reached the window beside the fields.
    bool dropOnWindow(QWidget *window, const QPoint &windowPos, const QMimeData *data);
    // Lets the window take dropped files.
    void watchWindow(QWidget *window);

    // What was last opened (for tests).
    const QList<QUrl> &opened() const { return m_opened; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool open(const QUrl &url);
    bool exists(const QString &path) const;

    FieldCommands &m_commands;
    Hooks m_hooks;
    QTimer m_clickTimer;
    QString m_pendingClick;
    QList<QUrl> m_opened;
};
