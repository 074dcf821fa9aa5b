// The settings store: typed keys that survive the program, crashes and power loss.
// Every set or delete is durable when it returns; there is no save step.
// A key holds one value of one type; reading it with another type's getter returns the default.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace bay {

class Store {
public:
  virtual ~Store() = default;

  virtual std::int32_t getInt(std::string_view key, std::int32_t fallback = 0) const = 0;
  virtual float getFloat(std::string_view key, float fallback = 0.0f) const = 0;
  virtual std::string getString(std::string_view key, std::string_view fallback = "") const = 0;

  virtual void setInt(std::string_view key, std::int32_t value) = 0;
  virtual void setFloat(std::string_view key, float value) = 0;
  virtual void setString(std::string_view key, std::string_view value) = 0;

  virtual bool hasKey(std::string_view key) const = 0;
  virtual void deleteKey(std::string_view key) = 0;

  // False when this run keeps its settings in memory only (the file can't be written): every
  // change is lost when the game quits, and the player is told so.
  virtual bool persistent() const { return true; }
  // The system is ending the app: everything saved is put in its file and the file let go. A
  // read or write after it opens the file again.
  virtual void close() {}
};

}  // namespace bay
