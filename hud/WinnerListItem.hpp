#pragma once

#include <array>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/TextMaterial.hpp"

class GameObject;
class RectTransform;
class Text;
struct BikeInfo;

// One row of the results list: place, name and time, with the player's row taller and lit.
class WinnerListItem : public Component {
public:
    static constexpr float SLIDE_IN_SECONDS = 0.5f;
    static constexpr float PLAYER_PLACE_FONT_SIZE = 38;
    static constexpr float BOT_PLACE_FONT_SIZE = 26;

    Ref<Text> timeField;
    Ref<Text> nameField;
    Ref<GameObject> playerLine;
    Ref<GameObject> botLine;
    // The second always copies the first.
    std::array<Ref<Text>, 2> placementLbl;
    Color playerTextColor = Color::White();
    Color botTextColor{0, 0, 0, 1};
    TextMaterial playerFontMaterial;
    TextMaterial botFontMaterial;
    // The same rows in the CJK font, where the font switch is on.
    TextMaterial playerFontMaterial_cn;
    TextMaterial botFontMaterial_cn;
    std::string cjkFontName = "wqy-microhei";
    float playerHeight = 52;
    float botHeight = 32;

    WinnerListItem();

    void SetupLineGraphic(const BikeInfo& info, int placement);
    void SetPlacement(int placement);
    void SetTime(float time);
    void SetName(const std::string& name);
    void TweenIn();

    [[nodiscard]] float Height() const;
    [[nodiscard]] int Number() const { return number; }

    // The shown time: rounded to the hundredth, halves to even.
    [[nodiscard]] static float DisplayedTime(float raceSeconds);
    // "ss:ff" under a minute, "mm:ss:ff" from a minute on (minutes wrap past 59).
    [[nodiscard]] static std::string FormatTime(float seconds);

private:
    int number;
};
