// Text prompts: the installed hook, else a one-line input dialog.
#include "fw/docview/TextPrompt.h"

#include "fw/dialogs/WaitCursor.h"

#include <QInputDialog>

namespace fw {

namespace {

TextPromptHook currentHook;

} // namespace

TextPromptHook SetTextPromptHook(TextPromptHook hook) {
    // The old hook is moved out before the new one goes in, so a caller can put it back by passing
    // the result in again.
    TextPromptHook previous = std::move(currentHook);
    currentHook = std::move(hook);
    return previous;
}

std::optional<std::string> PromptText(const TextPromptRequest &request) {
    if (currentHook)
        return currentHook(request);
    // The pause lasts until the function returns, which covers the whole dialog.
    WaitCursorPause pause;
    bool accepted = false;
    const QString text =
        QInputDialog::getText(nullptr, QString::fromStdString(request.title), QString::fromStdString(request.label),
                              QLineEdit::Normal, QString::fromStdString(request.text), &accepted);
    // Cancelling stays distinct from accepting a blank field, which answers an empty string.
    if (!accepted)
        return std::nullopt;
    return text.trimmed().toStdString();
}

} // namespace fw
