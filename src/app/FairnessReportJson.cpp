// Reading a report back from the JSON that FairnessReport::ToJson writes: a small,
// strict JSON reader (objects, arrays, numbers, strings, literals) and the members a
// merge needs. Anything malformed gives a reason, never undefined behaviour.
#include <cmath>
#include <cstdlib>
#include <memory>
#include <utility>

#include "app/FairnessReport.h"

namespace brim {

namespace {

struct JsonValue {
  enum class Kind { Null, Bool, Number, String, Array, Object } kind = Kind::Null;
  double number = 0.0;
  std::string text;
  std::vector<JsonValue> items;
  std::vector<std::pair<std::string, JsonValue>> members;

  const JsonValue* Member(const std::string& name) const {
    for (const auto& [key, value] : members)
      if (key == name) return &value;
    return nullptr;
  }
};

class JsonReader {
 public:
  explicit JsonReader(const std::string& text) : s_(text) {}

  bool Read(JsonValue& out, std::string& error) {
    if (!Value(out, 0) || (Space(), pos_ != s_.size())) {
      error = error_.empty() ? "unexpected text at offset " + std::to_string(pos_) : error_;
      return false;
    }
    return true;
  }

 private:
  static constexpr int kMaxDepth = 32;

  void Space() {
    while (pos_ < s_.size() &&
           (s_[pos_] == ' ' || s_[pos_] == '\n' || s_[pos_] == '\r' || s_[pos_] == '\t'))
      ++pos_;
  }
  bool Fail(const std::string& why) {
    if (error_.empty()) error_ = why + " at offset " + std::to_string(pos_);
    return false;
  }
  bool Literal(const char* word) {
    const std::string w(word);
    if (s_.compare(pos_, w.size(), w) != 0) return Fail("unknown literal");
    pos_ += w.size();
    return true;
  }
  bool String(std::string& out) {
    ++pos_;  // the opening quote
    while (pos_ < s_.size() && s_[pos_] != '"') {
      char c = s_[pos_++];
      if (c == '\\') {
        if (pos_ >= s_.size()) break;
        c = s_[pos_++];
        if (c == 'n')
          c = '\n';
        else if (c == 't')
          c = '\t';
        else if (c != '"' && c != '\\' && c != '/')
          return Fail("unsupported escape");
      }
      out += c;
    }
    if (pos_ >= s_.size()) return Fail("unterminated string");
    ++pos_;
    return true;
  }
  bool Number(double& out) {
    const char* start = s_.c_str() + pos_;
    char* end = nullptr;
    out = std::strtod(start, &end);
    if (end == start || !std::isfinite(out)) return Fail("bad number");
    pos_ += static_cast<size_t>(end - start);
    return true;
  }
  bool Value(JsonValue& out, int depth) {
    if (depth > kMaxDepth) return Fail("nested too deeply");
    Space();
    if (pos_ >= s_.size()) return Fail("unexpected end");
    const char c = s_[pos_];
    if (c == '{' || c == '[') {
      const bool object = c == '{';
      out.kind = object ? JsonValue::Kind::Object : JsonValue::Kind::Array;
      ++pos_;
      Space();
      if (pos_ < s_.size() && s_[pos_] == (object ? '}' : ']')) {
        ++pos_;
        return true;
      }
      for (;;) {
        Space();
        JsonValue item;
        if (object) {
          std::string key;
          if (pos_ >= s_.size() || s_[pos_] != '"' || !String(key))
            return Fail("expected a member name");
          Space();
          if (pos_ >= s_.size() || s_[pos_++] != ':') return Fail("expected ':'");
          if (!Value(item, depth + 1)) return false;
          out.members.emplace_back(std::move(key), std::move(item));
        } else {
          if (!Value(item, depth + 1)) return false;
          out.items.push_back(std::move(item));
        }
        Space();
        if (pos_ >= s_.size()) return Fail("unexpected end");
        const char next = s_[pos_++];
        if (next == ',') continue;
        if (next == (object ? '}' : ']')) return true;
        return Fail("expected ',' or a closing bracket");
      }
    }
    if (c == '"') {
      out.kind = JsonValue::Kind::String;
      return String(out.text);
    }
    if (c == 't' || c == 'f') {
      out.kind = JsonValue::Kind::Bool;
      out.number = c == 't';
      return Literal(c == 't' ? "true" : "false");
    }
    if (c == 'n') return Literal("null");
    out.kind = JsonValue::Kind::Number;
    return Number(out.number);
  }

  const std::string& s_;
  size_t pos_ = 0;
  std::string error_;
};

bool NumberMember(const JsonValue& doc, const char* name, double& out, std::string& error) {
  const JsonValue* v = doc.Member(name);
  if (!v || v->kind != JsonValue::Kind::Number) {
    error = std::string("no number \"") + name + "\"";
    return false;
  }
  out = v->number;
  return true;
}

bool WholeNumber(const JsonValue& v, int& out) {
  if (v.kind != JsonValue::Kind::Number || v.number != std::floor(v.number) ||
      std::fabs(v.number) > 1e9)
    return false;
  out = static_cast<int>(v.number);
  return true;
}

}  // namespace

std::optional<FairnessReport> FairnessReport::FromJson(const std::string& json, double& wallSeconds,
                                                       double& gameSeconds, std::string& error) {
  JsonValue doc;
  if (!JsonReader(json).Read(doc, error)) return std::nullopt;
  if (doc.kind != JsonValue::Kind::Object) {
    error = "not a JSON object";
    return std::nullopt;
  }
  double faults = 0.0;
  if (!NumberMember(doc, "faults", faults, error) ||
      !NumberMember(doc, "wall_s", wallSeconds, error) ||
      !NumberMember(doc, "game_s", gameSeconds, error))
    return std::nullopt;
  const JsonValue* runs = doc.Member("runs");
  const JsonValue* list = doc.Member("draw_list");
  if (!runs || runs->kind != JsonValue::Kind::Array || !list ||
      list->kind != JsonValue::Kind::Array) {
    error = "no \"runs\" and \"draw_list\" arrays";
    return std::nullopt;
  }
  FairnessReport report;
  size_t at = 0;
  for (const JsonValue& run : runs->items) {
    int length = 0;
    if (!WholeNumber(run, length) || length < 0 ||
        static_cast<size_t>(length) > list->items.size() - at) {
      error = "\"runs\" does not match \"draw_list\"";
      return std::nullopt;
    }
    report.StartRun();
    for (int i = 0; i < length; ++i, ++at) {
      const JsonValue& item = list->items[at];
      DrawRecord draw;
      bool ok = item.kind == JsonValue::Kind::Array && item.items.size() == 8;
      for (size_t k = 0; ok && k < 6; ++k) ok = WholeNumber(item.items[k], draw.mainNumbers[k]);
      ok = ok && WholeNumber(item.items[6], draw.bonus) &&
           item.items[7].kind == JsonValue::Kind::Number;
      if (!ok) {
        error = "draw " + std::to_string(at + 1) + " is not six numbers, a bonus and a duration";
        return std::nullopt;
      }
      draw.gameSeconds = item.items[7].number;
      report.Add(draw);
    }
  }
  if (at != list->items.size()) {
    error = "\"runs\" does not match \"draw_list\"";
    return std::nullopt;
  }
  if (faults < 0 || faults > 1e9) {
    error = "bad \"faults\"";
    return std::nullopt;
  }
  report.faults_ = static_cast<int>(faults);
  return report;
}

}  // namespace brim
