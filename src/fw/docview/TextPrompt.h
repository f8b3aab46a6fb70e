// Asking the user for one line of text, behind a hook that tests can answer.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace fw {

struct TextPromptRequest {
    std::string title;
    std::string label; // the question above the field
    std::string text;  // what the field starts with
};

// Answers the text entered, or nothing when the user cancelled.
using TextPromptHook = std::function<std::optional<std::string>(const TextPromptRequest &)>;

// Installs hook (empty restores the dialog); answers the previous one.
TextPromptHook SetTextPromptHook(TextPromptHook hook);
std::optional<std::string> PromptText(const TextPromptRequest &request);

} // namespace fw
