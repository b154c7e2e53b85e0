#pragma once

#include <memory>
#include <string>

// A bus of the mix: sources routed to it are scaled by its volume and by its parents' volumes.
class AudioMixerGroup {
public:
    AudioMixerGroup(std::string groupName, std::shared_ptr<AudioMixerGroup> parentGroup);

    [[nodiscard]] const std::string& Name() const { return name; }
    [[nodiscard]] const std::shared_ptr<AudioMixerGroup>& Parent() const { return parent; }
    // The group's own volume, 0..1 (clamped).
    void SetVolume(float newVolume);
    [[nodiscard]] float Volume() const { return volume; }
    // Its own volume times those of every group above it.
    [[nodiscard]] float EffectiveVolume() const;

private:
    std::string name;
    std::shared_ptr<AudioMixerGroup> parent;
    float volume = 1;
};
