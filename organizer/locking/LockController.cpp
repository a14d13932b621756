#include "organizer/locking/LockController.h"

#include "organizer/diagnostics/ErrorMessages.h"
#include "organizer/diagnostics/Trace.h"
#include "organizer/locking/InstanceRecord.h"
#include "organizer/notebook/NotebookNames.h"
#include "organizer/storage/ColumnStore.h"
#include "organizer/storage/StorageContext.h"
#include "platform/files/FileOps.h"
#include "platform/files/FolderLock.h"

#include <QList>

#include <QFileInfo>

#include <exception>

using namespace Qt::Literals::StringLiterals;

LockController::LockController(StorageContext &storage, ColumnStore &columns, LockNotebook &notebook,
                               Hooks hooks)
    : m_storage(storage), m_columns(columns), m_notebook(notebook), m_hooks(std::move(hooks))
{
}

LockController::~LockController() = default;

QString LockController::categoryLeftoverText(qint64 pid)
{
    return u"This Category is write protected. It was left by an instance that ended without closing "
           u"(process "_s +
           QString::number(pid) +
           u" on this computer).\r\nNobody holds it any more: press 'Ignore' to remove the write protection!"_s;
}

QString LockController::columnLeftoverText(qint64 pid)
{
    return u"This Column is write protected. It was left by an instance that ended without closing "
           u"(process "_s +
           QString::number(pid) +
           u" on this computer).\r\nNobody holds it any more: press 'Ignore' to remove the write protection!"_s;
}

void LockController::noteMarked(const QString &path)
{
    try {
        if (!m_record)
            m_record = std::make_unique<InstanceRecord>(m_storage.fs(), m_storage.programFolder());
        m_record->marked(QFileInfo(path).fileName());
    } catch (...) {
        traceLine(u"Exception"_s);
    }
}

bool LockController::askAboutForeignMarker(const QString &path, bool column)
{
    FileSystem &fs = m_storage.fs();
    const QString fileName = QFileInfo(path).fileName();
    const InstanceRecord::Leftover leftover = InstanceRecord::leftBy(fs, m_storage.programFolder(), fileName);
    QString text = column ? columnWriteProtectedText() : categoryWriteProtectedText();
    if (leftover.found)
        text = column ? columnLeftoverText(leftover.pid) : categoryLeftoverText(leftover.pid);
    if (!askIgnore(text))
        return false;
    files::setReadOnly(fs, path, false);
    if (leftover.found)
        InstanceRecord::forget(fs, m_storage.programFolder(), fileName);
    return true;
}

QString LockController::categoryWriteProtectedText()
{
    return u"This Category is write protected. It may be in use by another task or user.\r\nIf you are sure "
           u"this "
           u"is not the case, you can press 'Ignore' to remove the write protection!"_s;
}

QString LockController::columnWriteProtectedText()
{
    return u"This Column is write protected. It may be in use by another task or user.\r\nIf you are sure "
           u"this "
           u"is not the case, you can press 'Ignore' to remove the write protection!"_s;
}

QString LockController::categoryPath() const
{
    return m_storage.pathOf(names::getCategoryFilenameFromIndex1to60(m_notebook.actualCategoryIndex()));
}

QString LockController::columnPath(int column) const
{
    return m_columns.path(column);
}

int LockController::actualColumn() const
{
    return m_notebook.userSelectedColumn();
}

void LockController::beep()
{
    if (m_hooks.beep)
        m_hooks.beep();
}

bool LockController::askIgnore(const QString &text)
{
    traceMessage(text);
    return m_hooks.askOkIgnore && m_hooks.askOkIgnore(text);
}

bool LockController::guardedTest(const QString &name, const std::function<bool()> &test)
{
    // A test that cannot tell answers "changed" or "protected": the caller
    // then reloads or refuses rather than writing over somebody's file.
    try {
        return test();
    } catch (const std::exception &) {
    } catch (...) {
    }
    traceLine(u"Exception"_s);
    m_storage.reporter().showError(diagnostics::undiscoveredBugText(name));
    return true;
}

// ---- tests --------------------------------------------------------------

bool LockController::AktuelleKategorieZeitstempelGeaendert()
{
    return guardedTest(u"AktuelleKategorieZeitstempelGeändert"_s, [this] {
        return files::fileStamp(m_storage.fs(), categoryPath()) != m_notebook.categoryTimestamp();
    });
}

bool LockController::AktuelleKategorieSchreibgeschuetztUndNichtSelberGeaendert()
{
    return guardedTest(u"AktuelleKategorieSchreibgeschütztUndNichtSelberGeändert"_s, [this] {
        return files::isReadOnly(m_storage.fs(), categoryPath()) && !m_notebook.categoryChanged();
    });
}

bool LockController::ReiheZeitstempelGeaendert(int column)
{
    return guardedTest(u"Reihe"_s + QString::number(column) + u"ZeitstempelGeändert"_s,
                       [this, column] { return m_columns.timestampChanged(column); });
}

