#pragma once
// Keeps several instances on one program folder from overwriting each other's
// changes, without lock files and without holding files open: a file this
// instance is about to change gets the read-only marker, and every file's
// write time at its last load or save is remembered. A file marked by somebody
// else is not changed; a file newer than our copy is reloaded first. The
// markers go when the file is saved (the safe replace writes an unmarked file).

#include "organizer/locking/LockNotebook.h"

#include <QString>

#include <functional>
#include <memory>

class ColumnStore;
class InstanceRecord;
class StorageContext;

class LockController
{
public:
    struct Hooks
    {
        // The system beep after a reload or a refused column lock.
        std::function<void()> beep;
        // The write-protection question with the buttons OK and Ignore; true
        // when the user pressed Ignore. Unset: OK.
        std::function<bool(const QString &text)> askOkIgnore;
    };

    LockController(StorageContext &storage, ColumnStore &columns, LockNotebook &notebook, Hooks hooks = {});
    ~LockController();

    static QString categoryWriteProtectedText();
    static QString columnWriteProtectedText();
    // The question for a marker that an instance of this machine left when it
    // ended without closing (process `pid`); Ignore frees it.
    static QString categoryLeftoverText(qint64 pid);
    static QString columnLeftoverText(qint64 pid);

    // ---- tests (an unexpected error is reported and answers true) --------
    // The actual category's file was written since our last load or save.
    bool AktuelleKategorieZeitstempelGeaendert();
    // The actual category's file carries a marker and we have no changes (somebody else holds it).
    bool AktuelleKategorieSchreibgeschuetztUndNichtSelberGeaendert();
    // The column file was written since our last load or save.
    bool ReiheZeitstempelGeaendert(int column);
    bool Reihe1ZeitstempelGeaendert() { return ReiheZeitstempelGeaendert(1); }
    bool Reihe2ZeitstempelGeaendert() { return ReiheZeitstempelGeaendert(2); }
    bool Reihe3ZeitstempelGeaendert() { return ReiheZeitstempelGeaendert(3); }
    // The shown column's file was written since our last load or save.
    bool AktuelleReiheZeitstempelGeaendert();
    // The column file carries the read-only marker.
    bool IstReiheSchreibgeschuetzt(int column);
    bool IstReihe1Schreibgeschuetzt() { return IstReiheSchreibgeschuetzt(1); }
    bool IstReihe2Schreibgeschuetzt() { return IstReiheSchreibgeschuetzt(2); }
    bool IstReihe3Schreibgeschuetzt() { return IstReiheSchreibgeschuetzt(3); }
    // The shown column's file carries the read-only marker.
    bool AktuelleReiheSchreibgeschuetzt();
    // The shown column's file carries a marker and we have no changes in it.
    bool AktuelleReiheSchreibgeschuetztUndNichtSelberGeaendert();

    // ---- locks and unlocks -----------------------------------------------
    // True if this instance may change the actual category: the file is
    // marked as ours and the save button shown. A file changed on disk is
    // reloaded first (see lastLockReloaded); a file somebody else marked is
    // reloaded and the write-protection question asked; then false.
    bool lockActualCategory();
    // The last lock replaced the pages from the file, so an edit that was
    // about to be applied would land on other content: drop it.
    bool lastLockReloaded() const { return m_lastLockReloaded; }
    // The lock for an edit about to be made (a keystroke, a command): like
    // lockActualCategory (the question included when somebody else holds the
    // file), but a category that had to be reloaded first is not marked and
    // the answer is false, so the file is reloaded instead of changed and no
    // instance holds a marker for an edit that never happened.
    bool lockActualCategoryForEdit();
    // Clears the category file's marker; true unless that failed.
    bool UNlockActualCategory();
    // lockColumn: marks the shown column's file as ours; false when it must not be changed.
    bool lockColumn();
    // lockAllColumns: marks the three column files as ours.
    bool lockAllColumns();
    // lockBoth: the actual category and the shown column together.
    bool lockBoth();
    // UNlockColumnAndSave: clears the shown column's marker and writes its file.
    void UNlockColumnAndSave();
    // UNlockAllColumnsAndSave: the same for the three columns.
    void UNlockAllColumnsAndSave();
    // UNlockColumnKeineAenderung: clears the column's marker without writing (nothing changed).
    void UNlockColumnKeineAenderung();

    // ---- reloads ---------------------------------------------------------
    // Reloads the actual category and shows the same tab again if it still exists.
    void ReloadAndRestoreCategory();
    // Reloads the actual category when its file is newer than our copy.
    void testCategoryTimestampAndReloadIfChanged();
    // Reloads the column files that are newer than our copy.
    void testColumnsTimestampAndReloadIfChanged();
    // The checks when the window comes back from the task bar or tray.
    void testTimestampsOnRestore();

    QString categoryPath() const;
    QString columnPath(int column) const;

private:
    bool lock(bool markAfterReload);
    bool guardedTest(const QString &name, const std::function<bool()> &test);
    int actualColumn() const;
    void beep();
    bool askIgnore(const QString &text);
    void reloadColumn(int column);
    void noteMarked(const QString &path);
    // Asks about a marker somebody else holds; true when it was freed.
    bool askAboutForeignMarker(const QString &path, bool column);

    StorageContext &m_storage;
    ColumnStore &m_columns;
    LockNotebook &m_notebook;
    Hooks m_hooks;
    bool m_lastLockReloaded = false;
    // Made at the first marker this instance sets; removed with us.
    std::unique_ptr<InstanceRecord> m_record;
};
