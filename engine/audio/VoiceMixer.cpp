/*
 * Each playing voice is a read position that moves through one buffer or a queue of pieces, is
 * resampled by linear interpolation and is added to the output. Play only marks a voice as
 * playing; Mix or Advance then drives Run, which asks MoveOnFromEnds for the current piece before
 * each stretch and stops the voice when none is left. Played pieces stay in the queue, counted by
 * `played`, until UnqueuePlayed hands them back to the feeder. Public calls that touch voices take
 * the lock, and the private helpers rely on it being held already.
 */
#include "engine/audio/VoiceMixer.hpp"

#include <algorithm>
#include <cmath>

namespace {

// Maps 16-bit samples to floats: -32768 becomes -1, and 32767 lands just below 1.
constexpr float SAMPLE_SCALE = 1.f / 32768.f;

}  // namespace

VoiceMixer::VoiceMixer(int rate, int maxVoices) : outputRate(rate), voices(static_cast<size_t>(maxVoices)) {}

// Voice 1 is slot 0. The id must be one that Acquire gave: 0 would wrap around to a huge index.
VoiceMixer::Voice& VoiceMixer::At(VoiceId voice) { return voices[voice - 1]; }

const VoiceMixer::Voice& VoiceMixer::At(VoiceId voice) const { return voices[voice - 1]; }

VoiceMixer::VoiceId VoiceMixer::Acquire() {
    const std::lock_guard guard(lock);
    for (size_t i = 0; i < voices.size(); ++i) {
        if (voices[i].isInUse) continue;
        // A full reset, so nothing set by the slot's last user carries over.
        voices[i] = Voice{};
        voices[i].isInUse = true;
        return static_cast<VoiceId>(i + 1);
    }
    return 0;
}

void VoiceMixer::Release(VoiceId voice) {
    const std::lock_guard guard(lock);
    // Drops the voice's views as well as its slot. Mix holds the same lock, so once this returns
    // the audio thread no longer reads those samples.
    At(voice) = Voice{};
}

void VoiceMixer::SetBuffer(VoiceId voice, PcmView buffer) {
    const std::lock_guard guard(lock);
    Voice& v = At(voice);
    v.state = VoiceState::Stopped;
    v.buffer = buffer;
    // With nothing queued, Current turns to the buffer, and old views left in the queue array are
    // not read.
    v.queued = 0;
    v.played = 0;
    v.isQueueEnded = false;
    v.position = 0;
}

void VoiceMixer::SetLooping(VoiceId voice, bool isLooping) {
    const std::lock_guard guard(lock);
    At(voice).isLooping = isLooping;
}

void VoiceMixer::SetPitch(VoiceId voice, float pitch) {
    const std::lock_guard guard(lock);
    At(voice).pitch = pitch;
}

void VoiceMixer::SetGain(VoiceId voice, float gain) {
    const std::lock_guard guard(lock);
    At(voice).gain = gain;
}

void VoiceMixer::Start(Voice& voice) {
    if (voice.state != VoiceState::Paused) {
        voice.position = 0;
        // Every piece still queued counts as unplayed again, so a feeder takes the finished ones
        // off before Play; otherwise they would sound a second time.
        voice.played = 0;
        // A sound starts at its level; only changes while it plays glide.
        voice.appliedGain = voice.gain;
    }
    voice.state = VoiceState::Playing;
}

void VoiceMixer::Play(VoiceId voice) {
    const std::lock_guard guard(lock);
    Start(At(voice));
}

void VoiceMixer::Pause(VoiceId voice) {
    const std::lock_guard guard(lock);
    Voice& v = At(voice);
    if (v.state == VoiceState::Playing) v.state = VoiceState::Paused;
}

void VoiceMixer::Stop(VoiceId voice) {
    const std::lock_guard guard(lock);
    Voice& v = At(voice);
    v.state = VoiceState::Stopped;
    // Lets the next UnqueuePlayed hand back the whole queue, the piece cut short included.
    v.played = v.queued;
    v.position = 0;
}

void VoiceMixer::Rewind(VoiceId voice) {
    const std::lock_guard guard(lock);
    Voice& v = At(voice);
    v.state = VoiceState::Initial;
    v.played = 0;
    v.position = 0;
}

VoiceMixer::VoiceState VoiceMixer::State(VoiceId voice) const {
    const std::lock_guard guard(lock);
    return At(voice).state;
}

double VoiceMixer::OffsetFrames(VoiceId voice) const {
    const std::lock_guard guard(lock);
    const Voice& v = At(voice);
    double offset = v.position;
    for (size_t i = 0; i < v.played; ++i) offset += static_cast<double>(v.queue[i].frames);
    return offset;
}

bool VoiceMixer::Queue(VoiceId voice, PcmView piece) {
    const std::lock_guard guard(lock);
    Voice& v = At(voice);
    if (v.queued == v.queue.size()) return false;
    v.queue[v.queued++] = piece;
    return true;
}

void VoiceMixer::MarkQueueEnd(VoiceId voice) {
    const std::lock_guard guard(lock);
    At(voice).isQueueEnded = true;
}

size_t VoiceMixer::UnqueuePlayed(VoiceId voice) {
    const std::lock_guard guard(lock);
    Voice& v = At(voice);
    const size_t played = v.played;
    std::copy(v.queue.begin() + static_cast<std::ptrdiff_t>(played),
              v.queue.begin() + static_cast<std::ptrdiff_t>(v.queued), v.queue.begin());
    v.queued -= played;
    // With 4 queued and 1 played, pieces 1 to 3 move to slots 0 to 2. `position` stays as it is,
    // because it counts within the piece being played, which is now at the front.
    v.played = 0;
    return played;
}

