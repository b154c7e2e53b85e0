#include "engine/render/Graphics.hpp"

#include "engine/core/Log.hpp"
#include "engine/render/internal/GraphicsImpl.hpp"
#include "engine/render/internal/TextureImpl.hpp"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>
#include <cstring>
#include <utility>

// Last: routes the media library calls below through the table that opens them when first used.
#include "engine/platform/internal/MediaCalls.hpp"

namespace {

Graphics* currentGraphics = nullptr;

uint8_t ToByte(float channel) { return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.f, 1.f) * 255.f)); }

SDL_Color ToSdl(Color color) { return SDL_Color{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)}; }

SDL_Vertex ToSdl(Vec2 position, Vec2 uv, SDL_Color color) {
    return SDL_Vertex{SDL_FPoint{position.x, position.y}, color, SDL_FPoint{uv.x, uv.y}};
}

// Quads smaller than this many screen pixels are drawn whole: splitting them would cost the driver
// more in triangles than it saves in pixels.
constexpr float SPLIT_AREA = 128.f * 128.f;

float QuadArea(const std::array<Vec2, 4>& c) {
    const Vec2 a = c[2] - c[0];
    const Vec2 b = c[3] - c[1];
    return std::abs(a.x * b.y - a.y * b.x) * 0.5f;
}

// The point of the quad at (s, t) in 0..1 from its top-left corner; shared edges of the pieces a
// quad is cut into come out bit-identical, so no seam opens between them.
Vec2 QuadPoint(const std::array<Vec2, 4>& c, float s, float t) {
    const Vec2 top = c[0] + (c[1] - c[0]) * s;
    const Vec2 bottom = c[3] + (c[2] - c[3]) * s;
    return top + (bottom - top) * t;
}

