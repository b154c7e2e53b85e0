/*
 * Clamps a group's volume, has AudioDevice refresh the sources when it changes, and multiplies
 * volumes up the parent chain.
 */
#include "engine/audio/AudioMixerGroup.hpp"

#include <algorithm>
#include <utility>

#include "engine/audio/AudioDevice.hpp"

AudioMixerGroup::AudioMixerGroup(std::string groupName, std::shared_ptr<AudioMixerGroup> parentGroup)
    : name(std::move(groupName)), parent(std::move(parentGroup)) {}

void AudioMixerGroup::SetVolume(float newVolume) {
    const float clamped = std::clamp(newVolume, 0.f, 1.f);
    if (clamped == volume) return;
    volume = clamped;
    AudioDevice::RefreshGains();
}

// A group at 0.5 under a parent at 0.8 and a master at 1 gives 0.4.
float AudioMixerGroup::EffectiveVolume() const {
    float effective = volume;
    for (const AudioMixerGroup* above = parent.get(); above; above = above->parent.get()) effective *= above->volume;
    return effective;
}
