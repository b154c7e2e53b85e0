/*
 * Stores frame animations, finds them by name and steps the current one on a sprite renderer.
 * Animations live in a deque, and a dictionary points into it, so both registration paths, Awake
 * and AddAnimation, must store the address of the deque's own element. Play picks the current
 * animation, and Update then shows its frame before advancing it.
 */
#include "presentation/SpriteAnimator.hpp"

#include <utility>

#include <fmt/format.h>

#include "data/BikeAnimationSet.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/SpriteRenderer.hpp"

void SpriteAnimator::Awake() {
    if (isRegistered) return;
    isRegistered = true;
    for (SpriteAnimation& animation : animations) animationDictionary[animation.name] = &animation;
}

SpriteAnimation& SpriteAnimator::AddAnimation(SpriteAnimation animation) {
    // Animations added before Awake (the bike assembly builds before the first frame) must not
    // be registered twice, so registration of the authored ones happens here first.
    Awake();
    SpriteAnimation& added = animations.emplace_back(std::move(animation));
    // Take the address after the move into the deque, since the parameter dies on return. A
    // repeated name points the dictionary at the newer animation.
    animationDictionary[added.name] = &added;
    return added;
}

void SpriteAnimator::AddAnimations(const BikeAnimationSet& set) {
    allSprites = set.allSprites;
    origin = set.source;
    for (const BikeAnimation& source : set.animations) {
        SpriteAnimation animation(source.name, source.framesPerSecond, source.priority, source.loops);
        for (const std::string& frame : source.frames) {
            Sprite sprite = Sprite::Load(std::string(BIKE_ART_FOLDER) + frame);
            if (!sprite.IsValid() || sprite.texture->IsMissing()) {
                Log::Error("Animation frame {} of {} in object {} ({}) has no art; skipped.", frame, source.name,
                           Object().Name(), set.source);
                continue;
            }
            animation.sprites.push_back(std::move(sprite));
        }
        AddAnimation(std::move(animation));
    }
}

SpriteAnimation* SpriteAnimator::GetAnimationByName(const std::string& name) const {
    const auto found = animationDictionary.find(name);
    if (found != animationDictionary.end()) return found->second;
    Log::Error("Could not get animation {} in object {}{}: no animation of that name was added.", name, Object().Name(),
               origin.empty() ? std::string() : fmt::format(" ({})", origin));
    return nullptr;
}

SpriteAnimation* SpriteAnimator::Play(const std::string& name) {
    if (currentAnimation && currentAnimation->name == name) return currentAnimation;
    // An unknown name leaves this null, so Update stops and the renderer keeps its last picture.
    // Asking for that name again repeats the lookup and the error.
    currentAnimation = GetAnimationByName(name);
    if (currentAnimation) currentAnimation->StartPlaying();
    time = 0;
    return currentAnimation;
}

void SpriteAnimator::Update() {
    if (!currentAnimation || currentAnimation == &nullAnimation) return;
    time += GetTime().deltaTime;
    SpriteAnimation& animation = *currentAnimation;
    // An animation whose art was all skipped has no sprites, and this check keeps the index below
    // from reading an empty vector.
    if (SpriteRenderer* renderer = Renderer(); renderer && animation.GetTotalFrames() > 0) {
        renderer->sprite = animation.sprites[static_cast<size_t>(animation.GetCurrentFrame())];
    }
    // The frame just shown stays up for a whole period; the clock restarts rather than carrying
    // the overshoot, so a slow frame never skips a picture.
    if (animation.fps > 0 && time > 1.f / animation.fps) {
        // At 10 fps with updates of 0.04 s the clock reads 0.04, 0.08, 0.12, so the third update
        // advances the frame and drops the extra 0.02.
        animation.NextFrame();
        time = 0;
    }
}

SpriteRenderer* SpriteAnimator::Renderer() {
    // Looked up on first use and then kept; a renderer assigned beforehand wins.
    if (!spriteRenderer) spriteRenderer = Object().GetComponent<SpriteRenderer>();
    return spriteRenderer.Get();
}
