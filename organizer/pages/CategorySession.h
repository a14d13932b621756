#pragma once
// The actual category between its file and the notebook's controls: loading
// it (read, plan, apply), saving it (snapshot, record, write), the changed
// flag that its first change sets, and the file time of its last load or save.

#include "organizer/notebook/CategoryLoadPlan.h"
#include "organizer/notebook/CategorySnapshot.h"
#include "organizer/storage/CategoryRecord.h"

#include <QObject>
#include <QSet>
#include <QStringList>

#include <memory>
#include <optional>

class CategoryReadAhead;
class ColumnStore;
class NotebookHost;
class NotebookPages;
class QWidget;
class StorageContext;

class CategorySession : public QObject
{
    Q_OBJECT
public:
    CategorySession(NotebookPages &notebook, StorageContext &storage, const ColumnStore &columns,
                    NotebookHost &host);
    ~CategorySession() override;

    // The actual category's file in the program folder.
    QString categoryPath() const;
    // The actual category's name on its button.
    QString categoryName() const;
    // LoadCategory: fills the notebook from the file; a damaged or locked
    // file shows its messages and ends through the emergency exit.
    void LoadCategory();
    // Starts reading, on a worker thread, the file of the category that the
    // settings file names as the actual one (the worker reads the settings
    // for it). None with a test's file system: those answer the main thread
    // alone.
    static std::unique_ptr<CategoryReadAhead> readActualCategoryAhead(StorageContext &storage);
    // Keeps `ahead` for the next LoadCategory: that takes it in place of
    // reading the file if it loads that very file and the file is unchanged,
    // and drops it otherwise.
    void adoptCategoryReadAhead(std::unique_ptr<CategoryReadAhead> ahead);
    // Forgets a read-ahead: something may change the files before the load.
    void dropCategoryReadAhead();
    bool categoryReadAheadPending() const { return m_readAhead != nullptr; }
    // Loads `record` in place of the file's content and keeps it as unsaved
    // changes (recovered text); the file's stamp is the file's as it is now.
    void LoadCategoryWith(const CategoryRecord &record);
    // SaveCategory: true when the category is on disk (or had no changes);
    // false when the save failed, so that a switch stops and the edits stay.
    // A failure asks once per call whether to try again, unless the caller
    // asks the user itself (the exit).
    bool SaveCategory(bool askOnFailure = true);
    // Writes the category as the controls hold it to `path` (a copy the user
    // chose; the category file and its flags stay as they are).
    bool saveCategoryCopy(const QString &path);
    // The controls as plain values, and the record a save writes from them.
    CategorySnapshot snapshotOfControls() const;
    // One notebook page as plain values; the RTF of its first rtfFields
    // visible fields (the others only say whether they are empty).
    PageSnapshot snapshotOfPage(int page, int rtfFields) const;
    CategoryRecord categoryFromControls() const;
    // The page under a tab as a save would write it, also in a category
    // that is empty as a whole (a copied page).
    CategoryPageRecord pageRecordOfTab(int tab) const;
    // clearCategoryFields and clearCategoryTitlesAndDescriptions over the controls made so far.
    void clearCategoryControls();
    // The same for one notebook page (1-based): empty lines and fields, white
    // and black (clearPage without its caption).
    void clearPageControls(int page);
    // A page as its file section describes it, into notebook page `page`
    // (title, description lines, colours, rich text); the caller lays it out.
    void applyPageRecord(int page, const CategoryPageRecord &record);
    // A loaded page that was kept as its record, filled and laid out now as
    // the load would have done; none of it counts as a change.
    void buildDeferredPage(int page, const CategoryPageRecord &record);

    bool categoryChanged() const { return m_categoryChanged; }
    // Forgets the changes without saving them (the emergency exit).
    void clearCategoryChanged() { m_categoryChanged = false; }
    // displaySaveButton (true) / hideSaveButton (false).
    void markCategoryChanged(bool changed);
    // ctlOnChangeSaveTest: the first change of a loaded category locks it.
    void ctlOnChangeSaveTest(QWidget *control);
    bool loadingCategory() const { return m_loadingCategory; }
    bool savingCategory() const { return m_savingCategory; }
    // The category file's write time at its last load or save, in UTC
    // milliseconds; -1 when it was missing.
    qint64 categoryTimestamp() const { return m_categoryTimestamp; }

Q_SIGNALS:
    // The saving indicator: the category has changes now / again none.
    void changedStateShown(bool changed);
    // The user changed a field's or a line's text.
    void edited();
    // The category was written to `path` as `record` (the search's index follows it).
    void saved(const QString &path, const CategoryRecord &record);

private:
    // What a save learnt of another instance's save in between.
    struct SaveConflict
    {
        bool happened = false;
        // Their file could not be read: it stays, this instance's category
        // went to copyPath whole.
        bool unreadable = false;
        // Their file already holds every page this instance changed.
        bool nothingToAdd = false;
        int rounds = 0;
        qint64 theirStamp = -1;
        CategoryRecord ours;   // as this instance had it before the first merge
        CategoryRecord record; // their file with the changed pages added
        QStringList addedCaptions;
        QString copyPath; // pages beyond the page limit, or the whole category
    };
    // Another instance saving again during every attempt is given up after this many.
    static constexpr int kConflictRounds = 5;

    void applyLoadPlan(const CategoryLoadPlan &plan);
    // Reads the other instance's file and plans the save that keeps it; false
    // if a copy beside it could not be written.
    bool planConflictSave(const QString &path, const CategoryRecord &ours, SaveConflict &conflict);
    QString conflictMessage(const QString &path, const SaveConflict &conflict) const;
    // A loaded file held more than the notebook keeps: its original is copied
    // beside it once, before a save first replaces it. False if that failed.
    bool keepOriginalBeforeFirstSave(const QString &path);

    NotebookPages &m_notebook;
    StorageContext &m_storage;
    const ColumnStore &m_columns;
    NotebookHost &m_host;
    bool m_categoryChanged = false;
    bool m_loadingCategory = false;
    bool m_savingCategory = false;
    bool m_buildingPage = false;
    qint64 m_categoryTimestamp = -1;
    // The category as this instance loaded or last saved it: what tells its
    // own changes from another instance's.
    CategoryRecord m_baseline;
    bool m_keepOriginal = false;
    // Files whose excess was already reported in this run.
    QSet<QString> m_toldBeyondLimits;
    std::optional<CategoryRecord> m_loadInstead;
    std::unique_ptr<CategoryReadAhead> m_readAhead;
};
