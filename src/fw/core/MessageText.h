// A message's text made fit for a box: long words (paths) shortened in the middle, long lists cut.
#pragma once

#include <cstddef>
#include <string>

namespace fw {

// Past these a message box would lay out more than anyone reads, and slowly.
constexpr std::size_t kShownWordLength = 80;    // a path longer than this keeps its two ends
constexpr std::size_t kShownLineCount = 30;     // further lines are counted, not shown
constexpr std::size_t kDetailWordLength = 4096; // a path as long as the system allows, whole
constexpr std::size_t kDetailLength = 65536;

struct FittedMessage {
    std::string shown;   // the box's text
    std::string details; // the whole text for a "Details" part, or empty when shown is all of it
};

// Every run of characters without a space or line end longer than kShownWordLength keeps its first
// and last characters around a "…"; lines after the kShownLineCount-th are replaced by a line that
// counts them. The details hold the text with only what passes kDetailWordLength shortened, and no
// more than kDetailLength bytes. UTF-8 characters are never cut.
FittedMessage FitMessage(const std::string &text);

// text with each word longer than longest shortened in the middle to longest characters.
std::string ShortenLongWords(const std::string &text, std::size_t longest);

} // namespace fw
