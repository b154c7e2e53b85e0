#pragma once

#include "engine/render/Graphics.hpp"
#include "engine/render/OpaqueCover.hpp"

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// A frame is recorded as a list of commands and sent to SDL when it ends (or earlier, before a
// read-back). A frame equal to the one on screen is not sent again.
struct Graphics::Impl {
    struct Command {
        enum class Kind : uint8_t { Clear, Geometry, Clip } kind = Kind::Geometry;
        SDL_Texture* texture = nullptr;
        uint64_t textureSerial = 0;
        // Every pixel it draws is fully covered: drawn without blending, which a software driver
        // shades much faster.
        bool isSolid = false;
        int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        SDL_Color color{};
        bool hasClip = false;
        SDL_Rect clip{};

        [[nodiscard]] bool operator==(const Command& other) const;
    };
    struct Frame {
        std::vector<Command> commands;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        void Clear();
        [[nodiscard]] bool operator==(const Frame& other) const;
    };

    SDL_Renderer* renderer = nullptr;
    std::string driverName;
    int width = 0;
    int height = 0;
    std::optional<PixelRect> clip;
    Frame current;
    Frame previous;
    // The textures the current frame's commands name, held until the frame is sent: the end of a
    // frame destroys objects and unloads scenes after drawing and before the frame goes to SDL, and
    // a texture freed there would leave its commands pointing at a destroyed SDL texture.
    std::vector<std::shared_ptr<const Texture>> drawnTextures;
    // Draws SDL refused since the window opened; the first is logged.
    int failedDraws = 0;
    // Commands of the current frame already sent to SDL.
    size_t submitted = 0;
    // Frames still to be drawn even if unchanged.
    int forcedFrames = 1;
    // Texel rectangles of solid cells still growing down a large picture; kept so drawing one does
    // not allocate.
    struct SolidRect {
        float left, right, top, bottom;
        bool isContinued;
    };
    std::vector<SolidRect> solidRects;
    struct Job {
        std::function<bool()> isReady;
        std::function<void(Graphics&)> run;
        int framesWaited = 0;
    };
    std::deque<Job> queued;
    // The clock a frame's preparation budget is read from (a test steps its own).
    std::function<std::chrono::steady_clock::time_point()> queueClock = [] { return std::chrono::steady_clock::now(); };
    // What the commands sent so far this frame covered, and the last whole frame's.
    Fill sentFill;
    Fill lastFill;
    std::optional<SDL_Rect> submitClip;

    // What is sent in place of each command still to send: the parts of its draws that later
    // opaque draws do not hide. A command left whole sends its recorded vertices.
    struct Sent {
        bool isHidden = false;
        bool isCropped = false;
        int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    };
    bool isUnseenFillSkipped = true;
    std::vector<Sent> sent;
    std::vector<PixelBox> sentBounds;
    std::vector<SDL_Vertex> cropVertices;
    std::vector<int> cropIndices;
    std::vector<PixelBox> pieces;
    OpaqueCover cover;

    void RefreshSize();
    // Works out `sent` for the commands not sent yet, from the last back to the first.
    void PlanSent();
    void CropGeometry(const Command& command, const PixelBox& bounds, Sent& plan);
    Command& GeometryFor(SDL_Texture* texture, uint64_t serial, bool isSolid);
    // Keeps `texture` alive until the current frame has been sent.
    void HoldUntilSent(const Texture& texture);
    // Appends a quad to the command's vertices: corners top-left, top-right, bottom-right, bottom-left.
    void AppendQuad(Command& command, const std::array<Vec2, 4>& corners, Vec2 uvMin, Vec2 uvMax, SDL_Color color);
    void Submit();
};

// Makes the renderer's graphics current for the engine's drawing; one at a time.
std::unique_ptr<Graphics> MakeGraphics(SDL_Renderer* renderer);
