#pragma once
// The print commands of the main window: the category's and a field's print
// previews through the companion library, and the page printed at once as a
// picture (PagePrinter).

#include "organizer/printing/PagePrinter.h"
#include "organizer/window/CompanionCalls.h"

#include <QObject>
#include <QPointer>

class NotebookPages;
class QWidget;
class RichTextField;
class WindowContext;

class PrintCommands : public QObject
{
    Q_OBJECT
public:
    PrintCommands(WindowContext &context, NotebookPages &pages, QObject *parent = nullptr);

    // tbnPrintPreview: disabled while the category preview is open.
    void setPreviewButton(QWidget *button) { m_previewButton = button; }

    // mnuShowPrintPreviewClick (F6, Ctrl+P, the button, the menus): the
    // category is saved first, so the preview holds every edit; a save that
    // failed shows no preview (it would lack the edits).
    void mnuShowPrintPreviewClick();
    // mnuFeldDruckenClick ("&Printpreview Text"): the field's rich text goes
    // to the scratch file and only it is previewed; the category is not saved.
    void mnuFeldDruckenClick(RichTextField *field);
    // The caption of a field's preview: its description line's text when
    // that line is shown, else the title line of its page.
    QString fieldCaption(RichTextField *field) const;

    // The page items of the tab menu.
    PagePrinter &pagePrinter() { return m_pagePrinter; }
    void printPage(bool color);

private:
    CompanionCalls::PrintRequest request(const QString &scope) const;

    WindowContext &m_context;
    NotebookPages &m_pages;
    PagePrinter m_pagePrinter;
    QPointer<QWidget> m_previewButton;
    bool m_open = false;
};
