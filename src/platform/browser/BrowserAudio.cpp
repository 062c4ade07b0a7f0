#include "platform/browser/BrowserAudio.h"

#include <emscripten.h>

namespace brim {

namespace {

// The page's audio state lives in Module.brimAudio: the context (after the first
// gesture), the decoded buffers by clip name and the gain node of each source.
// clang-format off
EM_JS(void, BrowserAudioInit, (), {
  if (Module.brimAudio) return;
  const a = Module.brimAudio = {ctx: null, buffers: new Map(), gains: new Map(), muted: new Map()};
  const unlock = () => {
    try {
      if (!a.ctx) a.ctx = new (window.AudioContext || window.webkitAudioContext)();
      if (a.ctx.state === 'suspended') a.ctx.resume();
    } catch (e) {
      console.warn('no Web Audio: ' + e);
    }
  };
  for (const type of ['pointerdown', 'touchend', 'keydown'])
    window.addEventListener(type, unlock, {capture: true, passive: true});
});
// clang-format on

// clang-format off
EM_JS(void, BrowserAudioPlay,
      (int source, const char* name, const int16_t* samples, int count, int channels, int rate, int muted), {
  const a = Module.brimAudio;
  if (!a || !a.ctx || a.ctx.state !== 'running') return;
  const key = UTF8ToString(name);
  let buffer = a.buffers.get(key);
  if (!buffer) {
    const frames = Math.floor(count / channels);
    buffer = a.ctx.createBuffer(channels, Math.max(1, frames), rate);
    const base = samples >> 1;
    for (let c = 0; c < channels; ++c) {
      const out = buffer.getChannelData(c);
      for (let i = 0; i < frames; ++i) out[i] = HEAP16[base + i * channels + c] / 32768;
    }
    a.buffers.set(key, buffer);
  }
  let gain = a.gains.get(source);
  if (!gain) {
    gain = a.ctx.createGain();
    gain.connect(a.ctx.destination);
    a.gains.set(source, gain);
  }
  gain.gain.value = muted ? 0 : 1;
  const voice = a.ctx.createBufferSource();
  voice.buffer = buffer;
  voice.connect(gain);
  voice.start();
});
// clang-format on

// clang-format off
EM_JS(void, BrowserAudioMute, (int source, int muted), {
  const a = Module.brimAudio;
  const gain = a && a.gains.get(source);
  if (gain) gain.gain.value = muted ? 0 : 1;
});
// clang-format on

// A closed source's voices play out: its gain node stays connected until they end.
// clang-format off
EM_JS(void, BrowserAudioClose, (int source), {
  const a = Module.brimAudio;
  if (a) a.gains.delete(source);
});
// clang-format on

}  // namespace

BrowserAudio::BrowserAudio() { BrowserAudioInit(); }
BrowserAudio::~BrowserAudio() = default;

void BrowserAudio::StartVoice(AudioSourceId id, const Source& source, const std::string& clipName,
                              const PcmClip& clip) {
  ++plays_;
  if (clip.channels <= 0 || clip.sampleRate <= 0 || clip.samples.empty()) return;
  BrowserAudioPlay(id, clipName.c_str(), clip.samples.data(), static_cast<int>(clip.samples.size()),
                   clip.channels, clip.sampleRate, source.muted ? 1 : 0);
}

void BrowserAudio::MuteChanged(AudioSourceId id, bool muted) {
  BrowserAudioMute(id, muted ? 1 : 0);
}

void BrowserAudio::SourceClosed(AudioSourceId id) { BrowserAudioClose(id); }

}  // namespace brim
