#include "NotebookGenerator.h"

#include "organizer/notebook/NotebookNames.h"
#include "organizer/storage/CategoryFile.h"
#include "organizer/storage/ColumnFile.h"
#include "platform/richtext/rtf/Rtf.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTextCursor>
#include <QTextDocument>

using namespace Qt::Literals::StringLiterals;

namespace bench {

namespace {

const QStringList kWords = {
    u"seeds"_s,   u"tasks"_s,     u"reminder"_s, u"barrel"_s,  u"garden"_s,   u"meeting"_s, u"letter"_s,
    u"invoice"_s, u"Straße"_s,    u"Größe"_s,    u"café"_s,    u"project"_s,  u"notes"_s,   u"kitchen"_s,
    u"window"_s,  u"bicycle"_s,   u"holiday"_s,  u"recipe"_s,  u"tomorrow"_s, u"answer"_s,  u"question"_s,
    u"library"_s, u"telephone"_s, u"weekend"_s,  u"summary"_s, u"budget"_s,   u"travel"_s,  u"doctor"_s};

QByteArray fieldRtf(QRandomGenerator &random, int characters, const QString &extra)
{
    QString text;
    while (text.size() < characters) {
        QString line;
        for (int w = 0; w < 10; ++w)
            line += kWords.at(int(random.bounded(kWords.size()))) + u' ';
        text += line.trimmed() + u'\n';
    }
    if (!extra.isEmpty())
        text += extra + u'\n';
    QTextDocument doc;
    doc.setPlainText(text);
    // Some formatting, as notes have it.
    QTextCursor cursor(&doc);
    cursor.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor, 3);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.mergeCharFormat(bold);
    return Rtf::write(doc);
}

} // namespace

GeneratedNotebook generateNotebook(const QString &folder)
{
    GeneratedNotebook made;
    made.rareWord = u"Xylophonistin"_s;
    made.rareColumn = 2;
    made.rareCategory = 14;
    made.commonWord = u"Everywhereword"_s;
    QRandomGenerator random(20261225);
    for (int c = 1; c <= 3; ++c) {
        TColumn column;
        for (int n = 1; n <= 20; ++n) {
            column.category(n).categoryName = u"Category %1-%2"_s.arg(c).arg(n);
            CategoryRecord record;
            record.name = column.category(n).categoryName;
            for (int p = 1; p <= 50; ++p) {
                CategoryPageRecord page;
                page.name = u"Page %1"_s.arg(p);
                page.titleText = u"Title of page %1 about the %2"_s.arg(p).arg(kWords.at(p % kWords.size()));
                page.design = 2; // one field
                for (int fNo = 1; fNo <= 1; ++fNo) {
                    CategoryFieldRecord field;
                    field.descriptionText = u"Part %1"_s.arg(fNo);
                    field.isEmpty = false;
                    QString extra;
                    if (c == made.rareColumn && n == made.rareCategory && p == 37)
                        extra = u"a note about the "_s + made.rareWord;
                    if (p == 25)
                        extra = u"the "_s + made.commonWord + u" again"_s;
                    field.rtf = fieldRtf(random, 1700, extra);
                    page.fields.append(field);
                }
                record.pages.append(page);
            }
            const QByteArray bytes = categoryfile::write(record);
            made.bytes += bytes.size();
            QFile file(names::getCategoryFileAndPath(folder, c, n));
            if (file.open(QIODevice::WriteOnly))
                file.write(bytes);
        }
        QFile file(folder + u"Column%1.xml"_s.arg(c));
        if (file.open(QIODevice::WriteOnly))
            file.write(columnfile::write(column));
    }
    return made;
}

} // namespace bench
