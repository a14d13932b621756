#include "platform/richtext/RichTextField.h"

#include "platform/richtext/rtf/PictureSource.h"
#include "platform/richtext/rtf/Rtf.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QBuffer>
#include <QCollator>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QKeyEvent>
#include <QMimeData>
#include <QPixmap>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextDocumentFragment>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

const QStringList &rtfMimeTypes()
{
    static const QStringList types{u"text/rtf"_s, u"application/rtf"_s, u"text/richtext"_s};
    return types;
}

// Compressed pictures on the clipboard, taken as they are.
const QStringList &pictureMimeTypes()
{
    static const QStringList types{u"image/jpeg"_s, u"image/jpg"_s, u"image/pjpeg"_s, u"image/png"_s};
    return types;
}

// Web and mail addresses, UNC paths and drive paths, as a rich-edit control
// detects them in plain text.
const QRegularExpression &linkPattern()
{
    static const QRegularExpression pattern(
        uR"((?:(?:https?|ftp|news|file|mailto):[^\s<>"]+)|(?:www\.[^\s<>"]+)|(?:[\w.+-]+@[\w-]+(?:\.[\w-]+)+)|(?:\\\\[^\s<>"]+)|(?:\b[A-Za-z]:\\[^\s<>"]*))"_s,
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

// Longer than this without a blank, a paragraph (pasted base64 or hex) is
// broken anywhere: breaking it at word boundaries takes time that grows with
// the square of its length (a megabyte took minutes).
constexpr qsizetype kLongestWordBrokenAtBoundaries = 2000;

bool hasLongWord(QStringView text)
{
    qsizetype run = 0;
    for (QChar c : text) {
        if (c.isSpace()) {
            run = 0;
        } else if (++run > kLongestWordBrokenAtBoundaries) {
            return true;
        }
    }
    return false;
}

bool mayHoldLink(const QString &text)
{
    return text.contains(u"://") || text.contains(u'@') || text.contains(u":\\") || text.contains(u"\\\\") ||
           text.contains(u"www.", Qt::CaseInsensitive) || text.contains(u"mailto:", Qt::CaseInsensitive) ||
           text.contains(u"news:", Qt::CaseInsensitive);
}

// Finds the links of a block's text; trailing punctuation is not part of them.
QList<std::pair<int, int>> linksIn(const QString &text)
{
    QList<std::pair<int, int>> found;
    if (!mayHoldLink(text))
        return found;
    auto it = linkPattern().globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        int start = int(m.capturedStart());
        int length = int(m.capturedLength());
        while (length > 0 && QStringView(u".,;:!?)]}'\"").contains(text.at(start + length - 1)))
            --length;
        if (length > 3)
            found.append({start, length});
    }
    return found;
}

} // namespace

// Shows detected addresses blue and underlined, without touching the document's
// own formats (nothing of it is saved).
namespace {

QTextCharFormat linkFormat()
{
    QTextCharFormat f;
    f.setForeground(QColor(0, 0, 255));
    f.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    return f;
}

} // namespace

class LinkHighlighter : public QSyntaxHighlighter
{
public:
    using QSyntaxHighlighter::QSyntaxHighlighter;

protected:
    void highlightBlock(const QString &text) override
    {
        const auto links = linksIn(text);
        if (links.isEmpty())
            return;
        const QTextCharFormat f = linkFormat();
        for (const auto &[start, length] : links)
            setFormat(start, length, f);
    }
};

RichTextField::RichTextField(QWidget *parent) : QTextEdit(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setTabChangesFocus(false);
    setAcceptRichText(true);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setAutoFillBackground(true);
    QTextOption option = document()->defaultTextOption();
    option.setTabStopDistance(48); // half an inch, as a rich-edit control has it
    document()->setDefaultTextOption(option);
    m_highlighter = new LinkHighlighter(static_cast<QObject *>(this));
    m_highlighter->setDocument(document());
    attachDocument(document());
    viewport()->setMouseTracking(true);
}

RichTextField::~RichTextField()
{
    // The highlighter touches the document as it goes; nothing of it may reach
    // this half-destroyed field. Without a page size its leaving lays nothing
    // out again (a huge note took seconds to close).
    document()->disconnect(this);
    document()->setPageSize(QSizeF(0, 0));
    delete m_highlighter;
}

