#include "organizer/plugins/menu/PluginStarter.h"

#include "platform/shell/Shell.h"

#include <QDesktopServices>

namespace {
class DesktopStarter : public PluginStarter
{
public:
    bool startProgram(const QString &program, const QStringList &arguments) override
    {
        return shell::startProgram(program, arguments);
    }
    bool openUrl(const QUrl &url) override { return url.isValid() && QDesktopServices::openUrl(url); }
};
} // namespace

PluginStarter &PluginStarter::desktop()
{
    static DesktopStarter starter;
    return starter;
}
