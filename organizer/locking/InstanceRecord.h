#pragma once
// Who set a read-only marker. Each running instance that marks a file keeps a
// small side file in the program folder ("Instance_" + GUID + ".run") naming
// its machine (host and boot), its process and the files it marked; a clean
// exit removes it, a killed instance leaves it. A marker listed only by an
// instance of this machine that no longer runs was left by a crash and may be
// freed with a clear conscience; markers of other machines keep the usual
// question.

#include <QString>
#include <QStringList>

class FileSystem;

class InstanceRecord
{
public:
    InstanceRecord(FileSystem &fs, const QString &programFolder);
    // Removes the side file: this instance ends as it should.
    ~InstanceRecord();
    InstanceRecord(const InstanceRecord &) = delete;
    InstanceRecord &operator=(const InstanceRecord &) = delete;

    // Notes that this instance set the marker of `fileName` (a name in the
    // program folder). Names whose marker is gone are dropped on the way.
    void marked(const QString &fileName);
    QString recordPath() const { return m_path; }

    // The record of one instance as read from its side file.
    struct Entry
    {
        QString path;
        QString host;
        QString boot;
        qint64 pid = 0;
        QString started;
        QStringList marked;
        bool thisMachine = false;
        bool running = false;
    };
    static QList<Entry> readAll(FileSystem &fs, const QString &programFolder);

    // The instance of this machine that left the marker of `fileName` and no
    // longer runs; none when a running instance or another machine lists it.
    struct Leftover
    {
        bool found = false;
        qint64 pid = 0;
        QString recordPath;
    };
    static Leftover leftBy(FileSystem &fs, const QString &programFolder, const QString &fileName);
    // Takes `fileName` off the records of ended instances; a record with no
    // marker left is removed.
    static void forget(FileSystem &fs, const QString &programFolder, const QString &fileName);
    // Removes the records of ended instances of this machine whose markers
    // are all gone (start-up).
    static void removeEnded(FileSystem &fs, const QString &programFolder);

    static QString bootId();
    static QString hostName();
    // The kernel's start time of a process (field 22 of /proc/PID/stat), so a
    // reused process number is not taken for the instance that had it.
    static QString startTime(qint64 pid);

private:
    void write();

    FileSystem &m_fs;
    QString m_folder;
    QString m_path;
    QStringList m_marked;
    bool m_written = false;
};
