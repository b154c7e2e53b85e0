/*
 * Answers ray casts, circle sweeps and highest-point queries against registered colliders, using
 * Box2D shapes and its dynamic tree without a b2World. A registered collider has a body in a slot,
 * and the body owns shapes that the tree's proxies point to, so a tree hit leads from proxy to
 * shape to body to collider. Queries first bring the live bodies up to date with their objects, in
 * full once per frame phase while a world runs. A plain move made later in that phase shows only
 * after SyncTransforms or in the next phase. Calls share the tree and scratch lists without a
 * lock, so they must not run at the same time.
 */
#include "engine/physics/PhysicsScene.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_dynamic_tree.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Collider.hpp"

namespace {

// Box2D is tuned for moving shapes of roughly 0.1 to 10 metres, so world units are shrunk on the
// way in: 150 units become 1.5 metres.
constexpr float TO_METRES = 1.f / PhysicsScene::UNITS_PER_METRE;
// Below this (in world units) a piece is degenerate and left out rather than handed to the library.
constexpr float MIN_EXTENT = 0.01f;

b2Vec2 ToMetres(Vec2 v) { return {v.x * TO_METRES, v.y * TO_METRES}; }
Vec2 ToUnits(const b2Vec2& v) { return {v.x * PhysicsScene::UNITS_PER_METRE, v.y * PhysicsScene::UNITS_PER_METRE}; }

bool IsFinite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// The frame phase a sync belongs to: each physics step and each frame's update phase is one.
struct PhaseStamp {
    uint64_t worldSerial = 0;
    uint64_t frame = 0;
    double fixedTime = -1;
    bool isInFixedStep = false;
    bool operator==(const PhaseStamp&) const = default;
};

// Without a world the stamp is the default one, whose serial of 0 makes SyncForQuery sync in full.
// The fixed-step flag tells a step from the update phase after it when both have the same frame
// count and fixed time.
PhaseStamp CurrentPhase() {
    const World* world = World::Current();
    if (!world) return {};
    return {world->Serial(), world->time.frameCount, world->time.fixedTime, world->time.isInFixedStep};
}

}  // namespace

struct PhysicsScene::Impl {
    struct Body;
    // The object pointer takes part in the comparison, so a new parent counts as a change even
    // when its local values equal the old one's. The pointer is compared but never followed, so it
    // may outlast the object it names.
    struct ChainLink {
        const GameObject* object = nullptr;
        Vec3 localPosition{};
        float localRotationDegrees = 0;
        Vec3 localScale{};
        bool operator==(const ChainLink&) const = default;
    };
    // The tree keeps the raw address of this entry as its proxy's user data. An entry therefore
    // stays at one heap address, and its proxy must be destroyed before it is. The proxy is
    // b2_nullNode while the piece is out of the tree.
    struct ShapeEntry {
        Body* body = nullptr;
        std::unique_ptr<b2Shape> shape;
        int32 proxy = b2_nullNode;
    };
    struct Body {
        // A chain this deep or less lives in the body itself: the check every phase finds it
        // without one more trip through memory.
        static constexpr size_t NEAR_LINKS = 3;

        Collider* collider = nullptr;
        // The local values of the object and each ancestor at the last sync, nearest first: while
        // they stay the same the collider has not moved, which is far cheaper to see than its world pose.
        std::array<ChainLink, NEAR_LINKS> nearLinks{};
        size_t nearCount = 0;
        std::vector<ChainLink> farLinks;
        std::vector<std::unique_ptr<ShapeEntry>> shapes;
        b2Transform xf;
        Vec3 position{};
        float rotationDegrees = 0;
        Vec3 scale{1, 1, 1};
        // Outlasts parking: only Rebuild clears it, so a change marked on a parked body is picked
        // up when Restore brings it back.
        bool isShapeDirty = true;
        // Disabled: no proxies in the tree, shapes kept for when it comes back.
        bool isParked = false;
    };

