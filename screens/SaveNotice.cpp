/*
 * Each frame shows the banner while the last write error is non-empty, else hides it.
 */
#include "screens/SaveNotice.hpp"

#include "career/SaveSystem.hpp"
#include "engine/core/GameObject.hpp"

void SaveNotice::Update() {
    const bool isFailing = !SaveSystem::Instance().LastWriteError().empty();
    if (banner && banner->ActiveSelf() != isFailing) banner->SetActive(isFailing);
}
