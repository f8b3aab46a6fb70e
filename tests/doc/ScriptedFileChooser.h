// Answers the file-open dialogs from a script and records what each dialog was asked with.
#pragma once

#include "fw/dialogs/FileDialog.h"

#include <string>
#include <vector>

namespace docdoubles {

class ScriptedFileChooser : public fw::FileChooser {
public:
    struct Call {
        std::string filter;
        std::string defaultExtension;
        int waitCursorDepth; // begins not yet ended while the dialog ran
    };

    // answers in dialog order; an empty answer, or running out of answers, is a cancel.
    explicit ScriptedFileChooser(std::vector<std::string> answers);
    ~ScriptedFileChooser() override;
    ScriptedFileChooser(const ScriptedFileChooser &) = delete;
    ScriptedFileChooser &operator=(const ScriptedFileChooser &) = delete;

    std::string ChooseFileToOpen(const std::string &filter, const std::string &defaultExtension) override;

    std::vector<Call> calls;

private:
    std::vector<std::string> answers;
    fw::FileChooser *previous;
};

} // namespace docdoubles
