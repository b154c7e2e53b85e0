/*
 * Stores a mix and leaves the fading to the mixer it came from.
 */
#include "engine/audio/AudioMixerSnapshot.hpp"

#include <utility>

#include "engine/audio/AudioMixer.hpp"

AudioMixerSnapshot::AudioMixerSnapshot(std::string snapshotName, std::weak_ptr<AudioMixer> ownerMixer,
                                       std::vector<GroupVolume> groupVolumes)
    : name(std::move(snapshotName)), mixer(std::move(ownerMixer)), volumes(std::move(groupVolumes)) {}

void AudioMixerSnapshot::TransitionTo(float seconds) const {
    // Once the mixer has been destroyed, lock() gives nullptr and nothing happens.
    if (auto owner = mixer.lock()) owner->TransitionTo(*this, seconds);
}
