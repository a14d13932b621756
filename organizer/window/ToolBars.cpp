#include "organizer/window/ToolBars.h"

#include "organizer/window/BigToolBar.h"
#include "platform/widgets/PictureButton.h"

#include <QAction>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

// The toggle panel's narrow tab with an arrow down (show) or up (hide).
void paintToggle(QPainter &p, const PictureButton &button, bool down)
{
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(button.rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath tab;
    tab.addRoundedRect(r, 3, 3);
    p.fillPath(tab, QColor(222, 230, 242));
    p.setPen(QColor(150, 166, 192));
    p.drawPath(tab);
    const double cx = r.center().x();
    const double cy = r.center().y();
    QPainterPath arrow;
    if (down) {
        arrow.moveTo(cx - 4, cy - 2);
        arrow.lineTo(cx + 4, cy - 2);
        arrow.lineTo(cx, cy + 3);
    } else {
        arrow.moveTo(cx - 4, cy + 2);
        arrow.lineTo(cx + 4, cy + 2);
        arrow.lineTo(cx, cy - 3);
    }
    arrow.closeSubpath();
    p.fillPath(arrow, QColor(40, 70, 120));
}

// Dropped, in this order, while the big tool bar is too narrow for its buttons.
const char *const kFirstGroup[] = {"tbnAboutQW", "tbnHelp",       "tbnSelectAll", "tbnCopy",
                                   "tbnCut",     "tbnLeftIndent", "tbnCenter"};
const char *const kSecondGroup[] = {"tbnBackup",     "tbnPrintPreview", "tbnStrikeoutEnglish",
                                    "tbnInsertDate", "tbnBullets",      "tbnPaste"};

} // namespace

ToolBars::ToolBars(QWidget *window, Hooks hooks)
    : QObject(window), m_window(window), m_hooks(std::move(hooks)), m_big(new BigToolBar(window)),
      m_panel(new QWidget(window)),
      m_imgMenuAuf(new PictureButton(u"imgMenuAuf"_s, u"Click to show menu [F2]"_s, m_panel)),
      m_imgMenuZu(new PictureButton(u"imgMenuZu"_s, u"Click to hide menu [F2]"_s, m_panel))
{
    m_panel->setObjectName(u"pnlMenuAufZu"_s);
    m_imgMenuAuf->setPainter([](QPainter &p, const PictureButton &b) { paintToggle(p, b, true); });
    m_imgMenuZu->setPainter([](QPainter &p, const PictureButton &b) { paintToggle(p, b, false); });
    m_imgMenuAuf->setCursor(Qt::PointingHandCursor);
    m_imgMenuZu->setCursor(Qt::PointingHandCursor);
    connect(m_imgMenuAuf, &PictureButton::clicked, this, &ToolBars::imgMenuAufClick);
    connect(m_imgMenuZu, &PictureButton::clicked, this, &ToolBars::imgMenuZuClick);
    m_big->hide();
    m_imgMenuZu->hide();
}

void ToolBars::apply(const WindowScaling::Layout &layout)
{
    m_big->setGeometry(layout.bigToolBar);
    // The small bar goes and comes with the big one, whatever it was before.
    if (QWidget *bar = small()) {
        bar->setGeometry(layout.smallToolBar);
        bar->setVisible(shown());
        bar->raise();
    }
    m_panel->setGeometry(layout.menuTogglePanel);
    m_imgMenuAuf->setGeometry(layout.menuToggleImage);
    m_imgMenuZu->setGeometry(layout.menuToggleImage);
    m_panel->raise();
    m_placed = true;
    // Shown before the window had its size (a first start applies the
    // settings that early): fitted now that the bars know their width.
    if (shown()) {
        fitButtonGroups();
        if (m_hooks.refitNotebook)
            m_hooks.refitNotebook(true);
    }
}

QWidget *ToolBars::small() const
{
    return m_window->findChild<QWidget *>(u"tbrSmallToolBar"_s);
}

bool ToolBars::shown() const
{
    return !m_big->isHidden();
}

void ToolBars::setNamedVisible(const char *name, bool visible) const
{
    const QString objectName = QString::fromLatin1(name);
    if (QWidget *w = m_window->findChild<QWidget *>(objectName))
        w->setVisible(visible);
    // The small bar's buttons are actions of its tool bar.
    else if (QAction *action = m_window->findChild<QAction *>(objectName))
        action->setVisible(visible);
}

void ToolBars::fitButtonGroups()
{
    if (!m_placed)
        return;
    for (const char *name : kFirstGroup)
        setNamedVisible(name, true);
    for (const char *name : kSecondGroup)
        setNamedVisible(name, true);
    if (m_big->width() >= m_big->neededWidth()) {
        m_big->placeButtons();
        return;
    }
    for (const char *name : kFirstGroup)
        setNamedVisible(name, false);
    if (m_big->width() < m_big->neededWidth())
        for (const char *name : kSecondGroup)
            setNamedVisible(name, false);
    m_big->placeButtons();
}

void ToolBars::imgMenuAufClick()
{
    m_imgMenuZu->show();
    m_imgMenuAuf->hide();
    m_big->show();
    if (QWidget *bar = small())
        bar->show();
    // The bar's search box takes over from the one on the frame.
    setNamedVisible("edtSearchBox", false);
    setNamedVisible("JvPanelStartSearch", false);
    fitButtonGroups();
    m_panel->raise();
    if (m_hooks.refitNotebook)
        m_hooks.refitNotebook(true);
}

void ToolBars::imgMenuZuClick()
{
    m_imgMenuAuf->show();
    m_imgMenuZu->hide();
    m_big->hide();
    if (QWidget *bar = small())
        bar->hide();
    setNamedVisible("edtSearchBox", true);
    setNamedVisible("JvPanelStartSearch", true);
    const bool hasText = !m_big->searchBox()->text().isEmpty();
    if (QWidget *image = m_window->findChild<QWidget *>(u"JvImageStartSearch"_s))
        image->setEnabled(hasText);
    if (m_hooks.endMaximizedField)
        m_hooks.endMaximizedField();
    m_panel->raise();
    if (m_hooks.refitNotebook)
        m_hooks.refitNotebook(false);
}

void ToolBars::toggle()
{
    if (shown())
        imgMenuZuClick();
    else
        imgMenuAufClick();
}

void ToolBars::showToolBars(bool wanted)
{
    if (wanted && !shown())
        imgMenuAufClick();
    else if (!wanted && shown())
        imgMenuZuClick();
}
