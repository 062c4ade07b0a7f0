// The sound manager and the sound on/off controls of the main scene. The manager's
// object carries its audio source and the two indicators, so all three survive scene
// loads together; the sound button sits in the menu's top bar beside the balance.
#include <string>

#include "app/SceneKit.h"
#include "app/Scenes.h"
#include "platform/audio/AudioSource.h"
#include "platform/config/Config.h"
#include "services/AudioManager.h"
#include "services/Button_SoundSetting.h"
#include "state/DataManager.h"
#include "state/LanguageLabel.h"

namespace brim {

namespace {

constexpr Color kIndicator{0.08f, 0.08f, 0.10f, 0.80f};

// An indicator's text follows the language each time it is shown (the indicators
// outlive the scene that decided the language).
Object& Indicator(Scene& scene, const std::string& name, Object& parent, const Config& cfg,
                  const std::string& key) {
  Object& o = kit::Panel(scene, name, &parent, {235, 96, 250, 56}, kIndicator);
  Text& text = o.AddComponent<Text>("", 28);
  text.color = {1, 1, 1, 1};
  LanguageLabel::Attach(text, cfg, "Sound." + key);
  o.SetActive(false);
  return o;
}

}  // namespace

void BuildSoundControls(MainSceneParts& parts) {
  Scene& scene = parts.scene;
  const Config& cfg = parts.config;

  Object& root = scene.CreateObject("AudioManager");
  root.AddComponent<AudioSource>();
  AudioManager& audio = root.AddComponent<AudioManager>();
  audio.audioClips = cfg.GetStrings("Sound.audioClips");
  audio.click = cfg.GetString("Sound.click");
  audio.hit = cfg.GetString("Sound.hit");
  audio.soundOnText = &Indicator(scene, "SoundOnText", root, cfg, "soundOnText");
  audio.soundOffText = &Indicator(scene, "SoundOffText", root, cfg, "soundOffText");

  Button& button = kit::ButtonNode(scene, "SoundButton", &parts.menu, {404, 20, 64, 64}, kPrimary,
                                   cfg.GetString("Sound.buttonLabel"), 34);
  Button_SoundSetting& setting = button.object().AddComponent<Button_SoundSetting>();
  kit::Bind(button, setting, &Button_SoundSetting::OnClickSound);
}

}  // namespace brim
