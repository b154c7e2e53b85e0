#pragma once

#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "race/Replay.hpp"
#include "race/ReplayStore.hpp"

class GameController;
class RandomLevelCreator;

// Records the race it sits beside: the track's basis and the field as the race starts, the
// player's button at every physics step, and the finishers. When every bike is in, or the race is
// left after the player finished, the replay is kept (ReplayStore). A crashed player's race is not.
class ReplayRecorder : public Component {
public:
    Ref<GameController> race;
    Ref<RandomLevelCreator> levelCreator;

    // Raised once the replay is kept, with what became of it.
    Event<const ReplayStore::KeepResult&> onKept;

    void Start() override;
    void OnDestroy() override;

    [[nodiscard]] const Replay& Recording() const { return replay; }
    [[nodiscard]] bool IsKept() const { return isKept; }

private:
    void OnRaceStep(uint64_t step);
    void OnBikeFinished(int placement);
    void BeginRecording();
    void Keep();

    Replay replay;
    bool isRecording = false;
    bool isPlayerIn = false;
    bool isEveryoneIn = false;
    bool isKept = false;
    bool isSubscribed = false;
};
