// BarCodeReader: the ticket scanner. It asks for the camera, shows the live picture,
// tries to decode a QR code from every new camera frame and reads a decoded ticket: the
// round, up to five games of six numbers in a grid, a stamp on every number among the
// winning numbers (a main stamp for the six main numbers, a bonus stamp for the bonus)
// and each game's prize rank. A ticket is compared with the draw of its own round; a
// round whose result is not known yet gets no stamps and no ranks, and a second line
// says which round it waits for and when that round is drawn. Every ticket read is kept
// in the ticket wallet ("My Tickets"), once however often it is read again. A code that
// is not a ticket (too short, a field that is no number, a round below 1, a number
// outside 1..45 or twice in a game, no game at all) is not shown. After a new ticket the
// flash overlay fades out over 1 s, the scan sound plays and decoding pauses for 2 s of
// game time; the ticket on the screen read again after that changes nothing visible. In
// the window the decode runs beside the frame and its result is taken in a later frame;
// headless it is taken in the same frame. Any failure while decoding or reading stops the
// camera for the rest of the visit, with an error in the log and nothing shown to the
// player.
//
// Hooks: Start runs the start sequence (permission, camera, decoder); Update fades the
// flash, takes a result the decoder finished, and gives the decoder the camera's newest
// frame not decoded yet once it is free; OnDestroy (the scene
// is left) stops the camera.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"
#include "platform/qr/QrDecodeWorker.h"
#include "ticket/TicketPayload.h"

namespace brim {

class Object;
class Text;
class RawImage;
class CanvasGroup;
class AudioSource;
class CameraTexture;

// What one read ticket showed, for whoever reports it (the headless run).
struct TicketCheck {
  int32_t round = 0;         // the ticket's round
  bool drawKnown = false;    // the result of that round is known
  bool drawAhead = false;    // that round is still to be drawn (newer than every known one)
  std::string drawDate;      // when the round is (or was) drawn; empty when unknown
  DrawNumbers comparedWith;  // the draw its numbers were stamped against (drawKnown)
  std::array<std::array<int32_t, 6>, 5> games{};  // 0 = no number
  // Per number: 0 none, 1 the main stamp, 2 the bonus stamp.
  std::array<std::array<int, 6>, 5> stamps{};
  std::array<TicketRank, 5> ranks{};
};

class BarCodeReader : public ComponentOf<BarCodeReader> {
 public:
  BRIM_COMPONENT(BarCodeReader)

  // The payload reader (scene references and what the last payload held).
  Ref<Text> roundText;
  std::array<Ref<Text>, 6> numberSetAtext, numberSetBtext, numberSetCtext, numberSetDtext,
      numberSetEtext;
  int32_t round = 0;
  std::array<int32_t, 6> numberSetA{}, numberSetB{}, numberSetC{}, numberSetD{}, numberSetE{};
  Ref<Object> stamp;       // template tagged "stamp": a number among the six main numbers
  Ref<Object> stampBonus;  // template tagged "stamp": the bonus number

  // The rank of each game on its row, and the line saying that the ticket's round has
  // no result yet; their texts in the player's language (scene configuration).
  std::array<Ref<Text>, 5> rankText;
  Ref<Text> compareRoundText;
  std::array<std::string, 6> rankNames;  // 1st … 5th, then no prize
  std::string waitingLine;  // a round still to come: "{R}" the ticket's round, "{D}" its draw date
  std::string unknownLine;  // a past round the game has no result for: "{R}" the round

  // The camera loop.
  bool doQRCodeScanning = true;
  bool cameraInitialized = false;
  std::shared_ptr<QrDecodeWorker> barCodeReader;  // created by the start sequence
  std::shared_ptr<CameraTexture> deviceCamTexture;
  Ref<RawImage> webCamRenderer;
  Ref<CanvasGroup> flashCanvas;
  bool flash = false;
  static SequenceHandle afterScanSequence;  // the running after-scan sequence
  std::string scanClip = "scan";            // the clip of the scanner's audio source

  // Told about every ticket shown and about a stop after a failure (the headless run).
  std::function<void(const TicketCheck&)> onTicketShown;
  std::function<void()> onStopped;

  // Reads a decoded text into the grid and stamps it; rows of games the ticket does not
  // hold are emptied. False, with the reason in `failure`, when the text is not a
  // ticket (CheckTicket, or too short, or a field that is not a decimal number): then
  // nothing has changed, stamps, texts and fields included.
  bool NumbersScan(const std::string& numbersStr, std::string& failure);
  void CompareNumbers(char game, int i, int32_t number);

  void StopBarCodeScan();
  void InitializeDeviceCamera();
  void ScanBarCode();
  Sequence ProcessScan(std::string scanData);
  Sequence WaitAndStartScanner();

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  std::array<int32_t, 6>* Game(char game);
  const std::array<Ref<Text>, 6>* GameTexts(char game) const;
  bool Permitted() const;
  const std::string& RankText(TicketRank rank) const;
  void Fail(const std::string& message);
  // Keeps the ticket just read in the wallet (once).
  void KeepTicket(const std::string& payload);
  void Decoded(const QrDecodeResult& result);

  bool frameWaiting_ = false;  // the camera's newest frame is not decoded yet
  bool shown_ = false;         // a ticket is on the screen
  std::string shownText_;      // the code of the ticket on the screen
  DrawNumbers compared_;       // the draw of the payload being shown
  TicketCheck check_;
};

}  // namespace brim
