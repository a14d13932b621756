#include "organizer/notebook/NotebookNames.h"

#include "organizer/diagnostics/ContactSettings.h"
#include "organizer/storage/CategoryRecord.h"
#include "organizer/storage/ColumnStore.h"

using namespace Qt::Literals::StringLiterals;

namespace names {

namespace {
QString number(int value)
{
    return QString::number(value);
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

int digit(QChar c)
{
    return c.unicode() - u'0';
}

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

QString twoDigits(int value)
{
    return u"%1"_s.arg(value, 2, 10, QLatin1Char('0'));
}
} // namespace

QString titleLineName(int page)
{
    return u"page"_s + number(page) + u"Title"_s;
}

QString descriptionLineName(int page, int field)
{
    return u"page"_s + number(page) + u"de"_s + number(field);
}

QString textFieldName(int page, int field)
{
    return u"page"_s + number(page) + u"rich"_s + number(field);
}

QString backgroundImageName(int page)
{
    return u"page"_s + number(page) + u"BackgroundImage"_s;
}

QString categoryButtonName(int number)
{
    return u"Site"_s + names::number(number);
}

int getPageNumberOfQuirewellElement(const QString &name)
{
    if (name.size() < 5 || !isDigit(name.at(4)))
        return -1;
    int page = digit(name.at(4));
    if (name.size() >= 6 && isDigit(name.at(5)))
        page = 10 * page + digit(name.at(5));
    return page;
}

int getNumberOfQuirewellElement(const QString &name, bool isTitleLine, QString *error)
{
    if (isTitleLine)
        return 1;
    const qsizetype n = name.size();
    if (n < 1) {
        setError(error, u"FATAL ERROR! getNumberOfQuirewellElement = -1"_s);
        return -1;
    }
    const QChar d1 = name.at(n - 1);
    if (!isDigit(d1)) {
        setError(error, u"FATAL ERROR! getNumberOfQuirewellElement"_s);
        return -1;
    }
    const bool d2 = n >= 2 && isDigit(name.at(n - 2));
    const bool d3 = n >= 3 && isDigit(name.at(n - 3));
    if (d2 && d3)
        return 100 * digit(name.at(n - 3)) + 10 * digit(name.at(n - 2)) + digit(d1);
    if (d2)
        return 10 * digit(name.at(n - 2)) + digit(d1);
    return digit(d1);
}

ElementKind getTypeOfQuirewellElement(const QString &name, bool isRichText)
{
    if (isRichText)
        return TextField;
    return name.contains(u"Title"_s) ? TitleLine : DescriptionLine;
}

namespace {
QString replaceFirst(QString text, const QString &what, const QString &with)
{
    const qsizetype at = text.indexOf(what);
    if (at >= 0)
        text.replace(at, what.size(), with);
    return text;
}
} // namespace

QString descriptionNameForTextField(const QString &textFieldName)
{
    return replaceFirst(textFieldName, u"rich"_s, u"de"_s);
}

QString textFieldNameForDescriptionOrTitle(const QString &elementName)
{
    const QString field = replaceFirst(elementName, u"de"_s, u"rich"_s);
    return replaceFirst(field, u"Title"_s, u"rich1"_s);
}

int categoryIndex(int column, int number)
{
    return (column - 1) * categoriesPerColumn + number;
}

QString getCategoryFilenameFromIndex1to60(int index, QString *error)
{
    if (index < 1 || index > categoryCount) {
        setError(error, u"Exception in getCategoryFilenameFromIndex1to60!"_s);
        return u"Not Available"_s;
    }
    const int column = (index - 1) / categoriesPerColumn + 1;
    const int within = index - (column - 1) * categoriesPerColumn;
    return u"0"_s + number(column) + u'-' + twoDigits(within) + u"-Category.qww"_s;
}

QString getCategoryFilename(int column, int number, QString *error)
{
    if (column < 1 || column > numberOfColumns || number < 1 || number > categoriesPerColumn)
        return getCategoryFilenameFromIndex1to60(0, error);
    return getCategoryFilenameFromIndex1to60(categoryIndex(column, number), error);
}

QString getCategoryFileAndPath(const QString &programFolder, int column, int number, QString *error)
{
    return programFolder + getCategoryFilename(column, number, error);
}

QString getCategoryAbove(int actualCategoryIndex, QString *error)
{
    return getCategoryFilenameFromIndex1to60(actualCategoryIndex - 1, error);
}

QString getCategoryBelow(int actualCategoryIndex, QString *error)
{
    return getCategoryFilenameFromIndex1to60(actualCategoryIndex + 1, error);
}

int notebookToTab(const QList<int> &tabToPage, int pageIndex)
{
    int tab = 0;
    for (int t = 0; t < tabToPage.size() && t < kMaxPages; ++t)
        if (tabToPage.at(t) == pageIndex)
            tab = t;
    return tab;
}

namespace {
bool validPlace(int column, int number)
{
    return column >= 1 && column <= numberOfColumns && number >= 1 && number <= categoriesPerColumn;
}
} // namespace

QString getCategoryName(const ColumnStore &columns, int column, int number, QString *error)
{
    if (!validPlace(column, number)) {
        setError(
            error,
            u"Error in getCategoryName! Quirewell Category Name not found! Please report us this bug: "_s +
                contact::supportAddress());
        return {};
    }
    return columns.column(column).category(number).categoryName;
}

QString getCategoryColorAsString(const ColumnStore &columns, int column, int number, QString *error)
{
    if (!validPlace(column, number)) {
        setError(
            error,
            u"Error in getCategoryColorAsString! Quirewell Category Color not found! Please report us this bug: "_s +
                contact::supportAddress());
        return categoryColorWord(CATEGORYNORMAL);
    }
    return categoryColorWord(columns.column(column).category(number).categoryColor);
}

} // namespace names
