#include "organizer/storage/PluginsFile.h"

#include "organizer/storage/TaggedText.h"
#include "platform/files/AnsiText.h"

using namespace Qt::Literals::StringLiterals;

namespace pluginsfile {

namespace {

const QString rootOpen = u"<QuirewellPlugins>"_s;
const QString rootClose = u"</QuirewellPlugins>"_s;

QString tagPrefix(const QString &tag)
{
    const QString opened = u'<' + tag + u'>';
    return QString(8, u' ') + opened + QString(std::max<qsizetype>(1, 17 - opened.size()), u' ');
}

} // namespace

void readLines(const QStringList &lines, TPluginList &list)
{
    list = TPluginList();
    const qsizetype anchor = tagged::findAnchor(lines, rootOpen);
    if (anchor < 0 || tagged::findAnchor(lines, rootClose) < 0) {
        list.pluginsInternalLoadSaveState = PLUGINS_ERRORINDEX;
        return;
    }
    for (int i = 1; i <= numberOfPlugins; ++i) {
        const qsizetype first = anchor + 5 * (i - 1) + 2;
        if (first + 2 >= lines.size()) {
            list.pluginsInternalLoadSaveState = PLUGINS_ERRORINDEX;
            return;
        }
        const QString number = QString::number(i);
        TPlugin &plugin = list.slot(i);
        plugin.pluginName = tagged::readTextValue(lines.at(first), number);
        plugin.pluginPath = tagged::readTextValue(lines.at(first + 1), number);
        plugin.pluginOption = tagged::readTextValue(lines.at(first + 2), number);
    }
}

void read(const QByteArray &bytes, TPluginList &list)
{
    readLines(ansi::readLines(bytes), list);
}

QStringList lines(const TPluginList &list)
{
    using tagged::valueLine;
    QStringList out;
    out << tagged::xmlDeclaration << tagged::kindComment(u"Plugins"_s) << rootOpen;
    for (int i = 1; i <= numberOfPlugins; ++i) {
        const TPlugin &plugin = list.slot(i);
        out << u"    <Plugin id = \""_s + QString::number(i) + u"\" >"_s;
        out << valueLine(tagPrefix(u"PluginName"_s), plugin.pluginName);
        out << valueLine(tagPrefix(u"PluginPath"_s), plugin.pluginPath);
        out << valueLine(tagPrefix(u"PluginOption"_s), plugin.pluginOption);
        out << u"    </Plugin>"_s;
    }
    out << rootClose;
    return out;
}

QByteArray write(const TPluginList &list)
{
    return ansi::joinLines(lines(list));
}

} // namespace pluginsfile
