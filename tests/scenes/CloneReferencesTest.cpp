// Copies of the game's object trees keep no reference into their originals. A component
// with a reference field must map it in RemapReferences; one field forgotten there would
// leave a copy (a ball, a card, a whole scene's tree) working on the original's objects.
// The check clones every root object of each scene under an inactive holder (so nothing in
// the copy awakes) and reads each copied component's own bytes for the address of an
// object or component of the original tree, copied unchanged from the original. References held in
// containers (a vector of Refs) live outside the component and are not seen here.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "support/GameHarness.h"

namespace brim {
namespace {

// Every object and component of the tree under `root`, by address, with a name for each.
void Collect(const Object& root, std::map<uintptr_t, std::string>& out) {
  out[reinterpret_cast<uintptr_t>(&root)] = "object " + root.name;
  for (const auto& c : root.components())
    out[reinterpret_cast<uintptr_t>(c.get())] = std::string(c->TypeName()) + " on " + root.name;
  for (const auto& child : root.children()) Collect(*child, out);
}

// Each component of the copy holding, where its original holds the same value, the
// address of an object or component of the original tree: a field copied and not mapped.
// (Comparing with the original passes over bytes a copy leaves unset, such as the unused
// end of a short string.) The copy has the original's structure, in the same order.
void FindLeftovers(const Object& original, const Object& copy,
                   const std::map<uintptr_t, std::string>& tree, std::vector<std::string>& found) {
  ASSERT_EQ(original.components().size(), copy.components().size()) << original.name;
  for (size_t i = 0; i < copy.components().size(); ++i) {
    const Component& from = *original.components()[i];
    const Component& to = *copy.components()[i];
    const auto* a = reinterpret_cast<const unsigned char*>(&from);
    const auto* b = reinterpret_cast<const unsigned char*>(&to);
    for (size_t at = 0; at + sizeof(uintptr_t) <= to.SizeOfType(); at += alignof(uintptr_t)) {
      uintptr_t was, is;
      std::memcpy(&was, a + at, sizeof was);
      std::memcpy(&is, b + at, sizeof is);
      if (is != was) continue;
      if (auto hit = tree.find(is); hit != tree.end())
        found.push_back(std::string(to.TypeName()) + " on " + copy.name + " still refers to " +
                        hit->second);
    }
  }
  ASSERT_EQ(original.children().size(), copy.children().size()) << original.name;
  for (size_t i = 0; i < copy.children().size(); ++i)
    FindLeftovers(*original.children()[i], *copy.children()[i], tree, found);
}

TEST(CloneReferencesTest, ACopiedTreeKeepsNoReferenceIntoItsOriginal) {
  for (const char* sceneName : {"main2", "BlackJack", "RSP", "QRscanner"}) {
    SCOPED_TRACE(sceneName);
    test::GameHarness harness;
    harness.Boot(sceneName);
    harness.Advance(15.0);  // past the logo, with the machine's balls in (main2)
    Scene* scene = harness.engine().activeScene();
    ASSERT_NE(scene, nullptr);
    Object& holder = scene->CreateObject("CloneCheckHolder");
    holder.SetActive(false);
    std::vector<const Object*> roots;
    for (const auto& root : scene->roots())
      if (root.get() != &holder) roots.push_back(root.get());
    ASSERT_FALSE(roots.empty());
    std::vector<std::string> found;
    for (const Object* root : roots) {
      std::map<uintptr_t, std::string> original;
      Collect(*root, original);
      const Object& copy = scene->Instantiate(*root, &holder);
      FindLeftovers(*root, copy, original, found);
    }
    EXPECT_TRUE(found.empty()) << ::testing::PrintToString(found);
  }
}

}  // namespace
}  // namespace brim
