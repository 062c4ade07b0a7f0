// The app-lifetime services a run is built on. main() (or a test) creates them in
// dependency order and hands this to the engine; components reach them through
// engine().services(). Pointers are never null while the engine runs, except where
// noted.
#pragma once

#include <functional>
#include <string>

#include "platform/Pictures.h"
#include "platform/Random.h"
#include "platform/HouseAdCopy.h"

namespace brim {

class Device;
class PreferenceStore;
class Resources;
class AdNetwork;
class VideoAdNetwork;
class AudioOutput;
class DeviceCamera;
class LocalNotifications;
class ShareSheet;
class ScreenCapture;
class HttpClient;

struct Services {
  Random random;  // the shared random generator
  Device* device = nullptr;
  PreferenceStore* store = nullptr;
  Resources* resources = nullptr;
  AdNetwork* ads = nullptr;            // the first ad network
  VideoAdNetwork* videoAds = nullptr;  // the second ad network
  AudioOutput* audio = nullptr;        // sound effects; null: the run is silent
  Pictures pictures;                   // pictures drawn at run time (playing cards), by name
  DeviceCamera* camera = nullptr;      // the device's cameras; null: a device without one
  bool decodeBesideFrame = false;      // = false // QR codes decode on a thread of their own (the
                                       // window); false: inside the frame (headless, tests)
  LocalNotifications* notifications = nullptr;  // null: notifications are not scheduled
  ShareSheet* share = nullptr;                  // null: nothing is shared
  ScreenCapture* capture = nullptr;      // null: no frame is drawn (headless), nothing to capture
  std::string cacheDir;                  // the app's temporary cache folder; empty: none
  std::string dataDir;                   // the folder of the files the player keeps; empty: none
  std::function<void()> dataDirWritten;  // null: a file written there is durable at once; the
                                         // browser flushes its IndexedDB folder
  HttpClient* http = nullptr;            // null: nothing is fetched
  bool devShortcuts = false;             // = false // developer keys (A, X) work only when set
  // Where a damaged preference store was kept when this run started afresh; the game
  // tells the player once and clears it. Empty: the store opened as it was.
  std::string storeKeptDamaged;
  HouseAdCopy houseAds;                  // what the house ads say (the game's language)
};

}  // namespace brim
