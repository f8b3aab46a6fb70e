// Objects in, then the keyframes that pose them; keyframes back, then the objects out.
#include "doc/undo/ImportCommand.h"

#include "doc/VorpelanDoc.h"

namespace doc {

// Puts an import's new objects and the animation's new keyframes into one undo step, leaving the
// objects to CAddObjectsCommand, which is told that they are not in the scene yet.
CImportCommand::CImportCommand(CVorpelanDoc &document, const std::string &name, std::vector<Entry> entries,
                               KeyframeLayout before, KeyframeLayout after)
    : CAddObjectsCommand(document, name, std::move(entries), false), before(std::move(before)),
      after(std::move(after)) {}

void CImportCommand::Apply(bool forward) {
    if (forward)
        CAddObjectsCommand::Apply(true);
    const KeyframeLayout &layout = forward ? after : before;
    anim::CAnimation &animation = document.timeline.animation;
    // Copied rather than moved, as a later undo or redo needs the layout again.
    animation.keyframes = layout.keyframes;
    animation.loop = layout.loop;
    document.timeline.GoToFrame(layout.frame);
    if (!forward)
        CAddObjectsCommand::Apply(false);
}

} // namespace doc
