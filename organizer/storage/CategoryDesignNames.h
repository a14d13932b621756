#pragma once
// The page design names a category file carries, and the field count of each
// design. The notebook's page design catalogue is built on these.

#include <QString>

namespace designnames {

constexpr int undefinedDesign = 0;
constexpr int freeformDesign = 1;
constexpr int lastDesign = 25;

// The design's name ("FREEFORM", "ONE_FIELD", …); "Error! DESIGN_UNDEFINED"
// for 0 and "Error Design!" for codes outside the catalogue.
QString getPageDesignString(int design);
// Exact, case-sensitive match against the names of codes 1 … 25; 0 otherwise.
int getPageDesignBYString(const QString &name);
// 64 for freeform, 1 … 9 for the predefined designs, 0 otherwise.
int getFieldNumberByPageDesign(int design);

} // namespace designnames