bool SameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// The area of a triangle inside a rectangle: the triangle clipped to each of its four edges in turn.
double ClippedArea(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, const SDL_Rect& rect) {
    std::array<SDL_FPoint, 9> polygon{a, b, c};
    std::array<SDL_FPoint, 9> next{};
    size_t count = 3;
    const auto clip = [&](auto inside, auto cross) {
        size_t kept = 0;
        for (size_t i = 0; i < count && kept + 2 <= next.size(); ++i) {
            const SDL_FPoint from = polygon[i];
            const SDL_FPoint to = polygon[(i + 1) % count];
            const bool isFromIn = inside(from);
            if (isFromIn) next[kept++] = from;
            if (isFromIn != inside(to)) next[kept++] = cross(from, to);
        }
        polygon = next;
        count = kept;
    };
    const auto atX = [](float x) {
        return [x](SDL_FPoint p, SDL_FPoint q) { return SDL_FPoint{x, p.y + (q.y - p.y) * (x - p.x) / (q.x - p.x)}; };
    };
    const auto atY = [](float y) {
        return [y](SDL_FPoint p, SDL_FPoint q) { return SDL_FPoint{p.x + (q.x - p.x) * (y - p.y) / (q.y - p.y), y}; };
    };
    const auto left = static_cast<float>(rect.x), top = static_cast<float>(rect.y);
    const auto right = static_cast<float>(rect.x + rect.w), bottom = static_cast<float>(rect.y + rect.h);
    clip([&](SDL_FPoint p) { return p.x >= left; }, atX(left));
    clip([&](SDL_FPoint p) { return p.x <= right; }, atX(right));
    clip([&](SDL_FPoint p) { return p.y >= top; }, atY(top));
    clip([&](SDL_FPoint p) { return p.y <= bottom; }, atY(bottom));
    double twice = 0;
    for (size_t i = 0; i < count; ++i) {
        const SDL_FPoint p = polygon[i];
        const SDL_FPoint q = polygon[(i + 1) % count];
        twice += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return std::abs(twice) * 0.5;
}

PixelBox ToScreenRect(const SDL_Rect& rect) {
    return {static_cast<float>(rect.x), static_cast<float>(rect.y), static_cast<float>(rect.x + rect.w),
            static_cast<float>(rect.y + rect.h)};
}

// The four corners of two triangles that share one side, the first triangle's corners first:
// a quad, if the shared side turns out to be its diagonal.
std::optional<std::array<int, 4>> QuadCorners(const int* index) {
    std::array<int, 4> corners{index[0], index[1], index[2], -1};
    int shared = 0;
    for (int i = 3; i < 6; ++i) {
        const bool isShared = index[i] == index[0] || index[i] == index[1] || index[i] == index[2];
        if (isShared) {
            ++shared;
        } else {
            corners[3] = index[i];
        }
    }
    if (shared != 2 || corners[3] < 0 || index[0] == index[1] || index[1] == index[2] || index[0] == index[2]) {
        return std::nullopt;
    }
    return corners;
}

// A quad whose corners are those of an axis-aligned rectangle, with each texture coordinate and
// colour channel changing along one side only (a picture drawn upright, mirrored or not; a
// vertical gradient): any piece of it can be drawn on its own as the same picture.
struct UprightQuad {
    PixelBox rect;
    // The corners top-left, top-right, bottom-right, bottom-left.
    std::array<const SDL_Vertex*, 4> corner{};
    bool isCroppable = false;
};

// Two triangles that share a side (`index`, six of them) as an upright quad, if they are one.
std::optional<UprightQuad> AsUpright(const SDL_Vertex* vertices, const int* index) {
    const std::optional<std::array<int, 4>> corners = QuadCorners(index);
    if (!corners) return std::nullopt;
    const SDL_Vertex* const at[4] = {vertices + (*corners)[0], vertices + (*corners)[1], vertices + (*corners)[2],
                                     vertices + (*corners)[3]};
    float left = at[0]->position.x, right = left, top = at[0]->position.y, bottom = top;
    for (int i = 1; i < 4; ++i) {
        left = std::min(left, at[i]->position.x);
        right = std::max(right, at[i]->position.x);
        top = std::min(top, at[i]->position.y);
        bottom = std::max(bottom, at[i]->position.y);
    }
    UprightQuad quad;
    quad.rect = {left, top, right, bottom};
    int seen = 0;
    std::array<int, 4> slotOf{};
    for (int i = 0; i < 4; ++i) {
        const SDL_FPoint p = at[i]->position;
        if ((p.x != left && p.x != right) || (p.y != top && p.y != bottom)) return std::nullopt;
        const bool isRight = p.x == right && left != right;
        const bool isBottom = p.y == bottom && top != bottom;
        const int slot = isBottom ? (isRight ? 2 : 3) : (isRight ? 1 : 0);
        seen |= 1 << slot;
        slotOf[static_cast<size_t>(i)] = slot;
        quad.corner[static_cast<size_t>(slot)] = at[i];
    }
    // The shared side, the first triangle's corner not in the second, must be a diagonal: the
    // corner left out of the second triangle and the one added sit at opposite corners.
    if (seen != 0xF) return std::nullopt;
    int notShared = 0;
    for (int i = 0; i < 3; ++i) {
        if (index[i] != index[3] && index[i] != index[4] && index[i] != index[5]) notShared = i;
    }
    if ((slotOf[static_cast<size_t>(notShared)] + 2) % 4 != slotOf[3]) return std::nullopt;
    // Named one by one: a lambda may not capture structured bindings on every compiler we build with.
    const auto topLeft = quad.corner[0], topRight = quad.corner[1], bottomRight = quad.corner[2],
               bottomLeft = quad.corner[3];
    const auto alongOneSide = [&](auto value) {
        const bool isAcross = value(*topLeft) == value(*bottomLeft) && value(*topRight) == value(*bottomRight);
        const bool isDown = value(*topLeft) == value(*topRight) && value(*bottomLeft) == value(*bottomRight);
        return isAcross || isDown;
    };
    quad.isCroppable = alongOneSide([](const SDL_Vertex& v) { return v.tex_coord.x; }) &&
                       alongOneSide([](const SDL_Vertex& v) { return v.tex_coord.y; }) &&
                       alongOneSide([](const SDL_Vertex& v) { return v.color.r; }) &&
                       alongOneSide([](const SDL_Vertex& v) { return v.color.g; }) &&
                       alongOneSide([](const SDL_Vertex& v) { return v.color.b; }) &&
                       alongOneSide([](const SDL_Vertex& v) { return v.color.a; });
    return quad;
}

// The vertex of the upright quad at a point of its rectangle; a point on an edge of the quad
// takes that edge's values as they are.
SDL_Vertex VertexAt(const UprightQuad& quad, float x, float y) {
    // Named one by one: a lambda may not capture structured bindings on every compiler we build with.
    const auto topLeft = quad.corner[0], topRight = quad.corner[1], bottomLeft = quad.corner[3];
    const PixelBox& r = quad.rect;
    const float s = x == r.left ? 0.f : x == r.right ? 1.f : (x - r.left) / (r.right - r.left);
    const float t = y == r.top ? 0.f : y == r.bottom ? 1.f : (y - r.top) / (r.bottom - r.top);
    const auto mix = [](float a, float b, float f) { return f == 0 ? a : f == 1 ? b : a + (b - a) * f; };
    // Each value changes along one side only, so it is read along that side.
    const auto at = [&](auto value) {
        const float across = mix(value(*topLeft), value(*topRight), s);
        return value(*topLeft) == value(*topRight) ? mix(value(*topLeft), value(*bottomLeft), t) : across;
    };
    const auto byte = [&](auto channel) {
        return static_cast<Uint8>(std::lround(at([&](const SDL_Vertex& v) { return static_cast<float>(channel(v)); })));
    };
    SDL_Vertex vertex{};
    vertex.position = SDL_FPoint{x, y};
    vertex.tex_coord = SDL_FPoint{at([](const SDL_Vertex& v) { return v.tex_coord.x; }),
                                  at([](const SDL_Vertex& v) { return v.tex_coord.y; })};
    vertex.color = SDL_Color{byte([](const SDL_Vertex& v) { return v.color.r; }),
                             byte([](const SDL_Vertex& v) { return v.color.g; }),
                             byte([](const SDL_Vertex& v) { return v.color.b; }),
                             byte([](const SDL_Vertex& v) { return v.color.a; })};
    return vertex;
}

// The bounds of the corners the indices name.
PixelBox ShapeBounds(const SDL_Vertex* vertices, const int* index, int count) {
    const SDL_FPoint first = vertices[index[0]].position;
    PixelBox bounds{first.x, first.y, first.x, first.y};
    for (int i = 1; i < count; ++i) {
        const SDL_FPoint p = vertices[index[i]].position;
        bounds = {std::min(bounds.left, p.x), std::min(bounds.top, p.y), std::max(bounds.right, p.x),
                  std::max(bounds.bottom, p.y)};
    }
    return bounds;
}

// Pieces past this many are not worth their triangles: the quad is drawn whole.
constexpr size_t MAX_PIECES = 12;

}  // namespace

