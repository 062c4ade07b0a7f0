// AudioManager: the app-wide player of short sound effects, by event name. Every effect
// plays once through the audio source on the manager's own object, on top of whatever
// already sounds. The sound button mutes and unmutes that source and shows a sound-on
// or sound-off indicator for 2 s of game time. The mute is not stored: every run
// starts with the sound on.
//
// An app-lifetime singleton: the first instance registers and survives scene loads; a
// copy brought by a later load destroys itself, so the mute state lives on.
//
// Hooks: Awake registers (or destroys a copy); Start takes the audio source of its
// object and loads the configured clips, so a missing clip shows in the log at once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/AppSingleton.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace brim {

class AudioSource;
class Object;

class AudioManager : public ComponentOf<AudioManager>, public AppSingleton<AudioManager> {
 public:
  BRIM_COMPONENT(AudioManager)
  // Registers and takes its audio source before the components that play at their start.
  int ExecutionOrder() const override { return -190; }

  static constexpr float kIndicatorSeconds = 2.0f;  // game seconds an indicator stays up

  std::vector<std::string> audioClips;  // effects by index, clip names (scene); needs 8 entries
  std::string click;                    // the refused or neutral action (scene)
  std::string hit;                      // the hit effect (scene)
  Ref<Object> soundOnText;              // shown for 2 s after unmuting (scene)
  Ref<Object> soundOffText;             // shown for 2 s after muting (scene)

  // ---- effects ----
  void OnClick();            // audioClips[6]
  void OnUnClick();          // click
  void OnHit();              // hit
  void OnClickStartLotto();  // audioClips[1]
  void OnCatch();            // audioClips[2]
  void OnCheck();            // audioClips[3]
  void OnFinalResult();      // audioClips[4]
  void OnClickSave();        // audioClips[5]
  void OnClickChip();        // audioClips[7]
  // audioClips[num]; an index outside the list plays nothing and logs a warning.
  void PlaySound(int32_t num);

  // ---- the sound button ----
  void OnSoundOnOff();
  void OnSoundOff();
  void OnSoundOn();
  // True while myAudio is muted (false before Start has found it).
  bool muted() const;

  void Awake() override;
  void Start() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  void Play(const std::string& clip, const char* operation);
  Sequence WaitAndHideSoundOffText(float seconds);
  Sequence WaitAndHideSoundOnText(float seconds);

  Ref<AudioSource> myAudio;
};

}  // namespace brim