bool LockController::AktuelleReiheZeitstempelGeaendert()
{
    const int column = actualColumn();
    if (column < 1 || column > 3)
        return false;
    return ReiheZeitstempelGeaendert(column);
}

bool LockController::IstReiheSchreibgeschuetzt(int column)
{
    return guardedTest(u"IstReihe"_s + QString::number(column) + u"Schreibgeschützt"_s,
                       [this, column] { return m_columns.fileReadOnly(column); });
}

bool LockController::AktuelleReiheSchreibgeschuetzt()
{
    const int column = actualColumn();
    if (column < 1 || column > 3)
        return false;
    return IstReiheSchreibgeschuetzt(column);
}

bool LockController::AktuelleReiheSchreibgeschuetztUndNichtSelberGeaendert()
{
    const int column = actualColumn();
    if (column < 1 || column > 3)
        return false;
    return guardedTest(u"AktuelleReiheSchreibgeschütztUndNichtSelberGeändert"_s, [this, column] {
        return m_columns.fileReadOnly(column) && !m_columns.locked(column);
    });
}

// ---- the category -------------------------------------------------------

bool LockController::lockActualCategory()
{
    return lock(true);
}

bool LockController::lockActualCategoryForEdit()
{
    return lock(false);
}

bool LockController::lock(bool markAfterReload)
{
    const TraceScope trace(u"lockActualCategory"_s);
    m_lastLockReloaded = false;
    Reporter &reporter = m_storage.reporter();
    for (int round = 0;; ++round) {
        if (AktuelleKategorieZeitstempelGeaendert()) {
            if (m_notebook.categoryChanged())
                reporter.showError(
                    u"Error in lockActualCategory: Category is changed but the timestamp is also changed!"_s);
            ReloadAndRestoreCategory();
            m_lastLockReloaded = true;
            beep();
            testColumnsTimestampAndReloadIfChanged();
        }
        const bool dropEdit = m_lastLockReloaded && !markAfterReload;
        bool heldElsewhere = false;
        bool changedMeanwhile = false;
        {
            // Testing the marker and setting it are one step for the
            // instances of this machine: two first keystrokes at the same
            // moment never both find the file free.
            const files::FolderLock guard(m_storage.programFolder());
            heldElsewhere = AktuelleKategorieSchreibgeschuetztUndNichtSelberGeaendert();
            if (!heldElsewhere && !dropEdit) {
                // Somebody may have taken, saved and freed the file since
                // the time was compared above: that content must be loaded
                // before it is marked as ours.
                changedMeanwhile = round == 0 && AktuelleKategorieZeitstempelGeaendert();
                if (!changedMeanwhile && !files::setReadOnly(m_storage.fs(), categoryPath(), true))
                    traceLine(u"lockActualCategory: marker not set"_s);
            }
        }
        if (!heldElsewhere && !dropEdit && !changedMeanwhile)
            noteMarked(categoryPath());
        if (changedMeanwhile)
            continue;
        if (heldElsewhere) {
            // Somebody else holds the file: whatever was about to change goes,
            // the pages show the file as it is.
            ReloadAndRestoreCategory();
            m_lastLockReloaded = true;
            askAboutForeignMarker(categoryPath(), false);
            return false;
        }
        if (dropEdit) {
            // The edit was meant for the text the reload replaced.
            return false;
        }
        m_notebook.displaySaveButton();
        return true;
    }
}

bool LockController::UNlockActualCategory()
{
    const TraceScope trace(u"UNlockActualCategory"_s);
    const QString path = categoryPath();
    FileSystem &fs = m_storage.fs();
    const bool ok = !fs.exists(path) || !fs.isReadOnly(path) || fs.setReadOnly(path, false);
    return ok;
}

void LockController::ReloadAndRestoreCategory()
{
    const TraceScope trace(u"ReloadAndRestoreCategory"_s);
    try {
        const int tab = m_notebook.selectedTabPosition();
        m_notebook.loadCategory();
        if (tab >= 0 && tab < m_notebook.numberOfPages())
            m_notebook.selectTabAndShow(tab);
    } catch (const std::exception &) {
        traceLine(u"ReloadAndRestoreCategory Error"_s);
    } catch (...) {
        traceLine(u"ReloadAndRestoreCategory Error"_s);
    }
}

void LockController::testCategoryTimestampAndReloadIfChanged()
{
    if (AktuelleKategorieZeitstempelGeaendert())
        ReloadAndRestoreCategory();
}

// ---- the columns --------------------------------------------------------

void LockController::reloadColumn(int column)
{
    m_columns.loadColumn(column);
    m_notebook.refreshColumns();
}

void LockController::testColumnsTimestampAndReloadIfChanged()
{
    for (int column = 1; column <= 3; ++column) {
        try {
            if (m_columns.timestampChanged(column))
                reloadColumn(column);
        } catch (...) {
            traceLine(u"Exception in testColumn"_s + QString::number(column) +
                      u"TimestampAndReloadIfChanged"_s);
        }
    }
}

void LockController::testTimestampsOnRestore()
{
    testCategoryTimestampAndReloadIfChanged();
    testColumnsTimestampAndReloadIfChanged();
}

