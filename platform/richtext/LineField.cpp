#include "platform/richtext/LineField.h"

#include "platform/richtext/FieldNotice.h"
#include "platform/richtext/rtf/CodePages.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QValidator>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

bool isLineBreak(QChar c)
{
    return c == u'\r' || c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// Line breaks become blanks and every character the code page cannot hold
// one "?" (a pair of surrogates is one character). pos follows the change.
void makeStorable(QString &text, int *pos)
{
    QString out;
    out.reserve(text.size());
    int newPos = pos ? *pos : 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (isLineBreak(c)) {
            out.append(u' ');
        } else if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out.append(u'?');
            if (pos && i < *pos)
                --newPos;
            ++i;
        } else if (Rtf::CodePages::toWindows1252(c.unicode()) < 0) {
            out.append(u'?');
        } else {
            out.append(c);
        }
    }
    text = out;
    if (pos)
        *pos = std::clamp(newPos, 0, int(text.size()));
}

// The stored value is one line of a tagged-text file in Windows-1252: what
// it cannot hold is replaced, and an edit that would leave quotation mark,
// blank, less-than sign in the text is refused.
class ValueLineValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override
    {
        if (!LineField::fitsCodePage(input) || std::any_of(input.cbegin(), input.cend(), isLineBreak))
            makeStorable(input, &pos);
        return input.contains(u"\" <") ? Invalid : Acceptable;
    }
};

// The characters of the text that the code page cannot hold, each once.
QString unstorable(const QString &text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        QString one(c);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            one.append(text.at(++i));
        else if (isLineBreak(c) || Rtf::CodePages::toWindows1252(c.unicode()) >= 0)
            continue;
        if (!out.contains(one))
            out.append(one);
    }
    return out;
}

} // namespace

LineField::LineField(QWidget *parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignCenter);
    setFrame(false);
    setMaxLength(DefaultMaxLength);
    setValidator(new ValueLineValidator(this));
    setTextMargins(2, 1, 2, 1);
    setAutoFillBackground(true);
    installEventFilter(this);
}

QString LineField::acceptable(const QString &text)
{
    QString out = text;
    makeStorable(out, nullptr);
    out.replace(u"\" <"_s, u"\"<"_s);
    return out;
}

bool LineField::fitsCodePage(QStringView text)
{
    for (QChar c : text)
        if (Rtf::CodePages::toWindows1252(c.unicode()) < 0)
            return false;
    return true;
}

void LineField::clearForLoad()
{
    // Setting the text anew drops the undo history (clear() is undoable).
    if (!text().isEmpty() || isUndoAvailable() || isRedoAvailable())
        setText(QString());
}

QString LineField::refusedHint(const QString &refused)
{
    return u"\"%1\" cannot be kept here: title and description lines hold only Western European "
           u"characters (Windows-1252)."_s.arg(refused);
}

void LineField::refuse(const QString &refused)
{
    Q_EMIT charactersRefused(refused);
    if (m_hintShown)
        return;
    m_hintShown = true;
    FieldNotice::show(this, cursorRect().bottomLeft(), refusedHint(refused));
}

void LineField::keyPressEvent(QKeyEvent *event)
{
    if (!isReadOnly() && !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
        const QString refused = unstorable(event->text());
        if (!refused.isEmpty()) {
            refuse(refused);
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void LineField::inputMethodEvent(QInputMethodEvent *event)
{
    const QString refused = isReadOnly() ? QString() : unstorable(event->commitString());
    if (refused.isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // Ends the composition without taking its text.
    QInputMethodEvent none(QString(), {});
    none.setCommitString(QString(), event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&none);
    event->accept();
    refuse(refused);
}

void LineField::focusInEvent(QFocusEvent *event)
{
    m_hintShown = false;
    // The newest filter runs first: a character that is refused anyway never
    // reaches the filters of others (the category lock of a first change).
    installEventFilter(this);
    QLineEdit::focusInEvent(event);
}

bool LineField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != this || isReadOnly())
        return QLineEdit::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (!(key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) &&
            !unstorable(key->text()).isEmpty()) {
            keyPressEvent(key);
            return true;
        }
    } else if (event->type() == QEvent::InputMethod) {
        auto *im = static_cast<QInputMethodEvent *>(event);
        if (!unstorable(im->commitString()).isEmpty()) {
            inputMethodEvent(im);
            return true;
        }
    }
    return QLineEdit::eventFilter(watched, event);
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
