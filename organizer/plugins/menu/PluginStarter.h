#pragma once
// Carries out a launch decision: a program with an argument list, or an
// address handed to the desktop. Tests replace it with a recorder.

#include <QString>
#include <QStringList>
#include <QUrl>

class PluginStarter
{
public:
    virtual ~PluginStarter() = default;
    // Starts the program file detached; `arguments` are passed as they are.
    virtual bool startProgram(const QString &program, const QStringList &arguments) = 0;
    // Opens a file, folder, mail or web address with the desktop's application.
    virtual bool openUrl(const QUrl &url) = 0;

    // The real desktop.
    static PluginStarter &desktop();
};
