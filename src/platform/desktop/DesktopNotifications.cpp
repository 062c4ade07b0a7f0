/*
 * Keeps each notification as a line of the pending file and, where the desktop can deliver, as a
 * one-shot systemd timer that runs notify-send. Schedule and ReplaceAll write the file first and
 * start timers afterwards, so the list is attempted even when nothing can be delivered. The first
 * call that needs the desktop probes for the programs, and the kept answer decides from then on
 * whether timers are touched. ReadPending drops entries already due, and Schedule writes back only
 * what is left plus the new one.
 */
#include "platform/desktop/DesktopNotifications.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/AtomicFile.h"
#include "platform/Log.h"
#include "platform/device/Programs.h"

namespace brim {

namespace {

// The file keeps one notification a line: due instant, title and text separated by
// tabs, with backslash, tab and newline escaped.
std::string Escape(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '\\')
      out += "\\\\";
    else if (c == '\t')
      out += "\\t";
    else if (c == '\n')
      out += "\\n";
    else if (c == '\r')
      out += "\\r";
    else
      out += c;
  }
  return out;
}

// Takes a backslash and the character after it as one pair, from left to right. A typed backslash
// followed by n is stored as two backslashes and n, and so comes back as those two characters, not
// as a newline. An unknown pair yields its second character, and a lone backslash at the end is
// kept.
std::string Unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\' || i + 1 == s.size()) {
      out += s[i];
      continue;
    }
    const char c = s[++i];
    out += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
  }
  return out;
}

// Channels are clamped to 0..1 and rounded to the nearest byte: 0.5 gives 127.5 + 0.5 = 128,
// written as 80.
std::string HexColour(const Color& c) {
  const auto byte = [](float v) {
    return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
  };
  char text[16];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
  return text;
}

}  // namespace

const char* ToString(SmallIcon icon) { return icon == SmallIcon::Heart ? "heart" : "bell"; }

DesktopNotifications::DesktopNotifications(ProgramRunner& programs, std::string pendingFile,
                                           std::function<int64_t()> nowUtcMicros, bool deliver)
    : programs_(programs), pendingFile_(std::move(pendingFile)), now_(std::move(nowUtcMicros)) {
  // Filling in the answer here keeps Unavailable() from probing, so no program is run at all.
  if (!deliver) unavailable_ = "a headless run hands nothing to the desktop";
}

// An unset unavailable_ means not asked yet, an empty one means delivery works. The probe also
// fills notifySend_, so StartTimer must call this before it builds its command. The checks run
// from cheap to costly: the service manager is asked only once all programs were found.
const std::string& DesktopNotifications::Unavailable() {
  if (unavailable_) return *unavailable_;
  notifySend_ = programs_.Find("notify-send");
  if (notifySend_.empty())
    unavailable_ = "no notify-send (package libnotify-bin)";
  else if (programs_.Find("systemd-run").empty() || programs_.Find("systemctl").empty())
    unavailable_ = "no systemd-run or systemctl";
  else if (programs_.Run({"systemctl", "--user", "show-environment"}) != 0)
    unavailable_ = "no user service manager (systemctl --user does not answer)";
  else
    unavailable_ = "";
  return *unavailable_;
}

void DesktopNotifications::StopTimers() {
  if (!Unavailable().empty()) return;
  // systemctl matches the pattern against loaded units itself: no shell sees it.
  if (programs_.Run({"systemctl", "--user", "stop", std::string(kUnitPrefix) + "*.timer"}) != 0)
    Log::Warning("systemctl --user could not stop the pending notification timers");
}

void DesktopNotifications::CancelAll() {
  // The list is replaced by an empty one, never removed: a kill leaves one list or the other.
  std::error_code ec;
  // Without a file there is nothing to empty, so none is created. The error code overload keeps a
  // failed check from throwing.
  if (std::filesystem::exists(pendingFile_, ec)) WritePending({});
  StopTimers();
}

void DesktopNotifications::Schedule(const LocalNotification& n) {
  const int64_t now = now_();
  const int64_t delay = std::max<int64_t>(n.delayMicros, 0);
  // Reading with the current time prunes what is already due, so the file does not grow with old
  // entries.
  std::vector<PendingNotification> pending = ReadPending(pendingFile_, now);
  pending.push_back({now + delay, n.title, n.text});
  WritePending(pending);
  StartTimer(n, now, delay);
}

