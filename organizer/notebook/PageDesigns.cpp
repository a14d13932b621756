#include "organizer/notebook/PageDesigns.h"

#include "organizer/storage/CategoryDesignNames.h"
#include "organizer/storage/RelativeRect.h"

#include <algorithm>
#include <array>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace PageDesigns {

namespace {

// The values every predefined design is computed from.
class Geometry
{
public:
    explicit Geometry(const PageMetrics &m) : m_m(m)
    {
        L = m.pageLeft;
        W = m.pageWidth;
        R = L + W;
        T = m.fieldAreaTop;
        H = m.fieldAreaHeight;
        B = T + H;
        cw = m.gridCellWidth;
        ch = m.gridCellHeight;
        D = m.descriptionLineHeight;
        gx = 3 * cw;
        gy = 3 * ch;
        w2 = (W - gx) / 2;
        w3 = (W - 2 * gx) / 3;
        h2 = (H - gy) / 2;
        h3 = (H - 2 * gy) / 3;
        h4 = (H - 3 * gy) / 4;
        top1 = sy(sy(T + D + ch));
        col2 = sx(L + w2 + gx);
        col3 = sx(L + W - w3);
        mid3 = sx(L + w3 + gx);
        hA = sy(h2 - 2 * ch - D);
        hB = sy(h3 - D - 3 * ch);
        hC = sy(h4 - D - 3 * ch);
        hT2 = sy(h2 + 3 * ch - D);
        hT3 = sy(h3 - D + ch);
        hF = sy(2 * h3 - D + ch);
    }

    int sx(double v) const { return m_m.snapToGridX(v); }
    int sy(double v) const { return m_m.snapToGridY(v); }
    int below(const QRect &f) const { return sy(f.top() + f.height() + D + 6 * ch); }
    int toB(int top) const { return B - top; }
    // A middle-third field between a left field and the right third, with equal gaps.
    int middleWidth(const QRect &left) const { return col3 + L + left.width() - 2 * mid3; }
    // The left edge of a right column beside a left field.
    int rightOf(const QRect &left) const { return sx(L + left.width() + gx); }

