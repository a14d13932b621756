#pragma once
// The zip library, opened when the first archive is made, checked or restored
// instead of with the program: it brings its compression and crypto libraries
// along, which a start of the organizer never needs. The header still gives
// the types and the signatures, so every call is checked at compile time.

#include <QByteArray>
#include <QString>

#include <zip.h>

namespace backup {

// Every function of the library the archives use.
#define QW_ZIP_FUNCTIONS(X)                                                                                  \
    X(zip_close)                                                                                             \
    X(zip_discard)                                                                                           \
    X(zip_error_fini)                                                                                        \
    X(zip_error_init)                                                                                        \
    X(zip_error_strerror)                                                                                    \
    X(zip_fclose)                                                                                            \
    X(zip_file_add)                                                                                          \
    X(zip_file_strerror)                                                                                     \
    X(zip_fopen_index)                                                                                       \
    X(zip_fread)                                                                                             \
    X(zip_get_num_entries)                                                                                   \
    X(zip_open_from_source)                                                                                  \
    X(zip_source_buffer)                                                                                     \
    X(zip_source_buffer_create)                                                                              \
    X(zip_source_close)                                                                                      \
    X(zip_source_free)                                                                                       \
    X(zip_source_keep)                                                                                       \
    X(zip_source_open)                                                                                       \
    X(zip_source_read)                                                                                       \
    X(zip_source_seek)                                                                                       \
    X(zip_source_tell)                                                                                       \
    X(zip_stat_index)                                                                                        \
    X(zip_stat_init)                                                                                         \
    X(zip_strerror)

// The library's functions under their own names, e.g. `zip->zip_close(archive)`.
struct ZipFunctions
{
#define QW_ZIP_POINTER(name) decltype(&::name) name = nullptr;
    QW_ZIP_FUNCTIONS(QW_ZIP_POINTER)
#undef QW_ZIP_POINTER
};

// The versioned name of the library the program was built against.
QByteArray zipLibraryName();

// The functions, opening the library on first use. Null, with `why` saying
// which library or function is missing, when it cannot be opened; a later
// call tries again. Once opened, the library stays for the whole process.
const ZipFunctions *zipFunctions(QString *why = nullptr);

// Opens `name` instead from now on (empty: the built-against library again)
// and forgets the functions opened before. Lets a test see every archive
// operation fail when the library is missing or is not the right one.
void openZipLibraryForTesting(const QByteArray &name);

} // namespace backup
