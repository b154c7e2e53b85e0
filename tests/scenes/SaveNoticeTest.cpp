#include <gtest/gtest.h>

#include "engine/platform/Translations.hpp"
#include "engine/ui/Text.hpp"
#include "screens/SaveNotice.hpp"
#include "support/GameScenesFixture.hpp"

class SaveNoticeTest : public GameScenesTest {
protected:
    [[nodiscard]] bool IsNoticeShown() const { return Object("SaveNoticeCanvas/Banner").ActiveInHierarchy(); }
};

// The player must see that progress is not being kept, on every screen, and see it go once a
// save gets through again.
TEST_F(SaveNoticeTest, AFailedSaveShowsTheNoticeOnEveryScreenUntilASaveSucceeds) {
    for (const char* scene : {"MainMenu", "LevelSelect", "Game"}) {
        SaveSystem::ResetForTests();
        DataFolder::SetOverride(temp / "data");
        Load(scene);
        EXPECT_FALSE(IsNoticeShown()) << scene;

        // The data folder's parent is a file: no save can be made.
        temp.Write("plain-file", "x");
        SaveSystem::ResetForTests();
        DataFolder::SetOverride(temp / "plain-file" / "data");
        EXPECT_FALSE(SaveSystem::Instance().SaveStateToDisk());
        StepFrames(1);
        EXPECT_TRUE(IsNoticeShown()) << scene;
        EXPECT_EQ(Object("SaveNoticeCanvas/Banner/Label").GetComponent<Text>()->text, Translations::Get(SaveNotice::TERM));

        SaveSystem::ResetForTests();
        DataFolder::SetOverride(temp / "data");
        ASSERT_TRUE(SaveSystem::Instance().SaveStateToDisk());
        StepFrames(1);
        EXPECT_FALSE(IsNoticeShown()) << scene;
    }
}
