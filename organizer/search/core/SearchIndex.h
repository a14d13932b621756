#pragma once
// What the search knows of a category file without loading it into the
// pages: whether it can be searched at all, and per page (in tab order) its
// name and the texts of its visible title, description lines and text
// fields, the fields as plain text. Pure values; building one reads no file.

#include "organizer/storage/CategoryRecord.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>

namespace search {

enum class FileClass {
    Missing,     // no file: loading it makes an empty category
    EmptyMarker, // a cleared category
    Damaged,     // the reader found it broken: loading it would end the program
    Unreadable,  // it could not be read
    Searchable,
};

enum class ElementKind { Title, Description, Field };

struct IndexedElement
{
    ElementKind kind = ElementKind::Title;
    int field = 0; // 1-based for descriptions and fields
    QString text;  // a field's plain text, paragraphs separated by '\n'
};

struct IndexedPage
{
    QString name;
    QList<IndexedElement> elements; // in search order
};

struct CategoryIndex
{
    FileClass fileClass = FileClass::Missing;
    QString problem; // what was wrong with a damaged or unreadable file
    // The pages with their texts; left empty in the indexes the cache keeps
    // (see withTexts below), which need only the folded text.
    QList<IndexedPage> pages;
    // Every page name and element text, case-folded, one per line, in UTF-8:
    // half the memory of the folded string for most notes, and a word's
    // UTF-8 is a substring exactly where its text is.
    QByteArray folded;

    // The pre-test: false only when no element, page name or field of the
    // file can hold the word (given folded by foldForPretest).
    bool mayContain(const QString &foldedWord) const;
};

// The control showing the element on notebook page `page` ("page3rich2").
QString elementName(int page, ElementKind kind, int field);

// From the file's bytes; a set `cancel` gives up early (the result is then unusable).
// Without `withTexts` only the folded text is kept (the pre-test's part).
CategoryIndex indexCategoryFile(const QByteArray &bytes, const std::atomic<bool> *cancel = nullptr,
                                bool withTexts = true);
// From the record a save just wrote.
CategoryIndex indexCategoryRecord(const CategoryRecord &record, const std::atomic<bool> *cancel = nullptr,
                                  bool withTexts = true);

} // namespace search
