/*
 * Parses TOML into a toml++ table and answers typed lookups by dotted path. Text passes a nesting
 * check before it reaches the parser, and Load turns a failure of either into an empty Config, so
 * callers need no error path. The getters all resolve their path through At and, when the value
 * does not fit, log through Missing and fall back. Nothing changes the table after parsing, so
 * lookups may come in any order.
 */
#include "platform/config/Config.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cctype>
#include <sstream>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace brim {

// Holds the toml++ table here so that the header, and whoever includes it, does not need the
// library.
struct Config::Impl {
  toml::table table;
};

Config::Config() : impl_(std::make_unique<Impl>()) {}
// Defaulted here and not in the header because unique_ptr can delete an Impl only where the type
// is complete.
Config::~Config() = default;
// A moved-from Config has a null impl_, so no getter may be called on it until it is assigned
// again.
Config::Config(Config&&) noexcept = default;
Config& Config::operator=(Config&&) noexcept = default;

namespace {
// Deepest nesting a configuration may have: dotted keys ("a.b.c") and brackets. Real
// files use two or three levels; the TOML library recurses once per level of a dotted
// key, so a key thousands of levels deep would overflow the stack inside it.
constexpr int kMaxNesting = 64;

// The deepest dotted key or bracket nesting of a TOML text, outside strings and
// comments. A float's point ("1.5") counts as one level, which is harmless.
int NestingDepth(const std::string& t) {
  // One pass over the text, without building anything. "a.b.c = 1" has two dots and gives 2;
  // "[[skins]]" has two open brackets and gives 2. Dots and brackets are measured apart and the
  // larger count wins.
  int deepest = 0;
  int chain = 0;     // dots in the key being read
  int brackets = 0;  // open [ and {
  size_t i = 0;
  const size_t n = t.size();
  // Steps over a whole string, quotes included, so dots and brackets in a text value are not
  // counted. Three quotes in a row open a multi-line string, which only three can close.
  auto skipString = [&](char quote) {
    const bool multi = t.compare(i, 3, std::string(3, quote)) == 0;
    i += multi ? 3 : 1;
    while (i < n) {
      // Only double-quoted strings have escapes in TOML; in single quotes a backslash is an
      // ordinary character. Skipping two characters keeps \" from ending the string, and a jump
      // past the end just stops the loop.
      if (quote == '"' && t[i] == '\\') {
        i += 2;
        continue;
      }
      if (multi ? t.compare(i, 3, std::string(3, quote)) == 0 : t[i] == quote) {
        i += multi ? 3 : 1;
        return;
      }
      if (!multi && t[i] == '\n') return;  // an unclosed string: the parser reports it
      ++i;
    }
  };
  while (i < n) {
    const char c = t[i];
    if (c == '"' || c == '\'') {
      skipString(c);  // a quoted key segment continues the chain
      continue;
    }
    if (c == '#') {
      while (i < n && t[i] != '\n') ++i;
      chain = 0;
      continue;
    }
    if (c == '.') {
      deepest = std::max(deepest, ++chain);
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++brackets);
      // Keys inside the bracket start a chain of their own.
      chain = 0;
    } else if (c == ']' || c == '}') {
      // Held at 0, so a stray closing bracket cannot hide the depth of what follows.
      brackets = std::max(0, brackets - 1);
      chain = 0;
    } else if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == ' ' ||
                 c == '\t')) {
      // Whatever cannot belong to a dotted key ends the chain, such as "=", a comma or a line
      // break. Spaces and tabs do not, since TOML allows "a . b".
      chain = 0;
    }
    ++i;
  }
  return deepest;
}
}  // namespace

std::optional<Config> Config::Parse(const std::string& text, const std::string& sourceName) {
  // Has to come before toml::parse, which is where the recursion happens. A depth of 64 is still
  // read, 65 is refused.
  if (const int depth = NestingDepth(text); depth > kMaxNesting) {
    Log::Error("config " + sourceName + " nests " + std::to_string(depth) +
               " levels deep (at most " + std::to_string(kMaxNesting) + "); not read");
    return std::nullopt;
  }
  Config c;
  try {
    c.impl_->table = toml::parse(text, sourceName);
  } catch (const toml::parse_error& e) {
    std::ostringstream msg;
    msg << "config " << sourceName << " is broken at line " << e.source().begin.line << ": "
        << e.description();
    Log::Error(msg.str());
    return std::nullopt;
  }
  c.source_ = sourceName;
  return c;
}

