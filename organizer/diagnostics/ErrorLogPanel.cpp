#include "organizer/diagnostics/ErrorLogPanel.h"

#include "organizer/diagnostics/Trace.h"

#include <QMouseEvent>
#include <QShortcut>

ErrorLogPanel::ErrorLogPanel(QWidget *window) : QTextEdit(window)
{
    setObjectName(QStringLiteral("rtfErrorLog"));
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setLineWrapMode(QTextEdit::NoWrap);
    setFocusPolicy(Qt::ClickFocus);
    setTabChangesFocus(false);
    // Every button drags the panel: no caret placing, no context menu.
    setContextMenuPolicy(Qt::NoContextMenu);
    viewport()->setCursor(Qt::OpenHandCursor);

    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    setFont(font);
    QPalette colours = palette();
    colours.setColor(QPalette::Text, Qt::black);
    setPalette(colours);
    setPlainText(QStringLiteral("wwww"));
    hide();
}

void ErrorLogPanel::setFrameProvider(std::function<diagnostics::ErrorLogFrame()> provider)
{
    m_frameProvider = std::move(provider);
}

QShortcut *ErrorLogPanel::installShortcut(QWidget *window)
{
    auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_L), window);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, &ErrorLogPanel::toggleErrorLog);
    return shortcut;
}

diagnostics::ErrorLogFrame ErrorLogPanel::frame() const
{
    return m_frameProvider ? m_frameProvider() : diagnostics::ErrorLogFrame{};
}

void ErrorLogPanel::toggleErrorLog()
{
    if (isVisible()) {
        hide();
        traceLine(QStringLiteral("~~~Log Closed <-"));
        return;
    }
    setGeometry(diagnostics::errorLogOpenGeometry(frame()));
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
    traceLine(QStringLiteral("~~~Log Opened -> "));
}

// Any button grabs the panel as if by a caption; the drag itself moves freely
// and the rules of errorLogAfterDrag bring it back inside the window at the end.
void ErrorLogPanel::mousePressEvent(QMouseEvent *event)
{
    m_dragging = true;
    m_grabGlobal = event->globalPosition().toPoint();
    m_startPos = pos();
    viewport()->setCursor(Qt::ClosedHandCursor);
    event->accept();
}

void ErrorLogPanel::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging) {
        QTextEdit::mouseMoveEvent(event);
        return;
    }
    move(m_startPos + (event->globalPosition().toPoint() - m_grabGlobal));
    event->accept();
}

void ErrorLogPanel::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_dragging) {
        QTextEdit::mouseReleaseEvent(event);
        return;
    }
    m_dragging = false;
    viewport()->setCursor(Qt::OpenHandCursor);
    const QSize windowSize = parentWidget() ? parentWidget()->size() : size();
    setGeometry(diagnostics::errorLogAfterDrag(geometry(), windowSize, frame()));
    event->accept();
}
