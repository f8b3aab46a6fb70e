// The wait cursor: shown while a command works, counted so that nested users share one cursor.
#pragma once

namespace fw {

// Shows the wait cursor; each call needs one EndWaitCursor.
void BeginWaitCursor();
// Ends one BeginWaitCursor; the cursor goes once every begin has ended. Extra calls do nothing.
void EndWaitCursor();
// Shows the wait cursor again if it is still wanted (after a dialog replaced it).
void RestoreWaitCursor();
// How many begins have not ended yet.
int WaitCursorDepth();
// 1 while the wait cursor is on screen.
int IsWaitCursorShown();

// Begins the wait cursor for its lifetime, so that every path out of a command ends it.
class CWaitCursor {
public:
    CWaitCursor() { BeginWaitCursor(); }
    ~CWaitCursor() { EndWaitCursor(); }
    CWaitCursor(const CWaitCursor &) = delete;
    CWaitCursor &operator=(const CWaitCursor &) = delete;
    void Restore() { RestoreWaitCursor(); }
};

// Hides the wait cursor while a modal window runs, which needs the normal pointer, and shows
// it again afterwards if a command still wants it.
class WaitCursorPause {
public:
    WaitCursorPause();
    ~WaitCursorPause();
    WaitCursorPause(const WaitCursorPause &) = delete;
    WaitCursorPause &operator=(const WaitCursorPause &) = delete;

private:
    bool wasShown;
};

} // namespace fw
