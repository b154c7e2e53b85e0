#pragma once

#include <cstdint>
#include <span>

class AudioClip;
class AudioSource;

// Where the mix goes.
enum class AudioOutput : uint8_t {
    // Nothing is open yet.
    None,
    // The system's default output.
    Speakers,
    // No sound card: the mix is made in step with the clock and thrown away, so sources still
    // play, finish and keep their state.
    Silent,
    // Made only when asked for (Render), so tests can listen to exactly what plays.
    Loopback,
};

// The program's one audio output, opened on first use by any clip or source. Main thread only.
class AudioDevice {
public:
    static constexpr int DEFAULT_SAMPLE_RATE = 44100;
    // Sources the device is asked to sound at once; one beyond what it grants stays silent (logged once).
    static constexpr int MAX_VOICES = 64;

    // Opens the default output unless one is open; without one, a silent device.
    static AudioOutput EnsureOpen();
    // Replaces the output with a loopback device that renders stereo frames at `sampleRate`.
    // Sources stop; clips and sources remake their handles on the new device.
    static void OpenLoopback(int sampleRate = DEFAULT_SAMPLE_RATE);
    // Replaces the output with the silent device, without asking the system for one: for runs
    // nobody listens to.
    static void OpenSilent();
    // For a process that never plays to the speakers (a headless run): OpenAL is told to look for
    // no sound server or card, whose libraries and threads cost start-up time and memory, and the
    // silent device then opens no library context at all (sources keep their settings and state,
    // a one-shot is over at once, a looping one plays on). Call it before the first device opens;
    // a later EnsureOpen finds no output and runs silent.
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

    // Changes whenever a device opens; clips and sources made on an older one remake their handles.
    [[nodiscard]] static uint64_t Generation();

private:
    friend class AudioClip;
    friend class AudioSource;
    friend class AudioMixerGroup;

    static void Track(AudioSource& source);
    static void Untrack(AudioSource& source);
    static void Track(AudioClip& clip);
    static void Untrack(AudioClip& clip);
    // On the silent device: mixes the time that passed since the last call, so sources advance.
    static void KeepTime();
    // A mixer group's volume changed: every source works out its gain again.
    static void RefreshGains();
};
