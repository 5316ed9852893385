#pragma once

// A screen reader at work for the length of a test: Qt's accessibility active, as the desktop's
// bridge makes it once an assistive tool listens, so the widgets tell it what changes and the
// interfaces it asks for are kept; what it would hear goes nowhere.
class ActiveScreenReader {
public:
    ActiveScreenReader();
    ~ActiveScreenReader();
    ActiveScreenReader(const ActiveScreenReader &) = delete;
    ActiveScreenReader &operator=(const ActiveScreenReader &) = delete;
};
