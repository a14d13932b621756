#include "organizer/storage/ColumnFile.h"

#include "organizer/storage/TaggedText.h"
#include "platform/files/AnsiText.h"

namespace {
const QString colorWords[] = {
    QStringLiteral("NORMAL"), QStringLiteral("RED"),    QStringLiteral("GREEN"),
    QStringLiteral("BLUE"),   QStringLiteral("YELLOW"), QStringLiteral("ORANGE"),
    QStringLiteral("GRAY"),   QStringLiteral("PURPLE"), QStringLiteral("AQUA"),
};
const QString rootOpen = QStringLiteral("<QuirewellColumn>");
const QString rootClose = QStringLiteral("</QuirewellColumn>");
const QString nameTag = QStringLiteral("        <CategoryName>  ");
const QString colorTag = QStringLiteral("        <CategoryColor> ");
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
                categoryColorFromWord(tagged::readTextValue(lines.at(colorLine), QStringLiteral("NORMAL")));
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
    out << tagged::xmlDeclaration << tagged::kindComment(QStringLiteral("Column")) << rootOpen;
    for (int i = 1; i <= categoriesPerColumn; ++i) {
        const TCategory &category = column.category(i);
        out << QStringLiteral("    <Category id = \"") + QString::number(i) + QStringLiteral("\" >");
        out << tagged::valueLine(nameTag, category.categoryName);
        out << tagged::valueLine(colorTag, categoryColorWord(category.categoryColor));
        out << QStringLiteral("    </Category>");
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
        first = {QStringLiteral("Tutorial"), CATEGORYRED};
        column.category(2).categoryName = QStringLiteral("Examples");
        column.category(3).categoryName = QStringLiteral("Manual");
        break;
    case 2:
        first = {QStringLiteral("Column two"), CATEGORYGREEN};
        break;
    case 3:
        first = {QStringLiteral("Column three"), CATEGORYYELLOW};
        break;
    default:
        break;
    }
    return column;
}

} // namespace columnfile
