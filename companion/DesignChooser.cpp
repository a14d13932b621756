#include "companion/DesignChooser.h"

#include "companion/Artwork.h"
#include "companion/DesignPictures.h"
#include "organizer/notebook/PageDesigns.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace companion {

namespace {

QSize pictureSize(DesignTile::Kind kind)
{
    return kind == DesignTile::Kind::Page ? QSize(140, 92) : QSize(204, 116);
}

int fieldCount(int design)
{
    return PageDesigns::getFieldNumberByPageDesign(design);
}

QString pageCountText(int categoryDesign)
{
    const qsizetype pages = PageDesigns::categoryDesignPages(categoryDesign).size();
    return pages == 1 ? u"1 page"_s : QString::number(pages) + u" pages"_s;
}

QString fieldCountText(int design)
{
    const int fields = fieldCount(design);
    return fields == 1 ? u"1 field"_s : QString::number(fields) + u" fields"_s;
}

// The quiet companion of the accent-filled main button.
QString secondaryButtonStyle()
{
    return u"QPushButton { background: white; color: %1; border: 1px solid %2; border-radius: 6px; "
           "padding: 6px 20px; }"
           "QPushButton:hover { background: %3; }"
           "QPushButton:pressed { background: %4; }"
           "QPushButton:focus { outline: none; border: 2px solid %5; }"_s.arg(
               colours::ink().name(), QColor(0xc9, 0xd2, 0xdc).name(), colours::band().name(),
               QColor(0xdd, 0xe6, 0xf0).name(), colours::accent().name());
}

} // namespace

DesignTile::DesignTile(Kind kind, int design, bool current, QWidget *parent)
    : QAbstractButton(parent), m_kind(kind), m_design(design), m_current(current)
{
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setObjectName(u"design"_s + QString::number(design));
    const QString caption = kind == Kind::Page ? pageDesignCaption(design) : categoryDesignCaption(design);
    setText(caption);
    if (kind == Kind::Page) {
        setToolTip(caption + u" – "_s + fieldCountText(design) + u"\n"_s +
                   PageDesigns::getPageDesignString(design));
        setAccessibleName(PageDesigns::getPageDesignString(design));
    } else {
        setToolTip(caption + u" – "_s + pageCountText(design));
        setAccessibleName(caption);
    }
}

QSize DesignTile::sizeHint() const
{
    const QSize picture = pictureSize(m_kind);
    const QFontMetrics metrics(font());
    return {picture.width() + 24, picture.height() + 22 + metrics.height() * 2 + 8};
}

void DesignTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
    const bool checked = isChecked();
    const QColor accent = colours::accent();

    // The tile: a tint on hover, the accent frame when chosen.
    QColor background = Qt::white;
    if (checked)
        background = QColor(0xe6, 0xef, 0xf9);
    else if (m_hovered)
        background = QColor(0xf2, 0xf6, 0xfb);
    painter.setPen(checked ? QPen(accent, 2.0) : QPen(QColor(0xdd, 0xe3, 0xea), 1.0));
    painter.setBrush(background);
    painter.drawRoundedRect(box, 8, 8);
    if (hasFocus()) {
        QColor ring = accent;
        ring.setAlpha(90);
        painter.setPen(QPen(ring, 1.0, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box.adjusted(3, 3, -3, -3), 6, 6);
    }

    const QSize picture = pictureSize(m_kind);
    const QRectF pictureArea(box.center().x() - picture.width() / 2.0, box.top() + 10, picture.width(),
                             picture.height());
    if (m_kind == Kind::Page)
        paintPageDesign(painter, pictureArea, m_design, checked || m_hovered);
    else
        paintCategoryDesign(painter, pictureArea, m_design, checked || m_hovered);

    // Name and a second line: the field or page count, or that it is the current one.
    const QFontMetrics metrics(font());
    QRectF textArea(box.left() + 6, pictureArea.bottom() + 8, box.width() - 12, metrics.height());
    QFont nameFont = font();
    nameFont.setBold(checked);
    painter.setFont(nameFont);
    painter.setPen(colours::ink());
    painter.drawText(textArea, Qt::AlignHCenter | Qt::AlignVCenter,
                     QFontMetrics(nameFont).elidedText(text(), Qt::ElideRight, int(textArea.width())));

    textArea.translate(0, metrics.height() + 1);
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.88);
    painter.setFont(small);
    const QString second = m_kind == Kind::Page ? fieldCountText(m_design) : pageCountText(m_design);
    if (m_current) {
        // A small badge: this is the design in use now.
        const QString badge = u"Current"_s;
        const QFontMetrics smallMetrics(small);
        const double badgeWidth = smallMetrics.horizontalAdvance(badge) + 12;
        const double secondWidth = smallMetrics.horizontalAdvance(second);
        const double totalWidth = badgeWidth + 6 + secondWidth;
        const double x = textArea.center().x() - totalWidth / 2;
        const QRectF badgeRect(x, textArea.top() + 1, badgeWidth, textArea.height() - 2);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colours::accent());
        painter.drawRoundedRect(badgeRect, badgeRect.height() / 2, badgeRect.height() / 2);
        painter.setPen(Qt::white);
        painter.drawText(badgeRect, Qt::AlignCenter, badge);
        painter.setPen(colours::muted());
        painter.drawText(QRectF(badgeRect.right() + 6, textArea.top(), secondWidth + 2, textArea.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, second);
    } else {
        painter.setPen(colours::muted());
        painter.drawText(textArea, Qt::AlignHCenter | Qt::AlignVCenter, second);
    }
}

