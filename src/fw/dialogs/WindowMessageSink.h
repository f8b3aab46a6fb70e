// Message boxes as modal windows: the sink the application installs at start.
#pragma once

#include "fw/core/Messages.h"

namespace fw {

// Shows each message in a modal box captioned with the application's title; the style bits
// choose the buttons and the icon, kMbSystemModal also keeps the box above every window.
class WindowMessageSink : public MessageSink {
public:
    int Show(const std::string &text, unsigned style) override;
};

// Makes a process-wide WindowMessageSink the message sink; answers the previous sink.
MessageSink *InstallWindowMessageSink();

} // namespace fw
