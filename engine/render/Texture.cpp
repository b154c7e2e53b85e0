#include "engine/render/Texture.hpp"

#include "engine/core/Log.hpp"
#include "engine/render/AssetFolders.hpp"
#include "engine/render/internal/TextureImpl.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif
#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <array>
#include <fstream>
#include <map>
#include <set>

// Last: routes the media library calls below through the table that opens them when first used.
#include "engine/platform/internal/MediaCalls.hpp"

namespace {

constexpr int STAND_IN_SIZE = 64;

uint64_t uploadCount = 0;

// Weak pointers, so the cache does not keep art alive. The transparent comparison lets Load look
// up a string_view without building a string.
std::map<std::string, std::weak_ptr<Texture>, std::less<>>& Cache() {
    static std::map<std::string, std::weak_ptr<Texture>, std::less<>> cache;
    return cache;
}

// Every texture impl alive, so a renderer going away can take its uploads with it.
std::set<Texture::Impl*>& LiveImpls() {
    // These pointers own nothing: MakeTextureFromSurface adds each one and the Impl destructor
    // takes it out.
    static std::set<Texture::Impl*> impls;
    return impls;
}

// A magenta square with a 3 pixel black border, fully opaque. The caller owns the surface.
SDL_Surface* MakeStandIn() {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, STAND_IN_SIZE, STAND_IN_SIZE, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    auto* pixels = static_cast<uint8_t*>(surface->pixels);
    for (int y = 0; y < STAND_IN_SIZE; ++y) {
        for (int x = 0; x < STAND_IN_SIZE; ++x) {
            uint8_t* p = pixels + y * surface->pitch + x * 4;
            const bool isBorder = x < 3 || y < 3 || x >= STAND_IN_SIZE - 3 || y >= STAND_IN_SIZE - 3;
            p[0] = isBorder ? 0 : 255;
            p[1] = 0;
            p[2] = isBorder ? 0 : 255;
            p[3] = 255;
        }
    }
    return surface;
}

// Pixel-wise derivation of a variant from the picture.
SDL_Surface* Derive(SDL_Surface* source, TextureVariant variant) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, source->w, source->h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return nullptr;
    for (int y = 0; y < source->h; ++y) {
        const uint8_t* in = static_cast<const uint8_t*>(source->pixels) + y * source->pitch;
        uint8_t* row = static_cast<uint8_t*>(out->pixels) + y * out->pitch;
        for (int x = 0; x < source->w; ++x) {
            const uint8_t* p = in + x * 4;
            uint8_t* q = row + x * 4;
            if (variant == TextureVariant::Silhouette) {
                q[0] = q[1] = q[2] = 255;
            } else {
                // The weights add up to 1000, so white stays 255; pure red gives 299 * 255 / 1000
                // = 76.
                const int luma = (299 * p[0] + 587 * p[1] + 114 * p[2]) / 1000;
                q[0] = q[1] = q[2] = static_cast<uint8_t>(std::clamp(luma, 0, 255));
            }
            q[3] = p[3];
        }
    }
    return out;
}

// Width and height from a PNG's IHDR chunk (bytes 16-23, big-endian), so measuring art never
// decodes its pixels; nothing when the file does not start like a PNG, and the caller decodes
// (which reports the bad file).
// Wider or taller than any art of ours and than most graphics drivers take.
constexpr int MAX_SIDE = 16384;

