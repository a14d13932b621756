#include "organizer/search/core/SearchIndex.h"

#include <QByteArrayMatcher>

#include "organizer/notebook/NotebookNames.h"
#include "organizer/search/core/SearchMatch.h"
#include "organizer/storage/CategoryFile.h"
#include "platform/richtext/rtf/Rtf.h"

#include <QStringMatcher>

namespace search {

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
    if (foldedWord.isEmpty())
        return false;
    return QByteArrayMatcher(foldedWord.toUtf8()).indexIn(folded) >= 0;
}

CategoryIndex indexCategoryRecord(const CategoryRecord &record, const std::atomic<bool> *cancel,
                                  bool withTexts)
{
    CategoryIndex index;
    index.fileClass = record.empty ? FileClass::EmptyMarker : FileClass::Searchable;
    if (record.empty) {
        // Its pages show only the caption "-".
        index.folded = QByteArrayLiteral("-");
        return index;
    }
    QString all;
    const auto add = [&all](const QString &text) {
        all += text;
        all += u'\n';
    };
    const int pageCount = std::min<int>(int(record.pages.size()), kMaxPages);
    for (int p = 0; p < pageCount; ++p) {
        if (cancel && cancel->load(std::memory_order_relaxed))
            return index;
        const CategoryPageRecord &page = record.pages.at(p);
        IndexedPage indexed;
        indexed.name = page.name;
        add(page.name);
        if (page.titleVisible) {
            indexed.elements.append({ElementKind::Title, 0, categoryfile::limitLineField(page.titleText)});
            add(indexed.elements.last().text);
        }
        int n = 0;
        for (const CategoryFieldRecord &field : page.fields) {
            if (++n > kMaxFields)
                break;
            if (!field.visible)
                continue;
            if (field.descriptionVisible) {
                indexed.elements.append(
                    {ElementKind::Description, n, categoryfile::limitLineField(field.descriptionText)});
                add(indexed.elements.last().text);
            }
            // A field marked empty shows nothing; the others as their plain text.
            QString text = field.isEmpty ? QString() : Rtf::plainText(field.rtf);
            add(text);
            indexed.elements.append({ElementKind::Field, n, std::move(text)});
        }
        if (withTexts)
            index.pages.append(std::move(indexed));
    }
    index.folded = foldForPretest(all).toUtf8();
    return index;
}

CategoryIndex indexCategoryFile(const QByteArray &bytes, const std::atomic<bool> *cancel, bool withTexts)
{
    categoryfile::ReadResult read = categoryfile::read(bytes);
    if (read.state != CATEGORY_LOADSAVEOKAY) {
        CategoryIndex damaged;
        damaged.fileClass = FileClass::Damaged;
        damaged.problem = read.problem;
        return damaged;
    }
    if (read.emptyMarker) {
        CategoryRecord empty;
        empty.empty = true;
        return indexCategoryRecord(empty);
    }
    return indexCategoryRecord(read.record, cancel, withTexts);
}

} // namespace search
