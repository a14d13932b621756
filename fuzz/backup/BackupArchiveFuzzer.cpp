// Reads arbitrary bytes as a backup archive: reading must fail cleanly or
// give entries that a restore either accepts or refuses, and an archive built
// from those entries must read back to them.
#include "organizer/plugins/BackupRules.h"
#include "organizer/plugins/backup/BackupArchive.h"

#include <cstdint>
#include <cstdlib>

namespace {
void check(bool condition)
{
    if (!condition)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QList<backup::ArchiveFile> files;
    if (!backup::readArchive(bytes, files))
        return 0;
    QList<backuprules::ArchiveItem> items;
    for (const backup::ArchiveFile &file : files)
        items.append({file.name, file.bytes.size()});
    const backuprules::RestorePlan plan = backuprules::planRestore(items);
    check(plan.accepted() != plan.entries.isEmpty() || files.isEmpty());
    for (const backuprules::BackupEntry &entry : plan.entries)
        check(!entry.relativePath.contains(QStringLiteral("..")) && !entry.relativePath.startsWith(u'/'));
    if (files.isEmpty())
        return 0;
    QList<backup::ArchiveFile> again;
    check(backup::readArchive(backup::buildArchive(files), again));
    check(again.size() == files.size());
    for (qsizetype i = 0; i < files.size(); ++i)
        check(again.at(i).name == files.at(i).name && again.at(i).bytes == files.at(i).bytes);
    return 0;
}