void RichTextField::attachDocument(QTextDocument *doc)
{
    Rtf::decodePicturesWhenShown(doc);
    connect(doc, &QTextDocument::contentsChanged, this, &RichTextField::onContentsChanged);
    connect(doc, &QTextDocument::contentsChange, this, &RichTextField::onContentsChange);
    // Comes before the change signal of every edit that is not an undo or redo
    // (and not typing that goes on the step before).
    connect(doc, &QTextDocument::undoCommandAdded, this, [this] { m_freshEdit = true; });
}

void RichTextField::onContentsChange(int position, int removed, int added)
{
    const bool fresh = std::exchange(m_freshEdit, false);
    if (!m_loading && !m_tidying && added > 0)
        notePieces(position, added, fresh);
    // Editing text marked protected (pasted text can be) is allowed; afterwards
    // nothing of the field stays protected.
    if (m_loading || (removed == 0 && added == 0) || removed == added)
        return;
    QTextCursor c(document());
    bool touched = false;
    for (int p : {position, position + added}) {
        c.setPosition(std::clamp(p, 0, document()->characterCount() - 1));
        touched = touched || c.charFormat().property(Rtf::ProtectedProperty).toBool();
    }
    if (touched && !m_unprotectPending) {
        m_unprotectPending = true;
        QMetaObject::invokeMethod(this, &RichTextField::removeProtection, Qt::QueuedConnection);
    }
}

namespace {

// Marks the pieces that the field made or took over as such. A block that an
// edit splits off keeps the block format, so also the mark of a piece, but
// never this tag: a piece without it was made by Enter or a paste.
class PieceTag : public QTextBlockUserData
{
};

bool isTaggedPiece(const QTextBlock &block)
{
    return dynamic_cast<PieceTag *>(block.userData()) != nullptr;
}

void tagPieces(QTextDocument *doc, int from, int to)
{
    for (QTextBlock b = doc->findBlock(from); b.isValid() && b.position() <= to; b = b.next())
        if (Rtf::continuesParagraph(b) && !isTaggedPiece(b))
            b.setUserData(new PieceTag);
}

} // namespace

void RichTextField::notePieces(int position, int added, bool fresh)
{
    const int end = std::min(position + added, document()->characterCount() - 1);
    if (!fresh) {
        // An undo or redo gives back pieces as they were.
        if (m_piecesPossible)
            tagPieces(document(), position, end);
        return;
    }
    // A piece after a paragraph mark that this edit made (Enter inside a long
    // paragraph) begins a paragraph of its own; a paragraph that this edit
    // made too long (a paste) is split.
    bool noted = false;
    for (QTextBlock b = document()->findBlock(position); b.isValid() && b.position() <= end; b = b.next()) {
        if (m_piecesPossible && Rtf::continuesParagraph(b) && !isTaggedPiece(b)) {
            m_newParagraphs.append(QTextCursor(b));
            noted = true;
        }
        if (b.length() - 1 > Rtf::LongestUnsplitParagraph && m_splitRanges.isEmpty()) {
            QTextCursor range(document());
            range.setPosition(position);
            range.setPosition(end, QTextCursor::KeepAnchor);
            m_splitRanges.append(range);
            noted = true;
        }
    }
    if (noted && !m_tidyPending) {
        m_tidyPending = true;
        QMetaObject::invokeMethod(
            this, [this, loads = m_loads] { tidyPieces(loads); }, Qt::QueuedConnection);
    }
}

