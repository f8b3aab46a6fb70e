// Modal message boxes by text or by string-table number, behind a replaceable sink.
#pragma once

#include <string>

namespace fw {

// Style bits of a message box (button set, icon, modality).
enum MessageStyle : unsigned {
    kMbOk = 0x0,
    kMbOkCancel = 0x1,
    kMbYesNoCancel = 0x3,
    kMbYesNo = 0x4,
    kMbIconError = 0x10,
    kMbIconQuestion = 0x20,
    kMbIconWarning = 0x30,
    kMbIconInformation = 0x40,
    kMbSystemModal = 0x1000,
};

// Button that closed a message box.
enum MessageAnswer : int { kIdOk = 1, kIdCancel = 2, kIdYes = 6, kIdNo = 7 };

// Where message boxes go: the application installs a window-based sink, tests a recorder.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual int Show(const std::string &text, unsigned style) = 0;
};

// Installs sink (not owned); answers the previous one. Null restores the default,
// which prints to standard error and answers kIdOk.
MessageSink *SetMessageSink(MessageSink *sink);

int MessageBox(const std::string &text, unsigned style = kMbOk);
int MessageBoxById(unsigned stringId, unsigned style = kMbOk);

} // namespace fw
