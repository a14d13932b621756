#pragma once
// Keeps what is typed into the actual category safe from a crash between its
// saves: a recovery copy is written a moment after typing pauses (and now and
// then while it goes on), removed when the category is saved or the changes
// are discarded on purpose, and offered back at the next start.

#include "organizer/locking/RecoveryCopies.h"
#include "organizer/storage/CategoryRecord.h"

#include <QObject>
#include <QTimer>

class NotebookLocking;
class NotebookPages;
class WindowContext;

class NotebookRecovery : public QObject
{
    Q_OBJECT
public:
    // Quiet time after the last change before a copy is written, and the
    // longest time changes go without a copy while typing goes on.
    static constexpr int quietMilliseconds = 2000;
    static constexpr int atMostMilliseconds = 10000;

    NotebookRecovery(WindowContext &context, NotebookPages &pages, NotebookLocking &locking,
                     QObject *parent = nullptr);

    RecoveryCopies &copies() { return m_copies; }
    // A change was made: the copy follows once typing pauses.
    void edited();
    // Writes the copy of the actual category now, if it has changes.
    bool writeNow();
    bool writePending() const { return m_quiet.isActive(); }
    // The actual category is on disk: its copy goes.
    void saved();
    // The user ends without saving on purpose: every copy of this instance goes.
    void discardAll();
    // At start: each copy of an ended instance is offered once.
    void offerAtStart();

    // The recovered pages appended after the category file changed meanwhile.
    static CategoryRecord appendRecovered(const CategoryRecord &current, const CategoryRecord &recovered,
                                          bool *allFitted = nullptr);
    static QString recoveredCaption(const QString &caption);

private:
    void restore(const RecoveryCopies::Copy &copy);
    void freeMarkerLeftBy(const RecoveryCopies::Copy &copy);
    bool active() const;

    WindowContext &m_context;
    NotebookPages &m_pages;
    NotebookLocking &m_locking;
    RecoveryCopies m_copies;
    QTimer m_quiet;
    QTimer m_atMost;
};
