// The actual category between its file and the controls.

#include "organizer/pages/CategorySession.h"

#include "organizer/diagnostics/ErrorMessages.h"
#include "organizer/diagnostics/Trace.h"
#include "organizer/notebook/CategoryLoadPlan.h"
#include "organizer/notebook/NotebookNames.h"
#include "organizer/notebook/PageDesigns.h"
#include "organizer/pages/MaximizedField.h"
#include "organizer/pages/NotebookHost.h"
#include "organizer/pages/NotebookPages.h"
#include "organizer/pages/PageControls.h"
#include "organizer/pages/PageTabView.h"
#include "organizer/storage/CategoryConflict.h"
#include "organizer/storage/CategoryFile.h"
#include "organizer/storage/CategoryReadAhead.h"
#include "organizer/storage/CategoryStore.h"
#include "organizer/storage/ColumnStore.h"
#include "organizer/storage/StorageContext.h"
#include "organizer/storage/UserFile.h"
#include "organizer/storage/UserStore.h"
#include "platform/files/FileOps.h"
#include "platform/richtext/LineField.h"
#include "platform/richtext/RichTextField.h"
#include "platform/widgets/AdvTabSet.h"

#include <QDateTime>
#include <QFileInfo>
#include <QScopedValueRollback>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

CategorySession::CategorySession(NotebookPages &notebook, StorageContext &storage, const ColumnStore &columns,
                                 NotebookHost &host)
    : QObject(&notebook), m_notebook(notebook), m_storage(storage), m_columns(columns), m_host(host)
{
}

CategorySession::~CategorySession() = default;

void CategorySession::dropCategoryReadAhead()
{
    m_readAhead.reset();
}

std::unique_ptr<CategoryReadAhead> CategorySession::readActualCategoryAhead(StorageContext &storage)
{
    FileSystem &fs = storage.fs();
    if (&fs != &FileSystem::real())
        return nullptr;
    const QString folder = storage.programFolder();
    const QString settings = storage.pathOf(UserStore::fileName());
    return std::make_unique<CategoryReadAhead>(fs, folder, [&fs, folder, settings] {
        // The actual category as the start will choose it from these settings.
        QByteArray bytes;
        if (files::checkDataFile(fs, folder, settings) != files::DataFile::Readable ||
            !fs.readAll(settings, bytes))
            return QString();
        TUser user;
        userfile::read(bytes, user);
        if (user.userInternalLoadSaveState != USER_LOADSAVEOKAY)
            return QString();
        const int column =
            user.userSelectedColumn >= 1 && user.userSelectedColumn <= 3 ? user.userSelectedColumn : 1;
        const int category = std::clamp(int(user.userColumn(column).columnLastSelectedCategory), 1, 20);
        QString error;
        const QString path = names::getCategoryFileAndPath(folder, column, category, &error);
        return error.isEmpty() ? path : QString();
    });
}

void CategorySession::adoptCategoryReadAhead(std::unique_ptr<CategoryReadAhead> ahead)
{
    m_readAhead = std::move(ahead);
}

QString CategorySession::categoryPath() const
{
    return names::getCategoryFileAndPath(m_storage.programFolder(), m_notebook.column(),
                                         m_notebook.actualCategory());
}

QString CategorySession::categoryName() const
{
    return m_columns.column(m_notebook.column()).category(m_notebook.actualCategory()).categoryName;
}

void CategorySession::clearCategoryControls()
{
    // Only what holds something is touched, so a switch costs nothing for
    // the many controls the categories before left empty.
    for (int p = 1; p <= m_notebook.pages().createdPageCount(); ++p)
        clearPageControls(p);
}

