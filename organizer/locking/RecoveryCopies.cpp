#include "organizer/locking/RecoveryCopies.h"

#include "organizer/locking/InstanceRecord.h"
#include "organizer/storage/CategoryFile.h"
#include "platform/files/FileOps.h"
#include "platform/files/FileSystem.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const QByteArray kMagic = "Quirewell recovery copy";
const QString kSuffix = u".recovery"_s;
const QString kDiscarded = u".discarded"_s;
const QString kGuid = u"\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}"_s;
// A save under way writes its temporary file in well under this.
constexpr qint64 kTemporaryQuietSeconds = 30;

QByteArray oneLine(const QString &text)
{
    QString line = text;
    line.replace(u'\r', u' ').replace(u'\n', u' ');
    return line.toUtf8();
}

QString baseOf(const QString &categoryFile)
{
    return categoryFile.left(categoryFile.size() - 4); // without ".qww"
}

bool anotherInstanceRuns(FileSystem &fs, const QString &programFolder)
{
    const QList<InstanceRecord::Entry> entries = InstanceRecord::readAll(fs, programFolder);
    return std::any_of(entries.begin(), entries.end(), [](const InstanceRecord::Entry &entry) {
        return entry.running && entry.pid != qint64(::getpid());
    });
}

} // namespace

RecoveryCopies::RecoveryCopies(FileSystem &fs, const QString &programFolder)
    : m_fs(fs), m_folder(programFolder), m_instance(files::newGuidText())
{
}

bool RecoveryCopies::isCategoryFileName(const QString &name)
{
    static const QRegularExpression pattern(u"^[0-9]{2}-[0-9]{2}-Category\\.qww$"_s);
    return pattern.match(name).hasMatch();
}

QString RecoveryCopies::pathFor(const QString &categoryFile) const
{
    return folder() + baseOf(categoryFile) + u"_"_s + m_instance + kSuffix;
}

QByteArray RecoveryCopies::encode(const Copy &copy)
{
    QByteArray bytes = kMagic + "\n";
    bytes += "category=" + oneLine(copy.categoryFile) + "\n";
    bytes += "name=" + oneLine(copy.categoryName) + "\n";
    bytes += "instance=" + oneLine(copy.instance) + "\n";
    bytes += "host=" + oneLine(copy.host) + "\n";
    bytes += "boot=" + oneLine(copy.boot) + "\n";
    bytes += "pid=" + QByteArray::number(copy.pid) + "\n";
    bytes += "started=" + oneLine(copy.started) + "\n";
    bytes += "loaded=" + QByteArray::number(copy.loadStamp) + "\n";
    bytes += "typed=" + copy.typedAt.toUTC().toString(Qt::ISODateWithMs).toUtf8() + "\n";
    bytes += "\n";
    return bytes + copy.categoryBytes;
}

std::optional<RecoveryCopies::Copy> RecoveryCopies::read(const QByteArray &bytes)
{
    const qsizetype end = bytes.indexOf("\n\n");
    if (end < 0 || end > 4096 || !bytes.startsWith(QByteArray(kMagic + "\n")))
        return std::nullopt;
    Copy copy;
    for (const QByteArray &line : bytes.left(end).split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals < 0)
            continue;
        const QByteArray key = line.left(equals);
        const QString value = QString::fromUtf8(line.mid(equals + 1));
        if (key == "category")
            copy.categoryFile = value;
        else if (key == "name")
            copy.categoryName = value;
        else if (key == "instance")
            copy.instance = value;
        else if (key == "host")
            copy.host = value;
        else if (key == "boot")
            copy.boot = value;
        else if (key == "pid")
            copy.pid = value.toLongLong();
        else if (key == "started")
            copy.started = value;
        else if (key == "loaded")
            copy.loadStamp = value.toLongLong();
        else if (key == "typed")
            copy.typedAt = QDateTime::fromString(value, Qt::ISODateWithMs);
    }
    copy.categoryBytes = bytes.mid(end + 2);
    // The name decides which file a restore goes to: only a category of ours.
    if (!isCategoryFileName(copy.categoryFile) ||
        categoryfile::read(copy.categoryBytes).state != CATEGORY_LOADSAVEOKAY)
        return std::nullopt;
    return copy;
}

bool RecoveryCopies::write(const QString &categoryFile, const QString &categoryName, qint64 loadStamp,
                           const QByteArray &categoryBytes, const QDateTime &now)
{
    if (!isCategoryFileName(categoryFile) || !QDir().mkpath(folder()))
        return false;
    Copy copy;
    copy.categoryFile = categoryFile;
    copy.categoryName = categoryName;
    copy.instance = m_instance;
    copy.host = InstanceRecord::hostName();
    copy.boot = InstanceRecord::bootId();
    copy.pid = qint64(::getpid());
    copy.started = InstanceRecord::startTime(copy.pid);
    copy.loadStamp = loadStamp;
    copy.typedAt = now;
    copy.categoryBytes = categoryBytes;
    return files::safeReplace(m_fs, pathFor(categoryFile), encode(copy), {});
}

