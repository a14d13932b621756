#pragma once
// Chorepad's texts for the plug-ins' info dialog.

#include "plugin-common/TShowInfoDialog.h"

TInfoTexts toDoInfoTexts();
