// The undo step for "a field of some objects, from these values to those": one template for every before/after edit.
#pragma once

#include "doc/undo/SceneCommand.h"

#include <string>
#include <utility>
#include <vector>

namespace doc {

// Change is a plain struct that names its object (a pointer, an index, a place) and holds the
// field's value as `before` and `after`. Undo and redo set every value through SetValue, then
// AfterSetValues lets what depends on the field catch up once.
template <typename Change> class CChangeValueCommand : public CSceneCommand {
public:
    using Value = decltype(Change::before);

    CChangeValueCommand(CVorpelanDoc &document, const std::string &name, std::vector<Change> changes)
        : CSceneCommand(document, name), changes(std::move(changes)) {}

    const std::vector<Change> &Changes() const { return changes; }

protected:
    virtual void SetValue(const Change &change, const Value &value) = 0;
    virtual void AfterSetValues() {}
    // A value to undo to that the step learns only when it is pushed (see TakeHeldValues).
    Change &ChangeAt(std::size_t index) { return changes[index]; }

private:
    void Apply(bool forward) final {
        for (const Change &change : changes)
            SetValue(change, forward ? change.after : change.before);
        AfterSetValues();
    }

    std::vector<Change> changes;
};

} // namespace doc
