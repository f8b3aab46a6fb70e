// Text into the main window's message pane, behind a replaceable sink.
#pragma once

#include <string>

namespace fw {

class StatusSink {
public:
    virtual ~StatusSink() = default;
    virtual void SetStatusText(const std::string &text) = 0;
};

// Installs sink (not owned; null when no main window exists); answers the previous one.
StatusSink *SetStatusSink(StatusSink *sink);
// True when a main window (sink) exists.
bool HasStatusSink();
// Shows text in the first status pane; does nothing without a main window.
void SetStatusText(const std::string &text);

} // namespace fw
