/*
 * Decides the display language once, from the system's preferred locales, and pushes it into the
 * bilingual components after each scene load. The static mLanguage is the shared state: labels
 * read it when they are enabled, and numberInLanguage reads it to pick a format.
 */
#include "language/language_manager.h"

#include "language/bilingual_image.h"
#include "language/bilingual_text.h"
#include "platform/locale.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/scene.h"

namespace bay {

Language LanguageManager::languageFor(const std::vector<std::string>& locales) {
  // The empty check comes first because front() on an empty vector is undefined; no locales means
  // English.
  return !locales.empty() && isChineseLocale(locales.front()) ? Language::Chinese : Language::English;
}

void LanguageManager::applyTo(const Scene& scene, Language language) {
  for (auto* c : scene.findComponents<BilingualImage>(true)) c->ChangLanguage(language);
  for (auto* c : scene.findComponents<BilingualText>(true)) c->ChangLanguage(language);
  for (auto* c : scene.findComponents<BilingualText3D>(true)) c->ChangLanguage(language);
}

void LanguageManager::onCreated() {
  // A later manager removes its own object before it touches the shared state, so the first
  // decision stands.
  if (decided_) {
    scene().destroy(&object());
    return;
  }
  decided_ = true;
  instance_ = this;
  scene().keepAcrossLoads(&object());
  mLanguage = int(Language::English);
  mLanguage = int(languageFor(locales().preferredLocales()));
}

void LanguageManager::onSceneLoaded() {
  if (instance_ == this) applyTo(scene(), Language(mLanguage));
}

void LanguageManager::onDestroyed() {
  // Only a program shutting down (or a test's world going) takes the deciding manager away;
  // the next world decides again.
  if (instance_ != this) return;
  instance_ = nullptr;
  // Left true, this would make the next world's first manager destroy itself in onCreated.
  decided_ = false;
}

std::string bilingualText(std::string_view chinese, std::string_view english, Language language) {
  std::string_view from = language == Language::Chinese ? chinese : english;
  std::string out;
  out.reserve(from.size());
  // The text a\nb*c, with the backslash and n written out, becomes three lines; a backslash before
  // any other character, or at the end, is copied.
  for (std::size_t i = 0; i < from.size(); ++i) {
    if (from[i] == '*')
      out += '\n';
    else if (from[i] == '\\' && i + 1 < from.size() && from[i + 1] == 'n')
      out += '\n', ++i;
    else
      out += from[i];
  }
  return out;
}

std::string numberInLanguage(const std::string& english, const std::string& chinese, std::string_view slot,
                             long long n) {
  std::string s = LanguageManager::mLanguage == 1 ? chinese : english;
  // Only the first slot is filled: "{n}/{n}" with 3 gives "3/{n}". A format without the slot comes
  // back unchanged.
  if (auto at = s.find(slot); at != std::string::npos) s.replace(at, slot.size(), std::to_string(n));
  return s;
}

}  // namespace bay
