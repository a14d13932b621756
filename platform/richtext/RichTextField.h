#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QTextCursor>
#include <QTextEdit>

class QImage;
class LinkHighlighter;
namespace Rtf {
struct PictureSource;
}

// The multi-line rich-text field of a notebook page: RTF load and save, a field
// that was not edited since its load saves back the very bytes it was loaded
// from, web/mail/path detection with a click signal, pictures, find.
class RichTextField : public QTextEdit
{
    Q_OBJECT

public:
    // The largest length a rich-edit field can hold; the default.
    static constexpr int UnlimitedLength = 2147483645;

    explicit RichTextField(QWidget *parent = nullptr);
    ~RichTextField() override;

    // Replaces the content with the RTF (empty bytes: an empty field). Emits no
    // change signal, clears the undo history and the changed-since-load flag.
    // May be called from a handler of the change signals (a reload).
    void loadRtf(const QByteArray &rtf);
    // The loaded bytes unchanged while the field was not changed since the load,
    // else the content written anew (lines ended by CR LF, no '<' in any line).
    QByteArray saveRtf() const;
    bool isChangedSinceLoad() const { return m_changedSinceLoad; }

    // No embedded object, and nothing but blanks and control characters.
    bool isEmptyField() const;

    void setWordWrap(bool on);
    bool wordWrap() const;

    // Typing and pasting stop at this many characters.
    void setMaxLength(int length);
    int maxLength() const { return m_maxLength; }
    int textLength() const;

    // Case-insensitive search from the character position to the end; a hit is
    // selected and scrolled into view. Returns the hit position or -1.
    int findText(const QString &text, int from);

    // Inserts the picture at the caret, shown at its own size (at most the
    // field's width). Returns false for a null image or an unreadable file.
    bool insertPicture(const QImage &image);
    bool insertPictureFile(const QString &path);
    // The bytes of a picture file; PNG and JPEG bytes are kept as they are.
    bool insertPictureData(const QByteArray &bytes);

    // The local files a drop or paste carries, sorted without regard to
    // case; they go into the field as one line each.
    static QStringList droppedFilePaths(const QMimeData *source);
    // Writes each path as a line of its own at the caret (one undo step): a
    // caret within a line starts a new line first, so no path is glued to
    // the text before it.
    void insertPathLines(const QStringList &paths);

    // The web address, mail address or path under the point (viewport
    // coordinates), or an empty text.
    QString linkAt(const QPoint &pos) const;

    // Where the picture at the character position is shown (viewport
    // coordinates); empty when no picture stands there. Dragging its lower
    // right corner resizes the picture, keeping its proportions.
    QRect pictureRect(int position) const;

Q_SIGNALS:
    // Every change of text or format after the load (typed, pasted, formatted,
    // undone), never during loadRtf().
    void edited();
    // The first such change after a load: the changed-since-load flag was set.
    void firstEdit();
    // A click (without dragging) on a detected address or a link of the text.
    void urlClicked(const QString &url);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
    // Pictures named by pasted HTML are never fetched, neither from the
    // network nor from local files: only what arrived inline is shown.
    QVariant loadResource(int type, const QUrl &name) override;
    QMimeData *createMimeDataFromSelection() const override;

private:
    void insertPictureSource(const Rtf::PictureSource &source, const QImage &image);
    void keepPastedPictureBytes(int from, int to);
    void attachDocument(QTextDocument *doc);
    void onContentsChanged();
    void onContentsChange(int position, int removed, int added);
    void removeProtection();
    void notePieces(int position, int added, bool fresh);
    void tidyPieces(int loads);
    bool deleteOverPieceMark(bool backward);
    QTextCursor findAcrossPieces(const QString &text, int from, const QTextCursor &found) const;
    int roomLeft() const;

    QByteArray m_loadedRtf;
    LinkHighlighter *m_highlighter = nullptr;
    int m_maxLength = UnlimitedLength;
    bool m_loading = false;
    bool m_changedSinceLoad = false;
    bool m_unprotectPending = false;
    int m_loads = 0;
    // Long paragraphs are held in pieces (see Rtf::splitLongParagraphs); set
    // once the note has or may have them.
    bool m_piecesPossible = false;
    bool m_freshEdit = false;
    bool m_tidying = false;
    bool m_tidyPending = false;
    QList<QTextCursor> m_newParagraphs;
    QList<QTextCursor> m_splitRanges;
    int pictureCornerAt(const QPoint &pos) const;

    QPoint m_pressPos;
    int m_resizing = -1; // position of the picture being resized
    QRect m_resizeFrom;
    int m_resizeSteps = 0;
    QString m_pressLink;
};