void RichTextField::tidyPieces(int loads)
{
    m_tidyPending = false;
    const QList<QTextCursor> heads = std::exchange(m_newParagraphs, {});
    const QList<QTextCursor> ranges = std::exchange(m_splitRanges, {});
    if (loads != m_loads)
        return; // another note was loaded meanwhile
    m_tidying = true;
    QTextCursor c(document());
    c.joinPreviousEditBlock();
    for (const QTextCursor &at : heads) {
        const QTextBlock b = at.block();
        if (!Rtf::continuesParagraph(b) || isTaggedPiece(b) || !b.previous().isValid())
            continue;
        // It takes the paragraph's format, as a new paragraph does; the
        // paragraph before it now ends before it, with the space after.
        QTextBlock last = b;
        while (Rtf::continuesParagraph(last.next()))
            last = last.next();
        const double spaceAfter = last.blockFormat().bottomMargin();
        QTextBlockFormat f = Rtf::paragraphStart(b.previous()).blockFormat();
        f.setBottomMargin(b.blockFormat().bottomMargin());
        c.setPosition(b.position());
        c.setBlockFormat(f);
        QTextBlockFormat before = b.previous().blockFormat();
        before.setBottomMargin(spaceAfter);
        c.setPosition(b.previous().position());
        c.setBlockFormat(before);
    }
    for (const QTextCursor &range : ranges) {
        if (Rtf::splitLongParagraphs(document(), range.selectionStart(), range.selectionEnd()) > 0) {
            m_piecesPossible = true;
            tagPieces(document(), range.selectionStart(), range.selectionEnd());
        }
    }
    c.endEditBlock();
    m_tidying = false;
    // Closing the step again reports an added step, maybe without any change.
    m_freshEdit = false;
}

void RichTextField::removeProtection()
{
    m_unprotectPending = false;
    QTextCursor c(document());
    c.joinPreviousEditBlock();
    c.select(QTextCursor::Document);
    QTextCharFormat f;
    f.setProperty(Rtf::ProtectedProperty, false);
    c.mergeCharFormat(f);
    c.endEditBlock();
}

void RichTextField::loadRtf(const QByteArray &rtf)
{
    // Read into the field's own document in one edit: the field lays the new
    // text out once, with its links highlighted, and keeps its text options.
    m_loading = true;
    ++m_loads;
    // The wrap mode is chosen before the text is read, so it is laid out once.
    const bool longWord = rtf.size() > kLongestWordBrokenAtBoundaries && hasLongWord(Rtf::plainText(rtf));
    const QTextOption::WrapMode wrap =
        longWord ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere;
    if (wordWrapMode() != wrap) {
        document()->clear();
        setWordWrapMode(wrap);
    }
    // Read without a page size, so nothing is laid out while reading; setting
    // it back lays the new text out the way a fresh text is: what is shown
    // first, the rest in steps from the event loop.
    const QSizeF pageSize = document()->pageSize();
    document()->setPageSize(QSizeF(0, 0));
    // No caret while reading: the old one would be pushed to the end of the
    // new text, and moving it back would lay the whole text out at once.
    setTextCursor(QTextCursor());
    m_newParagraphs.clear();
    m_splitRanges.clear();
    Rtf::read(rtf, document(), Rtf::ReadOption::SplitLongParagraphs);
    m_piecesPossible = false;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        if (Rtf::continuesParagraph(b)) {
            m_piecesPossible = true;
            b.setUserData(new PieceTag);
        }
    }
    document()->setPageSize(pageSize);
    // A fresh caret: text typed first takes the format of the text it stands in.
    setTextCursor(QTextCursor(document()));
    m_loadedRtf = rtf;
    m_changedSinceLoad = false;
    m_loading = false;
}

QByteArray RichTextField::saveRtf() const
{
    if (!m_changedSinceLoad)
        return m_loadedRtf;
    return Rtf::write(*document());
}

bool RichTextField::isEmptyField() const
{
    // Only blanks and control characters; a picture is the object character U+FFFC.
    const QString text = document()->toPlainText();
    for (QChar c : text)
        if (c.unicode() > 0x20)
            return false;
    return true;
}

