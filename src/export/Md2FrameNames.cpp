// Runs of frames with one base name, numbered as Quake II's models number theirs.
#include "export/Md2FrameNames.h"

#include "mesh/Md2Format.h"

#include <algorithm>

namespace {

constexpr const char *kUnnamedBase = "frame";
// From this many frames on, a run's numbers take two digits.
constexpr std::int32_t kTwoDigitRun = 10;
constexpr std::size_t kMaxNameBytes = md2::kFrameNameSize - 1;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::int32_t DigitsOf(std::int32_t value) {
    std::int32_t digits = 1;
    for (; value >= 10; value /= 10)
        ++digits;
    return digits;
}

// Cuts text to at most size bytes without splitting a multibyte character.
std::string CutTo(const std::string &text, std::size_t size) {
    if (text.size() <= size)
        return text;
    std::size_t end = size;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

std::string Numbered(const std::string &base, std::int32_t number, std::int32_t digits) {
    std::string text = std::to_string(number);
    if (static_cast<std::int32_t>(text.size()) < digits)
        text.insert(0, static_cast<std::size_t>(digits) - text.size(), '0');
    return CutTo(base, kMaxNameBytes - std::min(text.size(), kMaxNameBytes)) + text;
}

Md2FrameBase PlainBase(const std::string &keyframeName) { return {Md2FrameBaseName(keyframeName), 0}; }

} // namespace

std::string Md2FrameBaseName(const std::string &keyframeName) {
    if (keyframeName.empty())
        return kUnnamedBase;
    std::size_t end = keyframeName.size();
    while (end > 0 && IsDigit(keyframeName[end - 1]))
        --end;
    return end > 0 ? keyframeName.substr(0, end) : keyframeName;
}

std::vector<std::string> NameMd2Frames(const std::vector<std::string> &keyframeNames) {
    return NameMd2Frames(keyframeNames, PlainBase);
}

std::vector<std::string> NameMd2Frames(const std::vector<std::string> &keyframeNames,
                                       Md2FrameBase (*baseOf)(const std::string &keyframeName)) {
    std::vector<Md2FrameBase> bases;
    bases.reserve(keyframeNames.size());
    for (const std::string &name : keyframeNames)
        bases.push_back(baseOf(name));
    return NameMd2FramesByBase(bases);
}

std::vector<std::string> NameMd2FramesByBase(const std::vector<Md2FrameBase> &bases) {
    std::vector<std::string> names;
    names.reserve(bases.size());
    std::size_t start = 0;
    while (start < bases.size()) {
        const Md2FrameBase &base = bases[start];
        std::size_t end = start + 1;
        while (end < bases.size() && bases[end].base == base.base)
            ++end;
        const std::int32_t length = static_cast<std::int32_t>(end - start);
        const std::int32_t byLength = length >= kTwoDigitRun ? DigitsOf(length) : 1;
        const std::int32_t digits = std::max(base.digits, byLength);
        for (std::int32_t number = 1; number <= length; ++number)
            names.push_back(Numbered(base.base, number, digits));
        start = end;
    }
    return names;
}