    b2DynamicTree tree;
    // Indexed by the collider's sceneSlot. Bodies are held by pointer because shape entries point
    // back at them and this vector may grow. A removed body leaves a null here until Add uses the
    // slot again.
    std::vector<std::unique_ptr<Body>> slots;
    std::vector<int> freeSlots;
    // One bit a slot, set while its body is in the tree: most slots hold parked pool pieces, and a
    // sync walks the bits in slot order instead of visiting every one of them.
    std::vector<uint64_t> liveSlots;
    size_t liveCount = 0;
    // Lets a later query in the same phase return without walking the live bodies.
    bool isAnyDirty = false;
    PhaseStamp lastSync;
    // Filled by Rebuild and read by ReshapeInPlace; a member so that its capacity carries over
    // from one rebuild to the next.
    std::vector<ColliderShape> scratchShapes;
    std::vector<ShapeEntry*> candidates;

    // Slot 130 is bit 2 of word 2, as 130 / 64 = 2 with 2 left over. The word list grows on
    // demand. Callers adjust liveCount themselves.
    void SetLive(int slot, bool isLive) {
        const auto word = static_cast<size_t>(slot) / 64;
        if (word >= liveSlots.size()) liveSlots.resize(word + 1, 0);
        const uint64_t bit = uint64_t{1} << (static_cast<unsigned>(slot) % 64);
        liveSlots[word] = isLive ? (liveSlots[word] | bit) : (liveSlots[word] & ~bit);
    }

    // Calls `visit` with each live body, in slot order.
    template <typename Visit>
    void ForEachLive(Visit&& visit) {
        for (size_t word = 0; word < liveSlots.size(); ++word) {
            // Clearing the lowest set bit steps from one live slot to the next: 0b10010 visits bit
            // 1, then bit 4, then ends.
            for (uint64_t bits = liveSlots[word]; bits != 0; bits &= bits - 1) {
                visit(*slots[word * 64 + static_cast<size_t>(std::countr_zero(bits))]);
            }
        }
    }

    // May run on a body that is already out of the tree, because each node is reset once its proxy
    // is gone. The shapes themselves stay.
    void DestroyProxies(Body& body) {
        for (auto& entry : body.shapes) {
            if (entry->proxy != b2_nullNode) tree.DestroyProxy(entry->proxy);
            entry->proxy = b2_nullNode;
        }
    }

    // Writes a piece's geometry, scaled, into a shape of the matching kind; false for a degenerate piece.
    static bool FillShape(b2Shape& shape, const ColliderShape& piece, Vec3 scale) {
        // Scale is baked into the geometry because a b2Transform holds only position and rotation.
        // That is why a new scale needs new geometry, while a move or turn needs only a new
        // transform and new tree boxes.
        const Vec2 s{scale.x, scale.y};
        switch (piece.kind) {
            case ColliderShape::Kind::Segment: {
                const Vec2 from{piece.from.x * s.x, piece.from.y * s.y};
                const Vec2 to{piece.to.x * s.x, piece.to.y * s.y};
                if (!IsFinite(from) || !IsFinite(to) || (to - from).Length() < MIN_EXTENT) return false;
                static_cast<b2EdgeShape&>(shape).SetTwoSided(ToMetres(from), ToMetres(to));
                return true;
            }
            case ColliderShape::Kind::Circle: {
                // A Box2D circle cannot become an ellipse, so the larger axis wins: radius 20 at
                // scale (2, -3) gives 20 * 3 = 60 units, or 0.6 metres.
                const float radius = piece.radius * std::max(std::fabs(s.x), std::fabs(s.y));
                const Vec2 centre{piece.from.x * s.x, piece.from.y * s.y};
                // Written as a negated comparison so that a NaN radius, which fails every ordering
                // test, is refused as well.
                if (!(radius >= MIN_EXTENT) || !std::isfinite(radius) || !IsFinite(centre)) return false;
                auto& circle = static_cast<b2CircleShape&>(shape);
                circle.m_p = ToMetres(centre);
                circle.m_radius = radius * TO_METRES;
                return true;
            }
            case ColliderShape::Kind::Box: {
                // Half extents have to be positive, so a mirroring scale loses its sign here yet
                // still moves the centre across: size 40 and offset 10 at scale -2 give a half
                // extent of 40 and a centre at -20.
                const Vec2 half{std::fabs(piece.size.x * s.x) * 0.5f, std::fabs(piece.size.y * s.y) * 0.5f};
                const Vec2 centre{piece.from.x * s.x, piece.from.y * s.y};
                if (!(half.x >= MIN_EXTENT) || !(half.y >= MIN_EXTENT) || !IsFinite(half) || !IsFinite(centre)) {
                    return false;
                }
                // The angle is 0 because the body's rotation is applied through its transform.
                static_cast<b2PolygonShape&>(shape).SetAsBox(half.x * TO_METRES, half.y * TO_METRES, ToMetres(centre), 0);
                return true;
            }
        }
        return false;
    }

