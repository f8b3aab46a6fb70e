// Root object class with a run-time class record, "is kind of" test and dynamic creation.
#pragma once

class CObject;
class CArchive;

// One record per class: its name, its base's record and, for creatable classes, a factory.
struct CRuntimeClass {
    const char *className;
    const CRuntimeClass *baseClass;
    CObject *(*createObject)();

    bool IsDerivedFrom(const CRuntimeClass *other) const;
    CObject *CreateObject() const { return createObject ? createObject() : nullptr; }
};

class CObject {
public:
    virtual const CRuntimeClass *GetRuntimeClass() const;
    virtual ~CObject() = default;
    virtual void Serialize(CArchive &archive);
    virtual void AssertValid() const {}
    virtual void Dump() const {}

    bool IsKindOf(const CRuntimeClass *cls) const;

    static const CRuntimeClass classCObject;
    static const CRuntimeClass *StaticRuntimeClass() { return &classCObject; }
};

#define FW_RUNTIME_CLASS(ClassName) (&ClassName::class##ClassName)

// A new object from cls when what it makes is a T; else none (an object of another kind is
// deleted again). The templates make their documents, frames and views this way.
template <typename T> T *CreateObjectOfKind(const CRuntimeClass *cls) {
    CObject *object = cls ? cls->CreateObject() : nullptr;
    if (object && !object->IsKindOf(T::StaticRuntimeClass())) {
        delete object;
        return nullptr;
    }
    return static_cast<T *>(object);
}

// A class that answers its own run-time class (needed for IsKindOf tests against it).
#define FW_DECLARE_DYNAMIC(ClassName)                                                                                  \
public:                                                                                                                \
    static const CRuntimeClass class##ClassName;                                                                       \
    static const CRuntimeClass *StaticRuntimeClass() { return &class##ClassName; }                                     \
    const CRuntimeClass *GetRuntimeClass() const override { return &class##ClassName; }

#define FW_IMPLEMENT_DYNAMIC(ClassName, BaseName)                                                                      \
    const CRuntimeClass ClassName::class##ClassName = {#ClassName, FW_RUNTIME_CLASS(BaseName), nullptr};

// As above, and the class can be created from its record (document template classes).
#define FW_DECLARE_DYNCREATE(ClassName)                                                                                \
    FW_DECLARE_DYNAMIC(ClassName)                                                                                      \
    static CObject *CreateObject();

#define FW_IMPLEMENT_DYNCREATE(ClassName, BaseName)                                                                    \
    CObject *ClassName::CreateObject() { return new ClassName; }                                                       \
    const CRuntimeClass ClassName::class##ClassName = {#ClassName, FW_RUNTIME_CLASS(BaseName),                         \
                                                       &ClassName::CreateObject};
