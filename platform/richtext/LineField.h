#pragma once

#include <QLineEdit>

// The one-line field of a page title or a field description: centred text in
// one font and colour, a soft raised bevel, at most 250 characters. The
// sequence quotation mark, blank, less-than sign can never be typed or pasted,
// because the tagged-text reader would cut the stored value there.
class LineField : public QLineEdit
{
    Q_OBJECT

public:
    static constexpr int DefaultMaxLength = 250;

    explicit LineField(QWidget *parent = nullptr);

    // The value with every quotation mark, blank, less-than sequence broken up
    // (the blank dropped), as the field would accept it.
    static QString acceptable(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
};