Config Config::Load(const Resources& resources, const std::string& name) {
  const auto text = resources.ReadText("config", name, ".toml");
  if (!text) {
    Log::Error("config " + name + ".toml not found; the built-in values are used");
    Config empty;
    // Named even though it is empty, so the warnings of later lookups still say which file was
    // meant.
    empty.source_ = name + ".toml";
    return empty;
  }
  auto parsed = Parse(*text, name + ".toml");
  if (!parsed) {
    Log::Error("config " + name + ".toml cannot be read; the built-in values are used");
    Config empty;
    empty.source_ = name + ".toml";
    return empty;
  }
  if (parsed->impl_->table.empty())
    Log::Error("config " + name + ".toml is empty; the built-in values are used");
  // Config can only be moved, as it owns its Impl through a unique_ptr.
  return std::move(*parsed);
}

namespace {
// A path that leads nowhere gives an empty view and not an error, so the getters treat an absent
// value and a mistyped one alike.
toml::node_view<const toml::node> At(const toml::table& t, const std::string& path) {
  return toml::node_view<const toml::node>(t).at_path(path);
}

void Missing(const std::string& source, const std::string& path, const char* want) {
  Log::Warning("config " + source + ": " + path + " is not a " + want + "; using the default");
}
}  // namespace

bool Config::Has(const std::string& path) const {
  return static_cast<bool>(At(impl_->table, path));
}

// The getters take a value only when it is of the type asked for: toml++'s value<T>()
// would also turn true into 1 or 3.7 into 3.
std::string Config::GetString(const std::string& path, const std::string& def) const {
  if (auto v = At(impl_->table, path).value_exact<std::string>()) return *v;
  Missing(source_, path, "string");
  return def;
}

int Config::GetInt(const std::string& path, int def) const {
  if (auto v = At(impl_->table, path).value_exact<int64_t>()) {
    // TOML integers have 64 bits. 3000000000 is above INT32_MAX (2147483647), so it falls through
    // to the warning and the default and is not cut to a wrong number.
    if (*v >= INT32_MIN && *v <= INT32_MAX) return static_cast<int>(*v);
  }
  Missing(source_, path, "32-bit integer");
  return def;
}

float Config::GetFloat(const std::string& path, float def) const {
  auto node = At(impl_->table, path);
  if (auto v = node.value_exact<double>()) return static_cast<float>(*v);
  // Lets a price written as 7 read as 7.0; the exact double lookup above does not accept an
  // integer.
  if (auto v = node.value_exact<int64_t>()) return static_cast<float>(*v);
  Missing(source_, path, "number");
  return def;
}

bool Config::GetBool(const std::string& path, bool def) const {
  if (auto v = At(impl_->table, path).value_exact<bool>()) return *v;
  Missing(source_, path, "boolean");
  return def;
}

std::vector<std::string> Config::GetStrings(const std::string& path) const {
  std::vector<std::string> out;
  const toml::array* arr = At(impl_->table, path).as_array();
  if (!arr) {
    Missing(source_, path, "list of strings");
    return out;
  }
  for (const auto& n : *arr) {
    const auto v = n.value_exact<std::string>();
    if (!v) {
      // Drops the elements already collected too: a shortened list would shift the indexes of
      // those after the bad one.
      Missing(source_, path, "list of strings");
      return {};
    }
    out.push_back(*v);
  }
  return out;
}

std::vector<int> Config::GetInts(const std::string& path) const {
  std::vector<int> out;
  const toml::array* arr = At(impl_->table, path).as_array();
  if (!arr) {
    Missing(source_, path, "list of integers");
    return out;
  }
  for (const auto& n : *arr) {
    const auto v = n.value_exact<int64_t>();
    if (!v || *v < INT32_MIN || *v > INT32_MAX) {
      Missing(source_, path, "list of 32-bit integers");
      return {};
    }
    out.push_back(static_cast<int>(*v));
  }
  return out;
}

int Config::GetAmount(const std::string& path, int def) const {
  const int v = GetInt(path, def);
  // A missing or mistyped value has already been warned about in GetInt and arrives here as def. A
  // stored -5 with a default of 10 is warned about below and gives 10.
  if (v >= 0) return v;
  Log::Warning("config " + source_ + ": " + path + " is " + std::to_string(v) +
               ", below 0; using the default " + std::to_string(def));
  return def;
}

std::vector<std::string> Config::Keys(const std::string& path) const {
  std::vector<std::string> keys;
  const toml::table* table = path.empty() ? &impl_->table : At(impl_->table, path).as_table();
  // No warning here, unlike the typed getters: a path that is absent or no table just has no keys.
  if (!table) return keys;
  for (const auto& [key, node] : *table) keys.emplace_back(key.str());
  return keys;
}

int Config::Count(const std::string& path) const {
  const toml::array* arr = At(impl_->table, path).as_array();
  // Also silent, with 0 for anything but an array, so a loop up to Count simply does not run.
  // Elements are counted whatever their type.
  return arr ? static_cast<int>(arr->size()) : 0;
}

}  // namespace brim
