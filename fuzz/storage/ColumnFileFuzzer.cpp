// Reads arbitrary bytes as a column file; whatever record comes out must
// write and read back to the same record.
#include "organizer/storage/ColumnFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const TColumn column = columnfile::read(bytes);
    if (column.columnInternalLoadSaveState != COLUMN_LOADSAVEOKAY &&
        column.columnInternalLoadSaveState != COLUMN_ERRORINDEX)
        std::abort();
    const QByteArray written = columnfile::write(column);
    const TColumn again = columnfile::read(written);
    if (again.columnInternalLoadSaveState != COLUMN_LOADSAVEOKAY)
        std::abort();
    // Text from a UTF-8 or UTF-16 file may hold characters the code page
    // cannot; only a code-page file has to come back exactly.
    const bool codePage =
        !bytes.startsWith("\xEF\xBB\xBF") && !bytes.startsWith("\xFF\xFE") && !bytes.startsWith("\xFE\xFF");
    if (codePage && again.columnCategories != column.columnCategories)
        std::abort();
    if (columnfile::write(again) != columnfile::write(columnfile::read(columnfile::write(again))))
        std::abort();
    return 0;
}
