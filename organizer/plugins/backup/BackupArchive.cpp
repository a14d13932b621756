#include "organizer/plugins/backup/BackupArchive.h"

#include "organizer/plugins/backup/ZipLibrary.h"

#include "organizer/storage/BackupStore.h"
#include "organizer/storage/StorageContext.h"
#include "platform/files/FileOps.h"
#include "platform/files/FileSystem.h"

#include <QDir>
#include <QHash>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace backup {

namespace {

// No file of ours comes near it; a larger entry means a damaged archive.
constexpr zip_uint64_t largestEntry = zip_uint64_t(1) << 29;

void setWhy(QString *why, const QString &text)
{
    if (why)
        *why = text;
}

QString zipErrorText(const ZipFunctions *zip, zip_error_t *error)
{
    return QString::fromUtf8(zip->zip_error_strerror(error));
}

struct ArchiveCloser
{
    const ZipFunctions *zip;
    void operator()(zip_t *archive) const { zip->zip_discard(archive); }
};

} // namespace

QByteArray buildArchive(const QList<ArchiveFile> &files, QString *why)
{
    if (files.isEmpty()) {
        setWhy(why, u"There are no files to back up."_s);
        return {};
    }
    const ZipFunctions *zip = zipFunctions(why);
    if (!zip)
        return {};
    zip_error_t error;
    zip->zip_error_init(&error);
    zip_source_t *buffer = zip->zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!buffer) {
        setWhy(why, zipErrorText(zip, &error));
        zip->zip_error_fini(&error);
        return {};
    }
    zip_t *archive = zip->zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (!archive) {
        setWhy(why, zipErrorText(zip, &error));
        zip->zip_source_free(buffer);
        zip->zip_error_fini(&error);
        return {};
    }
    zip->zip_error_fini(&error);
    // The buffer outlives the archive: it holds the result after zip_close.
    zip->zip_source_keep(buffer);
    QByteArray result;
    bool added = true;
    for (const ArchiveFile &file : files) {
        // The source refers to the caller's bytes, which stay alive until zip_close.
        zip_source_t *source =
            zip->zip_source_buffer(archive, file.bytes.constData(), zip_uint64_t(file.bytes.size()), 0);
        const QByteArray name = file.name.toUtf8();
        if (!source || zip->zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
            if (source)
                zip->zip_source_free(source);
            setWhy(why, QString::fromUtf8(zip->zip_strerror(archive)));
            added = false;
            break;
        }
    }
    if (!added) {
        zip->zip_discard(archive);
        zip->zip_source_free(buffer);
        return {};
    }
    if (zip->zip_close(archive) < 0) {
        setWhy(why, QString::fromUtf8(zip->zip_strerror(archive)));
        zip->zip_discard(archive);
        zip->zip_source_free(buffer);
        return {};
    }
    if (zip->zip_source_open(buffer) == 0) {
        zip->zip_source_seek(buffer, 0, SEEK_END);
        const zip_int64_t size = zip->zip_source_tell(buffer);
        zip->zip_source_seek(buffer, 0, SEEK_SET);
        if (size > 0) {
            result.resize(qsizetype(size));
            if (zip->zip_source_read(buffer, result.data(), zip_uint64_t(size)) != size)
                result.clear();
        }
        zip->zip_source_close(buffer);
    }
    zip->zip_source_free(buffer);
    if (result.isEmpty())
        setWhy(why, u"The archive could not be built."_s);
    return result;
}