void RichTextField::setWordWrap(bool on)
{
    setLineWrapMode(on ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
}

bool RichTextField::wordWrap() const
{
    return lineWrapMode() != QTextEdit::NoWrap;
}

void RichTextField::setMaxLength(int length)
{
    m_maxLength = std::max(length, 0);
}

int RichTextField::textLength() const
{
    // The marks between the pieces of a long paragraph are no characters of the text.
    int marks = 0;
    if (m_piecesPossible)
        for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
            marks += Rtf::continuesParagraph(b) ? 1 : 0;
    return document()->characterCount() - 1 - marks;
}

int RichTextField::roomLeft() const
{
    const QTextCursor c = textCursor();
    return m_maxLength - textLength() + (c.selectionEnd() - c.selectionStart());
}

int RichTextField::findText(const QString &text, int from)
{
    if (text.isEmpty())
        return -1;
    QTextCursor hit = document()->find(text, std::max(from, 0));
    if (m_piecesPossible)
        hit = findAcrossPieces(text, std::max(from, 0), hit);
    if (hit.isNull())
        return -1;
    setTextCursor(hit);
    ensureCursorVisible();
    return hit.selectionStart();
}

void RichTextField::insertPictureSource(const Rtf::PictureSource &source, const QImage &image)
{
    const QString name = Rtf::newPictureName();
    if (!source.data.isEmpty())
        document()->addResource(QTextDocument::UserResource, Rtf::PictureSource::url(name),
                                source.toVariant());
    else
        document()->addResource(QTextDocument::ImageResource, QUrl(name), image);
    QTextImageFormat f;
    f.setName(name);
    double w = source.data.isEmpty() ? image.width() : source.picw;
    double h = source.data.isEmpty() ? image.height() : source.pich;
    const double room = std::max(viewport()->width() - 2 * document()->documentMargin() - 4, 16.0);
    if (w > room) {
        h = h * room / w;
        w = room;
    }
    f.setWidth(w);
    f.setHeight(h);
    textCursor().insertImage(f);
}

bool RichTextField::insertPicture(const QImage &image)
{
    if (image.isNull())
        return false;
    // Kept compressed (a photo as JPEG); it is decoded again, at the size it is
    // shown, when it is drawn.
    const Rtf::PictureSource source = Rtf::encodePicture(image);
    insertPictureSource(source, image);
    return true;
}

bool RichTextField::insertPictureData(const QByteArray &bytes)
{
    // PNG and JPEG keep their own bytes and are not decoded here; other
    // formats are decoded once and kept as a picture that arrived decoded.
    QByteArray kind;
    const QSize size = Rtf::pictureFileSize(bytes, &kind);
    if (size.isValid()) {
        insertPictureSource({kind, 0, size.width(), size.height(), bytes}, QImage());
        return true;
    }
    return insertPicture(QImage::fromData(bytes));
}

bool RichTextField::insertPictureFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return insertPictureData(file.readAll());
}

namespace {

// The bytes of a picture of pasted HTML: inline data only. A page copied
// from a browser may name local files or addresses; those are not fetched.
QByteArray pastedPictureBytes(const QString &name)
{
    if (name.startsWith(u"data:"_s, Qt::CaseInsensitive)) {
        const qsizetype comma = name.indexOf(u',');
        if (comma < 0)
            return QByteArray();
        const QStringView header = QStringView(name).mid(5, comma - 5);
        const QByteArray payload = QStringView(name).mid(comma + 1).toLatin1();
        return header.endsWith(u";base64"_s, Qt::CaseInsensitive) ? QByteArray::fromBase64(payload)
                                                                  : QByteArray::fromPercentEncoding(payload);
    }
    return QByteArray();
}

} // namespace

