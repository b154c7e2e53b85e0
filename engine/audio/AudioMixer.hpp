#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class AudioMixerGroup;
class AudioMixerSnapshot;

// A tree of groups under a master group, and named snapshots of their volumes with timed
// transitions between them. Whoever owns the mixer advances it once a frame.
class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
public:
    [[nodiscard]] static std::shared_ptr<AudioMixer> Create(std::string mixerName);

    [[nodiscard]] const std::string& Name() const { return name; }
    [[nodiscard]] const std::shared_ptr<AudioMixerGroup>& Master() const { return groups.front(); }
    // A new group under `parent` (the master group when nullptr).
    std::shared_ptr<AudioMixerGroup> AddGroup(std::string groupName, std::shared_ptr<AudioMixerGroup> parent = nullptr);
    [[nodiscard]] std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view groupName) const;
    // A snapshot of (group name, volume) pairs; an unknown group name is logged and left out.
    std::shared_ptr<AudioMixerSnapshot> AddSnapshot(std::string snapshotName,
                                                    const std::vector<std::pair<std::string, float>>& groupVolumes);
    [[nodiscard]] std::shared_ptr<AudioMixerSnapshot> FindSnapshot(std::string_view snapshotName) const;

    // Starts moving towards `snapshot`, replacing a transition under way.
    void TransitionTo(const AudioMixerSnapshot& snapshot, float seconds);
    // Moves a running transition on by `seconds` of real time.
    void Advance(float seconds);
    [[nodiscard]] bool IsTransitioning() const { return !fades.empty(); }

private:
    struct Fade {
        std::shared_ptr<AudioMixerGroup> group;
        float fromVolume = 1;
        float toVolume = 1;
    };

    explicit AudioMixer(std::string mixerName);

    std::string name;
    std::vector<std::shared_ptr<AudioMixerGroup>> groups;
    std::vector<std::shared_ptr<AudioMixerSnapshot>> snapshots;
    std::vector<Fade> fades;
    float fadeElapsedSeconds = 0;
    float fadeDurationSeconds = 0;
};
