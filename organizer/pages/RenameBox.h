#pragma once
// The rename box `edtRename`: one line field laid over a category button
// (tag 10) or a page tab (tag 20) while its name is edited. Enter, a right
// press and the loss of the focus end it keeping the text; cancel() puts the
// old text back first. Whoever opened it learns the end through `finished`.

#include <QObject>
#include <QPointer>

class LineField;
class QColor;
class QFont;
class QRect;
class QWidget;

class RenameBox : public QObject
{
    Q_OBJECT
public:
    enum Tag { None = 0, CategoryName = 10, PageName = 20 };

    explicit RenameBox(QWidget *window);

    LineField *edit() const { return m_edit; }
    bool isOpen() const { return m_tag != None; }
    int tag() const { return m_tag; }
    // The text the box started with.
    QString oldText() const { return m_oldText; }

    // Shows the box over `geometry` (window coordinates), focused, holding `text`.
    void open(Tag tag, const QRect &geometry, const QString &text, const QFont &font,
              const QColor &background);
    // RenameFinished: hides the box and reports its text; nothing when it is closed.
    void finish();
    // Esc: the old text back, then finish.
    void cancel();

Q_SIGNALS:
    // The box was closed; `tag` says what it was renaming.
    void finished(int tag, const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    LineField *m_edit = nullptr;
    int m_tag = None;
    QString m_oldText;
};