    // Must agree with the classes MakeShape creates: ReshapeInPlace compares these types before
    // FillShape casts a kept shape to its concrete class unchecked.
    static b2Shape::Type TypeOf(ColliderShape::Kind kind) {
        switch (kind) {
            case ColliderShape::Kind::Segment: return b2Shape::e_edge;
            case ColliderShape::Kind::Circle: return b2Shape::e_circle;
            case ColliderShape::Kind::Box: return b2Shape::e_polygon;
        }
        return b2Shape::e_edge;
    }

    static std::unique_ptr<b2Shape> MakeShape(const ColliderShape& piece, Vec3 scale) {
        std::unique_ptr<b2Shape> shape;
        switch (piece.kind) {
            case ColliderShape::Kind::Segment: shape = std::make_unique<b2EdgeShape>(); break;
            case ColliderShape::Kind::Circle: shape = std::make_unique<b2CircleShape>(); break;
            case ColliderShape::Kind::Box: shape = std::make_unique<b2PolygonShape>(); break;
        }
        if (!shape || !FillShape(*shape, piece, scale)) return nullptr;
        return shape;
    }

    // A new scale with the same pieces (a stretched flat tile laid again) reshapes the shapes it has.
    bool ReshapeInPlace(Body& body, Vec3 scale) {
        // The counts differ when the collider now has other pieces, or when a degenerate piece was
        // left out last time; both call for new shapes.
        if (scratchShapes.size() != body.shapes.size()) return false;
        for (size_t i = 0; i < scratchShapes.size(); ++i) {
            if (body.shapes[i]->shape->GetType() != TypeOf(scratchShapes[i].kind)) return false;
        }
        for (size_t i = 0; i < scratchShapes.size(); ++i) {
            // Failing here can leave earlier shapes already rewritten, which does not matter
            // because Rebuild then discards the whole set.
            if (!FillShape(*body.shapes[i]->shape, scratchShapes[i], scale)) return false;
        }
        return true;
    }

    static b2Transform MakeTransform(Vec3 position, float rotationDegrees) {
        b2Transform xf;
        xf.Set(b2Vec2(position.x * TO_METRES, position.y * TO_METRES), rotationDegrees * Math::DEG_TO_RAD);
        return xf;
    }

    // Asks the collider for its pieces again and ends with one proxy for each usable piece. The
    // old proxies go first because both paths below create new ones. A collider without usable
    // pieces keeps its body but has nothing in the tree.
    void Rebuild(Body& body, Vec3 position, float rotationDegrees, Vec3 scale) {
        DestroyProxies(body);
        body.position = position;
        body.rotationDegrees = rotationDegrees;
        body.scale = scale;
        body.xf = MakeTransform(position, rotationDegrees);
        body.isShapeDirty = false;
        scratchShapes.clear();
        body.collider->AppendShapes(scratchShapes);
        if (ReshapeInPlace(body, scale)) {
            for (auto& entry : body.shapes) {
                b2AABB aabb;
                entry->shape->ComputeAABB(&aabb, body.xf, 0);
                entry->proxy = tree.CreateProxy(aabb, entry.get());
            }
            return;
        }
        // The proxies that pointed at these entries were destroyed above, so the tree holds none
        // of the addresses freed here.
        body.shapes.clear();
        for (const ColliderShape& piece : scratchShapes) {
            std::unique_ptr<b2Shape> shape = MakeShape(piece, scale);
            if (!shape) continue;
            auto entry = std::make_unique<ShapeEntry>();
            entry->body = &body;
            entry->shape = std::move(shape);
            b2AABB aabb;
            entry->shape->ComputeAABB(&aabb, body.xf, 0);
            entry->proxy = tree.CreateProxy(aabb, entry.get());
            body.shapes.push_back(std::move(entry));
        }
    }

