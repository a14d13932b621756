#pragma once
// What the notebook asks of the search above it: back to idle when the
// user navigates, and the search boxes' place and text at the first start.

class SearchHooks
{
public:
    virtual ~SearchHooks() = default;
    virtual void setIdle() = 0;
    virtual void prepareSearchBoxes() = 0;
    // The settings changed (the frame search box's corner among them).
    virtual void userDataLayoutChanged() {}
};
