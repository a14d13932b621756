#include "companion/loader/CompanionLibrary.h"

#include "companion/CompanionTable.h"
#include "organizer/diagnostics/Trace.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMutexLocker>

#include <dlfcn.h>

using namespace Qt::Literals::StringLiterals;

namespace companion {

namespace {

QString lastLoaderError()
{
    const char *text = dlerror();
    return text ? QString::fromLocal8Bit(text) : u"unknown error"_s;
}

// Opens the library and checks its table; on failure `why` says what went wrong.
const Table *open(const QString &path, QString &why)
{
    const QByteArray file = QFile::encodeName(path);
    void *handle = dlopen(file.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        why = lastLoaderError();
        return nullptr;
    }
    using Entry = decltype(&qwCompanionTable);
    const auto entry = reinterpret_cast<Entry>(dlsym(handle, tableEntryPoint));
    const Table *table = entry ? entry() : nullptr;
    if (!entry)
        why = u"%1 has no entry point %2"_s.arg(path, QLatin1StringView(tableEntryPoint));
    else if (!table)
        why = u"%1 hands out no table"_s.arg(path);
    else if (table->version != tableVersion || table->size != sizeof(Table))
        why = u"%1 hands out calls of version %2 (%3 bytes); this program needs version %4 (%5 bytes)"_s.arg(
            path, QString::number(table->version), QString::number(table->size),
            QString::number(tableVersion), QString::number(sizeof(Table)));
    else
        return table; // Never closed: its windows and their code stay until the end.
    dlclose(handle);
    return nullptr;
}

} // namespace

Library::Library(const QString &programFolder)
    : m_path(QDir(programFolder).filePath(u"System/libqw.so"_s)),
      m_absolute(QDir::isAbsolutePath(programFolder))
{
}

Library &Library::besideTheProgram()
{
    static Library library(QCoreApplication::applicationDirPath());
    return library;
}

const Table *Library::table()
{
    const QMutexLocker lock(&m_mutex);
    if (m_tried)
        return m_table;
    m_tried = true;
    // A relative folder would be looked up from the current folder.
    if (!m_absolute)
        m_failure = u"%1 is not an absolute path"_s.arg(m_path);
    else
        m_table = open(m_path, m_failure);
    if (!m_table)
        traceLine(u"Companion library not used: "_s + m_failure);
    return m_table;
}

QString Library::failure() const
{
    const QMutexLocker lock(&m_mutex);
    return m_failure;
}

} // namespace companion
