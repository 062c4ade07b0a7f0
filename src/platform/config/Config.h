// A scene's configuration file (TOML): texts of both languages, prices, counts and
// lists, read by dotted path ("texts.introStartButtonTextKor"). A missing or mistyped
// value reads as the given default and leaves a warning line naming the file and path:
// true is no integer, 3.5 no integer, 7 no string. A list with one element of the wrong
// type reads as an empty list. An integer also reads as a float.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brim {

class Resources;

class Config {
 public:
  Config();
  ~Config();
  Config(Config&&) noexcept;
  Config& operator=(Config&&) noexcept;

  // Parses TOML text; on a syntax error gives nothing and logs the error with its place.
  static std::optional<Config> Parse(const std::string& text, const std::string& sourceName);
  // Reads config/<name>.toml from the resources; an empty Config (all defaults) with an
  // error line naming the file when it is missing, broken or empty.
  static Config Load(const Resources& resources, const std::string& name);

  bool Has(const std::string& path) const;
  std::string GetString(const std::string& path, const std::string& def = "") const;
  int GetInt(const std::string& path, int def = 0) const;
  float GetFloat(const std::string& path, float def = 0.0f) const;
  bool GetBool(const std::string& path, bool def = false) const;
  std::vector<std::string> GetStrings(const std::string& path) const;
  std::vector<int> GetInts(const std::string& path) const;
  // A price, reward or count: an integer ≥ 0; a value below 0 reads as the default, with
  // a warning naming the file, the path and the value.
  int GetAmount(const std::string& path, int def) const;
  // The keys of a table ("Machine"; "" the top level), in the file's order.
  std::vector<std::string> Keys(const std::string& path) const;
  // Number of tables in an array of tables ("skins"), to read "skins[3].price".
  int Count(const std::string& path) const;

  const std::string& sourceName() const { return source_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string source_;
};

}  // namespace brim
