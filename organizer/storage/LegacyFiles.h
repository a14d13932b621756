#pragma once
// The files of the older line-numbered format: the configuration
// "Config.kv3" and the categories "NN Site.kv3" (six pages of fixed fields
// with RTF between marker lines). Bytes -> plain records, no I/O inside.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace legacy {

constexpr int kPages = 6;
// Text fields per page of the old layout.
constexpr std::array<int, kPages> kFieldsPerPage{5, 1, 5, 5, 5, 3};

struct LegacyPlugin
{
    QString name;
    QString option;
    QString path;
};

struct LegacyConfig
{
    // Category names of columns 1 … 3, category 1 first.
    std::array<std::array<QString, 20>, 3> columnNames{};
    QString backupPath;
    QString backupLastPath;
    std::array<LegacyPlugin, 10> plugins{};
    // The old calendar control's first day of the week, as written.
    QString firstDayOfWeek;
};

// None when the bytes do not hold the whole layout (112 lines at least):
// such a file cannot be told apart from a damaged one.
std::optional<LegacyConfig> readConfig(const QByteArray &bytes);

struct LegacyCategory
{
    // Page titles and field descriptions (an empty text where the old
    // layout has no line), pages 1 … 6, fields 1 … 5.
    std::array<QString, kPages> titles{};
    std::array<std::array<QString, 5>, kPages> descriptions{};
    std::array<QString, kPages> captions{};
    // Line 34 contains "QW": written by an earlier version of this program.
    bool writtenByQuirewell = false;
    // Line 37 as written: "0", "1" or "2" name a category design.
    QString designLine;
    // Per tab the old notebook page index 0 … 5 shown under it.
    std::array<int, kPages> tabToPage{0, 1, 2, 3, 4, 5};
    // The field contents as written (RTF from the earlier version, plain
    // text from the older product), lines ended by CR LF.
    std::array<std::array<QByteArray, 5>, kPages> fields{};
};

struct LegacyCategoryResult
{
    std::optional<LegacyCategory> category; // none: damaged
    QString problem;                        // what is wrong with a damaged file
};

LegacyCategoryResult readCategory(const QByteArray &bytes);

// The four window positions of a reminder configuration of the older layout:
// plain integers on the 3rd to 6th line below an unindented
// "<ReminderWindows>". None without that line; a value that is no number
// ends the reading, it and those after it are 0.
std::optional<std::array<int, 4>> readOldReminderWindows(const QByteArray &bytes);

// The category design a line-37 value names: "0" -> 2, "1" -> 1, "2" -> 3;
// 0 for any other text.
int categoryDesignOf(const QString &designLine);

// "01" … "60" + " Site.kv3".
QString categoryFileName(int index1to60);
// 1 … 60 for a name of that form in any letter case, else 0.
int categoryIndexOfFileName(const QString &fileName);

} // namespace legacy
