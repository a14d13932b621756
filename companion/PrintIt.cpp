#include "companion/Companion.h"
#include "companion/PrintDocument.h"

#include "organizer/notebook/NotebookNames.h"
#include "organizer/storage/CategoryFile.h"

#include <QDir>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>

using namespace Qt::Literals::StringLiterals;

namespace companion {

namespace {
QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}
} // namespace

void PrintIt(int notebookWidth, int notebookHeight, const QString &programFolder, const QString &fieldFile,
             int categoryIndex, const QString &categoryName, const QString &scope, const QString &fontName,
             bool onTop, const QString &fieldCaption, QWidget *owner)
{
    const QDir folder(programFolder);
    QTextDocument document;
    if (scope == u"RichEdit"_s) {
        const QByteArray rtf = fieldFile.isEmpty() ? QByteArray() : readFile(folder.filePath(fieldFile));
        printdoc::buildField(document, categoryName, fieldCaption, rtf, fontName);
    } else {
        QString error;
        const QString name = names::getCategoryFilenameFromIndex1to60(categoryIndex, &error);
        CategoryRecord category;
        if (error.isEmpty()) {
            const categoryfile::ReadResult read = categoryfile::read(readFile(folder.filePath(name)));
            // A damaged file shows what could be read of it.
            category = read.record;
        }
        printdoc::buildCategory(document, categoryName, category, fontName);
    }

    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(categoryName);
    QPrintPreviewDialog dialog(&printer, owner);
    dialog.setObjectName(u"PrintPreview"_s);
    dialog.setWindowTitle(u"Print Preview - "_s + (fieldCaption.isEmpty() ? categoryName : fieldCaption));
    if (onTop)
        dialog.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (notebookWidth > 200 && notebookHeight > 200)
        dialog.resize(notebookWidth, notebookHeight);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&document](QPrinter *target) { document.print(target); });
    dialog.exec();
}

} // namespace companion