    int L, W, R, T, H, B, D;
    double cw, ch, gx, gy, w2, w3, h2, h3, h4;
    int top1, col2, col3, mid3, hA, hB, hC, hT2, hT3, hF;

private:
    const PageMetrics &m_m;
};

class Placer
{
public:
    explicit Placer(QList<FieldPlacement> &out) : m_out(out) {}
    const QRect &put(int number, int left, int top, int width, int height, bool withDescription = true)
    {
        m_rects.at(static_cast<size_t>(number)) = QRect(left, top, width, height);
        m_out.append({number, m_rects.at(static_cast<size_t>(number)), withDescription});
        return m_rects.at(static_cast<size_t>(number));
    }
    const QRect &operator[](int number) const { return m_rects.at(static_cast<size_t>(number)); }

private:
    QList<FieldPlacement> &m_out;
    std::array<QRect, 10> m_rects{};
};

void place(int design, const Geometry &g, Placer &p)
{
    const int L = g.L, W = g.W, R = g.R, T = g.T, H = g.H, top1 = g.top1;
    const int col2 = g.col2, col3 = g.col3, mid3 = g.mid3;
    const int half = g.sx(g.w2), third = g.sx(g.w3);
    switch (design) {
    case 2:
        p.put(1, L, T, W, H, false);
        break;
    case 3: {
        const QRect &f1 = p.put(1, L, T, W, g.hT2, false);
        const int t2 = g.below(f1);
        p.put(2, L, t2, W, g.toB(t2));
        break;
    }
    case 4: {
        const QRect &f1 = p.put(1, L, top1, half, g.toB(top1));
        p.put(2, col2, top1, R - col2, f1.height());
        break;
    }
    case 5: {
        const QRect &f1 = p.put(1, L, top1, third, g.toB(top1));
        p.put(3, col3, top1, R - col3, f1.height());
        p.put(2, mid3, top1, g.middleWidth(f1), f1.height());
        break;
    }
    case 6: {
        const QRect &f1 = p.put(1, L, T, W, g.hT3, false);
        const QRect &f2 = p.put(2, L, g.below(f1), W, f1.height());
        const int t3 = g.below(f2);
        p.put(3, L, t3, W, g.toB(t3));
        break;
    }
    case 7: {
        p.put(1, L, top1, half, g.toB(top1));
        const QRect &f2 = p.put(2, col2, top1, R - col2, g.hA);
        const int t3 = g.below(f2);
        p.put(3, col2, t3, R - col2, g.toB(t3));
        break;
    }
    case 8: {
        const QRect &f1 = p.put(1, L, top1, half, g.hA);
        const int t2 = g.below(f1);
        p.put(2, L, t2, f1.width(), g.toB(t2));
        p.put(3, col2, top1, R - col2, g.toB(top1));
        break;
    }
    case 9: {
        const QRect &f1 = p.put(1, L, T, W, g.hT2, false);
        const int t2 = g.below(f1);
        const QRect &f2 = p.put(2, L, t2, half, g.toB(t2));
        p.put(3, col2, f2.top(), R - col2, f2.height());
        break;
    }
    case 10: {
        const QRect &f1 = p.put(1, L, top1, half, g.hA);
        p.put(2, col2, top1, R - col2, f1.height());
        const int t3 = g.below(f1);
        p.put(3, L, t3, W, g.toB(t3));
        break;
    }
    case 11: {
        const QRect &f1 = p.put(1, L, top1, half, g.hA);
        const QRect &f2 = p.put(2, col2, top1, R - col2, f1.height());
        const int t3 = g.below(f1);
        const QRect &f3 = p.put(3, L, t3, f1.width(), g.toB(t3));
        p.put(4, f2.left(), f3.top(), f2.width(), f3.height());
        break;
    }
    case 12: {
        const QRect &f1 = p.put(1, L, top1, half, g.hB);
        p.put(2, col2, top1, R - col2, g.toB(top1));
        const QRect &f3 = p.put(3, L, g.below(f1), f1.width(), f1.height());
        const int t4 = g.below(f3);
        p.put(4, L, t4, f1.width(), g.toB(t4));
        break;
    }
    case 13: {
        const QRect &f1 = p.put(1, L, top1, half, g.toB(top1));
        const int left = g.rightOf(f1);
        const QRect &f2 = p.put(2, left, top1, R - left, g.hB);
        const QRect &f3 = p.put(3, left, g.below(f2), f2.width(), f2.height());
        const int t4 = g.below(f3);
        p.put(4, left, t4, f2.width(), g.toB(t4));
        break;
    }
    case 14: {
        const QRect &f1 = p.put(1, L, top1, third, g.hA);
        p.put(3, col3, top1, R - col3, f1.height());
        p.put(2, mid3, top1, g.middleWidth(f1), f1.height());
        const int t4 = g.below(f1);
        p.put(4, L, t4, W, g.toB(t4));
        break;
    }
    case 15: {
        const QRect &f1 = p.put(1, L, T, W, g.hT2, false);
        const int t2 = g.below(f1);
        const QRect &f2 = p.put(2, L, t2, third, g.toB(t2));
        p.put(4, col3, f2.top(), R - col3, f2.height());
        // The middle field lies between fields 2 and 4; the full-width top
        // field would make it overlap its neighbour.
        p.put(3, mid3, f2.top(), g.middleWidth(f2), f2.height());
        break;
    }
    case 16: {
        const QRect &f1 = p.put(1, L, top1, third, g.hA);
        p.put(3, col3, top1, R - col3, f1.height());
        p.put(2, mid3, top1, g.middleWidth(f1), f1.height());
        const int t4 = g.below(f1);
        const QRect &f4 = p.put(4, L, t4, half, g.toB(t4));
        p.put(5, col2, f4.top(), R - col2, f4.height());
        break;
    }
    case 17: {
        const QRect &f1 = p.put(1, L, top1, half, g.hA);
        p.put(2, col2, top1, R - col2, f1.height());
        const int t3 = g.below(f1);
        const QRect &f3 = p.put(3, L, t3, third, g.toB(t3));
        p.put(5, col3, f3.top(), R - col3, f3.height());
        p.put(4, mid3, f3.top(), g.middleWidth(f3), f3.height());
        break;
    }
    case 18: {
        const QRect &f1 = p.put(1, L, top1, third, g.hA);
        p.put(5, col3, top1, R - col3, g.toB(top1));
        const QRect &f2 = p.put(2, mid3, top1, g.middleWidth(f1), f1.height());
        const int t3 = g.below(f1);
        const QRect &f3 = p.put(3, L, t3, f1.width(), g.toB(t3));
        p.put(4, f2.left(), f3.top(), f1.width(), f3.height());
        break;
    }
    case 19: {
        const QRect &f1 = p.put(1, L, top1, half, g.hA);
        const int left = g.rightOf(f1);
        const QRect &f2 = p.put(2, left, top1, R - left, g.hB);
        const QRect &f3 = p.put(3, left, g.below(f2), f2.width(), f2.height());
        const int t4 = g.below(f1);
        p.put(4, L, t4, f1.width(), g.toB(t4));
        const int t5 = g.below(f3);
        p.put(5, left, t5, f2.width(), g.toB(t5));
        break;
    }
    case 20: {
        const QRect &f1 = p.put(1, L, top1, half, g.hF);
        const int left = g.rightOf(f1);
        const QRect &f2 = p.put(2, left, top1, R - left, g.hB);
        p.put(3, left, g.below(f2), f2.width(), f2.height());
        const int t4 = g.below(f1);
        const QRect &f4 = p.put(4, L, t4, f1.width(), g.toB(t4));
        p.put(5, f2.left(), f4.top(), f2.width(), f4.height());
        break;
    }
    case 21: {
        const QRect &f1 = p.put(1, L, top1, half, g.hB);
        p.put(2, col2, top1, R - col2, f1.height());
        const QRect &f3 = p.put(3, L, g.below(f1), f1.width(), f1.height());
        const int t4 = g.below(f3);
        p.put(4, L, t4, f1.width(), g.toB(t4));
        p.put(5, col2, f3.top(), R - col2, g.toB(f3.top()));
        break;
    }
    case 22: {
        p.put(1, L, top1, half, g.toB(top1));
        const QRect &f2 = p.put(2, col2, top1, R - col2, g.hC);
        const QRect &f3 = p.put(3, col2, g.below(f2), f2.width(), f2.height());
        const QRect &f4 = p.put(4, col2, g.below(f3), f2.width(), f2.height());
        const int t5 = g.below(f4);
        p.put(5, col2, t5, f2.width(), g.toB(t5));
        break;
    }
    case 23: {
        const QRect &f1 = p.put(1, L, top1, half, g.hB);
        p.put(2, col2, top1, R - col2, f1.height());
        const QRect &f3 = p.put(3, L, g.below(f1), f1.width(), f1.height());
        p.put(4, col2, f3.top(), R - col2, f1.height());
        const int t5 = g.below(f3);
        const QRect &f5 = p.put(5, L, t5, f1.width(), g.toB(t5));
        p.put(6, col2, f5.top(), R - col2, g.toB(f5.top()));
        break;
    }
    case 24: {
        const QRect &f1 = p.put(1, L, top1, third, g.hA);
        p.put(3, col3, top1, R - col3, f1.height());
        const QRect &f2 = p.put(2, mid3, top1, g.middleWidth(f1), f1.height());
        const int t4 = g.below(f1);
        const QRect &f4 = p.put(4, L, t4, f1.width(), g.toB(t4));
        p.put(5, f2.left(), f4.top(), f2.width(), f4.height());
        const QRect &f6 = p.put(6, col3, f4.top(), R - col3, g.hC);
        const int t7 = g.below(f6);
        p.put(7, col3, t7, R - col3, g.toB(t7));
        break;
    }
    case 25: {
        const QRect &f1 = p.put(1, L, top1, third, g.hB);
        p.put(3, col3, top1, R - col3, f1.height());
        const QRect &f2 = p.put(2, mid3, top1, g.middleWidth(f1), f1.height());
        const QRect &f4 = p.put(4, L, g.below(f1), f1.width(), f1.height());
        p.put(5, f2.left(), f4.top(), f2.width(), f1.height());
        p.put(6, col3, f4.top(), R - col3, f1.height());
        const int t7 = g.below(f4);
        const QRect &f7 = p.put(7, L, t7, f1.width(), g.toB(t7));
        p.put(8, f2.left(), f7.top(), f2.width(), g.toB(f7.top()));
        p.put(9, col3, f7.top(), R - col3, g.toB(f7.top()));
        break;
    }
    default:
        break;
    }
    Q_UNUSED(H);
}

// A predefined design that arranges exactly n fields, for pages whose own
// design is unknown.
int designForFieldCount(int n)
{
    switch (n) {
    case 1:
        return 2;
    case 2:
        return 4;
    case 3:
        return 5;
    case 4:
        return 11;
    case 5:
        return 19;
    case 6:
        return 23;
    case 7:
        return 24;
    default:
        return 25;
    }
}

} // namespace

