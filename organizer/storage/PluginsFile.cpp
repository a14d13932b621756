#include "organizer/storage/PluginsFile.h"

#include "organizer/storage/TaggedText.h"
#include "platform/files/AnsiText.h"

namespace pluginsfile {

namespace {

const QString rootOpen = QStringLiteral("<QuirewellPlugins>");
const QString rootClose = QStringLiteral("</QuirewellPlugins>");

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
    out << tagged::xmlDeclaration << tagged::kindComment(QStringLiteral("Plugins")) << rootOpen;
    for (int i = 1; i <= numberOfPlugins; ++i) {
        const TPlugin &plugin = list.slot(i);
        out << QStringLiteral("    <Plugin id = \"") + QString::number(i) + QStringLiteral("\" >");
        out << valueLine(tagPrefix(QStringLiteral("PluginName")), plugin.pluginName);
        out << valueLine(tagPrefix(QStringLiteral("PluginPath")), plugin.pluginPath);
        out << valueLine(tagPrefix(QStringLiteral("PluginOption")), plugin.pluginOption);
        out << QStringLiteral("    </Plugin>");
    }
    out << rootClose;
    return out;
}

QByteArray write(const TPluginList &list)
{
    return ansi::joinLines(lines(list));
}

} // namespace pluginsfile
