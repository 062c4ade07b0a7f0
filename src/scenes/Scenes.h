// The scenes of the build, assembled from code and one config file per scene.
#pragma once

#include <string>

#include "platform/Math.h"

namespace brim {

class Engine;
class Scene;

// Registers every scene with its build index; "main2" is index 0.
void RegisterScenes(Engine& engine);

void BuildMainScene(Scene& scene);

class Config;
class Object;
class DataManager;
class Button;
class DrawnBallRow;
class Text;

// What the builders of the main scene's panels share.
struct MainSceneParts {
  Scene& scene;
  const Config& config;  // config/main2.toml
  Object& canvas;        // the UI root (the whole canvas)
  Object& menu;          // the main menu panel
  DataManager& dataManager;
  Object& sheet;        // the menu's sheet of buttons (its cells: MenuCell)
  Object& bannerStrip;  // the strip at the canvas's bottom the banner has to itself
};

class BallManager;
class Catch;
class FinalCheck;
class RotateControl;
class WhiteHole;

// The parts of the machine the draw controls are wired to.
struct MachineParts {
  BallManager* ballManager = nullptr;
  Catch* catcher = nullptr;
  FinalCheck* finalCheck = nullptr;
  RotateControl* rotateControl = nullptr;
  WhiteHole* whiteHole = nullptr;
};

// The space the machine's bodies move in, given to the physics world as its bounds: the
// lines a ball in play must not cross with a margin, from below the world's floor to
// above the drum and the catch wheel's chamber, and from the front glass to the bin.
inline constexpr Vec3 kMachineWorldMin{-16.0f, -12.5f, -4.0f};
inline constexpr Vec3 kMachineWorldMax{10.0f, 6.0f, 4.0f};

// The 3D machine (src/scenes/MainSceneMachine.cpp).
MachineParts BuildMachine(MainSceneParts& parts);
// The machine's body and stand, drawn around it (src/app/MainSceneMachineStand.cpp):
// meshes only, no colliders, so no ball ever meets them.
void BuildMachineStand(MainSceneParts& parts);
// The drawn balls' reveal in front of the drum and their row on a shelf of the stand
// (src/app/MainSceneMachineStand.cpp): display only, after the machine's slots are set.
DrawnBallRow& BuildDrawnBallRow(MainSceneParts& parts, const MachineParts& machine);

// The objects of the main scene the navigation is wired to.
struct NavigationParts {
  Object& intro;
  Button& introEnter;
  Text& introStartText;
  Object& mainPanel;
  Object& cameraMain;
  Object& cameraIntro;
  Object& about;
  Object& resultPanel;
};
// The start-up logo, the intro's enter button, the about page, quit, the shop link and
// the scene buttons (src/app/MainSceneNavigation.cpp).
void BuildNavigation(MainSceneParts& parts, const NavigationParts& nav);

// The ticket scanner scene (src/app/ScannerScene.cpp).
void BuildScannerScene(Scene& scene);

// The kept tickets' scene "MyTickets" and the prize card of the main scene
// (src/app/MyTicketsScene.cpp). OpenMyTickets loads the scene; its way back leads to
// `fromScene`.
void BuildMyTicketsScene(Scene& scene);
void OpenMyTickets(Engine& engine, const std::string& fromScene);

// Each in its own file under src/app/.
void BuildBallSettingPanel(MainSceneParts& parts);
void BuildRecommendPanels(MainSceneParts& parts);
void BuildSoundControls(MainSceneParts& parts);
void BuildSavedSetsPanel(MainSceneParts& parts);
void BuildWonNumbersPanel(MainSceneParts& parts);
void BuildSkinPanel(MainSceneParts& parts);
void BuildMiniGamePanel(MainSceneParts& parts);
void BuildShareAndNotifications(MainSceneParts& parts);
void BuildPrizeCard(MainSceneParts& parts);
// The statistics screen and its menu button (src/app/MainSceneStatistics.cpp).
void BuildStatisticsPanel(MainSceneParts& parts);
// The ad managers and the reward buttons (src/app/MainSceneAds.cpp).
void BuildAdsPanel(MainSceneParts& parts);

// The mini-game scenes: the blackjack table (src/app/BlackJackScene.cpp) and the
// rock-scissors-paper machine (src/app/RSPScene.cpp).
void BuildBlackJackScene(Scene& scene);
void BuildRSPScene(Scene& scene);

}  // namespace brim
