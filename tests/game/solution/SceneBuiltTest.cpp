// A scenario scene makes its solution controller inside the scene's builder, where objects
// wake only once the whole scene is built: the controller is given its scenario before it
// wakes, and must still read its postcards' blanks then, or no story postcard is ever judged.
#include "host/scene/SceneManager.h"
#include "tests/game/solution/SolutionFixture.h"

namespace solutiontest {
namespace {

TEST_F(SolutionTest, AControllerMadeBySceneBuilderJudgesTheStoryPostcard) {
  Puzzle("pid_who", "unique", HintTypes::Name, {"HINT_TOM"});
  Puzzle("pid_what", "unique", HintTypes::Noun, {"HINT_ROPE"});
  Postcard("Postcard_Story", "[labelid=pid_who] cut the [labelid=pid_what].");
  Start();  // the texts and the localization; its controller goes with the scene below
  for (game::StoryPostCardLabels& labels : scenario.storyPostCardLabels) labels.labelsInSolver.clear();

  SolutionController* built = nullptr;
  const int scene = world.scenes().Register("Scenario", [&](host::Scene&) {
    built = host::GameObject::Create("SolutionController")->AddComponent<SolutionController>();
    built->SetScenarioData(&scenario);
  });
  world.scenes().LoadScene(scene);
  Step(2);
  ASSERT_NE(built, nullptr);
  ASSERT_EQ(SolutionController::Instance(), built);
  const game::StoryPostCardLabels* labels = built->GetStoryPostCardLabels("Postcard_Story");
  ASSERT_NE(labels, nullptr);
  EXPECT_EQ(labels->labelsInSolver, (std::vector<std::string>{"pid_who", "pid_what"}));

  std::vector<CheckResult> checks;
  built->OnSolutionCheckCompleted.Add([&](const std::string& name, int correct, int total, bool vibrate) {
    checks.push_back({name, correct, total, vibrate});
  });
  built->HandleSolution(PostcardType::StoryPostcard, "Postcard_Story", "pid_who", "HINT_TOM",
                        SolutionController::CAN_VIBRATE_FALSE);
  built->HandleSolution(PostcardType::StoryPostcard, "Postcard_Story", "pid_what", "HINT_ROPE",
                        SolutionController::CAN_VIBRATE_FALSE);
  ASSERT_FALSE(checks.empty());
  EXPECT_EQ(checks.back().correct, 2);
  EXPECT_EQ(checks.back().total, 2);
}

}  // namespace
}  // namespace solutiontest