    // Puts a parked body's kept shapes back into the tree where its object now is.
    void Restore(Body& body) {
        // Syncs skip parked bodies, so the stored pose and chain may be long out of date and are
        // read afresh. With the same pieces and scale only the transform and the proxies have to
        // be made again.
        const Transform& transform = body.collider->GetTransform();
        const Vec3 scale = transform.LossyScale();
        RecordChain(body);
        if (body.isShapeDirty || !(scale == body.scale)) {
            Rebuild(body, transform.Position(), transform.RotationDegrees(), scale);
            return;
        }
        body.position = transform.Position();
        body.rotationDegrees = transform.RotationDegrees();
        body.xf = MakeTransform(body.position, body.rotationDegrees);
        for (auto& entry : body.shapes) {
            b2AABB aabb;
            entry->shape->ComputeAABB(&aabb, body.xf, 0);
            entry->proxy = tree.CreateProxy(aabb, entry.get());
        }
    }

    // Walks the current parents beside the recorded links and stops at the first difference. The
    // null check at the end catches an ancestor added on top: with A and B recorded and the chain
    // now A, B, C, both links match but the walk still stands at C.
    static bool IsChainUnchanged(const Body& body) {
        const GameObject* object = &body.collider->Object();
        auto isSame = [&object](const ChainLink& link) {
            if (!object) return false;
            const Transform& transform = object->GetTransform();
            if (!(link == ChainLink{object, transform.localPosition, transform.localRotationDegrees, transform.localScale})) {
                return false;
            }
            object = object->Parent();
            return true;
        };
        for (size_t i = 0; i < body.nearCount; ++i) {
            if (!isSame(body.nearLinks[i])) return false;
        }
        for (const ChainLink& link : body.farLinks) {
            if (!isSame(link)) return false;
        }
        return object == nullptr;
    }

    // Has to run whenever the pose is read from the object, or the next Sync would compare against
    // an older state. An object with four ancestors fills the three near links and puts two in
    // farLinks.
    static void RecordChain(Body& body) {
        body.nearCount = 0;
        body.farLinks.clear();
        for (const GameObject* object = &body.collider->Object(); object; object = object->Parent()) {
            const Transform& transform = object->GetTransform();
            const ChainLink link{object, transform.localPosition, transform.localRotationDegrees, transform.localScale};
            if (body.nearCount < Body::NEAR_LINKS) {
                body.nearLinks[body.nearCount++] = link;
            } else {
                body.farLinks.push_back(link);
            }
        }
    }

    void Sync(Body& body) {
        // The cheap test comes first: for a body at rest nothing beyond the local values along its
        // chain is read.
        if (!body.isShapeDirty && IsChainUnchanged(body)) return;
        RecordChain(body);
        const Transform& transform = body.collider->GetTransform();
        const Vec3 position = transform.Position();
        const float rotation = transform.RotationDegrees();
        const Vec3 scale = transform.LossyScale();
        if (body.isShapeDirty || !(scale == body.scale)) {
            Rebuild(body, position, rotation, scale);
            return;
        }
        // The chain can change while the pose in the plane does not, as when only z moves or a
        // child's move cancels its parent's. The tree then needs no work.
        if (position.x == body.position.x && position.y == body.position.y && rotation == body.rotationDegrees) {
            return;
        }
        // MoveProxy stretches a reinserted box along this displacement, and can leave the tree as
        // it is while the new box fits inside the old, enlarged one. Moving from x 100 to x 150
        // gives 0.5 metres.
        const b2Vec2 displacement((position.x - body.position.x) * TO_METRES, (position.y - body.position.y) * TO_METRES);
        body.position = position;
        body.rotationDegrees = rotation;
        body.xf = MakeTransform(position, rotation);
        for (auto& entry : body.shapes) {
            b2AABB aabb;
            entry->shape->ComputeAABB(&aabb, body.xf, 0);
            tree.MoveProxy(entry->proxy, aabb, displacement);
        }
    }

    // The layer is read from the object at query time, so changing it needs no rebuild or dirty
    // mark.
    [[nodiscard]] static bool IsSeen(const ShapeEntry& entry, LayerMask mask) {
        return (mask & PhysicsLayers::MaskOf(entry.body->collider->Object().Layer())) != 0;
    }

