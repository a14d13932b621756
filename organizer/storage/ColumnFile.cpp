#include "organizer/storage/ColumnFile.h"

#include "organizer/storage/TaggedText.h"
#include "platform/files/AnsiText.h"

using namespace Qt::Literals::StringLiterals;

namespace {
const QString colorWords[] = {
    u"NORMAL"_s, u"RED"_s, u"GREEN"_s, u"BLUE"_s, u"YELLOW"_s, u"ORANGE"_s, u"GRAY"_s, u"PURPLE"_s, u"AQUA"_s,
};
const QString rootOpen = u"<QuirewellColumn>"_s;
const QString rootClose = u"</QuirewellColumn>"_s;
const QString nameTag = u"        <CategoryName>  "_s;
const QString colorTag = u"        <CategoryColor> "_s;
} // namespace

QString categoryColorWord(int color)
{
    if (color < CATEGORYNORMAL || color > CATEGORYAQUA)
        return colorWords[CATEGORYNORMAL];
    return colorWords[color];
}

TCategoryColor categoryColorFromWord(const QString &word)
{
    for (int i = CATEGORYNORMAL; i <= CATEGORYAQUA; ++i)
        if (word == colorWords[i])
            return TCategoryColor(i);
    return CATEGORYNORMAL;
}

namespace columnfile {

TColumn readLines(const QStringList &lines)
{
    TColumn column;
    const qsizetype anchor = tagged::findAnchor(lines, rootOpen);
    if (anchor < 0 || tagged::findAnchor(lines, rootClose) < 0) {
        column.columnInternalLoadSaveState = COLUMN_ERRORINDEX;
        return column;
    }
    for (int i = 1; i <= categoriesPerColumn; ++i) {
        const qsizetype nameLine = anchor + 4 * i - 2;
        const qsizetype colorLine = anchor + 4 * i - 1;
        TCategory &category = column.category(i);
        if (nameLine < lines.size())
            category.categoryName = tagged::readTextValue(lines.at(nameLine), QString::number(i));
        if (colorLine < lines.size())
            category.categoryColor =
                categoryColorFromWord(tagged::readTextValue(lines.at(colorLine), u"NORMAL"_s));
        else
            column.columnInternalLoadSaveState = COLUMN_ERRORINDEX;
    }
    return column;
}

TColumn read(const QByteArray &bytes)
{
    return readLines(ansi::readLines(bytes));
}

QStringList lines(const TColumn &column)
{
    QStringList out;
    out.reserve(84);
    out << tagged::xmlDeclaration << tagged::kindComment(u"Column"_s) << rootOpen;
    for (int i = 1; i <= categoriesPerColumn; ++i) {
        const TCategory &category = column.category(i);
        out << u"    <Category id = \""_s + QString::number(i) + u"\" >"_s;
        out << tagged::valueLine(nameTag, category.categoryName);
        out << tagged::valueLine(colorTag, categoryColorWord(category.categoryColor));
        out << u"    </Category>"_s;
    }
    out << rootClose;
    return out;
}

QByteArray write(const TColumn &column)
{
    return ansi::joinLines(lines(column));
}

TColumn firstStartColumn(int columnNumber)
{
    TColumn column;
    TCategory &first = column.category(1);
    switch (columnNumber) {
    case 1:
        first = {u"Tutorial"_s, CATEGORYRED};
        column.category(2).categoryName = u"Examples"_s;
        column.category(3).categoryName = u"Manual"_s;
        break;
    case 2:
        first = {u"Column two"_s, CATEGORYGREEN};
        break;
    case 3:
        first = {u"Column three"_s, CATEGORYYELLOW};
        break;
    default:
        break;
    }
    return column;
}

} // namespace columnfile
