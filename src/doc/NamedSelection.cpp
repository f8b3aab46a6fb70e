// The names Select by Name offers and the selection its choice makes.
#include "doc/NamedSelection.h"

#include "doc/VorpelanDoc.h"
#include "skeleton/Figure.h"

namespace doc {

std::vector<NamedEntry> NamedEntries(CVorpelanDoc &document, bool withBones) {
    std::vector<NamedEntry> entries;
    for (CSceneObject *object : document.objects)
        if (object)
            entries.push_back({object->name, object, false, 0});
    CFigure *figure = withBones ? document.FindSelectedFigure() : nullptr;
    if (figure && figure->skeleton.bones)
        for (std::int32_t i = 0; i < figure->skeleton.boneCount; ++i) {
            const CBone &bone = figure->skeleton.bones[i];
            entries.push_back({bone.name, figure, true, bone.id});
        }
    return entries;
}

void SelectNamed(CVorpelanDoc &document, const std::vector<NamedEntry> &chosen, bool add) {
    if (!add)
        for (CSceneObject *object : document.objects)
            if (object)
                object->SetSelected(0);
    for (const NamedEntry &entry : chosen) {
        if (!entry.object || document.objects.IndexOf(entry.object) < 0)
            continue;
        entry.object->SetSelected(1);
        if (entry.isBone && entry.object->kind == scene::ObjectKind::Figure)
            static_cast<CFigure *>(entry.object)->skeleton.selectedBone = entry.boneId;
    }
    document.CountSelected();
    document.UpdateAllViews(nullptr);
}

} // namespace doc
