/*
 * Passes each log line to the registered sinks in the order they were added, before Write returns.
 * LogCapture is one such sink: it registers on construction, appends lines to its own list and
 * unregisters by id when destroyed.
 */
#include "platform/Log.h"

namespace brim {

std::vector<Log::Entry>& Log::Sinks() {
  // Created on first use, so code running during static initialization can already log or add a
  // sink.
  static std::vector<Entry> sinks;
  return sinks;
}

void Log::Write(LogLevel level, const std::string& text) {
  const LogLine line{level, text};
  // A sink may add or remove sinks; walk a copy.
  const std::vector<Entry> sinks = Sinks();
  // Because of the copy, a sink removed during this loop still gets the current line, and one
  // added gets only later lines.
  for (const Entry& e : sinks) e.sink(line);
}

int Log::AddSink(Sink sink) {
  static int nextId = 1;
  const int id = nextId++;
  Sinks().push_back({id, std::move(sink)});
  return id;
}

void Log::RemoveSink(int id) {
  auto& sinks = Sinks();
  for (auto it = sinks.begin(); it != sinks.end(); ++it) {
    if (it->id == id) {
      sinks.erase(it);
      return;
    }
  }
}

LogCapture::LogCapture() {
  sinkId_ = Log::AddSink([this](const LogLine& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() { Log::RemoveSink(sinkId_); }

bool LogCapture::Contains(const std::string& fragment) const { return Count(fragment) > 0; }

bool LogCapture::Contains(LogLevel level, const std::string& fragment) const {
  for (const LogLine& l : lines_)
    if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
  return false;
}

int LogCapture::Count(const std::string& fragment) const {
  int n = 0;
  for (const LogLine& l : lines_)
    if (l.text.find(fragment) != std::string::npos) ++n;
  return n;
}

const char* ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

}  // namespace brim
