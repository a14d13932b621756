#pragma once
// The program around the to-do window: one running copy per user, the
// program folder, the start parameters, the restart.

class QApplication;

int runChorepad(QApplication &app);
