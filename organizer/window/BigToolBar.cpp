#include "organizer/window/BigToolBar.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QIconEngine>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSet>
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

// A picture kept in files of several sizes, each read when it is first the
// best fit for a size asked for (the smallest at least as large, else the
// largest, as for any icon of files): the bar draws one size, and reading the
// large files it never shows would cost more than all the rest.
class SizedFilesIconEngine : public QIconEngine
{
public:
    struct File
    {
        QString path;
        int size;
    };

    explicit SizedFilesIconEngine(QList<File> files) : m_files(std::move(files)) {}

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        read(size);
        return m_icon.pixmap(size, 1.0, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        QSize actual = QSize(bestFit(size).size, bestFit(size).size);
        if (actual.width() > size.width() || actual.height() > size.height())
            actual.scale(size, Qt::KeepAspectRatio);
        return actual;
    }
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const QPaintDevice *device = painter->device();
        const qreal scale = device ? device->devicePixelRatio() : qApp->devicePixelRatio();
        painter->drawPixmap(rect, pixmap(rect.size() * scale, mode, state));
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        QList<QSize> sizes;
        if (mode == QIcon::Normal && state == QIcon::Off)
            for (const File &file : m_files)
                sizes.append(QSize(file.size, file.size));
        return sizes;
    }
    bool isNull() override { return m_files.isEmpty(); }
    QString key() const override { return u"SizedFilesIconEngine"_s; }
    QIconEngine *clone() const override { return new SizedFilesIconEngine(*this); }

private:
    const File &bestFit(const QSize &size) const
    {
        const qint64 wanted = qint64(size.width()) * size.height();
        const File *best = &m_files.first();
        for (const File &file : m_files) {
            const qint64 area = qint64(file.size) * file.size;
            const qint64 bestArea = qint64(best->size) * best->size;
            if (area >= wanted ? (bestArea < wanted || area < bestArea)
                               : (bestArea < wanted && area > bestArea))
                best = &file;
        }
        return *best;
    }
    void read(const QSize &size)
    {
        const File &file = bestFit(size);
        if (m_read.contains(file.size))
            return;
        m_read.insert(file.size);
        m_icon.addFile(file.path, QSize(file.size, file.size));
    }

    QList<File> m_files;
    QSet<int> m_read;
    QIcon m_icon;
};

// The style's built-in pictures of several sizes, as files of its own; the
// style's icon itself where they are not there.
QIcon builtInIcon(const QStyle *style, QStyle::StandardPixmap which)
{
    const char *name = which == QStyle::SP_DialogSaveButton         ? "standardbutton-save"
                       : which == QStyle::SP_FileDialogContentsView ? "filecontents"
                       : which == QStyle::SP_FileDialogDetailedView ? "viewdetailed"
                       : which == QStyle::SP_DialogHelpButton       ? "standardbutton-help"
                                                                    : nullptr;
    if (!name)
        return style->standardIcon(which);
    QList<SizedFilesIconEngine::File> files;
    for (int size : {16, 32, 128}) {
        const QString path =
            u":/qt-project.org/styles/commonstyle/images/%1-%2.png"_s.arg(QLatin1StringView(name)).arg(size);
        if (!QFile::exists(path))
            return style->standardIcon(which);
        files.append({path, size});
    }
    return QIcon(new SizedFilesIconEngine(std::move(files)));
}

// The style's standard pictures for the buttons. A desktop that names no icon
// theme leaves only the fallback theme, which holds programs' own icons and
// none of these; looking them up there reads that theme's whole index (more
// than the rest of the bar costs), so the style's built-in pictures are taken
// straight away. On a desktop with an icon theme the style asks it as always.
std::map<QStyle::StandardPixmap, QIcon> standardIcons(const QStyle *style,
                                                      std::initializer_list<QStyle::StandardPixmap> which)
{
    const bool aware = QGuiApplication::desktopSettingsAware();
    const bool builtIn = aware && QIcon::themeName() == QIcon::fallbackThemeName();
    std::map<QStyle::StandardPixmap, QIcon> icons;
    if (!builtIn) {
        for (QStyle::StandardPixmap sp : which)
            icons[sp] = style->standardIcon(sp);
        return icons;
    }
    // Unaware of the desktop, the style takes its own pictures, asking no theme.
    QGuiApplication::setDesktopSettingsAware(false);
    for (QStyle::StandardPixmap sp : which)
        icons[sp] = builtInIcon(style, sp);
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
