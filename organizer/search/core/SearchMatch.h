#pragma once
// How a search word is found in each kind of element. The walk's pre-test
// over category files and the search in the loaded category use these same
// functions, so the pre-test can never pass over a category whose pages
// would show a hit.

#include <QString>
#include <QStringView>

namespace search {

// Title and description lines: the letters A to Z compare without case,
// every other character as it is; the line is searched from `from` over at
// most 255 characters. The position of the hit, or -1.
int findInLine(QStringView line, QStringView word, int from = 0);

// Text fields, given their plain text (paragraphs separated by '\n', as
// QTextDocument::toPlainText gives it): case-insensitive, paragraph by
// paragraph (a hit never spans two), a no-break space in the text taken as a
// blank, from character position `from`. The position of the hit, or -1.
int findInText(QStringView plain, QStringView word, int from = 0);

// Page names (tab captions) and category names (button captions): case-insensitive.
bool nameContains(QStringView name, QStringView word);

// The folded form of a text for the pre-test: every character case-folded,
// so that a hit of any of the matchers above is a plain substring of the
// folded text (the pre-test's test is then a fast case-sensitive search).
QString foldForPretest(QStringView text);

} // namespace search
