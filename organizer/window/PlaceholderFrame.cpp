#include "organizer/window/PlaceholderFrame.h"

#include <QEnterEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

using namespace Qt::Literals::StringLiterals;

namespace {

const QColor kCoverDark(0x24, 0x33, 0x47);
const QColor kCoverLight(0x35, 0x4b, 0x66);
const QColor kPaper(0xfb, 0xf9, 0xf3);
const QColor kPaperLine(0xe4, 0xe9, 0xf0);
const QColor kMargin(0xe8, 0xb4, 0xb0);
const QColor kLettering(0xee, 0xe6, 0xd3);

} // namespace

FrameIcon::FrameIcon(Kind kind, QWidget *parent) : QWidget(parent), m_kind(kind)
{
    setObjectName(kind == Minimize ? u"imgMinimizeIcon"_s : u"imgExitIcon"_s);
    setToolTip(kind == Minimize ? u"Minimize [F12]"_s : u"Exit [ALT + F4]"_s);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(19, 19);
}

void FrameIcon::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor face =
        m_kind == Exit && m_hover ? QColor(0xc0, 0x39, 0x2b) : kCoverLight.lighter(m_hover ? 140 : 120);
    if (m_pressed)
        face = face.darker(130);
    p.setPen(QPen(kCoverDark.darker(140), 1));
    p.setBrush(face);
    p.drawRoundedRect(r, 4, 4);
    p.setPen(QPen(kLettering, 1.8, Qt::SolidLine, Qt::RoundCap));
    if (m_kind == Minimize) {
        p.drawLine(QPointF(5.5, 13), QPointF(13.5, 13));
    } else {
        p.drawLine(QPointF(6, 6), QPointF(13, 13));
        p.drawLine(QPointF(13, 6), QPointF(6, 13));
    }
}

void FrameIcon::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        Q_EMIT rightPressed();
        return;
    }
    m_pressed = true;
    update();
}

void FrameIcon::mouseReleaseEvent(QMouseEvent *event)
{
    const bool wasPressed = m_pressed;
    m_pressed = false;
    update();
    if (wasPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

void FrameIcon::enterEvent(QEnterEvent *)
{
    m_hover = true;
    update();
}

void FrameIcon::leaveEvent(QEvent *)
{
    m_hover = false;
    update();
}

PlaceholderFrame::PlaceholderFrame(QWidget *window)
    : m_window(window), m_minimize(new FrameIcon(FrameIcon::Minimize, window)),
      m_exit(new FrameIcon(FrameIcon::Exit, window))
{
}

void PlaceholderFrame::apply(const WindowScaling::Layout &layout)
{
    m_layout = layout;
    m_minimize->setGeometry(layout.minimizeIcon);
    m_exit->setGeometry(layout.exitIcon);
    // The rounded clip keeps the frame's corners round without a window manager's help.
    QPainterPath path;
    const QRect mask = layout.windowMaskRect.isValid()
                           ? layout.windowMaskRect
                           : QRect(0, 0, layout.windowWidth + 1, layout.windowHeight + 1);
    path.addRoundedRect(QRectF(mask), layout.windowMaskCornerSize / 2.0, layout.windowMaskCornerSize / 2.0);
    m_window->setMask(QRegion(path.toFillPolygon().toPolygon()));
    m_window->update();
}

void PlaceholderFrame::paint(QPainter &p) const
{
    const QRect all = m_window->rect();
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient cover(all.topLeft(), all.bottomRight());
    cover.setColorAt(0, kCoverLight);
    cover.setColorAt(1, kCoverDark);
    p.fillRect(all, cover);

    // The category column: a slightly deeper band to the right of the pages.
    const QRect notebook = m_layout.notebook;
    const QRect column(notebook.right() + 1, 0, all.width() - notebook.right() - 1, all.height());
    p.fillRect(column, QColor(0, 0, 0, 28));

    // The paper of the notebook, with a soft edge and faint ruling.
    if (notebook.isValid()) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 60));
        p.drawRoundedRect(QRectF(notebook).translated(2, 3), 4, 4);
        p.setBrush(kPaper);
        p.drawRoundedRect(QRectF(notebook), 4, 4);
        p.setPen(QPen(kPaperLine, 1));
        const int step = qMax(18, notebook.height() / 32);
        for (int y = notebook.top() + 3 * step; y < notebook.bottom() - step / 2; y += step)
            p.drawLine(notebook.left() + 12, y, notebook.right() - 12, y);
        p.setPen(QPen(kMargin, 1));
        const int margin = notebook.left() + qMax(40, notebook.width() / 18);
        p.drawLine(margin, notebook.top() + 8, margin, notebook.bottom() - 8);
    }

    // The lettering where the logo picture goes.
    const QRect logo = m_layout.logo.isValid() ? m_layout.logo : QRect(notebook.right() + 30, 0, 100, 78);
    QFont font = m_window->font();
    font.setFamily(u"DejaVu Serif"_s);
    font.setItalic(true);
    font.setPixelSize(qMax(12, logo.height() / 4));
    p.setFont(font);
    p.setPen(kLettering);
    p.drawText(logo.adjusted(0, logo.height() / 3, 0, 0), Qt::AlignHCenter | Qt::AlignTop, u"Quirewell"_s);

    // A thin light rim inside the rounded edge.
    p.setPen(QPen(QColor(255, 255, 255, 40), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(all).adjusted(0.5, 0.5, -0.5, -0.5), 4.5, 4.5);
}
