// Text helpers on std::string: trimming, upper-casing, search and printf-style formatting.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fw {

// The part of text without its leading (or trailing) white space, as a view into text.
std::string_view TrimLeftView(std::string_view text);
std::string_view TrimRightView(std::string_view text);
std::string TrimLeft(const std::string &text);
std::string TrimRight(const std::string &text);
std::string Trim(const std::string &text);
std::string ToUpper(const std::string &text);
// Index of the first occurrence of what in text at or after start, or -1.
int Find(const std::string &text, const std::string &what, int start = 0);
// text with "%1" to "%9" replaced by the arguments in one pass (an argument's own "%2" stays);
// a number without an argument stays as it is.
std::string FillPlaceholders(const std::string &text, const std::vector<std::string> &arguments);

std::string Format(const char *format, ...) __attribute__((format(printf, 1, 2)));

} // namespace fw
