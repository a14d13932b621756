// Chorepad: one to-do window per user, its list kept beside the program.
#include "todo/ToDoApp.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return runChorepad(app);
}