void CategorySession::clearPageControls(int p)
{
    // Line fields also forget their undo history, as text fields do when they load.
    if (LineField *title = m_notebook.pages().existingTitleLine(p)) {
        title->clearForLoad();
        PageControls::setLineColours(title, categorycolor::clBlack, categorycolor::clWhite);
    }
    for (int n = 1; n <= m_notebook.pages().existingFieldCount(p); ++n) {
        RichTextField *field = m_notebook.pages().fieldControl(p, n, false);
        m_notebook.pages().dropPendingRtf(p, n);
        if (!field->document()->isEmpty() || field->isChangedSinceLoad())
            field->loadRtf({});
        PageControls::setFieldBackground(field, categorycolor::clWhite);
    }
    for (int n = 1; n <= kMaxFields; ++n) {
        if (LineField *line = m_notebook.pages().existingDescriptionLine(p, n)) {
            line->clearForLoad();
            PageControls::setLineColours(line, categorycolor::clBlack, categorycolor::clWhite);
        }
    }
}

void CategorySession::applyPageRecord(int r, const CategoryPageRecord &page)
{
    m_notebook.pages().createPage(r);
    LineField *title = m_notebook.pages().titleLine(r);
    m_notebook.setTitleHidden(r, !page.titleVisible);
    if (page.titleVisible) {
        title->setText(categoryfile::limitLineField(page.titleText));
        PageControls::setLineColours(title, page.titleFontColor, page.titleBackgroundColor);
        title->show();
    } else {
        title->hide();
    }
    int j = 0;
    for (const CategoryFieldRecord &field : page.fields) {
        ++j;
        if (j > kMaxFields)
            break;
        LineField *line = m_notebook.pages().descriptionLine(r, j);
        if (field.descriptionVisible) {
            line->setText(categoryfile::limitLineField(field.descriptionText));
            PageControls::setLineColours(line, field.descriptionFontColor, field.descriptionBackgroundColor);
        } else {
            line->clearForLoad();
        }
        RichTextField *rich = m_notebook.pages().fieldControl(r, j, true);
        PageControls::setFieldBackground(rich, field.backgroundColor);
        if (!field.isEmpty)
            m_notebook.pages().setPendingRtf(r, j, field.rtf);
    }
}

void CategorySession::buildDeferredPage(int r, const CategoryPageRecord &page)
{
    const QScopedValueRollback building(m_buildingPage, true);
    applyPageRecord(r, page);
    m_notebook.makePageDesign(r, page.design);
}

void CategorySession::applyLoadPlan(const CategoryLoadPlan &plan)
{
    if (plan.outcome != CategoryLoadPlan::Loaded) {
        // Empty and missing files: the layout of a new category.
        m_notebook.makeCategoryDesign(PageDesigns::kEmptyCategoryDesign);
        m_notebook.tabView().setNumberOfPagesAndTabs(plan.numberOfPages);
        for (int t = 0; t < plan.captions.size() && t < m_notebook.tabView().tabSet()->count(); ++t)
            m_notebook.tabView().tabSet()->setTabCaption(t, plan.captions.at(t));
        return;
    }
    const int pages = std::min<int>(int(plan.record.pages.size()), kMaxPages);
    // The tab map was reset: tab t shows notebook page t + 1.
    const int shownPage = plan.selectedTab + 1;
    PageControls &controls = m_notebook.pages();
    for (int r = 1; r <= pages; ++r) {
        const CategoryPageRecord &page = plan.record.pages.at(r - 1);
        m_notebook.tabView().setNumberOfPagesAndTabs(r);
        controls.createPage(r);
        m_notebook.tabView().tabSet()->setTabCaption(r - 1, plan.captions.value(r - 1, u"-"_s));
        m_notebook.pageLayouts().page(r) = plan.layouts.page(r);
        // A page that has no controls yet waits as its record until it is
        // needed; its layout record is at once what its design makes of it.
        if (r != shownPage && controls.deferPage(r, page)) {
            m_notebook.setTitleHidden(r, !page.titleVisible);
            PageDesigns::makePageDesign(r, page.design, controls.metrics(), m_notebook.pageLayouts().page(r),
                                        std::min<int>(int(page.fields.size()), kMaxFields));
            continue;
        }
        applyPageRecord(r, page);
        m_notebook.makePageDesign(r, page.design);
    }
    m_notebook.tabView().setNumberOfPagesAndTabs(plan.numberOfPages);
}