    struct RayCallback {
        const b2DynamicTree* tree = nullptr;
        LayerMask mask = PhysicsLayers::ALL;
        ShapeEntry* best = nullptr;
        b2RayCastOutput bestOutput{};

        // The returned value becomes the length limit for the rest of the search. An unchanged
        // maxFraction skips this shape, while a hit's own fraction cuts off what lies behind it,
        // so the last hit stored is the nearest. After a hit at 0.25, a shape at 0.6 is no longer
        // reported.
        float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
            auto* entry = static_cast<ShapeEntry*>(tree->GetUserData(proxyId));
            if (!IsSeen(*entry, mask)) return input.maxFraction;
            b2RayCastOutput output;
            if (!entry->shape->RayCast(&output, input, entry->body->xf, 0)) return input.maxFraction;
            best = entry;
            bestOutput = output;
            return output.fraction;
        }
    };

    struct TopFinder {
        const b2DynamicTree* tree = nullptr;
        LayerMask mask = PhysicsLayers::ALL;
        float top = -std::numeric_limits<float>::infinity();

        bool QueryCallback(int32 proxyId) {
            auto* entry = static_cast<ShapeEntry*>(tree->GetUserData(proxyId));
            // Takes the top of the piece's whole tree box, even if that part lies outside the
            // queried area, so the result is an upper bound and not an exact height.
            if (IsSeen(*entry, mask)) top = std::max(top, tree->GetFatAABB(proxyId).upperBound.y);
            return true;
        }
    };

    struct QueryCollector {
        const b2DynamicTree* tree = nullptr;
        LayerMask mask = PhysicsLayers::ALL;
        std::vector<ShapeEntry*>* found = nullptr;

        bool QueryCallback(int32 proxyId) {
            auto* entry = static_cast<ShapeEntry*>(tree->GetUserData(proxyId));
            if (IsSeen(*entry, mask)) found->push_back(entry);
            return true;
        }
    };
};

PhysicsScene::PhysicsScene() : impl(std::make_unique<Impl>()) {}

// Defaulted here, where Impl is a complete type, because unique_ptr needs that to destroy it.
PhysicsScene::~PhysicsScene() = default;

PhysicsScene& PhysicsScene::Instance() {
    static PhysicsScene scene;
    return scene;
}

void PhysicsScene::Add(Collider& collider) {
    // A slot of 0 or more means the collider already has a body: a live one is left alone, a
    // parked one goes back into the tree.
    if (collider.sceneSlot >= 0) {
        Impl::Body& parked = *impl->slots[static_cast<size_t>(collider.sceneSlot)];
        if (!parked.isParked) return;
        parked.isParked = false;
        impl->SetLive(collider.sceneSlot, true);
        ++impl->liveCount;
        impl->isAnyDirty = true;
        impl->Restore(parked);
        return;
    }
    int slot;
    if (!impl->freeSlots.empty()) {
        slot = impl->freeSlots.back();
        impl->freeSlots.pop_back();
    } else {
        slot = static_cast<int>(impl->slots.size());
        impl->slots.emplace_back();
    }
    auto body = std::make_unique<Impl::Body>();
    body->collider = &collider;
    // Shaped now, while the piece is being set up, so later restores from the pool allocate nothing.
    Impl::RecordChain(*body);
    const Transform& transform = collider.GetTransform();
    impl->Rebuild(*body, transform.Position(), transform.RotationDegrees(), transform.LossyScale());
    impl->slots[static_cast<size_t>(slot)] = std::move(body);
    collider.sceneSlot = slot;
    // Set only after the body is stored, since ForEachLive follows the pointer of any slot whose
    // bit is set.
    impl->SetLive(slot, true);
    ++impl->liveCount;
    impl->isAnyDirty = true;
}

void PhysicsScene::Park(Collider& collider) {
    if (collider.sceneSlot < 0) return;
    Impl::Body& body = *impl->slots[static_cast<size_t>(collider.sceneSlot)];
    if (body.isParked) return;
    impl->DestroyProxies(body);
    body.isParked = true;
    impl->SetLive(collider.sceneSlot, false);
    --impl->liveCount;
}

