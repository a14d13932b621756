#include "organizer/fields/FieldLinks.h"

#include "organizer/fields/FieldCommands.h"
#include "organizer/fields/LinkTokens.h"
#include "platform/richtext/LineField.h"
#include "platform/richtext/RichTextField.h"
#include "platform/richtext/rtf/Rtf.h"
#include "platform/shell/Shell.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QStyleHints>
#include <QTextBlock>

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

const QColor kGreen(0, 128, 0);
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

// Where the token stands in the line: the occurrence that covers the
// column clicked, not merely the first equal word of the line.
int spanStart(const QString &line, const QString &token, int column)
{
    if (token.isEmpty())
        return -1;
    int first = -1;
    for (qsizetype at = line.indexOf(token); at >= 0; at = line.indexOf(token, at + 1)) {
        if (first < 0)
            first = int(at);
        if (column >= at && column <= at + token.size())
            return int(at);
    }
    return first;
}

// The whole paragraph a document position lies in, a very long one's pieces
// joined as the file has them, so a link across a join is one token.
struct Paragraph
{
    QString text;
    int column = 0;                    // of the position, in text
    QList<std::pair<int, int>> pieces; // (offset in text, document position)

    // The document position of an offset; an offset at a join is the next
    // piece's start, or with atEnd the end of the piece before it.
    int documentPosition(int offset, bool atEnd) const
    {
        auto piece = pieces.cbegin();
        for (auto it = pieces.cbegin(); it != pieces.cend(); ++it)
            if (it->first < offset || (it->first == offset && !atEnd) || it == pieces.cbegin())
                piece = it;
        return piece->second + (offset - piece->first);
    }
};

Paragraph paragraphAt(const QTextDocument *document, int position)
{
    Paragraph paragraph;
    const QTextBlock clicked = document->findBlock(position);
    if (!clicked.isValid())
        return paragraph;
    const QTextBlock first = Rtf::paragraphStart(clicked);
    for (QTextBlock b = first; b.isValid() && (b == first || Rtf::continuesParagraph(b)); b = b.next()) {
        if (b == clicked)
            paragraph.column = int(paragraph.text.size()) + position - b.position();
        paragraph.pieces.append({int(paragraph.text.size()), b.position()});
        paragraph.text += b.text();
    }
    return paragraph;
}

QString networkMessage(const QString &token)
{
    return u"Cannot start the Network file or folder %1 \r\nPlease make sure that the Network device is "
           u"connected and the path is valid!"_s.arg(token);
}

QString fileMessage(const QString &token)
{
    return u"Cannot start the file or folder %1 \r\nPlease make sure that it is existing and the path is valid!"_s
        .arg(token);
}

} // namespace

FieldLinks::FieldLinks(FieldCommands &commands, QObject *parent) : QObject(parent), m_commands(commands)
{
    m_clickTimer.setSingleShot(true);
    connect(&m_clickTimer, &QTimer::timeout, this, [this] {
        const QString address = std::exchange(m_pendingClick, QString());
        const links::LinkKind kind = links::linkKindOf(address, true);
        if (address.startsWith(u"mailto:"_s, Qt::CaseInsensitive) || kind == links::LinkKind::Mail)
            open(links::urlForLink(address, links::LinkKind::Mail));
        else if (kind == links::LinkKind::Web || kind == links::LinkKind::NetworkPath)
            open(links::urlForLink(address, kind));
        else
            open(shell::urlForTarget(links::localPath(address)));
    });
}

bool FieldLinks::open(const QUrl &url)
{
    if (!url.isValid() || url.isEmpty())
        return false;
    m_opened.append(url);
    return m_hooks.openUrl ? m_hooks.openUrl(url) : shell::openUrl(url);
}

bool FieldLinks::exists(const QString &path) const
{
    if (m_hooks.exists)
        return m_hooks.exists(path);
    return links::isExistingFile(path) || links::isExistingFolder(path);
}

void FieldLinks::rtfURLClick(const QString &address)
{
    if (address.trimmed().isEmpty())
        return;
    m_pendingClick = address.trimmed();
    m_clickTimer.start(QGuiApplication::styleHints()->mouseDoubleClickInterval());
}

