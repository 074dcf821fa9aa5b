// Reads scene and template files (JSON, see docs/scene-format.md) and builds their objects.
// Objects are built detached: no handler runs until the caller attaches them to the scene.
#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/files/content_reader.h"
#include "platform/log.h"
#include "platform/registry.h"
#include "platform/scene.h"

namespace bay {

// A file that can't be loaded. The message names the file and every problem found in it:
// object path, component, field and what was expected.
struct SceneDataError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class SceneLoader {
public:
  SceneLoader(std::string contentDir, Registry& registry, Log& log);
  ~SceneLoader();

  // The top-level objects of scene `name`, in file order. Throws SceneDataError.
  std::vector<std::unique_ptr<Object>> buildScene(Scene& scene, std::string_view name);
  // The root of template `t`. Throws SceneDataError.
  std::unique_ptr<Object> buildTemplate(Scene& scene, const Template& t);

  bool templateExists(std::string_view name) const;
  std::string scenePath(std::string_view name) const;
  std::string templatePath(std::string_view name) const;
  // Scene and template names are relative: letters, digits, "_", "-", and "/" between parts.
  static bool validName(std::string_view name);
  const std::string& contentDir() const { return content_.root(); }

private:
  struct Build;
  std::unique_ptr<Object> buildTemplateAt(Scene& scene, const Template& t, int depth, Build* outer);
  const nlohmann::json& readFile(const std::string& path);

  ContentReader content_;
  Registry& registry_;
  Log& log_;
  std::map<std::string, std::unique_ptr<nlohmann::json>, std::less<>> cache_;
};

}  // namespace bay
