#include "organizer/search/core/SearchIndex.h"

#include "organizer/notebook/NotebookNames.h"
#include "organizer/search/core/SearchMatch.h"
#include "organizer/storage/CategoryFile.h"
#include "platform/richtext/rtf/Rtf.h"

#include <QByteArrayMatcher>

#include <algorithm>
#include <array>
#include <bit>
#include <type_traits>
#include <utility>
#include <vector>

namespace search {

namespace {

// A sequence as one number: its length above its bytes, so that the
// sequences of one length sort together.
constexpr quint32 gramCode(int length, quint32 bytes)
{
    return quint32(length) << 24 | bytes;
}

quint32 byteAt(QByteArrayView text, qsizetype i)
{
    return quint8(text[i]);
}

// Longer texts mark their sequences in bitmaps instead of sorting one
// number per byte.
constexpr qsizetype kBitmapFrom = 1 << 16;

} // namespace

GramSet GramSet::of(QByteArrayView text)
{
    GramSet set;
    const qsizetype n = text.size();
    if (n < kBitmapFrom) {
        std::vector<quint32> codes;
        codes.reserve(size_t(3 * n));
        for (qsizetype i = 0; i < n; ++i) {
            const quint32 b0 = byteAt(text, i);
            codes.push_back(gramCode(1, b0 << 16));
            if (i + 1 < n) {
                const quint32 b1 = byteAt(text, i + 1);
                codes.push_back(gramCode(2, b0 << 16 | b1 << 8));
                if (i + 2 < n)
                    codes.push_back(gramCode(3, b0 << 16 | b1 << 8 | byteAt(text, i + 2)));
            }
        }
        std::sort(codes.begin(), codes.end());
        codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
        set.m_codes = QList<quint32>(codes.begin(), codes.end());
        return set;
    }
    // One bit per byte and per pair of bytes; the three-byte sequences in a
    // block of 256 bits for each pair that starts one (a few thousand pairs
    // occur in a text, of the 65536 there are).
    std::vector<quint64> ones(256 / 64), twos((1 << 16) / 64);
    std::vector<quint16> blockOfPair(1 << 16, 0); // 1-based, 0 for none yet
    std::vector<std::array<quint64, 4>> blocks;
    const auto mark = [](quint64 *bits, quint32 at) { bits[at >> 6] |= quint64(1) << (at & 63); };
    for (qsizetype i = 0; i < n; ++i) {
        const quint32 b0 = byteAt(text, i);
        mark(ones.data(), b0);
        if (i + 1 < n) {
            const quint32 pair = b0 << 8 | byteAt(text, i + 1);
            mark(twos.data(), pair);
            if (i + 2 < n) {
                quint16 &block = blockOfPair[pair];
                if (block == 0) {
                    blocks.push_back({});
                    block = quint16(blocks.size());
                }
                mark(blocks[block - 1].data(), byteAt(text, i + 2));
            }
        }
    }
    const auto collect = [&set](const quint64 *bits, size_t words, int length, quint32 prefix) {
        for (size_t w = 0; w < words; ++w)
            for (quint64 word = bits[w]; word; word &= word - 1) {
                const quint32 at = quint32(w * 64 + size_t(std::countr_zero(word)));
                set.m_codes.append(gramCode(length, prefix | at << (length == 1 ? 16 : length == 2 ? 8 : 0)));
            }
    };
    collect(ones.data(), ones.size(), 1, 0);
    collect(twos.data(), twos.size(), 2, 0);
    for (quint32 pair = 0; pair < (1 << 16); ++pair)
        if (const quint16 block = blockOfPair[pair])
            collect(blocks[block - 1].data(), 4, 3, pair << 8);
    set.m_codes.squeeze();
    return set;
}

bool GramSet::has(quint32 code) const
{
    return std::binary_search(m_codes.cbegin(), m_codes.cend(), code);
}

bool GramSet::mayHold(QByteArrayView word) const
{
    const qsizetype n = word.size();
    if (n == 0)
        return false;
    if (n == 1)
        return has(gramCode(1, byteAt(word, 0) << 16));
    if (n == 2)
        return has(gramCode(2, byteAt(word, 0) << 16 | byteAt(word, 1) << 8));
    for (qsizetype i = 0; i + 2 < n; ++i)
        if (!has(gramCode(3, byteAt(word, i) << 16 | byteAt(word, i + 1) << 8 | byteAt(word, i + 2))))
            return false;
    return true;
}

QString elementName(int page, ElementKind kind, int field)
{
    switch (kind) {
    case ElementKind::Title:
        return names::titleLineName(page);
    case ElementKind::Description:
        return names::descriptionLineName(page, field);
    case ElementKind::Field:
        break;
    }
    return names::textFieldName(page, field);
}

bool CategoryIndex::mayContain(const QString &foldedWord) const
{
    return grams.mayHold(foldedWord.toUtf8());
}

namespace {

// The folded text of a record (see CategoryIndex::grams), and its pages
// with their texts when `pages` is given. A record of the caller's own
// (not const) gives up each field's rich text once its plain text is taken,
// so that a large file is not held twice over while it is folded.
template<typename Record>
QByteArray foldedText(Record &record, const std::atomic<bool> *cancel, QList<IndexedPage> *pages)
{
    if (record.empty)
        // Its pages show only the caption "-".
        return QByteArrayLiteral("-");
    QByteArray all;
    const auto add = [&all](const QString &text) {
        all += foldForPretest(text).toUtf8();
        all += '\n';
    };
    const int pageCount = std::min<int>(int(record.pages.size()), kMaxPages);
    for (int p = 0; p < pageCount; ++p) {
        if (cancel && cancel->load(std::memory_order_relaxed))
            return all;
        auto &page = record.pages[p];
        IndexedPage indexed;
        indexed.name = page.name;
        add(page.name);
        if (page.titleVisible) {
            QString title = categoryfile::limitLineField(page.titleText);
            add(title);
            if (pages)
                indexed.elements.append({ElementKind::Title, 0, std::move(title)});
        }
        int n = 0;
        for (auto &field : page.fields) {
            if (++n > kMaxFields)
                break;
            if (!field.visible)
                continue;
            if (field.descriptionVisible) {
                QString description = categoryfile::limitLineField(field.descriptionText);
                add(description);
                if (pages)
                    indexed.elements.append({ElementKind::Description, n, std::move(description)});
            }
            // A field marked empty shows nothing; the others as their plain text.
            QString text = field.isEmpty ? QString() : Rtf::plainText(field.rtf);
            if constexpr (!std::is_const_v<Record>)
                field.rtf = QByteArray();
            add(text);
            if (pages)
                indexed.elements.append({ElementKind::Field, n, std::move(text)});
        }
        if (pages)
            pages->append(std::move(indexed));
    }
    return all;
}

} // namespace

CategoryIndex indexCategoryRecord(const CategoryRecord &record, const std::atomic<bool> *cancel,
                                  bool withTexts)
{
    CategoryIndex index;
    index.fileClass = record.empty ? FileClass::EmptyMarker : FileClass::Searchable;
    index.grams = GramSet::of(foldedText(record, cancel, withTexts ? &index.pages : nullptr));
    return index;
}

namespace {

// The record of the file, or the index of a file that has none.
bool readRecord(const QByteArray &bytes, CategoryRecord &record, CategoryIndex *other)
{
    categoryfile::ReadResult read = categoryfile::read(bytes);
    if (read.state != CATEGORY_LOADSAVEOKAY) {
        other->fileClass = FileClass::Damaged;
        other->problem = read.problem;
        return false;
    }
    if (read.emptyMarker) {
        record = CategoryRecord();
        record.empty = true;
    } else {
        record = std::move(read.record);
    }
    return true;
}

} // namespace

CategoryIndex indexCategoryFile(const QByteArray &bytes, const std::atomic<bool> *cancel, bool withTexts)
{
    CategoryIndex damaged;
    CategoryRecord record;
    if (!readRecord(bytes, record, &damaged))
        return damaged;
    return indexCategoryRecord(record, cancel, withTexts);
}

CategoryIndex indexCategoryFile(QByteArray &&bytes, const std::atomic<bool> *cancel, bool withTexts)
{
    CategoryIndex index;
    CategoryRecord record;
    if (!readRecord(std::exchange(bytes, QByteArray()), record, &index))
        return index;
    index.fileClass = record.empty ? FileClass::EmptyMarker : FileClass::Searchable;
    index.grams = GramSet::of(foldedText(record, cancel, withTexts ? &index.pages : nullptr));
    return index;
}

bool fileHoldsWord(const QByteArray &bytes, const QString &foldedWord, const std::atomic<bool> *cancel)
{
    CategoryIndex damaged;
    CategoryRecord record;
    if (foldedWord.isEmpty() || !readRecord(bytes, record, &damaged))
        return false;
    return QByteArrayMatcher(foldedWord.toUtf8()).indexIn(foldedText(record, cancel, nullptr)) >= 0;
}

} // namespace search
