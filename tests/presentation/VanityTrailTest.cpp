/*
 * Checks a bike's vanity trail at two levels: the component by itself, and the trail as the bike
 * assembly attaches it. BuildTrail makes trail objects with a chosen subset of particles, ribbon
 * and ghosts, so that one test can walk through every mix of present and missing parts. The
 * assembly path goes by name: a prefab is registered, an item record carries that name, and
 * BikeBuilder turns it into an object under the bike's sprite. Recent log lines are shared state,
 * so the tests that read them clear them first.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "data/VanityItemTrail.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/Texture.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "presentation/SpriteAnimation.hpp"
#include "presentation/SpriteAnimator.hpp"
#include "presentation/SpriteTrail.hpp"
#include "presentation/VanityTrail.hpp"
#include "presentation/VanityTrailPrefabs.hpp"
#include "raceflow/BikeBuilder.hpp"
#include "career/BikeInfo.hpp"
#include "support/RaceFixture.hpp"

namespace {

// Bit flags, so a number from 0 to 7 names one mix of parts: 5 is 1 + 4, particles and ghosts
// without a ribbon. A new part needs the next power of two, and ALL_PARTS must grow with it.
enum Part : unsigned { PARTICLES = 1, RIBBON = 2, GHOSTS = 4, ALL_PARTS = 7 };

// A trail with the chosen parts, each on its own object; the ribbon one level deeper, as an
// author might nest it.
void BuildTrail(GameObject& root, unsigned parts) {
    if (parts & PARTICLES) root.CreateChild("Particles").AddComponent<ParticleSystem>().shape = ParticleShape::SpriteRect;
    if (parts & RIBBON) root.CreateChild("Holder").CreateChild("Ribbon").AddComponent<TrailRenderer>();
    if (parts & GHOSTS) root.CreateChild("Ghosts").AddComponent<SpriteTrail>();
    // Nothing here assigns the trail's part references. The tests expect them to be filled after
    // instantiation, including the ribbon two levels down.
    root.AddComponent<VanityTrail>();
}

const Prefab& FullTrailPrefab() {
    // The static local makes registration happen once, on the first call, however many tests ask
    // for the prefab.
    static const Prefab& prefab =
        Prefabs::Register("VanityTrailTest.FullTrail", [](GameObject& root) { BuildTrail(root, ALL_PARTS); });
    return prefab;
}

const Prefab& TestBikePrefab() {
    // Held here and not registered: the builder takes this one by pointer, so it needs no lookup
    // by name, and its static lifetime keeps that pointer valid.
    static const Prefab prefab{"VanityTrailTest.Bike", [](GameObject& root) {
        BikeTemplate::Build(root, TestTuning());
        auto& animator = root.FindChild("Sprite")->AddComponent<SpriteAnimator>();
        for (const char* name : {"run", "jump", "win"}) {
            SpriteAnimation animation(name, 10, 0, true);
            animation.sprites.resize(2);
            animator.AddAnimation(std::move(animation));
        }
    }};
    return prefab;
}

class VanityTrailTest : public RaceTest {};

TEST_F(VanityTrailTest, EachCallReachesThePartsTheTrailHasAndSkipsTheMissingOnes) {
    GameObject& bike = BikeAt(0);
    SpriteRenderer& bikeSprite = *bike.FindChild("Sprite")->GetComponent<SpriteRenderer>();
    // Runs through all eight mixes, from 0 (a bare trail with no parts) to 7 (all three).
    for (unsigned parts = 0; parts <= ALL_PARTS; ++parts) {
        SCOPED_TRACE("parts " + std::to_string(parts));
        const Prefab prefab{"trail", [parts](GameObject& root) { BuildTrail(root, parts); }};
        GameObject& object = world->Instantiate(prefab, {}, 0);
        VanityTrail& trail = *object.GetComponent<VanityTrail>();
        EXPECT_EQ(static_cast<bool>(trail.ps), (parts & PARTICLES) != 0);
        EXPECT_EQ(static_cast<bool>(trail.trailRenderer), (parts & RIBBON) != 0);
        EXPECT_EQ(static_cast<bool>(trail.spriteTrail), (parts & GHOSTS) != 0);

        // The setters are called through the interface, as a caller that knows nothing of the
        // parts would call them. With parts at 0 the three calls have nothing to reach and must
        // still return normally.
        IVanityTrail& asBuilt = trail;
        asBuilt.SetSortingOrder(4);
        asBuilt.SetSpriteRenderer(bikeSprite);
        asBuilt.SetTargetBike(bike);
        if (ParticleSystem* particles = trail.ps.Get()) {
            EXPECT_EQ(particles->sortingOrder, 4);
            EXPECT_EQ(particles->shapeRenderer.Get(), &bikeSprite);
        }
        if (TrailRenderer* ribbon = trail.trailRenderer.Get()) {
            EXPECT_EQ(ribbon->sortingOrder, 4);
        }
        if (SpriteTrail* ghosts = trail.spriteTrail.Get()) {
            EXPECT_EQ(ghosts->targetSpriteRenderer.Get(), &bikeSprite);
            // The ghosts are handed the bike's object but must end up holding its physics
            // component.
            EXPECT_EQ(ghosts->targetBike.Get(), &PhysicsOf(bike));
        }
        world->Destroy(object);
    }
}

TEST_F(VanityTrailTest, ParticlesThatStartAtTheirObjectKeepDoingSo) {
    GameObject& bike = BikeAt(0);
    GameObject& object = world->Instantiate(FullTrailPrefab(), {}, 0);
    VanityTrail& trail = *object.GetComponent<VanityTrail>();
    // BuildTrail sets SpriteRect, so the shape has to be changed before the sprite is passed in.
    // Only then does the check below show that a Point emitter is left without a shape renderer.
    trail.ps->shape = ParticleShape::Point;
    trail.SetSpriteRenderer(*bike.FindChild("Sprite")->GetComponent<SpriteRenderer>());
    EXPECT_FALSE(trail.ps->shapeRenderer);
}

TEST_F(VanityTrailTest, TheBikeAssemblyHangsTheTrailOnTheBikeSpriteOneStepBehindIt) {
    BikeBuilder& builder = world->CreateObject("BikeBuilder").AddComponent<BikeBuilder>();
    builder.bikeTemplate = &TestBikePrefab();
    builder.startPosition = TestTrack::LanePosition(1, 0);
    auto item = std::make_shared<VanityItemTrail>();
    // The call to FullTrailPrefab also registers the prefab, which has to happen before Build
    // looks the name up.
    item->trailTemplate = FullTrailPrefab().name;
    item->position = {-120, -30, 0};
    // Two lanes show that the sorting order follows the lane: 6 - 1 gives 5 in lane 1, and 6 - 4
    // gives 2 in lane 4.
    for (int lane : {1, 4}) {
        SCOPED_TRACE("lane " + std::to_string(lane));
        auto info = std::make_shared<BikeInfo>();
        info->vanity.trail = item;
        GameObject& bike = builder.Build(info, lane);
        GameObject& sprite = *bike.FindChild("Sprite");
        VanityTrail* trail = bike.GetComponentInChildren<VanityTrail>(true);
        ASSERT_NE(trail, nullptr);
        // The parent must be the sprite object and not the bike's root, which makes the item's
        // position an offset from the sprite.
        EXPECT_EQ(trail->Object().Parent(), &sprite);
        EXPECT_EQ(trail->GetTransform().localPosition, item->position);
        EXPECT_EQ(trail->trailRenderer->sortingOrder, 6 - lane);
        EXPECT_EQ(trail->ps->sortingOrder, 6 - lane);
        EXPECT_EQ(trail->ps->shapeRenderer.Get(), sprite.GetComponent<SpriteRenderer>());
        EXPECT_EQ(trail->spriteTrail->targetSpriteRenderer.Get(), sprite.GetComponent<SpriteRenderer>());
        EXPECT_EQ(trail->spriteTrail->targetBike.Get(), &PhysicsOf(bike));
    }

    // Cleared so that the last line read below can only come from this build.
    Log::ClearRecent();
    auto unknown = std::make_shared<BikeInfo>();
    unknown->vanity.trail = std::make_shared<VanityItemTrail>();
    unknown->vanity.trail->trailTemplate = "VanityTrailTest.NoSuchTrail";
    GameObject& bare = builder.Build(unknown, 2);
    EXPECT_EQ(bare.GetComponentInChildren<VanityTrail>(true), nullptr);
    // An assertion and not an expectation, because calling back() on an empty list is undefined.
    ASSERT_FALSE(Log::RecentLines().empty());
    EXPECT_NE(Log::RecentLines().back().find("VanityTrailTest.NoSuchTrail"), std::string::npos)
        << "an unknown trail is named in the log, and the bike rides without one";
}

TEST_F(VanityTrailTest, TheAuthoredTrailsAreRegisteredOnceAndTheirArtIsThere) {
    Log::ClearRecent();
    VanityTrailPrefabs::Register();
    // The second call is deliberate: the log check at the end of the test proves that it did not
    // register the same names again.
    VanityTrailPrefabs::Register();
    for (const std::string_view name : {VanityTrailPrefabs::CANDY_RIBBON, VanityTrailPrefabs::SPARKLE}) {
        SCOPED_TRACE(std::string(name));
        const Prefab* prefab = Prefabs::Find(name);
        ASSERT_NE(prefab, nullptr);
        GameObject& object = world->Instantiate(*prefab, {}, 0);
        const VanityTrail* trail = object.GetComponent<VanityTrail>();
        ASSERT_NE(trail, nullptr);
        EXPECT_TRUE(trail->ps || trail->trailRenderer || trail->spriteTrail);
        for (const Sprite* art : {trail->ps ? &trail->ps->sprite : nullptr,
                                  trail->trailRenderer ? &trail->trailRenderer->sprite : nullptr}) {
            // A part that is absent gives a null entry, and a part without a valid sprite has no
            // texture to look at, so both are passed over.
            if (!art || !art->IsValid()) continue;
            static_cast<void>(art->texture->Width());
            EXPECT_FALSE(art->texture->IsMissing()) << art->texture->Name();
        }
    }
    for (const std::string& line : Log::RecentLines()) {
        EXPECT_EQ(line.find("registered twice"), std::string::npos) << line;
    }
}

}  // namespace
