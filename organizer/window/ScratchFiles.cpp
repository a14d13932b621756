#include "organizer/window/ScratchFiles.h"

#include "organizer/diagnostics/ErrorMessages.h"
#include "organizer/diagnostics/Trace.h"

#include <QFile>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

ScratchFiles::ScratchFiles(Reporter &reporter, std::function<QString()> newGuid)
    : m_reporter(reporter), m_newGuid(std::move(newGuid))
{
}

QString ScratchFiles::make(QString &cache, const QString &operation, const QString &prefix,
                           const QString &extension, const QString &fallback)
{
    if (!cache.isEmpty())
        return cache;
    const QString guid = m_newGuid ? m_newGuid() : QString();
    if (guid.isEmpty()) {
        diagnostics::showExceptionIn(m_reporter, operation);
        return fallback;
    }
    cache = prefix + guid + extension;
    return cache;
}

QString ScratchFiles::GetOutListFileName()
{
    return make(m_outList, u"GetOutListFileName"_s, u"OutList_"_s, u".m3u"_s, u"OutList.m3u"_s);
}

QString ScratchFiles::GetOutTextFileName()
{
    return make(m_outText, u"GetOutTextFileName"_s, u"OutText_"_s, u".tmp"_s, u"OutText.tmp"_s);
}

QString ScratchFiles::GetRenameFileName()
{
    return make(m_rename, u"GetRenameFileName"_s, u"Rename_"_s, u".tmp"_s, u"Rename.tmp"_s);
}

bool ScratchFiles::deleteAll(const QString &folder)
{
    bool allGone = true;
    for (const QString &name : {GetOutListFileName(), GetOutTextFileName(), GetRenameFileName()}) {
        if (m_keepRename && name == m_rename)
            continue;
        const QString path = folder + name;
        if (QFileInfo::exists(path) && !QFile::remove(path)) {
            traceLine(u"Exception"_s);
            allGone = false;
        }
    }
    return allGone;
}
