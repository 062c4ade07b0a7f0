#include "ticket/BarCodeReader.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/Camera.h"
#include "platform/device/Device.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Widgets.h"
#include "state/DrawHistory.h"
#include "ticket/TicketWallet.h"

namespace brim {

// One handle for the class, not one per reader: Decoded stores it and ProcessScan empties it once
// its pause is over.
SequenceHandle BarCodeReader::afterScanSequence;

namespace {

constexpr char kGames[] = {'A', 'B', 'C', 'D', 'E'};
// The places count characters from 0, as TicketCharacters yields them. The round takes 28 to 31.
constexpr size_t kRoundAt = 28, kRoundLength = 4;
// Character 32 is a separator that is not read. Each game takes 12 digits plus one separator
// before the next, hence 13. Game E starts at 33 + 4 * 13 = 85 and its last number ends at 96, so
// a readable text has at least 97 characters.
constexpr size_t kFirstGameAt = 33, kGameStride = 13;

// The decoded text as a log line: control characters (a line break in a code) are
// written as \xNN, so one code is always one line.
std::string Printable(const std::string& text) {
  static const char hex[] = "0123456789abcdef";
  std::string out;
  // The bytes must be unsigned: as negative chars, UTF-8 bytes from 0x80 up would pass the < 0x20
  // test and index hex below 0. A line feed, 0x0A, becomes \x0a.
  for (const unsigned char c : text) {
    if (c < 0x20 || c == 0x7F) {
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string Replace(std::string text, const std::string& key, const std::string& value) {
  // The search resumes behind the inserted value, so a value that contains the key is not replaced
  // again. The key must not be empty, or the loop would find a match forever.
  for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
    text.replace(at, key.size(), value);
  return text;
}

}  // namespace

std::array<int32_t, 6>* BarCodeReader::Game(char game) {
  switch (game) {
    case 'A':
      return &numberSetA;
    case 'B':
      return &numberSetB;
    case 'C':
      return &numberSetC;
    case 'D':
      return &numberSetD;
    case 'E':
      return &numberSetE;
    default:
      return nullptr;
  }
}

const std::array<Ref<Text>, 6>* BarCodeReader::GameTexts(char game) const {
  switch (game) {
    case 'A':
      return &numberSetAtext;
    case 'B':
      return &numberSetBtext;
    case 'C':
      return &numberSetCtext;
    case 'D':
      return &numberSetDtext;
    case 'E':
      return &numberSetEtext;
    default:
      return nullptr;
  }
}

const std::string& BarCodeReader::RankText(TicketRank rank) const {
  // The enum starts with None = 0 while rankNames ends with it, so First (1) maps to index 0,
  // Fifth (5) to index 4 and None to index 5.
  return rank == TicketRank::None ? rankNames[5] : rankNames[static_cast<size_t>(rank) - 1];
}

bool BarCodeReader::NumbersScan(const std::string& numbersStr, std::string& failure) {
  // Everything is read and checked before anything changes: a code that is not a
  // ticket leaves the grid, its stamps and the fields as they were.
  const std::vector<char32_t> text = TicketCharacters(numbersStr);
  int32_t readRound = 0;
  TicketGames games{};
  if (!ParseTicketField(text, kRoundAt, kRoundLength, readRound, failure)) return false;
  for (size_t g = 0; g < 5; ++g)
    for (size_t i = 0; i < 6; ++i)
      if (!ParseTicketField(text, kFirstGameAt + g * kGameStride + i * 2, 2, games[g][i], failure))
        return false;
  if (const std::string why = CheckTicket(readRound, games); !why.empty()) {
    failure = "not a ticket: " + why;
    return false;
  }

  for (Object* old : engine().FindAllWithTag("stamp")) engine().Destroy(*old);
  round = readRound;
  for (size_t g = 0; g < 5; ++g) *Game(kGames[g]) = games[g];

  // The draw of the ticket's own round; a round without a result is not compared.
  const DrawHistory& history = DrawHistory::Shared();
  compared_ = DrawNumbers{};
  check_ = TicketCheck{};
  check_.round = round;
  check_.drawKnown = FindDraw(history, round, compared_);
  check_.drawDate = history.DateOf(round);
  check_.drawAhead = !check_.drawKnown && round > history.newestRound();
  check_.comparedWith = compared_;

  SetLabel(roundText,
           "제 " + std::to_string(round) + " 회\n" +
               (check_.drawKnown ? "추첨 결과와 비교했습니다." : "추첨 결과를 기다립니다."));
  for (size_t g = 0; g < 5; ++g) {
    const char letter = kGames[g];
    const std::array<int32_t, 6>& game = *Game(letter);
    check_.games[g] = game;
    // A game this ticket does not hold leaves its row empty: no numbers, marks or rank
    // of an earlier ticket stay beside this one.
    const bool used = game[0] != 0;
    for (size_t i = 0; i < 6; ++i) {
      SetLabel((*GameTexts(letter))[i], used ? std::to_string(game[i]) : std::string());
      if (used && check_.drawKnown) CompareNumbers(letter, static_cast<int>(i), game[i]);
    }
    check_.ranks[g] = check_.drawKnown ? RankOf(game, compared_) : TicketRank::None;
    SetLabel(rankText[g], used && check_.drawKnown ? RankText(check_.ranks[g]) : std::string());
  }
  std::string line;
  if (!check_.drawKnown) {
    line = Replace(check_.drawAhead ? waitingLine : unknownLine, "{R}", std::to_string(round));
    line = Replace(line, "{D}", check_.drawDate);
  }
  SetLabel(compareRoundText, line);
  KeepTicket(numbersStr);
  if (onTicketShown) onTicketShown(check_);
  return true;
}

// Main numbers are tested before the bonus, so a number gets at most one stamp. A game letter
// outside A to E or an index outside 0 to 5 is ignored.
void BarCodeReader::CompareNumbers(char game, int i, int32_t number) {
  const std::array<Ref<Text>, 6>* texts = GameTexts(game);
  if (!texts || i < 0 || i >= 6) return;
  const Object* templ = nullptr;
  int kind = 0;
  if (std::find(compared_.main.begin(), compared_.main.end(), number) != compared_.main.end()) {
    templ = stamp.Get();
    kind = 1;
  } else if (number == compared_.bonus) {
    templ = stampBonus.Get();
    kind = 2;
  } else {
    return;
  }
  const size_t g = static_cast<size_t>(game - 'A');
  // Recorded before the scene objects are checked, so the report holds the match even if the
  // template or the label is missing.
  check_.stamps[g][static_cast<size_t>(i)] = kind;
  const Text* label = (*texts)[static_cast<size_t>(i)].Get();
  if (!templ || !label) return;
  // A UI text's world position is the middle of its rectangle on the canvas.
  const RectTransform* at = label->object().GetComponent<RectTransform>();
  if (!at) return;
  const float cx = at->rect.x + at->rect.w * 0.5f, cy = at->rect.y + at->rect.h * 0.5f;
  Object& copy = object().scene().Instantiate(*templ, Vec3{cx, cy, 0}, Quat{}, nullptr);
  if (RectTransform* r = copy.GetComponent<RectTransform>()) {
    // The copy is centred with its own size, which may differ from the label's: a label at x =
    // 100, 40 wide, has its middle at 120, so a stamp 60 wide goes to x = 90.
    r->rect.x = cx - r->rect.w * 0.5f;
    r->rect.y = cy - r->rect.h * 0.5f;
  }
}

void BarCodeReader::KeepTicket(const std::string& payload) {
  PreferenceStore* store = engine().services().store;
  if (!store || round < 1) return;
  KeptTicket ticket;
  ticket.id = TicketWallet::TicketId(payload);
  ticket.round = round;
  for (size_t g = 0; g < 5; ++g)
    if (std::any_of(check_.games[g].begin(), check_.games[g].end(),
                    [](int32_t x) { return x != 0; }))
      ticket.games.push_back({kGames[g], check_.games[g]});
  if (ticket.games.empty()) return;
  const Device* device = engine().services().device;
  ticket.scannedUtcMicros = device ? device->NowUtcMicros() : 0;
  // A ticket whose result the scanner has just shown needs no other telling.
  ticket.told = check_.drawKnown;
  if (TicketWallet::Add(*store, ticket) == TicketWallet::AddResult::Added)
    Log::Info("my tickets: kept the ticket of round " + std::to_string(round));
}

// Also false when there is no camera service, so code behind this check may use the camera
// pointer.
bool BarCodeReader::Permitted() const {
  const DeviceCamera* camera = engine().services().camera;
  return camera && camera->HasPermission();
}

void BarCodeReader::Start() { StartSequence(WaitAndStartScanner()); }

Sequence BarCodeReader::WaitAndStartScanner() {
  DeviceCamera* camera = engine().services().camera;
  if (camera) {
    camera->RequestPermission();
    while (!camera->PermissionRequestDone()) co_await NextFrame{};
  }
  if (RawImage* view = webCamRenderer.Get()) {
    const std::string platform =
        engine().services().device ? engine().services().device->PlatformName() : "";
    Transform& t = view->object().transform();
    // A desktop webcam preview is upright and mirrored, like a mirror.
    if (platform == "WindowsPlayer" || platform == "WindowsEditor" || platform == "Linux")
      t.SetLocalEulerAngles({0, 180, 0});
    else if (platform == "IPhonePlayer")
      t.SetLocalEulerAngles({0, 180, 270});
    else if (platform == "Android")
      t.SetLocalEulerAngles({0, 0, 270});
  }
  barCodeReader = std::make_shared<QrDecodeWorker>(engine().services().decodeBesideFrame);
  barCodeReader->decoder.autoRotate = true;
  InitializeDeviceCamera();
  ScanBarCode();
}

void BarCodeReader::InitializeDeviceCamera() {
  if (!Permitted()) return;
  DeviceCamera* camera = engine().services().camera;
  if (!camera->Devices().empty()) deviceCamTexture = camera->Open();
  if (RawImage* view = webCamRenderer.Get()) {
    view->texture = deviceCamTexture ? deviceCamTexture->picture() : nullptr;
    view->object().SetActive(false);
  }
  cameraInitialized = deviceCamTexture != nullptr;
}

void BarCodeReader::ScanBarCode() {
  DeviceCamera* camera = engine().services().camera;
  if (!camera || camera->Devices().empty()) return;
  if (RawImage* view = webCamRenderer.Get()) view->object().SetActive(true);
  doQRCodeScanning = true;
  if (Permitted() && deviceCamTexture) deviceCamTexture->Play();
}

// The texture and cameraInitialized are kept, so ScanBarCode can resume with the same camera.
void BarCodeReader::StopBarCodeScan() {
  if (Permitted() && deviceCamTexture) deviceCamTexture->Stop();
  doQRCodeScanning = false;
  if (RawImage* view = webCamRenderer.Get()) view->object().SetActive(false);
}

void BarCodeReader::Fail(const std::string& message) {
  Log::Error("scanner: " + message);
  StopBarCodeScan();
  if (onStopped) onStopped();
}

void BarCodeReader::Update() {
  if (!Permitted()) return;
  if (flash) {
    if (CanvasGroup* group = flashCanvas.Get()) {
      group->alpha -= engine().time().deltaTime;
      // Sixty steps of 1/60 from 1 land a hair above 0 in float: that is 0.
      if (group->alpha <= 1e-5f) {
        group->alpha = 0.0f;
        flash = false;
      }
    } else {
      flash = false;
    }
  }
  if (!cameraInitialized || !doQRCodeScanning || !deviceCamTexture || !barCodeReader) return;
  // A result the decoder finished beside the frame since the last frame.
  if (const std::optional<QrDecodeResult> result = barCodeReader->TakeResult()) Decoded(*result);
  if (!doQRCodeScanning) return;
  // At most one decode per delivered frame: the newest frame not yet decoded goes to the
  // decoder as soon as it is free (headless that is at once, and the result comes now).
  if (deviceCamTexture->didUpdateThisFrame()) frameWaiting_ = true;
  if (!frameWaiting_ || barCodeReader->Busy()) return;
  frameWaiting_ = false;
  const std::shared_ptr<const Picture> frame = deviceCamTexture->picture();
  barCodeReader->Submit(frame->rgba.data(), frame->rgba.size(), deviceCamTexture->width(),
                        deviceCamTexture->height());
  if (const std::optional<QrDecodeResult> result = barCodeReader->TakeResult()) Decoded(*result);
}

void BarCodeReader::Decoded(const QrDecodeResult& result) {
  if (result.status == QrDecodeResult::Status::Failed) {
    Fail(result.error);
    return;
  }
  if (result.status == QrDecodeResult::Status::NotFound) return;
  // The ticket on the screen read again: nothing to show, no flash, no sound.
  if (shown_ && result.text == shownText_) return;
  doQRCodeScanning = false;
  Log::Info("scanner: read \"" + Printable(result.text) + "\"");
  std::string failure;
  if (!NumbersScan(result.text, failure)) {
    Fail("cannot read the ticket: " + failure);
    return;
  }
  shown_ = true;
  shownText_ = result.text;
  afterScanSequence = StartSequence(ProcessScan(result.text));
}

Sequence BarCodeReader::ProcessScan(std::string scanData) {
  (void)scanData;
  if (CanvasGroup* group = flashCanvas.Get()) group->alpha = 1.0f;
  flash = true;
  if (AudioSource* source = object().GetComponent<AudioSource>()) source->PlayOneShot(scanClip);
  // Longer than the one-second fade, so at normal frame rates the flash is gone before decoding
  // resumes.
  co_await WaitSeconds{2.0f};
  doQRCodeScanning = true;
  afterScanSequence = SequenceHandle{};
}

void BarCodeReader::OnDestroy() {
  // The view goes with the scene; only the camera needs stopping.
  if (Permitted() && deviceCamTexture) deviceCamTexture->Stop();
  doQRCodeScanning = false;
}

}  // namespace brim
