#include "organizer/window/BigToolBar.h"

#include <QApplication>
#include <QIcon>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kIconSize = 24;
constexpr int kButtonSize = 36;
constexpr int kGap = 2;

// The pictures no standard icon shows, drawn at the bar's icon size.
QIcon drawnIcon(BigToolBar::Button which, bool on = false)
{
    QPixmap pixmap(kIconSize * 2, kIconSize * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(40, 70, 120);
    p.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    switch (which) {
    case BigToolBar::Button::OpenMainMenu:
        for (int y : {7, 12, 17})
            p.drawLine(5, y, 19, y);
        break;
    case BigToolBar::Button::StayOnTop: {
        // A pin: red while the window stays on top.
        const QColor head = on ? QColor(210, 40, 40) : QColor(150, 150, 150);
        p.setBrush(head);
        p.setPen(QPen(head.darker(140), 1.5));
        p.drawEllipse(QRectF(7, 3, 10, 10));
        p.setPen(QPen(QColor(80, 80, 80), 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(12, 13), QPointF(12, 21));
        break;
    }
    case BigToolBar::Button::Find:
        p.drawEllipse(QRectF(4, 4, 11, 11));
        p.setPen(QPen(ink, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(14, 14), QPointF(20, 20));
        break;
    case BigToolBar::Button::Freeform:
        p.setPen(QPen(ink, 1.5));
        p.drawRect(QRectF(4, 4, 16, 16));
        p.setBrush(QColor(201, 227, 253));
        p.drawRect(QRectF(6, 6, 7, 5));
        p.drawRect(QRectF(6, 13, 12, 5));
        break;
    case BigToolBar::Button::FieldMaximize:
        p.setPen(QPen(ink, 1.5));
        p.drawRect(QRectF(3, 3, 18, 18));
        p.drawLine(QPointF(8, 8), QPointF(16, 16));
        p.drawLine(QPointF(8, 8), QPointF(8, 12));
        p.drawLine(QPointF(8, 8), QPointF(12, 8));
        p.drawLine(QPointF(16, 16), QPointF(16, 12));
        p.drawLine(QPointF(16, 16), QPointF(12, 16));
        break;
    case BigToolBar::Button::Calendar:
        p.setPen(QPen(ink, 1.5));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3, 5, 18, 16));
        p.fillRect(QRectF(3, 5, 18, 4), QColor(210, 40, 40));
        for (int x : {7, 12, 17})
            for (int y : {12, 17})
                p.drawPoint(x, y);
        break;
    case BigToolBar::Button::Reminder:
        p.setPen(QPen(ink, 1.5));
        p.setBrush(QColor(255, 236, 150));
        p.drawEllipse(QRectF(4, 4, 16, 16));
        p.drawLine(QPointF(12, 12), QPointF(12, 7));
        p.drawLine(QPointF(12, 12), QPointF(16, 14));
        break;
    default:
        break;
    }
    return QIcon(pixmap);
}

// The style's standard pictures for the buttons. A desktop that names no icon
// theme leaves only the fallback theme, which holds programs' own icons and
// none of these; looking them up there reads that theme's whole index (more
// than the rest of the bar costs), so the style is asked for its built-in
// pictures straight away. On a desktop with an icon theme the style asks it
// as always.
std::map<QStyle::StandardPixmap, QIcon> standardIcons(const QStyle *style,
                                                      std::initializer_list<QStyle::StandardPixmap> which)
{
    const bool aware = QGuiApplication::desktopSettingsAware();
    const bool builtIn = aware && QIcon::themeName() == QIcon::fallbackThemeName();
    if (builtIn)
        QGuiApplication::setDesktopSettingsAware(false);
    std::map<QStyle::StandardPixmap, QIcon> icons;
    for (QStyle::StandardPixmap sp : which)
        icons[sp] = style->standardIcon(sp);
    if (builtIn)
        QGuiApplication::setDesktopSettingsAware(aware);
    return icons;
}

} // namespace

