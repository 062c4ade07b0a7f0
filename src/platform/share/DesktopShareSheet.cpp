/*
 * Holds one share request at a time and brings it to its end through Complete. Choose carries out
 * the target before completing, while Dismiss, or a Show that finds a request still pending,
 * completes it without doing anything. The two free functions at the end serve the saving target:
 * one finds the Pictures folder, the other builds the dated file name. A target that fails writes
 * its reason to the log and reaches the caller as Failed.
 */
#include "platform/share/DesktopShareSheet.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/AtomicFile.h"
#include "platform/Log.h"
#include "platform/device/Device.h"
#include "platform/device/Programs.h"

namespace brim {

namespace fs = std::filesystem;

const char* ToString(ShareResult result) {
  switch (result) {
    case ShareResult::Completed:
      return "Completed";
    case ShareResult::Dismissed:
      return "Dismissed";
    case ShareResult::Failed:
      return "Failed";
  }
  // Reached when the value is none of the enumerators. With no default case, compilers can warn
  // about an enumerator the switch lacks.
  return "Failed";
}

const char* ToString(ShareTarget target) {
  switch (target) {
    case ShareTarget::OpenPicture:
      return "Image viewer";
    case ShareTarget::CopyLink:
      return "Clipboard";
    case ShareTarget::SaveToPictures:
      return "Pictures";
  }
  return "";
}

DesktopShareSheet::DesktopShareSheet(ProgramRunner& programs, const Device& device,
                                     Clipboard clipboard, std::string picturesDir)
    : programs_(programs),
      device_(device),
      clipboard_(std::move(clipboard)),
      picturesDir_(std::move(picturesDir)) {}

void DesktopShareSheet::Show(const ShareRequest& request, ShareCompletion done) {
  // The older request must finish first, or its completion would be overwritten without having
  // been called.
  if (pending_) Dismiss();
  pending_ = request;
  done_ = std::move(done);
}

bool DesktopShareSheet::Choose(ShareTarget target) {
  if (!pending_) return false;
  // Perform reads the request from pending_, so it has to run before Complete clears it.
  const bool done = Perform(target);
  Complete(done ? ShareResult::Completed : ShareResult::Failed, ToString(target));
  return done;
}

void DesktopShareSheet::Dismiss() {
  // With nothing pending this does nothing, so a second close does not report again.
  if (pending_) Complete(ShareResult::Dismissed, "");
}

void DesktopShareSheet::Complete(ShareResult result, const std::string& target) {
  pending_.reset();
  // The completion may show a new request: it is taken out before it runs.
  ShareCompletion done = std::move(done_);
  // A moved-from std::function has an unspecified state, hence the explicit clearing. It comes
  // before the call because a Show made inside the completion stores its own done_, which a later
  // clearing would erase.
  done_ = nullptr;
  if (done) done(result, target);
}

bool DesktopShareSheet::Perform(ShareTarget target) {
  const ShareRequest& r = *pending_;
  switch (target) {
    case ShareTarget::OpenPicture:
      if (programs_.Find("xdg-open").empty()) {
        Log::Warning("cannot open the picture: no xdg-open (package xdg-utils)");
        return false;
      }
      // True means that the program was started, not that the picture was shown.
      if (!programs_.Start({"xdg-open", r.filePath})) {
        Log::Warning("could not start xdg-open for " + r.filePath);
        return false;
      }
      return true;
    case ShareTarget::CopyLink:
      // An empty clipboard function is tested first, since calling it would throw.
      if (!clipboard_ || !clipboard_(r.text)) {
        Log::Warning("could not put the link on the clipboard");
        return false;
      }
      return true;
    case ShareTarget::SaveToPictures: {
      std::error_code ec;
      fs::create_directories(picturesDir_, ec);
      const std::string name = DatedPictureName(LocalMicros(device_, device_.NowUtcMicros()));
      // A taken "X.png" is followed by "X (2).png", then "X (3).png": the last four characters,
      // ".png", are cut off before the number is added.
      fs::path to = fs::path(picturesDir_) / name;
      // Two saves in the same second keep both pictures.
      for (int n = 2; fs::exists(to, ec) && n < 100; ++n)
        to = fs::path(picturesDir_) /
             (name.substr(0, name.size() - 4) + " (" + std::to_string(n) + ").png");
      // Written through a temporary file and checked: a full disk leaves no cut picture.
      std::ifstream in(r.filePath, std::ios::binary);
      std::ostringstream bytes;
      bytes << in.rdbuf();
      std::string why;
      // When the source could not be opened, the write is not attempted and `why` stays empty,
      // which the log line turns into "cannot read".
      if (!in || !WriteFileAtomically(to, bytes.str(), &why)) {
        Log::Warning("could not save the picture to " + to.string() + ": " +
                     (why.empty() ? "cannot read " + r.filePath : why));
        return false;
      }
      lastSaved_ = to.string();
      Log::Info("picture saved to " + lastSaved_);
      return true;
    }
  }
  return false;
}

std::string XdgPicturesDir() {
  const char* home = std::getenv("HOME");
  const std::string homeDir = home && *home ? home : "";
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const std::string configDir = config && *config ? config : homeDir + "/.config";
  std::ifstream in(configDir + "/user-dirs.dirs");
  std::string line;
  const std::string key = "XDG_PICTURES_DIR=\"";
  while (std::getline(in, line)) {
    // The key ends with the opening quote, so the length test makes sure that the closing quote is
    // a second character and not that same one.
    if (line.rfind(key, 0) != 0 || line.size() < key.size() + 1 || line.back() != '"') continue;
    std::string value = line.substr(key.size(), line.size() - key.size() - 1);
    // With HOME as /home/me, "$HOME/Bilder" becomes "/home/me/Bilder"; 5 is the length of "$HOME".
    if (value.rfind("$HOME", 0) == 0) value = homeDir + value.substr(5);
    // An empty or relative value is passed over and the search goes on with the next line.
    if (!value.empty() && value[0] == '/') return value;
  }
  return homeDir + "/Pictures";
}

std::string DatedPictureName(int64_t localMicros) {
  // Days since 1970-01-01 to a civil date (H. Hinnant's algorithm), the time of day apart.
  int64_t seconds = localMicros / 1000000 - (localMicros % 1000000 < 0);
  // Division truncates towards zero, so negative remainders take one more off: -1 second gives day
  // -1 and 86399 seconds into it.
  int64_t days = seconds / 86400 - (seconds % 86400 < 0);
  const int64_t ofDay = seconds - days * 86400;
  // Shifts the count to start at 1 March of year 0, which puts the leap day at the end of each
  // counted year. Day 0 becomes 719468: era 4, day 135080 of the era, year 369 of the era, day 306
  // of that year.
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t doe = days - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months count from March as 0. Day 306 gives mp 10 and day 1, which the next lines turn into
  // January of 369 + 1600 + 1 = 1970; January and February belong to the following civil year.
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t day = doy - (153 * mp + 2) / 5 + 1;
  const int64_t month = mp < 10 ? mp + 3 : mp - 9;
  const int64_t year = yoe + era * 400 + (month <= 2);
  char name[64];
  std::snprintf(name, sizeof name, "Brimvale %04lld-%02lld-%02lld %02lld-%02lld-%02lld.png",
                static_cast<long long>(year), static_cast<long long>(month),
                static_cast<long long>(day), static_cast<long long>(ofDay / 3600),
                static_cast<long long>(ofDay / 60 % 60), static_cast<long long>(ofDay % 60));
  return name;
}

}  // namespace brim
