/*
 * Describes the track's flats, ramps, start and goal as prefabs assembled in code from sprites,
 * colliders and pickups. Each public builder registers a function under a name, and that function
 * captures its inputs by value so it does not depend on the caller's arguments staying alive. The
 * pieces are shaped for TerrainCreater: flats and goal carry a picture on their root to be
 * measured, ramps name their last tile, and the start tile carries the gate clip that is played
 * later. KickerPoints and CoinArc supply the geometry that keeps a ramp's picture, collider and
 * coins in line.
 */
#include "track/TrackPieces.hpp"

#include <cmath>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/physics/CircleCollider.hpp"
#include "engine/physics/EdgeCollider.hpp"
#include "engine/physics/PhysicsLayers.hpp"
#include "engine/render/AnimationClip.hpp"
#include "engine/render/ClipPlayer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "race/BikePhysics.hpp"
#include "race/Coin.hpp"
#include "race/PlayerCollisions.hpp"
#include "race/Ramp.hpp"
#include "race/RewardBox.hpp"
#include "track/TerrainCreater.hpp"

namespace {

// Pieces begin half a tile left of their origin, which fits a cursor that marks the next unit
// tile's centre.
constexpr float HALF_TILE = TrackPieces::TILE_WIDTH * 0.5f;
constexpr float GATE_OPEN_DEGREES = -88;
constexpr float GATE_OPEN_SECONDS = 0.45f;
constexpr float COIN_RADIUS = 34;
constexpr float REWARD_BOX_RADIUS = 60;
constexpr int CONFETTI_PAPERS = 4;
constexpr const char* FINISH_BANNER_ART = "track/finish_banner";
constexpr const char* CONFETTI_CANNON_ART = "track/confetti_cannon";

std::string ConfettiArt(int paper) { return "fx/confetti_" + std::to_string(paper); }
constexpr float CONFETTI_LEAN_DEGREES = 14;
// The launcher's mouth, at the top of its picture.
constexpr float CONFETTI_MOUTH_HEIGHT = 130;

// The first registration of a name wins: a later call with the same name but other art or
// measurements gets the existing prefab, so each variant needs a name of its own.
const Prefab& RegisterOnce(const std::string& name, std::function<void(GameObject&)> build) {
    if (const Prefab* existing = Prefabs::Find(name)) return *existing;
    return Prefabs::Register(name, std::move(build));
}

SpriteRenderer& AddSprite(GameObject& object, const std::string& art, Vec2 pivot, int sortingOrder) {
    auto& renderer = object.AddComponent<SpriteRenderer>(Sprite::Load(art, pivot));
    renderer.sortingOrder = sortingOrder;
    return renderer;
}

// Stretches a picture to exactly `size` world units, whatever it was rasterised at.
void FitSprite(GameObject& object, const SpriteRenderer& renderer, Vec2 size) {
    // A picture without a size is left unscaled, which avoids dividing by zero. One drawn 540 wide
    // and wanted at 270 gets an x scale of 0.5.
    const Vec2 drawn = renderer.sprite.Size();
    if (drawn.x <= 0 || drawn.y <= 0) return;
    object.GetTransform().localScale = {size.x / drawn.x, size.y / drawn.y, 1};
}

// Thrown from a launcher's mouth when the winner crosses: a burst, then a short stream, falling
// back over the arch.
void AddConfetti(GameObject& launcher, int paper, float directionDegrees) {
    GameObject& mouth = launcher.CreateChild("Confetti" + std::to_string(paper));
    mouth.GetTransform().localPosition = {0, CONFETTI_MOUTH_HEIGHT, 0};
    // The seed differs for each paper, so the systems sharing a mouth do not throw in step; the
    // same paper has the same seed on both launchers.
    auto& confetti = mouth.AddComponent<ParticleSystem>(static_cast<uint32_t>(100 + paper));
    confetti.sprite = Sprite::Load(ConfettiArt(paper));
    // The burst and the stream make about 10 + 14 * 1.2 = 27 papers, well under the cap of 80.
    confetti.burstCount = 10;
    confetti.emissionRate = 14;
    confetti.durationSeconds = 1.2f;
    confetti.directionDegrees = directionDegrees;
    confetti.spreadDegrees = 34;
    // A paper thrown straight up is back at the mouth after 2 * 1250 / 1100 = 2.3 seconds, so the
    // lifetime of 2.4 just covers the rise and the fall.
    confetti.speed = 1250;
    confetti.gravity = 1100;
    confetti.lifetimeSeconds = 2.4f;
    confetti.maxParticles = 80;
    confetti.startSize = 44;
    confetti.endSize = 34;
    confetti.endColor = Color::White().WithAlpha(0.3f);
    confetti.sortingOrder = TrackPieces::PICKUP_SORTING_ORDER + 11;
}

}  // namespace

