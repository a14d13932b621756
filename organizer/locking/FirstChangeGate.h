#pragma once
// Catches the first change of a loaded category before it reaches a field.
// The lock that a first change needs may reload the category from its file
// (another instance changed or holds it); doing that from inside the field's
// change notification would replace the document under the edit being
// applied. So the gate watches the fields' events — typed keys, input method
// text, drops, selection pastes — asks for the lock before the field sees
// them, and swallows the event when the change must not be made. A change
// that arrives some other way is handed to the lock from the event loop.

#include <QObject>
#include <QPointer>

#include <functional>

class QKeyEvent;
class QWidget;

class FirstChangeGate : public QObject
{
    Q_OBJECT
public:
    explicit FirstChangeGate(QObject *parent = nullptr);

    // True when a change needs no asking: the category is already ours
    // (categoryChanged), or changes are not counted now (loading, start-up,
    // fonts being applied to every field).
    std::function<bool()> isOpen;
    // lockActualCategoryForEdit: takes the lock for a change; true lets the change through.
    std::function<bool()> lockActualCategoryForEdit;

    // Watches a text or line field (and a text field's viewport).
    void watch(QWidget *field);

    // For a change notification that came without passing the gate (a menu
    // command of the field itself): asks once, from the event loop.
    void changeArrived();
    bool changePending() const { return m_pending; }

    // Would this key change the field's text?
    static bool isEditingKey(const QWidget *field, const QKeyEvent *event);

    // Events swallowed because the change was refused.
    int refusedCount() const { return m_refused; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool open() const;
    // True: let the event through.
    bool consult();

    bool m_asking = false;
    bool m_pending = false;
    int m_refused = 0;
};
