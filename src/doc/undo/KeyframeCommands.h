// Undo steps of the animation: keyframes added and deleted, their properties, the settings, a new layout.
#pragma once

#include "anim/Keyframe.h"
#include "doc/undo/ChangeValueCommand.h"

#include <cstdint>
#include <string>
#include <vector>

namespace anim {
class CAnimation;
}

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

// The keyframe that an edit begun on an in-between inserted there, as a child step of that edit:
// its segment splits again before the edit's values come back, and joins after they went.
class CInsertedKeyframeStep : public QUndoCommand {
public:
    // The keyframe stands in the list already (the edit inserted it when it began).
    CInsertedKeyframeStep(CVorpelanDoc &document, std::int32_t keyframe, std::int32_t editFrame,
                          std::int32_t returnFrame, QUndoCommand *edit);

    void undo() override;
    void redo() override;

private:
    CVorpelanDoc &document;
    anim::Keyframe inserted;  // as it was inserted
    std::int32_t keyframe;    // its index in the list
    std::int32_t editFrame;   // its frame
    std::int32_t returnFrame; // where the edit began
    bool inList = true;
};

struct KeyframeValues {
    std::string name;
    std::int32_t hold = 0;
    std::int32_t steps = 0;
    std::string run;

    static KeyframeValues Of(const anim::Keyframe &keyframe);
    bool operator==(const KeyframeValues &other) const;
};
struct KeyframeValuesChange {
    std::int32_t index;
    KeyframeValues before;
    KeyframeValues after;
};

// Keyframes' names, holds, in-between counts and runs (a retimed keyframe changes two); keyframe
// shown is shown after either way.
class CKeyframePropertiesCommand : public CChangeValueCommand<KeyframeValuesChange> {
public:
    using Values = KeyframeValues;
    using Change = KeyframeValuesChange;
    CKeyframePropertiesCommand(CVorpelanDoc &document, const std::string &name, std::vector<Change> changes,
                               std::int32_t shown);

protected:
    void SetValue(const Change &change, const Values &values) override;
    void AfterSetValues() override;

private:
    std::int32_t shown;
};

struct AnimationSettings {
    bool loop;
    std::int32_t rate;
};
struct AnimationSettingsChange {
    anim::CAnimation *animation;
    AnimationSettings before;
    AnimationSettings after;
};

// Loop and rate; the current keyframe stays shown.
class CAnimationSettingsCommand : public CChangeValueCommand<AnimationSettingsChange> {
public:
    using Values = AnimationSettings;
    CAnimationSettingsCommand(CVorpelanDoc &document, const std::string &name, std::int32_t keyframe, Values before,
                              Values after);

protected:
    void SetValue(const AnimationSettingsChange &change, const Values &values) override;
    void AfterSetValues() override;

private:
    std::int32_t keyframe;
};

struct KeyframeLayout {
    std::vector<anim::Keyframe> keyframes; // at least one
    bool loop = false;
    std::int32_t frame = 0;
};
struct KeyframeLayoutChange {
    anim::CAnimation *animation;
    KeyframeLayout before;
    KeyframeLayout after;
};

// Every keyframe and the loop at once (the player template lays out a new set); frame is shown after.
class CKeyframeLayoutCommand : public CChangeValueCommand<KeyframeLayoutChange> {
public:
    using Layout = KeyframeLayout;
    CKeyframeLayoutCommand(CVorpelanDoc &document, const std::string &name, Layout before, Layout after);

protected:
    void SetValue(const KeyframeLayoutChange &change, const Layout &layout) override;
};

} // namespace doc