bool LockController::lockColumn()
{
    const TraceScope trace(u"lockColumn"_s);
    const int column = actualColumn();
    if (column < 1 || column > 3)
        return false;
    const QString number = QString::number(column);
    Reporter &reporter = m_storage.reporter();
    if (AktuelleReiheZeitstempelGeaendert()) {
        if (m_columns.locked(column))
            reporter.showError(u"Error in lockColumn"_s + number +
                               u": Column is changed but the timestamp is also changed!"_s);
        reloadColumn(column);
        beep();
    }
    bool heldElsewhere = false;
    bool alreadyMarked = false;
    {
        const files::FolderLock guard(m_storage.programFolder());
        heldElsewhere = AktuelleReiheSchreibgeschuetztUndNichtSelberGeaendert();
        if (!heldElsewhere) {
            alreadyMarked = IstReiheSchreibgeschuetzt(column);
            files::setReadOnly(m_storage.fs(), columnPath(column), true);
            m_columns.locked(column) = true;
        }
    }
    if (heldElsewhere) {
        askAboutForeignMarker(columnPath(column), true);
        return false;
    }
    noteMarked(columnPath(column));
    if (alreadyMarked)
        reporter.showError(u"Error in lockColumn: already write protected!"_s);
    return true;
}

bool LockController::lockAllColumns()
{
    const TraceScope trace(u"lockAllColumns"_s);
    Reporter &reporter = m_storage.reporter();
    for (int column = 1; column <= 3; ++column) {
        if (!ReiheZeitstempelGeaendert(column))
            continue;
        if (m_columns.locked(column))
            reporter.showError(u"Error in lockAllColumns: Column "_s + QString::number(column) +
                               u" is changed but the timestamp is also changed!"_s);
        reloadColumn(column);
        beep();
        break; // only the first newer column
    }
    bool heldElsewhere = false;
    QList<int> alreadyMarked;
    {
        const files::FolderLock guard(m_storage.programFolder());
        for (int column = 1; column <= 3 && !heldElsewhere; ++column)
            heldElsewhere = IstReiheSchreibgeschuetzt(column) && !m_columns.locked(column);
        if (!heldElsewhere) {
            for (int column = 1; column <= 3; ++column) {
                if (IstReiheSchreibgeschuetzt(column))
                    alreadyMarked.append(column);
                files::setReadOnly(m_storage.fs(), columnPath(column), true);
                m_columns.locked(column) = true;
            }
        }
    }
    if (heldElsewhere) {
        beep();
        return false;
    }
    for (int column = 1; column <= 3; ++column)
        noteMarked(columnPath(column));
    for (int column : alreadyMarked)
        reporter.showError(u"Error in lockColumn "_s + QString::number(column) +
                           u": already write protected!"_s);
    return true;
}

bool LockController::lockBoth()
{
    if (!lockColumn())
        return false;
    if (!lockActualCategory()) {
        UNlockColumnKeineAenderung();
        return false;
    }
    return true;
}

namespace {

// Saves and so clears the marker: the save's rename puts an unmarked file in
// place of the marked one, so the column is never free to take while it
// still holds the old names. A column with nothing to save just loses the
// marker. A failed save keeps the column locked (it is written again at
// exit) and the marker on: otherwise another instance could change the file
// and our later save would overwrite that.
void unlockAndSave(ColumnStore &columns, FileSystem &fs, int column)
{
    if (!columns.locked(column)) {
        files::setReadOnly(fs, columns.path(column), false);
        return;
    }
    columns.saveColumn(column);
}

} // namespace

void LockController::UNlockColumnAndSave()
{
    const TraceScope trace(u"UNlockColumnAndSave"_s);
    const int column = actualColumn();
    if (column >= 1 && column <= 3 && AktuelleReiheSchreibgeschuetzt())
        unlockAndSave(m_columns, m_storage.fs(), column);
    else
        m_storage.reporter().showError(u"Error while unlocking Column: No lock found!"_s);
}

void LockController::UNlockAllColumnsAndSave()
{
    const TraceScope trace(u"UNlockAllColumnsAndSave"_s);
    for (int column = 1; column <= 3; ++column) {
        if (IstReiheSchreibgeschuetzt(column))
            unlockAndSave(m_columns, m_storage.fs(), column);
        else
            m_storage.reporter().showError(u"Error in UNlockAllColumnsAndSave: Unlock Column "_s +
                                           QString::number(column) + u" without Lock!"_s);
    }
}

void LockController::UNlockColumnKeineAenderung()
{
    const TraceScope trace(u"UNlockColumnKeineÄnderung"_s);
    const int column = actualColumn();
    if (column >= 1 && column <= 3 && AktuelleReiheSchreibgeschuetzt()) {
        files::setReadOnly(m_storage.fs(), columnPath(column), false);
        m_columns.locked(column) = false;
    } else {
        m_storage.reporter().showError(u"Error while unlocking unchanged Column: No lock found!"_s);
    }
}
