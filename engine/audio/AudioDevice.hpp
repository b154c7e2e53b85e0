#pragma once

#include <cstdint>
#include <span>

class AudioClip;
class AudioSource;
class AudioStream;
class VoiceMixer;

// Where the mix goes.
enum class AudioOutput : uint8_t {
    // Nothing is open yet.
    None,
    // The system's default output.
    Speakers,
    // No sound card: sources move on in step with the clock without a sample being mixed, so they
    // still play, finish and keep their state.
    Silent,
    // Made only when asked for (Render), so tests can listen to exactly what plays.
    Loopback,
};

// The program's one audio output, opened on first use by any clip or source. Main thread only; the
// speakers are fed from the system's audio thread, which only ever mixes what is already decoded.
class AudioDevice {
public:
    static constexpr int DEFAULT_SAMPLE_RATE = 44100;
    // Sources the device sounds at once; one beyond them stays silent (logged once).
    static constexpr int MAX_VOICES = 64;

    // Opens the default output unless one is open; without one, a silent device.
    static AudioOutput EnsureOpen();
    // Replaces the output with a loopback device that renders stereo frames at `sampleRate`.
    // Sources stop; clips and sources remake their handles on the new device.
    static void OpenLoopback(int sampleRate = DEFAULT_SAMPLE_RATE);
    // Replaces the output with the silent device, without asking the system for one: for runs
    // nobody listens to.
    static void OpenSilent();
    // For a process that never plays to the speakers (a headless run): no sound server or card is
    // looked for, the silent device mixes nothing at all (sources keep their settings and state, a
    // one-shot is over at once, a looping one plays on) and no sound file is opened, not even for
    // its header. Call it before the first device opens and before any clip loads; a later
    // EnsureOpen finds no output and runs silent.
    static void ForgoSystemOutput();
    static void Close();

    [[nodiscard]] static AudioOutput Output();
    [[nodiscard]] static int SampleRate();
    // Mixes interleaved stereo frames (two floats each) from the loopback device; fills zeros
    // when the output is not a loopback device.
    static void Render(std::span<float> interleavedStereo);

    // The global pause: every playing source halts where it is and goes on when it is cleared.
    // Sources started meanwhile count as playing and start when it is cleared.
    static void SetPaused(bool isPaused);
    [[nodiscard]] static bool IsPaused();

    // Changes whenever a device opens; sources made on an older one remake their handles.
    [[nodiscard]] static uint64_t Generation();
    // Times, since the device opened, a stream playing on it ran out before the next of it was
    // decoded: a frame longer than the stream's queue lasts.
    [[nodiscard]] static uint64_t Underruns();

private:
    friend class AudioClip;
    friend class AudioSource;
    friend class AudioStream;
    friend class AudioMixerGroup;

    // The open device's voices; nullptr when it has none (no device, or output forgone).
    static VoiceMixer* Mixer();
    [[nodiscard]] static bool IsOutputForgone();
    static void Track(AudioSource& source);
    static void Untrack(AudioSource& source);
    // On the silent device: mixes the time that passed since the last call, so sources advance.
    static void KeepTime();
    // A mixer group's volume changed: every source works out its gain again.
    static void RefreshGains();
};
