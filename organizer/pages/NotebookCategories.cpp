// The category buttons, the columns and the jump to a linked page.

#include "organizer/pages/NotebookPages.h"

#include "organizer/diagnostics/ErrorMessages.h"
#include "organizer/diagnostics/Trace.h"
#include "organizer/pages/CategoryButtons.h"
#include "organizer/pages/CategoryOperations.h"
#include "organizer/pages/MaximizedField.h"
#include "organizer/storage/StorageContext.h"
#include "organizer/storage/User.h"

#include <QCursor>
#include <QLabel>

using namespace Qt::Literals::StringLiterals;

// ---- category buttons -----------------------------------------------------

CategoryButton *NotebookPages::categoryButton(int number) const
{
    return m_buttons->categoryButton(number);
}

QLabel *NotebookPages::arrowUp() const
{
    return m_buttons->arrowUp();
}

QLabel *NotebookPages::arrowDown() const
{
    return m_buttons->arrowDown();
}

void NotebookPages::refreshColumns()
{
    m_buttons->refreshColumns(m_column);
}

void NotebookPages::showCategoryButtons(bool onlyNamed)
{
    if (onlyNamed)
        makeOnlyNamedCategoriesVisual();
    else
        makeAllCategoriesVisible();
}

void NotebookPages::makeOnlyNamedCategoriesVisual()
{
    m_buttons->makeOnlyNamedCategoriesVisual(m_actualCategory);
}

void NotebookPages::makeAllCategoriesVisible()
{
    m_buttons->makeAllCategoriesVisible();
}

void NotebookPages::indentPositionOfCategoryButton(int number)
{
    m_buttons->indentPositionOfCategoryButton(number);
}

void NotebookPages::UNindentPositionOfCategoryButton(int number)
{
    m_buttons->UNindentPositionOfCategoryButton(number);
}

void NotebookPages::btnCategoryClick(int number)
{
    const TraceScope trace(u"btnCategoryClick"_s);
    finishRename();
    CategorySelected(number);
    m_lastNavigationWasPage = false;
    makeOnlyNamedCategoriesVisual();
}

void NotebookPages::onMouseDownOnButton(int number, Qt::MouseButton button, bool doubleClick)
{
    m_host.testColumnsTimestampAndReloadIfChanged();
    if (doubleClick) {
        m_categoryOperations->renameCategory(number);
        return;
    }
    if (button == Qt::RightButton) {
        // The menu is for the category its button now shows; a switch that
        // could not save the category being left opens none.
        btnCategoryClick(number);
        if (number == m_actualCategory)
            m_categoryOperations->popup(QCursor::pos());
        return;
    }
    if (button == Qt::LeftButton) {
        finishRename();
        if (number != m_actualCategory)
            CategorySelected(number);
    }
}

void NotebookPages::CategorySelected(int number)
{
    const TraceScope trace(u"CategorySelected"_s);
    finishRename();
    leaveFieldModes();
    if (number < 1 || number > 20) {
        m_storage.reporter().showError(
            u"Unexpected Bug! Category selected is out of Range (1-20). Please report this bug to "_s +
            contact::supportAddress() + u"!"_s);
        return;
    }
    if (number == m_actualCategory)
        return;
    m_activeTextField = nullptr;
    m_activeLineField = nullptr;
    resetSearchState();
    UNindentPositionOfCategoryButton(m_indentedCategory);
    indentPositionOfCategoryButton(number);
    if (!SaveCategory()) {
        // The category being left could not be saved: stay on it, with the
        // edits still in the controls, so that nothing typed is lost.
        UNindentPositionOfCategoryButton(number);
        indentPositionOfCategoryButton(m_actualCategory);
        makeOnlyNamedCategoriesVisual();
        return;
    }
    m_actualCategory = number;
    m_indentedCategory = number;
    LoadCategory();
    Q_EMIT userDataChanged();
}

