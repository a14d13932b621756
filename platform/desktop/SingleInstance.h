#pragma once
// One running instance per user, desktop session and key, in place of a named
// mutex and a window search: the first instance listens on a local socket; a
// later one reaches it, asks it to come forward, and ends.
//
// The socket lives in the user's runtime folder ($XDG_RUNTIME_DIR, which only
// the user can enter), so no other user can take its name. Without a usable
// runtime folder it falls back to the abstract namespace, which has no
// permissions: there the owner's user id is checked before anything is
// believed, and a foreign owner is ignored. An owner that does not answer in
// time never stops a start either.
//
// Plain Unix sockets with a socket notifier, no network module: a start pays
// for nothing it does not use. The name, the address and the line protocol
// are those of earlier versions, so a running older instance still answers.

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class QSocketNotifier;

class SingleInstance : public QObject
{
    Q_OBJECT
public:
    // key: e.g. "QuirewellMutex"; the user id and the desktop session are
    // added so users and sessions never meet.
    explicit SingleInstance(const QString &key, QObject *parent = nullptr);
    ~SingleInstance() override;

    // The desktop session the program shows its windows on: the Wayland
    // display on Wayland, the X display on X11 (either, in that order, on
    // other platforms), with every character but letters and digits as "_".
    static QString sessionName();

    // Asks a running instance of this user to come forward when its answer to
    // "who are you" equals `expectedTitle` (empty: any). True when one did;
    // the caller ends. A foreign or silent owner of the name gives false.
    bool raiseRunningInstance(const QString &expectedTitle = QString(), int timeoutMs = 1500);

    // Starts listening; false when another instance already listens.
    bool listen();
    // Stops listening, e.g. before a restart starts the new process.
    void release();
    bool isListening() const;

    // The title this instance answers with (the main window's title).
    void setTitle(const QString &title) { m_title = title; }
    // The socket's path in the runtime folder, or its abstract name.
    QString serverName() const { return m_serverName; }
    bool inRuntimeFolder() const { return m_inRuntimeFolder; }

Q_SIGNALS:
    // A later start asked this instance to show itself.
    void raiseRequested();

private:
    struct Client;
    // The socket address: a path in the runtime folder, or a NUL byte and the
    // name in the abstract namespace. Empty when the name does not fit.
    QByteArray address() const;
    bool bindAndListen();
    bool listenInRuntimeFolder();
    void onNewConnection();
    void onClientReadable(Client *client);
    void dropClient(Client *client);

    QString m_serverName;
    bool m_inRuntimeFolder = false;
    QString m_title;
    int m_listenFd = -1;
    QSocketNotifier *m_notifier = nullptr;
    std::vector<std::unique_ptr<Client>> m_clients;
};
