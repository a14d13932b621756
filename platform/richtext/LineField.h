#pragma once

#include <QLineEdit>

// The one-line field of a page title or a field description: centred text in
// one font and colour, a soft raised bevel, at most 250 characters. Its value
// is stored as one line of a Windows-1252 file, so what the field shows is
// what the file keeps: the sequence quotation mark, blank, less-than sign can
// never be typed or pasted (the tagged-text reader would cut the value there),
// pasted line breaks become blanks, and a character the code page cannot hold
// is refused when typed and shown as "?" when pasted.
class LineField : public QLineEdit
{
    Q_OBJECT

public:
    static constexpr int DefaultMaxLength = 250;

    explicit LineField(QWidget *parent = nullptr);

    // The value as the field would take it: line breaks as blanks, every
    // character the code page cannot hold as one "?", and every quotation
    // mark, blank, less-than sequence broken up (the blank dropped).
    static QString acceptable(const QString &text);
    // True when the file's code page holds every character of the text.
    static bool fitsCodePage(QStringView text);

    // Empties the field and forgets its undo history: a field reused for
    // another category must not bring back the text of the one before.
    void clearForLoad();

    // The hint shown when typed characters are refused.
    static QString refusedHint(const QString &refused);

Q_SIGNALS:
    // Typed or composed characters were refused (the hint is shown once per
    // focus).
    void charactersRefused(const QString &refused);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refuse(const QString &refused);

    bool m_hintShown = false;
};