void RichTextField::keepPastedPictureBytes(int from, int to)
{
    // Pictures of pasted HTML keep their own PNG or JPEG bytes, as pictures
    // pasted or inserted alone do, instead of being written anew as PNG.
    QList<std::pair<int, QTextImageFormat>> pictures;
    for (QTextBlock b = document()->findBlock(from); b.isValid() && b.position() < to; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment piece = it.fragment();
            if (piece.position() < from || piece.position() >= to || !piece.charFormat().isImageFormat())
                continue;
            const QTextImageFormat f = piece.charFormat().toImageFormat();
            if (!f.name().startsWith(u"qwpict:"_s))
                for (int i = 0; i < piece.length(); ++i)
                    pictures.append({piece.position() + i, f});
        }
    }
    if (pictures.isEmpty())
        return;
    QTextCursor c(document());
    c.joinPreviousEditBlock();
    // From the end, so that a picture taken out leaves the places of the
    // earlier ones as they are.
    for (auto it = pictures.crbegin(); it != pictures.crend(); ++it) {
        const auto &[position, format] = *it;
        const QByteArray bytes = pastedPictureBytes(format.name());
        QByteArray kind;
        const QSize size = Rtf::pictureFileSize(bytes, &kind);
        if (!size.isValid()) {
            // A picture that did not come with the text is left out.
            c.setPosition(position);
            c.setPosition(position + 1, QTextCursor::KeepAnchor);
            c.removeSelectedText();
            continue;
        }
        const QString name = Rtf::newPictureName();
        document()->addResource(QTextDocument::UserResource, Rtf::PictureSource::url(name),
                                Rtf::PictureSource{kind, 0, size.width(), size.height(), bytes}.toVariant());
        QTextImageFormat f = format;
        f.setName(name);
        double w = format.width() > 0 ? format.width() : size.width();
        double h = format.height() > 0 ? format.height() : size.height() * w / size.width();
        if (format.width() <= 0 && format.height() > 0) {
            h = format.height();
            w = size.width() * h / size.height();
        }
        f.setWidth(w);
        f.setHeight(h);
        c.setPosition(position);
        c.setPosition(position + 1, QTextCursor::KeepAnchor);
        c.setCharFormat(f);
    }
    c.endEditBlock();
}

QString RichTextField::linkAt(const QPoint &pos) const
{
    const QString anchor = anchorAt(pos);
    if (!anchor.isEmpty())
        return anchor;
    const QPointF docPos(pos.x() + horizontalScrollBar()->value(), pos.y() + verticalScrollBar()->value());
    const int at = document()->documentLayout()->hitTest(docPos, Qt::ExactHit);
    if (at < 0)
        return QString();
    const QTextBlock block = document()->findBlock(at);
    const int inBlock = at - block.position();
    const QString text = block.text();
    for (const auto &[start, length] : linksIn(text))
        if (inBlock >= start && inBlock < start + length)
            return text.mid(start, length);
    return QString();
}

void RichTextField::onContentsChanged()
{
    if (m_loading)
        return;
    // Re-highlighting links also reports a change of the contents; before the
    // first real edit only an undoable change (which sets the modified flag) counts.
    if (!m_changedSinceLoad && !document()->isModified())
        return;
    const bool first = !m_changedSinceLoad;
    m_changedSinceLoad = true;
    const int loads = m_loads;
    if (first)
        Q_EMIT firstEdit();
    if (m_loads != loads)
        return; // the handler loaded other content: this change is gone with it
    Q_EMIT edited();
}

