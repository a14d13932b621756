#include "organizer/storage/LegacyFiles.h"

#include "platform/files/AnsiText.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace legacy {

namespace {

const QString kEndOfDescriptions = u"@@@END OF DESC@@@"_s;
const QString kEndOfFile = u"@@@END OF FILE@@@"_s;
// Lines 0 … 37 are the fixed head of a category file.
constexpr int kHeadLines = 38;
constexpr int kConfigLines = 112;

QByteArray joinedField(const QStringList &lines, qsizetype from, qsizetype to)
{
    QByteArray out;
    for (qsizetype i = from; i < to; ++i) {
        out += ansi::encode(lines.at(i));
        out += "\r\n";
    }
    return out;
}

// Where the old notebook pages stand under the tabs. Only a full
// arrangement is taken: one that shows a page twice would leave another page
// without a tab, and that page's notes would be lost at the first save.
std::array<int, kPages> readTabOrder(const QStringList &lines)
{
    std::array<int, kPages> order{0, 1, 2, 3, 4, 5};
    if (lines.size() <= kHeadLines || lines.at(kHeadLines) == kEndOfDescriptions)
        return order;
    std::array<bool, kPages> seen{};
    for (int tab = 0; tab < kPages; ++tab) {
        const qsizetype line = kHeadLines + tab;
        bool ok = false;
        const int value = line < lines.size() ? lines.at(line).trimmed().toInt(&ok) : -1;
        order.at(std::size_t(tab)) = ok && value >= 0 && value < kPages ? value : tab;
        bool &shown = seen.at(std::size_t(order.at(std::size_t(tab))));
        if (shown)
            return {0, 1, 2, 3, 4, 5};
        shown = true;
    }
    return order;
}

} // namespace

std::optional<LegacyConfig> readConfig(const QByteArray &bytes)
{
    const QStringList lines = ansi::readLines(bytes);
    if (lines.size() < kConfigLines)
        return std::nullopt;
    LegacyConfig config;
    const int firstLines[3] = {2, 68, 90};
    for (int column = 0; column < 3; ++column) {
        for (int category = 0; category < 20; ++category)
            config.columnNames.at(std::size_t(column)).at(std::size_t(category)) =
                lines.at(firstLines[column] + category);
    }
    config.backupPath = lines.at(24);
    config.backupLastPath = lines.at(31);
    for (int slot = 0; slot < 10; ++slot) {
        LegacyPlugin &plugin = config.plugins.at(std::size_t(slot));
        plugin.name = lines.at(35 + 3 * slot);
        plugin.option = lines.at(36 + 3 * slot);
        plugin.path = lines.at(37 + 3 * slot);
    }
    config.firstDayOfWeek = lines.at(111);
    return config;
}

LegacyCategoryResult readCategory(const QByteArray &bytes)
{
    LegacyCategoryResult result;
    QStringList lines = ansi::readLines(bytes);
    if (lines.size() < kHeadLines) {
        result.problem = u"the file ends within its first 38 lines"_s;
        return result;
    }

    LegacyCategory category;
    category.writtenByQuirewell = lines.at(34).contains(u"QW"_s);
    // The older product wrote plain text, where a line may begin with two
    // backslashes; a blank in front keeps it from being read as RTF control words.
    if (!category.writtenByQuirewell) {
        for (QString &line : lines) {
            if (line.startsWith(u"\\\\"_s))
                line.prepend(u' ');
        }
    }

    for (int page = 0; page < kPages; ++page)
        category.captions.at(std::size_t(page)) = lines.at(28 + page);
    category.designLine = lines.at(37);
    category.tabToPage = readTabOrder(lines);

    // Titles and descriptions: page 1 at line 0, page 2 (no descriptions) at
    // 6, pages 3 … 5 at 7, 13 and 19, page 6 at 25 with descriptions 2 and 3.
    const int titleLines[kPages] = {0, 6, 7, 13, 19, 25};
    for (int page = 0; page < kPages; ++page) {
        const int title = titleLines[page];
        category.titles.at(std::size_t(page)) = lines.at(title);
        auto &descriptions = category.descriptions.at(std::size_t(page));
        if (page == 1)
            continue;
        if (page == 5) {
            descriptions.at(1) = lines.at(26);
            descriptions.at(2) = lines.at(27);
            continue;
        }
        for (int field = 0; field < 5; ++field)
            descriptions.at(std::size_t(field)) = lines.at(title + 1 + field);
    }

    // The field contents: 24 fields between 24 markers and the end line, in
    // this order and nowhere else.
    QStringList markers{kEndOfDescriptions};
    for (int n = 1; n <= 23; ++n)
        markers << u"____"_s + QString::number(n);
    markers << kEndOfFile;
    QList<qsizetype> at;
    qsizetype from = kHeadLines;
    for (const QString &marker : markers) {
        const qsizetype found = lines.indexOf(marker, from);
        if (found < 0) {
            result.problem = u"the marker line \""_s + marker + u"\" is missing"_s;
            return result;
        }
        at << found;
        from = found + 1;
    }
    int m = 0;
    for (int page = 0; page < kPages; ++page) {
        for (int field = 0; field < kFieldsPerPage.at(std::size_t(page)); ++field, ++m)
            category.fields.at(std::size_t(page)).at(std::size_t(field)) =
                joinedField(lines, at.at(m) + 1, at.at(m + 1));
    }
    result.category = category;
    return result;
}

std::optional<std::array<int, 4>> readOldReminderWindows(const QByteArray &bytes)
{
    const QStringList lines = ansi::readLines(bytes);
    qsizetype anchor = -1;
    for (qsizetype i = 0; i < lines.size() && anchor < 0; ++i) {
        if (lines.at(i).compare(u"<ReminderWindows>"_s, Qt::CaseInsensitive) == 0)
            anchor = i;
    }
    if (anchor < 0)
        return std::nullopt;
    std::array<int, 4> values{};
    for (int n = 0; n < 4; ++n) {
        const qsizetype line = anchor + 3 + n;
        bool ok = false;
        const int value = line < lines.size() ? lines.at(line).trimmed().toInt(&ok) : 0;
        if (!ok)
            break;
        values.at(std::size_t(n)) = value;
    }
    return values;
}

int categoryDesignOf(const QString &designLine)
{
    const QString value = designLine.trimmed();
    if (value == u"0"_s)
        return 2;
    if (value == u"1"_s)
        return 1;
    if (value == u"2"_s)
        return 3;
    return 0;
}

QString categoryFileName(int index1to60)
{
    return QString::number(index1to60).rightJustified(2, u'0') + u" Site.kv3"_s;
}

int categoryIndexOfFileName(const QString &fileName)
{
    // "NN site.kv3": a name of another form (the column files have the same
    // length) is no old category, and no pattern is compiled for it.
    const auto digit = [&fileName](qsizetype i) { return fileName.at(i) >= u'0' && fileName.at(i) <= u'9'; };
    if (fileName.size() != 11 || !digit(0) || !digit(1) || fileName.at(2) != u' ')
        return 0;
    static const QRegularExpression pattern(u"^([0-9][0-9]) site\\.kv3$"_s,
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(fileName);
    if (!match.hasMatch())
        return 0;
    const int index = match.captured(1).toInt();
    return index >= 1 && index <= 60 ? index : 0;
}

} // namespace legacy