bool Graphics::Impl::Command::operator==(const Command& other) const {
    return kind == other.kind && texture == other.texture && textureSerial == other.textureSerial &&
           isSolid == other.isSolid &&
           firstVertex == other.firstVertex && vertexCount == other.vertexCount && firstIndex == other.firstIndex &&
           indexCount == other.indexCount && SameColor(color, other.color) && hasClip == other.hasClip &&
           (!hasClip ||
            (clip.x == other.clip.x && clip.y == other.clip.y && clip.w == other.clip.w && clip.h == other.clip.h));
}

void Graphics::Impl::Frame::Clear() {
    commands.clear();
    vertices.clear();
    indices.clear();
}

bool Graphics::Impl::Frame::operator==(const Frame& other) const {
    // SDL_Vertex is plain floats and bytes with no padding, so comparing bytes compares values.
    static_assert(sizeof(SDL_Vertex) == 2 * sizeof(SDL_FPoint) + sizeof(SDL_Color));
    // An empty vector's data() may be null, which memcmp must not be given even for no bytes.
    return commands == other.commands && indices == other.indices && vertices.size() == other.vertices.size() &&
           (vertices.empty() ||
            std::memcmp(vertices.data(), other.vertices.data(), vertices.size() * sizeof(SDL_Vertex)) == 0);
}

void Graphics::Impl::RefreshSize() {
    int newWidth = 0, newHeight = 0;
    SDL_GetRendererOutputSize(renderer, &newWidth, &newHeight);
    if (newWidth != width || newHeight != height) {
        forcedFrames = std::max(forcedFrames, 1);
        // SDL can miss a size change the window system makes on its own (full screen without a
        // window manager); a full-window viewport follows the drawable as it is now.
        SDL_RenderSetViewport(renderer, nullptr);
    }
    width = newWidth;
    height = newHeight;
}

Graphics::Impl::Command& Graphics::Impl::GeometryFor(SDL_Texture* texture, uint64_t serial, bool isSolid) {
    // Consecutive draws of one texture share a batch, until it has been sent.
    if (!current.commands.empty() && current.commands.size() > submitted) {
        Command& last = current.commands.back();
        if (last.kind == Command::Kind::Geometry && last.texture == texture && last.textureSerial == serial &&
            last.isSolid == isSolid)
            return last;
    }
    Command command;
    command.texture = texture;
    command.textureSerial = serial;
    command.isSolid = isSolid;
    command.firstVertex = static_cast<int>(current.vertices.size());
    command.firstIndex = static_cast<int>(current.indices.size());
    current.commands.push_back(command);
    return current.commands.back();
}

void Graphics::Impl::HoldUntilSent(const Texture& texture) {
    // Consecutive draws mostly share a texture; one entry covers a run of them.
    if (!drawnTextures.empty() && drawnTextures.back().get() == &texture) return;
    std::shared_ptr<const Texture> held = texture.weak_from_this().lock();
    assert(held && "textures are made by Texture's factories, which share them");
    drawnTextures.push_back(std::move(held));
}

void Graphics::Impl::AppendQuad(Command& command, const std::array<Vec2, 4>& corners, Vec2 uvMin, Vec2 uvMax,
                                SDL_Color color) {
    auto& vertices = current.vertices;
    const int base = static_cast<int>(vertices.size()) - command.firstVertex;
    vertices.push_back(ToSdl(corners[0], uvMin, color));
    vertices.push_back(ToSdl(corners[1], {uvMax.x, uvMin.y}, color));
    vertices.push_back(ToSdl(corners[2], uvMax, color));
    vertices.push_back(ToSdl(corners[3], {uvMin.x, uvMax.y}, color));
    for (int index : {0, 1, 2, 0, 2, 3}) current.indices.push_back(base + index);
    command.vertexCount += 4;
    command.indexCount += 6;
}