void CategorySession::LoadCategory()
{
    const TraceScope trace(u"LoadCategory"_s);
    StorageContext &storage = m_storage;
    // A read-ahead serves the first load only, whichever file that reads.
    const std::unique_ptr<CategoryReadAhead> ahead = std::move(m_readAhead);
    if (m_savingCategory) {
        storage.reporter().showError(diagnostics::exceptionInText(u"LoadCategory: Already saving!"_s));
        storage.runEmergencyExit();
        return;
    }
    m_notebook.maximizedField().TurnMaximizeModeOff();
    m_loadingCategory = true;
    const QString path = categoryPath();
    m_categoryTimestamp = files::fileStamp(storage.fs(), path);

    // Pages still waiting as the last category's records are left empty.
    m_notebook.pages().dropDeferredPages();
    clearCategoryControls();
    m_notebook.showAllTitles();
    m_notebook.tabView().tabMap().resetTabToPage();
    m_notebook.tabView().selectTab(0);
    m_notebook.tabView().showPageOfTab(0);

    const bool startingUp = m_host.startingUp();
    categoryfile::ReadResult read;
    std::optional<CategoryRecord> baselineOnDisk;
    if (m_loadInstead) {
        read.record = *std::exchange(m_loadInstead, std::nullopt);
        // The file as it is stays the baseline: the recovered text counts as
        // this instance's changes if another instance saves meanwhile.
        const categoryfile::ReadResult onDisk = categorystore::readCategoryFile(storage, path);
        baselineOnDisk = onDisk.state == CATEGORY_LOADSAVEOKAY ? onDisk.record : CategoryRecord{};
    } else {
        read = categorystore::readCategoryFile(storage, path, ahead.get());
    }
    const CategoryLoadPlan plan = planCategoryLoad(read, path, startingUp, m_notebook.actualPage());
    switch (plan.outcome) {
    case CategoryLoadPlan::Damaged:
    case CategoryLoadPlan::Locked:
        // A damaged or unreadable file is never saved over: nothing more runs.
        m_loadingCategory = false;
        for (const QString &error : plan.errors)
            storage.reporter().showError(error);
        m_categoryChanged = false;
        storage.runEmergencyExit();
        return;
    case CategoryLoadPlan::Missing:
        traceLine(plan.trace);
        applyLoadPlan(plan);
        m_notebook.tabView().selectTab(0);
        m_notebook.tabView().showPageOfTab(0);
        categorystore::createMissingCategoryFile(storage, path);
        m_categoryTimestamp = files::fileStamp(storage.fs(), path);
        markCategoryChanged(false);
        break;
    case CategoryLoadPlan::Empty:
    case CategoryLoadPlan::Loaded:
        applyLoadPlan(plan);
        break;
    }
    if (baselineOnDisk)
        m_baseline = *baselineOnDisk;
    else
        m_baseline = plan.outcome == CategoryLoadPlan::Loaded ? plan.record : CategoryRecord{};
    m_keepOriginal = !plan.beyondLimits.isEmpty();
    if (m_keepOriginal && !m_toldBeyondLimits.contains(path)) {
        m_toldBeyondLimits.insert(path);
        storage.reporter().showInformation(
            u"The category \"%1\" holds more than Quirewell can keep: %2.\r\nWhat goes beyond that is "
            u"dropped "
            u"when the category is saved, so a copy of the original file is kept beside it first, as "
            u"%3.original-<date and time>."_s.arg(QFileInfo(path).fileName(), plan.beyondLimits.join(u", "_s),
                                                  path));
    }

    const int tab = plan.selectedTab;
    m_loadingCategory = false;
    m_categoryChanged = false;
    m_notebook.tabView().selectTab(tab);
    m_notebook.tabView().showPageOfTab(tab);
    m_notebook.setActualPage(tab + 1);
    if (m_host.windowVisible())
        m_notebook.focusFirstFieldOfVisiblePage();
}

void CategorySession::LoadCategoryWith(const CategoryRecord &record)
{
    m_loadInstead = record;
    LoadCategory();
    m_loadInstead.reset();
    if (!m_loadingCategory)
        markCategoryChanged(true);
}

