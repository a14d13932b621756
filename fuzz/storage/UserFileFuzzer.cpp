// Reads arbitrary bytes as a user settings file; every field must stay in
// its range, and the record must write and read back to itself.
#include "organizer/storage/UserFile.h"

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
    TUser user;
    setDefaultUserData(QStringLiteral("/q/"), user);
    userfile::read(bytes, user);
    check(user.userZoomWindowPercent >= 50 && user.userZoomWindowPercent <= 100);
    check(user.userFormPositionLeft >= -2000 && user.userFormPositionLeft <= 10000);
    check(user.userHotkey <= 69 && user.userFontSizePageTabs <= 26);
    check(user.userSelectedColumn >= 1 && user.userSelectedColumn <= 3);
    for (int n = 1; n <= 3; ++n) {
        check(user.userColumn(n).columnLastSelectedCategory >= 1 &&
              user.userColumn(n).columnLastSelectedCategory <= 20);
        check(user.userColumn(n).columnLastSelectedPage >= 1 &&
              user.userColumn(n).columnLastSelectedPage <= 50);
    }

    TUser again;
    userfile::read(userfile::write(user), again);
    check(again.userInternalLoadSaveState == USER_LOADSAVEOKAY);
    const bool codePage =
        !bytes.startsWith("\xEF\xBB\xBF") && !bytes.startsWith("\xFF\xFE") && !bytes.startsWith("\xFE\xFF");
    again.userInternalLoadSaveState = user.userInternalLoadSaveState;
    if (codePage)
        check(again == user);
    return 0;
}