void PhysicsScene::Remove(Collider& collider) {
    if (collider.sceneSlot < 0) return;
    auto& body = impl->slots[static_cast<size_t>(collider.sceneSlot)];
    // Proxies go before the body because the tree holds raw pointers to its shapes. For a parked
    // body this does nothing, and Park has already taken it off the count.
    impl->DestroyProxies(*body);
    if (!body->isParked) --impl->liveCount;
    impl->SetLive(collider.sceneSlot, false);
    body.reset();
    impl->freeSlots.push_back(collider.sceneSlot);
    collider.sceneSlot = -1;
}

void PhysicsScene::MarkShapeDirty(Collider& collider) {
    if (collider.sceneSlot < 0) return;
    // Only marked here, so several changes before the next query cost a single rebuild.
    impl->slots[static_cast<size_t>(collider.sceneSlot)]->isShapeDirty = true;
    impl->isAnyDirty = true;
}

size_t PhysicsScene::ColliderCount() const { return impl->liveCount; }

void PhysicsScene::SyncTransforms() {
    impl->ForEachLive([this](Impl::Body& body) { impl->Sync(body); });
    impl->isAnyDirty = false;
    impl->lastSync = CurrentPhase();
}

void PhysicsScene::SyncForQuery() {
    // The serial test covers running without a world: the current stamp then equals the default
    // one and would otherwise pass as already synced.
    if (!(CurrentPhase() == impl->lastSync) || impl->lastSync.worldSerial == 0) {
        SyncTransforms();
        return;
    }
    if (!impl->isAnyDirty) return;
    impl->ForEachLive([this](Impl::Body& body) {
        if (body.isShapeDirty) impl->Sync(body);
    });
    impl->isAnyDirty = false;
}

RaycastHit PhysicsScene::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask layerMask) {
    const float length = direction.Length();
    // The direction may have any length but zero, since it is divided by that length below.
    // Unusable input returns "no hit" before any sync.
    if (!IsFinite(origin) || !std::isfinite(length) || !(length > 0) || !std::isfinite(distance) || !(distance > 0)) {
        return {};
    }
    SyncForQuery();
    const Vec2 unit = direction / length;
    b2RayCastInput input;
    input.p1 = ToMetres(origin);
    input.p2 = ToMetres(origin + unit * distance);
    input.maxFraction = 1;
    Impl::RayCallback callback;
    callback.tree = &impl->tree;
    callback.mask = layerMask;
    // Box2D reports where a ray enters a shape, so a ray that starts inside a box or circle does
    // not hit that piece.
    impl->tree.RayCast(&callback, input);
    if (!callback.best) return {};
    RaycastHit hit;
    hit.collider = callback.best->body->collider;
    hit.fraction = callback.bestOutput.fraction;
    // The segment spans the whole distance, so a fraction of 0.25 over 400 units is a hit 100
    // units away.
    hit.distance = hit.fraction * distance;
    hit.point = origin + unit * hit.distance;
    hit.normal = {callback.bestOutput.normal.x, callback.bestOutput.normal.y};
    return hit;
}

float PhysicsScene::TopWithin(Vec2 lower, Vec2 upper, LayerMask layerMask) {
    constexpr float NONE = -std::numeric_limits<float>::infinity();
    // Well above the rounding between world units and the library's: the answer stays a bound.
    constexpr float MARGIN = 1;
    // An area that is not finite gives +infinity, the one bound that cannot be too low; an
    // inverted area holds nothing and gives -infinity.
    if (!IsFinite(lower) || !IsFinite(upper)) return std::numeric_limits<float>::infinity();
    if (lower.x > upper.x || lower.y > upper.y) return NONE;
    SyncForQuery();
    b2AABB box;
    box.lowerBound = ToMetres({lower.x - MARGIN, lower.y - MARGIN});
    box.upperBound = ToMetres({upper.x + MARGIN, upper.y + MARGIN});
    Impl::TopFinder finder;
    finder.tree = &impl->tree;
    finder.mask = layerMask;
    // Box2D enlarges a new proxy's box by 0.1 metres, so a lone circle with its top at 50 units
    // gives about 60, and the margin makes it 61.
    impl->tree.Query(&finder, box);
    // The tree's boxes are a little larger than the shapes in them, so this is never below their top.
    return finder.top == NONE ? NONE : finder.top * UNITS_PER_METRE + MARGIN;
}