// Builds the kicker's profile from its foot at {0, 0} to the lip as segments of equal length, each
// steeper than the one before. A lip flatter than the first step is raised to it, which gives a
// single segment and keeps the step count from dropping below one.
std::vector<Vec2> TrackPieces::KickerPoints(float lipDegrees, float height) {
    const float lip = std::max(lipDegrees, FIRST_STEP_DEGREES);
    const int steps = 1 + static_cast<int>(std::ceil((lip - FIRST_STEP_DEGREES) / STEP_DEGREES));
    std::vector<float> angles;
    float rise = 0;
    for (int i = 0; i < steps; ++i) {
        // A single segment has no range to interpolate over, and steps - 1 would be a division by
        // zero, so it takes the lip angle directly.
        const float t = steps == 1 ? 1.f : static_cast<float>(i) / static_cast<float>(steps - 1);
        angles.push_back(Math::Lerp(steps == 1 ? lip : FIRST_STEP_DEGREES, lip, t) * Math::DEG_TO_RAD);
        rise += std::sin(angles.back());
    }
    // Dividing by the sum of the sines makes the last point land at exactly the wanted height. Two
    // segments at 10 and 30 degrees sum to 0.674, so a height of 100 gives a length of 148.5 and
    // points at heights 25.8 and 100.
    const float segment = height / rise;
    std::vector<Vec2> points{{0, 0}};
    for (float angle : angles) points.push_back(points.back() + Vec2{std::cos(angle), std::sin(angle)} * segment);
    return points;
}

// Follows the path of a body leaving the lip at the lip's angle; the points are relative to the
// lip and raised by the bike's ride height. Asking for no coins returns an empty list.
std::vector<Vec2> TrackPieces::CoinArc(float lipDegrees, int coins) {
    const float angle = lipDegrees * Math::DEG_TO_RAD;
    const Vec2 launch{COIN_ARC_SPEED * std::cos(angle), COIN_ARC_SPEED * std::sin(angle)};
    // Spread over the rise and the first part of the fall, where a jumping bike sweeps them up.
    const float span = 1.6f * launch.y / COIN_ARC_GRAVITY;
    std::vector<Vec2> points;
    for (int i = 0; i < coins; ++i) {
        // Launch speed over gravity is the time to the top, so the span ends 0.6 of that time
        // after it. Each coin takes the middle of its equal share: with three coins they sit at
        // 1/6, 1/2 and 5/6 of the span.
        const float t = span * (static_cast<float>(i) + 0.5f) / static_cast<float>(std::max(coins, 1));
        points.push_back({launch.x * t, BikePhysics::RIDE_HEIGHT + launch.y * t - 0.5f * COIN_ARC_GRAVITY * t * t});
    }
    return points;
}

// Gives each lane its own collider on its own layer, shifted by the lane spacing, with lane 0 on
// the tile's origin. An edge runs from half a tile left to half a tile right, so neighbouring unit
// tiles meet without a gap. The layer names have to be known to PhysicsLayers.
void TrackPieces::AddLaneEdges(GameObject& tile) {
    for (int lane = 0; lane < LANES; ++lane) {
        const std::string layer = "Lane" + std::to_string(lane);
        GameObject& edge = tile.CreateChild(layer);
        edge.SetLayer(PhysicsLayers::NameToLayer(layer));
        edge.GetTransform().localPosition = LANE_SPACING * static_cast<float>(lane);
        edge.AddComponent<EdgeCollider>(std::vector<Vec2>{{-HALF_TILE, 0}, {HALF_TILE, 0}});
    }
}

void TrackPieces::AddGroundSprite(GameObject& tile, const std::string& art) {
    // The pivot puts the ground line, not the picture's middle, on the object's origin: art 240
    // high with 60 below the line would get a pivot of 0.25.
    auto& renderer = AddSprite(tile, art, {0.5f, GROUND_ART_BELOW / GROUND_ART_HEIGHT}, GROUND_SORTING_ORDER);
    // The flat tile is measured by its picture, so the picture is held to the unit tile's size.
    FitSprite(tile, renderer, {TILE_WIDTH, GROUND_ART_HEIGHT});
}

const Prefab& TrackPieces::Flat(const std::string& prefabName, const std::string& art) {
    return RegisterOnce(prefabName, [art](GameObject& root) {
        AddGroundSprite(root, art);
        AddLaneEdges(root);
    });
}