void Graphics::Impl::CropGeometry(const Command& command, const PixelBox& bounds, Sent& plan) {
    plan.firstVertex = command.firstVertex;
    plan.vertexCount = command.vertexCount;
    plan.firstIndex = command.firstIndex;
    plan.indexCount = command.indexCount;
    if (cover.IsEmpty() || !isUnseenFillSkipped) return;
    const SDL_Vertex* vertices = current.vertices.data() + command.firstVertex;
    const int* index = current.indices.data() + command.firstIndex;
    for (int i = 0; i < command.indexCount; ++i) {
        if (index[i] < 0 || index[i] >= command.vertexCount) return;
    }
    // The recorded vertices go first, as they are, for the shapes kept whole; pieces follow them.
    const size_t firstVertex = cropVertices.size();
    const size_t firstIndex = cropIndices.size();
    cropVertices.insert(cropVertices.end(), vertices, vertices + command.vertexCount);
    bool isChanged = false;
    const auto findUncovered = [&](const PixelBox& rect) {
        pieces.clear();
        cover.Uncovered(rect.Intersect(bounds), pieces);
    };
    for (int at = 0; at + 2 < command.indexCount;) {
        const int* shape = index + at;
        const bool isQuad = at + 5 < command.indexCount && QuadCorners(shape);
        at += isQuad ? 6 : 3;
        const std::optional<UprightQuad> quad = isQuad ? AsUpright(vertices, shape) : std::nullopt;
        const PixelBox rect = quad ? quad->rect : ShapeBounds(vertices, shape, isQuad ? 6 : 3);
        findUncovered(rect);
        if (pieces.empty()) {
            isChanged = true;
            continue;
        }
        const bool isWhole = pieces.size() == 1 && pieces[0] == rect.Intersect(bounds);
        if (!quad || !quad->isCroppable || isWhole || pieces.size() > MAX_PIECES) {
            cropIndices.insert(cropIndices.end(), shape, shape + (isQuad ? 6 : 3));
            continue;
        }
        isChanged = true;
        for (const PixelBox& piece : pieces) {
            const int base = static_cast<int>(cropVertices.size() - firstVertex);
            cropVertices.push_back(VertexAt(*quad, piece.left, piece.top));
            cropVertices.push_back(VertexAt(*quad, piece.right, piece.top));
            cropVertices.push_back(VertexAt(*quad, piece.right, piece.bottom));
            cropVertices.push_back(VertexAt(*quad, piece.left, piece.bottom));
            for (int corner : {0, 1, 2, 0, 2, 3}) cropIndices.push_back(base + corner);
        }
    }
    if (!isChanged) {
        cropVertices.resize(firstVertex);
        cropIndices.resize(firstIndex);
        return;
    }
    plan.isCropped = true;
    plan.firstVertex = static_cast<int>(firstVertex);
    plan.vertexCount = static_cast<int>(cropVertices.size() - firstVertex);
    plan.firstIndex = static_cast<int>(firstIndex);
    plan.indexCount = static_cast<int>(cropIndices.size() - firstIndex);
}

void Graphics::Impl::PlanSent() {
    const size_t count = current.commands.size() - submitted;
    sent.assign(count, {});
    sentBounds.resize(count);
    cropVertices.clear();
    cropIndices.clear();
    cover.Clear();
    const PixelBox screen{0, 0, static_cast<float>(width), static_cast<float>(height)};
    // Each command draws within the screen and the clip in force when it is sent.
    std::optional<SDL_Rect> clipNow = submitClip;
    for (size_t i = 0; i < count; ++i) {
        const Command& command = current.commands[submitted + i];
        if (command.kind == Command::Kind::Clear) clipNow.reset();
        if (command.kind == Command::Kind::Clip) {
            clipNow = command.hasClip ? std::optional<SDL_Rect>(command.clip) : std::nullopt;
        }
        sentBounds[i] = clipNow ? screen.Intersect(ToScreenRect(*clipNow)) : screen;
    }
    for (size_t i = count; i-- > 0;) {
        const Command& command = current.commands[submitted + i];
        Sent& plan = sent[i];
        if (command.kind == Command::Kind::Clear) {
            // Opaque pictures over the whole screen drawn later hide every pixel of the clear; and
            // nothing drawn before a clear shows.
            pieces.clear();
            cover.Uncovered(screen, pieces);
            plan.isHidden = pieces.empty();
            cover.Clear();
            cover.Add(screen);
            continue;
        }
        if (command.kind != Command::Kind::Geometry) continue;
        CropGeometry(command, sentBounds[i], plan);
        if (!command.isSolid) continue;
        const SDL_Vertex* vertices = current.vertices.data() + command.firstVertex;
        const int* index = current.indices.data() + command.firstIndex;
        for (int at = 0; at + 5 < command.indexCount; at += 6) {
            const bool isInRange = std::all_of(index + at, index + at + 6,
                                               [&](int corner) { return corner >= 0 && corner < command.vertexCount; });
            if (!isInRange) continue;
            if (const std::optional<UprightQuad> quad = AsUpright(vertices, index + at)) {
                cover.Add(quad->rect.Intersect(sentBounds[i]));
            }
        }
    }
}

void Graphics::Impl::Submit() {
    PlanSent();
    for (size_t i = 0; submitted < current.commands.size(); ++submitted, ++i) {
        const Command& command = current.commands[submitted];
        const Sent& plan = sent[i];
        switch (command.kind) {
        case Command::Kind::Clear: {
            submitClip.reset();
            SDL_RenderSetClipRect(renderer, nullptr);
            if (plan.isHidden) break;
            sentFill.cleared += static_cast<double>(width) * height;
            SDL_SetRenderDrawColor(renderer, command.color.r, command.color.g, command.color.b, 255);
            SDL_RenderClear(renderer);
            break;
        }
        case Command::Kind::Clip:
            submitClip = command.hasClip ? std::optional<SDL_Rect>(command.clip) : std::nullopt;
            SDL_RenderSetClipRect(renderer, command.hasClip ? &command.clip : nullptr);
            break;
        case Command::Kind::Geometry: {
            if (plan.indexCount == 0) break;
            const SDL_Rect screen{0, 0, width, height};
            SDL_Rect bounds = screen;
            if (submitClip) SDL_IntersectRect(&screen, &*submitClip, &bounds);
            const SDL_Vertex* vertices =
                (plan.isCropped ? cropVertices.data() : current.vertices.data()) + plan.firstVertex;
            const int* index = (plan.isCropped ? cropIndices.data() : current.indices.data()) + plan.firstIndex;
            double covered = 0;
            for (int at = 0; at + 2 < plan.indexCount; at += 3) {
                covered += ClippedArea(vertices[index[at]].position, vertices[index[at + 1]].position,
                                       vertices[index[at + 2]].position, bounds);
            }
            (command.isSolid ? sentFill.opaque : sentFill.blended) += covered;
            if (command.texture) {
                SDL_SetTextureBlendMode(command.texture, command.isSolid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            }
            if (SDL_RenderGeometry(renderer, command.texture, vertices, plan.vertexCount, index, plan.indexCount) !=
                0) {
                if (failedDraws++ == 0) Log::Error("Drawing failed: {}", SDL_GetError());
            }
            break;
        }
        }
    }
}

std::unique_ptr<Graphics> MakeGraphics(SDL_Renderer* renderer) {
    auto impl = std::make_unique<Graphics::Impl>();
    impl->renderer = renderer;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0 && info.name) impl->driverName = info.name;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    // The window may already differ from the size it was asked for (full screen on a smaller display).
    SDL_RenderSetViewport(renderer, nullptr);
    impl->RefreshSize();
    return std::make_unique<Graphics>(std::move(impl));
}

