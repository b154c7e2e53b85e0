/*
 * Flips one pause switch on the audio device; single sources are untouched.
 */
#include "audio/AudioAdaper.hpp"

#include "engine/audio/AudioDevice.hpp"

void AudioAdaper::Pause() { AudioDevice::SetPaused(true); }

void AudioAdaper::Reset() { AudioDevice::SetPaused(false); }
