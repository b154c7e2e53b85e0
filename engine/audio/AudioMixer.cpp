/*
 * Keeps groups in a flat list, with the master first and the tree held in the groups' parent
 * links, and fades their volumes towards snapshots. TransitionTo records a start and an end volume
 * for each group in the snapshot, and Advance blends between them by elapsed time. Volumes are
 * written through AudioMixerGroup::SetVolume, so each step of a fade reaches the sources' gains.
 */
#include "engine/audio/AudioMixer.hpp"

#include <algorithm>

#include "engine/audio/AudioMixerGroup.hpp"
#include "engine/audio/AudioMixerSnapshot.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Math.hpp"

// The mixer has to be owned by a shared_ptr, because AddSnapshot takes weak_from_this().
std::shared_ptr<AudioMixer> AudioMixer::Create(std::string mixerName) {
    return std::shared_ptr<AudioMixer>(new AudioMixer(std::move(mixerName)));
}

AudioMixer::AudioMixer(std::string mixerName) : name(std::move(mixerName)) {
    // Added first and by the constructor, so Master() can take groups.front() without a check.
    groups.push_back(std::make_shared<AudioMixerGroup>("Master", nullptr));
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string groupName, std::shared_ptr<AudioMixerGroup> parent) {
    auto group = std::make_shared<AudioMixerGroup>(std::move(groupName), parent ? std::move(parent) : Master());
    groups.push_back(group);
    return group;
}

// With duplicate names the group added first is found; an unknown name gives nullptr.
std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view groupName) const {
    for (const auto& group : groups) {
        if (group->Name() == groupName) return group;
    }
    return nullptr;
}

std::shared_ptr<AudioMixerSnapshot> AudioMixer::AddSnapshot(
    std::string snapshotName, const std::vector<std::pair<std::string, float>>& groupVolumes) {
    std::vector<AudioMixerSnapshot::GroupVolume> volumes;
    for (const auto& [groupName, volume] : groupVolumes) {
        if (auto group = FindGroup(groupName)) {
            volumes.push_back({std::move(group), volume});
        } else {
            Log::Error("audio: snapshot \"{}\" of mixer \"{}\" names no group \"{}\"", snapshotName, name, groupName);
        }
    }
    // The snapshot gets a weak pointer, since the mixer owns its snapshots and a shared one would
    // keep both alive forever.
    auto snapshot = std::make_shared<AudioMixerSnapshot>(std::move(snapshotName), weak_from_this(), std::move(volumes));
    snapshots.push_back(snapshot);
    return snapshot;
}

std::shared_ptr<AudioMixerSnapshot> AudioMixer::FindSnapshot(std::string_view snapshotName) const {
    for (const auto& snapshot : snapshots) {
        if (snapshot->Name() == snapshotName) return snapshot;
    }
    return nullptr;
}

// Starts from the current volumes, so replacing a fade from 1 to 0 at its midpoint goes on from
// 0.5 without a jump. Groups the snapshot does not list stay where they are.
void AudioMixer::TransitionTo(const AudioMixerSnapshot& snapshot, float seconds) {
    fades.clear();
    for (const auto& target : snapshot.Volumes()) {
        fades.push_back({target.group, target.group->Volume(), std::clamp(target.volume, 0.f, 1.f)});
    }
    fadeElapsedSeconds = 0;
    fadeDurationSeconds = std::max(seconds, 0.f);
    // A zero-length transition lands at once instead of waiting for the next frame.
    if (fadeDurationSeconds == 0) Advance(0);
}

void AudioMixer::Advance(float seconds) {
    if (fades.empty()) return;
    fadeElapsedSeconds += std::max(seconds, 0.f);
    // In a 2 second fade from 1 to 0.2, progress after 0.5 seconds is 0.25 and the volume 0.8.
    const float progress = fadeDurationSeconds > 0 ? Math::Clamp01(fadeElapsedSeconds / fadeDurationSeconds) : 1.f;
    for (const Fade& fade : fades) fade.group->SetVolume(Math::Lerp(fade.fromVolume, fade.toVolume, progress));
    if (progress >= 1) fades.clear();
}