bool ReadPngSize(const std::string& path, int& width, int& height) {
    std::ifstream file(path, std::ios::binary);
    std::array<unsigned char, 24> header{};
    // A file shorter than 24 bytes fails here, and width and height are left untouched.
    if (!file.read(reinterpret_cast<char*>(header.data()), static_cast<std::streamsize>(header.size()))) return false;
    constexpr std::array<unsigned char, 16> start{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                                  0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    if (!std::equal(start.begin(), start.end(), header.begin())) return false;
    const auto bigEndian = [&](size_t at) {
        // Each byte is widened before the shift, since a byte of 0x80 or more shifted by 24 would
        // overflow an int. Bytes 0, 0, 2, 0 give 512.
        return (uint32_t{header[at]} << 24) | (uint32_t{header[at + 1]} << 16) | (uint32_t{header[at + 2]} << 8) |
               uint32_t{header[at + 3]};
    };
    const uint32_t w = bigEndian(16);
    const uint32_t h = bigEndian(20);
    // The format caps both at 2^31 - 1; zero is invalid.
    if (w == 0 || h == 0 || w > 0x7FFFFFFFu || h > 0x7FFFFFFFu) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// The file decoded into RGBA32, or nullptr (the main thread then reads it again, to report why).
SDL_Surface* DecodeFile(const std::string& path) {
    int claimedWidth = 0;
    int claimedHeight = 0;
    // A damaged header can claim gigapixels: refused before anything is allocated for them.
    if (ReadPngSize(path, claimedWidth, claimedHeight) && (claimedWidth > MAX_SIDE || claimedHeight > MAX_SIDE)) {
        return nullptr;
    }
    SDL_Surface* loaded = IMG_Load(path.c_str());
    SDL_Surface* converted = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (loaded) SDL_FreeSurface(loaded);
    return converted;
}

// One thread decodes art files in the order asked, so a scene's art is read while its first
// frames run instead of in the middle of one.
class Decoder {
public:
    ~Decoder() {
        {
            std::lock_guard lock(mutex);
            isStopping = true;
        }
        wake.notify_all();
        if (worker.joinable()) worker.join();
        for (const auto& task : tasks) Abandon(*task);
    }
    void Add(std::shared_ptr<PendingDecode> task) {
        {
            std::lock_guard lock(mutex);
            tasks.push_back(std::move(task));
            if (!worker.joinable()) worker = std::thread([this] { Run(); });
        }
        wake.notify_one();
    }
    static void Abandon(PendingDecode& task);
    // Hands the memory of freed pictures back to the system, on the decoding thread.
    void ReturnFreedMemory() {
        {
            std::lock_guard lock(mutex);
            if (!worker.joinable()) return;
            isTrimWanted = true;
        }
        wake.notify_one();
    }

private:
    void Run();
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::shared_ptr<PendingDecode>> tasks;
    bool isStopping = false;
    bool isTrimWanted = false;
    std::thread worker;
};

Decoder& TheDecoder() {
    static Decoder decoder;
    return decoder;
}

}  // namespace

struct PendingDecode {
    std::string path;
    std::mutex mutex;
    bool isDone = false;
    bool isAbandoned = false;
    SDL_Surface* result = nullptr;
};

void Decoder::Abandon(PendingDecode& task) {
    std::lock_guard lock(task.mutex);
    task.isAbandoned = true;
    if (task.result) SDL_FreeSurface(task.result);
    task.result = nullptr;
}

void Decoder::Run() {
#ifdef __linux__
    // Reading ahead is worth nothing if it slows the frames it is for: it yields to the main
    // thread and the driver's rasterising threads.
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
#endif
    for (;;) {
        std::shared_ptr<PendingDecode> task;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [&] { return isStopping || !tasks.empty() || isTrimWanted; });
            if (isTrimWanted && !isStopping) {
                isTrimWanted = false;
                lock.unlock();
#ifdef __GLIBC__
                // The pictures this thread decoded were allocated in its own arena of the C
                // library's heap, which keeps what the main thread freed after the upload (about
                // 10 MB after a race's preparation) until asked to give it back.
                malloc_trim(0);
#endif
                continue;
            }
            if (isStopping) {
                // SDL keeps this thread's last error text in storage of its own, which only this
                // call frees on a thread SDL did not start.
                SDL_TLSCleanup();
                return;
            }
            task = std::move(tasks.front());
            tasks.pop_front();
        }
        bool isWanted = false;
        {
            std::lock_guard lock(task->mutex);
            isWanted = !task->isAbandoned;
        }
        SDL_Surface* decoded = isWanted ? DecodeFile(task->path) : nullptr;
        {
            std::lock_guard lock(task->mutex);
            if (task->isAbandoned) {
                if (decoded) SDL_FreeSurface(decoded);
            } else {
                task->result = decoded;
            }
            task->isDone = true;
        }
    }
}

void Texture::Impl::DecodeAhead() {
    if (surface || pending || remake || path.empty()) return;
    pending = std::make_shared<PendingDecode>();
    pending->path = path;
    TheDecoder().Add(pending);
}

