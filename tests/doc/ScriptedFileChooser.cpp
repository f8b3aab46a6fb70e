// The scripted file chooser: installed for its lifetime, one answer per dialog.
#include "ScriptedFileChooser.h"

#include "fw/dialogs/WaitCursor.h"

#include <utility>

namespace docdoubles {

ScriptedFileChooser::ScriptedFileChooser(std::vector<std::string> scriptedAnswers)
    : answers(std::move(scriptedAnswers)), previous(fw::SetFileChooser(this)) {}

ScriptedFileChooser::~ScriptedFileChooser() { fw::SetFileChooser(previous); }

std::string ScriptedFileChooser::ChooseFileToOpen(const std::string &filter, const std::string &defaultExtension) {
    const std::size_t index = calls.size();
    calls.push_back({filter, defaultExtension, fw::WaitCursorDepth()});
    return index < answers.size() ? answers[index] : std::string();
}

} // namespace docdoubles