void RichTextField::keyPressEvent(QKeyEvent *event)
{
    const QString text = event->text();
    const bool typesText =
        !text.isEmpty() && (text.at(0).isPrint() || text.at(0) == u'\t' || text.at(0) == u'\r');
    if (typesText && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
        roomLeft() < text.size()) {
        QApplication::beep();
        event->accept();
        return;
    }
    if (m_piecesPossible && !isReadOnly() &&
        !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) &&
        (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) &&
        deleteOverPieceMark(event->key() == Qt::Key_Backspace)) {
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

bool RichTextField::deleteOverPieceMark(bool backward)
{
    // The mark between two pieces of a long paragraph is not seen: Backspace
    // or Delete beside it takes the character beyond it, and the mark with it.
    QTextCursor c = textCursor();
    if (c.hasSelection())
        return false;
    const QTextBlock block = c.block();
    const bool atMark = backward ? c.position() == block.position() && Rtf::continuesParagraph(block)
                                 : c.position() == block.position() + block.length() - 1 &&
                                       Rtf::continuesParagraph(block.next());
    if (!atMark)
        return false;
    if (!c.movePosition(backward ? QTextCursor::PreviousCharacter : QTextCursor::NextCharacter,
                        QTextCursor::KeepAnchor, 2))
        return false;
    c.removeSelectedText();
    setTextCursor(c);
    ensureCursorVisible();
    return true;
}

QRect RichTextField::pictureRect(int position) const
{
    if (position < 0 || document()->characterAt(position) != QChar::ObjectReplacementCharacter)
        return QRect();
    const QTextBlock block = document()->findBlock(position);
    QTextCursor c(document());
    c.setPosition(position);
    c.setPosition(position + 1, QTextCursor::KeepAnchor);
    const QTextCharFormat f = c.charFormat();
    if (!f.isImageFormat() || !block.layout())
        return QRect();
    const QTextImageFormat img = f.toImageFormat();
    const QTextLine line = block.layout()->lineForTextPosition(position - block.position());
    if (!line.isValid())
        return QRect();
    const QPointF origin =
        block.layout()->position() - QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const qreal left = line.cursorToX(position - block.position());
    const qreal right = line.cursorToX(position - block.position() + 1);
    const qreal baseline = line.y() + line.ascent();
    const qreal height = img.height() > 0 ? img.height() : line.ascent();
    return QRectF(origin.x() + left, origin.y() + baseline - height, right - left, height).toRect();
}

int RichTextField::pictureCornerAt(const QPoint &pos) const
{
    const QPointF docPos(pos.x() + horizontalScrollBar()->value(), pos.y() + verticalScrollBar()->value());
    const int at = document()->documentLayout()->hitTest(docPos, Qt::FuzzyHit);
    for (int p : {at - 1, at}) {
        const QRect r = pictureRect(p);
        if (!r.isEmpty() && std::abs(pos.x() - r.right()) <= 6 && std::abs(pos.y() - r.bottom()) <= 6)
            return p;
    }
    return -1;
}

void RichTextField::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && !isReadOnly()) {
        const int picture = pictureCornerAt(event->pos());
        if (picture >= 0) {
            m_resizing = picture;
            m_resizeFrom = pictureRect(picture);
            m_resizeSteps = 0;
            event->accept();
            return;
        }
    }
    m_pressPos = event->pos();
    m_pressLink = event->button() == Qt::LeftButton ? linkAt(event->pos()) : QString();
    QTextEdit::mousePressEvent(event);
}

void RichTextField::mouseMoveEvent(QMouseEvent *event)
{
    if (m_resizing >= 0) {
        const QRect &from = m_resizeFrom;
        const double width = std::clamp(double(event->pos().x() - from.left()), 8.0, 4000.0);
        const double height = std::max(width * from.height() / std::max(from.width(), 1), 4.0);
        QTextCursor c(document());
        // One drag is one step of the undo history.
        if (m_resizeSteps++ == 0)
            c.beginEditBlock();
        else
            c.joinPreviousEditBlock();
        c.setPosition(m_resizing);
        c.setPosition(m_resizing + 1, QTextCursor::KeepAnchor);
        QTextImageFormat f = c.charFormat().toImageFormat();
        f.setWidth(std::round(width));
        f.setHeight(std::round(height));
        c.setCharFormat(f);
        c.endEditBlock();
        event->accept();
        return;
    }
    QTextEdit::mouseMoveEvent(event);
    if (event->buttons() == Qt::NoButton) {
        Qt::CursorShape shape = Qt::IBeamCursor;
        if (pictureCornerAt(event->pos()) >= 0)
            shape = Qt::SizeFDiagCursor;
        else if (!linkAt(event->pos()).isEmpty())
            shape = Qt::PointingHandCursor;
        viewport()->setCursor(shape);
    }
}

void RichTextField::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_resizing >= 0) {
        // Shown larger than it was decoded: decoded again at the new size.
        QTextCursor c(document());
        c.setPosition(m_resizing);
        c.setPosition(m_resizing + 1, QTextCursor::KeepAnchor);
        const QTextImageFormat f = c.charFormat().toImageFormat();
        const QVariant decoded = document()->resource(QTextDocument::ImageResource, QUrl(f.name()));
        const QSizeF has = decoded.userType() == QMetaType::QPixmap ? QSizeF(decoded.value<QPixmap>().size())
                                                                    : QSizeF(decoded.value<QImage>().size());
        if (f.width() * devicePixelRatioF() > has.width() + 1 ||
            f.height() * devicePixelRatioF() > has.height() + 1)
            Rtf::forgetDecodedPicture(document(), f.name());
        m_resizing = -1;
        event->accept();
        return;
    }
    QTextEdit::mouseReleaseEvent(event);
    const QString link = m_pressLink;
    m_pressLink.clear();
    if (event->button() != Qt::LeftButton || link.isEmpty())
        return;
    if ((event->pos() - m_pressPos).manhattanLength() >= QApplication::startDragDistance())
        return;
    if (linkAt(event->pos()) == link)
        Q_EMIT urlClicked(link);
}

