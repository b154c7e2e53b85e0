#pragma once

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "presentation/SpriteAnimation.hpp"

class SpriteRenderer;
struct BikeAnimationSet;

// Plays named frame animations on a sprite renderer: one current animation, advanced per frame.
class SpriteAnimator : public Component {
public:
    // Art folder of the catalogue's bike frames ("dustrunner_run01" is the art "bikes/dustrunner_run01").
    static constexpr std::string_view BIKE_ART_FOLDER = "bikes/";
    static constexpr std::string_view NULL_ANIMATION = "NULL";

    // The renderer driven; when unset, the one on this object.
    Ref<SpriteRenderer> spriteRenderer;
    // Authored animations, registered at Awake; AddAnimation appends here. A deque, so the
    // animations handed out stay where they are when more are added.
    std::deque<SpriteAnimation> animations;
    // The cosmetic bike's whole sprite list, kept for reference.
    std::vector<std::string> allSprites;
    // Which bike and asset the animations came from, for messages; empty for authored ones.
    std::string origin;
    // Seconds since the last frame change.
    float time = 0;

    void Awake() override;
    void Update() override;

    SpriteAnimation& AddAnimation(SpriteAnimation animation);
    // Copies a cosmetic bike's animations in, loading each frame from the bike art folder.
    // Frames whose art is missing are logged and skipped.
    void AddAnimations(const BikeAnimationSet& set);
    // The current animation; the "NULL" placeholder until something plays, nullptr after an
    // unknown name was played.
    [[nodiscard]] SpriteAnimation* GetCurrentAnimation() const { return currentAnimation; }
    [[nodiscard]] SpriteAnimation* GetAnimationByName(const std::string& name) const;
    // Makes the animation current and restarts it, unless it already is current.
    SpriteAnimation* Play(const std::string& name);

private:
    SpriteRenderer* Renderer();

    std::map<std::string, SpriteAnimation*, std::less<>> animationDictionary;
    SpriteAnimation nullAnimation{std::string(NULL_ANIMATION), 30, 0, false};
    SpriteAnimation* currentAnimation = &nullAnimation;
    bool isRegistered = false;
};
