#include "organizer/reminders/DateInsertion.h"

#include "organizer/reminders/core/ReminderRules.h"
#include "platform/richtext/rtf/Rtf.h"

#include <QLineEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

using namespace Qt::Literals::StringLiterals;

namespace reminders {

namespace {

bool takesText(const QWidget *window, QWidget *field)
{
    if (!field || !window || !window->isAncestorOf(field) || !field->isVisible())
        return false;
    if (const auto *edit = qobject_cast<QTextEdit *>(field))
        return !edit->isReadOnly();
    if (const auto *line = qobject_cast<QLineEdit *>(field))
        return !line->isReadOnly();
    return false;
}

} // namespace

QWidget *dateInsertionTarget(const QWidget *window, QWidget *focused, QWidget *firstTextField)
{
    if (takesText(window, focused))
        return focused;
    return takesText(window, firstTextField) ? firstTextField : nullptr;
}

QString insertedDateText(const QDate &date, const QLocale &locale)
{
    return locale.dayName(date.dayOfWeek(), QLocale::ShortFormat) + u' ' +
           shortMonthName(locale, date.month()) + u'.' + u"%1"_s.arg(date.day(), 2, 10, QLatin1Char('0'));
}

bool insertDateInto(QWidget *field, const QDate &date, const QLocale &locale)
{
    const QString text = insertedDateText(date, locale);
    if (auto *line = qobject_cast<QLineEdit *>(field)) {
        line->insert(text); // replaces the selection
        return true;
    }
    auto *edit = qobject_cast<QTextEdit *>(field);
    if (!edit)
        return false;
    QTextDocument *doc = edit->document();
    // A long paragraph may be held in several blocks (pieces): its lines are
    // the paragraph's, not the blocks'.
    const QTextBlock caret = edit->textCursor().block();
    QTextBlock lastPiece = caret;
    while (Rtf::continuesParagraph(lastPiece.next()))
        lastPiece = lastPiece.next();
    const QTextBlock below = lastPiece.next();
    // A line of its own: in front of the caret's line when nothing follows
    // it, else in front of the next line.
    const int index = !below.isValid() || below.text().isEmpty() ? Rtf::paragraphStart(caret).blockNumber()
                                                                 : below.blockNumber();
    QTextCursor cursor(doc->findBlockByNumber(index));
    cursor.beginEditBlock();
    cursor.insertText(text + u'\t');
    const QTextCursor after = cursor;
    cursor.insertBlock();
    // An empty line right above the date goes.
    const QTextBlock above = doc->findBlockByNumber(index - 1);
    if (index > 0 && above.isValid() && above.text().isEmpty()) {
        QTextCursor gap(above);
        gap.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
        gap.removeSelectedText();
    }
    cursor.endEditBlock();
    edit->setTextCursor(after);
    return true;
}

} // namespace reminders
