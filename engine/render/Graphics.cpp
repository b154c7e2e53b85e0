#include "engine/render/Graphics.hpp"

#include "engine/core/Log.hpp"
#include "engine/render/internal/GraphicsImpl.hpp"
#include "engine/render/internal/TextureImpl.hpp"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>
#include <cstring>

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

// Whether the command's first shape is an opaque rectangle over all of `screen`: two triangles of
// four corners of one axis-aligned rectangle, split along a diagonal.
bool StartsWithCover(const Graphics::Impl::Command& command, const std::vector<SDL_Vertex>& vertices,
                     const std::vector<int>& indices, const SDL_Rect& screen) {
    if (!command.isSolid || command.indexCount < 6 || command.vertexCount < 4) return false;
    const SDL_Vertex* corner = vertices.data() + command.firstVertex;
    const int* index = indices.data() + command.firstIndex;
    for (int i = 0; i < 6; ++i) {
        if (index[i] < 0 || index[i] > 3) return false;
    }
    float left = corner[0].position.x, right = left, top = corner[0].position.y, bottom = top;
    for (int i = 1; i < 4; ++i) {
        left = std::min(left, corner[i].position.x);
        right = std::max(right, corner[i].position.x);
        top = std::min(top, corner[i].position.y);
        bottom = std::max(bottom, corner[i].position.y);
    }
    // Each corner on a corner of the bounds, and all four different.
    int seen = 0;
    for (int i = 0; i < 4; ++i) {
        const SDL_FPoint p = corner[i].position;
        if ((p.x != left && p.x != right) || (p.y != top && p.y != bottom)) return false;
        seen |= 1 << ((p.x == right ? 1 : 0) + (p.y == bottom ? 2 : 0));
    }
    if (seen != 0xF) return false;
    // The triangles share exactly two corners, and those lie across a diagonal.
    int shared[3];
    int sharedCount = 0;
    for (int a = 0; a < 3; ++a) {
        for (int b = 3; b < 6; ++b) {
            if (index[a] == index[b] && sharedCount < 3) shared[sharedCount++] = index[a];
        }
    }
    if (sharedCount != 2) return false;
    const SDL_FPoint p = corner[shared[0]].position;
    const SDL_FPoint q = corner[shared[1]].position;
    if (p.x == q.x || p.y == q.y) return false;
    return left <= static_cast<float>(screen.x) && top <= static_cast<float>(screen.y) &&
           right >= static_cast<float>(screen.x + screen.w) && bottom >= static_cast<float>(screen.y + screen.h);
}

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

void Graphics::Impl::Submit() {
    const SDL_Rect screen{0, 0, width, height};
    for (; submitted < current.commands.size(); ++submitted) {
        const Command& command = current.commands[submitted];
        switch (command.kind) {
        case Command::Kind::Clear: {
            submitClip.reset();
            SDL_RenderSetClipRect(renderer, nullptr);
            // An opaque picture over the whole screen drawn next hides every pixel of the clear.
            const Command* next = submitted + 1 < current.commands.size() ? &current.commands[submitted + 1] : nullptr;
            if (next && next->kind == Command::Kind::Geometry &&
                StartsWithCover(*next, current.vertices, current.indices, screen)) {
                break;
            }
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
            if (command.indexCount == 0) break;
            SDL_Rect bounds = screen;
            if (submitClip) SDL_IntersectRect(&screen, &*submitClip, &bounds);
            double covered = 0;
            const SDL_Vertex* corners = current.vertices.data() + command.firstVertex;
            const int* index = current.indices.data() + command.firstIndex;
            for (int i = 0; i + 2 < command.indexCount; i += 3) {
                covered += ClippedArea(corners[index[i]].position, corners[index[i + 1]].position,
                                       corners[index[i + 2]].position, bounds);
            }
            (command.isSolid ? sentFill.opaque : sentFill.blended) += covered;
            if (command.texture) {
                SDL_SetTextureBlendMode(command.texture, command.isSolid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            }
            if (SDL_RenderGeometry(renderer, command.texture, current.vertices.data() + command.firstVertex,
                                   command.vertexCount, current.indices.data() + command.firstIndex,
                                   command.indexCount) != 0) {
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
    // A few milliseconds a frame: a 60 Hz frame keeps most of its time for itself.
    constexpr auto BUDGET = std::chrono::milliseconds(4);
    const auto start = std::chrono::steady_clock::now();
    while (!impl->queued.empty() && std::chrono::steady_clock::now() - start < BUDGET) {
        auto job = std::move(impl->queued.front());
        impl->queued.pop_front();
        job(*this);
    }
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
    impl->HoldUntilSent(texture);
    const uint64_t serial = source.uploadSerials[static_cast<size_t>(variant)];
    const SDL_Color vertexColor = ToSdl(color);
    const TextureCoverage& coverage = source.coverage;
    const bool isOpaqueTint = vertexColor.a == 255;
    if (!coverage.IsKnown() || QuadArea(corners) < SPLIT_AREA) {
        Impl::Command& command = impl->GeometryFor(uploaded, serial, isOpaqueTint && coverage.isSolid);
        impl->AppendQuad(command, corners, uvMin, uvMax, vertexColor);
        return;
    }
    DrawCovered(*impl, source, uploaded, serial, corners, uvMin, uvMax, vertexColor);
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

void Graphics::Queue(std::function<void(Graphics&)> job) { impl->queued.push_back(std::move(job)); }

size_t Graphics::QueuedJobs() const { return impl->queued.size(); }

void Graphics::Preload(const Texture& texture, TextureVariant variant) {
    static_cast<void>(texture.GetImpl().Upload(impl->renderer, variant));
}

int Graphics::FailedDraws() const { return impl->failedDraws; }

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
