#pragma once
// What the search knows of a category file without loading it into the
// pages: whether it can be searched at all, and which short byte sequences
// its folded text holds (enough to rule out most files for most words); on
// request also per page (in tab order) its name and the texts of its
// visible title, description lines and text fields, the fields as plain
// text. Pure values; building one reads no file.

#include "organizer/storage/CategoryRecord.h"

#include <QByteArray>
#include <QByteArrayView>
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

// Every sequence of one, two and three bytes in a text. A text holds a
// word only if it holds each of the word's sequences, so a word with one
// missing is certainly not in it; for words of up to three bytes the answer
// is exact. A few thousand numbers for a category of notes, where the text
// itself runs to megabytes.
class GramSet
{
public:
    static GramSet of(QByteArrayView text);
    // False only when `word` is certainly not a substring of the text.
    bool mayHold(QByteArrayView word) const;
    // Whether mayHold() answers exactly for `word` (no further test needed).
    static bool decides(QByteArrayView word) { return word.size() <= 3; }
    qsizetype size() const { return m_codes.size(); }
    friend bool operator==(const GramSet &a, const GramSet &b) { return a.m_codes == b.m_codes; }

private:
    bool has(quint32 code) const;
    QList<quint32> m_codes; // ascending: the length in the top bits, then the bytes
};

struct CategoryIndex
{
    FileClass fileClass = FileClass::Missing;
    QString problem; // what was wrong with a damaged or unreadable file
    // The pages with their texts; left empty in the indexes the cache keeps
    // (see withTexts below).
    QList<IndexedPage> pages;
    // The byte sequences of the folded text: every page name and element
    // text, case-folded (foldForPretest), one per line, in UTF-8. A word's
    // folded UTF-8 is a substring of it wherever a matcher finds the word.
    GramSet grams;

    // The quick pre-test: false only when no element, page name or field of
    // the file can hold the word (given folded by foldForPretest). It may say
    // true for a word the file does not hold; holdsWord() then decides.
    bool mayContain(const QString &foldedWord) const;
};

// The control showing the element on notebook page `page` ("page3rich2").
QString elementName(int page, ElementKind kind, int field);

// From the file's bytes; a set `cancel` gives up early (the result is then unusable).
// Without `withTexts` the pages' texts are not kept (the pre-test needs none).
CategoryIndex indexCategoryFile(const QByteArray &bytes, const std::atomic<bool> *cancel = nullptr,
                                bool withTexts = true);
// The same from bytes the caller gives up: they are let go once read, and
// the record's rich texts once folded.
CategoryIndex indexCategoryFile(QByteArray &&bytes, const std::atomic<bool> *cancel = nullptr,
                                bool withTexts = true);
// From the record a save just wrote.
CategoryIndex indexCategoryRecord(const CategoryRecord &record, const std::atomic<bool> *cancel = nullptr,
                                  bool withTexts = true);

// The exact pre-test on the file's bytes: whether its folded text (as
// above) holds the folded word. A damaged file holds nothing.
bool fileHoldsWord(const QByteArray &bytes, const QString &foldedWord,
                   const std::atomic<bool> *cancel = nullptr);

} // namespace search
