// Status text forwarded to the installed sink.
#include "fw/core/StatusText.h"

namespace fw {

namespace {
StatusSink *currentSink = nullptr;
}

StatusSink *SetStatusSink(StatusSink *sink) {
    StatusSink *previous = currentSink;
    currentSink = sink;
    return previous;
}

bool HasStatusSink() { return currentSink != nullptr; }

void SetStatusText(const std::string &text) {
    if (currentSink)
        currentSink->SetStatusText(text);
}

} // namespace fw