// All x positions count from the centre of the run-up tile. With tiles of 270, a kicker 500 long
// and 3 landing tiles, the foot is at 135, the lip at 635 and the end at 1445. The stretched
// ground then covers -135 to 1175, and the last tile, centred on 1310, covers the rest.
const Prefab& TrackPieces::Ramp(const std::string& prefabName, const RampLook& look, const std::string& flatArt,
                                bool carriesRewardBox) {
    return RegisterOnce(prefabName, [look, flatArt, carriesRewardBox](GameObject& root) {
        auto& ramp = root.AddComponent<::Ramp>();
        const std::vector<Vec2> kicker = KickerPoints(look.lipDegrees, look.height);
        // One unit tile of run-up, the kicker, then the landing tiles.
        const float footX = HALF_TILE;
        const Vec2 lip = kicker.back() + Vec2{footX, 0};
        // At least one landing tile is kept, because the separate last tile needs room behind the
        // lip.
        const float endX = lip.x + TILE_WIDTH * static_cast<float>(std::max(look.landingTiles, 1));

        GameObject& ground = root.CreateChild("Ground");
        const float stretchEnd = endX - TILE_WIDTH;
        ground.GetTransform().localPosition = {(-HALF_TILE + stretchEnd) * 0.5f, 0, 0};
        auto& groundSprite = AddSprite(ground, flatArt, {0.5f, GROUND_ART_BELOW / GROUND_ART_HEIGHT},
                                       GROUND_SORTING_ORDER);
        FitSprite(ground, groundSprite, {stretchEnd + HALF_TILE, GROUND_ART_HEIGHT});

        GameObject& lastTile = root.CreateChild("LastTile");
        lastTile.GetTransform().localPosition = {endX - HALF_TILE, 0, 0};
        AddGroundSprite(lastTile, flatArt);
        // PlaceRamp measures the piece by this tile; without it the whole ramp would be laid as if
        // it were one tile long.
        ramp.lastTile = lastTile;

        GameObject& wedge = root.CreateChild("Kicker");
        wedge.GetTransform().localPosition = {footX, 0, 0};
        // The picture reaches below the ground line and above the lip, so both margins join the
        // height. With 30 below, a rise of 200 and 70 above, it is 300 high with its pivot at 0.1,
        // which puts the foot on the ground line.
        const float wedgeHeight = KICKER_ART_BELOW + look.height + KICKER_ART_DEPTH;
        auto& wedgeSprite = AddSprite(wedge, look.art, {0, KICKER_ART_BELOW / wedgeHeight}, DECOR_SORTING_ORDER);
        FitSprite(wedge, wedgeSprite, {kicker.back().x, wedgeHeight});

        // Lane 1's ground: run-up, kicker, the drop behind the lip and the landing.
        std::vector<Vec2> line{{-HALF_TILE, 0}};
        // The kicker's first point is its foot, so after the shift it closes the flat run-up
        // without a gap.
        for (const Vec2& point : kicker) line.push_back(point + Vec2{footX, 0});
        line.push_back({lip.x, 0});
        line.push_back({endX, 0});
        // Unlike flats and goal, a ramp gets a collider for lane 0 alone here; the Ramp component
        // is handed that collider with the lane spacing and count.
        GameObject& edge = root.CreateChild("Lane0");
        edge.SetLayer(PhysicsLayers::NameToLayer("Lane0"));
        ramp.mainCollider = edge.AddComponent<EdgeCollider>(std::move(line));
        ramp.laneSpacing = LANE_SPACING;
        ramp.numberOfLanes = LANES;

        GameObject& container = root.CreateChild("Coins");
        // The container sits at the lip because CoinArc's points are relative to it.
        container.GetTransform().localPosition = {lip.x, lip.y, 0};
        ramp.coinContainer = container;
        if (carriesRewardBox) {
            // Three points are asked for to use the middle one. It lies at half the span, 0.8 of
            // the time to the top, where the path has reached 96 percent of its rise. The look's
            // coin count is not used for this kind of ramp.
            const std::vector<Vec2> arc = CoinArc(look.lipDegrees, 3);
            GameObject& box = container.CreateChild("RewardBox");
            box.SetTag("RewardBox");
            box.SetLayer(PhysicsLayers::NameToLayer(PlayerCollisions::PICKUP_LAYER));
            box.GetTransform().localPosition = Vec3{arc[1]};
            AddSprite(box, "track/reward_box", {0.5f, 0.5f}, PICKUP_SORTING_ORDER);
            box.AddComponent<CircleCollider>(REWARD_BOX_RADIUS);
            box.AddComponent<RewardBox>();
        } else {
            for (const Vec2& point : CoinArc(look.lipDegrees, look.coins)) {
                GameObject& coin = container.CreateChild("Coin");
                coin.SetTag("Coin");
                coin.SetLayer(PhysicsLayers::NameToLayer(PlayerCollisions::PICKUP_LAYER));
                coin.GetTransform().localPosition = Vec3{point};
                AddSprite(coin, "track/coin", {0.5f, 0.5f}, PICKUP_SORTING_ORDER);
                coin.AddComponent<CircleCollider>(COIN_RADIUS);
                coin.AddComponent<Coin>();
            }
        }
    });
}

