// Reading and setting an object's name, placement (through the root bone for figures), MD2 frame choice and light
// settings.
#include "doc/undo/ObjectPlacement.h"

#include "scene/VectorMath.h"
#include "skeleton/Figure.h"

namespace doc {

bool operator==(const ObjectPlacement &a, const ObjectPlacement &b) {
    return a.name == b.name && SameVector(a.position, b.position) && SameVector(a.angles, b.angles) &&
           SameVector(a.color, b.color) && a.md2Frame == b.md2Frame && a.followMd2Frames == b.followMd2Frames &&
           a.lightType == b.lightType && a.intensity == b.intensity && a.lightOn == b.lightOn;
}

ObjectPlacement ReadPlacement(CSceneObject &object) {
    ObjectPlacement placement;
    placement.name = object.name;
    placement.color = {object.color[0], object.color[1], object.color[2]};
    if (auto *model = dynamic_cast<CModel *>(&object)) {
        placement.md2Frame = model->md2Frame;
        placement.followMd2Frames = model->followMd2Frames;
    }
    if (auto *light = dynamic_cast<CLight *>(&object)) {
        placement.lightType = light->type;
        placement.intensity = light->intensity;
        placement.lightOn = light->on;
    }
    if (object.kind == scene::ObjectKind::Figure) {
        const CBone &root = static_cast<CFigure &>(object).skeleton.root;
        placement.position = root.trans;
        placement.angles = root.rot;
    } else {
        placement.position = object.position;
        placement.angles = {object.angles[0], object.angles[1], object.angles[2]};
    }
    return placement;
}

void ApplyPlacement(CSceneObject &object, const ObjectPlacement &placement) {
    object.name = placement.name;
    object.position = placement.position;
    object.angles[0] = placement.angles.x;
    object.angles[1] = placement.angles.y;
    object.angles[2] = placement.angles.z;
    object.color[0] = placement.color.x;
    object.color[1] = placement.color.y;
    object.color[2] = placement.color.z;
    if (auto *model = dynamic_cast<CModel *>(&object)) {
        model->md2Frame = placement.md2Frame;
        model->followMd2Frames = placement.followMd2Frames;
    }
    if (auto *light = dynamic_cast<CLight *>(&object)) {
        light->type = placement.lightType;
        light->intensity = placement.intensity;
        light->on = placement.lightOn;
    }
    if (object.kind == scene::ObjectKind::Figure) {
        CBone &root = static_cast<CFigure &>(object).skeleton.root;
        root.trans = placement.position;
        root.rot = placement.angles;
        // The mesh deforms by bone matrices that hold the root: they follow it now, as a bone
        // step's do, so the frame shows what playback and export compute from the same pose.
        static_cast<CFigure &>(object).skeleton.ComputeMatrices();
    }
}

} // namespace doc
