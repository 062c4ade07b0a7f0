// The sound manager and the sound on/off controls of the main scene. The manager's
// object carries its audio source and the two indicators, so all three survive scene
// loads together; the sound button sits in the menu's top bar beside the balance.
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/config/Config.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenes.h"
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
  Object& o = kit::Panel(scene, name, &parent, {210, 120, 300, 64}, kIndicator);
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

  // The sound button at the right of the header: a note and "On" or "Off".
  const Rect at{556, 14, 140, kTouch};
  Button& button = kit::ButtonNode(scene, "SoundButton", &parts.menu, at, kPrimary);
  Button_SoundSetting& setting = button.object().AddComponent<Button_SoundSetting>();
  const std::string note = cfg.GetString("Sound.buttonLabel") + " ";
  Text& on = kit::Label(scene, "SoundButtonOn", &button.object(), at, "", 26, {1, 1, 1, 1});
  LanguageLabel::Attach(on, note + cfg.GetString("Sound.buttonOnKor"),
                        note + cfg.GetString("Sound.buttonOnEng"));
  Text& off = kit::Label(scene, "SoundButtonOff", &button.object(), at, "", 26, {1, 1, 1, 1});
  LanguageLabel::Attach(off, note + cfg.GetString("Sound.buttonOffKor"),
                        note + cfg.GetString("Sound.buttonOffEng"));
  setting.onMark = &on.object();
  setting.offMark = &off.object();
  kit::Bind(button, setting, &Button_SoundSetting::OnClickSound);
}

}  // namespace brim
