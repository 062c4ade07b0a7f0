/*
 * Writes each notification request to a stream as a line of text, then passes it to the next
 * notifier if one is set, so the requests can be followed even where nothing delivers them.
 * Printing comes before forwarding in each call. A separate function turns a list of pending
 * notifications into text, with due times in the device's local time.
 */
#include "app/NotifyPrinter.h"

#include "platform/desktop/DesktopNotifications.h"
#include "platform/device/Device.h"
#include "state/StoredInstant.h"

namespace brim {

void NotifyPrinter::CancelAll() {
  out_ << "notify: cancelled all\n";
  if (next_) next_->CancelAll();
}

namespace {
// Half a second is added away from zero because integer division truncates: 2600000 gives 3100000
// / 1000000 = 3, and -2600000 gives -3.
void PrintScheduled(std::ostream& out, const LocalNotification& n) {
  // Whole seconds, rounded: the clock moves a little between the reads of "now".
  const long long seconds = (n.delayMicros + (n.delayMicros >= 0 ? 500000 : -500000)) / 1000000;
  out << "notify: \"" << n.title << "\" in " << seconds << " s: " << n.text << "\n";
}
}  // namespace

void NotifyPrinter::Schedule(const LocalNotification& n) {
  PrintScheduled(out_, n);
  if (next_) next_->Schedule(n);
}

void NotifyPrinter::ReplaceAll(const std::vector<LocalNotification>& notifications) {
  out_ << "notify: cancelled all\n";
  for (const LocalNotification& n : notifications) PrintScheduled(out_, n);
  // Forwarded as one call, not as a cancel and several schedules, so the next notifier gets the
  // whole list at once.
  if (next_) next_->ReplaceAll(notifications);
}

std::string PendingNotificationLines(const std::vector<PendingNotification>& pending,
                                     const Device& device) {
  if (pending.empty()) return "no notifications pending\n";
  std::string lines;
  for (const PendingNotification& p : pending) {
    const auto local = LocalDateTime::FromLocalUnixMicros(LocalMicros(device, p.dueUtcMicros));
    lines += "\"" + p.title + "\" due " +
             (local ? FormatLocalDateTime(*local) : std::string("(out of range)")) + ": " + p.text +
             "\n";
  }
  return lines;
}

}  // namespace brim
