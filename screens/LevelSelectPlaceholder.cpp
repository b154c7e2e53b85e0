#include "screens/LevelSelectPlaceholder.hpp"

#include "screens/AndroidBackButton.hpp"
#include "screens/SceneChanger.hpp"

void LevelSelectPlaceholder::Start() {
    if (AndroidBackButton* back = AndroidBackButton::Instance())
        back->OnAndroidBackbutton.Add(*this, &LevelSelectPlaceholder::BackToMenu);
}

// The service may already be gone while the application quits.
void LevelSelectPlaceholder::OnDestroy() {
    if (AndroidBackButton* back = AndroidBackButton::Instance())
        back->OnAndroidBackbutton.Remove(*this, &LevelSelectPlaceholder::BackToMenu);
}

void LevelSelectPlaceholder::BackToMenu() {
    if (SceneChanger* changer = SceneChanger::Instance()) changer->LoadSceneAsync("MainMenu", true);
}
