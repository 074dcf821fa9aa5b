// The system's preferred languages as SDL reads them from the desktop's settings.
#include "engine/input/sdl_locales.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace bay::test {
namespace {

// Sets an environment variable for the test's length.
class ScopedEnv {
public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(SdlLocales, ReadsTheDesktopLanguageAsATag) {
  ScopedEnv all("LC_ALL", nullptr), messages("LC_MESSAGES", nullptr), language("LANGUAGE", nullptr);
  {
    ScopedEnv lang("LANG", "zh_TW.UTF-8");
    auto tags = SdlLocales().preferredLocales();
    ASSERT_FALSE(tags.empty());
    EXPECT_EQ(tags.front(), "zh-TW");
  }
  {
    ScopedEnv lang("LANG", "fr_FR.UTF-8");
    auto tags = SdlLocales().preferredLocales();
    ASSERT_FALSE(tags.empty());
    EXPECT_EQ(tags.front(), "fr-FR");
  }
}

}  // namespace
}  // namespace bay::test
