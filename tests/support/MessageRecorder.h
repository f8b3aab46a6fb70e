// Records message boxes and status texts instead of showing them; answers a chosen button.
#pragma once

#include "fw/core/Messages.h"
#include "fw/core/StatusText.h"

#include <string>
#include <vector>

namespace testsupport {

struct RecordedMessage {
    std::string text;
    unsigned style;
};

// Installs itself for its lifetime and restores the previous sinks afterwards.
class MessageRecorder : public fw::MessageSink, public fw::StatusSink {
public:
    explicit MessageRecorder(bool withStatusSink = true) {
        previousMessages = fw::SetMessageSink(this);
        if (withStatusSink)
            previousStatus = fw::SetStatusSink(this);
        ownsStatus = withStatusSink;
    }
    ~MessageRecorder() override {
        fw::SetMessageSink(previousMessages);
        if (ownsStatus)
            fw::SetStatusSink(previousStatus);
    }

    int Show(const std::string &text, unsigned style) override {
        messages.push_back({text, style});
        return answer;
    }
    void SetStatusText(const std::string &text) override { statusTexts.push_back(text); }

    std::vector<RecordedMessage> messages;
    std::vector<std::string> statusTexts;
    int answer = fw::kIdOk;

private:
    fw::MessageSink *previousMessages = nullptr;
    fw::StatusSink *previousStatus = nullptr;
    bool ownsStatus = false;
};

} // namespace testsupport
