#include "organizer/storage/UserFile.h"

#include "organizer/storage/TaggedText.h"
#include "platform/files/AnsiText.h"

#include <optional>

using namespace Qt::Literals::StringLiterals;

TColumnPosition &TUser::userColumn(int columnNumber)
{
    return columnNumber == 3 ? userColumn3 : columnNumber == 2 ? userColumn2 : userColumn1;
}

const TColumnPosition &TUser::userColumn(int columnNumber) const
{
    return columnNumber == 3 ? userColumn3 : columnNumber == 2 ? userColumn2 : userColumn1;
}

void setDefaultUserData(const QString &programFolder, TUser &user)
{
    user = TUser();
    user.userSkinFolder = programFolder + u"Skins"_s;
}

namespace userfile {

namespace {

const QString rootOpen = u"<QuirewellUser>"_s;
const QString rootClose = u"</QuirewellUser>"_s;

// A group of value lines below its anchor line. line(k) is the k-th line
// below the anchor, or nothing once the file ends (which damages the group).
class Group
{
public:
    Group(const QStringList &lines, const QString &anchor, TUser &user)
        : m_lines(lines), m_anchor(tagged::findAnchor(lines, anchor)), m_user(user)
    {
        if (m_anchor < 0)
            damage();
    }
    bool usable() const { return !m_damaged; }
    std::optional<QString> line(int offset)
    {
        if (m_damaged)
            return std::nullopt;
        const qsizetype at = m_anchor + offset;
        if (at >= m_lines.size()) {
            damage();
            return std::nullopt;
        }
        return m_lines.at(at);
    }

private:
    void damage()
    {
        m_damaged = true;
        m_user.userInternalLoadSaveState = USER_ERRORINDEX;
    }