uint64_t VoiceMixer::Underruns() const {
    const std::lock_guard guard(lock);
    return underruns;
}

// A queue that is used up gives nullptr and does not fall back to the buffer.
const PcmView* VoiceMixer::Current(const Voice& voice) {
    if (voice.queued == 0) return voice.buffer.frames > 0 ? &voice.buffer : nullptr;
    return voice.played < voice.queued ? &voice.queue[voice.played] : nullptr;
}

bool VoiceMixer::MoveOnFromEnds(Voice& voice) {
    for (const PcmView* piece = Current(voice); piece; piece = Current(voice)) {
        const auto frames = static_cast<double>(piece->frames);
        if (voice.position < frames) return true;
        if (voice.queued == 0) {
            if (!voice.isLooping) break;
            // Keeps the overshoot, so the loop stays in time: position 100.5 in a 100-frame buffer
            // goes on at 0.5. The remainder also copes with a step longer than the whole buffer.
            // Current gives no empty buffer, so `frames` is not 0 here.
            voice.position = std::fmod(voice.position, frames);
            return true;
        }
        // The overshoot carries into the next piece, which keeps the joint even. Looping plays no
        // part in a queue.
        voice.position -= frames;
        ++voice.played;
    }
    // A queue that ran out before its end was queued: the feeder was late.
    if (voice.queued > 0 && !voice.isQueueEnded) ++underruns;
    voice.state = VoiceState::Stopped;
    voice.played = voice.queued;
    voice.position = 0;
    return false;
}

void VoiceMixer::Run(Voice& voice, float* out, size_t frames) {
    size_t done = 0;
    // The ends are checked before `done`, so a voice that finishes exactly with the block is
    // stopped in this call, not the next. It also ensures that Current has a piece below.
    while (voice.state == VoiceState::Playing && MoveOnFromEnds(voice) && done < frames) {
        const PcmView& piece = *Current(voice);
        // Source frames per output frame: a 24000 Hz piece at pitch 1 into 48000 Hz output moves
        // by 0.5.
        const double step = static_cast<double>(voice.pitch) * piece.sampleRate / outputRate;
        // The frames until this piece runs out, at least one.
        const auto remaining =
            static_cast<size_t>(std::ceil((static_cast<double>(piece.frames) - voice.position) / step));
        // At position 98.5 of 100 with step 0.5, 3 frames remain: 98.5, 99 and 99.5. The loop
        // condition keeps `frames - done` at 1 or more, so the bounds stay in order.
        const size_t run = std::clamp<size_t>(remaining, 1, frames - done);
        if (!out || !piece.samples) {
            voice.position += step * static_cast<double>(run);
            done += run;
            continue;
        }
        // Where the frame after the piece's last comes from: the start again, the next piece, or nowhere.
        const int16_t* after = nullptr;
        if (voice.queued == 0 && voice.isLooping) {
            after = piece.samples;
        } else if (voice.queued > 0 && voice.played + 1 < voice.queued) {
            after = voice.queue[voice.played + 1].samples;
        }
        const size_t channels = piece.channels == 2 ? 2 : 1;
        const size_t last = piece.frames - 1;
        const float rampStep = 1.f / GAIN_RAMP_FRAMES;
        float* into = out + done * 2;
        for (size_t f = 0; f < run; ++f) {
            // Held inside the piece against the rounding of the summed steps.
            const size_t index = std::min(static_cast<size_t>(voice.position), last);
            const auto fraction = static_cast<float>(voice.position - static_cast<double>(index));
            const int16_t* now = piece.samples + index * channels;
            // Position 10.25 between samples 100 and 200 gives 125. With nothing to follow, the
            // last frame is held.
            const int16_t* next = index < last ? now + channels : (after ? after : now);
            float left = (now[0] + (next[0] - now[0]) * fraction) * SAMPLE_SCALE;
            float right = left;
            if (channels == 2) {
                right = (now[1] + (next[1] - now[1]) * fraction) * SAMPLE_SCALE;
            } else {
                left *= MONO_PAN_GAIN;
                right = left;
            }
            if (voice.appliedGain != voice.gain) {
                // A change from 0 to 1 takes 256 output frames, one of 0.5 takes 128. The min and
                // max land exactly on the target, which ends the glide.
                voice.appliedGain = voice.appliedGain < voice.gain ? std::min(voice.appliedGain + rampStep, voice.gain)
                                                                   : std::max(voice.appliedGain - rampStep, voice.gain);
            }
            into[f * 2] += left * voice.appliedGain;
            into[f * 2 + 1] += right * voice.appliedGain;
            voice.position += step;
        }
        done += run;
    }
}

// Adds to what the span already holds, so it has to start at zero for the voices alone to be
// heard.
void VoiceMixer::Mix(std::span<float> interleavedStereo) {
    const std::lock_guard guard(lock);
    for (Voice& voice : voices) {
        if (voice.isInUse) Run(voice, interleavedStereo.data(), interleavedStereo.size() / 2);
    }
}

void VoiceMixer::Advance(size_t frames) {
    const std::lock_guard guard(lock);
    for (Voice& voice : voices) {
        // Without output, loops, ends and underruns are still handled as in Mix, but gain glides
        // do not move.
        if (voice.isInUse) Run(voice, nullptr, frames);
    }
}
