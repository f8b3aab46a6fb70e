// Messages of each file held until it is known whether it opened; the failed files' shown as one.
#include "fw/docview/FileListOpen.h"

#include "fw/core/Messages.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "res/ResourceIds.h"

#include <utility>

namespace fw {

namespace {

constexpr unsigned kButtonMask = 0xF;

// Holds plain messages (an OK button only) back; anything that asks goes through at once.
class HeldMessages : public MessageSink {
public:
    HeldMessages() : previous(SetMessageSink(this)) {}
    ~HeldMessages() override { SetMessageSink(previous); }
    HeldMessages(const HeldMessages &) = delete;
    HeldMessages &operator=(const HeldMessages &) = delete;

    int Show(const std::string &text, unsigned style) override {
        if ((style & kButtonMask) != kMbOk)
            return Pass(text, style);
        held.push_back({text, style});
        return kIdOk;
    }
    // The held messages, shown now as they would have been.
    void Release() {
        for (const Held &message : Take())
            Pass(message.text, message.style);
    }
    std::vector<std::string> TakeTexts() {
        std::vector<std::string> texts;
        for (const Held &message : Take())
            texts.push_back(message.text);
        return texts;
    }

private:
    struct Held {
        std::string text;
        unsigned style;
    };
    std::vector<Held> Take() { return std::exchange(held, {}); }
    int Pass(const std::string &text, unsigned style) {
        SetMessageSink(previous);
        const int answer = MessageBox(text, style);
        SetMessageSink(this);
        return answer;
    }

    MessageSink *previous;
    std::vector<Held> held;
};

} // namespace

int OpenFileList(const std::vector<std::string> &paths, const std::function<CDocument *(const std::string &)> &open) {
    if (paths.size() == 1)
        return open(paths.front()) ? 1 : 0;
    int opened = 0;
    std::vector<std::string> failures;
    {
        HeldMessages held;
        for (const std::string &path : paths) {
            if (open(path)) {
                ++opened;
                held.Release();
                continue;
            }
            std::vector<std::string> texts = held.TakeTexts();
            // A refusal without words of its own still names the file.
            if (texts.empty())
                texts.push_back(FillPlaceholders(LoadString(IDP_FAILED_TO_OPEN_DOC), {path}));
            for (std::string &text : texts)
                failures.push_back(std::move(text));
        }
    }
    if (!failures.empty()) {
        std::string text = FillPlaceholders(
            LoadString(IDS_FILES_NOT_OPENED),
            {std::to_string(paths.size() - static_cast<std::size_t>(opened)), std::to_string(paths.size())});
        for (const std::string &failure : failures)
            text += "\n\n" + failure;
        MessageBox(text, kMbOk | kMbIconWarning);
    }
    return opened;
}

} // namespace fw
