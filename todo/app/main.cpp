// Chorepad: one to-do window per user, its list kept beside the program.
#include "todo/ToDoApp.h"

int main(int argc, char **argv)
{
    ToDoApplication app(argc, argv);
    return runChorepad(app);
}
