#pragma once
// The records of the notebook's columns: each of the three columns holds the
// names and colours of its twenty categories.

#include <QString>

#include <array>
#include <cstdint>

enum TCategoryColor : std::uint8_t {
    CATEGORYNORMAL = 0,
    CATEGORYRED = 1,
    CATEGORYGREEN = 2,
    CATEGORYBLUE = 3,
    CATEGORYYELLOW = 4,
    CATEGORYORANGE = 5,
    CATEGORYGRAY = 6,
    CATEGORYPURPLE = 7,
    CATEGORYAQUA = 8,
};

enum TColumnInternalLoadSaveState : std::uint8_t {
    COLUMN_LOADSAVEOKAY = 0,
    COLUMN_ERRORLOCKED = 1,    // the file exists but could not be read or written
    COLUMN_ERRORNOTEXISTS = 2, // the file does not exist
    COLUMN_ERRORINDEX = 3,     // an anchor line is missing or a value could not be read
};

struct TCategory
{
    QString categoryName; // may be empty: an unnamed category
    TCategoryColor categoryColor = CATEGORYNORMAL;

    friend bool operator==(const TCategory &, const TCategory &) = default;
};

constexpr int categoriesPerColumn = 20;
constexpr int numberOfColumns = 3;

struct TColumn
{
    // Categories 1 to 20 at indexes 0 to 19; category(n) takes the number.
    std::array<TCategory, categoriesPerColumn> columnCategories{};
    TColumnInternalLoadSaveState columnInternalLoadSaveState = COLUMN_LOADSAVEOKAY;

    TCategory &category(int number) { return columnCategories.at(std::size_t(number - 1)); }
    const TCategory &category(int number) const { return columnCategories.at(std::size_t(number - 1)); }

    friend bool operator==(const TColumn &, const TColumn &) = default;
};

// The last selected category (1..20) and page (1..50) of a column.
struct TColumnPosition
{
    std::uint8_t columnLastSelectedCategory = 1;
    std::uint8_t columnLastSelectedPage = 1;

    friend bool operator==(const TColumnPosition &, const TColumnPosition &) = default;
};

// "NORMAL", "RED", ... "AQUA"; a value outside the enumeration gives "NORMAL".
QString categoryColorWord(int color);
// The colour of an exact upper-case word; anything else is CATEGORYNORMAL.
TCategoryColor categoryColorFromWord(const QString &word);
