#pragma once
// The actual category between its file and the notebook's controls: loading
// it (read, plan, apply), saving it (snapshot, record, write), the changed
// flag that its first change sets, and the file time of its last load or save.

#include "organizer/notebook/CategoryLoadPlan.h"
#include "organizer/notebook/CategorySnapshot.h"
#include "organizer/storage/CategoryRecord.h"

#include <QObject>

#include <optional>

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

    // The actual category's file in the program folder.
    QString categoryPath() const;
    // LoadCategory: fills the notebook from the file; a damaged or locked
    // file shows its messages and ends through the emergency exit.
    void LoadCategory();
    // Loads `record` in place of the file's content and keeps it as unsaved
    // changes (recovered text); the file's stamp is the file's as it is now.
    void LoadCategoryWith(const CategoryRecord &record);
    // SaveCategory: true when the category is on disk (or had no changes);
    // false when the save failed, so that a switch stops and the edits stay.
    bool SaveCategory();
    // The controls as plain values, and the record a save writes from them.
    CategorySnapshot snapshotOfControls() const;
    // One notebook page as plain values; the RTF of its first rtfFields
    // visible fields (the others only say whether they are empty).
    PageSnapshot snapshotOfPage(int page, int rtfFields) const;
    CategoryRecord categoryFromControls() const;
    // clearCategoryFields and clearCategoryTitlesAndDescriptions over the controls made so far.
    void clearCategoryControls();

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

private:
    void applyLoadPlan(const CategoryLoadPlan &plan);

    NotebookPages &m_notebook;
    StorageContext &m_storage;
    const ColumnStore &m_columns;
    NotebookHost &m_host;
    bool m_categoryChanged = false;
    bool m_loadingCategory = false;
    bool m_savingCategory = false;
    qint64 m_categoryTimestamp = -1;
    std::optional<CategoryRecord> m_loadInstead;
};
