// Word and line limits for message boxes, counted in UTF-8 characters.
#include "fw/core/MessageText.h"

#include <algorithm>
#include <cstring>

namespace fw {

namespace {

constexpr const char *kEllipsis = "\xE2\x80\xA6"; // "…"

constexpr const char *kBreaks = " \n\t\r";

bool IsBreak(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; }

// Where the word at at ends: the library's scan, many bytes at a time, for paths of megabytes.
std::size_t WordEnd(const std::string &text, std::size_t at) {
    while (at < text.size()) {
        at += std::strcspn(text.c_str() + at, kBreaks);
        if (at >= text.size() || text[at] != '\0')
            return at;
        ++at; // a zero byte inside the text belongs to its word
    }
    return text.size();
}
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Byte offsets of the first count characters' end and of the last count characters' start in word.
std::size_t PrefixBytes(const std::string &text, std::size_t begin, std::size_t end, std::size_t count) {
    std::size_t at = begin;
    for (std::size_t n = 0; n < count && at < end; ++n)
        for (++at; at < end && IsContinuation(static_cast<unsigned char>(text[at]));)
            ++at;
    return at;
}

std::size_t SuffixStart(const std::string &text, std::size_t begin, std::size_t end, std::size_t count) {
    std::size_t at = end;
    for (std::size_t n = 0; n < count && at > begin; ++n)
        for (--at; at > begin && IsContinuation(static_cast<unsigned char>(text[at]));)
            --at;
    return at;
}

std::size_t CharacterCount(const std::string &text, std::size_t begin, std::size_t end, std::size_t enough) {
    std::size_t count = 0;
    for (std::size_t at = begin; at < end && count <= enough; ++at)
        count += IsContinuation(static_cast<unsigned char>(text[at])) ? 0 : 1;
    return count;
}

} // namespace

std::string ShortenLongWords(const std::string &text, std::size_t longest) {
    std::string out;
    out.reserve(std::min(text.size(), std::size_t(1) << 20));
    std::size_t at = 0;
    while (at < text.size()) {
        if (IsBreak(text[at])) {
            out += text[at++];
            continue;
        }
        const std::size_t end = WordEnd(text, at);
        if (CharacterCount(text, at, end, longest) <= longest) {
            out.append(text, at, end - at);
        } else {
            const std::size_t keep = longest > 1 ? (longest - 1) / 2 : 0;
            const std::size_t head = PrefixBytes(text, at, end, keep);
            const std::size_t tail = SuffixStart(text, at, end, longest - 1 - keep);
            out.append(text, at, head - at);
            out += kEllipsis;
            out.append(text, tail, end - tail);
        }
        at = end;
    }
    return out;
}

FittedMessage FitMessage(const std::string &text) {
    FittedMessage fitted;
    // One pass over the whole text; the shown text is made from what it left, which is short
    // wherever the text was long for its words.
    std::string details = ShortenLongWords(text, kDetailWordLength);
    std::string shown = ShortenLongWords(details, kShownWordLength);
    std::size_t lines = 0;
    for (std::size_t at = 0; at < shown.size(); ++at) {
        if (shown[at] != '\n' || ++lines < kShownLineCount)
            continue;
        std::size_t more = 0;
        for (std::size_t rest = at + 1; rest < shown.size(); ++rest)
            more += shown[rest] == '\n' ? 1 : 0;
        ++more; // the line after the last line end
        shown.resize(at);
        shown += "\n(" + std::to_string(more) + (more == 1 ? " more line" : " more lines") + " in the details)";
        break;
    }
    fitted.shown = std::move(shown);
    if (fitted.shown != text) {
        fitted.details = std::move(details);
        if (fitted.details.size() > kDetailLength) {
            std::size_t cut = kDetailLength;
            while (cut > 0 && IsContinuation(static_cast<unsigned char>(fitted.details[cut])))
                --cut;
            fitted.details.resize(cut);
            fitted.details += kEllipsis;
        }
    }
    return fitted;
}

} // namespace fw
