#pragma once
// The timer's texts for the shared info dialog.

#include "plugin-common/TShowInfoDialog.h"

TInfoTexts timerInfoTexts();

// The language the timer shows its info dialog in.
inline const QString kTimerLanguage = QStringLiteral("English");
