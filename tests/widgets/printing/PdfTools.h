#pragma once
// Reading back what was printed into a PDF file, with poppler-utils.

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace pdf {

// The tool's standard output, empty when it did not run or failed.
inline QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of every page, in reading order, blanks and line breaks as one
// space, and typographic ligatures ("fi") back to their letters.
inline QString text(const QString &file)
{
    const QString t =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    return t.normalized(QString::NormalizationForm_KC).simplified();
}

// The text of one page (1-based).
inline QString pageText(const QString &file, int page)
{
    const QString n = QString::number(page);
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-f"), n, QStringLiteral("-l"), n,
                                             QStringLiteral("-layout"), file, QStringLiteral("-")})
        .normalized(QString::NormalizationForm_KC)
        .simplified();
}

inline int pageCount(const QString &file)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(run(QStringLiteral("pdfinfo"), {file}));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// The first page's size in points.
inline QSizeF pageSize(const QString &file)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)"))
            .match(run(QStringLiteral("pdfinfo"), {file}));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

// True when the words come in this order in the text (other text between them is fine).
inline bool inOrder(const QString &text, const QStringList &words)
{
    qsizetype from = 0;
    for (const QString &word : words) {
        const qsizetype at = text.indexOf(word, from);
        if (at < 0)
            return false;
        from = at + word.size();
    }
    return true;
}

// The lines of `pdfimages -list` below its header: one per image.
inline QStringList imageList(const QString &file)
{
    QStringList lines =
        run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file}).split(u'\n', Qt::SkipEmptyParts);
    return lines.mid(2);
}

// The images of the file as PNG pictures, extracted into `folder`.
inline QList<QImage> images(const QString &file, const QString &folder)
{
    run(QStringLiteral("pdfimages"), {QStringLiteral("-png"), file, folder + QStringLiteral("/img")});
    QList<QImage> out;
    const QDir dir(folder);
    for (const QString &name : dir.entryList({QStringLiteral("img*.png")}, QDir::Files, QDir::Name))
        out.append(QImage(dir.filePath(name)));
    return out;
}

} // namespace pdf
