#pragma once

#include <QLineEdit>

// The one-line field of a page title or a field description: centred text in
// one font and colour, a soft raised bevel, at most 250 characters. The
// sequence quotation mark, blank, less-than sign can never be typed or pasted,
// because the tagged-text reader would cut the stored value there, and pasted
// line breaks become blanks, because the value is stored as one line.
class LineField : public QLineEdit
{
    Q_OBJECT

public:
    static constexpr int DefaultMaxLength = 250;

    explicit LineField(QWidget *parent = nullptr);

    // The value as the field would take it: line breaks as blanks, and every
    // quotation mark, blank, less-than sequence broken up (the blank dropped).
    static QString acceptable(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
};
