// Plays many blackjack deals headless on the real table and prints the economy: the
// player's average return per deal and how often each outcome happens.
// Usage: blackjack_odds [deals (default 100000)] [seed (default 1)]
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "app/BlackJackOdds.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/Services.h"
#include "platform/desktop/HostDevice.h"
#include "platform/store/SqliteStore.h"
#include "scenes/Scenes.h"

int main(int argc, char** argv) {
  // atoi turns text that is not a number into 0, which the check below rejects for deals; a seed
  // of that kind simply becomes 0.
  const int deals = argc > 1 ? std::atoi(argv[1]) : 100000;
  const int seed = argc > 2 ? std::atoi(argv[2]) : 1;
  if (deals <= 0) {
    std::cerr << "usage: blackjack_odds [deals] [seed]\n";
    return 2;
  }
  namespace fs = std::filesystem;
  // The process id keeps runs going on at the same time from sharing a store file.
  const fs::path dir = fs::temp_directory_path() / ("blackjack_odds_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  int rc = 0;
  {
    // Declared before the engine, so it is destroyed after it; services holds only raw pointers to
    // the store, resources and device.
    auto store = brim::SqliteStore::Open((dir / "prefs.db").string());
    brim::Resources resources(brim::Resources::DefaultRoots(argv[0]));
    brim::HostDevice device([] { return int64_t{1767225600} * 1000000; }, "en");
    brim::Services services;
    services.store = store.get();
    services.resources = &resources;
    services.device = &device;
    services.random.InitState(seed);
    brim::Engine engine(services);
    brim::RegisterScenes(engine);
    if (!store || !engine.LoadSceneNow("BlackJack")) {
      std::cerr << "could not start the blackjack scene\n";
      rc = 1;
    } else {
      const brim::BlackJackOdds odds = brim::PlayBlackJackDeals(engine, deals);
      std::cout << odds.ToText();
      // A run that stops early still prints its figures but exits with 1.
      rc = odds.deals == deals ? 0 : 1;
    }
  }
  // Runs after the inner block has ended, when the engine and the store are already destroyed.
  fs::remove_all(dir);
  return rc;
}