BigToolBar::BigToolBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"tbrBigToolBar"_s);
    using S = QStyle;
    const std::map<QStyle::StandardPixmap, QIcon> standard =
        standardIcons(style(), {S::SP_DialogSaveButton, S::SP_FileDialogContentsView, S::SP_DriveHDIcon,
                                S::SP_FileDialogDetailedView, S::SP_DesktopIcon, S::SP_DialogHelpButton,
                                S::SP_MessageBoxInformation});
    auto withIcon = [](QToolButton *b, const QIcon &icon) { b->setIcon(icon); };
    withIcon(addButton(Button::OpenMainMenu, "tbnOpenMainMenu", u"Click to open main menu"_s),
             drawnIcon(Button::OpenMainMenu));
    withIcon(addButton(Button::Save, "tbnSave", u"Save [CTRL + S]"_s), standard.at(S::SP_DialogSaveButton));
    withIcon(addButton(Button::StayOnTop, "tbnStayOnTop", u"Turn Stay on Top Mode on or off [CTRL + T]"_s),
             drawnIcon(Button::StayOnTop));
    withIcon(addButton(Button::FieldMaximize, "tbnFeldVergroessern",
                       u"View active field in full Page view [CTRL + Space]"_s),
             drawnIcon(Button::FieldMaximize));
    withIcon(addButton(Button::Freeform, "tbnFreeformModeStart", u"Freeform Design [F5]"_s),
             drawnIcon(Button::Freeform));
    withIcon(addButton(Button::PrintPreview, "tbnPrintPreview", u"Print preview [F6]"_s),
             standard.at(S::SP_FileDialogContentsView));
    withIcon(addButton(Button::Backup, "tbnBackup", u"Backup [F9]"_s), standard.at(S::SP_DriveHDIcon));
    withIcon(addButton(Button::Reminder, "tbnReminder", u"Reminder [F8]"_s), drawnIcon(Button::Reminder));
    withIcon(addButton(Button::Calendar, "tbnCalendar", u"Calendar [F7]"_s), drawnIcon(Button::Calendar));
    withIcon(addButton(Button::Config, "tbnConfig", u"Configuration [F10]"_s),
             standard.at(S::SP_FileDialogDetailedView));
    withIcon(addButton(Button::Skins, "tbnSkins", u"Select a new skin"_s), standard.at(S::SP_DesktopIcon));
    m_buttons.at(Button::Skins)->setVisible(false);
    withIcon(addButton(Button::Help, "tbnHelp", u"Open help [F1]"_s), standard.at(S::SP_DialogHelpButton));
    withIcon(addButton(Button::About, "tbnAboutQW", u"About Quirewell"_s),
             standard.at(S::SP_MessageBoxInformation));

    m_findPanel = new QWidget(this);
    m_findPanel->setObjectName(u"pnlFindInBar"_s);
    m_searchBox = new QLineEdit(m_findPanel);
    m_searchBox->setObjectName(u"edtSearchBoxInBar"_s);
    m_searchBox->setPlaceholderText(u"find"_s);
    QToolButton *find = addButton(Button::Find, "tbnFind", u"Find [F3]"_s);
    find->setParent(m_findPanel);
    find->setIcon(drawnIcon(Button::Find));
    m_searchBox->setGeometry(0, (kButtonSize - 24) / 2, 150, 24);
    find->setGeometry(154, 0, kButtonSize, kButtonSize);
    m_findPanel->resize(154 + kButtonSize, kButtonSize);
}

QToolButton *BigToolBar::addButton(Button which, const char *name, const QString &hint)
{
    auto *button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setIconSize(QSize(kIconSize, kIconSize));
    button->setFocusPolicy(Qt::NoFocus);
    button->resize(kButtonSize, kButtonSize);
    button->setEnabled(false);
    connect(button, &QToolButton::clicked, this, [this, which] {
        auto found = m_commands.find(which);
        if (found != m_commands.end() && found->second)
            found->second();
    });
    m_buttons[which] = button;
    return button;
}

void BigToolBar::setCommand(Button which, std::function<void()> run)
{
    m_buttons.at(which)->setEnabled(bool(run));
    m_commands[which] = std::move(run);
}

void BigToolBar::setStayOnTopShown(bool onTop)
{
    QToolButton *b = m_buttons.at(Button::StayOnTop);
    b->setIcon(drawnIcon(Button::StayOnTop, onTop));
    update();
}

int BigToolBar::buttonsRight(bool place)
{
    const int top = (height() - kButtonSize) / 2;
    int x = 4;
    for (const auto &[which, b] : m_buttons) {
        if (which == Button::Find || b->isHidden())
            continue;
        if (place)
            b->move(x, top);
        x += kButtonSize + kGap;
        // A little air between the groups: window, fields, dialogs, help.
        if (which == Button::StayOnTop || which == Button::PrintPreview || which == Button::Calendar)
            x += 8;
    }
    return x;
}

int BigToolBar::neededWidth() const
{
    return const_cast<BigToolBar *>(this)->buttonsRight(false) + 8 + m_findPanel->width() + 6;
}

void BigToolBar::placeButtons()
{
    const int x = buttonsRight(true);
    const int findLeft = std::max(x + 8, width() - m_findPanel->width() - 6);
    m_findPanel->move(findLeft, (height() - kButtonSize) / 2);
}

void BigToolBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeButtons();
}

void BigToolBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QLinearGradient shade(0, 0, 0, height());
    shade.setColorAt(0, QColor(250, 251, 253));
    shade.setColorAt(1, QColor(222, 230, 242));
    p.fillRect(rect(), shade);
    p.setPen(QColor(170, 184, 206));
    p.drawLine(0, height() - 1, width(), height() - 1);
}
