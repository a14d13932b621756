#include "platform/widgets/AdvTabSet.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <qdrawutil.h>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int tabSpacing = 3; // tabs stand side by side and never overlap
constexpr int minTabWidth = 24;
constexpr int arrowWidth = 19;
constexpr int arrowGap = 2;
constexpr int rightPad = 4;
constexpr int sliceWidth = 8; // picture edges kept unstretched
constexpr int repeatDelay = 350;
constexpr int repeatInterval = 90;
constexpr int dragScrollInterval = 220;

const QColor pageEdge(0xdd, 0xcf, 0xd5);
const QColor tabOutline(0xcf, 0xbf, 0xc6);
const QColor selectedOutline(0xc9, 0xb7, 0xbf);
const QColor captionNormal(0x5e, 0x52, 0x58);
const QColor captionHot(0x3a, 0x31, 0x35);
const QColor captionSelected(0x1f, 0x1a, 0x1c);
const QColor accent(0xb8, 0x5f, 0x80); // drop marker
const QColor arrowGlyph(0x6b, 0x5d, 0x63);

double cornerRadius(int height)
{
    return std::clamp(height * 0.24, 2.0, 6.0);
}

// The tab's outline: straight sides from the strip's top edge, rounded at the
// bottom. `closed` adds the top edge so the path can be filled.
QPainterPath tabPath(const QRectF &r, double radius, bool closed)
{
    const double d = 2 * radius;
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.left(), r.bottom() - radius);
    path.arcTo(QRectF(r.left(), r.bottom() - d, d, d), 180, 90);
    path.lineTo(r.right() - radius, r.bottom());
    path.arcTo(QRectF(r.right() - d, r.bottom() - d, d, d), 270, 90);
    path.lineTo(r.right(), r.top());
    if (closed)
        path.closeSubpath();
    return path;
}

// Stretches a picture over `size`, keeping its left and right edges as they are
// so rounded or bordered pictures stay crisp at any tab width.
QPixmap stretchedPicture(const QImage &picture, QSize size)
{
    QPixmap result(size);
    result.fill(Qt::transparent);
    if (picture.isNull() || size.isEmpty())
        return result;
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const int slice = std::min({sliceWidth, picture.width() / 3, size.width() / 3});
    qDrawBorderPixmap(&painter, QRect(QPoint(0, 0), size), QMargins(slice, 0, slice, 0),
                      QPixmap::fromImage(picture));
    return result;
}

} // namespace

AdvTabSet::AdvTabSet(QWidget *parent) : QWidget(parent)
{
    // Tahoma with a 22-pixel character cell, or the closest sans face here.
    QFont font = this->font();
    font.setFamilies({u"Tahoma"_s, u"DejaVu Sans"_s, u"Sans Serif"_s});
    font.setPixelSize(18);
    setFont(font);
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_repeat.setSingleShot(false);
    connect(&m_repeat, &QTimer::timeout, this, [this] {
        if (m_dragging)
            autoScrollDrag();
        else
            repeatArrow();
    });
}

int AdvTabSet::addTab(const QString &caption)
{
    insertTab(count(), caption);
    return count() - 1;
}

void AdvTabSet::insertTab(int index, const QString &caption)
{
    index = std::clamp(index, 0, count());
    m_captions.insert(index, caption);
    if (m_widthsKnown)
        m_widths.insert(index, captionWidth(caption));
    if (m_tabIndex >= index)
        ++m_tabIndex;
    setFirstVisibleTab(m_firstVisible);
    update();
}

void AdvTabSet::removeTab(int index)
{
    if (index < 0 || index >= count())
        return;
    endDrag();
    m_captions.removeAt(index);
    if (m_widthsKnown)
        m_widths.removeAt(index);
    if (m_tabIndex > index || m_tabIndex >= count())
        --m_tabIndex;
    m_hoverTab = -1;
    setFirstVisibleTab(m_firstVisible);
    update();
}

void AdvTabSet::moveTab(int from, int to)
{
    if (from < 0 || from >= count() || to < 0 || to >= count() || from == to)
        return;
    m_captions.move(from, to);
    if (m_widthsKnown)
        m_widths.move(from, to);
    if (m_tabIndex == from)
        m_tabIndex = to;
    else if (from < m_tabIndex && m_tabIndex <= to)
        --m_tabIndex;
    else if (to <= m_tabIndex && m_tabIndex < from)
        ++m_tabIndex;
    setFirstVisibleTab(m_firstVisible);
    update();
}

