#pragma once
// The program around the to-do window: one running copy per user and session,
// the program folder, the start parameters, the restart.

#include "platform/desktop/LastResortApplication.h"
#include "todo/ToDoMessages.h"

// The shared last net for errors no handler caught: they are shown above the
// always-on-top window, and the program runs on.
class ToDoApplication : public LastResortApplication
{
    Q_OBJECT
public:
    ToDoApplication(int &argc, char **argv);

private:
    ToDoMessageBoxes m_boxes{nullptr};
};

int runChorepad(QApplication &app);
