// Object names: the default an added object gets, told apart from the other names of its scene.
#pragma once

#include <set>
#include <string>
#include <vector>

class CSceneObject;

namespace doc {

// A model's file name without its folder and extension ("model" when that leaves nothing),
// "figure" for a figure, "light" for a light.
std::string DefaultObjectName(const CSceneObject &object);

// wanted when taken does not hold it; else wanted without a " N" ending, followed by the first
// " 2", " 3"... that taken does not hold ("figure" then "figure 2", a copy of "crate 2" "crate 3").
std::string FreeName(const std::string &wanted, const std::set<std::string> &taken);

// Objects joining a scene beside others: each keeps its name, or takes its default when it has
// none, made free of the others' names and of those named before it.
void NameJoiningObjects(const std::vector<CSceneObject *> &joining, const std::vector<CSceneObject *> &others);

// A scene as a file left it: the names it gave stay as they are, even when two are the same;
// objects it gave none (files written before names) take their defaults, free of every name.
void NameUnnamedObjects(const std::vector<CSceneObject *> &objects);

} // namespace doc
