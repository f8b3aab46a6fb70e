// The undo step of an import: its objects join the scene and its animations' keyframes the animation, as one.
#pragma once

#include "doc/undo/KeyframeCommands.h"
#include "doc/undo/ObjectListCommands.h"

namespace doc {

class CImportCommand : public CAddObjectsCommand {
public:
    // entries as for CAddObjectsCommand (not yet in the scene); the animation goes from before to after.
    CImportCommand(CVorpelanDoc &document, const std::string &name, std::vector<Entry> entries, KeyframeLayout before,
                   KeyframeLayout after);

protected:
    void Apply(bool forward) override;

private:
    KeyframeLayout before;
    KeyframeLayout after;
};

} // namespace doc