Graphics::Graphics(std::unique_ptr<Impl> graphicsImpl) : impl(std::move(graphicsImpl)) {
    assert(!currentGraphics && "one window draws at a time");
    currentGraphics = this;
}

Graphics::~Graphics() {
    TextureUploads::ReleaseAll(impl->renderer);
    if (currentGraphics == this) currentGraphics = nullptr;
}

Graphics* Graphics::Current() { return currentGraphics; }

namespace {
Vec2 headlessScreenSize{1280, 720};
}  // namespace

Vec2 Graphics::ScreenSize() {
    if (currentGraphics && currentGraphics->Width() > 0 && currentGraphics->Height() > 0) return currentGraphics->Size();
    return headlessScreenSize;
}

void Graphics::SetHeadlessScreenSize(Vec2 pixels) { headlessScreenSize = pixels; }

int Graphics::Width() const { return impl->width; }
int Graphics::Height() const { return impl->height; }
const std::string& Graphics::DriverName() const { return impl->driverName; }

void Graphics::BeginFrame() {
    // The frame before has been sent or dropped: nothing recorded draws a replaced upload now.
    TextureUploads::DestroyReplaced();
    const auto start = impl->queueClock();
    // A job waiting for a file holds the ones after it for a few frames at most: then it runs
    // anyway and reads the file itself, so a busy machine never holds the preparation up.
    constexpr int MOST_FRAMES_WAITED = 20;
    auto& queued = impl->queued;
    const bool wasPreparing = !queued.empty();
    // A few milliseconds a frame: a 60 Hz frame keeps most of its time for itself. One job runs
    // whatever the clock says, so a loaded machine still moves on.
    bool isFirst = true;
    while (!queued.empty() && (isFirst || impl->queueClock() - start < QUEUE_BUDGET)) {
        isFirst = false;
        const Impl::Job& next = queued.front();
        if (next.isReady && next.framesWaited < MOST_FRAMES_WAITED && !next.isReady()) break;
        auto job = std::move(queued.front().run);
        queued.pop_front();
        job(*this);
    }
    for (Impl::Job& job : queued) ++job.framesWaited;
    if (wasPreparing && queued.empty()) TextureUploads::ReturnFreedMemory();
    std::swap(impl->previous, impl->current);
    impl->current.Clear();
    impl->drawnTextures.clear();
    impl->submitted = 0;
    impl->sentFill = {};
    impl->clip.reset();
    impl->RefreshSize();
}

bool Graphics::EndFrame() {
    // Sent or not, nothing of this frame is drawn from now on; the frame kept for comparison only
    // compares texture addresses and upload serials, never reads them.
    if (impl->forcedFrames == 0 && impl->submitted == 0 && impl->current == impl->previous) {
        impl->drawnTextures.clear();
        return false;
    }
    impl->Submit();
    impl->lastFill = impl->sentFill;
    impl->drawnTextures.clear();
    impl->forcedFrames = std::max(impl->forcedFrames - 1, 0);
    return true;
}

void Graphics::ForceRedraw(int frames) { impl->forcedFrames = std::max(impl->forcedFrames, frames); }

void Graphics::Clear(Color color) {
    Impl::Command command;
    command.kind = Impl::Command::Kind::Clear;
    command.color = SDL_Color{ToByte(color.r), ToByte(color.g), ToByte(color.b), 255};
    // A clear over nothing but a clear (the window's, then the first camera's) replaces it: the
    // software driver writes every pixel of each one.
    auto& commands = impl->current.commands;
    const bool isOverClear = !commands.empty() && commands.size() > impl->submitted &&
                             std::all_of(commands.begin() + static_cast<std::ptrdiff_t>(impl->submitted), commands.end(),
                                         [](const Impl::Command& earlier) {
                                             return earlier.kind != Impl::Command::Kind::Geometry ||
                                                    earlier.indexCount == 0;
                                         });
    if (isOverClear && commands.back().kind == Impl::Command::Kind::Clear) {
        commands.back() = command;
    } else {
        commands.push_back(command);
    }
    if (impl->clip) SetClip(impl->clip);
}

