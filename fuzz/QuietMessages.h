// Swallows the readers' message boxes during fuzzing, answering OK as a user would.
#pragma once

#include "fw/core/Messages.h"

class CQuietMessages : public fw::MessageSink {
public:
    CQuietMessages() { fw::SetMessageSink(this); }
    ~CQuietMessages() override { fw::SetMessageSink(nullptr); }
    CQuietMessages(const CQuietMessages &) = delete;
    CQuietMessages &operator=(const CQuietMessages &) = delete;

    int Show(const std::string &, unsigned) override { return fw::kIdOk; }
};
