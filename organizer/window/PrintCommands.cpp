#include "organizer/window/PrintCommands.h"

#include "organizer/diagnostics/ErrorMessages.h"
#include "organizer/diagnostics/Trace.h"
#include "organizer/notebook/NotebookNames.h"
#include "organizer/pages/NotebookPages.h"
#include "organizer/pages/PageControls.h"
#include "organizer/printing/PrinterChoice.h"
#include "organizer/window/WindowContext.h"
#include "platform/richtext/LineField.h"
#include "platform/richtext/RichTextField.h"
#include "platform/widgets/AdvTabSet.h"

#include <QScrollBar>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace {
// Around the library's dialog: the hourglass while it opens, the window out
// of the topmost band while it is open; both back on every path.
class AroundDialog
{
public:
    explicit AroundDialog(WindowContext &context) : m_context(context) { m_context.leaveTopmostForDialog(); }
    ~AroundDialog() { m_context.returnTopmostAfterDialog(); }
    AroundDialog(const AroundDialog &) = delete;
    AroundDialog &operator=(const AroundDialog &) = delete;

private:
    WindowContext &m_context;
    printing::BusyCursor m_busy;
};

class Flag
{
public:
    explicit Flag(bool &flag) : m_flag(flag) { m_flag = true; }
    ~Flag() { m_flag = false; }
    Flag(const Flag &) = delete;
    Flag &operator=(const Flag &) = delete;

private:
    bool &m_flag;
};
} // namespace

PrintCommands::PrintCommands(WindowContext &context, NotebookPages &pages, QObject *parent)
    : QObject(parent), m_context(context), m_pages(pages), m_pagePrinter(context.reporter())
{
    m_pagePrinter.setNotebook(&pages.pages());
    m_pagePrinter.setScrollBar(pages.scrollBar());
    m_pagePrinter.setTabStrip(pages.tabSet());
}

CompanionCalls::PrintRequest PrintCommands::request(const QString &scope) const
{
    CompanionCalls::PrintRequest r;
    r.notebookWidth = m_pages.pages().width();
    r.notebookHeight = m_pages.pages().height();
    r.programFolder = m_context.storage().programFolder();
    r.categoryIndex = m_pages.actualCategoryIndex();
    r.categoryName = m_pages.actualCategoryName();
    r.scope = scope;
    r.fontName = m_context.user().userFontMain;
    r.onTop = m_context.user().userWindowStayOnTop;
    return r;
}

void PrintCommands::mnuShowPrintPreviewClick()
{
    const TraceScope trace(u"mnuShowPrintPreviewClick"_s);
    if (m_open || m_context.state().startingUp)
        return;
    const Flag open(m_open);
    if (m_previewButton) {
        m_previewButton->setEnabled(false);
        m_previewButton->repaint();
    }
    m_pages.leaveFieldModes();
    // The library prints the category from its file.
    if (m_pages.SaveCategory()) {
        const AroundDialog around(m_context);
        m_context.companion().printIt(request(u"All"_s), m_context.window());
    }
    if (m_previewButton) {
        m_previewButton->setEnabled(true);
        m_previewButton->repaint();
    }
}

QString PrintCommands::fieldCaption(RichTextField *field) const
{
    const QString name = field->objectName();
    const int page = names::getPageNumberOfQuirewellElement(name);
    const int number = names::getNumberOfQuirewellElement(name, false);
    if (page < 1 || number < 1)
        return {};
    PageControls &controls = m_pages.pages();
    if (LineField *description = controls.existingDescriptionLine(page, number);
        description && !description->isHidden())
        return description->text();
    if (LineField *title = controls.existingTitleLine(page))
        return title->text();
    return {};
}

void PrintCommands::mnuFeldDruckenClick(RichTextField *field)
{
    const TraceScope trace(u"mnuFeldDruckenClick"_s);
    if (!field || m_open)
        return;
    const Flag open(m_open);
    const QString fileName = m_context.scratch().GetOutTextFileName();
    const QString path = m_context.storage().programFolder() + fileName;
    if (!m_context.storage().fs().writeAll(path, field->saveRtf())) {
        diagnostics::showSaveErrorLocked(m_context.reporter(), path);
        return;
    }
    CompanionCalls::PrintRequest r = request(u"RichEdit"_s);
    r.fieldFile = fileName;
    r.fieldCaption = fieldCaption(field);
    const AroundDialog around(m_context);
    m_context.companion().printIt(r, m_context.window());
}

void PrintCommands::printPage(bool color)
{
    if (m_open || m_context.state().startingUp)
        return;
    const Flag open(m_open);
    m_pagePrinter.setDocumentName(m_context.window()->windowTitle());
    if (color)
        m_pagePrinter.mnuPrintPageColorClick();
    else
        m_pagePrinter.mnuPrintPageGreyscaleClick();
}
