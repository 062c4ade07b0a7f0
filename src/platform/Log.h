// The diagnostic log: plain text lines at three levels. Sinks receive every line;
// LogCapture collects lines for tests and removes itself when it goes out of scope.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace brim {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  using Sink = std::function<void(const LogLine&)>;

  static void Info(const std::string& text) { Write(LogLevel::Info, text); }
  static void Warning(const std::string& text) { Write(LogLevel::Warning, text); }
  static void Error(const std::string& text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, const std::string& text);

  // Returns an id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);

 private:
  struct Entry {
    int id;
    Sink sink;
  };
  static std::vector<Entry>& Sinks();
};

class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return lines_; }
  bool Contains(const std::string& fragment) const;
  bool Contains(LogLevel level, const std::string& fragment) const;
  int Count(const std::string& fragment) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<LogLine> lines_;
  int sinkId_;
};

const char* ToString(LogLevel level);

}  // namespace brim
