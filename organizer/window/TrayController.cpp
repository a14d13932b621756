#include "organizer/window/TrayController.h"

#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>

using namespace Qt::Literals::StringLiterals;

namespace {

// A small closed notebook: dark cover, light pages, a red ribbon.
QIcon trayIconPicture()
{
    QIcon icon;
    for (int size : {16, 22, 32, 48}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal s = size / 16.0;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x2f, 0x4a, 0x6d));
        p.drawRoundedRect(QRectF(2 * s, 1 * s, 12 * s, 14 * s), 2 * s, 2 * s);
        p.setBrush(QColor(0xf4, 0xf1, 0xe8));
        p.drawRect(QRectF(4.5 * s, 3 * s, 8 * s, 10 * s));
        p.setBrush(QColor(0xc0, 0x39, 0x2b));
        p.drawRect(QRectF(10 * s, 1 * s, 2 * s, 6 * s));
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

TrayController::TrayController(bool trayAvailable, QObject *parent)
    : QObject(parent), m_available(trayAvailable)
{
    if (!m_available)
        return;
    m_menu = new QMenu();
    m_menu->addAction(u"&Restore"_s, this, &TrayController::restoreRequested);
    m_menu->addAction(u"&Minimize"_s, this, &TrayController::minimizeRequested);
    m_menu->addAction(u"&New Date"_s, this, &TrayController::newDateRequested);
    m_menu->addSeparator();
    m_menu->addAction(u"E&xit"_s, this, &TrayController::exitRequested);

    m_icon = new QSystemTrayIcon(trayIconPicture(), this);
    m_icon->setObjectName(u"QWTrayIcon"_s);
    m_icon->setToolTip(u"Quirewell"_s);
    m_icon->setContextMenu(m_menu);
    connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
            Q_EMIT restoreRequested();
    });
}

TrayController::~TrayController()
{
    delete m_menu;
}

void TrayController::setVisible(bool visible)
{
    if (m_icon)
        m_icon->setVisible(visible);
}

bool TrayController::isVisible() const
{
    return m_icon && m_icon->isVisible();
}
