// Message boxes through the installed sink; a console fallback before any window exists.
#include "fw/core/Messages.h"

#include "fw/core/StringTable.h"

#include <cstdio>

namespace fw {

namespace {

class ConsoleSink : public MessageSink {
public:
    int Show(const std::string &text, unsigned) override {
        std::fprintf(stderr, "%s\n", text.c_str());
        return kIdOk;
    }
};

ConsoleSink consoleSink;
MessageSink *currentSink = &consoleSink;

} // namespace

MessageSink *SetMessageSink(MessageSink *sink) {
    MessageSink *previous = currentSink == &consoleSink ? nullptr : currentSink;
    currentSink = sink ? sink : &consoleSink;
    return previous;
}

int MessageBox(const std::string &text, unsigned style) { return currentSink->Show(text, style); }

int MessageBoxById(unsigned stringId, unsigned style) { return MessageBox(LoadString(stringId), style); }

} // namespace fw