bool Texture::Impl::IsDecoded() const {
    if (!pending) return true;
    std::lock_guard lock(pending->mutex);
    return pending->isDone;
}

Texture::Impl::~Impl() {
    ReleaseUploads();
    if (surface) SDL_FreeSurface(surface);
    if (pending) Decoder::Abandon(*pending);
    LiveImpls().erase(this);
}

// Slots are cleared through the reference, so a second call does nothing and the next Upload fills
// them again.
void Texture::Impl::ReleaseUploads() {
    for (SDL_Texture*& texture : uploaded) {
        if (texture) SDL_DestroyTexture(texture);
        texture = nullptr;
    }
    uploadedTo = nullptr;
}

SDL_Surface* Texture::Impl::EnsureSurface() {
    if (pending) {
        // Decoded ahead, or not yet: then it is read here, now, rather than after whatever the
        // decoding thread has still to read before it.
        SDL_Surface* decoded = nullptr;
        {
            std::lock_guard lock(pending->mutex);
            if (pending->isDone) decoded = std::exchange(pending->result, nullptr);
            else pending->isAbandoned = true;
        }
        pending.reset();
        if (decoded && !surface) {
            surface = decoded;
        } else if (decoded) {
            SDL_FreeSurface(decoded);
        }
    }
    if (surface) {
        width = surface->w;
        height = surface->h;
        return surface;
    }
    if (remake) {
        surface = remake();
        return surface;
    }
    if (path.empty()) return surface;
    int claimedWidth = 0;
    int claimedHeight = 0;
    // A damaged header can claim gigapixels: refused before anything is allocated for them.
    const bool isOversized = ReadPngSize(path, claimedWidth, claimedHeight) &&
                             (claimedWidth > MAX_SIDE || claimedHeight > MAX_SIDE);
    SDL_Surface* loaded = isOversized ? nullptr : IMG_Load(path.c_str());
    surface = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (loaded) SDL_FreeSurface(loaded);
    if (!surface) {
        static std::set<std::string, std::less<>> reported;
        if (reported.insert(name).second) {
            const std::string why = isOversized ? fmt::format("its header claims {}x{} pixels, more than {} a side",
                                                              claimedWidth, claimedHeight, MAX_SIDE)
                                                : std::string(IMG_GetError());
            Log::Error("Sprite '{}' is missing or unreadable ({}): {}; drawing a magenta stand-in.", name, path, why);
        }
        surface = MakeStandIn();
        isMissing = true;
        // The stand-in is made in memory; it need not be read again.
        path.clear();
    }
    if (surface) {
        width = surface->w;
        height = surface->h;
    }
    return surface;
}

namespace {
// Uploads replaced by larger ones, kept until the frame that may still draw them has been sent.
std::vector<SDL_Texture*>& Replaced() {
    static std::vector<SDL_Texture*> replaced;
    return replaced;
}

// A size step of the shrunk uploads: small changes of a window's size upload nothing again.
constexpr float SHOWN_SCALE_STEP = 1.f / 16;
// Shrinking by less than this saves too little to lose the picture's own pixels for.
constexpr float MOST_SHRUNK_SCALE = 0.95f;
}  // namespace

void Texture::Impl::ShowAtMost(float scale) {
    if (!(scale > 0)) return;
    float stepped = std::ceil(scale / SHOWN_SCALE_STEP - 1e-3f) * SHOWN_SCALE_STEP;
    if (stepped > MOST_SHRUNK_SCALE) stepped = 1;
    if (stepped <= shownScale) return;
    shownScale = stepped;
    if (stepped <= uploadedScale) return;
    // Too small now: uploaded again at the next draw; what this frame drew of it stays alive until sent.
    for (SDL_Texture*& texture : uploaded) {
        if (texture) Replaced().push_back(texture);
        texture = nullptr;
    }
}

