#pragma once
// A category as its file holds it: the name, and per page (in tab order) the
// tab caption, the title line, the design and the visible text fields with
// their description lines, colours, stored rectangle and rich text. The rich
// text stays the raw RTF bytes of the file, so a field nobody edited is
// written back exactly as it was loaded.

#include "organizer/storage/CategoryColors.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

// A category holds at most this many pages, and a page this many text fields.
constexpr int kMaxPages = 50;
constexpr int kMaxFields = 64;

// The load/save state of a category file.
enum TCategoryLoadSaveState : quint8 {
    CATEGORY_LOADSAVEOKAY = 0,
    CATEGORY_ERRORLOCKED = 1,
    CATEGORY_ERRORNOTEXISTS = 2,
    CATEGORY_ERRORINDEX = 3,
};

struct CategoryFieldRecord
{
    // A hidden field is not written; the visible ones are numbered 1, 2, …
    // in the file. Every field read from a file is visible.
    bool visible = true;
    bool descriptionVisible = true;
    QString descriptionText;
    categorycolor::Value descriptionFontColor = categorycolor::clBlack;
    categorycolor::Value descriptionBackgroundColor = categorycolor::clWhite;
    categorycolor::Value backgroundColor = categorycolor::clWhite;
    // Ten-thousandths of the notebook; stored only on freeform pages.
    qint32 left = 0;
    qint32 top = 0;
    qint32 width = 0;
    qint32 height = 0;
    bool isEmpty = true;
    // The field's RTF as lines ended by CR LF (only when not empty).
    QByteArray rtf;

    friend bool operator==(const CategoryFieldRecord &, const CategoryFieldRecord &) = default;
};

struct CategoryPageRecord
{
    QString name = QStringLiteral("-"); // the tab's caption
    bool titleVisible = true;
    QString titleText;
    categorycolor::Value titleFontColor = categorycolor::clBlack;
    categorycolor::Value titleBackgroundColor = categorycolor::clWhite;
    // The page design code (0 for a name the catalogue does not know).
    quint8 design = 0;
    // The text fields in number order (field 1 first). Reading gives the
    // fields the file lists; writing skips the hidden ones.
    QList<CategoryFieldRecord> fields;

    friend bool operator==(const CategoryPageRecord &, const CategoryPageRecord &) = default;
};

struct CategoryRecord
{
    // Written as the five-line empty form (no name, no content anywhere).
    bool empty = false;
    QString name;
    QList<CategoryPageRecord> pages;

    friend bool operator==(const CategoryRecord &, const CategoryRecord &) = default;
};
