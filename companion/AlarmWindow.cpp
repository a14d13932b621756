#include "companion/AlarmWindow.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace companion {

QString AlarmWindow::heading(const QString &kind, int lines, int repetitionCount)
{
    if (kind == u"MISSED"_s)
        return lines > 1 ? u"You have missed %1 dates:"_s.arg(lines) : u"You have missed a date:"_s;
    if (kind == u"VORALARM"_s)
        return u"Soon there is a date:"_s;
    if (kind == u"REPETITION"_s)
        return repetitionCount > 1
                   ? u"A repeating date has passed %1 times and was moved on:"_s.arg(repetitionCount)
                   : u"A repeating date has passed and was moved on:"_s;
    return u"Now is a date:"_s;
}

AlarmWindow::AlarmWindow(const QString &kind, const QList<AlarmLine> &lines, int repetitionCount,
                         const QString &fontName, QWidget *owner)
    : QDialog(nullptr,
              Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    Q_UNUSED(owner); // top-level on purpose: it shows while the main window is minimized
    setObjectName(u"AlarmWindow"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(u"Quirewell - Reminder"_s);
    if (!fontName.isEmpty()) {
        QFont f = font();
        f.setFamily(fontName);
        setFont(f);
    }
    auto *layout = new QVBoxLayout(this);
    auto *head = new QLabel(heading(kind, int(lines.size()), repetitionCount), this);
    QFont bold = head->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    head->setFont(bold);
    layout->addWidget(head);
    for (const AlarmLine &line : lines) {
        QString text = line.dateText + u", "_s + line.timeText + u":  "_s + line.subject;
        if (!line.location.isEmpty())
            text += u"  ("_s + line.location + u')';
        auto *label = new QLabel(text, this);
        label->setTextFormat(Qt::PlainText);
        label->setObjectName(u"alarmLine"_s);
        layout->addWidget(label);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_close = new QPushButton(u"OK"_s, this);
    buttons->addWidget(m_close);
    m_close->setObjectName(u"alarmClose"_s);
    // No default button and no focus at first: Enter or a blank typed into
    // another window must not close the alarm before it was seen.
    m_close->setAutoDefault(false);
    m_close->setDefault(false);
    m_close->setEnabled(false);
    m_close->setFocusPolicy(Qt::ClickFocus);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addLayout(buttons);
    QTimer::singleShot(armDelayMs, this, [this] {
        m_close->setEnabled(true);
        m_close->setFocusPolicy(Qt::StrongFocus);
    });
}

void AlarmWindow::keyPressEvent(QKeyEvent *event)
{
    // Until the window is armed every key belongs to what the user was typing.
    if (!m_close->isEnabled()) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ShowAlarm(const QString &kind, const QString &subject, const QString &dateText, const QString &timeText,
               const QString &location, int repetitionCount, int, int, const QString &fontName,
               QWidget *owner, const QList<AlarmLine> &more)
{
    QList<AlarmLine> lines{AlarmLine{subject, dateText, timeText, location}};
    lines << more;
    auto *window = new AlarmWindow(kind, lines, repetitionCount, fontName, owner);
    window->show();
    window->raise();
    QApplication::alert(window);
}

} // namespace companion
