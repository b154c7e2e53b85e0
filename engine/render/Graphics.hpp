#pragma once

#include "engine/core/Math.hpp"
#include "engine/render/PixelImage.hpp"
#include "engine/render/Texture.hpp"

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

// A rectangle of screen pixels, origin top-left, y down.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

// A corner of a triangle in screen pixels, with texture coordinates (0..1) and a colour that
// multiplies the texture.
struct Vertex {
    Vec2 position;
    Vec2 uv;
    Color color;
};

// The drawing surface of the window. A frame's draws are recorded, batched per texture, between
// BeginFrame and EndFrame, and sent to the driver at the end (or before a read-back). A frame that
// is exactly the one already on screen is not drawn again: a still menu costs next to nothing.
// Coordinates are screen pixels of the drawable, origin top-left, y down.
class Graphics {
public:
    struct Impl;

    // The pixels a frame's draws covered, in screen pixels (clipped to the screen and the clip
    // rectangle): a software driver pays for each one, so the sum over the screen's own pixels is
    // how many times each is written.
    struct Fill {
        double cleared = 0;
        double opaque = 0;
        double blended = 0;
    };

    explicit Graphics(std::unique_ptr<Impl> impl);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // The graphics of the open window, or nullptr when running headless.
    [[nodiscard]] static Graphics* Current();
    // The pixels the game lays out for: the current graphics' drawable, or, without a window, the
    // headless screen (1280x720 until a headless run resizes it as a window's resize would).
    [[nodiscard]] static Vec2 ScreenSize();
    static void SetHeadlessScreenSize(Vec2 pixels);

    [[nodiscard]] int Width() const;
    [[nodiscard]] int Height() const;
    [[nodiscard]] Vec2 Size() const { return {static_cast<float>(Width()), static_cast<float>(Height())}; }
    [[nodiscard]] const std::string& DriverName() const;

    void BeginFrame();
    // Sends the frame to the driver; false when it equals the frame on screen and was not sent
    // (nothing needs presenting).
    bool EndFrame();
    // The next frames are drawn even if unchanged (the window was uncovered or resized).
    void ForceRedraw(int frames = 1);

    void Clear(Color color);
    // `corners` go top-left, top-right, bottom-right, bottom-left of the texture region `uvMin`..`uvMax`.
    void DrawQuad(const Texture& texture, TextureVariant variant, const std::array<Vec2, 4>& corners, Vec2 uvMin,
                  Vec2 uvMax, Color color);
    void FillQuad(const std::array<Vec2, 4>& corners, Color color);
    // Triangles by index into `vertices`; untextured when `texture` is nullptr.
    void DrawTriangles(const Texture* texture, TextureVariant variant, std::span<const Vertex> vertices,
                       std::span<const int> indices);
    // Nothing outside the rectangle is drawn until the clip is cleared.
    void SetClip(std::optional<PixelRect> clip);
    // Hands the texture's pixels to the driver now rather than at its first draw.
    void Preload(const Texture& texture, TextureVariant variant = TextureVariant::Plain);
    // The plain picture and `variants` of it, from one reading of its file.
    void Preload(const Texture& texture, std::span<const TextureVariant> variants);
    // Work done a little at each frame's start (a few milliseconds' worth), in order: preparing
    // what a scene will show soon without one long frame.
    void Queue(std::function<void(Graphics&)> job);
    // The same, for a job better run once `isReady` holds (a file decoded on another thread): the
    // jobs after it wait too, so they keep their order, for a few frames at most.
    void Queue(std::function<bool()> isReady, std::function<void(Graphics&)> job);
    // Queues the plain picture and `variants` of it as one job each, from one reading of its
    // file once it is decoded: a frame's budget can stop between two of them.
    void QueuePreload(std::shared_ptr<Texture> texture, std::span<const TextureVariant> variants = {});
    [[nodiscard]] size_t QueuedJobs() const;
    // The time a frame spends on queued work; the first job of a frame always runs.
    static constexpr std::chrono::milliseconds QUEUE_BUDGET{4};
    // Runs every queued job now, in order, reading on this thread what is not decoded yet: for the
    // moment the prepared things must be ready (a race's start), whatever the machine's load.
    void FinishQueued();
    [[nodiscard]] std::optional<PixelRect> Clip() const;

    // Sends what is recorded so far.
    void Flush();
    // Waits until everything drawn so far is on the back buffer (a one-pixel read-back), so a
    // timing includes the driver's work.
    void Finish();
    [[nodiscard]] PixelImage ReadPixels();
    // Whether the parts of draws nobody sees are left out (the default): what later opaque draws
    // hide, and the clear margins of pictures. Off only to compare with a frame drawn whole.
    void SetUnseenFillSkipped(bool isSkipped);
    // What the last frame sent covered.
    [[nodiscard]] Fill LastFill() const;
    // Draws the driver refused since the window opened (an invalid texture, for one); the first is logged.
    [[nodiscard]] int FailedDraws() const;

    [[nodiscard]] Impl& GetImpl() const { return *impl; }

private:
    std::unique_ptr<Impl> impl;
};