void FieldLinks::ctlInFieldDblClick(RichTextField *field, int position)
{
    if (!field)
        return;
    // A double click on a marked address is handled here, not by its click.
    cancelPendingClick();
    // The token never leaves the paragraph clicked in.
    const Paragraph paragraph = paragraphAt(field->document(), position);
    if (paragraph.pieces.isEmpty())
        return;
    const QString &line = paragraph.text;
    const int column = paragraph.column;
    QString token = links::getTokenFromLine(line, column + 1);
    const links::LinkKind kind = links::linkKindOf(token, false);
    if (kind == links::LinkKind::None || kind == links::LinkKind::Web)
        return;
    if (kind == links::LinkKind::PageLink)
        token = links::cutPageLink(token);
    auto select = [&] {
        const int start = spanStart(line, token, column);
        if (start < 0)
            return;
        QTextCursor c(field->document());
        c.setPosition(paragraph.documentPosition(start, false));
        c.setPosition(paragraph.documentPosition(start + int(token.size()), true), QTextCursor::KeepAnchor);
        field->setTextCursor(c);
    };
    switch (kind) {
    case links::LinkKind::NetworkPath:
        // Opened without testing first: a server that does not answer would
        // hold the window; the desktop reports what it cannot reach.
        select();
        m_commands.applyFontColor(field, kGreen);
        if (!open(links::urlForLink(token, kind))) {
            m_commands.applyFontColor(field, kRed);
            if (m_hooks.showError)
                m_hooks.showError(networkMessage(token));
        }
        break;
    case links::LinkKind::DrivePath:
    case links::LinkKind::LocalPath:
        select();
        m_commands.applyFontColor(field, kGreen);
        if (exists(links::localPath(token))) {
            open(links::urlForLink(token, kind));
        } else {
            m_commands.applyFontColor(field, kRed);
            if (m_hooks.showError)
                m_hooks.showError(fileMessage(token));
        }
        break;
    case links::LinkKind::Mail:
        token = token.trimmed();
        select();
        m_commands.applyFontColor(field, kBlue);
        open(links::urlForLink(token, kind));
        break;
    case links::LinkKind::PageLink:
        select();
        m_commands.applyFontColor(field, kRed);
        if (m_hooks.warpToPage)
            m_hooks.warpToPage(token);
        break;
    default:
        break;
    }
}

void FieldLinks::ctlInDescriptionDblClick(LineField *line, int position)
{
    if (!line)
        return;
    const QString text = line->text();
    QString token = links::getTokenFromLine(text, position + 1);
    const links::LinkKind kind = links::linkKindOf(token, true);
    if (kind == links::LinkKind::None)
        return;
    if (kind == links::LinkKind::PageLink)
        token = links::cutPageLink(token);
    if (kind == links::LinkKind::Mail)
        token = token.trimmed();
    const int start = spanStart(text, token, position);
    if (start >= 0)
        line->setSelection(start, int(token.size()));
    switch (kind) {
    case links::LinkKind::Web:
    case links::LinkKind::NetworkPath:
    case links::LinkKind::Mail:
        open(links::urlForLink(token, kind));
        break;
    case links::LinkKind::DrivePath:
    case links::LinkKind::LocalPath:
        if (exists(links::localPath(token)))
            open(links::urlForLink(token, kind));
        else if (m_hooks.showError)
            m_hooks.showError(fileMessage(token));
        break;
    case links::LinkKind::PageLink:
        if (m_hooks.warpToPage)
            m_hooks.warpToPage(token);
        break;
    case links::LinkKind::None:
        break;
    }
}

void FieldLinks::mnuLinkStartenClick(QWidget *field)
{
    if (auto *rich = qobject_cast<RichTextField *>(field)) {
        const QTextCursor c = rich->textCursor();
        ctlInFieldDblClick(rich, c.hasSelection() ? c.selectionStart() : c.position());
    } else if (auto *line = qobject_cast<LineField *>(field)) {
        ctlInDescriptionDblClick(line,
                                 line->hasSelectedText() ? line->selectionStart() : line->cursorPosition());
    }
}

QStringList FieldLinks::droppedPaths(const QMimeData *data)
{
    return RichTextField::droppedFilePaths(data);
}

bool FieldLinks::insertDroppedPaths(RichTextField *field, int position, const QStringList &paths)
{
    if (!field || field->isReadOnly() || paths.isEmpty())
        return false;
    // Once for the whole drop; refused, nothing of it goes in.
    if (m_hooks.lockActualCategory && !m_hooks.lockActualCategory())
        return false;
    QTextCursor c(field->document());
    c.setPosition(std::clamp(position, 0, field->document()->characterCount() - 1));
    field->setTextCursor(c);
    field->insertPathLines(paths);
    return true;
}

bool FieldLinks::dropOnWindow(QWidget *window, const QPoint &windowPos, const QMimeData *data)
{
    const QStringList paths = droppedPaths(data);
    if (paths.isEmpty())
        return false;
    RichTextField *target = nullptr;
    for (QWidget *w = window->childAt(windowPos); w && w != window; w = w->parentWidget())
        if ((target = qobject_cast<RichTextField *>(w)))
            break;
    if (!target && m_hooks.firstFieldOfShownPage) {
        target = m_hooks.firstFieldOfShownPage();
        if (target && !target->isVisible())
            target = nullptr;
    }
    if (!target) {
        if (m_hooks.showError)
            m_hooks.showError(u"Problem with Drag&Drop: No Drop Target found!"_s);
        return false;
    }
    const QPoint inField = target->viewport()->mapFrom(window, windowPos);
    const int position = target->cursorForPosition(inField).position();
    const bool done = insertDroppedPaths(target, position, paths);
    if (done)
        window->activateWindow();
    return done;
}

void FieldLinks::watchWindow(QWidget *window)
{
    window->setAcceptDrops(true);
    window->installEventFilter(this);
}

bool FieldLinks::eventFilter(QObject *watched, QEvent *event)
{
    auto *window = qobject_cast<QWidget *>(watched);
    if (!window)
        return false;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDropEvent *>(event);
        if (!droppedPaths(drag->mimeData()).isEmpty()) {
            drag->acceptProposedAction();
            return true;
        }
        break;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        if (dropOnWindow(window, drop->position().toPoint(), drop->mimeData()))
            drop->acceptProposedAction();
        else
            drop->ignore();
        return true;
    }
    default:
        break;
    }
    return false;
}