PageSnapshot CategorySession::snapshotOfPage(int p, int rtfFields) const
{
    PageControls &pages = m_notebook.pages();
    if (const CategoryPageRecord *record = pages.deferredRecord(p))
        return snapshotOfUnbuiltPage(p, *record, m_notebook.pageLayouts().page(p), pages.metrics());
    PageSnapshot page;
    LineField *title = pages.existingTitleLine(p);
    page.titleExists = title != nullptr;
    if (title) {
        page.titleVisible = !title->isHidden();
        page.titleText = title->text();
        page.titleFontColor = PageControls::fontColour(title);
        page.titleBackgroundColor = PageControls::backgroundColour(title);
    }
    for (int n = 1; n <= pages.existingFieldCount(p); ++n) {
        RichTextField *rich = pages.fieldControl(p, n, false);
        if (!rich)
            break;
        FieldSnapshot field;
        field.visible = !rich->isHidden();
        LineField *line = pages.existingDescriptionLine(p, n);
        field.descriptionVisible = line && !line->isHidden();
        if (field.descriptionVisible) {
            field.descriptionText = line->text();
            field.descriptionFontColor = PageControls::fontColour(line);
            field.descriptionBackgroundColor = PageControls::backgroundColour(line);
        }
        field.backgroundColor = PageControls::backgroundColour(rich);
        if (const QByteArray *pending = pages.pendingRtf(p, n)) {
            // Never shown since the load: exactly what was loaded.
            field.textEmpty = false;
            field.rtf = *pending;
        } else {
            field.textEmpty = rich->isEmptyField();
            if (!field.textEmpty && field.visible && n <= rtfFields)
                field.rtf = rich->saveRtf();
        }
        page.fields.append(field);
    }
    return page;
}

CategorySnapshot CategorySession::snapshotOfControls() const
{
    CategorySnapshot snapshot;
    snapshot.name = categoryName();
    for (int t = 0; t < m_notebook.numberOfPages(); ++t)
        snapshot.captions.append(m_notebook.tabView().tabSet()->tabCaption(t));
    const QList<int> shown = m_notebook.tabView().tabMap().pagesInTabOrder();
    for (int p = 1; p <= m_notebook.pages().createdPageCount(); ++p) {
        // Exporting RTF is the costly part of a save: only for the fields it writes.
        const int written =
            shown.contains(p) ? PageDesigns::fieldCountForSaving(m_notebook.pageLayouts().page(p)) : 0;
        snapshot.pages.append(snapshotOfPage(p, written));
    }
    return snapshot;
}

CategoryRecord CategorySession::categoryFromControls() const
{
    return recordForSaving(snapshotOfControls(), m_notebook.tabView().tabMap(), m_notebook.pageLayouts());
}

CategoryPageRecord CategorySession::pageRecordOfTab(int tab) const
{
    CategorySnapshot snapshot = snapshotOfControls();
    // A category empty as a whole is saved as the empty form without pages;
    // a name keeps the pages in the record.
    if (snapshot.name.trimmed().isEmpty())
        snapshot.name = u"-"_s;
    const CategoryRecord record =
        recordForSaving(snapshot, m_notebook.tabView().tabMap(), m_notebook.pageLayouts());
    return record.pages.value(tab);
}

