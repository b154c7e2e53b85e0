/*
 * Turns a bike's flat list of sprite names into animations with frame rates and loops.
 * AddSpritesToAnimator walks the list once, reading a frame number and an animation name from each
 * sprite, and closes a group whenever the number stops rising. Each group goes through
 * CreateSpriteState, which has FitAnimationToBike set its playback by name before it joins the
 * set. The order of the list therefore decides the grouping.
 */
#include "data/VanityItemBike.hpp"

#include "data/VanityLoader.hpp"
#include "engine/core/Log.hpp"

#include <fmt/format.h>

#include <charconv>
#include <stdexcept>

namespace {

// The name up to its first blank: art tools append " (copy)" and the like.
std::string SpriteName(const std::string& sprite) { return sprite.substr(0, sprite.find(' ')); }

// The frame number in the name's last two characters; throws with the reason when there is none.
int FrameNumber(const std::string& name) {
    // For a one-letter name the subtraction below would wrap around and substr would throw
    // out_of_range, which AddSpritesToAnimator does not catch.
    if (name.size() < 2) throw std::invalid_argument("the name is shorter than a two-digit frame number");
    const std::string_view digits = std::string_view(name).substr(name.size() - 2);
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // from_chars reads "1a" as 1 without an error, so only the check on where it stopped turns
    // such a name down.
    if (error != std::errc() || end != digits.data() + digits.size()) {
        throw std::invalid_argument("'" + std::string(digits) + "' is not a frame number");
    }
    return number;
}

// "bike7_run01" names the animation "run": between the last '_' and the frame number.
std::string AnimationName(const std::string& name) {
    const std::size_t underscore = name.rfind('_');
    const std::size_t start = underscore == std::string::npos ? 0 : underscore + 1;
    // FrameNumber has accepted the name before this runs, so it has at least two characters. In
    // "bike7_run01" the underscore is at 5, start is 6 and end is 9, giving "run"; in "bike7_01"
    // start and end are both 6, giving an empty name.
    const std::size_t end = name.size() - 2;
    return start >= end ? std::string() : name.substr(start, end - start);
}

}  // namespace

void VanityItemBike::AddSpritesToAnimator(BikeAnimationSet& animator) const {
    animator.allSprites = sprites;
    animator.source = fmt::format("bike '{}' of {}", name, VanityLoader::ASSET_NAME);
    std::vector<std::string> group;
    std::string groupName;
    int previousFrame = 0;
    for (const std::string& sprite : sprites) {
        const std::string spriteName = SpriteName(sprite);
        int frame = 0;
        try {
            frame = FrameNumber(spriteName);
        } catch (const std::invalid_argument& error) {
            Log::Debug("Skipping sprite {}. Exception: {}", spriteName, error.what());
            // The open group and previousFrame stay as they were, so a skipped sprite does not
            // split an animation.
            continue;
        }
        // A frame number that does not go up starts the next animation.
        if (frame <= previousFrame) {
            // With run01, run02, run03, jump01, the 1 after the 3 closes a group of three.
            // groupName still belongs to that group, as it is only updated further down.
            CreateSpriteState(animator, groupName, group);
            group.clear();
        }
        // The full name is kept, blank and suffix included; the shortened one serves only for
        // parsing.
        group.push_back(sprite);
        groupName = AnimationName(spriteName);
        previousFrame = frame;
    }
    // No lower number follows the last group, so it is closed here.
    CreateSpriteState(animator, groupName, group);
}

void VanityItemBike::CreateSpriteState(BikeAnimationSet& animator, const std::string& animationName,
                                       const std::vector<std::string>& groupSprites) const {
    BikeAnimation animation;
    animation.name = animationName;
    animation.framesPerSecond = 30;
    animation.priority = 0;
    animation.loops = false;
    animation.frames = groupSprites;
    FitAnimationToBike(animation);
    animator.animations.push_back(std::move(animation));
}

void VanityItemBike::FitAnimationToBike(BikeAnimation& animation) const {
    if (animation.name == "jump") {
        animation.framesPerSecond = 12;
        animation.loops = false;
    } else if (animation.name == "run") {
        animation.framesPerSecond = 8;
        animation.loops = true;
        if (animation.frames.size() < 3) {
            Log::Debug("Could not crate run animation for {}. Check the sprites are named correctly: {}",
                       name, "a run needs three frames, found " + std::to_string(animation.frames.size()));
            // The frames stay as listed, with the rate and loop set above.
            return;
        }
        // The rider rocks back and forth: 1, 2, 3, 2.
        const std::vector<std::string> frames = animation.frames;
        // Frames after the third are dropped. Four steps at 8 a second make a cycle of half a
        // second.
        animation.frames = {frames[0], frames[1], frames[2], frames[1]};
    } else if (animation.name == "win") {
        animation.framesPerSecond = 6;
        animation.loops = true;
    } else {
        animation.framesPerSecond = 60;
        animation.loops = false;
    }
}
