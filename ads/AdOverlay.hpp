#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

class UITransitions;

// Covers the screen while the simulated ad runs; the back key does nothing meanwhile.
class AdOverlay : public Component {
public:
    Ref<UITransitions> transitions;

    void Awake() override;
    void OnDestroy() override;

    void OnAdBegin();
    void OnAdWatched();
    void CatchBackButton() {}
};
