/*
 * Queues drawing work with the current Graphics ahead of need, split into small jobs. PrepareScene
 * gathers the texts and labels under the scene's roots and queues their rasterising, then queues
 * loaded textures by name prefix; PrepareSprites queues textures given directly. FinishPreparation
 * has the queue finished at once, so it belongs after the other two.
 */
#include "engine/ui/ScenePreparation.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/TextRenderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Text.hpp"

#include <algorithm>
#include <memory>

namespace ScenePreparation {

void PrepareScene(const Scene& scene, std::span<const std::string_view> artPrefixes) {
    Graphics* graphics = Graphics::Current();
    if (!graphics) return;
    std::vector<Text*> texts;
    std::vector<TextRenderer*> labels;
    for (const auto& root : scene.Roots()) {
        root->GetComponentsInChildren(texts, true);
        root->GetComponentsInChildren(labels, true);
    }
    // A text's own string first, then each string it will show later, one job each: an outlined
    // string alone can take several milliseconds, so a frame's budget stops between them.
    for (Text* text : texts) {
        // One more job than there are prepared strings: with two, the jobs pass most = 0, 1, 1.
        // The first handles the text's own string, and each later one adds at most one string not
        // rasterised yet.
        for (size_t step = 0; step <= text->preparedTexts.size(); ++step) {
            // The job runs later, when the text may be gone, so it holds a Ref and looks the text
            // and its canvas up again.
            graphics->Queue([shown = Ref<Text>(text), most = std::min<size_t>(step, 1)](Graphics&) {
                if (Text* live = shown.Get()) {
                    if (const Canvas* canvas = live->Object().GetComponentInParent<Canvas>()) live->Prepare(*canvas, most);
                }
            });
        }
    }
    for (TextRenderer* label : labels) {
        for (size_t step = 0; step <= label->preparedTexts.size(); ++step) {
            graphics->Queue([shown = Ref<TextRenderer>(label), most = std::min<size_t>(step, 1)](Graphics& on) {
                const Camera* camera = Camera::Main();
                // The camera is also looked up when the job runs; with no main camera the label is
                // passed over.
                if (TextRenderer* live = shown.Get(); live && camera) live->Prepare(camera->View(on.Size()), most);
            });
        }
    }
    for (std::shared_ptr<Texture>& art : Texture::LoadedArt()) {
        // An empty prefix list matches nothing, so no loaded art is queued.
        const bool isWanted = std::ranges::any_of(
            artPrefixes, [&](std::string_view prefix) { return art->Name().starts_with(prefix); });
        if (!isWanted) continue;
        // Read on the decoding thread meanwhile; handed to the driver once read.
        graphics->QueuePreload(art);
    }
}

void PrepareSprites(std::span<const Sprite> sprites, std::span<const TextureVariant> variants) {
    Graphics* graphics = Graphics::Current();
    if (!graphics) return;
    for (const Sprite& sprite : sprites) {
        // A sprite that is not valid is skipped before its texture is used.
        if (!sprite.IsValid()) continue;
        graphics->QueuePreload(sprite.texture, variants);
    }
}

void FinishPreparation() {
    if (Graphics* graphics = Graphics::Current()) graphics->FinishQueued();
}

}  // namespace ScenePreparation