void AdvTabSet::clear()
{
    endDrag();
    m_captions.clear();
    m_widths.clear();
    m_tabIndex = -1;
    m_firstVisible = 0;
    m_hoverTab = -1;
    update();
}

QString AdvTabSet::tabCaption(int index) const
{
    return index >= 0 && index < count() ? m_captions[index] : QString();
}

void AdvTabSet::setTabCaption(int index, const QString &caption)
{
    if (index < 0 || index >= count() || m_captions[index] == caption)
        return;
    m_captions[index] = caption;
    if (m_widthsKnown)
        m_widths[index] = captionWidth(caption);
    setFirstVisibleTab(m_firstVisible);
    update();
}

void AdvTabSet::setTabIndex(int index)
{
    if (index == m_tabIndex || index < -1 || index >= count())
        return;
    const QPointer<AdvTabSet> alive(this);
    Q_EMIT change(index);
    if (!alive || index >= count())
        return;
    m_tabIndex = index;
    ensureTabVisible(index);
    update();
    Q_EMIT click();
}

void AdvTabSet::setTabHeight(int height)
{
    height = std::max(height, 1);
    if (height == m_tabHeight)
        return;
    m_tabHeight = height;
    updateGeometry();
    update();
}

void AdvTabSet::setStartMargin(int margin)
{
    if (margin == m_startMargin)
        return;
    m_startMargin = margin;
    setFirstVisibleTab(m_firstVisible);
    update();
}

void AdvTabSet::setTabMargins(const QMargins &margins)
{
    if (margins == m_tabMargins)
        return;
    m_tabMargins = margins;
    invalidateWidths();
    setFirstVisibleTab(m_firstVisible);
    updateGeometry();
    update();
}

void AdvTabSet::setBackgroundColor(const QColor &color)
{
    m_backgroundColor = color;
    update();
}

void AdvTabSet::setTabPicture(const QImage &picture)
{
    m_tabPicture = picture.copy();
    update();
}

void AdvTabSet::setSelectedTabPicture(const QImage &picture)
{
    m_selectedTabPicture = picture.copy();
    update();
}

