#pragma once
// One running instance per user, display and key, in place of a named mutex and a
// window search: the first instance listens on a local socket in the abstract
// namespace; a later one reaches it, asks it to come forward, and ends.

#include <QObject>
#include <QString>

class QLocalServer;

class SingleInstance : public QObject
{
    Q_OBJECT
public:
    // key: e.g. "QuirewellMutex"; the user id and display are added so users
    // and desktop sessions never meet.
    explicit SingleInstance(const QString &key, QObject *parent = nullptr);
    ~SingleInstance() override;

    // Asks a running instance to come forward when its answer to "who are
    // you" equals `expectedTitle` (empty: any). True when one did; the caller ends.
    bool raiseRunningInstance(const QString &expectedTitle = QString(), int timeoutMs = 1500);

    // Starts listening; false when another instance already listens.
    bool listen();
    // Stops listening, e.g. before a restart starts the new process.
    void release();
    bool isListening() const;

    // The title this instance answers with (the main window's title).
    void setTitle(const QString &title) { m_title = title; }
    QString serverName() const { return m_serverName; }

Q_SIGNALS:
    // A later start asked this instance to show itself.
    void raiseRequested();

private:
    void onNewConnection();

    QString m_serverName;
    QString m_title;
    QLocalServer *m_server = nullptr;
};
