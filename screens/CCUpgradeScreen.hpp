#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"

#include <string>

class CustomButton;
class GameObject;
class Image;
class RarityFlag;
class Text;
class UITransitions;

// The celebration after an engine-class raise: the new class as headline, confetti, and the bike
// that can now be won. OK or the back button closes it.
class CCUpgradeScreen : public Component {
public:
    Ref<CustomButton> okButton;
    Ref<Text> headlineText;
    Ref<GameObject> confettiContainer;
    Ref<RarityFlag> rarityFlag;
    Ref<UITransitions> overlayTransition;
    Ref<UITransitions> boxTransition;
    Ref<Image> newBikeRenderer;
    // The "new bike to win" caption and flag, hidden with the picture when no bike comes in.
    Ref<GameObject> newBikeGroup;
    Event<> OnClose;

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    void SetNewCCLevel(const std::string& newCC);
    void SetUnlockedBikes(int upgradeLevel);
    void Close();

    [[nodiscard]] bool IsOpen() const;

private:
    void AddToBackButton();
    void RemoveFromBackButton();
    bool isClosing = false;
};
