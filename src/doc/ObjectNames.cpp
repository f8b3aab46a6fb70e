// Default object names from their kind or file, numbered apart from the names a scene holds.
#include "doc/ObjectNames.h"

#include "mesh/Model.h"

#include <cctype>
#include <map>
#include <utility>

namespace doc {

namespace {

constexpr const char *kModelName = "model";
constexpr const char *kFigureName = "figure";
constexpr const char *kLightName = "light";
constexpr int kFirstNumber = 2;

// The file name between the last folder separator and the last dot after it.
std::string FileStem(const std::string &path) {
    const std::size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    return name;
}

// "crate 12" -> "crate"; a name that is only digits, or has no space before them, stays whole.
std::string WithoutNumber(const std::string &name) {
    std::size_t end = name.size();
    while (end > 0 && std::isdigit(static_cast<unsigned char>(name[end - 1])))
        --end;
    if (end == name.size() || end < 2 || name[end - 1] != ' ')
        return name;
    return name.substr(0, end - 1);
}

// "stem N" for the first N from number up that taken does not hold; number is left past it.
std::string FirstFreeNumbered(const std::string &stem, const std::set<std::string> &taken, int &number) {
    while (true) {
        std::string candidate = stem + " " + std::to_string(number++);
        if (taken.count(candidate) == 0)
            return candidate;
    }
}

// Free names given one after another, each then taken. A stem's numbers go on from where its
// last search stopped: the names taken only grow, so those below stay taken (500 unnamed figures
// would otherwise try some 125,000 names).
class CFreeNames {
public:
    explicit CFreeNames(std::set<std::string> taken) : taken(std::move(taken)) {}

    std::string Take(const std::string &wanted) {
        std::string name = wanted;
        if (taken.count(wanted) != 0) {
            const std::string stem = WithoutNumber(wanted);
            name = FirstFreeNumbered(stem, taken, nextNumber.emplace(stem, kFirstNumber).first->second);
        }
        taken.insert(name);
        return name;
    }

private:
    std::set<std::string> taken;
    std::map<std::string, int> nextNumber;
};

} // namespace

std::string DefaultObjectName(const CSceneObject &object) {
    if (object.kind == scene::ObjectKind::Figure)
        return kFigureName;
    if (object.kind == scene::ObjectKind::Light)
        return kLightName;
    const auto *model = dynamic_cast<const CModel *>(&object);
    const std::string stem = model ? FileStem(model->modelPath) : std::string();
    return stem.empty() ? kModelName : stem;
}

std::string FreeName(const std::string &wanted, const std::set<std::string> &taken) {
    if (taken.count(wanted) == 0)
        return wanted;
    int number = kFirstNumber;
    return FirstFreeNumbered(WithoutNumber(wanted), taken, number);
}

void NameJoiningObjects(const std::vector<CSceneObject *> &joining, const std::vector<CSceneObject *> &others) {
    std::set<std::string> taken;
    for (const CSceneObject *object : others)
        if (object)
            taken.insert(object->name);
    CFreeNames names(std::move(taken));
    for (CSceneObject *object : joining)
        if (object)
            object->name = names.Take(object->name.empty() ? DefaultObjectName(*object) : object->name);
}

void NameUnnamedObjects(const std::vector<CSceneObject *> &objects) {
    std::set<std::string> taken;
    std::vector<CSceneObject *> unnamed;
    for (CSceneObject *object : objects) {
        if (!object)
            continue;
        if (object->name.empty())
            unnamed.push_back(object);
        else
            taken.insert(object->name);
    }
    CFreeNames names(std::move(taken));
    for (CSceneObject *object : unnamed)
        object->name = names.Take(DefaultObjectName(*object));
}

} // namespace doc
