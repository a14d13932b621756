#include "platform/richtext/LineField.h"

#include <QPainter>
#include <QValidator>

using namespace Qt::Literals::StringLiterals;

namespace {

// The stored value is one line of a tagged-text file: line breaks (pasted) become
// blanks, and an edit that would leave quotation mark, blank, less-than sign in
// the text is refused; everything else is taken as it is.
class ValueLineValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        for (QChar &c : input)
            if (c == u'\r' || c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
                c = u' ';
        return input.contains(u"\" <") ? Invalid : Acceptable;
    }
};

} // namespace

LineField::LineField(QWidget *parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignCenter);
    setFrame(false);
    setMaxLength(DefaultMaxLength);
    setValidator(new ValueLineValidator(this));
    setTextMargins(2, 1, 2, 1);
    setAutoFillBackground(true);
}

QString LineField::acceptable(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        if (c == u'\r' || c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    out.replace(u"\" <"_s, u"\"<"_s);
    return out;
}

void LineField::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    // A soft raised bevel: light upper and left edge, shaded lower and right edge.
    QPainter p(this);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}