QImage AdvTabSet::defaultTabPicture(QSize size, bool selected)
{
    QImage image(size.expandedTo({1, 1}), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    const int h = image.height();
    QLinearGradient fill(0, 0, 0, h);
    if (selected) {
        // The page continues into its tab.
        fill.setColorAt(0, QColor(0xff, 0xff, 0xff));
        fill.setColorAt(1, QColor(0xfb, 0xf7, 0xf8));
    } else {
        // Unselected tabs lie behind the page, a shade darker near its edge.
        fill.setColorAt(0, QColor(0xdf, 0xd1, 0xd8));
        fill.setColorAt(0.4, QColor(0xe7, 0xdb, 0xe1));
        fill.setColorAt(1, QColor(0xee, 0xe5, 0xe9));
    }
    painter.fillRect(image.rect(), fill);
    return image;
}

int AdvTabSet::captionWidth(const QString &caption) const
{
    return m_tabMargins.left() + QFontMetrics(font()).horizontalAdvance(caption) + m_tabMargins.right();
}

int AdvTabSet::tabWidth(int index) const
{
    if (!m_widthsKnown) {
        const QFontMetrics metrics(font());
        m_widths.clear();
        m_widths.reserve(m_captions.size());
        for (const QString &caption : m_captions)
            m_widths.append(m_tabMargins.left() + metrics.horizontalAdvance(caption) + m_tabMargins.right());
        m_widthsKnown = true;
    }
    // A caption longer than the strip is elided rather than hiding every other tab.
    const int cap = std::max(minTabWidth, width() - m_startMargin - 2 * arrowWidth - arrowGap - 3 * rightPad);
    return std::clamp(m_widths[index], minTabWidth, cap);
}

void AdvTabSet::invalidateWidths()
{
    m_widths.clear();
    m_widthsKnown = false;
}

bool AdvTabSet::overflows() const
{
    int right = m_startMargin;
    for (int i = 0; i < count(); ++i) {
        right += tabWidth(i) + (i > 0 ? tabSpacing : 0);
        if (right > width() - rightPad)
            return true;
    }
    return false;
}

bool AdvTabSet::scrollArrowsVisible() const
{
    return overflows();
}

QRect AdvTabSet::rightArrowRect() const
{
    if (!overflows())
        return {};
    const int h = std::clamp(bodyHeight() - 6, 12, 19);
    const int top = m_tabMargins.top() + (bodyHeight() - h) / 2;
    return {width() - rightPad - arrowWidth, top, arrowWidth, h};
}

QRect AdvTabSet::leftArrowRect() const
{
    const QRect right = rightArrowRect();
    if (right.isNull())
        return {};
    return right.translated(-arrowWidth - arrowGap, 0);
}

int AdvTabSet::bodyHeight() const
{
    // In a strip lower than its tabs the tabs shrink, so their rounded feet stay in view.
    if (height() <= 0)
        return m_tabHeight;
    return std::clamp(height() - m_tabMargins.top() - 1, std::min(m_tabHeight, 8), m_tabHeight);
}

int AdvTabSet::tabsRight() const
{
    const QRect left = leftArrowRect();
    return left.isNull() ? width() : left.left() - rightPad;
}

int AdvTabSet::maxFirstVisible() const
{
    const int available = tabsRight() - m_startMargin;
    int used = 0;
    for (int i = count() - 1; i >= 0; --i) {
        used += tabWidth(i) + (i < count() - 1 ? tabSpacing : 0);
        if (used > available)
            return std::min(i + 1, count() - 1);
    }
    return 0;
}

void AdvTabSet::setFirstVisibleTab(int index)
{
    const int first = std::clamp(index, 0, std::max(0, maxFirstVisible()));
    if (first == m_firstVisible)
        return;
    m_firstVisible = first;
    m_hoverTab = -1;
    update();
}

void AdvTabSet::ensureTabVisible(int index)
{
    if (index < 0 || index >= count())
        return;
    if (index < m_firstVisible) {
        setFirstVisibleTab(index);
        return;
    }
    int first = m_firstVisible;
    const auto rightOf = [&](int from) {
        int x = m_startMargin;
        for (int i = from; i <= index; ++i)
            x += tabWidth(i) + (i > from ? tabSpacing : 0);
        return x;
    };
    while (first < index && rightOf(first) > tabsRight())
        ++first;
    setFirstVisibleTab(first);
}

int AdvTabSet::tabLeft(int index) const
{
    int x = m_startMargin;
    for (int i = m_firstVisible; i < index; ++i)
        x += tabWidth(i) + tabSpacing;
    return x;
}

QRect AdvTabSet::tabRect(int index) const
{
    if (index < m_firstVisible || index >= count())
        return {};
    const int left = tabLeft(index);
    if (left >= tabsRight())
        return {};
    return {left, 0, tabWidth(index), m_tabMargins.top() + bodyHeight()};
}

int AdvTabSet::tabAt(const QPoint &pos) const
{
    if (pos.x() >= tabsRight())
        return -1;
    for (int i = m_firstVisible; i < count(); ++i) {
        const QRect r = tabRect(i);
        if (r.isNull())
            break;
        if (r.contains(pos))
            return i;
    }
    return -1;
}

int AdvTabSet::dropIndexAt(int x) const
{
    int last = m_firstVisible;
    for (int i = m_firstVisible; i < count(); ++i) {
        const QRect r = tabRect(i);
        if (r.isNull())
            break;
        if (x <= r.right() + tabSpacing)
            return i;
        last = i;
    }
    return last;
}

AdvTabSet::Arrow AdvTabSet::arrowAt(const QPoint &pos) const
{
    if (leftArrowRect().adjusted(-1, -3, 0, 3).contains(pos))
        return Arrow::Left;
    if (rightArrowRect().adjusted(0, -3, 1, 3).contains(pos))
        return Arrow::Right;
    return Arrow::None;
}

QSize AdvTabSet::sizeHint() const
{
    int w = m_startMargin;
    for (int i = 0; i < count(); ++i)
        w += tabWidth(i) + tabSpacing;
    return {std::max(w, 200), m_tabMargins.top() + m_tabHeight + 6};
}

QSize AdvTabSet::minimumSizeHint() const
{
    return {m_startMargin + 2 * arrowWidth + 60, m_tabMargins.top() + m_tabHeight};
}

void AdvTabSet::paintTab(QPainter &painter, int index, const QRect &column, bool selected, bool hot,
                         qreal opacity) const
{
    const int top = m_tabMargins.top();
    const QRect body = selected ? column : column.adjusted(0, top, 0, 0);
    const double radius = cornerRadius(bodyHeight());
    // The selected tab's fill runs up over the page edge so the two join.
    const QRectF shape = QRectF(body).adjusted(0.5, selected ? -1.0 : 0.0, -0.5, -0.5);

    painter.save();
    painter.setOpacity(opacity);
    const QImage &picture = selected ? m_selectedTabPicture : m_tabPicture;
    const QSize fillSize(body.width(), body.height() + 1);
    const QPixmap fill = stretchedPicture(
        picture.isNull() ? defaultTabPicture({64, fillSize.height()}, selected) : picture, fillSize);
    QBrush brush(fill);
    brush.setTransform(QTransform::fromTranslate(body.left(), body.top() - (selected ? 1 : 0)));
    painter.setPen(Qt::NoPen);
    if (selected) {
        // A soft shadow lifts the open page's tab off the strip.
        for (int i = 3; i >= 1; --i) {
            painter.setBrush(QColor(70, 30, 48, 10 + 6 * (3 - i)));
            painter.drawPath(tabPath(shape.adjusted(-0.5 * i, 0, 0.5 * i, 0.8 * i), radius + 0.5 * i, true));
        }
    }
    painter.setBrush(brush);
    painter.drawPath(tabPath(shape, radius, true));
    if (hot && !selected) {
        painter.setBrush(QColor(255, 255, 255, 90));
        painter.drawPath(tabPath(shape, radius, true));
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(selected ? selectedOutline : tabOutline, 1.0));
    painter.drawPath(tabPath(shape, radius, false));

    const QRect textRect(body.left() + m_tabMargins.left(), column.top() + top,
                         body.width() - m_tabMargins.left() - m_tabMargins.right(), bodyHeight());
    const QFontMetrics metrics(font());
    QString text = m_captions[index];
    if (metrics.horizontalAdvance(text) > textRect.width())
        text = metrics.elidedText(text, Qt::ElideRight, std::max(textRect.width(), 0));
    painter.setPen(selected ? captionSelected : hot ? captionHot : captionNormal);
    painter.setFont(font());
    // The caption is placed by hand so leading blanks of a caption keep their width.
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    painter.restore();
}

void AdvTabSet::paintArrow(QPainter &painter, const QRect &r, bool pointsLeft, bool enabled, bool hot) const
{
    painter.save();
    painter.setOpacity(enabled ? 1.0 : 0.4);
    const QRectF box = QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(tabOutline, 1.0));
    painter.setBrush(hot && enabled ? QColor(0xff, 0xff, 0xff) : QColor(0xfb, 0xf7, 0xf9));
    painter.drawRoundedRect(box, 4, 4);
    const QPointF c = box.center();
    const double s = std::min(box.width(), box.height()) * 0.2;
    QPainterPath chevron;
    const double dir = pointsLeft ? -1.0 : 1.0;
    chevron.moveTo(c.x() - dir * s * 0.6, c.y() - s * 1.2);
    chevron.lineTo(c.x() + dir * s * 0.6, c.y());
    chevron.lineTo(c.x() - dir * s * 0.6, c.y() + s * 1.2);
    painter.setPen(QPen(arrowGlyph, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(chevron);
    painter.restore();
}

void AdvTabSet::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_backgroundColor);
    painter.setRenderHint(QPainter::Antialiasing);

    const int right = tabsRight();
    painter.save();
    painter.setClipRect(QRect(0, 0, right, height()));
    int selectedShown = -1;
    for (int i = m_firstVisible; i < count(); ++i) {
        const QRect column = tabRect(i);
        if (column.isNull())
            break;
        if (i == m_tabIndex) {
            selectedShown = i;
            continue;
        }
        const bool dragged = m_dragging && i == m_pressTab;
        paintTab(painter, i, column, false, i == m_hoverTab && !m_dragging, dragged ? 0.45 : 1.0);
    }
    painter.restore();

    // The page's lower edge with a soft shadow over the tabs behind it.
    QLinearGradient shadow(0, 1, 0, 5);
    shadow.setColorAt(0, QColor(90, 60, 72, 34));
    shadow.setColorAt(1, QColor(90, 60, 72, 0));
    painter.fillRect(QRect(0, 1, width(), 4), shadow);
    painter.fillRect(QRect(0, 0, width(), 1), pageEdge);

    if (selectedShown >= 0) {
        painter.save();
        painter.setClipRect(QRect(0, -1, right, height() + 1));
        const bool dragged = m_dragging && selectedShown == m_pressTab;
        paintTab(painter, selectedShown, tabRect(selectedShown), true, false, dragged ? 0.55 : 1.0);
        painter.restore();
    }

    if (m_dragging && m_pressTab >= 0 && m_pressTab < count()) {
        // The dragged tab follows the mouse; a bar shows where it will land.
        QRect floating = QRect(0, 0, tabWidth(m_pressTab), m_tabMargins.top() + bodyHeight());
        floating.moveLeft(std::clamp(m_dragX - m_pressOffset, 0, std::max(0, right - floating.width())));
        paintTab(painter, m_pressTab, floating, true, false, 1.0);
        const int target = dropIndexAt(m_dragX);
        const QRect targetRect = tabRect(target);
        if (target != m_pressTab && !targetRect.isNull()) {
            const int x = target > m_pressTab ? targetRect.right() + 2 : targetRect.left() - 2;
            painter.setPen(QPen(m_backgroundColor, 1.0));
            painter.setBrush(accent);
            painter.drawRoundedRect(QRectF(x - 1.5, m_tabMargins.top() - 1.0, 3.0, bodyHeight() + 2.0), 1.5,
                                    1.5);
        }
    }

    if (overflows()) {
        const QRect left = leftArrowRect();
        const QRect rightArrow = rightArrowRect();
        // Tabs cut off by the arrows fade out instead of ending in a hard edge.
        QLinearGradient fade(right - 16, 0, right, 0);
        QColor clear = m_backgroundColor;
        clear.setAlpha(0);
        fade.setColorAt(0, clear);
        fade.setColorAt(1, m_backgroundColor);
        painter.fillRect(QRect(right - 16, 1, 16, height() - 1), fade);
        painter.fillRect(QRect(left.left() - rightPad, 1, width() - left.left() + rightPad, height() - 1),
                         m_backgroundColor);
        painter.fillRect(QRect(left.left() - rightPad, 0, width() - left.left() + rightPad, 1), pageEdge);
        paintArrow(painter, left, true, m_firstVisible > 0, m_hoverArrow == Arrow::Left);
        paintArrow(painter, rightArrow, false, m_firstVisible < maxFirstVisible(),
                   m_hoverArrow == Arrow::Right);
    }
}