void NotebookPages::selectColumn(int column)
{
    const TraceScope trace(u"selectColumn"_s + QString::number(column));
    if (column < 1 || column > 3)
        return;
    finishRename();
    m_host.saveUserData();
    leaveFieldModes();
    if (!SaveCategory()) {
        // Stay on the column and the category whose edits could not be saved.
        m_buttons->setArrowsForColumn(m_column);
        return;
    }
    m_host.testColumnsTimestampAndReloadIfChanged();
    m_column = column;
    m_user.userSelectedColumn = std::uint8_t(column);
    const TColumnPosition &position = m_user.userColumn(column);
    setActualPosition(column, position.columnLastSelectedCategory, position.columnLastSelectedPage);
    refreshColumns();
    const int page = m_actualPage;
    LoadCategory();
    selectTab(numberOfPages() < page ? 0 : page - 1);
    m_buttons->UNindentPositionOfALLCategoryButtons();
    indentPositionOfCategoryButton(m_actualCategory);
    makeOnlyNamedCategoriesVisual();
    m_buttons->setArrowsForColumn(m_column);
    Q_EMIT userDataChanged();
}

bool NotebookPages::selectCategoryForSearch(int column, int number)
{
    const TraceScope trace(u"selectCategoryForSearch"_s);
    if (column < 1 || column > 3 || number < 1 || number > 20)
        return false;
    finishRename();
    leaveFieldModes();
    if (column == m_column && number == m_actualCategory)
        return true;
    if (!SaveCategory()) {
        showColumnLabels(m_column);
        return false;
    }
    if (column != m_column) {
        m_host.saveUserData();
        m_host.testColumnsTimestampAndReloadIfChanged();
        m_column = column;
        m_user.userSelectedColumn = std::uint8_t(column);
    }
    m_activeTextField = nullptr;
    m_activeLineField = nullptr;
    refreshColumns();
    m_buttons->UNindentPositionOfALLCategoryButtons();
    m_actualCategory = number;
    m_indentedCategory = number;
    indentPositionOfCategoryButton(number);
    m_actualPage = 1;
    LoadCategory();
    makeOnlyNamedCategoriesVisual();
    m_buttons->setArrowsForColumn(m_column);
    Q_EMIT userDataChanged();
    return true;
}

void NotebookPages::showColumnLabels(int column)
{
    m_buttons->refreshColumns(column);
    m_buttons->setArrowsForColumn(column);
}

void NotebookPages::imgArrowUpClick()
{
    const int from = m_column;
    arrowUp()->hide();
    arrowDown()->hide();
    if (from == 2)
        selectColumn(1);
    else if (from == 3)
        selectColumn(2);
    else
        m_buttons->setArrowsForColumn(m_column);
}

void NotebookPages::imgArrowDownClick()
{
    const int from = m_column;
    arrowUp()->hide();
    arrowDown()->hide();
    if (from == 1)
        selectColumn(2);
    else if (from == 2)
        selectColumn(3);
    else
        m_buttons->setArrowsForColumn(m_column);
}

void NotebookPages::warpToPage(const QString &link)
{
    const TraceScope trace(u"warpToPage"_s);
    if (link.size() < 4 || (link.at(0) != u'(' && link.at(0) != u'['))
        return;
    int close = link.indexOf(u')');
    if (close < 0)
        close = link.indexOf(u']');
    // The closing bracket stands at character 5, 6 or 7.
    if (close < 4 || close > 6)
        return;
    const QString categoryPart = link.at(2) == u'/' ? link.mid(1, 1) : link.mid(1, 2);
    const int slash = link.indexOf(u'/');
    const QString pagePart = slash >= 0 && slash < close ? link.mid(slash + 1, close - slash - 1) : QString();
    bool ok = false;
    const int index = categoryPart.toInt(&ok);
    if (!ok || index < 1 || index > 60)
        return;
    if (index != actualCategoryIndex()) {
        leaveFieldModes();
        if (!SaveCategory())
            return;
        const int column = (index - 1) / 20 + 1;
        if (column != m_column) {
            selectColumn(column);
            if (m_column != column)
                return;
        }
        CategorySelected(index - (column - 1) * 20);
        if (m_actualCategory != index - (column - 1) * 20)
            return;
    }
    bool pageOk = false;
    int page = pagePart.toInt(&pageOk);
    if (pageOk && page > 0) {
        page = std::min(page, numberOfPages());
        selectTab(page - 1);
        m_tabView->showPageOfTab(page - 1);
        makeOnlyNamedCategoriesVisual();
    }
}
