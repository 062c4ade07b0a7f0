/*
 * Runs the same frames through a worker built with false and one built with true, and expects the
 * same outcomes from both. Each round is a Submit, a wait until Busy turns false and a TakeResult,
 * and one worker serves three rounds in a row. The last test destroys workers straight after a
 * Submit.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/qr/QrDecodeWorker.h"
#include "support/TicketPictures.h"
#include "ticket/TicketPayload.h"

namespace brim {
namespace {

// Takes the result twice, as the second call must come back empty. With no result at all the check
// is recorded and a default one returned, so the caller goes on without touching an empty
// optional.
QrDecodeResult Finish(QrDecodeWorker& worker) {
  while (worker.Busy()) std::this_thread::yield();
  std::optional<QrDecodeResult> r = worker.TakeResult();
  EXPECT_TRUE(r.has_value());
  EXPECT_FALSE(worker.TakeResult().has_value()) << "a result is taken once";
  return r.value_or(QrDecodeResult{});
}

// Beside the frame or inside it, the same frames give the same results.
TEST(QrDecodeWorkerTest, BothWaysGiveTheDecodersResults) {
  const std::string ticket = MakeTicketPayload(1200, {{1, 2, 4, 16, 20, 32}});
  const Picture withTicket = test::TicketFrame(ticket);
  const Picture without = FrameWithCode(Picture{}, 640, 360, {});
  for (const bool threaded : {false, true}) {
    SCOPED_TRACE(threaded);
    QrDecodeWorker worker(threaded);
    EXPECT_FALSE(worker.TakeResult().has_value());
    ASSERT_TRUE(worker.Submit(withTicket.rgba.data(), withTicket.rgba.size(), withTicket.width,
                              withTicket.height));
    const QrDecodeResult found = Finish(worker);
    EXPECT_EQ(found.status, QrDecodeResult::Status::Found);
    EXPECT_EQ(found.text, ticket);
    ASSERT_TRUE(
        worker.Submit(without.rgba.data(), without.rgba.size(), without.width, without.height));
    EXPECT_EQ(Finish(worker).status, QrDecodeResult::Status::NotFound);
    // Too few pixels for the size is a failure with its reason.
    ASSERT_TRUE(
        worker.Submit(without.rgba.data(), without.rgba.size() - 1, without.width, without.height));
    // One byte short is enough. Submit still accepts the frame, and the refusal arrives later as
    // the result.
    const QrDecodeResult failed = Finish(worker);
    EXPECT_EQ(failed.status, QrDecodeResult::Status::Failed);
    EXPECT_NE(failed.error.find("fewer pixels"), std::string::npos) << failed.error;
  }
}

TEST(QrDecodeWorkerTest, ADecodeStillRunningIsWaitedForWhenTheWorkerGoes) {
  const Picture big = test::TicketFrame(MakeTicketPayload(1, {}), 1920, 1080);
  for (int i = 0; i < 3; ++i) {
    // Destroyed at the end of each pass without a wait, while `big` outlives all three workers.
    QrDecodeWorker worker(true);
    EXPECT_TRUE(worker.Submit(big.rgba.data(), big.rgba.size(), big.width, big.height));
  }
}

}  // namespace
}  // namespace brim
