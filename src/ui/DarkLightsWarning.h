// The status bar's word on lights that are on but light nothing: said when it changes, taken back when none is dark.
#pragma once

#include <string>
#include <vector>

class CSceneObject;

// "10 lights are on and only 8 can light the scene; left dark: ..." naming the lights past the
// eighth that is on (the first few by name, then how many more); empty when none is left dark.
std::string DarkLightsText(const std::vector<CSceneObject *> &objects);

// One per view: the view's renders hand it their text, and the status bar hears only of changes,
// so that the warning neither hides other words at every frame nor stays once the lights fit.
class CDarkLightsWarning {
public:
    // Shows text when it differs from the text last shown; an empty text clears the warning.
    void Show(const std::string &text);

private:
    std::string shown;
};
