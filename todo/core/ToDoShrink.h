#pragma once
// The sliding collapse and expand of the to-do window, one 10-ms tick at a
// time: the right edge stays where it is while the width runs to its target.

enum TListWindowState {
    WINDOW_COLLAPSED = 0,
    WINDOW_EXPANDING = 1,
    WINDOW_EXPANDED = 2,
    WINDOW_COLLAPSING = 3,
    WINDOW_NOTSETUP = 4,
};

struct ToDoShrink
{
    TListWindowState state = WINDOW_NOTSETUP;
    int targetWidth = 0;
    int targetLeft = 0;
    int openLeft = 0;
    int openWidth = 0;

    // Starts collapsing from an open window, or expanding from any other state.
    void start(int left, int clientWidth, int minimumClientWidth);
    // One tick; moves left and width. True when the animation ended on this tick.
    bool tick(int &left, int &clientWidth);
    bool running() const { return state == WINDOW_COLLAPSING || state == WINDOW_EXPANDING; }

    static constexpr int kStep = 20;
    static constexpr int kIntervalMs = 10;
};