QString getPageDesignString(int design)
{
    return designnames::getPageDesignString(design);
}

int getPageDesignBYString(const QString &name)
{
    return designnames::getPageDesignBYString(name);
}

int getFieldNumberByPageDesign(int design)
{
    return designnames::getFieldNumberByPageDesign(design);
}

QList<FieldPlacement> predefinedFields(int design, const PageMetrics &metrics)
{
    QList<FieldPlacement> out;
    if (design < 2 || design > designnames::lastDesign)
        return out;
    const Geometry geometry(metrics);
    Placer placer(out);
    place(design, geometry, placer);
    return out;
}

PagePlan makePageDesign(int page, int design, const PageMetrics &metrics, TPageLayout &layout,
                        int existingFields)
{
    PagePlan plan;
    plan.page = page;
    plan.design = design;
    plan.titleLine = metrics.titleLineRect();
    layout.pageDesign = static_cast<quint8>(std::clamp(design, 0, 255));
    existingFields = std::clamp(existingFields, 0, kMaxFields);

    if (design == designnames::freeformDesign) {
        for (int n = 1; n <= existingFields; ++n) {
            const TFieldLayout &f = layout.field(n);
            if (f.fieldVisible)
                plan.shown.append(
                    {n,
                     relative::relativeToPixels(QRect(f.fieldLeft, f.fieldTop, f.fieldWidth, f.fieldHeight),
                                                metrics.notebookWidth, metrics.notebookHeight, true),
                     f.fieldHasDescription});
            else
                plan.hidden.append(n);
        }
        return plan;
    }

    if (design >= 2 && design <= designnames::lastDesign) {
        plan.shown = predefinedFields(design, metrics);
        const int count = getFieldNumberByPageDesign(design);
        for (int n = count + 1; n <= kMaxFields; ++n) {
            if (n <= existingFields)
                plan.hidden.append(n);
            TFieldLayout &f = layout.field(n);
            if (n <= existingFields) {
                f.fieldVisible = false;
                f.fieldHasDescription = false;
            }
        }
        return plan;
    }

    // Unknown design: keep what the file flagged visible.
    QList<int> visible;
    for (int n = 1; n <= kMaxFields; ++n) {
        if (layout.field(n).fieldVisible)
            visible.append(n);
    }
    if (visible.isEmpty()) {
        plan.arrangesFields = false;
        return plan;
    }
    const int stand = designForFieldCount(int(visible.size()));
    const QList<FieldPlacement> places = predefinedFields(stand, metrics);
    for (int i = 0; i < visible.size(); ++i) {
        const int n = visible.at(i);
        // More fields than the largest arrangement holds share its last slot
        // rather than vanish; the user can choose a fitting design.
        FieldPlacement slot = places.at(std::min<qsizetype>(i, places.size() - 1));
        slot.number = n;
        slot.withDescription = layout.field(n).fieldHasDescription;
        if (slot.withDescription && !places.at(std::min<qsizetype>(i, places.size() - 1)).withDescription) {
            // A top field without room for a line above it moves down by one line.
            const int shift = metrics.descriptionOffset;
            slot.rect.adjust(0, shift, 0, 0);
        }
        plan.shown.append(slot);
    }
    for (int n = 1; n <= existingFields; ++n) {
        if (!layout.field(n).fieldVisible)
            plan.hidden.append(n);
    }
    return plan;
}

