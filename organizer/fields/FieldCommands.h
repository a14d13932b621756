#pragma once
// The commands that edit or format the field being worked on: the field
// menu, the small tool bar and the field keys all end here. Every command
// that changes a field asks for the category's lock first (a refused lock
// changes nothing); commands that change nothing stored (selecting, copying,
// the caret's format for the next typed text) take none.

#include "organizer/storage/CategoryColors.h"
#include "platform/richtext/LineField.h"
#include "platform/richtext/RichTextField.h"

#include <QColor>
#include <QDate>
#include <QObject>
#include <QPointer>
#include <QTextBlockFormat>
#include <QTextCharFormat>

#include <functional>
#include <utility>

class PageControls;
class QTextCursor;
class QWidget;

class FieldCommands : public QObject
{
    Q_OBJECT
public:
    explicit FieldCommands(QObject *parent = nullptr);

    // What the commands need from the window around them.
    struct Hooks
    {
        // lockActualCategory: true lets a change through.
        std::function<bool()> lockActualCategory;
        // A copied category or page on the clipboard was pasted (true); the
        // field's own paste follows otherwise.
        std::function<bool()> pasteNotebookClipboard;
        // True while the clipboard holds a copied category or page.
        std::function<bool()> notebookClipboard;
        // The calendar's selected date (today without a calendar).
        std::function<QDate()> calendarDate;
        // The folder the play list and the picture dialog start in.
        std::function<QString()> programFolder;
        // The play list's file name in the program folder.
        std::function<QString()> playListFileName;
        // Opening a path or address (the shell layer).
        std::function<bool(const QString &)> openWithShell;
        // The picture file the user picks; empty when cancelled.
        std::function<QString(QWidget *parent, const QString &folder)> choosePictureFile;
        std::function<void(const QString &)> showError;
        // The maximized-field mode: on with the field (a text field or the
        // field of a description line), or off.
        std::function<bool()> maximizeModeOn;
        std::function<void(QWidget *)> turnMaximizeModeOn;
        std::function<void()> turnMaximizeModeOff;
        // The standard text font as the settings give it now (name, points);
        // unset: the font given to setStandardFont.
        std::function<std::pair<QString, int>()> standardFont;
    };
    void setHooks(Hooks hooks) { m_hooks = std::move(hooks); }
    const Hooks &hooks() const { return m_hooks; }

    // The standard text font (the user's main font and text size).
    void setStandardFont(const QString &family, int pointSize);
    QString standardFontName() const;
    int standardTextSize() const;

    // The active field: a text field entered clears the active line field
    // and the other way round (rtfOnEnter / ctlOnEnter).
    void fieldEntered(QWidget *field);
    RichTextField *activeTextField() const { return m_activeText; }
    LineField *activeLineField() const { return m_activeLine; }
    // The active field when it is shown: the text field, else the line field.
    QWidget *activeField() const;
    RichTextField *visibleActiveTextField() const;

    // The largest size a character can have (what a rich-text file holds).
    static constexpr int MaxFontSize = 1638;

    // ---- character formatting (text fields) ------------------------------
    enum class Style { Bold, Italic, Underline, Strikeout };
    void toggleStyle(QWidget *field, Style style);
    // The selection's size plus or minus points, kept within 1 … MaxFontSize.
    void changeFontSize(QWidget *field, int delta);
    // applyFontColor: changes nothing (and takes no lock) when every
    // selected character has the colour already, or nothing is selected.
    bool applyFontColor(RichTextField *field, const QColor &colour);
    // setFontColor: a text field as applyFontColor, a line field's whole text.
    void setFontColor(QWidget *field, const QColor &colour);
    void setFieldBackgroundColor(QWidget *field, categorycolor::Value colour);
    // NormalizeText: standard format at the selection (with the lock).
    bool NormalizeText(RichTextField *field);
    // Ctrl+N: a text field normalized, a line field black.
    void normalizeCommand(QWidget *field);

    // ---- paragraphs (text fields) ------------------------------------------
    void setAlignment(QWidget *field, Qt::Alignment alignment);
    void indent(QWidget *field);
    void unIndent(QWidget *field);
    void bullets(QWidget *field);

    // ---- clipboard and editing -------------------------------------------
    void undo(QWidget *field);
    void redo(QWidget *field);
    void cut(QWidget *field);
    void copy(QWidget *field);
    void deleteText(QWidget *field);
    void selectAll(QWidget *field);
    // mnuPasteClick: a copied category, then a copied page, then the field's paste.
    void paste(QWidget *field);
    // The field's own paste only (the tool bar's paste button).
    void plainPaste(QWidget *field);
    // tbnPasteTextOnlyClick: the clipboard's plain text in the standard format.
    void pasteTextOnly(QWidget *field);

    // ---- the other commands ------------------------------------------------
    // sortRichEdit: the selected paragraphs sorted, blank ones dropped. A
    // selection that holds a picture is not sorted (the picture would be lost).
    bool sortRichEdit(RichTextField *field);
    static QStringList sortedLines(const QStringList &lines);
    // InsertDateInRich / InsertDateInEdit: the calendar's date.
    void insertDate(QWidget *field);
    QDate calendarDate() const;
    // tbnInsertImageClick: a picture file into the text field.
    void insertImage(RichTextField *field);
    bool insertImageFile(RichTextField *field, const QString &path);
    // mnuAllesSpielenClick: the field's lines as a play list, opened.
    bool playAll(RichTextField *field);
    // tbnFeldVergroessernClick: the active field over the whole page, or back.
    void tbnFeldVergroessernClick();
    // Ctrl+Space on a field: the maximized mode on with it, or off.
    void toggleMaximized(QWidget *field);

    // ---- the format painter -----------------------------------------------
    // tbnCopyFormatClick: copies the active text field's format (armed).
    void tbnCopyFormatClick();
    // rtfOnMouseUp: the copied format onto the field's selection, once.
    void rtfOnMouseUp(RichTextField *field);
    // tbnCopyFormatMouseDown with the right button: disarmed.
    void cancelCopyFormat();
    bool formatCopied() const { return m_formatCopied; }

    // ---- settings applied to every field ---------------------------------
    // attachFont: text fields with fewer than three lines take the standard
    // font; title and description lines their sizes.
    void attachFont(PageControls &pages, const QString &family, int textSize, int titleSize,
                    int descriptionSize);
    bool attachingFont() const { return m_attachingFont; }
    // performWordWrap: every text field wraps or not.
    static void performWordWrap(PageControls &pages, bool on);

    // Text with its line breaks as blanks (deleteLineBreaks).
    static QString deleteLineBreaks(const QString &text);

Q_SIGNALS:
    // The format painter was armed or disarmed (the button's picture follows).
    void formatCopiedChanged(bool armed);

private:
    bool lock();
    QTextCharFormat standardCharFormat() const;
    void normalizeAt(QTextCursor &cursor);

    Hooks m_hooks;
    QString m_standardFontName = QStringLiteral("Arial");
    int m_standardTextSize = 10;
    QPointer<RichTextField> m_activeText;
    QPointer<LineField> m_activeLine;

    bool m_formatCopied = false;
    QTextCharFormat m_copiedChar;
    QTextBlockFormat m_copiedBlock;
    int m_copiedListStyle = 0;
    bool m_attachingFont = false;
};
