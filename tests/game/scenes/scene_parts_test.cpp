// The part lookups of the scene builders: a model's part is found below it
// at any depth, and a missing one is said in the debug log once per run,
// however often it is looked for, until the run state is reset.
#include "game/scenes/scene_parts.h"

#include <algorithm>

#include "tests/game/game_fixture.h"

namespace game::testing {
namespace {

using PartsTest = GameTest;

TEST_F(PartsTest, AMissingPartIsSaidOnceAndAPresentOneIsFound) {
    engine::GameObject* bride = scene_parts::Child("Bride", nullptr);
    engine::GameObject* crown = scene_parts::Child("Crown", scene_parts::Child("Head", bride));
    EXPECT_EQ(scene_parts::FindPart(bride, "Crown"), crown);
    EXPECT_TRUE(LogLines().empty());

    for (int k = 0; k < 3; ++k) EXPECT_EQ(scene_parts::FindPart(bride, "Saddle"), nullptr);
    EXPECT_EQ(scene_parts::FindPart(nullptr, "Saddle"), nullptr);
    EXPECT_EQ(LogLines(),
              (std::vector<std::string>{"part Saddle missing below Bride", "part Saddle missing below nothing"}));

    ResetRunState();  // a new run says it again
    EXPECT_EQ(scene_parts::FindPart(bride, "Saddle"), nullptr);
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"part Saddle missing below Bride"}));
}

}  // namespace
}  // namespace game::testing