void AdvTabSet::repeatArrow()
{
    if (m_pressedArrow == Arrow::Left)
        scrollLeft();
    else if (m_pressedArrow == Arrow::Right)
        scrollRight();
    m_repeat.setInterval(repeatInterval);
}

void AdvTabSet::autoScrollDrag()
{
    if (m_dragX >= tabsRight() - 12 && m_firstVisible < maxFirstVisible())
        scrollRight();
    else if (m_dragX <= m_startMargin + 12 && m_firstVisible > 0)
        scrollLeft();
    else
        m_repeat.stop();
    update();
}

void AdvTabSet::endDrag()
{
    if (m_dragging)
        unsetCursor();
    m_dragging = false;
    m_pressTab = -1;
    m_repeat.stop();
}

void AdvTabSet::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    m_ignoreRelease = false;
    const Arrow arrow = arrowAt(pos);
    if (arrow != Arrow::None && event->button() == Qt::LeftButton) {
        // The arrows are buttons of their own: they scroll and report nothing.
        m_pressedArrow = arrow;
        m_ignoreRelease = true;
        repeatArrow();
        m_repeat.start(repeatDelay);
        update();
        return;
    }
    const int tab = tabAt(pos);
    const QPointer<AdvTabSet> alive(this);
    if (event->button() == Qt::LeftButton && tab >= 0) {
        setTabIndex(tab);
        if (!alive)
            return;
        m_pressTab = tab < count() ? tab : -1;
        m_pressPos = pos;
        const QRect r = tabRect(tab);
        m_pressOffset = r.isNull() ? 0 : pos.x() - r.left();
    }
    Q_EMIT mouseDown(event->button(), event->modifiers(), pos, false);
    if (!alive)
        return;
    if (event->button() == Qt::RightButton)
        Q_EMIT tabRightClicked(tab);
}