QTextCursor RichTextField::findAcrossPieces(const QString &text, int from, const QTextCursor &found) const
{
    // A hit may also stand across the marks between the pieces of a long
    // paragraph: those paragraphs are searched as one text each.
    const int limit = found.isNull() ? document()->characterCount() : found.selectionStart();
    for (QTextBlock b = document()->findBlock(from); b.isValid() && b.position() < limit; b = b.next()) {
        if (!Rtf::continuesParagraph(b.next()))
            continue;
        const QTextBlock first = b;
        QString joined;
        QList<int> starts; // where each piece starts in the joined text
        QList<int> positions;
        for (; b.isValid() && (b == first || Rtf::continuesParagraph(b)); b = b.next()) {
            starts.append(int(joined.size()));
            positions.append(b.position());
            joined += b.text();
        }
        b = b.previous();
        joined.replace(QChar::Nbsp, u' ');
        auto toPosition = [&](int at) {
            const qsizetype i = std::upper_bound(starts.begin(), starts.end(), at) - starts.begin() - 1;
            return positions.at(i) + at - starts.at(i);
        };
        int at = std::max(from - first.position(), 0);
        // from lies in the document; its offset in the joined text is smaller by the marks before it.
        for (qsizetype i = 1; i < positions.size() && positions.at(i) <= from; ++i)
            at = from - positions.at(i) + starts.at(i);
        const qsizetype hit = joined.indexOf(text, at, Qt::CaseInsensitive);
        if (hit < 0)
            continue;
        const int start = toPosition(int(hit));
        if (start >= limit)
            break;
        QTextCursor c(document());
        c.setPosition(start);
        c.setPosition(toPosition(int(hit + text.size() - 1)) + 1, QTextCursor::KeepAnchor);
        return c;
    }
    return found;
}

bool RichTextField::canInsertFromMimeData(const QMimeData *source) const
{
    for (const QString &type : rtfMimeTypes())
        if (source->hasFormat(type))
            return true;
    for (const QString &type : pictureMimeTypes())
        if (source->hasFormat(type))
            return true;
    return source->hasImage() || !droppedFilePaths(source).isEmpty() ||
           QTextEdit::canInsertFromMimeData(source);
}

void RichTextField::insertPathLines(const QStringList &paths)
{
    QTextCursor c = textCursor();
    c.beginEditBlock();
    c.removeSelectedText();
    if (!c.atBlockStart())
        c.insertBlock();
    for (const QString &path : paths) {
        c.insertText(path);
        c.insertBlock();
    }
    c.endEditBlock();
    setTextCursor(c);
    ensureCursorVisible();
}