void DesktopNotifications::ReplaceAll(const std::vector<LocalNotification>& notifications) {
  const int64_t now = now_();
  std::vector<PendingNotification> pending;
  for (const LocalNotification& n : notifications)
    pending.push_back({now + std::max<int64_t>(n.delayMicros, 0), n.title, n.text});
  WritePending(pending);
  // The old timers must stop before the new ones start: the pattern matches the new names too and
  // would stop them as well.
  StopTimers();
  for (const LocalNotification& n : notifications)
    StartTimer(n, now, std::max<int64_t>(n.delayMicros, 0));
}

void DesktopNotifications::StartTimer(const LocalNotification& n, int64_t now, int64_t delay) {
  if (const std::string& why = Unavailable(); !why.empty()) {
    if (!toldUnavailable_)
      Log::Warning("notifications are kept in the pending list only, not delivered: " + why);
    toldUnavailable_ = true;
    return;
  }
  // The due second and a running number make the name: the first one due at second 1700000000 ends
  // in 1700000000-1. The number keeps two notifications due in the same second apart.
  const std::string unit =
      kUnitPrefix + std::to_string((now + delay) / 1000000) + "-" + std::to_string(++scheduled_);
  // The delay goes from microseconds to milliseconds, so 2500000 becomes 2500ms. The minimum of 1
  // turns a delay of zero into a timer that fires almost at once.
  std::vector<std::string> argv{
      "systemd-run",
      "--user",
      "--quiet",
      "--collect",
      "--unit=" + unit,
      "--on-active=" + std::to_string(std::max<int64_t>(delay / 1000, 1)) + "ms",
      "--timer-property=AccuracySec=1s"};
  // The timer's service starts with the manager's environment; the session bus and the
  // display are the desktop's, so they are handed on.
  for (const char* name : {"DBUS_SESSION_BUS_ADDRESS", "DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* v = std::getenv(name); v && *v)
      argv.push_back(std::string("--setenv=") + name + "=" + v);
  // The first "--" ends systemd-run's options and the second ends notify-send's, so a title that
  // starts with a dash is still shown as text.
  argv.insert(argv.end(),
              {"--", notifySend_, "--app-name=Brimvale",
               "--hint=string:x-brimvale-small-icon:" + std::string(ToString(n.smallIcon)),
               "--hint=string:x-brimvale-small-icon-color:" + HexColour(n.smallIconColor), "--",
               n.title, n.text});
  if (programs_.Run(argv) != 0)
    Log::Warning("systemd-run could not schedule the notification \"" + n.title + "\"");
}

bool DesktopNotifications::WritePending(const std::vector<PendingNotification>& pending) {
  std::ostringstream text;
  for (const PendingNotification& p : pending)
    text << p.dueUtcMicros << '\t' << Escape(p.title) << '\t' << Escape(p.text) << '\n';
  std::string why;
  if (!WriteFileAtomically(pendingFile_, text.str(), &why)) {
    Log::Error("could not write the pending notifications " + pendingFile_ + ": " + why +
               "; the old list is kept");
    return false;
  }
  return true;
}

std::vector<PendingNotification> DesktopNotifications::ReadPending(const std::string& pendingFile,
                                                                   int64_t nowUtcMicros) {
  std::vector<PendingNotification> pending;
  std::ifstream in(pendingFile, std::ios::binary);
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    // For a 16-digit instant and the title "Ready", tab1 is 16 and tab2 is 22: the title is the 5
    // characters from 17 on, the text everything from 23.
    const size_t tab1 = line.find('\t');
    const size_t tab2 = tab1 == std::string::npos ? tab1 : line.find('\t', tab1 + 1);
    PendingNotification p;
    const auto [ptr, ec] =
        std::from_chars(line.data(), line.data() + std::min(tab1, line.size()), p.dueUtcMicros);
    // The missing tab is tested first, so tab1 is added to the pointer only when it is a real
    // position. The last test refuses an instant with other characters between its digits and the
    // tab.
    if (tab2 == std::string::npos || ec != std::errc() || ptr != line.data() + tab1) {
      Log::Warning("pending notifications " + pendingFile + " line " + std::to_string(lineNo) +
                   " not understood");
      continue;
    }
    if (p.dueUtcMicros <= nowUtcMicros) continue;  // delivered (or missed) already
    p.title = Unescape(line.substr(tab1 + 1, tab2 - tab1 - 1));
    p.text = Unescape(line.substr(tab2 + 1));
    pending.push_back(std::move(p));
  }
  // Stable, so notifications due at the same instant stay in the order they were scheduled.
  std::stable_sort(pending.begin(), pending.end(),
                   [](const PendingNotification& a, const PendingNotification& b) {
                     return a.dueUtcMicros < b.dueUtcMicros;
                   });
  return pending;
}

}  // namespace brim