int fieldCountForSaving(const TPageLayout &layout)
{
    if (layout.pageDesign >= 1 && layout.pageDesign <= designnames::lastDesign)
        return getFieldNumberByPageDesign(layout.pageDesign);
    return kMaxFields;
}

// ---- Category designs -------------------------------------------------------

QList<int> categoryDesignPages(int categoryDesign)
{
    switch (categoryDesign) {
    case 1:
        return {2, 2, 2, 2, 2, 2};
    case 2:
        return {16, 2, 18, 20, 21, 9};
    case 3:
        return {11, 2, 3, 5, 22, 6};
    case 4:
        return {2};
    case 5:
        return {11};
    case 6:
        return {11, 2};
    case 7:
        return {4};
    case 8:
        return {23};
    case 9:
        return {19, 24};
    case 10:
        return {8, 11};
    case 11:
        return {11, 2, 2};
    default:
        return {};
    }
}

CategoryDesignPlan makeCategoryDesign(int categoryDesign, PageLayouts &layouts)
{
    for (TPageLayout &page : layouts.pages)
        page.pageDesign = 0;
    CategoryDesignPlan plan;
    plan.pageDesigns = categoryDesignPages(categoryDesign);
    if (plan.pageDesigns.isEmpty())
        return plan;
    plan.known = true;
    plan.numberOfPages = int(plan.pageDesigns.size());
    plan.selectFirstTab = categoryDesign >= 4;
    for (int i = 0; i < plan.pageDesigns.size(); ++i)
        layouts.page(i + 1).pageDesign = static_cast<quint8>(plan.pageDesigns.at(i));
    return plan;
}

