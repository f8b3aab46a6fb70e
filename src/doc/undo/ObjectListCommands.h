// Undo steps that add objects to the scene (Add, Paste) or take them out (Delete, Cut).
#pragma once

#include "doc/undo/SceneCommand.h"

#include <vector>

class CSceneObject;

namespace doc {

// While its objects are out of the scene the step owns them and deletes them with itself;
// while they are in, the document does. Each keeps its place in the list.
class CObjectListCommand : public CSceneCommand {
public:
    struct Entry {
        CSceneObject *object;
        int index; // place in the document's list while in the scene
    };

    ~CObjectListCommand() override;
    const std::vector<Entry> &Entries() const { return entries; }
    bool ObjectsInScene() const { return inScene; }

protected:
    // entries in ascending index order.
    CObjectListCommand(CVorpelanDoc &document, const std::string &name, std::vector<Entry> entries, bool inScene);
    void PutIn();
    void TakeOut();

private:
    std::vector<Entry> entries;
    bool inScene;
};

// Objects that join the scene. alreadyIn: they stand in the list at their indices already (the
// add commands put a model in before its skin dialog); otherwise the step owns them until pushed.
class CAddObjectsCommand : public CObjectListCommand {
public:
    CAddObjectsCommand(CVorpelanDoc &document, const std::string &name, std::vector<Entry> entries, bool alreadyIn);

protected:
    void Apply(bool forward) override;
};

class CDeleteObjectsCommand : public CObjectListCommand {
public:
    // entries must stand in the scene at their indices.
    CDeleteObjectsCommand(CVorpelanDoc &document, const std::string &name, std::vector<Entry> entries);

protected:
    void Apply(bool forward) override;
};

} // namespace doc