QStringList RichTextField::droppedFilePaths(const QMimeData *source)
{
    QStringList paths;
    if (!source || !source->hasUrls())
        return paths;
    for (const QUrl &url : source->urls())
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            paths.append(url.toLocalFile());
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(paths.begin(), paths.end(),
                     [&](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
    return paths;
}

namespace {

// The text between two positions as a copy gives it, without the marks
// between the pieces of a long paragraph.
QString plainTextBetween(const QTextDocument &doc, int from, int to)
{
    QString text;
    for (QTextBlock b = doc.findBlock(from); b.isValid() && b.position() <= to; b = b.next()) {
        if (b.position() > from && !Rtf::continuesParagraph(b))
            text += u'\n';
        const int start = std::max(from - b.position(), 0);
        const int stop = std::min(to - b.position(), b.length() - 1);
        if (stop > start)
            text += b.text().mid(start, stop - start);
    }
    for (QChar &c : text) {
        if (c.unicode() == QChar::LineSeparator)
            c = u'\n';
        else if (c.unicode() == QChar::Nbsp)
            c = u' ';
    }
    return text;
}

// Pictures of a pasted or copied piece live in the document they came from.
void copyPictures(const QTextDocument &from, QTextDocument &to, const QTextDocument &piece)
{
    for (QTextBlock b = piece.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (!f.isImageFormat())
                continue;
            const QString name = f.toImageFormat().name();
            const QUrl url(name);
            // A picture with its source is decoded where it is shown, not here.
            const QVariant source = from.resource(QTextDocument::UserResource, Rtf::PictureSource::url(name));
            if (source.isValid())
                to.addResource(QTextDocument::UserResource, Rtf::PictureSource::url(name), source);
            else
                to.addResource(QTextDocument::ImageResource, url,
                               from.resource(QTextDocument::ImageResource, url));
        }
    }
}

} // namespace

QVariant RichTextField::loadResource(int type, const QUrl &name)
{
    if (name.scheme().compare(u"data"_s, Qt::CaseInsensitive) == 0)
        return QTextEdit::loadResource(type, name);
    return QVariant();
}

void RichTextField::insertFromMimeData(const QMimeData *source)
{
    if (isReadOnly())
        return;
    // Files from a file manager: their paths, one line each, in sorted order.
    if (const QStringList paths = droppedFilePaths(source); !paths.isEmpty()) {
        insertPathLines(paths);
        return;
    }
    // A pasted long word switches the field to breaking anywhere before it
    // arrives (see loadRtf); the next load decides again.
    if (wordWrapMode() != QTextOption::WrapAnywhere && source->hasText() && hasLongWord(source->text()))
        setWordWrapMode(QTextOption::WrapAnywhere);
    QString type;
    for (const QString &t : rtfMimeTypes())
        if (source->hasFormat(t)) {
            type = t;
            break;
        }
    if (type.isEmpty() && !source->hasHtml() && !source->hasText()) {
        // A picture alone (a screenshot, an image copied in a viewer): its
        // compressed bytes when the clipboard has them, else its image.
        for (const QString &t : pictureMimeTypes()) {
            if (source->hasFormat(t) && insertPictureData(source->data(t))) {
                ensureCursorVisible();
                return;
            }
        }
        if (source->hasImage()) {
            if (insertPicture(qvariant_cast<QImage>(source->imageData())))
                ensureCursorVisible();
            return;
        }
    }
    if (type.isEmpty()) {
        // Without RTF: plain text only when it fits, as typed text would.
        if (source->hasText() && roomLeft() < source->text().size()) {
            const int room = std::max(roomLeft(), 0);
            textCursor().insertText(source->text().left(room));
            return;
        }
        const int from = textCursor().selectionStart();
        const int before = document()->characterCount() - (textCursor().selectionEnd() - from);
        QTextEdit::insertFromMimeData(source);
        if (source->hasHtml())
            keepPastedPictureBytes(from, from + document()->characterCount() - before);
        return;
    }
    QTextDocument pasted;
    Rtf::read(source->data(type), &pasted);
    if (pasted.characterCount() - 1 > roomLeft()) {
        textCursor().insertText(pasted.toPlainText().left(std::max(roomLeft(), 0)));
        return;
    }
    copyPictures(pasted, *document(), pasted);
    textCursor().insertFragment(QTextDocumentFragment(&pasted));
    ensureCursorVisible();
}

QMimeData *RichTextField::createMimeDataFromSelection() const
{
    QTextDocument piece;
    QTextCursor(&piece).insertFragment(textCursor().selection());
    copyPictures(*document(), piece, piece);
    bool pieces = false;
    for (QTextBlock b = piece.begin(); b.isValid() && !pieces; b = b.next())
        pieces = Rtf::continuesParagraph(b);
    QMimeData *data = nullptr;
    if (pieces) {
        // A long paragraph leaves the field as one paragraph, in every form.
        Rtf::joinParagraphPieces(&piece);
        data = new QMimeData;
        data->setText(
            plainTextBetween(*document(), textCursor().selectionStart(), textCursor().selectionEnd()));
        data->setHtml(piece.toHtml());
    } else {
        data = QTextEdit::createMimeDataFromSelection();
    }
    data->setData(u"text/rtf"_s, Rtf::write(piece));
    return data;
}