void DesignTile::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        setChecked(true);
        Q_EMIT activated(m_design);
        return;
    }
    QAbstractButton::mouseDoubleClickEvent(event);
}

void DesignTile::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        Q_EMIT moveFocus(this, -1, 0);
        return;
    case Qt::Key_Right:
        Q_EMIT moveFocus(this, 1, 0);
        return;
    case Qt::Key_Up:
        Q_EMIT moveFocus(this, 0, -1);
        return;
    case Qt::Key_Down:
        Q_EMIT moveFocus(this, 0, 1);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        setChecked(true);
        Q_EMIT activated(m_design);
        return;
    default:
        QAbstractButton::keyPressEvent(event);
    }
}

void DesignTile::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void DesignTile::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

DesignChooserDialog::DesignChooserDialog(DesignTile::Kind kind, int current, const QString &fontName,
                                         bool onTop, QWidget *parent)
    : QDialog(parent)
{
    const bool page = kind == DesignTile::Kind::Page;
    setObjectName(page ? u"pageDesignDialog"_s : u"categoryDesignDialog"_s);
    setWindowTitle(page ? u"Page Design"_s : u"Category Design"_s);
    setModal(true);
    if (onTop)
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (!fontName.isEmpty()) {
        QFont f = font();
        f.setFamily(fontName);
        setFont(f);
    }

    QPalette colours = palette();
    colours.setColor(QPalette::Window, companion::colours::paper());
    colours.setColor(QPalette::WindowText, companion::colours::ink());
    setPalette(colours);
    setAutoFillBackground(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 18);
    layout->setSpacing(12);

    auto *heading =
        new QLabel(page ? u"Choose a design for this page"_s : u"Choose a design for this category"_s, this);
    QFont headingFont = heading->font();
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.35);
    headingFont.setBold(true);
    heading->setFont(headingFont);
    layout->addWidget(heading);

    QString hint;
    if (page) {
        hint = u"Click a design and press OK, or double-click it. Fields that a design with fewer fields "
               "leaves out are deleted; you are asked first when they hold text."_s;
        if (current == designnames::freeformDesign)
            hint += u"\nThis page has a freeform layout: the freeform editor (F5) changes it."_s;
    } else {
        hint =
            u"Each design is a set of pages. A new design empties the whole category; you are asked before "
            "anything is deleted."_s;
    }
    auto *hintLabel = new QLabel(hint, this);
    hintLabel->setWordWrap(true);
    QPalette muted = hintLabel->palette();
    muted.setColor(QPalette::WindowText, companion::colours::muted());
    hintLabel->setPalette(muted);
    layout->addWidget(hintLabel);

    auto *grid = new QWidget;
    grid->setObjectName(u"designGrid"_s);
    auto *gridLayout = new QGridLayout(grid);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->setSpacing(10);
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);

    // The room the screen leaves for the grid: as many columns as fit, up to
    // six page designs or four category designs a row; the rest scrolls.
    QSize available(1200, 800);
    if (const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        available = screen->availableGeometry().size() - QSize(80, 260);

    QList<int> designs;
    if (page) {
        for (int d = PageDesigns::kOneField; d <= designnames::lastDesign; ++d)
            designs.append(d);
    } else {
        for (int c = 1; c <= PageDesigns::kCategoryDesignCount; ++c)
            designs.append(c);
    }
    for (const int design : std::as_const(designs)) {
        auto *tile = new DesignTile(kind, design, design == current, grid);
        m_group->addButton(tile, design);
        m_tiles.append(tile);
        if (design == current)
            tile->setChecked(true);
        connect(tile, &DesignTile::activated, this, [this] { accept(); });
        connect(tile, &DesignTile::moveFocus, this, &DesignChooserDialog::moveFocusFrom);
    }
    const int tileWidth = m_tiles.isEmpty() ? 1 : m_tiles.first()->sizeHint().width() + gridLayout->spacing();
    const int scrollBarWidth = 20;
    m_columns = std::clamp((available.width() - scrollBarWidth) / tileWidth, 2, page ? 6 : 4);
    for (qsizetype i = 0; i < m_tiles.size(); ++i)
        gridLayout->addWidget(m_tiles.at(i), int(i / m_columns), int(i % m_columns));
    connect(m_group, &QButtonGroup::idToggled, this, [this] { updateOkButton(); });

    // The grid scrolls when the screen is too small for it.
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(grid);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    grid->setAutoFillBackground(false);
    const QSize gridSize = grid->sizeHint();
    const bool scrolls = gridSize.height() > available.height();
    scroll->setMinimumSize(gridSize.width() + (scrolls ? scroll->verticalScrollBar()->sizeHint().width() : 0),
                           std::min(gridSize.height(), available.height()));
    m_scroll = scroll;
    layout->addWidget(scroll, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *cancel = new QPushButton(u"Cancel"_s, this);
    cancel->setObjectName(u"cancelButton"_s);
    m_ok = new QPushButton(u"OK"_s, this);
    m_ok->setObjectName(u"okButton"_s);
    // Greyed until a design is chosen (a freeform or undefined page has none yet).
    m_ok->setStyleSheet(primaryButtonStyle() +
                        u"QPushButton:disabled { background: #b9c7d6; color: #eef2f6; }"_s);
    m_ok->setDefault(true);
    cancel->setStyleSheet(secondaryButtonStyle());
    cancel->setMinimumWidth(96);
    m_ok->setMinimumWidth(96);
    buttons->addWidget(cancel);
    buttons->addWidget(m_ok);
    layout->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    updateOkButton();

    if (QAbstractButton *checked = m_group->checkedButton())
        checked->setFocus();
    else if (!m_tiles.isEmpty())
        m_tiles.first()->setFocus();
}

void DesignChooserDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The chosen design is in sight even when the grid scrolls.
    if (QAbstractButton *checked = m_group->checkedButton())
        m_scroll->ensureWidgetVisible(checked, 10, 10);
}

int DesignChooserDialog::chosen() const
{
    const int id = m_group->checkedId();
    return id < 0 ? 0 : id;
}

void DesignChooserDialog::moveFocusFrom(DesignTile *from, int dx, int dy)
{
    const qsizetype index = m_tiles.indexOf(from);
    if (index < 0)
        return;
    const qsizetype next = index + dx + qsizetype(dy) * m_columns;
    if (next < 0 || next >= m_tiles.size())
        return;
    m_tiles.at(next)->setFocus(Qt::TabFocusReason);
    m_tiles.at(next)->setChecked(true);
    m_scroll->ensureWidgetVisible(m_tiles.at(next), 10, 10);
}

void DesignChooserDialog::updateOkButton()
{
    m_ok->setEnabled(m_group->checkedId() >= 0);
}

} // namespace companion
