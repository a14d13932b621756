#include "organizer/locking/InstanceRecord.h"

#include "platform/files/FileOps.h"
#include "platform/files/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSysInfo>

#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kPrefix = u"Instance_"_s;
const QString kSuffix = u".run"_s;

QString firstLineOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.readLine(512)).trimmed();
}

bool isMarked(FileSystem &fs, const QString &path)
{
    return fs.exists(path) && fs.isReadOnly(path);
}

} // namespace

QString InstanceRecord::bootId()
{
    return firstLineOf(u"/proc/sys/kernel/random/boot_id"_s);
}

QString InstanceRecord::hostName()
{
    return QSysInfo::machineHostName();
}

QString InstanceRecord::startTime(qint64 pid)
{
    const QString stat = firstLineOf(u"/proc/"_s + QString::number(pid) + u"/stat"_s);
    // The command name in parentheses may hold blanks: count after its end.
    const qsizetype close = stat.lastIndexOf(u')');
    if (close < 0)
        return {};
    const QStringList fields = stat.mid(close + 2).split(u' ');
    // Field 3 is the first after the name; the start time is field 22.
    return fields.size() > 19 ? fields.at(19) : QString();
}

InstanceRecord::InstanceRecord(FileSystem &fs, const QString &programFolder)
    : m_fs(fs), m_folder(programFolder),
      m_path(programFolder + kPrefix + files::newGuidText().mid(1, 36) + kSuffix)
{
}

InstanceRecord::~InstanceRecord()
{
    if (m_written)
        m_fs.remove(m_path);
}

void InstanceRecord::marked(const QString &fileName)
{
    QStringList still;
    for (const QString &name : std::as_const(m_marked)) {
        if (name != fileName && isMarked(m_fs, m_folder + name))
            still.append(name);
    }
    still.append(fileName);
    // The first keystroke of a category should not cost a write when the
    // record already says it all.
    if (m_written && still.size() == m_marked.size() && m_marked.contains(fileName))
        return;
    m_marked = still;
    write();
}

void InstanceRecord::write()
{
    QByteArray bytes;
    bytes += "host=" + hostName().toUtf8() + "\n";
    bytes += "boot=" + bootId().toUtf8() + "\n";
    const qint64 pid = qint64(::getpid());
    bytes += "pid=" + QByteArray::number(pid) + "\n";
    bytes += "started=" + startTime(pid).toUtf8() + "\n";
    for (const QString &name : std::as_const(m_marked))
        bytes += "marked=" + name.toUtf8() + "\n";
    // A record that cannot be written only costs the hint after a crash.
    if (files::safeReplace(m_fs, m_path, bytes, {}))
        m_written = true;
}

QList<InstanceRecord::Entry> InstanceRecord::readAll(FileSystem &fs, const QString &programFolder)
{
    QList<Entry> entries;
    const QString here = hostName();
    const QString boot = bootId();
    const QStringList names = QDir(programFolder.isEmpty() ? u"."_s : programFolder)
                                  .entryList({kPrefix + u"*"_s + kSuffix}, QDir::Files);
    for (const QString &name : names) {
        Entry entry;
        entry.path = programFolder + name;
        QByteArray bytes;
        if (files::checkDataFile(fs, programFolder, entry.path) != files::DataFile::Readable ||
            !fs.readAll(entry.path, bytes) || bytes.size() > 65536)
            continue;
        for (const QByteArray &line : bytes.split('\n')) {
            const qsizetype equals = line.indexOf('=');
            if (equals < 0)
                continue;
            const QByteArray key = line.left(equals);
            const QString value = QString::fromUtf8(line.mid(equals + 1));
            if (key == "host")
                entry.host = value;
            else if (key == "boot")
                entry.boot = value;
            else if (key == "pid")
                entry.pid = value.toLongLong();
            else if (key == "started")
                entry.started = value;
            else if (key == "marked" && !value.contains(u'/'))
                entry.marked.append(value);
        }
        entry.thisMachine = !entry.host.isEmpty() && entry.host == here;
        if (!entry.thisMachine) {
            entry.running = true; // cannot be told from here: assume it runs
        } else if (entry.boot.isEmpty() || entry.boot != boot) {
            entry.running = false; // the machine has started again since
        } else {
            entry.running =
                entry.pid > 0 && !entry.started.isEmpty() && startTime(entry.pid) == entry.started;
        }
        entries.append(entry);
    }
    return entries;
}

InstanceRecord::Leftover InstanceRecord::leftBy(FileSystem &fs, const QString &programFolder,
                                                const QString &fileName)
{
    Leftover leftover;
    for (const Entry &entry : readAll(fs, programFolder)) {
        if (!entry.marked.contains(fileName))
            continue;
        if (entry.running)
            return {}; // somebody alive (or elsewhere) may hold it
        leftover.found = true;
        leftover.pid = entry.pid;
        leftover.recordPath = entry.path;
    }
    return leftover;
}

void InstanceRecord::forget(FileSystem &fs, const QString &programFolder, const QString &fileName)
{
    for (Entry entry : readAll(fs, programFolder)) {
        if (entry.running || !entry.marked.contains(fileName))
            continue;
        entry.marked.removeAll(fileName);
        bool anyLeft = false;
        for (const QString &name : std::as_const(entry.marked))
            anyLeft = anyLeft || isMarked(fs, programFolder + name);
        if (!anyLeft) {
            fs.remove(entry.path);
            continue;
        }
        QByteArray bytes = "host=" + entry.host.toUtf8() + "\nboot=" + entry.boot.toUtf8() +
                           "\npid=" + QByteArray::number(entry.pid) + "\nstarted=" + entry.started.toUtf8() +
                           "\n";
        for (const QString &name : std::as_const(entry.marked))
            bytes += "marked=" + name.toUtf8() + "\n";
        files::safeReplace(fs, entry.path, bytes, {});
    }
}

void InstanceRecord::removeEnded(FileSystem &fs, const QString &programFolder)
{
    for (const Entry &entry : readAll(fs, programFolder)) {
        if (entry.running)
            continue;
        bool anyLeft = false;
        for (const QString &name : entry.marked)
            anyLeft = anyLeft || isMarked(fs, programFolder + name);
        if (!anyLeft)
            fs.remove(entry.path);
    }
}
