// Camera pictures of ticket codes, made by the tests themselves.
#pragma once

#include <string>

#include "platform/Pictures.h"
#include "platform/desktop/QrEncode.h"

namespace brim::test {

// A camera frame showing the QR code of `text`.
Picture TicketFrame(const std::string& text, int width = 1280, int height = 720,
                    const CodeInView& place = {}, int modulePixels = 6);

// Writes the picture as PNG (its alpha dropped); false on failure.
bool SavePicture(const Picture& picture, const std::string& path);

}  // namespace brim::test
