// Answers file-open dialogs from a script of paths and records what each dialog was asked.
#pragma once

#include "fw/dialogs/FileDialog.h"

#include <deque>
#include <string>
#include <vector>

namespace testsupport {

struct RecordedFileRequest {
    std::string filter;
    std::string defaultExtension;
};

// Installs itself for its lifetime (link marovex_fw). Each dialog takes the next answer, as if
// typed by the user; once the answers run out, dialogs are cancelled (an empty answer).
class FileChooserRecorder : public fw::FileChooser {
public:
    explicit FileChooserRecorder(std::vector<std::string> answers = {})
        : answers(answers.begin(), answers.end()), previous(fw::SetFileChooser(this)) {}
    ~FileChooserRecorder() override { fw::SetFileChooser(previous); }
    FileChooserRecorder(const FileChooserRecorder &) = delete;
    FileChooserRecorder &operator=(const FileChooserRecorder &) = delete;

    std::string ChooseFileToOpen(const std::string &filter, const std::string &defaultExtension) override {
        requests.push_back({filter, defaultExtension});
        if (answers.empty())
            return std::string();
        std::string answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::deque<std::string> answers;
    std::vector<RecordedFileRequest> requests;

private:
    fw::FileChooser *previous;
};

} // namespace testsupport
