#include "Music.hpp"

#include <array>
#include <cstdint>
#include <vector>

#include "Arrangement.hpp"
#include "Noise.hpp"
#include "Voices.hpp"

namespace Music {
namespace {

// A melody line: MIDI notes with their lengths in beats; a note of 0 is a rest.
struct Step {
    float note;
    float beats;
};
using Line = std::vector<Step>;

// The order of `tones` is audible: arpeggios pick tones by index and the menu piano strums them
// from first to last. The race arpeggio reads indices 0 to 2, so its chords need at least three
// tones.
struct Chord {
    float bassNote;
    std::vector<float> tones;
};

// Plays a line from `atBeat`; each note calls `play(note, beat, lengthInBeats)`.
template <class Play>
float PlayLine(const Line& line, float atBeat, Play play) {
    float beat = atBeat;
    for (const Step& step : line) {
        if (step.note > 0) play(step.note, beat, step.beats);
        // Rests move the beat on too, so a line stays aligned with its chords only while its
        // lengths add up to whole bars.
        beat += step.beats;
    }
    return beat;
}

// Stacks three detuned copies of each tone, spread left, centre and right. A three-tone chord
// therefore adds nine voices and a four-tone chord twelve, which is why callers pass such small
// gains: `gain` applies to each voice, not to the chord.
void PadChord(Arrangement& piece, const Chord& chord, float atBeat, float beats, float gain, float cutoff) {
    static constexpr std::array<float, 3> DETUNES = {-8, 0, 8};
    static constexpr std::array<float, 3> PANS = {-0.6f, 0, 0.6f};
    for (float tone : chord.tones) {
        for (size_t v = 0; v < DETUNES.size(); ++v) {
            piece.Add(Voices::Pad(tone, piece.Seconds(beats) - 0.05f, 1, DETUNES[v], cutoff), atBeat, gain, PANS[v], 0.5f,
                      Arrangement::Bus::Ducked);
        }
    }
}

// The engine fills the low end all race long; the race and countdown music step back there.
constexpr float RACE_SHELF_HZ = 180;
constexpr float RACE_SHELF_DB = -9;
constexpr float PRERACE_SHELF_DB = -10;

// --- Race -------------------------------------------------------------------------------------

const Chord EM{40, {64, 67, 71}};
const Chord C_MAJ{36, {64, 67, 72}};
const Chord G_MAJ{43, {62, 67, 71}};
const Chord D_MAJ{38, {62, 66, 69}};
const Chord B_MIN{35, {62, 66, 71}};
// Differs from `B_MIN` by one semitone, 63 against 62. The bridge melody plays 75, the octave of
// that 63, while this chord sounds, so the two have to change together.
const Chord B_MAJ{35, {63, 66, 71}};

// One row is one bar of four beats, and the eight rows follow the `verse` chords in `Race`. A row
// that adds up to more or less would push the later bars off their chords.
const Line RACE_THEME = {
    {71, 1}, {76, .5f}, {79, .5f}, {78, 1}, {76, 1},          // Em
    {76, 1.5f}, {74, .5f}, {72, 1}, {76, 1},                  // C
    {74, 1}, {71, .5f}, {74, .5f}, {79, 1.5f}, {78, .5f},     // G
    {78, 1.5f}, {76, .5f}, {74, 1}, {69, 1},                  // D
    {71, 1}, {76, .5f}, {79, .5f}, {83, 1}, {81, .5f}, {79, .5f},  // Em
    {79, 1}, {76, 1}, {72, 1}, {76, .5f}, {79, .5f},          // C
    {74, .5f}, {79, .5f}, {83, 1}, {81, 1}, {79, 1},          // G
    {78, 3}, {0, 1},                                          // D
};
// Eight bars again, set against the `bridge` chords, with the last two rows both over B major.
const Line RACE_BRIDGE = {
    {79, 1.5f}, {76, .5f}, {79, 1}, {81, 1},   // C
    {78, 1.5f}, {74, .5f}, {78, 1}, {81, 1},   // D
    {83, 2}, {81, 1}, {78, 1},                 // Bm
    {79, 2}, {76, 2},                          // Em
    {76, 1}, {79, 1}, {84, 1.5f}, {83, .5f},   // C
    {81, 1}, {78, 1}, {74, 1}, {81, 1},        // D
    {78, 1}, {75, 1}, {71, 1}, {75, 1},        // B
    {78, 2}, {0, 2},                           // B
};

// Places one bar of drums. `isFull` gives a kick on each beat, claps and eighth-note hats; without
// it the kick falls on beats 0 and 2 and the hats double to sixteenths, so the bar thins out but
// keeps moving.
void RaceDrums(Arrangement& piece, int bar, bool isFull, bool isFill, Noise& noise) {
    const auto b = static_cast<float>(bar * 4);
    for (int beat = 0; beat < 4; ++beat) {
        const auto at = b + static_cast<float>(beat);
        if (isFull || beat % 2 == 0) {
            piece.Add(Voices::Kick(1), at, 0.9f, 0, 0);
            // The duck goes at the same beat as the kick, so it acts on the bass and pads, which
            // are sent to the `Ducked` bus.
            piece.Duck(at, 0.45f);
        }
        // In a fill bar the snare and clap on the last beat are left out, because the roll below
        // starts on that same beat.
        if (beat % 2 == 1 && !(isFill && beat == 3)) {
            piece.Add(Voices::Snare(1, static_cast<uint64_t>(bar * 4 + beat)), at, 0.55f, 0.05f, 0.25f);
            if (isFull) piece.Add(Voices::Clap(1, static_cast<uint64_t>(bar * 8 + beat)), at, 0.3f, -0.1f, 0.3f);
        }
        const int hatsPerBeat = isFull ? 2 : 4;
        for (int h = 0; h < hatsPerBeat; ++h) {
            const float step = 1.f / static_cast<float>(hatsPerBeat);
            // Half-way through the beat: index 1 of 2 in a full bar, index 2 of 4 in a thin one.
            // These hats are the louder ones, at 0.68 to 0.8 against about 0.38 to 0.45.
            const bool isOffbeat = h == hatsPerBeat / 2;
            // One open hat every second bar, on the last off-beat: in bar 1 that is beat 4 + 3.5 =
            // 7.5.
            const bool isOpen = isFull && isOffbeat && beat == 3 && bar % 2 == 1;
            const float velocity = (isOffbeat ? 0.8f : 0.45f) * noise.Range(0.85f, 1.f);
            // The seed is different for each hat of the piece, since `beat * 8 + h` reaches at
            // most 27 and bars are 64 apart.
            piece.Add(Voices::Hat(velocity, isOpen, static_cast<uint64_t>(bar * 64 + beat * 8 + h)),
                      at + static_cast<float>(h) * step, 0.35f, 0.35f, 0.1f);
        }
    }
    if (isFill) {
        // A snare roll into the next section, rising in level.
        for (int k = 0; k < 4; ++k) {
            // Seeds from 900 up stay clear of the plain snares, whose seeds end at 127 in a 32-bar
            // piece.
            piece.Add(Voices::Snare(0.5f + 0.15f * static_cast<float>(k), 900 + static_cast<uint64_t>(bar * 4 + k)),
                      b + 3 + 0.25f * static_cast<float>(k), 0.55f, 0.05f, 0.3f);
        }
    }
}

void RaceBar(Arrangement& piece, const Chord& chord, int bar, bool hasArp, Noise& noise) {
    const auto b = static_cast<float>(bar * 4);
    // Driving eighth-note bass an octave up, where it is heard beside the engine and not under it,
    // jumping the octave at the end of the bar.
    for (int e = 0; e < 8; ++e) {
        const float note = chord.bassNote + (e == 7 ? 24.f : 12.f);
        piece.Add(Voices::Bass(note, piece.Seconds(0.42f), e % 2 == 0 ? 1.f : 0.8f, 0.45f), b + 0.5f * static_cast<float>(e),
                  0.5f, 0, 0, Arrangement::Bus::Ducked);
    }
    PadChord(piece, chord, b, 4, 0.07f, 1700);
    if (!hasArp) return;
    static constexpr std::array<size_t, 8> PATTERN = {0, 1, 2, 1, 0, 2, 1, 2};
    for (int s = 0; s < 16; ++s) {
        const size_t tone = PATTERN[static_cast<size_t>(s) % PATTERN.size()];
        const float note = chord.tones[tone] + (s >= 8 ? 12.f : 0.f);
        piece.Add(Voices::Pluck(note, noise.Range(0.5f, 0.7f), 0.35f, static_cast<uint64_t>(bar * 16 + s)),
                  b + 0.25f * static_cast<float>(s), 0.22f, s % 2 == 0 ? -0.35f : 0.35f, 0.3f);
    }
}

// Plays a melody from the start of `firstBar`. Each note is rendered once and added twice, so the
// echo is an exact, quieter copy. Notes sound for 92% of their length, which leaves a small gap
// before the next.
void RaceLead(Arrangement& piece, const Line& line, int firstBar) {
    PlayLine(line, static_cast<float>(firstBar * 4), [&](float note, float beat, float beats) {
        const auto voice = Voices::Lead(note, piece.Seconds(beats) * 0.92f, 1, 3600);
        piece.Add(voice, beat, 0.34f, 0.1f, 0.35f);
        // A dotted-eighth echo on the other side widens the line.
        piece.Add(voice, beat + 0.75f, 0.12f, -0.5f, 0.4f);
    });
}

// --- Menu -------------------------------------------------------------------------------------

const Chord F_MAJ7{41, {53, 57, 60, 64}};
const Chord G6{43, {55, 59, 62, 64}};
const Chord E_MIN7{40, {52, 55, 59, 62}};
const Chord A_MIN7{45, {55, 57, 60, 64}};
const Chord D_MIN7{38, {53, 57, 60, 62}};
const Chord G7{43, {53, 55, 59, 62}};
const Chord C_MAJ7{36, {52, 55, 59, 60}};
const Chord C_ADD9{36, {52, 55, 60, 62}};
const Chord G_SUS{43, {55, 60, 62, 67}};

// Eight rows of four beats each, matching the menu's `verse` chords bar for bar.
const Line MENU_THEME = {
    {81, 1}, {79, .5f}, {76, .5f}, {72, 2},          // Fmaj7
    {74, 1}, {76, .5f}, {79, 1.5f}, {0, 1},          // G6
    {71, 1}, {74, .5f}, {76, .5f}, {79, 1}, {76, 1}, // Em7
    {72, 1.5f}, {76, .5f}, {81, 2},                  // Am7
    {77, 1}, {76, .5f}, {74, .5f}, {72, 1}, {74, 1}, // Dm7
    {71, 1.5f}, {74, .5f}, {79, 2},                  // G7
    {76, 1}, {79, 1}, {83, 1}, {79, 1},              // Cmaj7
    {84, 3}, {0, 1},                                 // C
};
const Line MENU_BRIDGE = {
    {76, 1}, {81, 1}, {84, 1}, {83, 1},              // Am7
    {81, 2}, {79, 1}, {76, 1},                       // Fmaj7
    {79, 1.5f}, {76, .5f}, {72, 2},                  // C
    {74, 1}, {79, 1}, {83, 2},                       // G
    {84, 1}, {83, .5f}, {81, .5f}, {76, 2},          // Am7
    {77, 1}, {81, 1}, {84, 2},                       // Fmaj7
    {86, 1}, {84, .5f}, {81, .5f}, {77, 2},          // Dm7
    {79, 3}, {0, 1},                                 // G sus
};

// Places one bar of piano, bass and optional pad. The piano takes one draw from `noise` for each
// tone of both hits, so a four-tone chord uses eight.
void MenuBar(Arrangement& piece, const Chord& chord, int bar, bool hasPad, Noise& noise) {
    const auto b = static_cast<float>(bar * 4);
    // The piano's easy push: on the one, and again on the "and" of two.
    for (const auto& [offset, beats] : {std::pair{0.f, 2.3f}, std::pair{2.5f, 1.4f}}) {
        for (size_t t = 0; t < chord.tones.size(); ++t) {
            const float strum = 0.012f * static_cast<float>(t);
            // Tones start 0.012 seconds apart, but positions are in beats. At 98 beats a minute a
            // beat lasts about 0.61 seconds, hence the division; a new tempo needs a new divisor.
            piece.Add(Voices::Keys(chord.tones[t], piece.Seconds(beats), noise.Range(0.55f, 0.7f)), b + offset + strum / 0.61f,
                      0.3f, -0.25f + 0.17f * static_cast<float>(t), 0.4f);
        }
    }
    // Root, fifth (seven semitones up), root. The last note lands with the piano's second hit at
    // 2.5, and each length ends before the next note begins.
    piece.Add(Voices::Bass(chord.bassNote, piece.Seconds(1.4f), 0.9f, 0.12f), b, 0.55f, 0, 0.05f);
    piece.Add(Voices::Bass(chord.bassNote + 7, piece.Seconds(0.4f), 0.6f, 0.12f), b + 1.5f, 0.45f, 0, 0.05f);
    piece.Add(Voices::Bass(chord.bassNote, piece.Seconds(1.3f), 0.8f, 0.12f), b + 2.5f, 0.5f, 0, 0.05f);
    if (hasPad) PadChord(piece, chord, b, 4, 0.05f, 1300);
}

// Places one bar of light drums. The two main kicks share beats 0 and 2.5 with the piano hits, so
// moving one means moving the other. `isBusy` adds a softer kick just before the second.
void MenuDrums(Arrangement& piece, int bar, bool isBusy, Noise& noise) {
    const auto b = static_cast<float>(bar * 4);
    piece.Add(Voices::Kick(0.8f), b, 0.6f, 0, 0);
    piece.Add(Voices::Kick(0.6f), b + 2.5f, 0.45f, 0, 0);
    if (isBusy) piece.Add(Voices::Kick(0.5f), b + 1.75f, 0.35f, 0, 0);
    for (float beat : {1.f, 3.f}) piece.Add(Voices::Clap(0.6f, static_cast<uint64_t>(bar * 4) + static_cast<uint64_t>(beat)), b + beat, 0.3f, 0.15f, 0.45f);
    for (int e = 0; e < 8; ++e) {
        // Swung eighths: the off-beat falls late, which is most of what makes it relaxed.
        const float at = b + 0.5f * static_cast<float>(e) + (e % 2 == 1 ? 0.08f : 0.f);
        piece.Add(Voices::Hat(noise.Range(0.3f, 0.5f) * (e % 2 == 1 ? 1.f : 0.6f), false, static_cast<uint64_t>(bar * 8 + e) + 5000),
                  at, 0.3f, -0.3f, 0.15f);
    }
}

// Doubles each melody note with a bell an octave higher, then repeats the pluck alone as a quiet
// echo on the left. `gain` scales all three, so a repeat of the theme can be lifted with one
// number.
void MenuMelody(Arrangement& piece, const Line& line, int firstBar, float gain) {
    PlayLine(line, static_cast<float>(firstBar * 4), [&](float note, float beat, float beats) {
        // Short notes would be cut too dry by their length alone. Half a beat at 98 beats a minute
        // gives about 0.37 seconds and is raised to 0.5; a whole beat gives about 0.73 and is
        // kept.
        const float decay = std::max(0.5f, piece.Seconds(beats) * 1.2f);
        // The beat is part of the seed, so the theme's second time round does not reuse the first
        // one's seeds: note 81 gets 8100 at beat 0 and 8324 at beat 32.
        const auto pluck = Voices::Pluck(note, 0.8f, decay, static_cast<uint64_t>(note * 100 + beat * 7));
        piece.Add(pluck, beat, gain, 0.2f, 0.45f);
        piece.Add(Voices::Bell(note + 12, 0.8f, 0.2f, 2.f, 0.7f), beat, gain, 0.2f, 0.5f);
        piece.Add(pluck, beat + 0.75f, gain * 0.3f, -0.45f, 0.5f);
    });
}

}  // namespace

Signal Race() {
    Arrangement piece(126, 32);
    Noise noise(301);
    const std::array<const Chord*, 8> verse = {&EM, &C_MAJ, &G_MAJ, &D_MAJ, &EM, &C_MAJ, &G_MAJ, &D_MAJ};
    const std::array<const Chord*, 8> bridge = {&C_MAJ, &D_MAJ, &B_MIN, &EM, &C_MAJ, &D_MAJ, &B_MAJ, &B_MAJ};
    for (int bar = 0; bar < 32; ++bar) {
        const int section = bar / 8;
        const Chord& chord = *(section == 2 ? bridge : verse)[static_cast<size_t>(bar % 8)];
        RaceBar(piece, chord, bar, section != 2 || bar % 2 == 0, noise);
        RaceDrums(piece, bar, section != 2, bar % 8 == 7, noise);
    }
    RaceLead(piece, RACE_THEME, 8);
    RaceLead(piece, RACE_BRIDGE, 16);
    RaceLead(piece, RACE_THEME, 24);
    piece.ThinLows(RACE_SHELF_HZ, RACE_SHELF_DB);
    return piece.Mixdown(0.55f, 0.45f, 0.9f, 1.35f, -1.5f);
}

// Three eight-bar sections that build up: theme without pad, theme with pad and slightly louder,
// then the bridge with the extra kick.
Signal Menu() {
    Arrangement piece(98, 24);
    Noise noise(401);
    const std::array<const Chord*, 8> verse = {&F_MAJ7, &G6, &E_MIN7, &A_MIN7, &D_MIN7, &G7, &C_MAJ7, &C_ADD9};
    const std::array<const Chord*, 8> bridge = {&A_MIN7, &F_MAJ7, &C_MAJ7, &G6, &A_MIN7, &F_MAJ7, &D_MIN7, &G_SUS};
    for (int bar = 0; bar < 24; ++bar) {
        const int section = bar / 8;
        const Chord& chord = *(section == 2 ? bridge : verse)[static_cast<size_t>(bar % 8)];
        MenuBar(piece, chord, bar, section != 0, noise);
        MenuDrums(piece, bar, section == 2, noise);
    }
    MenuMelody(piece, MENU_THEME, 0, 0.3f);
    MenuMelody(piece, MENU_THEME, 8, 0.34f);
    MenuMelody(piece, MENU_BRIDGE, 16, 0.34f);
    return piece.Mixdown(0.7f, 0.5f, 1.2f, 1.2f, -2.f);
}

Signal Prerace() {
    // The countdown can be held (the first race's how-to-play popup waits for the player), so
    // this is a groove that holds its level and loops on the phrase: sixteen bars at one
    // intensity. The first eight turn on Em-Em-C-B with the arpeggio rising, then falling; the
    // second eight move to C-D-Em-B with the arpeggio skipping and a short call in the lead, so
    // a held countdown does not hear the same eight seconds over and over. A snare pickup lands
    // on bar one.
    constexpr int BARS = 16;
    constexpr int HALF = BARS / 2;
    Arrangement piece(120, BARS);
    const std::array<const Chord*, 4> opening = {&EM, &EM, &C_MAJ, &B_MAJ};
    const std::array<const Chord*, 4> answer = {&C_MAJ, &D_MAJ, &EM, &B_MAJ};
    static constexpr std::array<size_t, 8> SKIPPING = {0, 2, 1, 3, 2, 4, 3, 5};
    for (int bar = 0; bar < BARS; ++bar) {
        const auto b = static_cast<float>(bar * 4);
        const bool isAnswer = bar >= HALF;
        const Chord& chord = *(isAnswer ? answer : opening)[static_cast<size_t>(bar % 4)];
        for (int s = 0; s < 16; ++s) {
            // Pulsing sixteenths that open a little through each bar and close again.
            const float brightness = 0.4f + 0.01f * static_cast<float>(s);
            piece.Add(Voices::Bass(chord.bassNote + 12, piece.Seconds(0.2f), s % 4 == 0 ? 1.f : 0.7f, brightness),
                      b + 0.25f * static_cast<float>(s), 0.45f, 0, 0, Arrangement::Bus::Ducked);
            const float hatLevel = 0.35f + (s % 2 == 1 ? 0.15f : 0.f);
            piece.Add(Voices::Hat(hatLevel, false, static_cast<uint64_t>(bar * 16 + s) + 7000), b + 0.25f * static_cast<float>(s), 0.4f,
                      0.3f, 0.1f);
        }
        for (int beat = 0; beat < 4; ++beat) {
            piece.Add(Voices::Kick(1), b + static_cast<float>(beat), 0.85f, 0, 0);
            piece.Duck(b + static_cast<float>(beat), 0.5f);
        }
        PadChord(piece, chord, b, 4, 0.08f, 1900);
        for (int e = 0; e < 8; ++e) {
            const auto index = static_cast<size_t>(e);
            size_t step = index;
            if (isAnswer) {
                step = SKIPPING[index];
            } else if (bar >= HALF / 2) {
                step = 7 - index;
            }
            const float note = chord.tones[step % chord.tones.size()] + (step >= 4 ? 12.f : 0.f);
            piece.Add(Voices::Pluck(note, 0.6f, 0.4f, static_cast<uint64_t>(bar * 8 + e) + 8000), b + 0.5f * static_cast<float>(e),
                      0.2f, e % 2 == 0 ? -0.3f : 0.3f, 0.35f);
        }
    }
    // The lead's call over the second half's last four bars: up to the fifth, and back down onto B.
    const Line call = {
        {76, 1.5f}, {79, .5f}, {84, 2},  // C
        {81, 1.5f}, {78, .5f}, {74, 2},  // D
        {79, 1}, {83, 1}, {86, 2},       // Em
        {83, 1.5f}, {78, .5f}, {75, 2},  // B
    };
    PlayLine(call, static_cast<float>((BARS - 4) * 4), [&](float note, float beat, float beats) {
        piece.Add(Voices::Lead(note, piece.Seconds(beats) * 0.9f, 0.8f, 3000), beat, 0.16f, 0.1f, 0.4f);
    });
    // Snares on two and four; the last one gives way to a light pickup into the top of the loop,
    // no louder than the groove, so going round is a phrase starting again and not a drop.
    for (int bar = 0; bar < BARS; ++bar) {
        for (float beat : {1.f, 3.f}) {
            if (bar == BARS - 1 && beat == 3.f) continue;
            piece.Add(Voices::Snare(0.6f, 9100 + static_cast<uint64_t>(bar * 4) + static_cast<uint64_t>(beat)),
                      static_cast<float>(bar * 4) + beat, 0.4f, 0, 0.3f);
        }
    }
    for (int k = 0; k < 4; ++k) {
        piece.Add(Voices::Snare(0.45f + 0.05f * static_cast<float>(k), 9000 + static_cast<uint64_t>(k)),
                  static_cast<float>(BARS * 4 - 1) + 0.25f * static_cast<float>(k), 0.3f, 0, 0.3f);
    }
    piece.ThinLows(RACE_SHELF_HZ, PRERACE_SHELF_DB);
    return piece.Mixdown(0.5f, 0.5f, 0.8f, 1.4f, -1.5f);
}

}  // namespace Music
