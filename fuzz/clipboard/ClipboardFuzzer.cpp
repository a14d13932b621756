// Feeds arbitrary clipboard text to the readers of a copied category and a
// copied page. A category they accept becomes a file: it must read back as
// it was written, within the limits, with a one-line name the files keep.
#include "organizer/storage/CategoryClipboard.h"
#include "organizer/storage/CategoryFile.h"
#include "platform/files/AnsiText.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = ansi::decode(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    const categoryclipboard::ClipboardPage page = categoryclipboard::readClipboardPage(text);
    if (page.page && page.page->fields.size() > kMaxFields)
        std::abort();
    const categoryclipboard::ClipboardCategory category = categoryclipboard::readClipboardCategory(text);
    if (!category.valid)
        return 0;
    if (category.name.size() > categoryfile::lineFieldMaxLength || category.name.contains(u'\r') ||
        category.name.contains(u'\n') || ansi::decode(ansi::encode(category.name)) != category.name)
        std::abort();
    const QByteArray written = categoryfile::write(category.record);
    const categoryfile::ReadResult again = categoryfile::read(written);
    if (again.state != CATEGORY_LOADSAVEOKAY || !again.beyondLimits.isEmpty() ||
        categoryfile::write(again.record) != written)
        std::abort();
    // Copied again, it pastes to the same record.
    const categoryclipboard::ClipboardCategory copied = categoryclipboard::readClipboardCategory(
        categoryclipboard::categoryToClipboardText(category.record, category.name, category.color));
    if (!copied.valid || categoryfile::write(copied.record) != written)
        std::abort();
    return 0;
}