// Gathers candidates from the tree with one box around the whole sweep, then tests each exactly. A
// distance of 0 asks what the circle overlaps where it stands, and the direction is then ignored.
// Unusable input leaves `hits` empty.
size_t PhysicsScene::CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance, LayerMask layerMask,
                                   std::vector<RaycastHit>& hits) {
    hits.clear();
    const float length = direction.Length();
    const bool isMoving = distance > 0;
    if (!IsFinite(origin) || !std::isfinite(radius) || !(radius > 0) || !std::isfinite(distance) || distance < 0 ||
        (isMoving && !(length > 0 && std::isfinite(length)))) {
        return 0;
    }
    SyncForQuery();
    const Vec2 unit = isMoving ? direction / length : Vec2{0, 0};
    const Vec2 end = origin + unit * distance;

    b2AABB swept;
    // A radius of 10 moving from x 0 to x 100 covers -10 to 110. A diagonal sweep's box also
    // covers much that the circle never touches, which the exact tests sort out.
    swept.lowerBound = ToMetres({std::min(origin.x, end.x) - radius, std::min(origin.y, end.y) - radius});
    swept.upperBound = ToMetres({std::max(origin.x, end.x) + radius, std::max(origin.y, end.y) + radius});
    impl->candidates.clear();
    Impl::QueryCollector callback;
    callback.tree = &impl->tree;
    callback.mask = layerMask;
    callback.found = &impl->candidates;
    impl->tree.Query(&callback, swept);

    b2CircleShape caster;
    caster.m_p.SetZero();
    caster.m_radius = radius * TO_METRES;
    b2Transform casterXf;
    casterXf.Set(ToMetres(origin), 0);

    for (Impl::ShapeEntry* entry : impl->candidates) {
        const b2Shape& shape = *entry->shape;
        RaycastHit hit;
        // Overlap is tested first because b2ShapeCast is meant for shapes that start apart. Such a
        // hit keeps distance and fraction 0, and its normal points back along the sweep, or is
        // zero when the circle stands still.
        if (b2TestOverlap(&shape, 0, &caster, 0, entry->body->xf, casterXf)) {
            b2DistanceInput input;
            input.proxyA.Set(&shape, 0);
            input.proxyB.Set(&caster, 0);
            input.transformA = entry->body->xf;
            input.transformB = casterXf;
            // Without radii the point is taken on the shape's core, which for a circle is its
            // centre.
            input.useRadii = false;
            b2SimplexCache cache;
            // A count of 0 tells b2Distance that there is no earlier result to start from; the
            // cache has to be set before the call.
            cache.count = 0;
            b2DistanceOutput output;
            b2Distance(&output, &cache, &input);
            hit.point = ToUnits(output.pointA);
            hit.normal = -unit;
        } else if (isMoving) {
            b2ShapeCastInput input;
            input.proxyA.Set(&shape, 0);
            input.proxyB.Set(&caster, 0);
            input.transformA = entry->body->xf;
            input.transformB = casterXf;
            input.translationB = ToMetres(unit * distance);
            b2ShapeCastOutput output;
            // Lambda is the part of the translation covered at first touch: 0.5 of a 300 unit
            // sweep is a hit at 150.
            if (!b2ShapeCast(&output, &input) || output.lambda > 1) continue;
            hit.fraction = output.lambda;
            hit.distance = output.lambda * distance;
            hit.point = ToUnits(output.point);
            hit.normal = {output.normal.x, output.normal.y};
            // The normal faces the caster, which moves into the surface.
            if (hit.normal.Dot(unit) > 0) hit.normal = -hit.normal;
        } else {
            continue;
        }
        hit.collider = entry->body->collider;
        // A collider of several pieces is one hit, at its nearest piece.
        auto same = std::find_if(hits.begin(), hits.end(),
                                 [&](const RaycastHit& other) { return other.collider == hit.collider; });
        if (same == hits.end()) {
            hits.push_back(hit);
        } else if (hit.distance < same->distance) {
            *same = hit;
        }
    }
    // Stable, so hits at the same distance, such as several overlaps at 0, keep the order in which
    // they were found.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits.size();
}
