/*
 * Dresses one results row for a bot or the player and formats its time. SetupLineGraphic picks the
 * line, colours, font and height from whether the bike is the player's; the other setters only
 * fill in text. The list reads Height to space its rows, so the row has to be set up before that.
 * TweenIn then fades the finished row in.
 */
#include "hud/WinnerListItem.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/core/Wiring.hpp"
#include "career/BikeInfo.hpp"
#include "hud/Placement.hpp"
#include "base/FontManager.hpp"

namespace {

constexpr std::string_view OWNER = "WinnerListItem";
// Shared by all rows and never reset, so each row gets its own number for its tween's name.
int nextNumber = 1;
}  // namespace

WinnerListItem::WinnerListItem() : number(nextNumber++) {}

// Rounds once, before the time is shown or recorded, so both agree: 12.346 becomes 1235
// hundredths, then 12.35. nearbyint follows the current rounding mode, which by default takes
// halves to even.
float WinnerListItem::DisplayedTime(float raceSeconds) {
    // In float, as the clock is kept: 12.345 scales to exactly 1234.5 and rounds to 1234.
    const float hundredths = std::nearbyint(raceSeconds * 100.f);
    return hundredths / 100.f;
}

std::string WinnerListItem::FormatTime(float seconds) {
    // Working in whole hundredths lets the carry reach seconds and minutes: 75.5 gives 7550, then
    // 75 s and 50, shown as "1:15.50". Rounding also absorbs the float error of a value such as
    // 12.34, and negative times show as "0:00.00".
    const long long total = std::max(0LL, std::llround(static_cast<double>(seconds) * 100.0));
    const long long hundredths = total % 100;
    const long long wholeSeconds = total / 100;
    // One format for every row and language: minutes, then seconds with a decimal point, so 49 s never
    // reads as 49 minutes. Minutes are not wrapped at the hour.
    return fmt::format("{}:{:02}.{:02}", wholeSeconds / 60, wholeSeconds % 60, hundredths);
}

void WinnerListItem::SetupLineGraphic(const BikeInfo& info, int placement) {
    // Only bots in odd places get the stripe, so rows alternate by place, not by position: two
    // bots tied for third are both striped.
    if (GameObject* line = Wiring::Required(botLine, OWNER, "botLine")) line->SetActive(!info.isPlayer && placement % 2 == 1);
    if (GameObject* line = Wiring::Required(playerLine, OWNER, "playerLine")) line->SetActive(info.isPlayer);
    const Color color = info.isPlayer ? playerTextColor : botTextColor;
    // Rows are made after the scene's texts were switched, so they pick their CJK style themselves.
    const bool isCjk = FontManager::IsUserCNFont();
    const TextMaterial& material = info.isPlayer ? (isCjk ? playerFontMaterial_cn : playerFontMaterial)
                                                 : (isCjk ? botFontMaterial_cn : botFontMaterial);
    const float placeSize = info.isPlayer ? PLAYER_PLACE_FONT_SIZE : BOT_PLACE_FONT_SIZE;
    const float rowHeight = info.isPlayer ? playerHeight : botHeight;
    // This is the height that Height returns, and it replaces the one a copied row took from the
    // row before it.
    if (auto* rect = Object().GetComponent<RectTransform>()) rect->sizeDelta.y = rowHeight;
    // Each text as tall as its row, so a larger text never reaches into the next row.
    for (const Ref<Text>& field : {timeField, nameField, placementLbl[0], placementLbl[1]}) {
        if (Text* text = field.Get()) {
            if (auto* rect = text->Object().GetComponent<RectTransform>()) rect->sizeDelta.y = rowHeight;
        }
    }
    for (const Ref<Text>& field : {timeField, nameField}) {
        if (Text* text = field.Get()) {
            text->color = color;
            text->material = material;
            // Without the CJK font the text keeps the font name it came with; only the material
            // and colour change.
            if (isCjk) text->fontName = cjkFontName;
        }
    }
    for (const Ref<Text>& label : placementLbl) {
        if (Text* text = label.Get()) {
            text->fontSize = placeSize;
            text->color = color;
            text->material = material;
            if (isCjk) text->fontName = cjkFontName;
        }
    }
}

void WinnerListItem::SetPlacement(int placement) {
    const std::string label = Placement::PlaceLabel(placement);
    for (const Ref<Text>& text : placementLbl) {
        if (Text* shown = text.Get()) shown->text = label;
    }
}

void WinnerListItem::SetTime(float time) {
    if (Text* text = Wiring::Required(timeField, OWNER, "timeField")) text->text = FormatTime(time);
}

void WinnerListItem::SetName(const std::string& name) {
    if (Text* text = Wiring::Required(nameField, OWNER, "nameField")) text->text = name;
}

void WinnerListItem::TweenIn() {
    auto* group = Object().GetComponent<CanvasGroup>();
    // The fade needs a CanvasGroup, so a row without one gets it here.
    if (!group) group = &Object().AddComponent<CanvasGroup>();
    Ref<CanvasGroup> fading(group);
    // Hidden at once, so the row does not show at full strength before the tween's first step.
    group->alpha = 0;
    Tweens::Float(Object(), "WinnerListItemSlideIn" + std::to_string(number), 0, 1, SLIDE_IN_SECONDS, Ease::Linear,
                  [fading](float alpha) { if (fading) fading->alpha = alpha; });
}

// A row without a RectTransform counts as 0 high, so the list falls back on its neighbour's
// height.
float WinnerListItem::Height() const {
    const auto* rect = Object().GetComponent<RectTransform>();
    return rect ? rect->sizeDelta.y : 0;
}
