// Add and delete steps: objects go into the document's list at their places, or out into the step.
#include "doc/undo/ObjectListCommands.h"

#include "doc/ObjectNames.h"
#include "doc/VorpelanDoc.h"

#include <algorithm>
#include <utility>

namespace doc {

CObjectListCommand::CObjectListCommand(CVorpelanDoc &document, const std::string &name, std::vector<Entry> entries,
                                       bool inScene)
    : CSceneCommand(document, name), entries(std::move(entries)), inScene(inScene) {}

CObjectListCommand::~CObjectListCommand() {
    if (inScene)
        return;
    for (const Entry &entry : entries)
        delete entry.object;
}

void CObjectListCommand::PutIn() {
    if (inScene)
        return;
    // Ascending: each earlier insertion is already where the later indices count it.
    for (const Entry &entry : entries)
        document.objects.InsertAt(entry.index, entry.object);
    inScene = true;
}

void CObjectListCommand::TakeOut() {
    if (!inScene)
        return;
    for (const Entry &entry : entries)
        document.objects.Remove(entry.object);
    inScene = false;
}

CAddObjectsCommand::CAddObjectsCommand(CVorpelanDoc &document, const std::string &name, std::vector<Entry> entries,
                                       bool alreadyIn)
    : CObjectListCommand(document, name, std::move(entries), alreadyIn) {
    // Every object joins with a name no other object of the scene has (a copy's taken apart).
    std::vector<CSceneObject *> joining, others;
    for (const Entry &entry : Entries())
        joining.push_back(entry.object);
    for (CSceneObject *object : document.objects)
        if (std::find(joining.begin(), joining.end(), object) == joining.end())
            others.push_back(object);
    NameJoiningObjects(joining, others);
}

void CAddObjectsCommand::Apply(bool forward) {
    if (forward)
        PutIn();
    else
        TakeOut();
}

CDeleteObjectsCommand::CDeleteObjectsCommand(CVorpelanDoc &document, const std::string &name,
                                             std::vector<Entry> entries)
    : CObjectListCommand(document, name, std::move(entries), true) {}

void CDeleteObjectsCommand::Apply(bool forward) {
    if (forward)
        TakeOut();
    else
        PutIn();
}

} // namespace doc
