/*
 * Plays decoded clips through SDL_mixer and remembers which source started the sound on each
 * channel. Starting a voice converts the clip on first use, picks a free channel and records its
 * owner, which later mute changes use to find the channels to adjust. Chunks point into sample
 * memory held in chunks_, so a chunk must stop sounding before its entry goes. Unless the
 * constructor gets as far as setting open_, playback and volume calls do nothing.
 */
#include "platform/desktop/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>

#include "platform/Log.h"

namespace brim {

namespace {
constexpr int kRate = 44100;
// At 44100 frames a second, 1024 frames are about 23 ms of sound, which bounds how promptly a new
// voice can be heard.
constexpr int kBufferFrames = 1024;
constexpr int kInitialChannels = 16;
}  // namespace

MixerAudio::MixerAudio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("no audio device (") + SDL_GetError() +
                 "); the game goes on without sound");
    return;
  }
  if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
    Log::Warning(std::string("no audio device (") + Mix_GetError() +
                 "); the game goes on without sound");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Uint16 format = 0;
  // The device may run in another format than the one asked for, so clips are converted to what is
  // reported here.
  if (Mix_QuerySpec(&deviceRate_, &format, &deviceChannels_) == 0) {
    Log::Warning("the audio device reports no format; the game goes on without sound");
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  deviceFormat_ = format;
  channels_ = Mix_AllocateChannels(kInitialChannels);
  open_ = true;
}

MixerAudio::~MixerAudio() {
  if (!open_) return;
  // Playback stops before the chunks are freed. The sample bytes are members and go only after
  // this body, when the mixer is already closed.
  Mix_HaltChannel(-1);
  for (auto& [name, converted] : chunks_) Mix_FreeChunk(converted.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Returns the cached chunk while the clip's address and sample count are unchanged, and null for a
// clip that cannot be played. The stored address is only compared, never followed, so the old clip
// may already be gone. A failed conversion is not cached and is tried again at the next play.
Mix_Chunk* MixerAudio::ChunkFor(const std::string& clipName, const PcmClip& clip) {
  auto it = chunks_.find(clipName);
  if (it != chunks_.end()) {
    if (it->second.from == &clip && it->second.samples == clip.samples.size())
      return it->second.chunk;
    // The clip was loaded again (the resources changed): convert the new one. A voice
    // of the old chunk may still sound, so it is halted before its memory goes.
    for (auto v = voices_.begin(); v != voices_.end(); ++v)
      if (Mix_GetChunk(v->first) == it->second.chunk) Mix_HaltChannel(v->first);
    Mix_FreeChunk(it->second.chunk);
    chunks_.erase(it);
  }
  if (clip.channels < 1 || clip.channels > 2 || clip.sampleRate <= 0 || clip.samples.empty())
    return nullptr;

  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.channels), clip.sampleRate,
                        deviceFormat_, static_cast<Uint8>(deviceChannels_), deviceRate_) < 0) {
    Log::Error("sound \"" + clipName + "\" cannot be converted for the device: " + SDL_GetError());
    return nullptr;
  }
  Converted c;
  c.from = &clip;
  c.samples = clip.samples.size();
  const size_t inBytes = clip.samples.size() * sizeof(int16_t);
  // SDL converts in place, so the buffer must hold the largest intermediate size. Mono at 22050 Hz
  // played as 16-bit stereo at 44100 Hz needs four times the input: 2000 bytes become about 8000.
  c.bytes.resize(inBytes * static_cast<size_t>(cvt.len_mult > 0 ? cvt.len_mult : 1));
  std::memcpy(c.bytes.data(), clip.samples.data(), inBytes);
  cvt.buf = c.bytes.data();
  cvt.len = static_cast<int>(inBytes);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    Log::Error("sound \"" + clipName + "\" cannot be converted for the device: " + SDL_GetError());
    return nullptr;
  }
  // The final size is set before the chunk is made, because the chunk keeps a pointer to these
  // bytes. Without a conversion len_cvt is not filled in, so the input length counts.
  c.bytes.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
  c.chunk = Mix_QuickLoad_RAW(c.bytes.data(), static_cast<Uint32>(c.bytes.size()));
  if (!c.chunk) {
    Log::Error("sound \"" + clipName + "\": " + Mix_GetError());
    return nullptr;
  }
  // The vector's buffer does not move when the map entry is moved into place.
  Mix_Chunk* chunk = c.chunk;
  chunks_.emplace(clipName, std::move(c));
  return chunk;
}

void MixerAudio::ForgetFinishedVoices() {
  for (auto it = voices_.begin(); it != voices_.end();)
    it = Mix_Playing(it->first) ? std::next(it) : voices_.erase(it);
}

void MixerAudio::StartVoice(AudioSourceId id, const Source& source, const std::string& clipName,
                            const PcmClip& clip) {
  if (!open_) return;
  Mix_Chunk* chunk = ChunkFor(clipName, clip);
  if (!chunk) return;
  ForgetFinishedVoices();
  int channel = Mix_PlayChannel(-1, chunk, 0);
  // Doubling goes from 16 to 32 channels and leaves the sounding ones alone.
  if (channel < 0) {
    // Every channel is sounding: add channels rather than cut one short.
    channels_ = Mix_AllocateChannels(channels_ * 2);
    channel = Mix_PlayChannel(-1, chunk, 0);
  }
  if (channel < 0) {
    Log::Warning("sound \"" + clipName + "\" could not start: " + Mix_GetError());
    return;
  }
  // A channel keeps its volume from one sound to the next, so it is set for unmuted sources too;
  // otherwise a channel last used by a muted source would stay silent.
  Mix_Volume(channel, source.muted ? 0 : MIX_MAX_VOLUME);
  voices_[channel] = id;
}

void MixerAudio::MuteChanged(AudioSourceId id, bool muted) {
  if (!open_) return;
  ForgetFinishedVoices();
  for (const auto& [channel, owner] : voices_)
    if (owner == id) Mix_Volume(channel, muted ? 0 : MIX_MAX_VOLUME);
}

void MixerAudio::SourceClosed(AudioSourceId id) {
  // What still sounds plays out; it just no longer follows the source's mute.
  for (auto it = voices_.begin(); it != voices_.end();)
    it = it->second == id ? voices_.erase(it) : std::next(it);
}

int MixerAudio::playingVoices() const { return open_ ? Mix_Playing(-1) : 0; }

std::vector<int> MixerAudio::VoiceVolumes(AudioSourceId source) const {
  std::vector<int> volumes;
  if (!open_) return volumes;
  // A volume of -1 asks for the current value without changing it.
  for (const auto& [channel, owner] : voices_)
    if (owner == source && Mix_Playing(channel)) volumes.push_back(Mix_Volume(channel, -1));
  return volumes;
}

}  // namespace brim
