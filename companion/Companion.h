#pragma once
// The companion library System/libqw.so: the organizer's modal dialogs.
// The organizer opens it on its first call and reaches these calls through
// the table of CompanionTable.h (companion/loader); tests and other programs
// may link it and call them directly. Around every dialog call the caller
// shows the busy cursor and, while stay-on-top is on, steps its main window
// out of the topmost band.
//

#include "organizer/storage/Reminder.h"

#include <QList>
#include <QString>

class QWidget;

#if defined(QW_COMPANION_BUILD)
#define QW_COMPANION_EXPORT __attribute__((visibility("default")))
#else
#define QW_COMPANION_EXPORT
#endif

namespace companion {

// True when this library fits the organizer's version and interface language
// (German-form upper-case name, e.g. "ENGLISCH"). The caller treats an
// exception from it like false.
QW_COMPANION_EXPORT bool TestCongruency(const QString &version, const QString &language);

// The welcome screen for a first start: modal, returns when the user closes it.
QW_COMPANION_EXPORT void ShowWelcome();

// The about screen, modal over `owner`; with `onTop` it stays above other
// windows (the caller's window has stepped out of the topmost band).
QW_COMPANION_EXPORT void ShowAbout(const QString &version, bool onTop, QWidget *owner);

// The page design chooser, modal over `owner`: every predefined page design as
// a picture of its fields, `current` highlighted. Returns the design code the
// user chose, or `current` when the dialog was cancelled. `fontName` is the
// dialog's font; with `onTop` it stays above other windows. `always` is passed
// set by the organizer and changes nothing.
QW_COMPANION_EXPORT int GetDesignPage(int current, const QString &fontName, bool onTop, bool always,
                                      QWidget *owner);

// The category design chooser, modal over `owner`: the eleven category designs
// as pictures of their pages, `current` (0 … 11, 0 = none) highlighted.
// Returns the chosen category design 1 … 11, or 0 for no change (cancelled).
QW_COMPANION_EXPORT int GetDesignCategory(int current, const QString &fontName, bool onTop, bool always,
                                          QWidget *owner);

// The appointment dialog, modal over `owner`, for a new entry or a change of
// `initial`. `result` gets the entry as confirmed, or `initial` with the
// subject "*Cancel*" when the dialog was cancelled. Typed text is one line
// of Windows-1252 characters.
inline const QString cancelledSubject = QStringLiteral("*Cancel*");
QW_COMPANION_EXPORT void GetDate(bool isNew, const QString &fontName, bool onTop, QWidget *owner,
                                 const TReminderDataRecord &initial, TReminderDataRecord &result);

// One date in the alarm window.
struct AlarmLine
{
    QString subject;
    QString dateText;
    QString timeText;
    QString location;
};

// The alarm window for `kind` "ALARM", "MISSED", "VORALARM" or "REPETITION":
// shown at once, on top, not modal; returns without waiting. `more` holds
// further dates shown in the same window (alarms missed together). The two
// integers after the count are kept for the callers and change nothing.
QW_COMPANION_EXPORT void ShowAlarm(const QString &kind, const QString &subject, const QString &dateText,
                                   const QString &timeText, const QString &location, int repetitionCount, int,
                                   int, const QString &fontName, QWidget *owner,
                                   const QList<AlarmLine> &more = {});

// The backup dialog over `owner` for the program folder's saved files.
QW_COMPANION_EXPORT void Backup(const QString &programFolder, const QString &fontName, bool onTop,
                                QWidget *owner);

// The configuration dialog over `owner`, opened on `page` ("Info", "Skins",
// "Plugins", "Reminder"). `action` gets what the organizer must read again:
// "Restore", "Restart", "LoadAll", "Configs", "Layout", "Calendar",
// "Reminder", or empty for nothing.
QW_COMPANION_EXPORT void ConfigIt(const QString &version, const QString &programFolder, const QString &page,
                                  QString &action, QWidget *owner);

// The print preview over `owner`, with its own print dialog (printers and
// printing to a PDF file). Scope "All": the category `categoryIndex` (1-60)
// as saved in its file in `programFolder`, under `categoryName`. Scope
// "RichEdit": only the field saved as RTF to `fieldFile` in `programFolder`,
// under `fieldCaption`. The notebook's size is the preview's first size;
// `fontName` the document's font. Reports nothing back: a file that cannot
// be read previews as an empty document under its name.
QW_COMPANION_EXPORT void PrintIt(int notebookWidth, int notebookHeight, const QString &programFolder,
                                 const QString &fieldFile, int categoryIndex, const QString &categoryName,
                                 const QString &scope, const QString &fontName, bool onTop,
                                 const QString &fieldCaption, QWidget *owner);

} // namespace companion
