#pragma once
// The files a first start writes, spelled out byte for byte.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace expected {

inline QByteArray crlf(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toLatin1() + "\r\n";
    return bytes;
}

inline QByteArray emptyCategory()
{
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
           "<!-- Quirewell Category 1.0 - Do not change! -->\r\n"
           "<QuirewellCategory>\r\n"
           "<QuirewellCategoryIsEmpty> = \"TRUE\" </QuirewellCategoryIsEmpty>\r\n"
           "</QuirewellCategory>\r\n"
           " \r\n \r\n \r\n \r\n \r\n \r\n";
}

// User.xml with the default settings; `folder` is the program folder with its slash.
inline QByteArray defaultUserFile(const QString &folder, int left = 20, int top = 20)
{
    return crlf({
        QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"),
        QStringLiteral("<!-- Quirewell User-Format 1.0 - Do not change! -->"),
        QStringLiteral("<QuirewellUser>"),
        QStringLiteral("    <Layout>"),
        QStringLiteral("        <userZoomWindowPercent>     = \"90\" </userZoomWindowPercent>"),
        QStringLiteral("        <userWordWrap>              = \"TRUE\" </userWordWrap>"),
        QStringLiteral("        <userSkinFolder>            = \"") + folder +
            QStringLiteral("Skins\" </userSkinFolder>"),
        QStringLiteral("        <userFormPositionLeft>      = \"%1\" </userFormPositionLeft>").arg(left),
        QStringLiteral("        <userFormPositionTop>       = \"%1\" </userFormPositionTop>").arg(top),
        QStringLiteral("    </Layout>"),
        QStringLiteral("    <Configuration>"),
        QStringLiteral("        <userWindowStayOnTop>  = \"FALSE\" </userWindowStayOnTop>"),
        QStringLiteral("        <userShowInstance>     = \"TASKBAR\" </userShowInstance>"),
        QStringLiteral("        <userInternetBrowser>  = \"OTHER\" </userInternetBrowser>"),
        QStringLiteral("        <userStartOneInstance> = \"TRUE\" </userStartOneInstance>"),
        QStringLiteral("    </Configuration>"),
        QStringLiteral("    <Usability>"),
        QStringLiteral("        <userClosingWithESC>       = \"FALSE\" </userClosingWithESC>"),
        QStringLiteral("        <userClickedOnSymbol>      = \"MENU\" </userClickedOnSymbol>"),
        QStringLiteral("        <userHotkey>               = \"12\" </userHotkey>"),
        QStringLiteral("        <userSearchWindowPosition> = \"TOPRIGHT\" </userSearchWindowPosition>"),
        QStringLiteral("        <userCategoriesAutoHide>   = \"FALSE\" </userCategoriesAutoHide>"),
        QStringLiteral("        <userMenuBarVisible>       = \"TRUE\" </userMenuBarVisible>"),
        QStringLiteral("    </Usability>"),
        QStringLiteral("    <Fonts>"),
        QStringLiteral("        <userFontMain>                = \"Times New Roman\" </userFontMain>"),
        QStringLiteral("        <userFontSizeTextFields>      = \"0\" </userFontSizeTextFields>"),
        QStringLiteral("        <userFontSizeDecriptions>     = \"0\" </userFontSizeDecriptions>"),
        QStringLiteral("        <userFontSizeCategoryButtons> = \"0\" </userFontSizeCategoryButtons>"),
        QStringLiteral("        <userFontSizePageTabs>        = \"0\" </userFontSizePageTabs>"),
        QStringLiteral("    </Fonts>"),
        QStringLiteral("    <Columns>"),
        QStringLiteral("        <userSelectedColumn>          = \"1\" </userSelectedColumn>"),
        QStringLiteral("        <column1LastSelectedCategory> = \"1\" </column1LastSelectedCategory>"),
        QStringLiteral("        <column1LastSelectedPage>     = \"1\" </column1LastSelectedPage>"),
        QStringLiteral("        <column2LastSelectedCategory> = \"1\" </column2LastSelectedCategory>"),
        QStringLiteral("        <column2LastSelectedPage>     = \"1\" </column2LastSelectedPage>"),
        QStringLiteral("        <column3LastSelectedCategory> = \"1\" </column3LastSelectedCategory>"),
        QStringLiteral("        <column3LastSelectedPage>     = \"1\" </column3LastSelectedPage>"),
        QStringLiteral("    </Columns>"),
        QStringLiteral("</QuirewellUser>"),
    });
}

// A first start's column file: category 1 named and coloured, the rest unnamed.
inline QByteArray firstStartColumn(const QString &firstName, const QString &firstColor)
{
    QStringList lines = {
        QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"),
        QStringLiteral("<!-- Quirewell Column 1.0 - Do not change! -->"),
        QStringLiteral("<QuirewellColumn>"),
    };
    for (int i = 1; i <= 20; ++i) {
        QString name;
        QString color = QStringLiteral("NORMAL");
        if (i == 1) {
            name = firstName;
            color = firstColor;
        }
        lines << QStringLiteral("    <Category id = \"%1\" >").arg(i)
              << QStringLiteral("        <CategoryName>  = \"") + name + QStringLiteral("\" </CategoryName>")
              << QStringLiteral("        <CategoryColor> = \"") + color +
                     QStringLiteral("\" </CategoryColor>")
              << QStringLiteral("    </Category>");
    }
    lines << QStringLiteral("</QuirewellColumn>");
    return crlf(lines);
}

inline QByteArray firstStartColumn1()
{
    QByteArray bytes = firstStartColumn(QStringLiteral("Tutorial"), QStringLiteral("RED"));
    bytes.replace("<Category id = \"2\" >\r\n        <CategoryName>  = \"\"",
                  "<Category id = \"2\" >\r\n        <CategoryName>  = \"Examples\"");
    bytes.replace("<Category id = \"3\" >\r\n        <CategoryName>  = \"\"",
                  "<Category id = \"3\" >\r\n        <CategoryName>  = \"Manual\"");
    return bytes;
}

inline QString categoryFileName(int index)
{
    return QStringLiteral("0%1-%2-Category.qww")
        .arg((index - 1) / 20 + 1)
        .arg((index - 1) % 20 + 1, 2, 10, QLatin1Char('0'));
}

// A folder as a start leaves it, before anything is typed: the default
// settings, the three columns and sixty empty categories, written through
// the fixture's write(name, bytes).
template<typename Fixture> void writeStartedFolder(const Fixture &f)
{
    f.write(QStringLiteral("User.xml"), defaultUserFile(f.folder));
    f.write(QStringLiteral("Column1.xml"), firstStartColumn1());
    f.write(QStringLiteral("Column2.xml"),
            firstStartColumn(QStringLiteral("Column two"), QStringLiteral("GREEN")));
    f.write(QStringLiteral("Column3.xml"),
            firstStartColumn(QStringLiteral("Column three"), QStringLiteral("YELLOW")));
    for (int index = 1; index <= 60; ++index)
        f.write(categoryFileName(index), emptyCategory());
}

} // namespace expected
