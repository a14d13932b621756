// The actual category between its file and the controls.

#include "organizer/pages/NotebookPages.h"

#include "organizer/artwork/BuiltInPictures.h"
#include "organizer/diagnostics/ErrorMessages.h"
#include "organizer/diagnostics/Trace.h"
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
#include <QScrollBar>

using namespace Qt::Literals::StringLiterals;

// ---- loading and saving ------------------------------------------------------

QString NotebookPages::categoryPath() const
{
    const QString folder = m_env.storage ? m_env.storage->programFolder() : QString();
    return names::getCategoryFileAndPath(folder, m_column, m_actualCategory);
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

void NotebookPages::fillControls(const CategoryRecord &record)
{
    int r = 0;
    for (const CategoryPageRecord &page : record.pages) {
        ++r;
        if (r > kMaxPages)
            break;
        setNumberOfPagesAndTabs(r);
        m_pages->createPage(r);
        m_tabs->setTabCaption(r - 1, page.name);
        LineField *title = m_pages->titleLine(r);
        m_titleHidden.at(std::size_t(r - 1)) = !page.titleVisible;
        if (page.titleVisible) {
            title->setText(categoryfile::limitLineField(page.titleText));
            PageControls::setLineColours(title, page.titleFontColor, page.titleBackgroundColor);
            title->show();
        } else {
            title->hide();
        }
        TPageLayout &layout = m_layouts.page(r);
        notebookrules::applyLoadedPage(layout, page);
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
    setNumberOfPagesAndTabs(r > 0 ? std::min(r, kMaxPages) : 2);
}

void NotebookPages::LoadCategory()
{
    traceEnter(u"LoadCategory"_s);
    if (!m_env.storage)
        return;
    StorageContext &storage = *m_env.storage;
    if (m_savingCategory) {
        storage.reporter().showError(diagnostics::exceptionInText(u"LoadCategory: Already saving!"_s));
        storage.runEmergencyExit();
        return;
    }
    if (m_maximizeModeOn)
        TurnMaximizeModeOff();
    m_loadingCategory = true;
    const QString path = categoryPath();
    m_categoryTimestamp = files::fileStamp(storage.fs(), path);

    clearCategoryControls();
    m_titleHidden.fill(false);
    m_tabMap.resetTabToPage();
    selectTab(0);
    showPageOfTab(0);

    const categoryfile::ReadResult read = categorystore::readCategoryFile(storage, path);
    if (read.state == CATEGORY_ERRORINDEX || read.state == CATEGORY_ERRORLOCKED) {
        // A damaged or unreadable file is never saved over: nothing more runs.
        m_loadingCategory = false;
        if (read.state == CATEGORY_ERRORINDEX)
            diagnostics::showLoadErrorDamaged(storage.reporter(), path);
        else
            diagnostics::showLoadErrorLocked(storage.reporter(), path);
        m_categoryChanged = false;
        storage.runEmergencyExit();
        return;
    }
    if (read.state == CATEGORY_ERRORNOTEXISTS) {
        traceLine(u"Exception: Category "_s + path + u" not found. It'll be created!"_s);
        makeCategoryDesign(PageDesigns::kEmptyCategoryDesign);
        setNumberOfPagesAndTabs(2);
        clearAllPageNames();
        selectTab(0);
        showPageOfTab(0);
        categorystore::createMissingCategoryFile(storage, path);
        m_categoryTimestamp = files::fileStamp(storage.fs(), path);
        markCategoryChanged(false);
    } else if (read.emptyMarker) {
        makeCategoryDesign(PageDesigns::kEmptyCategoryDesign);
        clearAllPageNames();
    } else {
        fillControls(read.record);
    }

    const bool startingUp = m_env.startingUp && m_env.startingUp();
    const int tab = startingUp && numberOfPages() >= m_actualPage ? m_actualPage - 1 : 0;
    m_loadingCategory = false;
    m_categoryChanged = false;
    selectTab(tab);
    showPageOfTab(tab);
    m_actualPage = tab + 1;
    NotebookController::setActualPosition(m_column, m_actualCategory, m_actualPage);
    if (m_env.windowVisible && m_env.windowVisible())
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

CategoryRecord NotebookPages::categoryFromControls() const
{
    CategoryRecord record;
    if (m_env.columns)
        record.name = m_env.columns->column(m_column).category(m_actualCategory).categoryName;
    for (int t = 0; t < numberOfPages(); ++t) {
        const int p = m_tabMap.tabToPage(t) + 1;
        const TPageLayout &layout = m_layouts.page(p);
        CategoryPageRecord page;
        page.name = m_tabs->tabCaption(t);
        page.design = layout.pageDesign;
        if (LineField *title = m_pages->existingTitleLine(p)) {
            page.titleVisible = !title->isHidden();
            page.titleText = title->text();
            page.titleFontColor = PageControls::fontColour(title);
            page.titleBackgroundColor = PageControls::backgroundColour(title);
        }
        const int fields = PageDesigns::fieldCountForSaving(layout);
        for (int n = 1; n <= fields; ++n) {
            RichTextField *rich = m_pages->fieldControl(p, n, false);
            if (!rich)
                break;
            if (rich->isHidden())
                continue;
            CategoryFieldRecord field;
            LineField *line = m_pages->existingDescriptionLine(p, n);
            field.descriptionVisible = line && !line->isHidden();
            if (field.descriptionVisible) {
                field.descriptionText = line->text();
                field.descriptionFontColor = PageControls::fontColour(line);
                field.descriptionBackgroundColor = PageControls::backgroundColour(line);
            }
            field.backgroundColor = PageControls::backgroundColour(rich);
            // Freeform rectangles are the stored ones, which the layout
            // editor keeps up to date; converting the pixels back would let
            // them drift by rounding at every save.
            const TFieldLayout &stored = layout.field(n);
            field.left = stored.fieldLeft;
            field.top = stored.fieldTop;
            field.width = stored.fieldWidth;
            field.height = stored.fieldHeight;
            if (const QByteArray *pending = m_pages->pendingRtf(p, n)) {
                // Never shown since the load: exactly what was loaded.
                field.isEmpty = false;
                field.rtf = *pending;
            } else {
                field.isEmpty = rich->isEmptyField();
                if (!field.isEmpty)
                    field.rtf = rich->saveRtf();
            }
            page.fields.append(field);
        }
        record.pages.append(page);
    }
    record.empty = notebookrules::checkIfWholeCategoryIsEmpty(record);
    return record;
}

bool NotebookPages::SaveCategory()
{
    traceEnter(u"SaveCategory"_s);
    if (!m_categoryChanged || !m_env.storage)
        return true;
    StorageContext &storage = *m_env.storage;
    if (m_savingCategory) {
        storage.reporter().showError(diagnostics::exceptionInText(u"SaveCategory: Already saving!"_s));
        storage.runEmergencyExit();
        return false;
    }
    m_savingCategory = true;
    RichTextField *remaximize = nullptr;
    if (m_maximizeModeOn) {
        remaximize = m_maximizedField;
        TurnMaximizeModeOff();
    }
    const QString path = categoryPath();
    const QByteArray bytes = categoryfile::write(categoryFromControls());
    const categorystore::SaveResult result = categorystore::writeCategoryFile(storage, path, bytes);
    bool saved = false;
    switch (result.outcome) {
    case categorystore::SaveOutcome::Saved:
        m_categoryTimestamp = files::fileStamp(storage.fs(), path);
        markCategoryChanged(false);
        storage.saveFailureReported = false;
        saved = true;
        break;
    case categorystore::SaveOutcome::WriteFailed:
        m_savingCategory = false;
        if (!storage.saveFailureReported) {
            const StorageContext::RetryAnswer answer = storage.askRetrySave(path);
            storage.saveFailureReported = true;
            if (answer == StorageContext::RetryAnswer::Retry) {
                saved = SaveCategory();
                m_savingCategory = true;
            }
        }
        storage.allowExitNoSave();
        break;
    case categorystore::SaveOutcome::RenameFailed:
        m_savingCategory = false;
        storage.reporter().showError(result.message);
        storage.runEmergencyExit();
        return false;
    }
    m_savingCategory = false;
    if (remaximize && saved)
        MaximizeFieldToFullScreen(remaximize);
    traceLeave(u"SaveCategory END"_s);
    return saved;
}

void NotebookPages::markCategoryChanged(bool changed)
{
    m_categoryChanged = changed;
    if (m_env.categoryChangedShown)
        m_env.categoryChangedShown(changed);
    Q_EMIT changedStateShown(changed);
}

void NotebookPages::ctlOnChangeSaveTest(QWidget *control)
{
    if (m_loadingCategory)
        return;
    // While the program starts, changes made by the program itself are no
    // edits; what the user types into the field that has the focus is one,
    // or a switch right after the start would not save it.
    if (m_env.startingUp && m_env.startingUp() && !(control && control->hasFocus()))
        return;
    if (!m_categoryChanged) {
        if (m_env.firstChangeArrived)
            m_env.firstChangeArrived();
        else if (m_env.lockActualCategory)
            m_env.lockActualCategory();
        else
            markCategoryChanged(true);
    }
    if (auto *line = qobject_cast<LineField *>(control)) {
        if (line->maxLength() > 0 && line->maxLength() - 1 < line->text().size() && line->hasFocus() &&
            m_env.storage)
            m_env.storage->reporter().showError(
                u"Textfield is full! Delete some lines or use another one!"_s);
    }
}

void NotebookPages::rememberActive(QWidget *control)
{
    if (auto *field = qobject_cast<RichTextField *>(control))
        m_activeTextField = field;
    else if (auto *line = qobject_cast<LineField *>(control))
        m_activeLineField = line;
}
