// A progress dialog for a wait with a time limit: it shows after a moment, and Cancel ends the wait.
#pragma once

#include <memory>
#include <string>

class QProgressDialog;

namespace fw {

class CProgressWait {
public:
    explicit CProgressWait(const std::string &label);
    ~CProgressWait();
    CProgressWait(const CProgressWait &) = delete;
    CProgressWait &operator=(const CProgressWait &) = delete;

    // Shows the time waited against the limit and lets the dialog answer; false once the user
    // cancelled. Without a window system (a test's core application) it only answers true.
    bool Update(int elapsedMs, int limitMs);

private:
    std::unique_ptr<QProgressDialog> dialog;
};

} // namespace fw
