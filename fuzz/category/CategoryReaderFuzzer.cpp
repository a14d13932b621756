// Feeds arbitrary bytes to the category reader. Whatever it accepts must come
// out of the writer in a form that reads back to the same record, so a file
// this program saved always loads again as it was saved.
#include "organizer/storage/CategoryFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const categoryfile::ReadResult first = categoryfile::read(bytes);
    if (first.state != CATEGORY_LOADSAVEOKAY)
        return 0;
    const QByteArray written = categoryfile::write(first.record);
    const categoryfile::ReadResult second = categoryfile::read(written);
    if (second.state != CATEGORY_LOADSAVEOKAY)
        std::abort();
    if (categoryfile::write(second.record) != written)
        std::abort();
    return 0;
}
