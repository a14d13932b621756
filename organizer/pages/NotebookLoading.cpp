// The actual category between its file and the controls.

#include "organizer/pages/NotebookPages.h"

#include "organizer/artwork/BuiltInPictures.h"
#include "organizer/diagnostics/ErrorMessages.h"
#include "organizer/diagnostics/Trace.h"
#include "organizer/notebook/CategoryLoadPlan.h"
#include "organizer/notebook/CategorySnapshot.h"
#include "organizer/notebook/NotebookNames.h"
#include "organizer/notebook/NotebookRules.h"
#include "organizer/notebook/PageDesigns.h"
#include "organizer/pages/CategoryButton.h"
#include "organizer/pages/PageControls.h"
#include "organizer/storage/CategoryFile.h"
#include "organizer/storage/CategoryStore.h"
#include "organizer/storage/ColumnStore.h"
#include "organizer/storage/StorageContext.h"
#include "organizer/storage/User.h"
#include "platform/files/FileOps.h"
#include "platform/richtext/LineField.h"
#include "platform/richtext/RichTextField.h"
#include "platform/widgets/AdvTabSet.h"

#include <QLabel>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScrollBar>

using namespace Qt::Literals::StringLiterals;

// ---- loading and saving ------------------------------------------------------

QString NotebookPages::categoryPath() const
{
    return names::getCategoryFileAndPath(m_storage.programFolder(), m_column, m_actualCategory);
}

void NotebookPages::clearCategoryControls()
{
    // Only what holds something is touched, so a switch costs nothing for
    // the many controls the categories before left empty.
    for (int p = 1; p <= m_pages->createdPageCount(); ++p) {
        if (LineField *title = m_pages->existingTitleLine(p)) {
            if (!title->text().isEmpty())
                title->clear();
            PageControls::setLineColours(title, categorycolor::clBlack, categorycolor::clWhite);
        }
        for (int n = 1; n <= m_pages->existingFieldCount(p); ++n) {
            RichTextField *field = m_pages->fieldControl(p, n, false);
            m_pages->dropPendingRtf(p, n);
            if (!field->document()->isEmpty() || field->isChangedSinceLoad())
                field->loadRtf({});
            PageControls::setFieldBackground(field, categorycolor::clWhite);
        }
        for (int n = 1; n <= kMaxFields; ++n) {
            if (LineField *line = m_pages->existingDescriptionLine(p, n)) {
                if (!line->text().isEmpty())
                    line->clear();
                PageControls::setLineColours(line, categorycolor::clBlack, categorycolor::clWhite);
            }
        }
    }
}

void NotebookPages::applyLoadPlan(const CategoryLoadPlan &plan)
{
    if (plan.outcome != CategoryLoadPlan::Loaded) {
        // Empty and missing files: the layout of a new category.
        makeCategoryDesign(PageDesigns::kEmptyCategoryDesign);
        setNumberOfPagesAndTabs(plan.numberOfPages);
        for (int t = 0; t < plan.captions.size() && t < m_tabs->count(); ++t)
            m_tabs->setTabCaption(t, plan.captions.at(t));
        return;
    }
    const int pages = std::min<int>(int(plan.record.pages.size()), kMaxPages);
    for (int r = 1; r <= pages; ++r) {
        const CategoryPageRecord &page = plan.record.pages.at(r - 1);
        setNumberOfPagesAndTabs(r);
        m_pages->createPage(r);
        m_tabs->setTabCaption(r - 1, plan.captions.value(r - 1, u"-"_s));
        LineField *title = m_pages->titleLine(r);
        m_titleHidden.at(std::size_t(r - 1)) = !page.titleVisible;
        if (page.titleVisible) {
            title->setText(categoryfile::limitLineField(page.titleText));
            PageControls::setLineColours(title, page.titleFontColor, page.titleBackgroundColor);
            title->show();
        } else {
            title->hide();
        }
        m_layouts.page(r) = plan.layouts.page(r);
        int j = 0;
        for (const CategoryFieldRecord &field : page.fields) {
            ++j;
            if (j > kMaxFields)
                break;
            LineField *line = m_pages->descriptionLine(r, j);
            if (field.descriptionVisible) {
                line->setText(categoryfile::limitLineField(field.descriptionText));
                PageControls::setLineColours(line, field.descriptionFontColor,
                                             field.descriptionBackgroundColor);
            } else {
                line->clear();
            }
            RichTextField *rich = m_pages->fieldControl(r, j, true);
            PageControls::setFieldBackground(rich, field.backgroundColor);
            if (!field.isEmpty)
                m_pages->setPendingRtf(r, j, field.rtf);
        }
        makePageDesign(r, page.design);
    }
    setNumberOfPagesAndTabs(plan.numberOfPages);
}