void AdvTabSet::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click arrives here instead of as a press.
    const QPoint pos = event->position().toPoint();
    if (arrowAt(pos) != Arrow::None) {
        if (event->button() == Qt::LeftButton)
            mousePressEvent(event);
        return;
    }
    m_ignoreRelease = false;
    const int tab = tabAt(pos);
    const QPointer<AdvTabSet> alive(this);
    if (event->button() == Qt::LeftButton && tab >= 0) {
        setTabIndex(tab);
        if (!alive)
            return;
    }
    Q_EMIT mouseDown(event->button(), event->modifiers(), pos, true);
    if (!alive)
        return;
    if (event->button() == Qt::LeftButton)
        Q_EMIT tabDoubleClicked(tab);
    else if (event->button() == Qt::RightButton)
        Q_EMIT tabRightClicked(tab);
}

void AdvTabSet::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (m_pressTab >= 0 && (event->buttons() & Qt::LeftButton) && m_tabRearrange && count() > 1) {
        if (!m_dragging && std::abs(pos.x() - m_pressPos.x()) >= QApplication::startDragDistance()) {
            m_dragging = true;
            setCursor(Qt::ClosedHandCursor);
        }
        if (m_dragging) {
            m_dragX = pos.x();
            const bool nearEdge = (m_dragX >= tabsRight() - 12 && m_firstVisible < maxFirstVisible()) ||
                                  (m_dragX <= m_startMargin + 12 && m_firstVisible > 0);
            if (nearEdge && !m_repeat.isActive())
                m_repeat.start(dragScrollInterval);
            update();
            return;
        }
    }
    const Arrow arrow = arrowAt(pos);
    const int hover = arrow == Arrow::None ? tabAt(pos) : -1;
    if (hover != m_hoverTab || arrow != m_hoverArrow) {
        m_hoverTab = hover;
        m_hoverArrow = arrow;
        update();
    }
}

