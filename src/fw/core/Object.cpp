// Root object class: run-time class records and the "is kind of" walk.
#include "fw/core/Object.h"

const CRuntimeClass CObject::classCObject = {"CObject", nullptr, nullptr};

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass *other) const {
    for (const CRuntimeClass *cls = this; cls; cls = cls->baseClass)
        if (cls == other)
            return true;
    return false;
}

const CRuntimeClass *CObject::GetRuntimeClass() const { return &classCObject; }

void CObject::Serialize(CArchive &) {}

bool CObject::IsKindOf(const CRuntimeClass *cls) const { return GetRuntimeClass()->IsDerivedFrom(cls); }
