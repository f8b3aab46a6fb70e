// A bone's start values.
#include "skeleton/Bone.h"

CBone::CBone() : id(0), parent(nullptr), child(nullptr), sibling(nullptr) { ResetForSection(); }

void CBone::ResetForSection() {
    parent = nullptr;
    child = nullptr;
    sibling = nullptr;
    scale = {1.0f, 1.0f, 1.0f};
    rot = {0.0f, 0.0f, 0.0f};
    trans = {0.0f, 0.0f, 0.0f};
    rotMin = {0.0f, 0.0f, 0.0f};
    rotMax = {0.0f, 0.0f, 0.0f};
    ikRoot = false;
    for (float &element : matrix.m)
        element = 0.0f;
    weights.clear();
    bound = false;
    for (float &element : bindInverse.m)
        element = 0.0f;
}
