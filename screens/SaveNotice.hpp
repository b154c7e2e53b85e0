#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

#include <string_view>

class GameObject;

// A line at the top of every screen while progress is not reaching the disk (a full disk, a
// read-only data folder, a save file this run could not read): the player must not believe it is
// kept. It goes as soon as a save succeeds.
class SaveNotice : public Component {
public:
    static constexpr std::string_view TERM = "SAVE_FAILED_NOTICE";

    // The shown line; active only while the latest save failed.
    Ref<GameObject> banner;

    void Update() override;
};
