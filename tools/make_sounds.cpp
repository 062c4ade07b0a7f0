// make_sounds: synthesises the game's short sound effects.
//
//   make_sounds <sounds dir>
//
// Writes start, catch, check, result, save, click, chip, unclick, hit and scan as .wav files
// (16-bit PCM, mono, 44.1 kHz) into <sounds dir>. Every clip is built from decaying
// sine partials, pitch glides and filtered noise from a fixed seed, so a run gives the
// same bytes every time. Each clip is peak-normalised, begins and ends at silence (no
// click at either end) and stays well under 60 KB. Each file is written to a temporary
// name first and renamed into place; on any failure the tool says which file and exits
// with status 1.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// A mono buffer of float samples in [-1, 1] being mixed.
class Clip {
 public:
  explicit Clip(double seconds) : samples_(static_cast<size_t>(seconds * kRate), 0.0f) {}

  size_t size() const { return samples_.size(); }
  std::vector<float>& samples() { return samples_; }

  // A struck note: partial k (frequency freq * ratios[k]) starts at gains[k] and decays
  // at decay * (1 + k) per second, after a short linear attack.
  void Note(double start, double freq, double amp, double decay,
            const std::vector<double>& ratios = {1.0}, const std::vector<double>& gains = {1.0},
            double attack = 0.004) {
    for (size_t k = 0; k < ratios.size() && k < gains.size(); ++k) {
      const double f = freq * ratios[k];
      const double d = decay * (1.0 + static_cast<double>(k));
      Each(start, [&](double t) {
        const double env = std::min(1.0, t / attack) * std::exp(-d * t);
        return amp * gains[k] * env * std::sin(2 * kPi * f * t);
      });
    }
  }

  // A glide from f0 to f1 (exponential in pitch) over `glide` seconds, then held at f1,
  // decaying at `decay` per second.
  void Glide(double start, double f0, double f1, double glide, double amp, double decay) {
    double phase = 0.0;
    Each(start, [&](double t) {
      const double f = t < glide ? f0 * std::pow(f1 / f0, t / glide) : f1;
      phase += 2 * kPi * f / kRate;
      const double env = std::min(1.0, t / 0.002) * std::exp(-decay * t);
      return amp * env * std::sin(phase);
    });
  }

  // A burst of noise, roughly band-passed between `lower` and `upper` (Hz: one one-pole
  // low-pass minus another), `seconds` long and decaying at `decay` per second.
  void Noise(double start, double seconds, double upper, double lower, double amp, double decay) {
    const double a = 1.0 - std::exp(-2 * kPi * upper / kRate);
    const double b = 1.0 - std::exp(-2 * kPi * lower / kRate);
    double lpUpper = 0.0, lpLower = 0.0;
    Each(start, [&](double t) {
      if (t > seconds) return 0.0;
      const double white = NextNoise();
      lpUpper += a * (white - lpUpper);
      lpLower += b * (white - lpLower);
      const double env = std::min(1.0, t / 0.001) * std::exp(-decay * t);
      return amp * env * (lpUpper - lpLower) * 3.0;
    });
  }

  // Scales the loudest sample to `peak`, then fades in over 1 ms and out over 40 ms so
  // the clip starts and ends at zero.
  void Finish(double peak) {
    float loudest = 0.0f;
    for (float s : samples_) loudest = std::max(loudest, std::fabs(s));
    if (loudest > 0.0f)
      for (float& s : samples_) s *= static_cast<float>(peak / loudest);
    const size_t fadeIn = kRate / 1000;        // 1 ms
    const size_t fadeOut = kRate * 40 / 1000;  // 40 ms: a gentle end to a cut tail
    for (size_t i = 0; i < fadeIn && i < samples_.size(); ++i)
      samples_[i] *= static_cast<float>(i) / fadeIn;
    for (size_t i = 0; i < fadeOut && i < samples_.size(); ++i)
      samples_[samples_.size() - 1 - i] *= static_cast<float>(i) / fadeOut;
  }

 private:
  void Each(double start, const std::function<double(double)>& f) {
    const size_t first = static_cast<size_t>(start * kRate);
    for (size_t i = first; i < samples_.size(); ++i) {
      const double t = static_cast<double>(i - first) / kRate;
      samples_[i] += static_cast<float>(f(t));
    }
  }