bool CategorySession::SaveCategory(bool askOnFailure)
{
    const TraceScope trace(u"SaveCategory"_s, u"SaveCategory END"_s);
    if (!m_categoryChanged)
        return true;
    StorageContext &storage = m_storage;
    if (m_savingCategory) {
        storage.reporter().showError(diagnostics::exceptionInText(u"SaveCategory: Already saving!"_s));
        storage.runEmergencyExit();
        return false;
    }
    MaximizedField &maximized = m_notebook.maximizedField();
    RichTextField *remaximize = maximized.field();
    maximized.TurnMaximizeModeOff();
    const QString path = categoryPath();
    bool saved = false;
    // What is written, and the stamp the file must still carry for it to be
    // replaced; another instance's save in between turns both into its file
    // with this instance's changed pages added.
    CategoryRecord record = categoryFromControls();
    qint64 expectedStamp = m_categoryTimestamp;
    SaveConflict conflict;
    bool asked = false;
    // Each pass is one attempt; a failed write is tried again while the user asks for it.
    while (m_categoryChanged) {
        categorystore::SaveResult result;
        {
            const QScopedValueRollback saving(m_savingCategory, true);
            if (!keepOriginalBeforeFirstSave(path)) {
                result.outcome = categorystore::SaveOutcome::WriteFailed;
            } else if (conflict.happened && conflict.nothingToAdd) {
                result.outcome = categorystore::SaveOutcome::Saved;
            } else {
                result = categorystore::writeCategoryFile(storage, path, categoryfile::write(record),
                                                          expectedStamp);
            }
            if (result.outcome == categorystore::SaveOutcome::ChangedMeanwhile &&
                ++conflict.rounds <= kConflictRounds) {
                if (planConflictSave(path, record, conflict)) {
                    record = conflict.record;
                    expectedStamp = conflict.theirStamp;
                    continue;
                }
                result.outcome = categorystore::SaveOutcome::WriteFailed;
            } else if (result.outcome == categorystore::SaveOutcome::ChangedMeanwhile) {
                // A file that keeps changing under every attempt: all of this
                // instance's text goes to a copy beside it.
                conflict.unreadable = true;
                if (planConflictSave(path, record, conflict))
                    result.outcome = categorystore::SaveOutcome::Saved;
                else
                    result.outcome = categorystore::SaveOutcome::WriteFailed;
            }
            if (result.outcome == categorystore::SaveOutcome::Saved) {
                m_categoryTimestamp = files::fileStamp(storage.fs(), path);
                m_baseline = record;
                markCategoryChanged(false);
                storage.saveFailureReported = false;
                saved = true;
            }
        }
        if (saved) {
            // A conflict copy holds our text, the file keeps theirs: it is indexed from the file.
            if (!conflict.unreadable)
                Q_EMIT this->saved(path, record);
            break;
        }
        if (result.outcome == categorystore::SaveOutcome::RenameFailed) {
            storage.reporter().showError(result.message);
            storage.runEmergencyExit();
            return false;
        }
        // Unsaved notes are never given up without a word: every save asks
        // (once), also after another file's failure was reported.
        if (askOnFailure && !asked) {
            asked = true;
            const StorageContext::RetryAnswer answer = storage.askRetrySave(path);
            storage.saveFailureReported = true;
            if (answer == StorageContext::RetryAnswer::Retry)
                continue;
        }
        storage.saveFailureReported = true;
        storage.allowExitNoSave();
        break;
    }
    if (!m_categoryChanged)
        saved = true;
    if (saved && conflict.happened) {
        // The notebook shows the file as it is now, with the added pages.
        storage.reporter().showInformation(conflictMessage(path, conflict));
        LoadCategory();
        remaximize = nullptr;
    }
    if (remaximize && saved)
        maximized.MaximizeFieldToFullScreen(remaximize);
    return saved;
}

bool CategorySession::saveCategoryCopy(const QString &path)
{
    return categorystore::writeCategoryFile(m_storage, path, categoryfile::write(categoryFromControls()))
               .outcome == categorystore::SaveOutcome::Saved;
}

bool CategorySession::keepOriginalBeforeFirstSave(const QString &path)
{
    if (!m_keepOriginal)
        return true;
    FileSystem &fs = m_storage.fs();
    QByteArray original;
    if (!fs.exists(path)) {
        m_keepOriginal = false;
        return true;
    }
    if (!fs.readAll(path, original))
        return false;
    const QString copy = categorystore::sideCopyPath(fs, path, u"original"_s, QDateTime::currentDateTime());
    if (categorystore::writeCategoryFile(m_storage, copy, original).outcome !=
        categorystore::SaveOutcome::Saved)
        return false;
    traceLine(u"Original kept as "_s + copy);
    m_keepOriginal = false;
    return true;
}

