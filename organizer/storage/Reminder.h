#pragma once
// The reminder configuration and the reminder entries: plain records filled
// by the reminder file readers and kept for the whole run.

#include <QList>
#include <QRect>
#include <QString>

#include <array>

enum TReminderConfigInternalLoadSaveState {
    REMINDERCONFIG_LOADSAVEOKAY = 0,
    REMINDERCONFIG_ERRORLOCKED = 1,
    REMINDERCONFIG_ERRORNOTEXISTS = 2,
    REMINDERCONFIG_ERRORINDEX = 3,
};

enum TPreviewFieldShow { ALWAYSVISIBLE = 0, INTELLIGENTVISIBLE = 1, NEVERVISIBLE = 2 };
enum TPreviewFieldShowEntry {
    TOPENTRY = 0,
    TOPENTRYMEDIUM = 1,
    TOPENTRYHIGH = 2,
    NEXTDUEENTRY = 3,
    NEXTDUEENTRYMEDIUM = 4,
    NEXTDUEENTRYHIGH = 5,
};

enum TReminderAlarmType { OFF = 0, POPUP = 1, OVENCHIME = 2, MYOWN = 3 };
enum TReminderAlarmRepeat { ATDATE = 0, BEFORE = 1, BOTH = 2 };
enum TReminderRepetitionTerm { NONE = 0, DAILY = 1, WEEKLY = 2, MONTHLY = 3, YEARLY = 4 };
enum TReminderHasBeenReminded { NOTALARMED = 0, WARNED = 1, ALARMED = 2 };

constexpr int reminderColumnCount = 5; // Date, Time, Subject, Location, Priority

struct TReminderConfig
{
    // Index 0 is column 1 (Date) ... index 4 is column 5 (Priority).
    std::array<bool, reminderColumnCount> reminderConfigColumnVisible{true, true, true, false, true};
    std::array<int, reminderColumnCount> reminderConfigColumnWidth{288, 36, 211, -1, 150};
    std::array<int, reminderColumnCount> reminderConfigColumnSequenceNumber{1, 2, 3, 4, 5};
    bool reminderConfigColumnGrid = true;
    QRect reminderConfigEnterDateDialogPosition{0, 3081, 4839, 4952};
    QRect reminderConfigMainReminderPosition{5262, 0, 4621, 10000};
    QRect reminderConfigPreviewPosition{2350, 9722, 5434, 278};
    TPreviewFieldShow reminderConfigPreviewFieldShow = ALWAYSVISIBLE;
    TPreviewFieldShowEntry reminderConfigPreviewFieldShowEntry = TOPENTRYMEDIUM;
    int reminderConfigPreviewFieldBeforeMinutes = 0;
    int reminderConfigPreviewFieldBeforeHours = 0;
    int reminderConfigPreviewFieldBeforeDays = 2;
    int reminderConfigPreviewFieldFontSize = 0;
    int reminderConfigFontSizeMainReminder = 0;
    int reminderConfigFontSizeAlarmDialog = 0;
    bool reminderConfigReminderVisible = false;
    TReminderConfigInternalLoadSaveState reminderConfigInternalLoadSaveState = REMINDERCONFIG_LOADSAVEOKAY;

    bool operator==(const TReminderConfig &) const = default;
};

struct TReminderDataRecord
{
    int reminderYear = 0;
    int reminderMonth = 1;
    int reminderDay = 1;
    int reminderHour = 0;
    int reminderMinute = 0;
    QString reminderSubject;
    QString reminderLocation;
    QString reminderPriority = QStringLiteral("Normal"); // "High", "Normal" or "Low"
    TReminderAlarmType reminderAlarmType = OFF;
    int reminderAlarmBeforeDays = 0;
    int reminderAlarmBeforeHours = 0;
    int reminderAlarmBeforeMins = 0;
    TReminderAlarmRepeat reminderAlarmRepeat = ATDATE;
    QString reminderCategory = QStringLiteral("Category");
    QString reminderPage = QStringLiteral("Page");
    QString reminderField = QStringLiteral("Field");
    TReminderRepetitionTerm reminderRepetitionTerm = NONE;
    QString reminderRepetitionDetail;
    int reminderBirthYear = 0;
    QString reminderFree1 = QStringLiteral("Free1");
    QString reminderFree2 = QStringLiteral("Free2");
    // In memory only, never stored.
    TReminderHasBeenReminded reminderHasBeenReminded = NOTALARMED;

    bool operator==(const TReminderDataRecord &) const = default;
};

using TReminderDataRecords = QList<TReminderDataRecord>;
