/*
 * Reads the arguments from left to right into an Options value, checks the folder and script named
 * there, and holds the usage text. ParseCommandLine judges the words alone and touches no file;
 * CheckOptionPaths then asks the file system about the filled Options. Both stop at the first
 * problem with false and a message, and fields set before that point stay set, so Options is
 * complete only after true. A repeated option replaces its earlier value, except --merge-reports,
 * which appends. The usage text is a separate literal, so a new option needs a branch in the
 * parser and a line in HelpText.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cstring>
#include <filesystem>

namespace brim {

namespace {
// The whole text must be the number: from_chars stops at the first character it cannot use, so
// "12x" leaves ptr short of last and fails. A leading space or plus sign fails too. T sets the
// range: 2147483648 overflows int32_t and is refused, but fits int64_t.
template <class T>
bool ParseInteger(const std::string& text, T& out) {
  const char* first = text.data();
  const char* last = first + text.size();
  auto [ptr, ec] = std::from_chars(first, last, out);
  return ec == std::errc() && ptr == last && !text.empty();
}

// Same whole-text rule, with a decimal point whatever the locale. from_chars also reads "inf" and
// "nan", so callers need a range check that those fail.
bool ParseFloat(const std::string& text, float& out) {
  const char* first = text.data();
  const char* last = first + text.size();
  auto [ptr, ec] = std::from_chars(first, last, out);
  return ec == std::errc() && ptr == last && !text.empty();
}
}  // namespace

// argv[0] is skipped as the program name. The index i is shared with the value lambda and the
// --merge-reports loop, which move it past the arguments they consume.
bool ParseCommandLine(int argc, const char* const* argv, Options& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the next argument as it stands, even with a leading dash, which is what lets --seed -5
    // reach the number check. Advancing i keeps the main loop from reading the value as an option.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = arg + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string v;
    if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--version") {
      o.version = true;
    } else if (arg == "--dev") {
      o.dev = true;
    } else if (arg == "--notifications") {
      o.listNotifications = true;
    } else if (arg == "--stats") {
      o.stats = true;
    } else if (arg == "--last") {
      // Parsed into a local first, so statsLast is set only by a count that passed the check.
      int32_t n = 0;
      if (!value(v)) return false;
      if (!ParseInteger(v, n) || n < 1) {
        error = "--last needs a count of rounds of at least 1, not \"" + v + "\"";
        return false;
      }
      o.statsLast = n;
    } else if (arg == "--lang") {
      if (!value(o.lang)) return false;
      // An empty string in Options means the language comes from the environment, so an explicit
      // empty value is refused instead of being taken for that.
      if (o.lang.empty()) {
        error = "--lang needs a language code such as ko or en";
        return false;
      }
    } else if (arg == "--data-dir") {
      // An empty value is accepted here and for --assets, and then acts as if the option had not
      // been given.
      if (!value(o.dataDir)) return false;
    } else if (arg == "--assets") {
      if (!value(o.assetsDir)) return false;
    } else if (arg == "--now") {
      if (!value(o.now)) return false;
    } else if (arg == "--screenshot") {
      if (!value(o.screenshot)) return false;
    } else if (arg == "--script") {
      if (!value(o.script)) return false;
    } else if (arg == "--report") {
      if (!value(o.report)) return false;
    } else if (arg == "--seed") {
      int32_t s = 0;
      if (!value(v)) return false;
      if (!ParseInteger(v, s)) {
        error = "--seed needs a 32-bit integer, not \"" + v + "\"";
        return false;
      }
      o.seed = s;
    } else if (arg == "--frames") {
      int64_t f = 0;
      if (!value(v)) return false;
      // 0 is a valid count; the optional keeps "--frames 0" apart from no --frames at all.
      if (!ParseInteger(v, f) || f < 0) {
        error = "--frames needs a count of frames, not \"" + v + "\"";
        return false;
      }
      o.frames = f;
    } else if (arg == "--draws") {
      int32_t d = 0;
      if (!value(v)) return false;
      if (!ParseInteger(v, d) || d < 0) {
        error = "--draws needs a count of draws, not \"" + v + "\"";
        return false;
      }
      o.draws = d;
    } else if (arg == "--camera") {
      if (!value(o.camera)) return false;
      // Empty is reserved in Options for the first capture device; running without a camera is
      // asked for with "none".
      if (o.camera.empty()) {
        error = "--camera needs none, a device such as /dev/video0, a picture or a folder";
        return false;
      }
    } else if (arg == "--camera-permission") {
      if (!value(v)) return false;
      if (v != "granted" && v != "denied") {
        error = "--camera-permission needs granted or denied, not \"" + v + "\"";
        return false;
      }
      // One comparison is enough, because words other than granted and denied were refused above.
      o.cameraPermissionGranted = v == "granted";
    } else if (arg == "--results-url") {
      if (!value(v)) return false;
      if (v.empty()) {
        error = "--results-url needs the feed's address (https://…) or none";
        return false;
      }
      o.resultsUrl = v;
    } else if (arg == "--jobs") {
      int32_t j = 0;
      if (!value(v)) return false;
      if (!ParseInteger(v, j) || j < 1 || j > 1024) {
        error = "--jobs needs a count of processes from 1 to 1024, not \"" + v + "\"";
        return false;
      }
      o.jobs = j;
    } else if (arg == "--shard") {
      if (!value(v)) return false;
      const size_t slash = v.find('/');
      ShardChoice shard;
      // The tests run left to right, so the slash is known before the text is cut and both numbers
      // are parsed before they are compared. "2/8" gives index 2 of 8; "8/8" fails because jobs
      // count from 0, and "1/2/3" fails because "2/3" is not an integer.
      if (slash == std::string::npos || !ParseInteger(v.substr(0, slash), shard.index) ||
          !ParseInteger(v.substr(slash + 1), shard.count) || shard.count < 1 ||
          shard.count > 100000 || shard.index < 0 || shard.index >= shard.count) {
        error = "--shard needs I/N, job I (from 0) of N jobs, not \"" + v + "\"";
        return false;
      }
      o.shard = shard;
    } else if (arg == "--merge-reports") {
      // Every argument up to the next option is a report.
      while (i + 1 < argc && std::strncmp(argv[i + 1], "--", 2) != 0)
        o.mergeReports.emplace_back(argv[++i]);
      // Nothing has been collected when the option comes last or another option follows at once.
      // Reports gathered by an earlier --merge-reports also satisfy this check.
      if (o.mergeReports.empty()) {
        error = "--merge-reports needs the reports of the shards";
        return false;
      }
    } else if (arg == "--window-scale") {
      if (!value(v)) return false;
      // The range is tested as a negated "inside", so NaN, for which both comparisons are false,
      // is refused as well. 0 is excluded because it stands for fitting the display.
      if (!ParseFloat(v, o.windowScale) || !(o.windowScale > 0.0f && o.windowScale <= 8.0f)) {
        error = "--window-scale needs a factor between 0 and 8, not \"" + v + "\"";
        return false;
      }
    } else if (arg == "--window-shape") {
      if (!value(v)) return false;
      const size_t colon = v.find(':');
      float across = 0.0f, tall = 0.0f;
      const bool parsed = colon != std::string::npos && ParseFloat(v.substr(0, colon), across) &&
                          ParseFloat(v.substr(colon + 1), tall) && across > 0.0f && tall > 0.0f;
      // A text that did not parse becomes shape 0, which lies outside the range below, so one
      // message serves both cases.
      const float shape = parsed ? tall / across : 0.0f;
      // The margin of 1e-4 admits rounded ratios: 1:1.7777 is just under 16/9 (1.77778) and still
      // passes.
      if (!(shape >= 16.0f / 9.0f - 1e-4f && shape <= 21.0f / 9.0f + 1e-4f)) {
        error = "--window-shape needs a portrait shape from 9:16 to 9:21, not \"" + v + "\"";
        return false;
      }
      // Stored as height over width, the reverse of the order typed: 9:21 becomes 2.3333.
      o.windowShape = shape;
    } else {
      error = "unknown option " + arg + " (see --help)";
      return false;
    }
  }
  // Checked after the loop so that --last may stand before --stats.
  if (o.statsLast && !o.stats) {
    error = "--last goes with --stats";
    return false;
  }
  return true;
}

// Empty paths mean the option was not given and are skipped. The error_code overloads make a path
// that cannot be examined count as missing instead of throwing.
bool CheckOptionPaths(const Options& o, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!o.assetsDir.empty() && !fs::is_directory(o.assetsDir, ec)) {
    error = "--assets needs a folder; there is none at " + o.assetsDir;
    return false;
  }
  if (!o.script.empty() && !fs::is_regular_file(o.script, ec)) {
    // The second query only picks the wording: a folder "is not a file", a name that leads nowhere
    // "does not exist".
    error = "--script needs a file; " + o.script +
            (fs::exists(o.script, ec) ? " is not a file" : " does not exist");
    return false;
  }
  return true;
}

// A raw string, so the line breaks and indentation here are the ones printed. The limits it
// quotes, such as 9:16 to 9:21, are copies of those in ParseCommandLine and have to change with
// them.
std::string HelpText() {
  return R"(usage: brimvale [options]

  --headless            no window and no sound: play the game from the terminal
  --lang ko|en|xx       device language (default: LC_ALL, LC_MESSAGES, then LANG)
  --data-dir DIR        keep the preference store and the shared screenshot in DIR
  --assets DIR          look for tables/, config/, sounds/ in DIR before the installed assets
  --seed N              seed the shared random generator (a reproducible run)
  --now YYYY-MM-DDTHH:MM:SS
                        the device clock starts at this local time (TZ selects the zone)
  --frames N            run N frames of 1/60 s, then quit as a player would
  --draws N             play N complete draws headless (default 1, or 0 with --script)
  --jobs N              headless --draws: play them in N processes (default: the cores
                        with --report, else 1),
                        with seeds derived from --seed, and merge their reports
  --shard I/N           headless --draws: play only job I (0 ... N-1) of an audit that
                        --jobs N would play (the same seed and share of the draws),
                        for a cluster; its report says which shard it is
  --merge-reports A.json B.json ...
                        merge the reports of all N shards into --report FILE, the
                        report --jobs N gives, and exit
  --report FILE         write the fairness report of the draws as JSON
  --screenshot FILE     save the last frame as PNG (with --frames)
  --script FILE         scripted input, one command a line:
                          F press NAME   press the button on object NAME at frame F
                          F print NAME   print the text of object NAME after frame F
                          F key K        hold keyboard key K during frame F
                          F pause        send the app to the background at frame F
                          F resume       bring it back at frame F
  --camera SOURCE       the camera for the ticket check: /dev/videoN (default: the first
                        capture device), a PNG or JPEG picture (30 new frames a second),
                        a folder of pictures (one frame each, in name order), or none
  --camera-permission granted|denied
                        the answer to the camera permission request (default: granted)
  --results-url URL     where new draw results come from (default: config/main2.toml
                        [Results] url): https, or plain http to this machine only;
                        none: no fetching
  --window-scale F      window size as a factor of 720 x 1280 (default: fit the display)
  --window-shape 9:H    the window's shape, from 9:16 (default) to 9:21; the layout follows it
  --notifications       list the pending notifications (title, when due, text) and exit
  --stats [--last N]    print the figures of the past draws (over the newest N rounds) and exit
  --dev                 developer shortcuts: hold A for +100 points a frame, X clears the store
  --version             print the version
  --help                this text
)";
}

}  // namespace brim
