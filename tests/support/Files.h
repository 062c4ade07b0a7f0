// Whole files read by the tests (an unreadable file reads as empty).
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace brim::test {

inline std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace brim::test