void RecoveryCopies::remove(const QString &categoryFile)
{
    const QString path = pathFor(categoryFile);
    if (m_fs.exists(path))
        m_fs.remove(path);
}

void RecoveryCopies::removeAll()
{
    const QString mine = u"_"_s + m_instance + kSuffix;
    for (const QString &name : QDir(folder()).entryList(QDir::Files)) {
        if (name.endsWith(mine))
            m_fs.remove(folder() + name);
    }
}

QList<RecoveryCopies::Copy> RecoveryCopies::offered(const QDateTime &now) const
{
    QList<Copy> copies;
    const QString here = InstanceRecord::hostName();
    const QString boot = InstanceRecord::bootId();
    for (const QString &name : QDir(folder()).entryList({u"*"_s + kSuffix}, QDir::Files)) {
        const QString path = folder() + name;
        QByteArray bytes;
        if (m_fs.entry(path).type != FileSystem::Entry::Regular || m_fs.entry(path).link ||
            !m_fs.readAll(path, bytes))
            continue;
        std::optional<Copy> copy = read(bytes);
        if (!copy || copy->instance == m_instance)
            continue;
        // Another machine's instance on a shared folder may still run.
        if (copy->host.isEmpty() || copy->host != here)
            continue;
        const bool running = !copy->boot.isEmpty() && copy->boot == boot && copy->pid > 0 &&
                             !copy->started.isEmpty() &&
                             InstanceRecord::startTime(copy->pid) == copy->started;
        if (running)
            continue;
        copy->path = path;
        copies.append(*copy);
    }

    // Temporary category files of a save whose rename never happened.
    const QRegularExpression temporary(u"^([0-9]{2}-[0-9]{2}-Category\\.qww)_"_s + kGuid + u"\\.tmp$"_s);
    const bool othersRun = anotherInstanceRuns(m_fs, m_folder);
    const QDir programDir(m_folder.isEmpty() ? u"."_s : m_folder);
    for (const QString &name : programDir.entryList(QDir::Files)) {
        const QRegularExpressionMatch match = temporary.match(name);
        if (!match.hasMatch())
            continue;
        const QString path = m_folder + name;
        const QString category = m_folder + match.captured(1);
        const QDateTime written = m_fs.lastModified(path);
        const QDateTime categoryWritten = m_fs.lastModified(category);
        if (m_fs.entry(path).type != FileSystem::Entry::Regular || m_fs.entry(path).link ||
            !written.isValid() || (categoryWritten.isValid() && written <= categoryWritten) ||
            (othersRun && written.secsTo(now) < kTemporaryQuietSeconds))
            continue;
        QByteArray bytes;
        if (!m_fs.readAll(path, bytes))
            continue;
        const categoryfile::ReadResult result = categoryfile::read(bytes);
        if (result.state != CATEGORY_LOADSAVEOKAY)
            continue;
        Copy copy;
        copy.path = path;
        copy.categoryFile = match.captured(1);
        copy.categoryName = result.record.name;
        copy.typedAt = written;
        copy.categoryBytes = bytes;
        copy.fromTemporary = true;
        // Made from what the category was when the save began: anything
        // saved since is newer than the temporary file, which was skipped.
        copy.loadStamp = files::fileStamp(m_fs, category);
        copies.append(copy);
    }
    std::sort(copies.begin(), copies.end(),
              [](const Copy &a, const Copy &b) { return a.typedAt < b.typedAt; });
    return copies;
}

bool RecoveryCopies::setAside(const Copy &copy, const QDateTime &now)
{
    if (!QDir().mkpath(folder()))
        return false;
    const QString target = folder() + baseOf(copy.categoryFile) + u"_"_s +
                           now.toUTC().toString(u"yyyyMMdd-HHmmss"_s) + u"_"_s + files::newGuidText() +
                           kDiscarded;
    return m_fs.rename(copy.path, target);
}

void RecoveryCopies::consumed(const Copy &copy)
{
    m_fs.remove(copy.path);
}

QStringList RecoveryCopies::removeOldDiscarded(const QDateTime &now)
{
    QStringList removed;
    for (const QString &name : QDir(folder()).entryList({u"*"_s + kDiscarded}, QDir::Files)) {
        const QString path = folder() + name;
        const QDateTime time = m_fs.lastModified(path);
        if (time.isValid() && time.daysTo(now) > keepDiscardedDays && m_fs.remove(path))
            removed.append(name);
    }
    return removed;
}

QString RecoveryCopies::offerText(const Copy &copy)
{
    return u"Quirewell was not closed properly. Changes to category "_s + copy.categoryName +
           u" typed at "_s + copy.typedAt.toLocalTime().toString(u"yyyy-MM-dd hh:mm"_s) +
           u" were kept. Restore them?"_s;
}
