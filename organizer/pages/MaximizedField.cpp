#include "organizer/pages/MaximizedField.h"

#include "organizer/diagnostics/ErrorMessages.h"
#include "organizer/notebook/NotebookNames.h"
#include "organizer/pages/ClickableImage.h"
#include "organizer/pages/PageControls.h"
#include "platform/richtext/LineField.h"
#include "platform/richtext/RichTextField.h"

using namespace Qt::Literals::StringLiterals;

MaximizedField::MaximizedField(QWidget *window, PageControls &pages, Reporter &reporter)
    : QObject(window), m_pages(pages), m_reporter(reporter)
{
    auto *panel = new ClickableImage(u"pnlMinimizeField"_s,
                                     u"Minimize back from full Page view  [CTRL + Space]"_s, window);
    panel->onClick = [this] { TurnMaximizeModeOff(); };
    panel->hide();
    m_panel = panel;
}

void MaximizedField::setPanelPicture(const QPixmap &picture)
{
    m_panel->setPixmap(picture);
}

void MaximizedField::TurnMaximizeModeOn(QWidget *control)
{
    if (auto *field = qobject_cast<RichTextField *>(control)) {
        MaximizeFieldToFullScreen(field);
        return;
    }
    const QString name = control ? control->objectName() : QString();
    if (name.contains(u"Title"_s) || !name.contains(u"de"_s))
        return;
    const int page = names::getPageNumberOfQuirewellElement(name);
    const int field = names::getNumberOfQuirewellElement(name, false);
    if (page >= 1 && field >= 1)
        MaximizeFieldToFullScreen(m_pages.textField(page, field));
}

void MaximizedField::MaximizeFieldToFullScreen(RichTextField *field)
{
    if (!field)
        return;
    if (m_maximizeModeOn)
        m_reporter.showError(u"Error! Maximize Mode already on! "_s + diagnostics::bugReportRequest());
    const PageMetrics &m = m_pages.metrics();
    if (field->geometry() == QRect(m.pageLeft, m.fieldAreaTop, m.pageWidth, m.fieldAreaHeight))
        return;
    m_maximizeModeOn = true;
    m_field = field;
    LineField *title1 = m_pages.titleLine(1);
    field->raise();
    field->setGeometry(m.pageLeft, m.snapToGridY(title1->y() + title1->height() + 2 * m.gridCellHeight),
                       m.pageWidth, m.snapToGridY(m.fieldAreaHeight + 2 * m.gridCellHeight));
    const int page = names::getPageNumberOfQuirewellElement(field->objectName());
    const int number = names::getNumberOfQuirewellElement(field->objectName(), false);
    if (LineField *line = m_pages.existingDescriptionLine(page, number)) {
        line->setGeometry(title1->geometry());
        line->raise();
    }
    DisplayMinimizeFieldPanel();
    Q_EMIT modeChanged(true);
}

void MaximizedField::DisplayMinimizeFieldPanel()
{
    const PageMetrics &m = m_pages.metrics();
    m_panel->setGeometry(m.pageLeft + m.pageWidth + m_pages.x() - 60, m_pages.y() + m.fieldAreaTop - 13, 43,
                         44);
    m_panel->show();
    m_panel->raise();
}

void MaximizedField::TurnMaximizeModeOff()
{
    if (!m_maximizeModeOn)
        return;
    m_maximizeModeOn = false;
    m_panel->hide();
    if (m_field)
        m_field->lower();
    Q_EMIT pagesNeedLayout();
    // The backgrounds stay the lowest of each page.
    for (int p = 1; p <= m_pages.createdPageCount(); ++p)
        m_pages.backgroundImage(p)->lower();
    Q_EMIT modeChanged(false);
}
