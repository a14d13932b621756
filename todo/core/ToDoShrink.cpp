#include "todo/core/ToDoShrink.h"

#include <algorithm>

void ToDoShrink::start(int left, int clientWidth, int minimumClientWidth)
{
    if (state == WINDOW_EXPANDED) {
        openLeft = left;
        openWidth = clientWidth;
        targetWidth = minimumClientWidth;
        targetLeft = left + clientWidth - targetWidth;
        state = WINDOW_COLLAPSING;
    } else {
        targetWidth = openWidth;
        targetLeft = left + clientWidth - openWidth;
        state = WINDOW_EXPANDING;
    }
}

bool ToDoShrink::tick(int &left, int &clientWidth)
{
    if (state == WINDOW_COLLAPSING) {
        if (targetWidth + kStep < clientWidth) {
            left += kStep;
            clientWidth -= kStep;
            return false;
        }
        state = WINDOW_COLLAPSED;
        left = targetLeft;
        clientWidth = targetWidth;
        return true;
    }
    if (state == WINDOW_EXPANDING) {
        if (clientWidth < targetWidth - kStep) {
            left -= kStep;
            clientWidth = std::min(clientWidth + kStep, targetWidth);
            return false;
        }
        state = WINDOW_EXPANDED;
        left = targetLeft;
        clientWidth = targetWidth;
        return true;
    }
    return true;
}