void NotebookPages::LoadCategory()
{
    traceEnter(u"LoadCategory"_s);
    StorageContext &storage = m_storage;
    if (m_savingCategory) {
        storage.reporter().showError(diagnostics::exceptionInText(u"LoadCategory: Already saving!"_s));
        storage.runEmergencyExit();
        return;
    }
    if (m_maximizeModeOn)
        TurnMaximizeModeOff();
    m_loadingCategory = true;
    const QString path = categoryPath();
    m_categoryTimestamp = files::fileTime(storage.fs(), path);

    clearCategoryControls();
    m_titleHidden.fill(false);
    m_tabMap.resetTabToPage();
    selectTab(0);
    showPageOfTab(0);

    const bool startingUp = m_host.startingUp();
    const CategoryLoadPlan plan =
        planCategoryLoad(categorystore::readCategoryFile(storage, path), path, startingUp, m_actualPage);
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
        selectTab(0);
        showPageOfTab(0);
        categorystore::createMissingCategoryFile(storage, path);
        m_categoryTimestamp = files::fileTime(storage.fs(), path);
        markCategoryChanged(false);
        break;
    case CategoryLoadPlan::Empty:
    case CategoryLoadPlan::Loaded:
        applyLoadPlan(plan);
        break;
    }

    const int tab = plan.selectedTab;
    m_loadingCategory = false;
    m_categoryChanged = false;
    selectTab(tab);
    showPageOfTab(tab);
    m_actualPage = tab + 1;
    if (m_host.windowVisible())
        focusFirstFieldOfVisiblePage();
    traceLeave(u"LoadCategory"_s);
}

void NotebookPages::ReloadAndRestoreCategory()
{
    traceEnter(u"ReloadAndRestoreCategory"_s);
    const int tab = selectedTabPosition();
    LoadCategory();
    if (tab < numberOfPages()) {
        selectTab(tab);
        advTabSetClick();
    }
}

CategorySnapshot NotebookPages::snapshotOfControls() const
{
    CategorySnapshot snapshot;
    snapshot.name = m_columns.column(m_column).category(m_actualCategory).categoryName;
    for (int t = 0; t < numberOfPages(); ++t)
        snapshot.captions.append(m_tabs->tabCaption(t));
    const QList<int> shown = m_tabMap.pagesInTabOrder();
    for (int p = 1; p <= m_pages->createdPageCount(); ++p) {
        PageSnapshot page;
        LineField *title = m_pages->existingTitleLine(p);
        page.titleExists = title != nullptr;
        if (title) {
            page.titleVisible = !title->isHidden();
            page.titleText = title->text();
            page.titleFontColor = PageControls::fontColour(title);
            page.titleBackgroundColor = PageControls::backgroundColour(title);
        }
        // Exporting RTF is the costly part of a save: only for the fields it writes.
        const int written = shown.contains(p) ? PageDesigns::fieldCountForSaving(m_layouts.page(p)) : 0;
        for (int n = 1; n <= m_pages->existingFieldCount(p); ++n) {
            RichTextField *rich = m_pages->fieldControl(p, n, false);
            if (!rich)
                break;
            FieldSnapshot field;
            field.visible = !rich->isHidden();
            LineField *line = m_pages->existingDescriptionLine(p, n);
            field.descriptionVisible = line && !line->isHidden();
            if (field.descriptionVisible) {
                field.descriptionText = line->text();
                field.descriptionFontColor = PageControls::fontColour(line);
                field.descriptionBackgroundColor = PageControls::backgroundColour(line);
            }
            field.backgroundColor = PageControls::backgroundColour(rich);
            if (const QByteArray *pending = m_pages->pendingRtf(p, n)) {
                // Never shown since the load: exactly what was loaded.
                field.textEmpty = false;
                field.rtf = *pending;
            } else {
                field.textEmpty = rich->isEmptyField();
                if (!field.textEmpty && field.visible && n <= written)
                    field.rtf = rich->saveRtf();
            }
            page.fields.append(field);
        }
        snapshot.pages.append(page);
    }
    return snapshot;
}