// The least share of a quad worth trimming away.
constexpr float MIN_TRIMMED_SHARE = 0.15f;

// Cuts a quad down to the part of its texture region that is not fully clear (a sprite's empty
// margins), keeping its corners in their order and its picture where it was; false when nothing of
// it shows. A smoothly sampled picture keeps one texel more around, which its edge blends with.
static bool TrimToShown(const Texture::Impl& source, std::array<Vec2, 4>& corners, Vec2& uvMin, Vec2& uvMax) {
    const TextureCoverage& coverage = source.coverage;
    if (coverage.shownLeft >= coverage.shownRight) return false;
    const auto width = static_cast<float>(source.width);
    const auto height = static_cast<float>(source.height);
    const int margin = source.isSmooth ? 1 : 0;
    const float shownU0 = static_cast<float>(std::max(coverage.shownLeft - margin, 0)) / width;
    const float shownU1 = static_cast<float>(std::min(coverage.shownRight + margin, source.width)) / width;
    const float shownV0 = static_cast<float>(std::max(coverage.shownTop - margin, 0)) / height;
    const float shownV1 = static_cast<float>(std::min(coverage.shownBottom + margin, source.height)) / height;
    const Vec2 span = uvMax - uvMin;
    if (span.x == 0 || span.y == 0) return false;
    // The kept part as quad parameters (0..1 from the top-left corner), whichever way the
    // region runs (a mirrored sprite's runs backwards).
    const auto keep = [](float from, float to, float low, float high, float& a, float& b) {
        const float uLow = std::max(std::min(from, to), low);
        const float uHigh = std::min(std::max(from, to), high);
        if (uLow >= uHigh) return false;
        const float p = (uLow - from) / (to - from), q = (uHigh - from) / (to - from);
        a = std::clamp(std::min(p, q), 0.f, 1.f);
        b = std::clamp(std::max(p, q), 0.f, 1.f);
        return true;
    };
    float sLow = 0, sHigh = 1, tLow = 0, tHigh = 1;
    if (!keep(uvMin.x, uvMax.x, shownU0, shownU1, sLow, sHigh)) return false;
    if (!keep(uvMin.y, uvMax.y, shownV0, shownV1, tLow, tHigh)) return false;
    // A thin clear edge is not worth moving the picture's texture coordinates for: cut anew, a
    // coordinate may round to the neighbouring texel where a texel edge meets a pixel's centre.
    if ((sHigh - sLow) * (tHigh - tLow) > 1 - MIN_TRIMMED_SHARE) return true;
    // Edges the trim leaves alone keep their corners and texture coordinates exactly.
    const auto mix = [](auto a, auto b, float f) { return f == 0 ? a : f == 1 ? b : a + (b - a) * f; };
    const auto at = [&](float s, float t) {
        const Vec2 top = mix(corners[0], corners[1], s);
        const Vec2 bottom = mix(corners[3], corners[2], s);
        return mix(top, bottom, t);
    };
    corners = {at(sLow, tLow), at(sHigh, tLow), at(sHigh, tHigh), at(sLow, tHigh)};
    const Vec2 low{mix(uvMin.x, uvMax.x, sLow), mix(uvMin.y, uvMax.y, tLow)};
    const Vec2 high{mix(uvMin.x, uvMax.x, sHigh), mix(uvMin.y, uvMax.y, tHigh)};
    uvMin = low;
    uvMax = high;
    return true;
}

