// The dark lights' names in one line, and the status bar told of them only when they change.
#include "ui/DarkLightsWarning.h"

#include "fw/core/StatusText.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "res/ResourceIds.h"
#include "scene/Light.h"

namespace {

// Names shown before the rest are counted: a status line has room for a few.
constexpr std::size_t kNamesShown = 3;

std::string Quoted(const std::string &name) { return "\"" + name + "\""; }

// "a", "a" and "b", "a", "b" and "c", "a", "b", "c" and 2 more.
std::string NameList(const std::vector<const CLight *> &lights) {
    const std::size_t count = lights.size();
    const std::size_t named = count <= kNamesShown + 1 ? count : kNamesShown;
    std::string text;
    for (std::size_t i = 0; i < named; ++i) {
        if (i > 0)
            text += i + 1 == named && named == count ? " and " : ", ";
        text += Quoted(lights[i]->name);
    }
    if (named < count)
        text += " and " + std::to_string(count - named) + " more";
    return text;
}

} // namespace

std::string DarkLightsText(const std::vector<CSceneObject *> &objects) {
    const std::vector<const CLight *> dark = LightsLeftDark(objects);
    if (dark.empty())
        return std::string();
    return fw::FillPlaceholders(fw::LoadString(IDS_LIGHTS_LEFT_OUT),
                                {std::to_string(dark.size() + scene::kMostLightsOn), NameList(dark)});
}

void CDarkLightsWarning::Show(const std::string &text) {
    if (text == shown)
        return;
    shown = text;
    // An empty text puts the status bar's idle words back.
    if (fw::HasStatusSink())
        fw::SetStatusText(text);
}
