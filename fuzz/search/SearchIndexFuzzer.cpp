// Feeds arbitrary bytes to the search index. Whatever it indexes, a piece of
// any of its page names or element texts must pass the pre-test, matched
// the way the search in the pages matches it, so the walk never passes over
// a category that holds the word, and the exact test on the file's texts
// must find it too.
#include "organizer/search/core/SearchIndex.h"
#include "organizer/search/core/SearchMatch.h"

#include <cstdint>
#include <cstdlib>

namespace {

// The exact test reads the file again: a few words per input.
int g_exactTests = 0;

void expectFound(const QByteArray &bytes, const search::CategoryIndex &index, const QString &text, bool field)
{
    for (qsizetype at = 0; at < text.size(); at += 7) {
        const QString word = text.mid(at, 5);
        if (word.isEmpty())
            continue;
        const bool hit = field ? search::findInText(text, word) >= 0 : search::findInLine(text, word) >= 0;
        if (hit && !index.mayContain(search::foldForPretest(word)))
            std::abort();
        if (hit && g_exactTests++ < 8 && !search::fileHoldsWord(bytes, search::foldForPretest(word)))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const search::CategoryIndex index = search::indexCategoryFile(bytes);
    g_exactTests = 0;
    for (const search::IndexedPage &page : index.pages) {
        for (qsizetype at = 0; at < page.name.size(); at += 5)
            if (search::nameContains(page.name, page.name.mid(at, 4)) &&
                !index.mayContain(search::foldForPretest(page.name.mid(at, 4))))
                std::abort();
        for (const search::IndexedElement &element : page.elements)
            expectFound(bytes, index, element.text, element.kind == search::ElementKind::Field);
    }
    return 0;
}