    const QStringList &m_lines;
    qsizetype m_anchor;
    TUser &m_user;
    bool m_damaged = false;
};

// Reads an integer field of the group if its line is there.
template<typename Field>
void readInteger(Group &group, int offset, Field &field, int defaultValue, int minimum, int maximum)
{
    if (const auto line = group.line(offset))
        field = Field(tagged::readIntegerValue(*line, defaultValue, minimum, maximum));
}

void readBoolean(Group &group, int offset, bool &field, bool defaultValue)
{
    if (const auto line = group.line(offset))
        field = tagged::readBooleanValue(*line, defaultValue);
}

std::optional<QString> readText(Group &group, int offset, const QString &defaultValue)
{
    if (const auto line = group.line(offset))
        return tagged::readTextValue(*line, defaultValue);
    return std::nullopt;
}

void readLayout(const QStringList &lines, TUser &user)
{
    Group group(lines, u"    <Layout>"_s, user);
    readInteger(group, 1, user.userZoomWindowPercent, 90, 50, 100);
    readBoolean(group, 2, user.userWordWrap, true);
    if (const auto text = readText(group, 3, QString()))
        user.userSkinFolder = *text;
    readInteger(group, 4, user.userFormPositionLeft, 20, -2000, 10000);
    readInteger(group, 5, user.userFormPositionTop, 20, -2000, 10000);
}

void readConfiguration(const QStringList &lines, TUser &user)
{
    Group group(lines, u"    <Configuration>"_s, user);
    readBoolean(group, 1, user.userWindowStayOnTop, false);
    if (const auto text = readText(group, 2, u"TASKBAR"_s))
        user.userShowInstance = *text == u"TRAYSYMBOL" ? TRAYSYMBOL : TASKBAR;
    readBoolean(group, 4, user.userStartOneInstance, true);
}

void readUsability(const QStringList &lines, TUser &user)
{
    Group group(lines, u"    <Usability>"_s, user);
    readBoolean(group, 1, user.userClosingWithESC, false);
    if (const auto text = readText(group, 2, u"MENU"_s))
        user.userClickedOnSymbol = *text == u"MENU"   ? SYMBOLMENU
                                   : *text == u"EXIT" ? SYMBOLEXIT
                                                      : SYMBOLMINIMIZE;
    readInteger(group, 3, user.userHotkey, 12, 0, 69);
    if (const auto text = readText(group, 4, u"TOPRIGHT"_s))
        user.userSearchWindowPosition = *text == u"TOPLEFT" ? TOPLEFT : TOPRIGHT;
    readBoolean(group, 5, user.userCategoriesAutoHide, false);
    readBoolean(group, 6, user.userMenuBarVisible, true);
}

void readFonts(const QStringList &lines, TUser &user)
{
    Group group(lines, u"    <Fonts>"_s, user);
    if (const auto text = readText(group, 1, u"Times New Roman"_s))
        user.userFontMain = *text;
    readInteger(group, 2, user.userFontSizeTextFields, 0, 0, 26);
    readInteger(group, 3, user.userFontSizeDecriptions, 0, 0, 26);
    readInteger(group, 4, user.userFontSizeCategoryButtons, 0, 0, 26);
    readInteger(group, 5, user.userFontSizePageTabs, 0, 0, 26);
}

void readColumns(const QStringList &lines, TUser &user)
{
    Group group(lines, u"    <Columns>"_s, user);
    readInteger(group, 1, user.userSelectedColumn, 1, 1, 3);
    for (int n = 1; n <= numberOfColumns; ++n) {
        TColumnPosition &position = user.userColumn(n);
        readInteger(group, 2 * n, position.columnLastSelectedCategory, 1, 1, 20);
        readInteger(group, 2 * n + 1, position.columnLastSelectedPage, 1, 1, 50);
    }
}

// Eight blanks, the tag, and blanks up to the group's column of '='.
QString tagPrefix(const QString &tag, int width)
{
    const QString opened = u'<' + tag + u'>';
    return QString(8, u' ') + opened + QString(std::max<qsizetype>(1, width - opened.size()), u' ');
}

QString number(int value)
{
    return QString::number(value);
}

} // namespace

void readLines(const QStringList &lines, TUser &user)
{
    user.userInternalLoadSaveState = USER_LOADSAVEOKAY;
    if (tagged::findAnchor(lines, rootOpen) < 0 || tagged::findAnchor(lines, rootClose) < 0) {
        user.userInternalLoadSaveState = USER_ERRORINDEX;
        return;
    }
    readLayout(lines, user);
    readConfiguration(lines, user);
    readUsability(lines, user);
    readFonts(lines, user);
    readColumns(lines, user);
}

void read(const QByteArray &bytes, TUser &user)
{
    readLines(ansi::readLines(bytes), user);
}

QStringList lines(const TUser &user)
{
    using tagged::booleanText;
    using tagged::valueLine;
    QStringList out;
    out << tagged::xmlDeclaration << tagged::kindComment(u"User-Format"_s) << rootOpen;

    constexpr int layout = 28;
    out << u"    <Layout>"_s;
    out << valueLine(tagPrefix(u"userZoomWindowPercent"_s, layout), number(user.userZoomWindowPercent));
    out << valueLine(tagPrefix(u"userWordWrap"_s, layout), booleanText(user.userWordWrap));
    out << valueLine(tagPrefix(u"userSkinFolder"_s, layout), user.userSkinFolder);
    out << valueLine(tagPrefix(u"userFormPositionLeft"_s, layout), number(user.userFormPositionLeft));
    out << valueLine(tagPrefix(u"userFormPositionTop"_s, layout), number(user.userFormPositionTop));
    out << u"    </Layout>"_s;

    constexpr int configuration = 23;
    out << u"    <Configuration>"_s;
    out << valueLine(tagPrefix(u"userWindowStayOnTop"_s, configuration),
                     booleanText(user.userWindowStayOnTop));
    out << valueLine(tagPrefix(u"userShowInstance"_s, configuration),
                     user.userShowInstance == TRAYSYMBOL ? u"TRAYSYMBOL"_s : u"TASKBAR"_s);
    out << valueLine(tagPrefix(u"userInternetBrowser"_s, configuration), u"OTHER"_s);
    out << valueLine(tagPrefix(u"userStartOneInstance"_s, configuration),
                     booleanText(user.userStartOneInstance));
    out << u"    </Configuration>"_s;

    constexpr int usability = 27;
    QString symbol = u"MINIMIZE"_s;
    if (user.userClickedOnSymbol == SYMBOLEXIT)
        symbol = u"EXIT"_s;
    else if (user.userClickedOnSymbol == SYMBOLMENU)
        symbol = u"MENU"_s;
    out << u"    <Usability>"_s;
    out << valueLine(tagPrefix(u"userClosingWithESC"_s, usability), booleanText(user.userClosingWithESC));
    out << valueLine(tagPrefix(u"userClickedOnSymbol"_s, usability), symbol);
    out << valueLine(tagPrefix(u"userHotkey"_s, usability), number(user.userHotkey));
    out << valueLine(tagPrefix(u"userSearchWindowPosition"_s, usability),
                     user.userSearchWindowPosition == TOPLEFT ? u"TOPLEFT"_s : u"TOPRIGHT"_s);
    out << valueLine(tagPrefix(u"userCategoriesAutoHide"_s, usability),
                     booleanText(user.userCategoriesAutoHide));
    out << valueLine(tagPrefix(u"userMenuBarVisible"_s, usability), booleanText(user.userMenuBarVisible));
    out << u"    </Usability>"_s;

    constexpr int fonts = 30;
    out << u"    <Fonts>"_s;
    out << valueLine(tagPrefix(u"userFontMain"_s, fonts), user.userFontMain);
    out << valueLine(tagPrefix(u"userFontSizeTextFields"_s, fonts), number(user.userFontSizeTextFields));
    out << valueLine(tagPrefix(u"userFontSizeDecriptions"_s, fonts), number(user.userFontSizeDecriptions));
    out << valueLine(tagPrefix(u"userFontSizeCategoryButtons"_s, fonts),
                     number(user.userFontSizeCategoryButtons));
    out << valueLine(tagPrefix(u"userFontSizePageTabs"_s, fonts), number(user.userFontSizePageTabs));
    out << u"    </Fonts>"_s;

    constexpr int columns = 30;
    out << u"    <Columns>"_s;
    out << valueLine(tagPrefix(u"userSelectedColumn"_s, columns), number(user.userSelectedColumn));
    for (int n = 1; n <= numberOfColumns; ++n) {
        const QString column = u"column"_s + number(n);
        const TColumnPosition &position = user.userColumn(n);
        out << valueLine(tagPrefix(column + u"LastSelectedCategory"_s, columns),
                         number(position.columnLastSelectedCategory));
        out << valueLine(tagPrefix(column + u"LastSelectedPage"_s, columns),
                         number(position.columnLastSelectedPage));
    }
    out << u"    </Columns>"_s;
    out << rootClose;
    return out;
}

QByteArray write(const TUser &user)
{
    return ansi::joinLines(lines(user));
}

} // namespace userfile
