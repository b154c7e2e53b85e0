/*
 * Builds a praise banner in code and runs it through one showing. BannerPrefab registers the
 * layout and a clip that animates scale and background alpha; OnEnable then picks the word, and
 * LateUpdate plays the sound, copies the fade to the texts and returns the object to the pool.
 * Because instances are reused, whatever belongs to one showing is reset in OnEnable.
 */
#include "presentation/LandingFeedback.hpp"

#include <algorithm>
#include <string>

#include "data/AssetCache.hpp"
#include "data/FeedbackData.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/render/AnimationClip.hpp"
#include "engine/render/ClipPlayer.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "base/SimplePool.hpp"
#include "base/TextMaterials.hpp"
#include "race/RaceSounds.hpp"

namespace {

constexpr Vec2 BANNER_SIZE{400, 100};
constexpr float SHADOW_ALPHA = 0.45f;

Text& AddWord(GameObject& root, const char* name, Vec2 offset, const TextMaterial& material, Color color) {
    GameObject& element = root.CreateChild(name);
    element.AddComponent<RectTransform>().Stretch(offset.x, -offset.x, offset.y, -offset.y);
    auto& text = element.AddComponent<Text>();
    text.fontSize = 46;
    text.material = material;
    text.color = color;
    return text;
}

// Entry 0 is the word and entry 1 its shadow; LateUpdate relies on this order when it sets their
// alphas.
void AddWords(GameObject& root, std::array<Ref<Text>, 2>& texts) {
    // The shadow first, so the word draws over it.
    texts[1] = AddWord(root, "Shadow", {3, -4}, TextMaterials::Plain(), {0, 0, 0, SHADOW_ALPHA});
    texts[0] = AddWord(root, "Word", {0, 0}, TextMaterials::Outline3D(), Color::White());
}

}  // namespace

void LandingFeedback::AddPreparedWords(GameObject& parent) {
    GameObject& holder = parent.CreateChild("PreparedPraise");
    holder.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0, 0}, BANNER_SIZE, {0.5f, 0});
    std::array<Ref<Text>, 2> texts;
    // Built by the same helper as the real banner, so font size, materials and box match what the
    // banner will ask for.
    AddWords(holder, texts);
    const std::vector<std::string> words = AssetCache<FeedbackData>::Get().AllFeedbackTexts();
    for (const Ref<Text>& text : texts) {
        if (Text* shown = text.Get()) shown->preparedTexts = words;
    }
    holder.SetActive(false);
}

const Prefab& LandingFeedback::BannerPrefab() {
    // The static reference makes registration happen once, on the first call; later calls return
    // the same prefab.
    static const Prefab& prefab = Prefabs::Register(PREFAB_NAME, [](GameObject& root) {
        // Pivoted on its bottom edge: the HUD's spot for it is at the player's height, and the
        // banner reads above the bike there rather than across it.
        root.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0, 0}, BANNER_SIZE, {0.5f, 0});
        auto& feedback = root.AddComponent<LandingFeedback>();
        GameObject& back = root.CreateChild("Background");
        back.AddComponent<RectTransform>().Stretch();
        auto& image = back.AddComponent<Image>(Sprite::Load("hud/praise_banner"));
        image.raycastTarget = false;
        feedback.background = image;
        AddWords(root, feedback.bannerText);

        // Pops in, holds, then fades: the words follow the background's alpha.
        AnimationClip clip;
        clip.name = CLIP_NAME;
        clip.durationSeconds = ANIM_SECONDS;
        clip.apply = [](GameObject& object, float progress) {
            // Times are fractions of the clip's 1.4 seconds: the scale overshoots to 1.12 at 0.12,
            // about 0.17 seconds in, and the fade starts at 0.7, or 0.98 seconds.
            static const FloatCurve scale{{0, 0.4f}, {0.12f, 1.12f}, {0.2f, 1}, {1, 1}};
            static const FloatCurve alpha{{0, 0}, {0.1f, 1}, {0.7f, 1}, {1, 0}};
            const float size = scale.Evaluate(progress);
            object.GetTransform().localScale = {size, size, 1};
            // Looked up by name on the object being animated, since a captured reference would
            // point at the object built here rather than at a copy of it.
            if (GameObject* backdrop = object.FindChild("Background")) {
                if (auto* shown = backdrop->GetComponent<Image>()) shown->color.a = alpha.Evaluate(progress);
            }
        };
        root.AddComponent<ClipPlayer>(std::move(clip));
    });
    return prefab;
}

void LandingFeedback::OnEnable() {
    if (!anim) anim = Object().GetComponent<ClipPlayer>();
    // Drawn once and given to both texts, so the shadow matches its word.
    const std::string word = AssetCache<FeedbackData>::Get().RandomFeedbackText();
    for (const Ref<Text>& text : bannerText) {
        if (Text* shown = text.Get()) shown->text = word;
    }
    // A reused banner still has this set from its last showing and would otherwise stay silent.
    soundPlayed = false;
}

void LandingFeedback::LateUpdate() {
    const ClipPlayer* clip = anim.Get();
    // A missing clip counts as a finished one, so such a banner goes back to the pool without a
    // sound.
    if (!clip || !clip->IsPlaying()) {
        SimplePool::Despawn(Object());
        return;
    }
    if (!soundPlayed) {
        RaceSounds::Current().OnUIShoutout();
        soundPlayed = true;
    }
    const float backAlpha = background ? background->color.a : 1;
    // A background alpha of 0.25 gives a word alpha of 0.5, and from 0.5 upwards it is 1. Without
    // a background the word is opaque.
    const float wordAlpha = std::clamp(backAlpha / OPAQUE_FROM_ALPHA, 0.f, 1.f);
    if (Text* word = bannerText[0].Get()) word->color.a = wordAlpha;
    // Scaled by its own maximum so the shadow fades in proportion: a word alpha of 0.5 gives
    // 0.225.
    if (Text* shadow = bannerText[1].Get()) shadow->color.a = wordAlpha * SHADOW_ALPHA;
}
