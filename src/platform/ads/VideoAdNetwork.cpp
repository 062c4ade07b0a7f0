/*
 * Simulates a video ad network addressed by placement name, with at most one video playing at a
 * time. A placement becomes ready in Tick, is used up by Show and starts loading again at once.
 * Outcomes are queued and handed to their handlers at the end of Tick, so a handler never runs
 * inside the call that caused it.
 */
#include "platform/ads/VideoAdNetwork.h"

#include <algorithm>

namespace brim {

const char* ShowResultName(ShowResult result) {
  switch (result) {
    case ShowResult::Failed:
      return "failed";
    case ShowResult::Skipped:
      return "skipped";
    case ShowResult::Finished:
      return "finished";
  }
  return "?";
}

void VideoAdNetwork::Initialize(const std::string& gameId,
                                const std::vector<std::string>& placements) {
  gameId_ = gameId;
  initialized_ = true;
  Record("initialize " + gameId);
  // try_emplace leaves a known placement as it is. The loop below also starts placements that
  // IsReady registered before initialization, and passes over those ready or already loading.
  for (const std::string& name : placements) placements_.try_emplace(name);
  for (auto& [name, p] : placements_)
    if (!p.ready && p.loadDue < 0.0) StartLoad(p);
}

void VideoAdNetwork::Record(const std::string& request) {
  if (requests_.size() >= kKeptRequests)
    requests_.erase(requests_.begin(), requests_.begin() + kKeptRequests / 2);
  requests_.push_back(request);
  ++requestCounts_[request];
}

bool VideoAdNetwork::IsReady(const std::string& placement) {
  Record("ready " + placement);
  // Asking about an unknown name registers it, so the query itself can start a load.
  auto [it, fresh] = placements_.try_emplace(placement);
  if (fresh && initialized_) StartLoad(it->second);
  return it->second.ready;
}

void VideoAdNetwork::Show(const std::string& placement, std::function<void(ShowResult)> handler) {
  Record("show " + placement);
  auto it = placements_.find(placement);
  // A refused show drops the handler without a result.
  if (it == placements_.end() || !it->second.ready || !showing_.empty()) return;
  it->second.ready = false;
  StartLoad(it->second);  // the next ad of the placement loads while this one plays
  if (random_.Value() < settings.showFailRate) {
    // showing_ stays empty on a failure, so another placement can be shown before this result is
    // delivered.
    results_.push_back({std::move(handler), ShowResult::Failed});
    return;
  }
  showing_ = placement;
  handler_ = std::move(handler);
  clock_ = {now_, settings.adSeconds};
  houseAd_ = random_.Range(0, 1 << 16);
}

void VideoAdNetwork::ShowBanner(const std::string& placement) {
  Record("show banner " + placement);
  auto it = placements_.find(placement);
  // The banner needs a ready placement but does not use it up.
  if (it == placements_.end() || !it->second.ready) return;
  banner_ = placement;
}

void VideoAdNetwork::HideBanner() {
  if (banner_.empty()) return;
  Record("hide banner " + banner_);
  banner_.clear();
}

void VideoAdNetwork::Skip() {
  if (showing_.empty()) return;
  Record("skip " + showing_);
  End(ShowResult::Skipped);
}

void VideoAdNetwork::Close() {
  if (showing_.empty()) return;
  Record("close " + showing_);
  // For a video of 5 seconds shown at 20, closing at 24 gives Skipped and at 25 Finished.
  End(clock_.Ended(now_) ? ShowResult::Finished : ShowResult::Skipped);
}

void VideoAdNetwork::End(ShowResult result) {
  results_.push_back({std::move(handler_), result});
  // A moved-from std::function has an unspecified state, so it is emptied explicitly.
  handler_ = nullptr;
  showing_.clear();
}

int VideoAdNetwork::CountRequests(const std::string& prefix) const {
  int n = 0;
  for (auto it = requestCounts_.lower_bound(prefix);
       it != requestCounts_.end() && it->first.rfind(prefix, 0) == 0; ++it)
    n += it->second;
  return n;
}

void VideoAdNetwork::Tick(double nowSeconds) {
  now_ = nowSeconds;
  if (initialized_)
    for (auto& [name, p] : placements_) {
      // A negative loadDue means no load is under way.
      if (p.loadDue < 0.0 || now_ < p.loadDue) continue;
      p.loadDue = -1.0;
      if (random_.Value() < settings.fillRate)
        p.ready = true;
      else
        StartLoad(p);  // no fill: the network tries again
    }
  if (!showing_.empty() && settings.autoCloseSeconds >= 0.0) {
    // Nobody is there: the ad is skipped as soon as allowed if the settings say so, else
    // it plays to its end.
    if (settings.autoSkip && CanSkip())
      Skip();
    else if (clock_.Ended(now_))
      Close();
  }
  // The queue is taken over before the calls, because a handler may show another video and queue a
  // new result, which then waits for the next Tick. Videos ended just above are still reported in
  // this one.
  auto due = std::move(results_);
  results_.clear();
  for (Result& r : due)
    if (r.handler) r.handler(r.result);
}

}  // namespace brim
