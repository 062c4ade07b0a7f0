// make_ticket: draws a camera picture of a lottery ticket's QR code, for trying the
// ticket check without a ticket at hand.
//
//   make_ticket OUT.png ROUND "N N N N N N" ["N N N N N N" …]   (one to five games)
//
// The code sits in the middle of a 1280 x 720 grey frame, slightly turned. Then
//   brimvale --camera OUT.png
// shows the ticket in the scanner.
#include <array>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/desktop/QrEncode.h"
#include "platform/render/FrameCapture.h"
#include "ticket/TicketPayload.h"

int main(int argc, char** argv) {
  if (argc < 4 || argc > 8) {
    std::cerr << "usage: make_ticket OUT.png ROUND \"N N N N N N\" [\"N N N N N N\" ...]\n";
    return 2;
  }
  const int round = std::atoi(argv[2]);
  std::vector<std::array<int32_t, 6>> games;
  for (int a = 3; a < argc; ++a) {
    std::istringstream in(argv[a]);
    std::array<int32_t, 6> game{};
    for (auto& n : game)
      if (!(in >> n) || n < 1 || n > 45) {
        std::cerr << "make_ticket: a game needs six numbers from 1 to 45: \"" << argv[a] << "\"\n";
        return 2;
      }
    games.push_back(game);
  }
  brim::CodeInView place;
  place.degrees = 8.0f;
  const brim::Picture frame = brim::FrameWithCode(
      brim::EncodeQr(brim::MakeTicketPayload(round, games), 7), 1280, 720, place);
  std::string why;
  if (!brim::WritePng(frame, argv[1], &why)) {
    std::cerr << "make_ticket: cannot write " << argv[1] << ": " << why << "\n";
    return 1;
  }
  return 0;
}
