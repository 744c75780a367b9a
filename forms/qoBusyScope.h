#pragma once

// Holds a window's busy flag (Busy, Printing, Cancelling) for one handler: set on entry and
// cleared on every way out, so an error or an early return never leaves the window deaf.
class TqoBusyScope {
public:
    explicit TqoBusyScope(bool& Flag) : flag_(Flag) { flag_ = true; }
    ~TqoBusyScope() { flag_ = false; }
    TqoBusyScope(const TqoBusyScope&) = delete;
    TqoBusyScope& operator=(const TqoBusyScope&) = delete;

private:
    bool& flag_;
};
