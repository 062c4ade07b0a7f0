// The font check on any bytes; every font it accepts is then read by the UI library's
// own font reader (baked into an atlas), which must survive it.
#include <imgui.h>

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/render/FontFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!brim::CheckFontFile(std::string_view(reinterpret_cast<const char*>(data), size))) return 0;
  static ImGuiContext* context = ImGui::CreateContext();
  ImGui::SetCurrentContext(context);
  ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  atlas.Clear();
  std::vector<unsigned char> bytes(data, data + size);
  ImFontConfig cfg;
  cfg.FontDataOwnedByAtlas = false;
  static const ImWchar ranges[] = {0x20, 0x7E, 0xAC00, 0xAC40, 0};
  atlas.AddFontFromMemoryTTF(bytes.data(), static_cast<int>(bytes.size()), 16.0f, &cfg, ranges);
  atlas.Build();
  atlas.Clear();
  return 0;
}
