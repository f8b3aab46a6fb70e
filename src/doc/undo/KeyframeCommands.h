// Undo steps of the animation: keyframes added and deleted, their properties, the settings, a new layout.
#pragma once

#include "anim/Keyframe.h"
#include "doc/undo/SceneCommand.h"

#include <cstdint>
#include <string>
#include <vector>

namespace doc {

// Adds keyframe at index (forward), or with insert false deletes the keyframe at index.
class CKeyframeListCommand : public CSceneCommand {
public:
    CKeyframeListCommand(CVorpelanDoc &document, const std::string &name, bool insert, std::int32_t index,
                         anim::Keyframe keyframe, std::int32_t frameBefore);

protected:
    void Apply(bool forward) override;

private:
    bool insert;
    std::int32_t index;
    anim::Keyframe keyframe;
    std::int32_t frameBefore;
};

// Keyframes' names, holds, in-between counts and runs (a retimed keyframe changes two); keyframe
// shown is shown after either way.
class CKeyframePropertiesCommand : public CSceneCommand {
public:
    struct Values {
        std::string name;
        std::int32_t hold = 0;
        std::int32_t steps = 0;
        std::string run;

        static Values Of(const anim::Keyframe &keyframe);
        bool operator==(const Values &other) const;
    };
    struct Change {
        std::int32_t index;
        Values before;
        Values after;
    };
    CKeyframePropertiesCommand(CVorpelanDoc &document, const std::string &name, std::vector<Change> changes,
                               std::int32_t shown);

protected:
    void Apply(bool forward) override;

private:
    std::vector<Change> changes;
    std::int32_t shown;
};

// Loop and rate; the current keyframe stays shown.
class CAnimationSettingsCommand : public CSceneCommand {
public:
    struct Values {
        bool loop;
        std::int32_t rate;
    };
    CAnimationSettingsCommand(CVorpelanDoc &document, const std::string &name, std::int32_t keyframe, Values before,
                              Values after);

protected:
    void Apply(bool forward) override;

private:
    std::int32_t keyframe;
    Values before;
    Values after;
};

// Every keyframe and the loop at once (the player template lays out a new set); frame is shown after.
class CKeyframeLayoutCommand : public CSceneCommand {
public:
    struct Layout {
        std::vector<anim::Keyframe> keyframes; // at least one
        bool loop = false;
        std::int32_t frame = 0;
    };
    CKeyframeLayoutCommand(CVorpelanDoc &document, const std::string &name, Layout before, Layout after);

protected:
    void Apply(bool forward) override;

private:
    Layout before;
    Layout after;
};

} // namespace doc
