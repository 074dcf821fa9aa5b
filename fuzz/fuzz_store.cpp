// The settings store and its value codec. The first byte chooses:
//  - even: the rest is a run of set / delete operations on a fresh database, checked after each
//    one against a plain map through every typed getter, and again after reopening the file
//    (each value comes back bit for bit, a key read with another type's getter gives the default);
//  - odd: the rest is the bytes of a settings.db found on disk; opening it must give a working
//    store (persistent, or moved aside, or in memory) that reads, writes and reopens cleanly.
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <variant>

#include "engine/store/sqlite_store.h"

namespace fs = std::filesystem;

namespace {

constexpr std::int32_t kIntFallback = -424242;
constexpr float kFloatFallback = -4.25e7f;
const std::string kStringFallback = "(fallback)";

const std::string kKeys[] = {"coins",       "", "Level_1_star", "语言", std::string("nul\0key", 7), "a'; DROP --",
                             "KEY_LGS_XML", "k"};

struct Reader {
  const std::uint8_t* p;
  const std::uint8_t* end;
  bool more() const { return p < end; }
  std::uint8_t byte() { return p < end ? *p++ : 0; }
  std::uint32_t word() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = v << 8 | byte();
    return v;
  }
  std::string text() {
    std::size_t n = byte();
    std::string s;
    while (n-- && p < end) s.push_back(char(*p++));
    return s;
  }
};

using Value = std::variant<std::int32_t, std::uint32_t, std::string>;  // int, float bits, string

void check(const bay::Store& store, const std::string& key, const Value* v) {
  const std::int32_t i = store.getInt(key, kIntFallback);
  const float f = store.getFloat(key, kFloatFallback);
  const std::string s = store.getString(key, kStringFallback);
  const std::int32_t wantInt = v && v->index() == 0 ? std::get<0>(*v) : kIntFallback;
  const std::uint32_t wantFloat = v && v->index() == 1 ? std::get<1>(*v) : std::bit_cast<std::uint32_t>(kFloatFallback);
  const std::string wantString = v && v->index() == 2 ? std::get<2>(*v) : kStringFallback;
  if (i != wantInt || std::bit_cast<std::uint32_t>(f) != wantFloat || s != wantString) __builtin_trap();
  if (store.hasKey(key) != (v != nullptr)) __builtin_trap();
}

struct Folder {
  std::string path;
  Folder() {
    char pattern[] = "/tmp/bayline-fuzz-store-XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    path = pattern;
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

void operations(Reader in, bay::Log& log) {
  Folder folder;
  const std::string db = folder.path + "/settings.db";
  std::map<std::string, Value> model;
  {
    auto store = bay::SqliteStore::open(db, log);
    if (!store->persistent()) __builtin_trap();
    for (int n = 0; in.more() && n < 64; ++n) {
      const std::uint8_t op = in.byte();
      const std::string key = (op & 0x80) ? in.text() : kKeys[in.byte() % std::size(kKeys)];
      switch (op % 4) {
        case 0: {
          auto v = std::int32_t(in.word());
          store->setInt(key, v);
          model[key] = v;
        } break;
        case 1: {
          std::uint32_t bits = in.word();
          store->setFloat(key, std::bit_cast<float>(bits));
          model[key] = bits;
        } break;
        case 2: {
          std::string v = in.text();
          store->setString(key, v);
          model[key] = v;
        } break;
        default: store->deleteKey(key); model.erase(key);
      }
      auto it = model.find(key);
      check(*store, key, it == model.end() ? nullptr : &it->second);
    }
  }
  auto reopened = bay::SqliteStore::open(db, log);
  if (!reopened->persistent()) __builtin_trap();
  for (const auto& [key, value] : model) check(*reopened, key, &value);
  for (const std::string& key : kKeys)
    if (!model.count(key)) check(*reopened, key, nullptr);
}

void foundFile(const std::uint8_t* data, std::size_t size, bay::Log& log) {
  Folder folder;
  const std::string db = folder.path + "/settings.db";
  {
    std::ofstream out(db, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  bool persistent = false;
  {
    auto store = bay::SqliteStore::open(db, log);
    for (const std::string& key : kKeys) {
      store->getInt(key, kIntFallback);
      store->getFloat(key, kFloatFallback);
      store->getString(key, kStringFallback);
    }
    // Whatever was found, this run's writes read back.
    store->setInt("coins", 77);
    store->setString("plate", "B 12");
    Value coins = std::int32_t(77), plate = std::string("B 12");
    check(*store, "coins", &coins);
    check(*store, "plate", &plate);
    persistent = store->persistent();
  }
  if (persistent) {
    auto reopened = bay::SqliteStore::open(db, log);
    if (!reopened->persistent()) __builtin_trap();  // a file we saved into must open next time
    if (reopened->getInt("coins", kIntFallback) != 77) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bay::Log log;
  static bool quiet = (log.setEchoToStderr(false), true);
  (void)quiet;
  if (size == 0) return 0;
  if (data[0] % 2 == 0)
    operations(Reader{data + 1, data + size}, log);
  else
    foundFile(data + 1, size - 1, log);
  return 0;
}
