// Reads arbitrary bytes as a plug-in list file; the list must write and read
// back to itself.
#include "organizer/storage/PluginsFile.h"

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
    TPluginList list;
    pluginsfile::read(bytes, list);
    check(list.pluginsInternalLoadSaveState == PLUGINS_LOADSAVEOKAY ||
          list.pluginsInternalLoadSaveState == PLUGINS_ERRORINDEX);

    const QByteArray written = pluginsfile::write(list);
    check(written.count("\r\n") == 54);
    TPluginList again;
    pluginsfile::read(written, again);
    check(again.pluginsInternalLoadSaveState == PLUGINS_LOADSAVEOKAY);
    const bool codePage =
        !bytes.startsWith("\xEF\xBB\xBF") && !bytes.startsWith("\xFF\xFE") && !bytes.startsWith("\xFE\xFF");
    again.pluginsInternalLoadSaveState = list.pluginsInternalLoadSaveState;
    if (codePage)
        check(again == list);
    return 0;
}