void AdvTabSet::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    m_pressedArrow = Arrow::None;
    if (m_ignoreRelease) {
        m_ignoreRelease = false;
        m_repeat.stop();
        update();
        return;
    }
    const QPointer<AdvTabSet> alive(this);
    if (event->button() == Qt::LeftButton && m_dragging) {
        const int from = m_pressTab;
        const int to = dropIndexAt(pos.x());
        endDrag();
        update();
        if (from >= 0 && from < count() && to != from) {
            setTabIndex(to);
            if (!alive)
                return;
            Q_EMIT tabMoved(from, to);
            if (!alive)
                return;
        }
    } else if (event->button() == Qt::LeftButton) {
        m_pressTab = -1;
    }
    Q_EMIT mouseUp(event->button(), event->modifiers(), pos);
}

void AdvTabSet::leaveEvent(QEvent *event)
{
    if (m_hoverTab != -1 || m_hoverArrow != Arrow::None) {
        m_hoverTab = -1;
        m_hoverArrow = Arrow::None;
        update();
    }
    QWidget::leaveEvent(event);
}

void AdvTabSet::contextMenuEvent(QContextMenuEvent *event)
{
    if (!m_popupMenu) {
        event->ignore();
        return;
    }
    event->accept();
    if (m_autoPopup)
        m_popupMenu->popup(event->globalPos());
}

void AdvTabSet::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    setFirstVisibleTab(m_firstVisible);
    if (m_tabIndex >= 0)
        ensureTabVisible(m_tabIndex);
}

void AdvTabSet::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        invalidateWidths();
        setFirstVisibleTab(m_firstVisible);
        updateGeometry();
        update();
    }
    QWidget::changeEvent(event);
}
