#include "organizer/diagnostics/ErrorLogPanel.h"

#include "organizer/diagnostics/Trace.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// Fixed colours, like the notebook's fields: the desktop theme never makes the
// text unreadable.
const QColor kCaptionColour(0xD8, 0xDC, 0xE4);
const QColor kBorderColour(0x80, 0x80, 0x80);

} // namespace

ErrorLogPanel::ErrorLogPanel(QWidget *window, diagnostics::SessionLog &log) : QFrame(window)
{
    setObjectName(u"rtfErrorLog"_s);
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, kBorderColour);
    colours.setColor(QPalette::WindowText, kBorderColour);
    setPalette(colours);

    m_caption = new QWidget(this);
    m_caption->setObjectName(u"errorLogCaption"_s);
    m_caption->setAutoFillBackground(true);
    QPalette captionColours = m_caption->palette();
    captionColours.setColor(QPalette::Window, kCaptionColour);
    captionColours.setColor(QPalette::WindowText, Qt::black);
    captionColours.setColor(QPalette::ButtonText, Qt::black);
    m_caption->setPalette(captionColours);
    m_caption->setCursor(Qt::OpenHandCursor);
    m_caption->installEventFilter(this);

    m_title = new QLabel(u"Error Log"_s, m_caption);
    m_title->setTextFormat(Qt::PlainText);
    QFont captionFont(u"Arial"_s);
    captionFont.setPixelSize(13);
    captionFont.setBold(true);
    m_title->setFont(captionFont);
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_close = new QToolButton(m_caption);
    m_close->setObjectName(u"errorLogClose"_s);
    m_close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    m_close->setToolTip(u"Close"_s);
    m_close->setAccessibleName(u"Close"_s);
    m_close->setAutoRaise(true);
    m_close->setIconSize(QSize(16, 16));
    m_close->setFocusPolicy(Qt::NoFocus);
    m_close->setCursor(Qt::ArrowCursor);
    connect(m_close, &QToolButton::clicked, this, &ErrorLogPanel::closePanel);

    auto *captionLayout = new QHBoxLayout(m_caption);
    captionLayout->setContentsMargins(6, 2, 2, 2);
    captionLayout->addWidget(m_title, 1);
    captionLayout->addWidget(m_close);

    m_lines = new QPlainTextEdit(this);
    m_lines->setObjectName(u"errorLogLines"_s);
    m_lines->setReadOnly(true);
    m_lines->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_lines->setFrameShape(QFrame::NoFrame);
    m_lines->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_lines->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_lines->setFocusPolicy(Qt::ClickFocus);
    m_lines->setTabChangesFocus(false);
    m_lines->setMaximumBlockCount(int(diagnostics::SessionLog::kMaxEntries));
    m_lines->setPlaceholderText(u"No errors in this run."_s);
    QFont font(u"Arial"_s);
    font.setPixelSize(13);
    m_lines->setFont(font);
    QPalette lineColours = m_lines->palette();
    lineColours.setColor(QPalette::Base, Qt::white);
    lineColours.setColor(QPalette::Text, Qt::black);
    m_lines->setPalette(lineColours);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(m_caption);
    layout->addWidget(m_lines, 1);

    for (const diagnostics::SessionLogEntry &entry : log.entries())
        addEntry(entry);
    connect(&log, &diagnostics::SessionLog::entryAdded, this, &ErrorLogPanel::addEntry);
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

QWidget *ErrorLogPanel::caption() const
{
    return m_caption;
}

QToolButton *ErrorLogPanel::closeButton() const
{
    return m_close;
}

QPlainTextEdit *ErrorLogPanel::lines() const
{
    return m_lines;
}

diagnostics::ErrorLogFrame ErrorLogPanel::frame() const
{
    return m_frameProvider ? m_frameProvider() : diagnostics::ErrorLogFrame{};
}

void ErrorLogPanel::addEntry(const diagnostics::SessionLogEntry &entry)
{
    m_lines->appendPlainText(diagnostics::SessionLog::format(entry));
    // The newest line in view, from its start (the caret after a long line
    // would scroll the view sideways).
    m_lines->horizontalScrollBar()->setValue(0);
}

void ErrorLogPanel::closePanel()
{
    if (!isVisible())
        return;
    hide();
    traceLine(u"~~~Log Closed <-"_s);
}

void ErrorLogPanel::toggleErrorLog()
{
    if (isVisible()) {
        closePanel();
        return;
    }
    setGeometry(diagnostics::errorLogOpenGeometry(frame()));
    show();
    raise();
    m_lines->setFocus(Qt::OtherFocusReason);
    traceLine(u"~~~Log Opened -> "_s);
}

void ErrorLogPanel::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        closePanel();
        event->accept();
        return;
    }
    QFrame::keyPressEvent(event);
}

// Any button on the caption grabs the panel; the drag itself moves freely and
// the rules of errorLogAfterDrag bring it back inside the window at the end.
// The lines themselves take the mouse for selecting.
bool ErrorLogPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_caption)
        return QFrame::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        m_dragging = true;
        m_grabGlobal = mouse->globalPosition().toPoint();
        m_startPos = pos();
        m_caption->setCursor(Qt::ClosedHandCursor);
        return true;
    }
    case QEvent::MouseMove:
        if (!m_dragging)
            return false;
        move(m_startPos + (static_cast<QMouseEvent *>(event)->globalPosition().toPoint() - m_grabGlobal));
        return true;
    case QEvent::MouseButtonRelease: {
        if (!m_dragging)
            return false;
        m_dragging = false;
        m_caption->setCursor(Qt::OpenHandCursor);
        const QSize windowSize = parentWidget() ? parentWidget()->size() : size();
        setGeometry(diagnostics::errorLogAfterDrag(geometry(), windowSize, frame()));
        return true;
    }
    case QEvent::ContextMenu:
        return true; // a right-button drag opens no menu
    default:
        return false;
    }
}
