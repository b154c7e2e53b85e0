#pragma once

#include <functional>

// The kind of an ad request. Every request the game makes is a rewarded video.
enum class ADtype : int { Banner = 0, Native = 1, Inters = 2, Vides = 3 };

// Builds ad requests and runs their callbacks.
class AReward {
public:
    // One request: what is asked for, and what runs when the video was watched to the end or not.
    struct ADData {
        ADtype adtype = ADtype::Vides;
        std::function<void()> SuccesscCallback;
        std::function<void()> FailedCallback;
    };

    [[nodiscard]] static ADData ADStructure(std::function<void()> onSuccess, std::function<void()> onFailure,
                                            ADtype type);
    // Runs the action when there is one.
    static void Tapper(const std::function<void()>& exerciser);
};

using ADData = AReward::ADData;