bool checkIfOnePageIsThisFormat(const PageLayouts &layouts, int design)
{
    for (int p = 1; p <= 6; ++p) {
        if (layouts.getPageDesign(p) == design)
            return true;
    }
    return false;
}

int getCategoryDesign(const PageLayouts &layouts, int numberOfPages)
{
    const int n = numberOfPages;
    auto has = [&](std::initializer_list<int> designs) {
        return std::all_of(designs.begin(), designs.end(),
                           [&](int d) { return checkIfOnePageIsThisFormat(layouts, d); });
    };
    auto pagesAre = [&](std::initializer_list<int> designs) {
        int p = 1;
        for (int d : designs) {
            if (layouts.getPageDesign(p++) != d)
                return false;
        }
        return true;
    };
    if (n == 6 && pagesAre({2, 2, 2, 2, 2, 2}))
        return 1;
    if (n == 6 && has({16, 2, 18, 20, 21, 9}))
        return 2;
    if (n == 6 && has({11, 2, 3, 5, 22, 6}))
        return 3;
    if (n == 1 && pagesAre({2}))
        return 4;
    if (n == 1 && pagesAre({11}))
        return 5;
    if (n == 2 && has({11, 2}))
        return 6;
    if (n == 1 && pagesAre({4}))
        return 7;
    if (n == 1 && pagesAre({23}))
        return 8;
    if (n == 2 && has({19, 24}))
        return 9;
    if (n == 2 && has({8, 11}))
        return 10;
    if (n == 3 && pagesAre({11, 2, 2}))
        return 11;
    return 0;
}

QString fewerFieldsQuestion()
{
    return u"The choosen Page design has fewer fields than the actual design.\r\nDo you want to apply it? "
           u"Supernumerous fields will be deleted!"_s;
}

QString notSupportedMessage()
{
    return u"Currently not supported: "_s + getPageDesignString(designnames::undefinedDesign);
}

CategoryDesignDecision mnuCategoryDesignClick(int current, int chosen)
{
    if (chosen == 0 || chosen == current)
        return CategoryDesignDecision::NothingToDo;
    return CategoryDesignDecision::AskFirst;
}

QString categoryDesignQuestion(const QString &categoryName)
{
    return u"If you select a new Design, all the text of the Category will be deleted!\r\nDo you really want "
           u"to "
           u"delete Category '%1'?"_s.arg(categoryName);
}

QString categoryDesignNotSupportedMessage()
{
    return u"This Category Design is currently not supported!"_s;
}

QString captionAfterCategoryDesign(const QString &categoryName)
{
    return categoryName.isEmpty() ? u"-"_s : categoryName;
}

} // namespace PageDesigns
