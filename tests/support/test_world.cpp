/*
 * Assembles an engine for tests and delivers contacts they queue by hand. Construction runs in a
 * fixed order: component types, content folder, optional store, engine, then the subsystems built
 * on that engine. The stub physics hands queued contacts to the components of the object they
 * name.
 */
#include "support/test_world.h"

#include <filesystem>

#include "art/game_art.h"
#include "engine/host/engine_registry.h"
#include "engine/store/sqlite_store.h"
#include "platform/component.h"
#include "support/source_tree.h"

namespace bay::test {

void StubPhysics::deliverContacts() {
  // The batch is taken out first, so a contact queued by a handler waits for the next delivery
  // instead of growing the vector being walked.
  auto batch = std::move(queued);
  queued.clear();
  for (auto& q : batch) {
    Contact c;
    c.other = q.other;
    for (auto& comp : q.self->components())
      if (comp->isActiveAndEnabled()) {
        if (q.trigger)
          comp->onTriggerEnter(c);
        else
          comp->onCollisionEnter(c);
      }
  }
}

// `content` is declared before `contentDir`, so the temporary path is ready to be copied here.
TestWorld::TestWorld(Setup setup) : contentDir(setup.contentDir.empty() ? content.path() : setup.contentDir) {
  log.setEchoToStderr(false);
  registerEngineTypes(registry);
  if (setup.registerTypes) setup.registerTypes(registry);
  if (setup.contentDir.empty()) {
    content.write("scenes/empty.json", R"({"objects": []})");
    // The game's font, from the shipped content: text draws as the game draws it.
    std::filesystem::create_directory_symlink(shippedContent() / "fonts", content.file("fonts"));
  }
  Engine::Options options;
  options.contentDir = contentDir;
  // Without a store the pointer stays null, and that null is what the engine is given.
  if (setup.withStore)
    store = SqliteStore::open(setup.settingsFile ? setup.settingsFile(data) : data.file("settings.db"), log);
  engine = std::make_unique<Engine>(options, registry, log, store.get());
  engine->addSystem(physics);  // the stub steps and delivers before the real world
  Subsystems::Options& parts = setup.parts;
  // Set whatever the caller passed: the subsystems use this world's own physics. The data folder
  // is filled in only when left empty, so a test can name another.
  parts.physics = &physicsWorld;
  if (parts.dataDir.empty()) parts.dataDir = data.path();
  if (parts.renderer) parts.renderer->contentDir = contentDir;
  subsystems = std::make_unique<Subsystems>(*engine, parts);
  registerGameArt(engine->audio());  // scenes may draw the game's meshes and play its clips
}

TestWorld::~TestWorld() {
  // The subsystems were built on a reference to the engine, so they go first; the store, registry
  // and physics, declared earlier, outlive both.
  subsystems.reset();
  engine.reset();
}

bool TestWorld::logged(const std::string& text) const {
  for (auto& l : log.lines())
    if (l.text.find(text) != std::string::npos) return true;
  return false;
}

std::vector<std::string> TestWorld::requests() const {
  std::vector<std::string> out;
  for (auto& r : engine->publisher().requests()) out.push_back(r.method + " " + r.argument);
  return out;
}

}  // namespace bay::test
