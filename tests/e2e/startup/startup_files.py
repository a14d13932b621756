"""The files a first start writes, spelled out byte for byte, and the welcome
screen a first start shows."""

import time

import harness

EMPTY_CATEGORY = (
    b'<?xml version="1.0" encoding="ISO-8859-1"?>\r\n'
    b"<!-- Quirewell Category 1.0 - Do not change! -->\r\n"
    b"<QuirewellCategory>\r\n"
    b'<QuirewellCategoryIsEmpty> = "TRUE" </QuirewellCategoryIsEmpty>\r\n'
    b"</QuirewellCategory>\r\n" + b" \r\n" * 6
)


def category_file(index):
    """01-01-Category.qww ... 03-20-Category.qww for index 1 ... 60."""
    return "0%d-%02d-Category.qww" % ((index - 1) // 20 + 1, (index - 1) % 20 + 1)


def column_file(names_and_colors):
    """A column file; names_and_colors maps category numbers to (name, colour)."""
    lines = ['<?xml version="1.0" encoding="ISO-8859-1"?>', "<!-- Quirewell Column 1.0 - Do not change! -->",
             "<QuirewellColumn>"]
    for i in range(1, 21):
        name, color = names_and_colors.get(i, ("", "NORMAL"))
        lines += ['    <Category id = "%d" >' % i,
                  '        <CategoryName>  = "%s" </CategoryName>' % name,
                  '        <CategoryColor> = "%s" </CategoryColor>' % color,
                  "    </Category>"]
    lines.append("</QuirewellColumn>")
    return "".join(line + "\r\n" for line in lines).encode("cp1252")


FIRST_START_COLUMNS = {
    "Column1.xml": column_file({1: ("Tutorial", "RED"), 2: ("Examples", "NORMAL"), 3: ("Manual", "NORMAL")}),
    "Column2.xml": column_file({1: ("Column two", "GREEN")}),
    "Column3.xml": column_file({1: ("Column three", "YELLOW")}),
}


def default_user_file(folder, left=20, top=20):
    """User.xml with the default settings; folder is the program folder with its slash."""
    lines = [
        '<?xml version="1.0" encoding="ISO-8859-1"?>',
        "<!-- Quirewell User-Format 1.0 - Do not change! -->",
        "<QuirewellUser>",
        "    <Layout>",
        '        <userZoomWindowPercent>     = "90" </userZoomWindowPercent>',
        '        <userWordWrap>              = "TRUE" </userWordWrap>',
        '        <userSkinFolder>            = "%sSkins" </userSkinFolder>' % folder,
        '        <userFormPositionLeft>      = "%d" </userFormPositionLeft>' % left,
        '        <userFormPositionTop>       = "%d" </userFormPositionTop>' % top,
        "    </Layout>",
        "    <Configuration>",
        '        <userWindowStayOnTop>  = "FALSE" </userWindowStayOnTop>',
        '        <userShowInstance>     = "TASKBAR" </userShowInstance>',
        '        <userInternetBrowser>  = "OTHER" </userInternetBrowser>',
        '        <userStartOneInstance> = "TRUE" </userStartOneInstance>',
        "    </Configuration>",
        "    <Usability>",
        '        <userClosingWithESC>       = "FALSE" </userClosingWithESC>',
        '        <userClickedOnSymbol>      = "MENU" </userClickedOnSymbol>',
        '        <userHotkey>               = "12" </userHotkey>',
        '        <userSearchWindowPosition> = "TOPRIGHT" </userSearchWindowPosition>',
        '        <userCategoriesAutoHide>   = "FALSE" </userCategoriesAutoHide>',
        '        <userMenuBarVisible>       = "TRUE" </userMenuBarVisible>',
        "    </Usability>",
        "    <Fonts>",
        '        <userFontMain>                = "Times New Roman" </userFontMain>',
        '        <userFontSizeTextFields>      = "0" </userFontSizeTextFields>',
        '        <userFontSizeDecriptions>     = "0" </userFontSizeDecriptions>',
        '        <userFontSizeCategoryButtons> = "0" </userFontSizeCategoryButtons>',
        '        <userFontSizePageTabs>        = "0" </userFontSizePageTabs>',
        "    </Fonts>",
        "    <Columns>",
        '        <userSelectedColumn>          = "1" </userSelectedColumn>',
        '        <column1LastSelectedCategory> = "1" </column1LastSelectedCategory>',
        '        <column1LastSelectedPage>     = "1" </column1LastSelectedPage>',
        '        <column2LastSelectedCategory> = "1" </column2LastSelectedCategory>',
        '        <column2LastSelectedPage>     = "1" </column2LastSelectedPage>',
        '        <column3LastSelectedCategory> = "1" </column3LastSelectedCategory>',
        '        <column3LastSelectedPage>     = "1" </column3LastSelectedPage>',
        "    </Columns>",
        "</QuirewellUser>",
    ]
    return "".join(line + "\r\n" for line in lines).encode("cp1252")



def windows(s, app, name):
    """Visible windows of `app` whose title matches `name`."""
    return app.windows(name)


def wait_window(s, app, name, timeout=30):
    return app.wait_window(name, timeout=timeout)


def close_welcome(s, qw):
    harness.close_welcome(s, qw, screenshot="welcome")
