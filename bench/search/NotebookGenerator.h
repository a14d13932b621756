#pragma once
// A large notebook for the benchmarks: 60 category files of 50 pages, each
// page with a title, a description line and a text field holding about
// 2 KB of formatted text (about 11 MB of category files),
// plus the three column files naming every category.

#include <QString>

namespace bench {

struct GeneratedNotebook
{
    // A word in one field of one page of one category only.
    QString rareWord;
    int rareColumn = 0;
    int rareCategory = 0;
    // A word in one page of every category.
    QString commonWord;
    qint64 bytes = 0;
};

// `folder` ends with a separator, as the program folder does.
GeneratedNotebook generateNotebook(const QString &folder);

} // namespace bench
