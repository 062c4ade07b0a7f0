// BallManager: the ball pool. Creates one ball for every number that takes part, on a
// wave timer that keeps running for the life of the scene, and clears the machine for
// a new draw (Initializing).
//
// Hooks: Awake makes this the instance; Update runs the wave timer, which starts the
// spawning sequences (SapwnBalls).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/render/RenderComponents.h"
#include "state/MachineRefill.h"

namespace brim {

class Object;
class BallSetting;
class RotateControl;
class Catch;
class FinalCheck;

class BallManager : public ComponentOf<BallManager>, public MachineRefill {
 public:
  BRIM_COMPONENT(BallManager)
  void RemapReferences(const CloneMap& map) override;

  static Ref<BallManager> instance;

  int32_t MaxCount = 45;     // = 45 // highest ball number
  int32_t CurrentCount = 0;  // last number the spawning considered; shared by every sequence
  Ref<BallSetting> ballSetting;
  Ref<RotateControl> RC;
  Ref<Object> ingUI;
  std::vector<Material> BallMat;  // ball materials by skin number
  // By skin number: true for a skin that colours each ball by its number's range
  // (BallColor) instead of its material's one colour. Missing entries are false.
  std::vector<bool> BallMatByRange;
  Ref<Object> Ball;  // the ball template
  Ref<Object> spawnPosition;
  Ref<Catch> catCH;
  Ref<FinalCheck> finalCheck;
  Ref<Object> parentObject;
  float timeBetweenWaves = 5.0f;  // = 5 // seconds between spawning sequences

  void Initializing() override;
  int32_t BallMaterialCount() const override { return static_cast<int32_t>(BallMat.size()); }

  // The skin in use: DataManager's, or skin 0 when that one has no material.
  int32_t SkinInUse() const;
  // Dresses a ball of `number` in skin `skin` (which must have a material): the skin's
  // material, coloured by the number's range where the skin says so, and the number
  // printed on the ball in the ink that reads best on that colour.
  void DressBall(MeshRenderer& renderer, int32_t skin, int32_t number) const;

  void Awake() override;
  void Update() override;

  // Seconds left until the next spawning sequence (for tests).
  float countdownLeft() const { return countdown; }

 private:
  Sequence SapwnBalls();
  void SpawnBall();
  bool TakesPart(int32_t number) const;

  float countdown = 1.0f;  // not configurable
};

}  // namespace brim