static void DrawCovered(Graphics::Impl& impl, Texture::Impl& source, SDL_Texture* uploaded, uint64_t serial,
                           const std::array<Vec2, 4>& corners, Vec2 uvMin, Vec2 uvMax, SDL_Color color) {
    // A large quad goes as runs of cells along each row of the coverage grid: empty cells are
    // skipped, solid runs (under an opaque tint) go unblended, all of this quad's solid runs first
    // (its pieces never overlap, so their order among themselves does not matter).
    const TextureCoverage& coverage = source.coverage;
    const float width = static_cast<float>(source.width);
    const float height = static_cast<float>(source.height);
    const float u0 = std::min(uvMin.x, uvMax.x) * width, u1 = std::max(uvMin.x, uvMax.x) * width;
    const float v0 = std::min(uvMin.y, uvMax.y) * height, v1 = std::max(uvMin.y, uvMax.y) * height;
    if (u1 <= u0 || v1 <= v0) return;
    // Quad parameter (0..1 from the top-left corner) of a texel position.
    const auto sOf = [&](float u) { return (u / width - uvMin.x) / (uvMax.x - uvMin.x); };
    const auto tOf = [&](float v) { return (v / height - uvMin.y) / (uvMax.y - uvMin.y); };
    const auto piece = [&](Graphics::Impl::Command& command, float ua, float ub, float va, float vb) {
        const float sa = sOf(ua), sb = sOf(ub), ta = tOf(va), tb = tOf(vb);
        // Keep the piece's corners in the quad's own winding, whichever way the picture is flipped.
        const float sLow = std::min(sa, sb), sHigh = std::max(sa, sb);
        const float tLow = std::min(ta, tb), tHigh = std::max(ta, tb);
        const std::array<Vec2, 4> pieceCorners{QuadPoint(corners, sLow, tLow), QuadPoint(corners, sHigh, tLow),
                                               QuadPoint(corners, sHigh, tHigh), QuadPoint(corners, sLow, tHigh)};
        const Vec2 uvSpan = uvMax - uvMin;
        const Vec2 uvLow{uvMin.x + uvSpan.x * sLow, uvMin.y + uvSpan.y * tLow};
        const Vec2 uvHigh{uvMin.x + uvSpan.x * sHigh, uvMin.y + uvSpan.y * tHigh};
        impl.AppendQuad(command, pieceCorners, uvLow, uvHigh, color);
    };
    const auto cellHolding = [](const std::vector<int>& edges, float position) {
        const auto found = std::upper_bound(edges.begin(), edges.end(), static_cast<int>(std::floor(position)));
        return std::max(static_cast<int>(found - edges.begin()) - 1, 0);
    };
    const int firstColumn = cellHolding(coverage.columnEdges, u0);
    const int firstRow = cellHolding(coverage.rowEdges, v0);
    const bool solidAllowed = color.a == 255;
    // Solid runs with the same span on consecutive rows merge into one rectangle: the driver
    // skips whatever was drawn before in the screen tiles a large opaque piece covers whole.
    using Open = Graphics::Impl::SolidRect;
    std::vector<Open>& open = impl.solidRects;
    for (const bool solidPass : {true, false}) {
        if (solidPass && !solidAllowed) continue;
        Graphics::Impl::Command* command = nullptr;
        const auto emit = [&](float left, float right, float top, float bottom) {
            if (!command) command = &impl.GeometryFor(uploaded, serial, solidPass);
            piece(*command, left, right, top, bottom);
        };
        const auto closeStale = [&] {
            std::erase_if(open, [&](const Open& rect) {
                if (rect.isContinued) return false;
                emit(rect.left, rect.right, rect.top, rect.bottom);
                return true;
            });
            for (Open& rect : open) rect.isContinued = false;
        };
        open.clear();
        for (int row = firstRow; row < coverage.rows; ++row) {
            const float rowTop = std::max(v0, static_cast<float>(coverage.rowEdges[static_cast<size_t>(row)]));
            const float rowBottom = std::min(v1, static_cast<float>(coverage.rowEdges[static_cast<size_t>(row) + 1]));
            if (rowTop >= v1) break;
            if (rowBottom <= rowTop) continue;
            float runStart = -1;
            for (int column = firstColumn; column <= coverage.columns; ++column) {
                bool inRun = false;
                float left = 0;
                if (column < coverage.columns) {
                    left = std::max(u0, static_cast<float>(coverage.columnEdges[static_cast<size_t>(column)]));
                    const TextureCoverage::Cell cell = coverage.At(column, row);
                    const bool isSolidCell = cell == TextureCoverage::Cell::Solid && solidAllowed;
                    inRun = left < u1 && cell != TextureCoverage::Cell::Empty && isSolidCell == solidPass;
                } else {
                    left = u1;
                }
                if (inRun && runStart < 0) runStart = left;
                if (!inRun && runStart >= 0) {
                    const float runEnd = std::min(left, u1);
                    if (!solidPass) {
                        emit(runStart, runEnd, rowTop, rowBottom);
                    } else if (auto above = std::ranges::find_if(open, [&](const Open& rect) {
                                   return rect.left == runStart && rect.right == runEnd && rect.bottom == rowTop;
                               });
                               above != open.end()) {
                        above->bottom = rowBottom;
                        above->isContinued = true;
                    } else {
                        open.push_back({runStart, runEnd, rowTop, rowBottom, true});
                    }
                    runStart = -1;
                }
                if (left >= u1) break;
            }
            closeStale();
        }
        closeStale();
    }
}

void Graphics::DrawQuad(const Texture& texture, TextureVariant variant, const std::array<Vec2, 4>& corners, Vec2 uvMin,
                        Vec2 uvMax, Color color) {
    Texture::Impl& source = texture.GetImpl();
    SDL_Texture* uploaded = source.Upload(impl->renderer, variant);
    if (!uploaded) return;
    const TextureCoverage& coverage = source.coverage;
    std::array<Vec2, 4> shown = corners;
    if (coverage.IsKnown() && impl->isUnseenFillSkipped && !TrimToShown(source, shown, uvMin, uvMax)) return;
    impl->HoldUntilSent(texture);
    const uint64_t serial = source.uploadSerials[static_cast<size_t>(variant)];
    const SDL_Color vertexColor = ToSdl(color);
    const bool isOpaqueTint = vertexColor.a == 255;
    if (!coverage.IsKnown() || QuadArea(shown) < SPLIT_AREA) {
        Impl::Command& command = impl->GeometryFor(uploaded, serial, isOpaqueTint && coverage.isSolid);
        impl->AppendQuad(command, shown, uvMin, uvMax, vertexColor);
        return;
    }
    DrawCovered(*impl, source, uploaded, serial, shown, uvMin, uvMax, vertexColor);
}

