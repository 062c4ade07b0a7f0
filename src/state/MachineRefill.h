// What the screens below the draw need of the ball machine: refilling it when the numbers
// taking part or the ball skin changed, and how many skins it has a ball material for.
// The machine (BallManager) registers when it awakes; with none registered, or after it
// was destroyed, there is nothing to refill.
#pragma once

#include <cstdint>

namespace brim {

class Component;

class MachineRefill {
 public:
  // Puts the balls of the numbers taking part back into the machine, in the current skin.
  virtual void Initializing() = 0;
  virtual int32_t BallMaterialCount() const = 0;

 protected:
  ~MachineRefill() = default;
};

// `machine` is a component that is a MachineRefill; it stays registered until destroyed.
void RegisterMachine(Component& machine);
// The registered machine, or null.
MachineRefill* LiveMachine();

}  // namespace brim