const Prefab& TrackPieces::Start(const std::string& prefabName, const PieceArt& art) {
    return RegisterOnce(prefabName, [art](GameObject& root) {
        // The start tile stands on the flats laid under it: it brings the line and the gates only.
        GameObject& line = root.CreateChild("StartLine");
        AddSprite(line, "track/start_line", {0.5f, KICKER_ART_BELOW / (KICKER_ART_BELOW + KICKER_ART_DEPTH)},
                  DECOR_SORTING_ORDER);
        GameObject& frame = root.CreateChild("Frame");
        frame.GetTransform().localPosition = {0, -60, 0};
        AddSprite(frame, art.startArch, {0.5f, 0}, DECOR_SORTING_ORDER);
        for (int lane = 0; lane < LANES; ++lane) {
            GameObject& gate = root.CreateChild("Gate" + std::to_string(lane));
            gate.GetTransform().localPosition = Vec3{70, 0, 0} + LANE_SPACING * static_cast<float>(lane);
            // Lower lanes get the higher order, so their gates are drawn over those of the lanes
            // behind: lane 0 gets 5 above the pickups, lane 1 gets 4.
            AddSprite(gate, art.gate, {0.5f, 0}, PICKUP_SORTING_ORDER + 5 - lane);
        }
        AnimationClip clip;
        clip.name = TerrainCreater::START_GATE_STATE;
        clip.durationSeconds = GATE_OPEN_SECONDS;
        // The gates are looked up by name on the object passed in, so the clip holds no pointers
        // to one particular copy. The names must match those given to the gates above.
        clip.apply = [](GameObject& object, float progress) {
            // The gates fall forward, quickly at first, with a small bounce at the end.
            const float eased = 1 - (1 - progress) * (1 - progress);
            // Halfway through, the easing gives 0.75, so the gate stands at -66 + 6 = -60 degrees.
            // The sine is zero at both ends, leaving the gate upright at the start and at -88 when
            // done.
            const float degrees = GATE_OPEN_DEGREES * eased + 6 * std::sin(progress * Math::PI);
            for (int lane = 0; lane < LANES; ++lane) {
                if (GameObject* gate = object.FindChild("Gate" + std::to_string(lane))) {
                    gate->GetTransform().localRotationDegrees = degrees;
                }
            }
        };
        auto& animator = root.AddComponent<ClipPlayer>(std::move(clip));
        // Enabling the player must not start the clip by itself; OpenStartGate enables it and then
        // calls Play.
        animator.playsOnEnable = false;
    });
}

// Lists the art that Goal puts on its piece, so a picture added there has to be added here too.
// Papers are numbered from 1.
std::vector<std::string> TrackPieces::GoalArt(const PieceArt& art) {
    std::vector<std::string> names{art.goal, art.goalArch, FINISH_BANNER_ART, CONFETTI_CANNON_ART};
    for (int paper = 1; paper <= CONFETTI_PAPERS; ++paper) names.push_back(ConfettiArt(paper));
    return names;
}

const Prefab& TrackPieces::Goal(const std::string& prefabName, const PieceArt& art) {
    return RegisterOnce(prefabName, [art](GameObject& root) {
        root.SetTag("Goal");
        // The ground picture belongs on the root, because SpawnGoal measures the root's own sprite
        // to move the cursor on.
        AddGroundSprite(root, art.goal);
        AddLaneEdges(root);
        GameObject& arch = root.CreateChild("Arch");
        arch.GetTransform().localPosition = {0, -60, 0};
        AddSprite(arch, art.goalArch, {0.5f, 0}, DECOR_SORTING_ORDER);
        GameObject& banner = root.CreateChild("Banner");
        banner.GetTransform().localPosition = {0, 1010, 0};
        AddSprite(banner, FINISH_BANNER_ART, {0.5f, 0.5f}, DECOR_SORTING_ORDER + 1);
        // Launchers at the arch's feet; the race fires them when the winner crosses.
        for (const float side : {-1.f, 1.f}) {
            GameObject& launcher = root.CreateChild(side < 0 ? "ConfettiLeft" : "ConfettiRight");
            launcher.SetTag("Confetti");
            launcher.GetTransform().localPosition = {side * 300, -70, 0};
            // One order below the confetti, so the papers are drawn over the cannon they leave.
            auto& sprite = AddSprite(launcher, CONFETTI_CANNON_ART, {0.5f, 0}, PICKUP_SORTING_ORDER + 10);
            sprite.flipX = side > 0;
            // One system per picture, so the four kinds of paper mix; each leans in over the line.
            for (int paper = 1; paper <= CONFETTI_PAPERS; ++paper) {
                // 90 degrees points straight up. The left launcher throws at 76 and the right one
                // at 104, so both lean towards the middle.
                AddConfetti(launcher, paper, 90 + side * CONFETTI_LEAN_DEGREES);
            }
        }
    });
}
