// Bones file text: one attribute per line, numbers in the C locale's notation, ASSIGN lists cut into short lines.
#include "samplegen/BonesWriter.h"

#include "samplegen/FileOutput.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace {

constexpr std::size_t kIndicesPerAssignLine = 16;
constexpr const char *kHeaderLine = "BONES";

bool HasLineBreak(const std::string &text) { return text.find_first_of("\r\n") != std::string::npos; }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

// Readers trim the value of a NAME line, so blanks at its ends would not come back.
bool NameSurvivesReading(const std::string &name) {
    if (HasLineBreak(name))
        return false;
    return name.empty() || (!IsBlank(name.front()) && !IsBlank(name.back()));
}

bool TextsSurviveReading(const BoneSection &section) {
    if (HasLineBreak(section.remark) || !NameSurvivesReading(section.name))
        return false;
    return std::none_of(section.comments.begin(), section.comments.end(), HasLineBreak);
}

// Shortest fixed-point text that reads back as the same float (sscanf's "%f" takes exponents too, but
// people read these files). snprintf keeps the C locale's decimal point: nothing here changes the locale.
std::string Number(float value) {
    const double exact = static_cast<double>(value + 0.0f); // no "-0"
    constexpr int kMostDecimals = 9;
    char text[64];
    for (int decimals = 0; decimals <= kMostDecimals; ++decimals) {
        std::snprintf(text, sizeof text, "%.*f", decimals, exact);
        float back = 0.0f;
        if (std::sscanf(text, "%f", &back) == 1 && back == value)
            return text;
    }
    std::snprintf(text, sizeof text, "%.9g", exact);
    return text;
}

void PutLine(std::string &out, const std::string &line) {
    out += line;
    out += '\n';
}

void PutVector(std::string &out, const char *keyword, const std::optional<SampleVec3> &value) {
    if (value)
        PutLine(out, std::string(keyword) + " " + Number(value->x) + " " + Number(value->y) + " " + Number(value->z));
}

void PutAssign(std::string &out, const std::vector<std::int32_t> &indices) {
    for (std::size_t first = 0; first < indices.size(); first += kIndicesPerAssignLine) {
        std::string line = "ASSIGN";
        const std::size_t last = std::min(indices.size(), first + kIndicesPerAssignLine);
        for (std::size_t i = first; i < last; ++i)
            line += " " + std::to_string(indices[i]);
        PutLine(out, line);
    }
}

void PutSection(std::string &out, const BoneSection &section, const std::optional<std::size_t> &number) {
    PutLine(out, section.remark.empty() ? "#" : "# " + section.remark);
    for (const std::string &comment : section.comments)
        PutLine(out, "; " + comment);
    if (!section.name.empty())
        PutLine(out, "NAME " + section.name);
    PutLine(out, "ID " + std::to_string(section.id));
    if (number)
        PutLine(out, "NUMBER " + std::to_string(*number));
    if (section.parent)
        PutLine(out, "PARENT " + std::to_string(*section.parent));
    PutVector(out, "TRANS", section.trans);
    PutVector(out, "ROT", section.rot);
    PutVector(out, "ROT_MIN", section.rotMin);
    PutVector(out, "ROT_MAX", section.rotMax);
    PutVector(out, "SCALE", section.scale);
    PutAssign(out, section.assign);
}

bool AssignIndicesValid(const BoneSection &section) {
    return std::all_of(section.assign.begin(), section.assign.end(), [](std::int32_t index) { return index >= 0; });
}

// PARENT finds only bones already in the tree: the root, and earlier bones whose own PARENT was found.
bool LinksResolve(const BonesFileModel &model) {
    if (model.root.parent || !model.root.assign.empty())
        return false;
    std::set<std::int32_t> linkedIds{model.root.id};
    for (std::size_t i = 0; i < model.bones.size(); ++i) {
        const BoneSection &bone = model.bones[i];
        // ASSIGN in the default bone's own section would leave its vertices on no bone.
        if (i == 0 && !bone.assign.empty())
            return false;
        if (!bone.parent)
            continue;
        if (linkedIds.count(*bone.parent) == 0)
            return false;
        linkedIds.insert(bone.id);
    }
    return true;
}

} // namespace

std::int32_t FormatBonesFile(const BonesFileModel &model, std::string &out) {
    if (!TextsSurviveReading(model.root) || !LinksResolve(model))
        return 0;
    if (std::any_of(model.headerComments.begin(), model.headerComments.end(), HasLineBreak))
        return 0;
    for (const BoneSection &bone : model.bones)
        if (!TextsSurviveReading(bone) || !AssignIndicesValid(bone))
            return 0;

    std::string text;
    PutLine(text, kHeaderLine);
    for (const std::string &comment : model.headerComments)
        PutLine(text, "; " + comment);
    PutSection(text, model.root, model.bones.size());
    for (const BoneSection &bone : model.bones)
        PutSection(text, bone, std::nullopt);
    out.swap(text);
    return 1;
}

std::int32_t WriteBonesFile(const std::string &path, const BonesFileModel &model) {
    std::string text;
    if (!FormatBonesFile(model, text))
        return 0;
    return WriteFileText(path, text);
}
