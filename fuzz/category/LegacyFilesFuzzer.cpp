// Reads arbitrary bytes as an old-format category and as an old-format
// configuration: no crash, no hang; a category that reads converts into a
// record whose category file reads back whole, with the six pages each under
// one tab of its own.
#include "organizer/notebook/LegacyConversion.h"
#include "organizer/storage/CategoryFile.h"
#include "organizer/storage/LegacyFiles.h"

#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void application()
{
    static int argc = 1;
    static char name[] = "legacy_files_fuzzer";
    static char *argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "minimal");
    static QGuiApplication *app = new QGuiApplication(argc, argv);
    Q_UNUSED(app);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    application();
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    legacy::readConfig(bytes);

    const legacy::LegacyCategoryResult read = legacy::readCategory(bytes);
    check(read.category.has_value() == read.problem.isEmpty());
    if (!read.category)
        return 0;
    std::array<bool, legacy::kPages> shown{};
    for (const int page : read.category->tabToPage) {
        check(page >= 0 && page < legacy::kPages && !shown.at(std::size_t(page)));
        shown.at(std::size_t(page)) = true;
    }
    const CategoryRecord record = legacyconversion::categoryRecord(*read.category, QStringLiteral("Name"));
    check(record.pages.size() == legacy::kPages);
    const categoryfile::ReadResult back = categoryfile::read(categoryfile::write(record));
    check(back.state == CATEGORY_LOADSAVEOKAY);
    check(back.record.pages.size() == legacy::kPages);
    return 0;
}
