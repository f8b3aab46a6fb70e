// The status bar's word on lights left dark: which lights it names, and that it is said only when it changes.
#include "MessageRecorder.h"

#include "scene/Light.h"
#include "ui/DarkLightsWarning.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Lights named "L1", "L2"..., on where pattern has '1'; a plain object where it has 'o'.
class Scene {
public:
    explicit Scene(const std::string &pattern) {
        int number = 0;
        for (char c : pattern) {
            if (c == 'o') {
                owned.push_back(std::make_unique<CSceneObject>());
                continue;
            }
            auto light = std::make_unique<CLight>();
            light->name = "L" + std::to_string(++number);
            light->on = c == '1';
            owned.push_back(std::move(light));
        }
        for (const auto &object : owned)
            objects.push_back(object.get());
    }
    std::vector<CSceneObject *> objects;

private:
    std::vector<std::unique_ptr<CSceneObject>> owned;
};

struct DarkCase {
    const char *what;
    const char *pattern;
    const char *text; // empty: no warning
};

TEST(DarkLights, NamesTheLightsOnPastTheEighth) {
    const DarkCase cases[] = {
        {"none", "", ""},
        {"eight on", "11111111", ""},
        {"eight on among others off", "1010101010101010", ""},
        {"nine on", "111111111", "9 lights are on and only 8 can light the scene; left dark: \"L9\"."},
        {"nine on, an object and a light off among them", "11o110111011",
         "9 lights are on and only 8 can light the scene; left dark: \"L11\"."},
        {"two past", "1111111111", "10 lights are on and only 8 can light the scene; left dark: \"L9\" and \"L10\"."},
        {"four past, all named", "111111111111",
         "12 lights are on and only 8 can light the scene; left dark: \"L9\", \"L10\", \"L11\" and \"L12\"."},
        {"five past, three named", "1111111111111",
         "13 lights are on and only 8 can light the scene; left dark: \"L9\", \"L10\", \"L11\" and 2 more."},
    };
    for (const DarkCase &c : cases) {
        Scene scene(c.pattern);
        EXPECT_EQ(DarkLightsText(scene.objects), c.text) << c.what;
    }
}

TEST(DarkLights, TheStatusBarHearsOnlyOfChanges) {
    testsupport::MessageRecorder recorder;
    CDarkLightsWarning warning;
    // Nothing dark from the start: nothing said.
    warning.Show("");
    EXPECT_TRUE(recorder.statusTexts.empty());
    warning.Show("two dark");
    warning.Show("two dark");
    warning.Show("one dark");
    warning.Show("");
    warning.Show("");
    warning.Show("one dark");
    EXPECT_EQ(recorder.statusTexts, (std::vector<std::string>{"two dark", "one dark", "", "one dark"}));
}

} // namespace