  double NextNoise() {
    seed_ = seed_ * 1664525u + 1013904223u;
    return static_cast<double>(seed_ >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
  }

  std::vector<float> samples_;
  uint32_t seed_ = 20240601u;
};

// A soft mallet: the fundamental with a quieter octave and twelfth.
const std::vector<double> kMalletRatios{1.0, 2.0, 3.0};
const std::vector<double> kMalletGains{1.0, 0.28, 0.08};
// A small bell: slightly inharmonic upper partials.
const std::vector<double> kBellRatios{1.0, 2.01, 2.99, 4.17};
const std::vector<double> kBellGains{1.0, 0.45, 0.22, 0.10};

double Note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// Start of a draw: a rising C major arpeggio on a mallet.
Clip Start() {
  Clip c(0.62);
  const int steps[] = {3, 7, 10, 15};  // C5 E5 G5 C6
  for (int i = 0; i < 4; ++i)
    c.Note(0.075 * i, Note(steps[i]), i == 3 ? 1.0 : 0.8, 6.5, kMalletRatios, kMalletGains);
  c.Finish(0.70);
  return c;
}

// The catcher takes a ball: a quick falling "pop".
Clip Catch() {
  Clip c(0.18);
  c.Glide(0.0, 1250.0, 480.0, 0.07, 1.0, 22.0);
  c.Noise(0.0, 0.02, 5000.0, 800.0, 0.35, 120.0);
  c.Finish(0.65);
  return c;
}

// A ball reaches the exit check: a light, high tick.
Clip Check() {
  Clip c(0.12);
  c.Note(0.0, Note(39), 1.0, 38.0, {1.0, 2.76}, {1.0, 0.25}, 0.001);  // C8 with a wooden overtone
  c.Noise(0.0, 0.004, 9000.0, 2500.0, 0.4, 400.0);
  c.Finish(0.55);
  return c;
}

// The result is shown: a strummed G major chord on bells with a sparkle on top.
Clip Result() {
  Clip c(0.60);
  const int chord[] = {-2, 2, 5, 10};  // G4 B4 D5 G5
  for (int i = 0; i < 4; ++i) c.Note(0.018 * i, Note(chord[i]), 0.75, 4.2, kBellRatios, kBellGains);
  c.Note(0.14, Note(22), 0.45, 7.0, kBellRatios, kBellGains);  // G6
  c.Finish(0.72);
  return c;
}

// A set is saved: two bright dings a fifth apart.
Clip Save() {
  Clip c(0.40);
  c.Note(0.0, Note(7), 0.8, 8.0, kBellRatios, kBellGains);     // E5
  c.Note(0.095, Note(14), 1.0, 7.0, kBellRatios, kBellGains);  // B5
  c.Finish(0.70);
  return c;
}

// A neutral tap.
Clip Click() {
  Clip c(0.06);
  c.Note(0.0, 1500.0, 1.0, 75.0, {1.0, 2.3}, {1.0, 0.3}, 0.0008);
  c.Noise(0.0, 0.003, 8000.0, 1500.0, 0.5, 600.0);
  c.Finish(0.50);
  return c;
}

// Betting chips: two short ceramic clacks.
Clip Chip() {
  Clip c(0.14);
  for (double at : {0.0, 0.048}) {
    c.Note(at, 3150.0, 0.7, 90.0, {1.0, 1.47}, {1.0, 0.6}, 0.0006);
    c.Noise(at, 0.006, 9000.0, 2000.0, 0.8, 500.0);
  }
  c.Finish(0.60);
  return c;
}

// A refused or neutral action: a soft falling two-note "bonk".
Clip Unclick() {
  Clip c(0.28);
  c.Note(0.0, Note(0), 0.9, 14.0, {1.0, 3.0, 5.0}, {1.0, 0.12, 0.04});    // A4
  c.Note(0.09, Note(-3), 1.0, 12.0, {1.0, 3.0, 5.0}, {1.0, 0.12, 0.04});  // F#4
  c.Finish(0.60);
  return c;
}

// A hit: a short low thump with a soft attack noise.
Clip Hit() {
  Clip c(0.22);
  c.Glide(0.0, 190.0, 58.0, 0.09, 1.0, 16.0);
  c.Noise(0.0, 0.012, 2500.0, 200.0, 0.5, 200.0);
  c.Finish(0.75);
  return c;
}

// A ticket's code is read: a short shutter click, then a rising two-note beep.
Clip Scan() {
  Clip c(0.34);
  c.Noise(0.0, 0.01, 6000.0, 1800.0, 0.45, 300.0);
  c.Note(0.03, Note(27), 0.8, 9.0, {1.0, 2.0}, {1.0, 0.18}, 0.003);  // C7
  c.Note(0.12, Note(34), 0.8, 8.0, {1.0, 2.0}, {1.0, 0.18}, 0.003);  // G7
  c.Finish(0.7);
  return c;
}

void PutU16(std::string& out, uint16_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>(v >> 8));
}

void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

std::string EncodeWav(Clip& clip) {
  const uint32_t dataBytes = static_cast<uint32_t>(clip.size() * 2);
  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  PutU32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  PutU32(out, 16);
  PutU16(out, 1);  // integer PCM
  PutU16(out, 1);  // mono
  PutU32(out, kRate);
  PutU32(out, kRate * 2);
  PutU16(out, 2);   // bytes per frame
  PutU16(out, 16);  // bits per sample
  out += "data";
  PutU32(out, dataBytes);
  for (float s : clip.samples()) {
    const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    PutU16(out, static_cast<uint16_t>(static_cast<int16_t>(v)));
  }
  return out;
}

bool WriteFile(const fs::path& path, const std::string& bytes) {
  const fs::path temp = path.string() + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out || !out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return false;
  }
  std::error_code ec;
  fs::rename(temp, path, ec);
  if (ec) fs::remove(temp, ec);
  return !ec;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_sounds <sounds dir>\n";
    return 2;
  }
  const fs::path dir = argv[1];
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    std::cerr << "make_sounds: cannot create " << dir << ": " << ec.message() << "\n";
    return 1;
  }
  struct Entry {
    const char* name;
    Clip (*make)();
  };
  const Entry entries[] = {
      {"start", Start}, {"catch", Catch}, {"check", Check},     {"result", Result}, {"save", Save},
      {"click", Click}, {"chip", Chip},   {"unclick", Unclick}, {"hit", Hit},       {"scan", Scan}};
  for (const Entry& e : entries) {
    Clip clip = e.make();
    const std::string bytes = EncodeWav(clip);
    const fs::path path = dir / (std::string(e.name) + ".wav");
    if (!WriteFile(path, bytes)) {
      std::cerr << "make_sounds: cannot write " << path << "\n";
      return 1;
    }
    std::cout << path.string() << ": " << bytes.size() << " bytes, "
              << static_cast<double>(clip.size()) / kRate << " s\n";
  }
  return 0;
}
