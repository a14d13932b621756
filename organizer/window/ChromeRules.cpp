#include "organizer/window/ChromeRules.h"

#include "organizer/notebook/NotebookNames.h"

#include <QDir>
#include <QLocale>

using namespace Qt::Literals::StringLiterals;

namespace chrome {

bool zoomItemEnabled(int percent, int screenWidth)
{
    if (screenWidth <= 640 && (percent == 80 || percent == 90 || percent == 95))
        return false;
    if (screenWidth <= 800 && percent == 75)
        return false;
    if (screenWidth <= 960 && (percent == 60 || percent == 65 || percent == 70))
        return false;
    if (screenWidth <= 1024 && (percent == 50 || percent == 55))
        return false;
    return true;
}

MainMenuState mainMenuState(bool freeformModeOn, bool searchBoxHasText, bool bigToolBarShown)
{
    MainMenuState state;
    state.commandsEnabled = !freeformModeOn;
    state.findNextEnabled = !freeformModeOn && searchBoxHasText;
    state.showMenuVisible = !bigToolBarShown;
    state.hideMenuVisible = bigToolBarShown;
    return state;
}

TrayMenuState trayMenuState(bool windowAway, bool freeformModeOn, bool maximizeModeOn)
{
    TrayMenuState state;
    state.restoreVisible = windowAway;
    state.stayOnTopVisible = !windowAway;
    state.configurePluginsVisible = !windowAway;
    state.skinVisible = !windowAway;
    state.minimizeVisible = !windowAway && !freeformModeOn && !maximizeModeOn;
    state.exitEnabled = !freeformModeOn && !maximizeModeOn;
    state.configurePluginsEnabled = !freeformModeOn;
    state.skinEnabled = !freeformModeOn;
    return state;
}

QString categoryButtonHint(int tag, int column, const QString &programFolder,
                           const std::optional<QDateTime> &lastModified)
{
    const QString path = QDir(programFolder).filePath(names::getCategoryFilename(column, tag));
    QString hint = u"Category No. "_s + QString::number(tag + 20 * (column - 1)) + u"\r\n("_s +
                   QDir::toNativeSeparators(path) + u")"_s + u"\r\n"_s + u"\r\n"_s + u"Last modified: "_s +
                   u"\r\n"_s;
    if (lastModified && lastModified->isValid()) {
        const QLocale locale = QLocale::system();
        const QDateTime local = lastModified->toLocalTime();
        hint += locale.toString(local.date(), QLocale::ShortFormat) + u" "_s +
                locale.toString(local.time(), QLocale::ShortFormat);
    }
    return hint;
}

const QStringList &manualFileNames()
{
    static const QStringList names{u"Quirewell-Deutsch.pdf"_s, u"Quirewell-English.pdf"_s, u"Anleitung.pdf"_s,
                                   u"Manual.pdf"_s};
    return names;
}

std::optional<QString> firstManual(const QString &programFolder,
                                   const std::function<bool(const QString &path)> &exists)
{
    const QDir folder(programFolder);
    for (const QString &name : manualFileNames()) {
        const QString path = folder.filePath(name);
        if (exists(path))
            return path;
    }
    return std::nullopt;
}

} // namespace chrome
