#pragma once

#include <memory>
#include <string>
#include <vector>

class AudioMixer;
class AudioMixerGroup;

// A named mix: a volume for each of some groups of one mixer.
class AudioMixerSnapshot {
public:
    struct GroupVolume {
        std::shared_ptr<AudioMixerGroup> group;
        float volume = 1;
    };

    AudioMixerSnapshot(std::string snapshotName, std::weak_ptr<AudioMixer> ownerMixer,
                       std::vector<GroupVolume> groupVolumes);

    [[nodiscard]] const std::string& Name() const { return name; }
    [[nodiscard]] const std::vector<GroupVolume>& Volumes() const { return volumes; }
    // Moves the mixer's groups from where they are to this mix over `seconds` (0: at once).
    void TransitionTo(float seconds) const;

private:
    std::string name;
    std::weak_ptr<AudioMixer> mixer;
    std::vector<GroupVolume> volumes;
};