bool CategorySession::planConflictSave(const QString &path, const CategoryRecord &ours,
                                       SaveConflict &conflict)
{
    StorageContext &storage = m_storage;
    // Pages already added in an earlier round are in `ours` under their new
    // captions; what counts is the text this instance brought.
    if (!conflict.happened)
        conflict.ours = ours;
    conflict.happened = true;
    conflict.theirStamp = files::fileStamp(storage.fs(), path);
    const categoryfile::ReadResult theirs = categorystore::readCategoryFile(storage, path);
    const QDateTime now = QDateTime::currentDateTime();
    if (theirs.state != CATEGORY_LOADSAVEOKAY || conflict.unreadable) {
        // Their file is left exactly as it is; the whole category as this
        // instance has it goes beside it.
        conflict.unreadable = true;
        conflict.copyPath = categorystore::sideCopyPath(storage.fs(), path, u"conflict"_s, now);
        conflict.nothingToAdd = true;
        return categorystore::writeCategoryFile(storage, conflict.copyPath,
                                                categoryfile::write(conflict.ours))
                   .outcome == categorystore::SaveOutcome::Saved;
    }
    const QList<CategoryPageRecord> changed =
        categoryconflict::changedPages(conflict.ours, m_baseline, theirs.record);
    const categoryconflict::Merge merge = categoryconflict::merge(theirs.record, changed, ours.name);
    conflict.record = merge.merged;
    conflict.addedCaptions = merge.addedCaptions;
    conflict.nothingToAdd = changed.isEmpty();
    conflict.copyPath.clear();
    if (!merge.overflow.isEmpty()) {
        // Written before the category file, so these pages are safe whatever follows.
        CategoryRecord rest;
        rest.name = ours.name;
        rest.pages = merge.overflow;
        conflict.copyPath = categorystore::sideCopyPath(storage.fs(), path, u"conflict"_s, now);
        if (categorystore::writeCategoryFile(storage, conflict.copyPath, categoryfile::write(rest)).outcome !=
            categorystore::SaveOutcome::Saved)
            return false;
    }
    return true;
}

QString CategorySession::conflictMessage(const QString &path, const SaveConflict &conflict) const
{
    const QString name = conflict.ours.name.isEmpty() ? QFileInfo(path).fileName() : conflict.ours.name;
    QString text = u"Another Quirewell instance saved the category \"%1\" while you were editing it, so "
                   u"its version was kept."_s.arg(name);
    if (conflict.unreadable) {
        text += u"\r\nYour version of the whole category is in the file "_s + conflict.copyPath + u"."_s;
        return text;
    }
    if (!conflict.addedCaptions.isEmpty())
        text += u"\r\nYour changed pages were added to it as new pages: "_s +
                conflict.addedCaptions.join(u", "_s) + u"."_s;
    if (!conflict.copyPath.isEmpty())
        text += u"\r\nThe changed pages beyond the 50 pages a category holds are in the file "_s +
                conflict.copyPath + u"."_s;
    if (conflict.addedCaptions.isEmpty() && conflict.copyPath.isEmpty())
        text += u"\r\nIt already holds all the text of your version."_s;
    return text;
}

void CategorySession::markCategoryChanged(bool changed)
{
    m_categoryChanged = changed;
    Q_EMIT changedStateShown(changed);
}

void CategorySession::ctlOnChangeSaveTest(QWidget *control)
{
    if (m_loadingCategory || m_buildingPage)
        return;
    // While the program starts, changes made by the program itself are no
    // edits; what the user types into the field that has the focus is one,
    // or a switch right after the start would not save it.
    if (m_host.startingUp() && !(control && control->hasFocus()))
        return;
    if (!m_categoryChanged)
        m_host.firstChangeArrived();
    if (m_categoryChanged)
        Q_EMIT edited();
    if (auto *line = qobject_cast<LineField *>(control)) {
        if (line->maxLength() > 0 && line->maxLength() - 1 < line->text().size() && line->hasFocus())
            m_storage.reporter().showError(u"Textfield is full! Delete some lines or use another one!"_s);
    }
}
