#pragma once
// The alarm window: a top-level window that stays on top and asks for
// attention, one per call and not modal, so alarms behind it still show. Its
// button accepts nothing for the first moment, so a key the user was typing
// elsewhere does not dismiss it unread.

#include "companion/Companion.h"

#include <QDialog>

class QKeyEvent;
class QPushButton;

namespace companion {

class AlarmWindow : public QDialog
{
public:
    // How long the close button ignores keys and clicks after the window shows.
    static constexpr int armDelayMs = 1500;

    AlarmWindow(const QString &kind, const QList<AlarmLine> &lines, int repetitionCount,
                const QString &fontName, QWidget *owner);

    // The window's heading for its kind ("ALARM", "MISSED", "VORALARM", "REPETITION").
    static QString heading(const QString &kind, int lines, int repetitionCount);

    QPushButton *closeButton() const { return m_close; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPushButton *m_close = nullptr;
};

} // namespace companion