SDL_Texture* Texture::Impl::Upload(SDL_Renderer* renderer, TextureVariant variant) {
    if (uploadedTo != renderer) {
        ReleaseUploads();
        uploadedTo = renderer;
    }
    SDL_Texture*& slot = uploaded[static_cast<size_t>(variant)];
    if (slot) return slot;
    SDL_Surface* source = EnsureSurface();
    if (!source) return nullptr;
    if (!coverage.IsKnown()) coverage = TextureCoverage::Measure(*source);
    SDL_Surface* pixels = variant == TextureVariant::Plain ? source : Derive(source, variant);
    if (!pixels) return nullptr;
    const float scale = shownScale > 0 ? std::min(shownScale, 1.f) : 1.f;
    if (scale < 1) {
        const int shrunkWidth = std::max(1, static_cast<int>(std::ceil(static_cast<float>(pixels->w) * scale)));
        const int shrunkHeight = std::max(1, static_cast<int>(std::ceil(static_cast<float>(pixels->h) * scale)));
        if (SDL_Surface* shrunk = ShrinkSurface(*pixels, shrunkWidth, shrunkHeight)) {
            if (pixels != source) SDL_FreeSurface(pixels);
            pixels = shrunk;
        }
    }
    uploadedScale = pixels->w == source->w ? 1.f : scale;
    slot = SDL_CreateTextureFromSurface(renderer, pixels);
    if (pixels != source) SDL_FreeSurface(pixels);
    if (!slot) {
        Log::Error("Texture '{}' could not be uploaded: {}", name, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(slot, SDL_BLENDMODE_BLEND);
    if (isSmooth) SDL_SetTextureScaleMode(slot, SDL_ScaleModeLinear);
    ++uploadCount;
    static uint64_t lastSerial = 0;
    uploadSerials[static_cast<size_t>(variant)] = ++lastSerial;
    // The renderer holds the pixels now; art can be read again from its file if a variant needs it.
    if (!isSurfaceHeld) DropRereadablePixels();
    return slot;
}

void Texture::Impl::DropRereadablePixels() {
    if (!surface || (path.empty() && !remake)) return;
    SDL_FreeSurface(surface);
    surface = nullptr;
}

TextureCoverage TextureCoverage::Measure(const SDL_Surface& surface) {
    // Cells of at least 32 texels, at most 16 a side: fine enough to trim an arch or a hill's sky,
    // coarse enough that a large sprite stays a few dozen quads.
    static constexpr int MIN_CELL = 32;
    static constexpr int MAX_CELLS = 16;
    TextureCoverage coverage;
    // Alpha is read as the fourth byte of each texel; any other layout stays unknown (drawn whole).
    const SDL_PixelFormat* format = surface.format;
    const bool isAlphaLast = format && format->BytesPerPixel == 4 && format->Amask == 0xFF000000u;
    if (surface.w <= 0 || surface.h <= 0 || !isAlphaLast) return coverage;
    const auto edges = [](int size, std::vector<int>& out) {
        const int count = std::clamp(size / MIN_CELL, 1, MAX_CELLS);
        out.resize(static_cast<size_t>(count) + 1);
        for (int i = 0; i <= count; ++i) out[static_cast<size_t>(i)] = size * i / count;
        return count;
    };
    coverage.columns = edges(surface.w, coverage.columnEdges);
    coverage.rows = edges(surface.h, coverage.rowEdges);
    coverage.cells.assign(static_cast<size_t>(coverage.columns * coverage.rows), Cell::Empty);
    // Per row, which texels are fully clear or fully solid, folded into the cells' verdicts.
    std::vector<uint8_t> seen(coverage.cells.size(), 0);  // bit 0: a clear texel, bit 1: a solid one, bit 2: other
    const auto* bytes = static_cast<const uint8_t*>(surface.pixels);
    int shownLeft = surface.w, shownTop = surface.h, shownRight = 0, shownBottom = 0;
    for (int row = 0; row < coverage.rows; ++row) {
        for (int y = coverage.rowEdges[static_cast<size_t>(row)]; y < coverage.rowEdges[static_cast<size_t>(row) + 1];
             ++y) {
            const uint8_t* line = bytes + static_cast<ptrdiff_t>(y) * surface.pitch;
            for (int column = 0; column < coverage.columns; ++column) {
                uint8_t& flags = seen[static_cast<size_t>(row * coverage.columns + column)];
                for (int x = coverage.columnEdges[static_cast<size_t>(column)];
                     x < coverage.columnEdges[static_cast<size_t>(column) + 1]; ++x) {
                    const uint8_t alpha = line[x * 4 + 3];
                    flags |= alpha == 0 ? 1 : alpha == 255 ? 2 : 4;
                    if (alpha != 0) {
                        shownLeft = std::min(shownLeft, x);
                        shownRight = std::max(shownRight, x + 1);
                        shownTop = std::min(shownTop, y);
                        shownBottom = std::max(shownBottom, y + 1);
                    }
                }
            }
        }
    }
    if (shownLeft < shownRight) {
        coverage.shownLeft = shownLeft;
        coverage.shownTop = shownTop;
        coverage.shownRight = shownRight;
        coverage.shownBottom = shownBottom;
    }
    coverage.isSolid = true;
    for (size_t i = 0; i < seen.size(); ++i) {
        coverage.cells[i] = seen[i] == 1 ? Cell::Empty : seen[i] == 2 ? Cell::Solid : Cell::Mixed;
        coverage.isSolid = coverage.isSolid && coverage.cells[i] == Cell::Solid;
    }
    return coverage;
}

SDL_Surface* ShrinkSurface(const SDL_Surface& source, int width, int height) {
    if (width <= 0 || height <= 0 || width > source.w || height > source.h || !source.format ||
        source.format->format != SDL_PIXELFORMAT_RGBA32) {
        return nullptr;
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return nullptr;
    // The source texels each output texel spans along one side, with the share of each it covers.
    struct Span {
        int first = 0;
        std::vector<float> weights;
    };
    const auto spans = [](int from, int to) {
        std::vector<Span> result(static_cast<size_t>(to));
        const double step = static_cast<double>(from) / to;
        for (int i = 0; i < to; ++i) {
            const double start = i * step, end = (i + 1) * step;
            Span& span = result[static_cast<size_t>(i)];
            span.first = static_cast<int>(std::floor(start));
            for (int texel = span.first; texel < from && texel < end; ++texel) {
                const double covered = std::min<double>(end, texel + 1) - std::max<double>(start, texel);
                span.weights.push_back(static_cast<float>(covered / step));
            }
        }
        return result;
    };
    const std::vector<Span> across = spans(source.w, width);
    const std::vector<Span> down = spans(source.h, height);
    // Each output row sums the source rows it spans, each averaged across first, in alpha-weighted
    // colour: one row of sums at a time, however large the picture.
    std::vector<float> sums(static_cast<size_t>(width) * 4);
    for (int y = 0; y < height; ++y) {
        const Span& rowSpan = down[static_cast<size_t>(y)];
        std::fill(sums.begin(), sums.end(), 0.f);
        for (size_t j = 0; j < rowSpan.weights.size(); ++j) {
            const auto* line = static_cast<const uint8_t*>(source.pixels) +
                               static_cast<ptrdiff_t>(rowSpan.first + static_cast<int>(j)) * source.pitch;
            for (int x = 0; x < width; ++x) {
                const Span& span = across[static_cast<size_t>(x)];
                float* sum = sums.data() + static_cast<size_t>(x) * 4;
                for (size_t k = 0; k < span.weights.size(); ++k) {
                    const uint8_t* texel = line + (static_cast<size_t>(span.first) + k) * 4;
                    const float alpha = rowSpan.weights[j] * span.weights[k] * texel[3];
                    for (int c = 0; c < 3; ++c) sum[c] += alpha * texel[c];
                    sum[3] += alpha;
                }
            }
        }
        auto* line = static_cast<uint8_t*>(out->pixels) + static_cast<ptrdiff_t>(y) * out->pitch;
        for (int x = 0; x < width; ++x) {
            const float* sum = sums.data() + static_cast<size_t>(x) * 4;
            uint8_t* texel = line + static_cast<size_t>(x) * 4;
            for (int c = 0; c < 3; ++c) {
                texel[c] = sum[3] > 0 ? static_cast<uint8_t>(std::clamp(std::lround(sum[c] / sum[3]), 0L, 255L)) : 0;
            }
            texel[3] = static_cast<uint8_t>(std::clamp(std::lround(sum[3]), 0L, 255L));
        }
    }
    return out;
}

namespace TextureUploads {
void ReturnFreedMemory() { TheDecoder().ReturnFreedMemory(); }

void DestroyReplaced() {
    for (SDL_Texture* texture : Replaced()) SDL_DestroyTexture(texture);
    Replaced().clear();
}

void ReleaseAll(SDL_Renderer* renderer) {
    DestroyReplaced();
    for (Texture::Impl* impl : LiveImpls()) {
        if (impl->uploadedTo == renderer) impl->ReleaseUploads();
    }
}
}  // namespace TextureUploads

// Takes ownership of the surface, which may be null for art not decoded yet. The registered
// pointer stays good because moving the unique_ptr does not move the impl.
std::shared_ptr<Texture> MakeTextureFromSurface(std::string name, SDL_Surface* surface) {
    auto impl = std::make_unique<Texture::Impl>();
    impl->name = std::move(name);
    impl->surface = surface;
    if (surface) {
        impl->width = surface->w;
        impl->height = surface->h;
    }
    LiveImpls().insert(impl.get());
    return std::make_shared<Texture>(std::move(impl));
}

std::shared_ptr<Texture> Texture::Load(std::string_view artName) {
    auto& cache = Cache();
    if (auto found = cache.find(artName); found != cache.end()) {
        // An entry whose texture has died fails to lock and is replaced below.
        if (auto live = found->second.lock()) return live;
    }
    std::shared_ptr<Texture> texture = MakeTextureFromSurface(std::string(artName), nullptr);
    texture->impl->path = (AssetFolders::Art() / (std::string(artName) + ".png")).string();
    cache[std::string(artName)] = texture;
    return texture;
}

std::shared_ptr<Texture> Texture::FromPixels(std::string name, int width, int height,
                                             const std::vector<uint8_t>& rgba) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    // Needs width * height * 4 bytes, so 2x2 takes 16; with fewer, nothing is copied and the
    // picture stays clear. Rows go one by one because the surface's pitch can be wider than its
    // pixels.
    if (surface && rgba.size() >= static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        for (int y = 0; y < height; ++y) {
            std::copy_n(rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 4,
                        static_cast<size_t>(width) * 4, static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
        }
    }
    return MakeTextureFromSurface(std::move(name), surface);
}

std::shared_ptr<Texture> Texture::StandIn() {
    static const std::shared_ptr<Texture> standIn = [] {
        std::shared_ptr<Texture> texture = MakeTextureFromSurface("stand-in", MakeStandIn());
        texture->impl->isMissing = true;
        return texture;
    }();
    return standIn;
}

uint64_t Texture::UploadCount() { return uploadCount; }

std::vector<std::shared_ptr<Texture>> Texture::LoadedArt() {
    std::vector<std::shared_ptr<Texture>> loaded;
    for (const auto& [name, texture] : Cache()) {
        if (auto live = texture.lock()) loaded.push_back(std::move(live));
    }
    return loaded;
}

void Texture::PurgeUnused() {
    std::erase_if(Cache(), [](const auto& entry) { return entry.second.expired(); });
}

Texture::Texture(std::unique_ptr<Impl> textureImpl) : impl(std::move(textureImpl)) {}
// Defined here, where Impl is complete, because the unique_ptr has to delete it.
Texture::~Texture() = default;

const std::string& Texture::Name() const { return impl->name; }

void Texture::Impl::EnsureSize() {
    if (width >= 0) return;
    if (!path.empty() && ReadPngSize(path, width, height) && width <= MAX_SIDE && height <= MAX_SIDE) return;
    width = height = -1;
    EnsureSurface();
}

int Texture::Width() const {
    impl->EnsureSize();
    // The width is still negative when no pixels could be had, and callers then see 0.
    return std::max(impl->width, 0);
}

int Texture::Height() const {
    impl->EnsureSize();
    return std::max(impl->height, 0);
}

void Texture::DecodeAhead() const { impl->DecodeAhead(); }

void Texture::ShowAtMost(float scale) const { impl->ShowAtMost(scale); }

std::pair<int, int> Texture::UploadedSize() const {
    int width = 0, height = 0;
    if (SDL_Texture* plain = impl->uploaded[static_cast<size_t>(TextureVariant::Plain)]) {
        SDL_QueryTexture(plain, nullptr, nullptr, &width, &height);
    }
    return {width, height};
}

bool Texture::IsDecoded() const { return impl->IsDecoded(); }

bool Texture::IsMissing() const {
    // A PNG with a good header is measured without decoding, so it counts as present until a
    // decode fails.
    impl->EnsureSize();
    return impl->isMissing;
}
