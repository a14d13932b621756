#include "organizer/printing/PagePrinter.h"

#include "organizer/diagnostics/ErrorMessages.h"
#include "organizer/diagnostics/Trace.h"
#include "organizer/printing/PagePicture.h"
#include "organizer/printing/PrintGeometry.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QWidget>

#include <exception>

using namespace Qt::Literals::StringLiterals;

PagePrinter::PagePrinter(Reporter &reporter) : m_reporter(reporter) {}

void PagePrinter::setPanels(const QList<QWidget *> &panels)
{
    m_panels.clear();
    for (QWidget *panel : panels)
        m_panels.append(panel);
}

QString PagePrinter::question()
{
    return u"Do you want to print this Quirewell Page now?\r\nIt is no print preview possible!"_s;
}

QString PagePrinter::failureText()
{
    return u"Problem while trying to print.\r\nPlease make sure that your printer is ready and try again."_s;
}

PagePrinter::Outcome PagePrinter::mnuPrintPageColorClick()
{
    const TraceScope trace(u"mnuPrintPageColorClick"_s);
    return askAndPrint(false);
}

PagePrinter::Outcome PagePrinter::mnuPrintPageGreyscaleClick()
{
    const TraceScope trace(u"mnuPrintPageGreyscaleClick"_s);
    return askAndPrint(true);
}

PagePrinter::Outcome PagePrinter::askAndPrint(bool grey)
{
    if (!m_reporter.askYesNo(question()))
        return Outcome::Cancelled;
    return PrintPage(grey);
}

QImage PagePrinter::takePagePicture(bool grey)
{
    if (!m_notebook)
        return {};
    QList<QWidget *> hide;
    for (const QPointer<QWidget> &panel : m_panels)
        hide.append(panel.data());
    hide.append(m_scrollBar.data());
    const printing::HiddenWhilePrinting hidden(hide);
    if (m_tabStrip)
        m_tabStrip->setFocus(Qt::OtherFocusReason);
    // The notebook paints itself into the picture; windows lying over it on
    // the screen never get into it.
    QImage picture = m_notebook->grab().toImage();
    if (picture.isNull())
        return {};
    picture.setDevicePixelRatio(1.0);
    if (grey)
        picture = printing::greyPicture(picture);
    else
        picture = picture.convertToFormat(QImage::Format_RGB32);
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setImage(picture);
    return picture;
}

PagePrinter::Outcome PagePrinter::PrintPage(bool grey)
{
    const TraceScope trace(u"PrintPage"_s);
    Outcome outcome = Outcome::Failed;
    try {
        const QImage picture = takePagePicture(grey);
        if (!picture.isNull())
            outcome = PrintBitmap(picture);
    } catch (const std::exception &) {
        outcome = Outcome::Failed;
    }
    if (outcome == Outcome::Failed)
        m_reporter.showError(failureText());
    return outcome;
}

PagePrinter::Outcome PagePrinter::PrintBitmap(const QImage &picture)
{
    const TraceScope trace(u"PrintBitmap"_s);
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(m_documentName);
    const bool chosen = m_choice
                            ? m_choice(printer)
                            : printing::askForPrinter(printer, m_notebook ? m_notebook->window() : nullptr);
    if (!chosen)
        return Outcome::Cancelled;
    // The dialog may have turned the page; the picture is printed across it.
    printer.setPageOrientation(QPageLayout::Landscape);
    // A grey picture goes to the printer as greys (a grey image in a PDF).
    if (picture.format() == QImage::Format_Indexed8 && picture.allGray())
        printer.setColorMode(QPrinter::GrayScale);

    const printing::BusyCursor busy;
    QPainter canvas;
    if (!canvas.begin(&printer))
        return Outcome::Failed;
    const QSize size = printing::printSize(picture.size(), QSize(printer.width(), printer.height()));
    const bool drawn = !size.isEmpty() && DrawImage(canvas, QRect(QPoint(0, 0), size), picture);
    const bool ended = canvas.end();
    return drawn && ended ? Outcome::Printed : Outcome::Failed;
}

bool PagePrinter::DrawImage(QPainter &canvas, const QRect &rect, const QImage &picture)
{
    try {
        // Every pixel copied as it is: no smoothing between the greys and no
        // lossy compression in a PDF, so sixteen greys stay sixteen.
        canvas.setRenderHint(QPainter::SmoothPixmapTransform, false);
        canvas.setRenderHint(QPainter::LosslessImageRendering, true);
        canvas.drawImage(rect, picture);
        return true;
    } catch (const std::exception &) {
        m_reporter.showError(diagnostics::exceptionInText(u"DrawImage"_s));
        return false;
    }
}
