#include "organizer/storage/CategoryDesignNames.h"

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace designnames {

namespace {

struct DesignEntry
{
    const char16_t *name;
    int fields;
};

// Index = design code.
constexpr std::array<DesignEntry, 26> kDesigns{{
    {u"Error! DESIGN_UNDEFINED", 0},
    {u"FREEFORM", 64},
    {u"ONE_FIELD", 1},
    {u"TWO_FIELDS_HORIZONTAL", 2},
    {u"TWO_FIELDS_VERTICAL", 2},
    {u"THREE_FIELDS_VERTICAL", 3},
    {u"THREE_FIELDS_HORIZONTAL", 3},
    {u"THREE_FIELDS_BIG_LEFT", 3},
    {u"THREE_FIELDS_BIG_RIGHT", 3},
    {u"THREE_FIELDS_BIG_TOP", 3},
    {u"THREE_FIELDS_BIG_BOTTOM", 3},
    {u"FOUR_FIELDS_SQUARES", 4},
    {u"FOUR_FIELDS_BIG_RIGHT", 4},
    {u"FOUR_FIELDS_BIG_LEFT", 4},
    {u"FOUR_FIELDS_THREE_TOP", 4},
    {u"FOUR_FIELDS_ONE_BIG_TOP", 4},
    {u"FIVE_FIELDS_THREE_TOP", 5},
    {u"FIVE_FIELDS_TWO_TOP", 5},
    {u"FIVE_FIELDS_SQUARES_BIG_RIGHT", 5},
    {u"FIVE_FIELDS_TWO_BIG_LEFT", 5},
    {u"FIVE_FIELDS_TWO_LEFT_TOP_BIG", 5},
    {u"FIVE_FIELDS_TWO_RIGHT_BOTTOM_BIG", 5},
    {u"FIVE_FIELDS_BIG_LEFT", 5},
    {u"SIX_FIELDS_TWO_COLUMNS", 6},
    {u"SEVEN_FIELDS_WEEK", 7},
    {u"NINE_FIELDS_THREE_COLUMNS", 9},
}};

} // namespace

QString getPageDesignString(int design)
{
    if (design < 0 || design >= int(kDesigns.size()))
        return u"Error Design!"_s;
    return QString::fromUtf16(kDesigns.at(static_cast<size_t>(design)).name);
}

int getPageDesignBYString(const QString &name)
{
    for (int code = 1; code < int(kDesigns.size()); ++code) {
        if (name == QStringView(kDesigns.at(static_cast<size_t>(code)).name))
            return code;
    }
    return undefinedDesign;
}

int getFieldNumberByPageDesign(int design)
{
    if (design < 0 || design >= int(kDesigns.size()))
        return 0;
    return kDesigns.at(static_cast<size_t>(design)).fields;
}

} // namespace designnames
