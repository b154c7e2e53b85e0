#pragma once

class World;

// The services that outlive every scene, made in one place, once, as the game starts, in this order:
// the font switch (texts made later pick their font from it), the sound manager (reads the volumes
// and attaches the race's sound port), the back button, the scene changer with its overlay, and the
// championship (it reads the save and deals the first track's opponents), then the ad service's
// interstitial pacing, whose clock starts with the run. Nothing makes a
// service on first use: asking for one before Start stops the run, naming it.
namespace GameServices {

// Makes the plain services (base/Services) not made yet, in this order: the remote configuration,
// the tuning records (the save is checked against them), the save, the wallet, the cosmetic
// catalogue, the race the next race scene is to be, the environments dealt, the screens' switches
// and the race scene's options. Start begins with it; a run that sets one of them from its command line makes
// them first.
void MakeRunServices();

// Makes the plain services, then every service not yet in `world`, in that order, kept through
// scene loads.
void Start(World& world);

// Everything the game keeps between scenes and worlds put back as a fresh start finds it: the plain
// services dropped and made afresh (all that MakeRunServices lists), then the settings, the
// registered scenes, the wiring reports and the input. A test that runs the game's scenes calls it
// first.
void ResetForTests();

}  // namespace GameServices
