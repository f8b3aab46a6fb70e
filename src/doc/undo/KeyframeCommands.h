// Undo steps of the animation: keyframes added and deleted, their properties, and the settings.
#pragma once

#include "anim/Keyframe.h"
#include "doc/undo/SceneCommand.h"

#include <cstdint>
#include <string>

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

// A keyframe's name and hold.
class CKeyframePropertiesCommand : public CSceneCommand {
public:
    struct Values {
        std::string name;
        std::int32_t hold;
    };
    CKeyframePropertiesCommand(CVorpelanDoc &document, const std::string &name, std::int32_t index, Values before,
                               Values after);

protected:
    void Apply(bool forward) override;

private:
    std::int32_t index;
    Values before;
    Values after;
};

// Steps, loop and rate; the current keyframe stays shown.
class CAnimationSettingsCommand : public CSceneCommand {
public:
    struct Values {
        std::int32_t steps;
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

} // namespace doc
