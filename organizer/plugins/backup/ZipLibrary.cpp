#include "organizer/plugins/backup/ZipLibrary.h"

#include <QMutex>
#include <QMutexLocker>

#include <memory>
#include <vector>

#include <dlfcn.h>

using namespace Qt::Literals::StringLiterals;

namespace backup {

namespace {

struct Loaded
{
    QMutex mutex;
    QByteArray override;
    std::unique_ptr<ZipFunctions> functions;
    // Tables forgotten by a test: kept, since one handed out earlier must stay valid.
    std::vector<std::unique_ptr<ZipFunctions>> forgotten;
};

Loaded &loaded()
{
    static Loaded state;
    return state;
}

QString lastLoaderError()
{
    const char *text = dlerror();
    return text ? QString::fromLocal8Bit(text) : u"unknown error"_s;
}

// A library without all of the functions is not used at all: half a table
// would fail in the middle of writing an archive instead of before it.
std::unique_ptr<ZipFunctions> open(const QByteArray &name, QString *why)
{
    void *handle = dlopen(name.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        if (why)
            *why = u"Backups need the zip library %1, which could not be loaded: %2"_s.arg(
                QString::fromLocal8Bit(name), lastLoaderError());
        return {};
    }
    auto functions = std::make_unique<ZipFunctions>();
    QString missing;
#define QW_ZIP_RESOLVE(function)                                                                             \
    functions->function = reinterpret_cast<decltype(&::function)>(dlsym(handle, #function));                 \
    if (!functions->function && missing.isEmpty())                                                           \
        missing = QStringLiteral(#function);
    QW_ZIP_FUNCTIONS(QW_ZIP_RESOLVE)
#undef QW_ZIP_RESOLVE
    if (!missing.isEmpty()) {
        if (why)
            *why = u"Backups need the zip library %1, which lacks the function %2."_s.arg(
                QString::fromLocal8Bit(name), missing);
        dlclose(handle);
        return {};
    }
    // The handle is never closed: the functions are used until the process ends.
    return functions;
}

} // namespace

QByteArray zipLibraryName()
{
    return QByteArrayLiteral(QW_LIBZIP_SONAME);
}

const ZipFunctions *zipFunctions(QString *why)
{
    Loaded &state = loaded();
    const QMutexLocker lock(&state.mutex);
    if (!state.functions)
        state.functions = open(state.override.isEmpty() ? zipLibraryName() : state.override, why);
    return state.functions.get();
}

void openZipLibraryForTesting(const QByteArray &name)
{
    Loaded &state = loaded();
    const QMutexLocker lock(&state.mutex);
    state.override = name;
    if (state.functions)
        state.forgotten.push_back(std::move(state.functions));
}

} // namespace backup