void Graphics::FillQuad(const std::array<Vec2, 4>& corners, Color color) {
    const Vertex vertices[4] = {
        {corners[0], {}, color}, {corners[1], {}, color}, {corners[2], {}, color}, {corners[3], {}, color}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    DrawTriangles(nullptr, TextureVariant::Plain, vertices, indices);
}

void Graphics::DrawTriangles(const Texture* texture, TextureVariant variant, std::span<const Vertex> vertices,
                             std::span<const int> indices) {
    // Flat colours are drawn with one white texel: one kind of draw for the driver to prepare, and
    // flat shapes batch with each other.
    static const std::shared_ptr<Texture> white = Texture::FromPixels("white", 1, 1, {255, 255, 255, 255});
    if (!texture) texture = white.get();
    SDL_Texture* uploaded = nullptr;
    uint64_t serial = 0;
    if (texture) {
        Texture::Impl& source = texture->GetImpl();
        uploaded = source.Upload(impl->renderer, variant);
        if (!uploaded) return;
        impl->HoldUntilSent(*texture);
        serial = source.uploadSerials[static_cast<size_t>(variant)];
    }
    // Opaque colours over a solid picture (the sky's gradient) need no blending.
    bool isSolid = texture && texture->GetImpl().coverage.isSolid;
    for (const Vertex& vertex : vertices) isSolid = isSolid && vertex.color.a >= 1.f;
    Impl::Command& command = impl->GeometryFor(uploaded, serial, isSolid);
    auto& out = impl->current.vertices;
    const int base = static_cast<int>(out.size()) - command.firstVertex;
    for (const Vertex& vertex : vertices) out.push_back(ToSdl(vertex.position, vertex.uv, ToSdl(vertex.color)));
    for (int index : indices) impl->current.indices.push_back(base + index);
    command.vertexCount += static_cast<int>(vertices.size());
    command.indexCount += static_cast<int>(indices.size());
}

void Graphics::SetClip(std::optional<PixelRect> clip) {
    impl->clip = clip;
    Impl::Command command;
    command.kind = Impl::Command::Kind::Clip;
    if (clip) {
        command.hasClip = true;
        command.clip = SDL_Rect{clip->x, clip->y, std::max(clip->width, 0), std::max(clip->height, 0)};
    }
    impl->current.commands.push_back(command);
}

std::optional<PixelRect> Graphics::Clip() const { return impl->clip; }

void Graphics::Queue(std::function<void(Graphics&)> job) { impl->queued.push_back({nullptr, std::move(job)}); }

void Graphics::Queue(std::function<bool()> isReady, std::function<void(Graphics&)> job) {
    impl->queued.push_back({std::move(isReady), std::move(job), 0});
}

void Graphics::QueuePreload(std::shared_ptr<Texture> texture, std::span<const TextureVariant> variants) {
    if (!texture) return;
    texture->DecodeAhead();
    // The pixels are held from the plain upload to the last variant's, then freed if the file
    // can give them again. A texture uploaded whole meanwhile (a draw) costs those jobs nothing.
    Queue([texture] { return texture->IsDecoded(); },
          [texture, hasVariants = !variants.empty()](Graphics& on) {
              if (texture->IsMissing()) return;
              Texture::Impl& source = texture->GetImpl();
              if (hasVariants && !source.isSurfaceHeld) {
                  source.isSurfaceHeld = true;
                  source.isHeldForVariants = true;
              }
              on.Preload(*texture);
          });
    if (variants.empty()) return;
    for (const TextureVariant variant : variants) {
        Queue([texture, variant](Graphics& on) {
            if (!texture->IsMissing()) on.Preload(*texture, variant);
        });
    }
    Queue([texture](Graphics&) {
        Texture::Impl& source = texture->GetImpl();
        if (!std::exchange(source.isHeldForVariants, false)) return;
        source.isSurfaceHeld = false;
        source.DropRereadablePixels();
    });
}

size_t Graphics::QueuedJobs() const { return impl->queued.size(); }

void Graphics::FinishQueued() {
    const bool wasPreparing = !impl->queued.empty();
    while (!impl->queued.empty()) {
        auto job = std::move(impl->queued.front().run);
        impl->queued.pop_front();
        job(*this);
    }
    if (wasPreparing) TextureUploads::ReturnFreedMemory();
}

void Graphics::Preload(const Texture& texture, TextureVariant variant) {
    static_cast<void>(texture.GetImpl().Upload(impl->renderer, variant));
}

void Graphics::Preload(const Texture& texture, std::span<const TextureVariant> variants) {
    Texture::Impl& source = texture.GetImpl();
    const bool wasHeld = std::exchange(source.isSurfaceHeld, true);
    static_cast<void>(source.Upload(impl->renderer, TextureVariant::Plain));
    for (const TextureVariant variant : variants) static_cast<void>(source.Upload(impl->renderer, variant));
    source.isSurfaceHeld = wasHeld;
    if (!wasHeld) source.DropRereadablePixels();
}

int Graphics::FailedDraws() const { return impl->failedDraws; }

void Graphics::SetUnseenFillSkipped(bool isSkipped) { impl->isUnseenFillSkipped = isSkipped; }

Graphics::Fill Graphics::LastFill() const { return impl->lastFill; }

void Graphics::Flush() { impl->Submit(); }

void Graphics::Finish() {
    impl->Submit();
    uint32_t pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(impl->renderer, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
}

PixelImage Graphics::ReadPixels() {
    impl->Submit();
    PixelImage image;
    image.width = impl->width;
    image.height = impl->height;
    image.rgba.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4);
    if (SDL_RenderReadPixels(impl->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), image.width * 4) !=
        0) {
        Log::Error("Reading the window's pixels failed: {}", SDL_GetError());
        return {};
    }
    // The window is opaque; some drivers leave the alpha byte undefined.
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}