bool readArchive(const QByteArray &bytes, QList<ArchiveFile> &files, QString *why)
{
    files.clear();
    const ZipFunctions *zip = zipFunctions(why);
    if (!zip)
        return false;
    zip_error_t error;
    zip->zip_error_init(&error);
    zip_source_t *source =
        zip->zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
    if (!source) {
        setWhy(why, zipErrorText(zip, &error));
        zip->zip_error_fini(&error);
        return false;
    }
    zip_t *opened = zip->zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!opened) {
        setWhy(why, zipErrorText(zip, &error));
        zip->zip_source_free(source);
        zip->zip_error_fini(&error);
        return false;
    }
    zip->zip_error_fini(&error);
    const std::unique_ptr<zip_t, ArchiveCloser> archive(opened, ArchiveCloser{zip});
    const zip_int64_t count = zip->zip_get_num_entries(opened, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip->zip_stat_init(&stat);
        if (zip->zip_stat_index(opened, zip_uint64_t(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME) ||
            !(stat.valid & ZIP_STAT_SIZE)) {
            setWhy(why, QString::fromUtf8(zip->zip_strerror(opened)));
            return false;
        }
        const QString name = QString::fromUtf8(stat.name);
        if (stat.size > largestEntry) {
            setWhy(why, u"The entry %1 is too large."_s.arg(name));
            return false;
        }
        zip_file_t *file = zip->zip_fopen_index(opened, zip_uint64_t(i), 0);
        if (!file) {
            setWhy(why, u"%1: %2"_s.arg(name, QString::fromUtf8(zip->zip_strerror(opened))));
            return false;
        }
        QByteArray content(qsizetype(stat.size), Qt::Uninitialized);
        zip_int64_t done = 0;
        bool ok = true;
        while (ok && zip_uint64_t(done) < stat.size) {
            const zip_int64_t read =
                zip->zip_fread(file, content.data() + done, stat.size - zip_uint64_t(done));
            if (read <= 0)
                ok = false;
            else
                done += read;
        }
        // Reading on to the end makes the library compare the CRC.
        char extra = 0;
        if (ok && zip->zip_fread(file, &extra, 1) != 0)
            ok = false;
        if (!ok)
            setWhy(why, u"%1: %2"_s.arg(name, QString::fromUtf8(zip->zip_file_strerror(file))));
        if (zip->zip_fclose(file) != 0 && ok) {
            setWhy(why, u"%1: the entry is damaged."_s.arg(name));
            ok = false;
        }
        if (!ok)
            return false;
        files.append({name, content});
    }
    return true;
}

QStringList archivesIn(const QString &folder)
{
    QStringList names = QDir(folder).entryList({u"Quirewell-Backup-*.zip"_s}, QDir::Files, QDir::Name);
    std::reverse(names.begin(), names.end());
    return names;
}

BackupResult makeBackup(FileSystem &fs, const QString &programFolder, const QString &folder,
                        const QDateTime &now, const WorkStep &step)
{
    const auto done = [&step] {
        if (step)
            step();
    };
    BackupResult result;
    if (backuprules::isForeignFolder(folder) || !QDir(folder).exists()) {
        result.error = u"The backup folder %1 does not exist."_s.arg(folder);
        return result;
    }
    // Without the zip library nothing is read and nothing is written.
    if (!zipFunctions(&result.error))
        return result;
    QList<ArchiveFile> files;
    const QString base = QDir(programFolder).absolutePath() + u'/';
    for (const backuprules::BackupEntry &entry :
         backuprules::entriesToBackUp(base, [&fs](const QString &path) { return fs.exists(path); })) {
        QByteArray bytes;
        QString why;
        if (!fs.readAll(base + entry.relativePath, bytes, &why)) {
            result.error = u"%1 could not be read: %2"_s.arg(entry.relativePath, why);
            return result;
        }
        files.append({entry.archiveName, bytes});
        done();
    }
    QString why;
    const QByteArray archive = buildArchive(files, &why);
    done();
    if (archive.isEmpty()) {
        result.error = why;
        return result;
    }
    const QDir target(folder);
    const QString path = target.filePath(backuprules::archiveFileName(now, target.entryList(QDir::Files)));
    const QString temp = files::tempFileName(path);
    if (!fs.writeNew(temp, archive, &why)) {
        fs.remove(temp);
        result.error = u"%1 could not be written: %2"_s.arg(path, why);
        return result;
    }
    if (!fs.rename(temp, path, &why)) {
        fs.remove(temp);
        result.error = u"%1 could not be written: %2"_s.arg(path, why);
        return result;
    }
    done();
    // Only what can be read back from the medium counts as a backup.
    QByteArray back;
    QList<ArchiveFile> check;
    if (!fs.readAll(path, back, &why) || !readArchive(back, check, &why) || check.size() != files.size()) {
        fs.remove(path);
        result.error = u"%1 could not be read back: %2"_s.arg(path, why);
        return result;
    }
    for (qsizetype i = 0; i < files.size(); ++i) {
        if (check.at(i).name != files.at(i).name || check.at(i).bytes != files.at(i).bytes) {
            fs.remove(path);
            result.error = u"%1 does not hold what was backed up."_s.arg(path);
            return result;
        }
    }
    result.ok = true;
    result.archivePath = path;
    return result;
}

