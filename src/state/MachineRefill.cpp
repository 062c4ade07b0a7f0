/*
 * Holds one registered component, a later registration replacing it, and casts it to MachineRefill
 * on each lookup.
 */
#include "state/MachineRefill.h"

#include "platform/Component.h"
#include "platform/Ref.h"

namespace brim {

namespace {
Ref<Component> registered;
}  // namespace

void RegisterMachine(Component& machine) { registered = Ref<Component>(&machine); }

MachineRefill* LiveMachine() { return dynamic_cast<MachineRefill*>(registered.Get()); }

}  // namespace brim
