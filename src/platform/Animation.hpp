#pragma once
// Legacy clip animation: named states with their own time and speed. The weapon
// models and the weapon pivot play short clips; the game reads and rewinds them.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.hpp"

namespace rh {

struct AnimationState {
    std::string name;
    float length = 1.0f;  // seconds
    float speed = 1.0f;
    float time = 0.0f;    // seconds into the clip
    float weight = 0.0f;  // 1 while it plays, fading in and out during a cross-fade
    bool enabled = false;
    bool loop = false;

    // 0 at the start, 1 at the end of one pass.
    float normalized_time() const { return length > 0.0f ? time / length : 0.0f; }
};

class Animation : public Behaviour<Animation> {
public:
    static constexpr std::string_view kTypeName = "Animation";

    // Adds a state at scene assembly; a name already present keeps its state.
    AnimationState& add_clip(std::string_view name, float length, bool loop = false);
    AnimationState* state(std::string_view name);
    const std::vector<AnimationState>& states() const { return states_; }

    void rewind(std::string_view name);
    // Fades the state in over fade seconds; the other states of the layer fade out.
    void cross_fade(std::string_view name, float fade);
    void play(std::string_view name) { cross_fade(name, 0.0f); }
    bool is_playing(std::string_view name) const;

    void Update() override;

private:
    std::vector<AnimationState> states_;
    float fade_ = 0.0f;
};

}  // namespace rh