BackupResult backupNow(StorageContext &context, BackupStore &store, const QDateTime &now,
                       const WorkStep &step)
{
    BackupResult result =
        makeBackup(context.fs(), context.programFolder(), store.backup().backupPath, now, step);
    if (!result.ok)
        return result;
    backuprules::recordBackup(store.backup(), now, result.archivePath);
    store.backupChanged = true;
    if (!store.saveBackup())
        result.error = u"%1 could not be saved."_s.arg(store.path());
    return result;
}

RestoreResult restoreBackup(FileSystem &fs, const QString &programFolder, const QString &archivePath,
                            const QString &safetyFolder, const QDateTime &now,
                            const std::function<bool(const QString &absolutePath)> &held,
                            const WorkStep &step)
{
    const auto done = [&step] {
        if (step)
            step();
    };
    RestoreResult result;
    // Said as it is, not as a damaged archive, when the zip library is missing.
    if (!zipFunctions(&result.error))
        return result;
    QByteArray bytes;
    QString why;
    QList<ArchiveFile> files;
    if (!fs.readAll(archivePath, bytes, &why)) {
        result.error = u"%1 could not be read: %2"_s.arg(archivePath, why);
        return result;
    }
    if (!readArchive(bytes, files, &why)) {
        result.error = u"%1 is damaged: %2"_s.arg(archivePath, why);
        return result;
    }
    done();
    QList<backuprules::ArchiveItem> items;
    QHash<QString, QByteArray> contents;
    for (const ArchiveFile &file : files) {
        items.append({file.name, file.bytes.size()});
        contents.insert(file.name, file.bytes);
    }
    const backuprules::RestorePlan plan = backuprules::planRestore(items);
    if (!plan.accepted()) {
        result.error = u"%1 is no backup of Quirewell: %2"_s.arg(archivePath, plan.error);
        return result;
    }
    const BackupResult safety = makeBackup(fs, programFolder, safetyFolder, now, step);
    if (!safety.ok) {
        result.error = u"The current files could not be saved first: %1"_s.arg(safety.error);
        return result;
    }
    result.safetyArchive = safety.archivePath;

    const QString base = QDir(programFolder).absolutePath() + u'/';
    struct Step
    {
        QString target;
        QString temp;
        bool existed = false;
        QByteArray previous;
    };
    QList<Step> steps;
    auto removeTemps = [&fs, &steps](qsizetype from) {
        for (qsizetype i = from; i < steps.size(); ++i)
            fs.remove(steps.at(i).temp);
    };
    // Every new file first goes complete to the medium beside its target.
    for (const backuprules::BackupEntry &entry : plan.entries) {
        const QString target = base + entry.relativePath;
        if (held && held(target)) {
            result.skipped.append(entry.archiveName);
            continue;
        }
        Step step;
        step.target = target;
        step.temp = files::tempFileName(target);
        step.existed = fs.exists(target);
        if (step.existed && !fs.readAll(target, step.previous, &why)) {
            removeTemps(0);
            result.error = u"%1 could not be read: %2"_s.arg(target, why);
            return result;
        }
        steps.append(step);
        if (!fs.writeNew(step.temp, contents.value(entry.archiveName), &why)) {
            removeTemps(0);
            result.error = u"%1 could not be written: %2"_s.arg(target, why);
            return result;
        }
        result.restored.append(entry.archiveName);
        done();
    }
    for (qsizetype i = 0; i < steps.size(); ++i) {
        if (fs.rename(steps.at(i).temp, steps.at(i).target, &why))
            continue;
        const QString failure = u"%1 could not be replaced: %2"_s.arg(steps.at(i).target, why);
        removeTemps(i);
        // Put back what was there before the files already replaced.
        for (qsizetype j = 0; j < i; ++j) {
            const Step &done = steps.at(j);
            if (done.existed)
                files::safeReplace(fs, done.target, done.previous, files::RetryWait{});
            else
                fs.remove(done.target);
        }
        result.restored.clear();
        result.error = failure;
        return result;
    }
    result.ok = true;
    return result;
}

} // namespace backup
