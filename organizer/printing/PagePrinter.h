#pragma once
// Printing a notebook page at once, as a picture in colour or in grey: the
// page items of the tab menu. There is no preview; the user is asked first.
// The picture also goes to the clipboard.

#include "organizer/printing/PrinterChoice.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>

class QPainter;
class QPrinter;
class QWidget;
class Reporter;

class PagePrinter
{
public:
    enum class Outcome { Printed, Cancelled, Failed };

    explicit PagePrinter(Reporter &reporter);

    // The notebook whose page is printed; the panels lying over it (the
    // reminder panel, the calendar and the date preview) and the page scroll
    // bar are hidden while the picture is taken; the tab strip gets the focus
    // so no caret shows in the picture.
    void setNotebook(QWidget *notebook) { m_notebook = notebook; }
    void setPanels(const QList<QWidget *> &panels);
    void setScrollBar(QWidget *scrollBar) { m_scrollBar = scrollBar; }
    void setTabStrip(QWidget *tabStrip) { m_tabStrip = tabStrip; }
    // The print job's title (the application's title).
    void setDocumentName(const QString &name) { m_documentName = name; }
    // Where the print goes; unset: the print dialog over the notebook's window.
    void setPrinterChoice(printing::PrinterChoice choice) { m_choice = std::move(choice); }

    // mnuPrintPageColorClick / mnuPrintPageGreyscaleClick: the question, and
    // on Yes PrintPage.
    Outcome mnuPrintPageColorClick();
    Outcome mnuPrintPageGreyscaleClick();

    // PrintPage: the picture of the page shown, on the clipboard too, then
    // printed. Any failure shows the printer message and is never Printed.
    Outcome PrintPage(bool grey);
    // The picture alone (steps 1 to 5): the panels are back afterwards
    // whatever happened. Null when it could not be taken.
    QImage takePagePicture(bool grey);
    // PrintBitmap: landscape, scaled to fit the printable page.
    Outcome PrintBitmap(const QImage &picture);
    // DrawImage: the picture stretched into the rectangle; false (with the
    // undiscovered-bug message) when that failed.
    bool DrawImage(QPainter &canvas, const QRect &rect, const QImage &picture);

    static QString question();
    static QString failureText();

private:
    Outcome askAndPrint(bool grey);

    Reporter &m_reporter;
    QPointer<QWidget> m_notebook;
    QList<QPointer<QWidget>> m_panels;
    QPointer<QWidget> m_scrollBar;
    QPointer<QWidget> m_tabStrip;
    QString m_documentName;
    printing::PrinterChoice m_choice;
};
