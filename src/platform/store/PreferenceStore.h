// The persistent key-value store: 32-bit integers and strings by key. A missing key,
// or a key holding the other type, reads as the given default; a stored value that
// cannot be read as asked leaves a warning line naming the key and the value. Every
// set is durable when it returns true; a set that returns false changed nothing and
// left an error line.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace brim {

// Writes that belong together: the store keeps all of them or none (Commit).
class StoreBatch {
 public:
  struct Write {
    enum class Kind { Int, String, Delete };
    Kind kind = Kind::Int;
    std::string key;
    int32_t intValue = 0;
    std::string stringValue;
  };

  StoreBatch& SetInt(const std::string& key, int32_t value);
  StoreBatch& SetString(const std::string& key, const std::string& value);
  StoreBatch& DeleteKey(const std::string& key);

  const std::vector<Write>& writes() const { return writes_; }
  bool empty() const { return writes_.empty(); }

 private:
  std::vector<Write> writes_;
};

class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;
  virtual int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const = 0;
  virtual bool SetInt(const std::string& key, int32_t value) = 0;
  virtual std::string GetString(const std::string& key,
                                const std::string& defaultValue = "") const = 0;
  virtual bool SetString(const std::string& key, const std::string& value) = 0;
  virtual bool HasKey(const std::string& key) const = 0;
  virtual bool DeleteKey(const std::string& key) = 0;
  virtual bool DeleteAll() = 0;
  // The batch's writes in one transaction, in order: true when all of them are durable;
  // false, with an error line, when none of them was stored.
  virtual bool Commit(const StoreBatch& batch) = 0;

  // A read-modify-write as one transaction, so that a change computed from stored values
  // is neither lost nor doubled by another copy of the game writing the same keys at the
  // same time: `change` reads through `now` (the store inside the transaction) and puts
  // its writes in `batch`. True when the writes are durable (or there were none); false,
  // with an error line, when the store refused and nothing changed. A store only one
  // process can reach keeps this default: read, then commit.
  using Change = std::function<void(const PreferenceStore& now, StoreBatch& batch)>;
  virtual bool Update(const Change& change) {
    StoreBatch batch;
    change(*this, batch);
    return Commit(batch);
  }
};

inline StoreBatch& StoreBatch::SetInt(const std::string& key, int32_t value) {
  writes_.push_back({Write::Kind::Int, key, value, {}});
  return *this;
}

inline StoreBatch& StoreBatch::SetString(const std::string& key, const std::string& value) {
  writes_.push_back({Write::Kind::String, key, 0, value});
  return *this;
}

inline StoreBatch& StoreBatch::DeleteKey(const std::string& key) {
  writes_.push_back({Write::Kind::Delete, key, 0, {}});
  return *this;
}

}  // namespace brim