CategoryRecord NotebookPages::categoryFromControls() const
{
    return recordForSaving(snapshotOfControls(), m_tabMap, m_layouts);
}

bool NotebookPages::SaveCategory()
{
    traceEnter(u"SaveCategory"_s);
    if (!m_categoryChanged)
        return true;
    StorageContext &storage = m_storage;
    if (m_savingCategory) {
        storage.reporter().showError(diagnostics::exceptionInText(u"SaveCategory: Already saving!"_s));
        storage.runEmergencyExit();
        return false;
    }
    RichTextField *remaximize = nullptr;
    if (m_maximizeModeOn) {
        remaximize = m_maximizedField;
        TurnMaximizeModeOff();
    }
    const QString path = categoryPath();
    bool saved = false;
    // Each pass is one attempt; a failed write is tried again while the user asks for it.
    while (m_categoryChanged) {
        categorystore::SaveResult result;
        {
            const QScopedValueRollback saving(m_savingCategory, true);
            result =
                categorystore::writeCategoryFile(storage, path, categoryfile::write(categoryFromControls()));
            if (result.outcome == categorystore::SaveOutcome::Saved) {
                m_categoryTimestamp = files::fileTime(storage.fs(), path);
                markCategoryChanged(false);
                storage.saveFailureReported = false;
                saved = true;
            }
        }
        if (saved)
            break;
        if (result.outcome == categorystore::SaveOutcome::RenameFailed) {
            storage.reporter().showError(result.message);
            storage.runEmergencyExit();
            return false;
        }
        if (!storage.saveFailureReported) {
            const StorageContext::RetryAnswer answer = storage.askRetrySave(path);
            storage.saveFailureReported = true;
            if (answer == StorageContext::RetryAnswer::Retry)
                continue;
        }
        storage.allowExitNoSave();
        break;
    }
    if (!m_categoryChanged)
        saved = true;
    if (remaximize && saved)
        MaximizeFieldToFullScreen(remaximize);
    traceLeave(u"SaveCategory END"_s);
    return saved;
}

void NotebookPages::markCategoryChanged(bool changed)
{
    m_categoryChanged = changed;
    Q_EMIT changedStateShown(changed);
}

void NotebookPages::ctlOnChangeSaveTest(QWidget *control)
{
    if (m_loadingCategory)
        return;
    // While the program starts, changes made by the program itself are no
    // edits; what the user types into the field that has the focus is one,
    // or a switch right after the start would not save it.
    if (m_host.startingUp() && !(control && control->hasFocus()))
        return;
    if (!m_categoryChanged)
        m_host.firstChangeArrived();
    if (auto *line = qobject_cast<LineField *>(control)) {
        if (line->maxLength() > 0 && line->maxLength() - 1 < line->text().size() && line->hasFocus())
            m_storage.reporter().showError(u"Textfield is full! Delete some lines or use another one!"_s);
    }
}

void NotebookPages::rememberActive(QWidget *control)
{
    if (auto *field = qobject_cast<RichTextField *>(control))
        m_activeTextField = field;
    else if (auto *line = qobject_cast<LineField *>(control))
        m_activeLineField = line;
}
