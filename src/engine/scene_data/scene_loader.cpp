/*
 * Builds detached objects from JSON scene and template files, in two passes. The first creates the
 * objects, children and components of a file, building the templates it names on the way, and only
 * notes which component fields are to be set; the second sets them, when references between
 * objects can be resolved. A Build holds the state of one file, and the Builds of nested templates
 * hang under that of the file using them. Problems are collected along the way and thrown together
 * as one SceneDataError, so a caller gets either the finished objects or the full list.
 */
#include "engine/scene_data/scene_loader.h"

#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/access.h"
#include "platform/component.h"

namespace bay {

using nlohmann::json;

namespace {

constexpr int kMaxTemplateDepth = 16;

// buildObject reports any key not listed here, so a new one has to be added both here and there.
const std::set<std::string, std::less<>> kObjectKeys = {
    "name", "tag", "active", "position", "rotation", "scale", "keepAcrossLoads", "components", "children", "template"};

std::string keyList(const std::set<std::string, std::less<>>& keys) {
  std::string s;
  for (auto& k : keys) s += (s.empty() ? "" : ", ") + k;
  return s;
}

// A nested file's message inside its parent's: its lines one step further in.
std::string indented(std::string text) {
  // Each search starts past the newline just handled. Every level of nesting indents again, so a
  // problem two templates down ends up four spaces further in than in its own message.
  for (std::size_t i = text.find('\n'); i != std::string::npos; i = text.find('\n', i + 1)) text.insert(i + 1, "  ");
  return text;
}

std::string jsonKind(const json& j) {
  switch (j.type()) {
    case json::value_t::object: return "an object {...}";
    case json::value_t::array: return "a list";
    case json::value_t::string: return "a text";
    case json::value_t::boolean: return "true or false";
    case json::value_t::null: return "null";
    default: return "a number";
  }
}

// JSON to the loose value a field codec reads. Objects have no field type: they are reported.
bool toDataValue(const json& j, DataValue& out) {
  switch (j.type()) {
    case json::value_t::null: out.v = nullptr; return true;
    case json::value_t::boolean: out.v = j.get<bool>(); return true;
    // Every number becomes a double; whole numbers stay exact up to 2^53.
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float: out.v = j.get<double>(); return true;
    case json::value_t::string: out.v = j.get<std::string>(); return true;
    case json::value_t::array: {
      DataValue::List list;
      for (auto& e : j) {
        DataValue d;
        // One object anywhere inside a list fails the whole list, and `out` is left as it was.
        if (!toDataValue(e, d)) return false;
        list.push_back(std::move(d));
      }
      out.v = std::move(list);
      return true;
    }
    default: return false;
  }
}

}  // namespace

// One file being built: its objects, the fields still to set, and the problems found.
struct SceneLoader::Build final : RefResolver {
  SceneLoader& loader;
  Scene& scene;
  std::string title;  // scene "x" or template "x"
  std::string file;
  std::string templateName;  // empty for a scene
  // 0 for a scene or a template built on its own, one more for each template inside another.
  int depth;
  // Not owned: the outer build owns this one through its `nested` list.
  Build* outer;  // the file this template is built into, if any
  std::vector<std::string> errors;
  // Top-level objects under the names this file gives them (a template entry may rename its root).
  std::vector<std::pair<std::string, Object*>> roots;
  // Templates built into this file; their fields are set with this file's.
  std::vector<std::unique_ptr<Build>> nested;
  struct PendingFields {
    Component* component;
    const ComponentType* type;
    // Points into the document held by the loader's cache, which has to keep it until setFields
    // has run.
    const json* data;
    std::string where;  // object "A/B": component "T"
  };
  std::vector<PendingFields> pending;

  Build(SceneLoader& l, Scene& s, std::string title, std::string f, std::string tmpl, int d, Build* o)
      : loader(l),
        scene(s),
        title(std::move(title)),
        file(std::move(f)),
        templateName(std::move(tmpl)),
        depth(d),
        outer(o) {}
  bool isTemplate() const { return !templateName.empty(); }

  void error(const std::string& where, const std::string& what) {
    errors.push_back(where.empty() ? what : where + ": " + what);
  }

  Object* object(std::string_view path) override {
    std::string_view p = path;
    // A leading slash is optional: "/Car/Wheel" and "Car/Wheel" both look for a root "Car" and
    // then its child "Wheel".
    if (!p.empty() && p.front() == '/') p.remove_prefix(1);
    std::size_t slash = p.find('/');
    std::string_view head = p.substr(0, slash);
    for (auto& [rootName, r] : roots)
      if (rootName == head) {
        // Roots may share a name, so one without the wanted child doesn't end the search.
        Object* o = slash == std::string_view::npos ? r : r->child(p.substr(slash + 1));
        if (o) return o;
      }
    // A template may point at objects of the scene it is built into: the file it is nested in,
    // or the running scene. A scene only at the objects that live on from the scene before it.
    if (outer) return outer->object(path);
    if (Object* o = scene.findPath(p); o && (isTemplate() || scene.findPath(head)->keptAcrossLoads())) return o;
    throw FieldError("no object \"" + std::string(path) + "\" in this file");
  }

  void checkTemplate(std::string_view name) override {
    // Only the name and the presence of the file are checked; mistakes inside the template show up
    // when it is built.
    if (!validName(name) || !loader.templateExists(name))
      throw FieldError("no template \"" + std::string(name) + "\" (looked for " + loader.templatePath(name) + ")");
  }

  std::string typeName(std::type_index type) override {
    const ComponentType* t = loader.registry_.find(type);
    return t ? t->name : type.name();
  }

  // True only if the key is there and reads well. Otherwise `out` is untouched and the caller
  // skips its setter, so the object keeps the value it had, perhaps from its template; a bad value
  // is also reported.
  template <class V>
  bool readVec(const json& j, const char* key, const std::string& where, V& out) {
    if (!j.contains(key)) return false;
    DataValue d;
    try {
      if (!toDataValue(j[key], d))
        throw FieldError("expected " + FieldCodec<V>::expected() + ", found " + jsonKind(j[key]));
      out = FieldCodec<V>::fromData(d, *this);
      return true;
    } catch (const FieldError& e) {
      error(where, std::string("\"") + key + "\": " + e.what());
      return false;
    }
  }

  // Builds entry `index` of a list of objects, and its children, detached. Returns null if it
  // can't be built at all.
  std::unique_ptr<Object> buildObject(const json& j, const std::string& parentPath, Object* parent, std::size_t index) {
    // Until the name is known, messages go by position, counted from 1. Every null returned below
    // has its error recorded first, so callers just leave the entry out.
    std::string where =
        "object #" + std::to_string(index + 1) + (parentPath.empty() ? "" : " under \"" + parentPath + "\"");
    if (!j.is_object()) {
      error(where, "expected an object {...}, found " + jsonKind(j));
      return nullptr;
    }
    std::string name;
    if (j.contains("name")) {
      if (!j["name"].is_string()) {
        error(where, "\"name\": expected a text, found " + jsonKind(j["name"]));
        return nullptr;
      }
      name = j["name"].get<std::string>();
      where = "object \"" + (parentPath.empty() ? name : parentPath + "/" + name) + "\"";
    } else if (!j.contains("template")) {
      error(where, "\"name\": missing (needed unless \"template\" is given)");
      return nullptr;
    }

    std::unique_ptr<Object> obj;
    if (j.contains("template")) {
      const json& t = j["template"];
      if (!t.is_string()) {
        error(where, "\"template\": expected the name of a template, found " + jsonKind(t));
        return nullptr;
      }
      const std::string tname = t.get<std::string>();
      std::string chain = tname;
      // Walks outwards through the templates being built. If A holds B and B holds A, the chain
      // grows from "A" to "B > A" to "A > B > A", where the name matches. It stops at a scene,
      // which no template can contain.
      for (Build* b = this; b && b->isTemplate(); b = b->outer) {
        chain = b->templateName + " > " + chain;
        if (b->templateName == tname) {
          error(where, "template \"" + tname + "\" contains itself (" + chain + ")");
          return nullptr;
        }
      }
      // Cycles are caught above, so this bounds long chains of different templates: in a scene,
      // sixteen may sit one inside another and a seventeenth is refused.
      if (depth >= kMaxTemplateDepth) {
        error(where, "templates nest deeper than " + std::to_string(kMaxTemplateDepth));
        return nullptr;
      }
      // A template that yields no object becomes one error of this file, and the entries after it
      // are still built and checked.
      try {
        obj = loader.buildTemplateAt(scene, Template{tname}, depth + 1, this);
      } catch (const SceneDataError& e) {
        error(where, "template \"" + tname + "\": " + indented(e.what()));
        return nullptr;
      }
      // The template's own build has already noted its root under the old name, so paths inside
      // the template file go on working after the rename.
      if (!name.empty()) obj->setName(name);
    } else {
      obj = SceneAccess(scene).newDetached(name);
    }
    // Worked out again from the object, since a template entry without a "name" takes its root's.
    std::string path = parentPath.empty() ? obj->name() : parentPath + "/" + obj->name();
    where = "object \"" + path + "\"";

    for (auto& [key, value] : j.items())
      if (!kObjectKeys.count(key)) error(where, "unknown key \"" + key + "\" (keys: " + keyList(kObjectKeys) + ")");

    // From here on the entry's keys are laid over what the template gave its root; a key left out
    // changes nothing. Mistakes are recorded and the rest of the entry is still read.
    if (j.contains("tag")) {
      if (j["tag"].is_string())
        obj->setTag(j["tag"].get<std::string>());
      else
        error(where, "\"tag\": expected a text, found " + jsonKind(j["tag"]));
    }
    if (j.contains("active")) {
      if (j["active"].is_boolean())
        obj->setActive(j["active"].get<bool>());
      else
        error(where, "\"active\": expected true or false, found " + jsonKind(j["active"]));
    }
    if (j.contains("keepAcrossLoads")) {
      // A template's root has no parent here either, so `parent` alone would not tell it from a
      // scene's top-level object. Elsewhere the key is refused even when false.
      if (isTemplate() || parent || !j["keepAcrossLoads"].is_boolean())
        error(where, "\"keepAcrossLoads\": only a top-level object of a scene may set it, to true or false");
      else if (j["keepAcrossLoads"].get<bool>())
        scene.keepAcrossLoads(obj.get());
    }
    Vec3 v;
    if (readVec(j, "position", where, v)) obj->transform().setLocalPosition(v);
    if (readVec(j, "rotation", where, v)) obj->transform().setLocalEulerAngles(v);
    // A single number scales all three axes: 2 becomes (2, 2, 2). Anything else goes to readVec,
    // which reports what it can't read.
    if (j.contains("scale") && j["scale"].is_number()) {
      float s = j["scale"].get<float>();
      obj->transform().setLocalScale(Vec3(s));
    } else if (readVec(j, "scale", where, v)) {
      obj->transform().setLocalScale(v);
    }

    if (j.contains("components")) {
      const json& comps = j["components"];
      if (!comps.is_array())
        error(where, "\"components\": expected a list, found " + jsonKind(comps));
      else
        for (const json& c : comps) addComponent(*obj, c, where);
    }
    if (j.contains("children")) {
      // A child is complete, with its own children, before it is attached. One that fails is
      // skipped, and the index still counts it, so messages give positions as in the file.
      const json& kids = j["children"];
      if (!kids.is_array())
        error(where, "\"children\": expected a list, found " + jsonKind(kids));
      else
        for (std::size_t i = 0; i < kids.size(); ++i)
          if (auto child = buildObject(kids[i], path, obj.get(), i))
            SceneAccess(scene).attach(std::move(child), obj.get());
    }
    // Returned even when there are errors: `pending` and `nested` may already point at this object
    // and its components, so it has to live until setFields is done.
    return obj;
  }

  void addComponent(Object& obj, const json& c, const std::string& where) {
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
      error(where, "a component must be an object {\"type\": \"Name\", fields...}");
      return;
    }
    std::string typeName = c["type"].get<std::string>();
    const ComponentType* type = loader.registry_.find(typeName);
    if (!type) {
      error(where, "unknown component type \"" + typeName + "\"");
      return;
    }
    // The component exists from here on, but with no field from the file: its fields may name
    // objects further down that aren't built yet.
    Component* comp = SceneAccess(scene).addComponent(obj, type->create(), type);
    pending.push_back({comp, type, &c, where + ": component \"" + typeName + "\""});
  }

  // Sets fields once every object of the file exists, so references can point anywhere in it.
  void setFields() {
    for (auto& p : pending) {
      for (auto& [key, value] : p.data->items()) {
        // Already used by addComponent to choose the type.
        if (key == "type") continue;
        // Taken for every component before its own fields are looked up, so a field registered as
        // "enabled" could not be reached from a file.
        if (key == "enabled") {
          if (value.is_boolean())
            p.component->setEnabled(value.get<bool>());
          else
            error(p.where, "field \"enabled\": expected true or false, found " + jsonKind(value));
          continue;
        }
        const FieldInfo* f = p.type->field(key);
        if (!f) {
          error(p.where, "unknown field \"" + key + "\" (fields: " + p.type->fieldNames() + ")");
          continue;
        }
        try {
          DataValue d;
          if (!toDataValue(value, d)) throw FieldError("expected " + f->expected + ", found " + jsonKind(value));
          // This build resolves the references, so a name in a template is looked for in that
          // template first and in the files around it after.
          f->setData(p.component, d, *this);
        } catch (const FieldError& e) {
          error(p.where, "field \"" + key + "\": " + e.what());
        }
      }
      // Runs for each component once its fields from the file have been gone through, also for one
      // that lists none.
      try {
        loader.registry_.applyPresets(*p.type, *p.component, *this);
      } catch (const FieldError& e) {
        error(p.where, std::string("preset: ") + e.what());
      }
    }
    // Nested builds ask this one for names they don't have, so `roots` must be filled before
    // setFields is called. All the problems of one become a single entry here, headed by the path
    // its root object has now.
    for (auto& n : nested) {
      n->setFields();
      if (!n->errors.empty())
        error("object \"" + n->roots.front().second->path() + "\"", n->title + ": " + indented(n->message()));
    }
  }

  // The file's document; a file that can't be read or parsed fails the build.
  const json& read() {
    try {
      return loader.readFile(file);
    } catch (const SceneDataError& e) {
      error("", e.what());
      fail();
    }
  }

  // The first line names the file and each problem follows on a line of its own, two spaces in;
  // indented() relies on that shape when the message goes into an outer one.
  std::string message() const {
    std::string msg = "can't load " + title + " (" + file + "):";
    for (auto& e : errors) msg += "\n  " + e;
    return msg;
  }
  [[noreturn]] void fail() const { throw SceneDataError(message()); }
};

SceneLoader::SceneLoader(std::string contentDir, Registry& registry, Log& log)
    : content_(std::move(contentDir)), registry_(registry), log_(log) {}

SceneLoader::~SceneLoader() = default;

bool SceneLoader::validName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.back() == '/') return false;
  std::size_t partStart = 0;
  for (std::size_t i = 0; i <= name.size(); ++i) {
    // The end of the name closes the last part just as a slash would. Dots are not accepted, so
    // "city/docks" passes while "../docks" and "docks.json" fail.
    if (i == name.size() || name[i] == '/') {
      if (i == partStart) return false;  // empty part: "a//b"
      partStart = i + 1;
      continue;
    }
    char c = name[i];
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

std::string SceneLoader::scenePath(std::string_view name) const {
  return content_.pathOf("scenes/" + std::string(name) + ".json");
}

std::string SceneLoader::templatePath(std::string_view name) const {
  return content_.pathOf("templates/" + std::string(name) + ".json");
}

bool SceneLoader::templateExists(std::string_view name) const {
  // The name is checked before a path is made from it. A template already in the cache counts as
  // existing without a look at the disk.
  return validName(name) && (cache_.count(templatePath(name)) || content_.exists(templatePath(name)));
}

const json& SceneLoader::readFile(const std::string& path) {
  // A file is parsed once however many objects use it, and all builds share that document. A
  // failure throws before anything is stored, so the next call reads the file again.
  if (auto it = cache_.find(path); it != cache_.end()) return *it->second;
  std::string error;
  std::optional<std::string> read = content_.read(path, error);
  if (!read) throw SceneDataError(error);
  const std::string& text = *read;
  auto doc = std::make_unique<json>();
  try {
    *doc = json::parse(text);
  } catch (const json::parse_error& e) {
    std::size_t line = 1, col = 1;
    for (std::size_t i = 0; i + 1 < e.byte && i < text.size(); ++i) {
      if (text[i] == '\n') {
        ++line;
        col = 1;
      } else
        ++col;
    }
    std::string what = e.what();
    // Drops the library's own prefix, since path, line and column are already given.
    if (auto p = what.find("syntax error"); p != std::string::npos) what = what.substr(p);
    throw SceneDataError(path + ":" + std::to_string(line) + ":" + std::to_string(col) + ": not valid JSON: " + what);
  } catch (const json::exception& e) {
    // A number too large for a double: nlohmann gives no position, but names the number.
    std::string what = e.what();
    if (auto p = what.find("] "); p != std::string::npos) what = what.substr(p + 2);
    throw SceneDataError(path + ": not valid JSON: " + what);
  }
  return *cache_.emplace(path, std::move(doc)).first->second;
}

std::vector<std::unique_ptr<Object>> SceneLoader::buildScene(Scene& scene, std::string_view name) {
  if (!validName(name)) throw SceneDataError("bad scene name \"" + std::string(name) + "\"");
  std::string path = scenePath(name);
  if (!content_.exists(path)) throw SceneDataError("no scene \"" + std::string(name) + "\" (looked for " + path + ")");
  // The empty template name is what makes isTemplate() false, and with it allows "keepAcrossLoads"
  // and narrows which objects of the running scene can be referred to.
  Build b(*this, scene, "scene \"" + std::string(name) + "\"", path, "", 0, nullptr);
  const json& doc = b.read();
  std::vector<std::unique_ptr<Object>> roots;
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
    b.error("", "a scene file is an object {\"objects\": [...]}");
    b.fail();
  }
  for (auto& [key, value] : doc.items())
    if (key != "objects") b.error("", "unknown key \"" + key + "\" (keys: objects)");
  const json& list = doc["objects"];
  for (std::size_t i = 0; i < list.size(); ++i)
    if (auto obj = b.buildObject(list[i], "", nullptr, i)) {
      // Must be filled before setFields, which resolves references through this list. Entries that
      // failed are not in it.
      b.roots.emplace_back(obj->name(), obj.get());
      roots.push_back(std::move(obj));
    }
  b.setFields();
  // All or nothing: one error anywhere, nested templates included, and no object is handed over.
  if (!b.errors.empty()) b.fail();
  return roots;
}

std::unique_ptr<Object> SceneLoader::buildTemplate(Scene& scene, const Template& t) {
  return buildTemplateAt(scene, t, 0, nullptr);
}

std::unique_ptr<Object> SceneLoader::buildTemplateAt(Scene& scene, const Template& t, int depth, Build* outer) {
  if (t.empty()) throw SceneDataError("no template given");
  if (!templateExists(t.name))
    throw SceneDataError("no template \"" + t.name + "\" (looked for " + templatePath(t.name) + ")");
  // On the heap because a nested build outlives this call: it moves into the outer one, with its
  // component pointers, until the fields are set.
  auto b =
      std::make_unique<Build>(*this, scene, "template \"" + t.name + "\"", templatePath(t.name), t.name, depth, outer);
  const json& doc = b->read();
  if (!doc.is_object() || !doc.contains("object")) {
    b->error("", "a template file is an object {\"object\": {...}} with one root object");
    b->fail();
  }
  for (auto& [key, value] : doc.items())
    if (key != "object") b->error("", "unknown key \"" + key + "\" (keys: object)");
  auto root = b->buildObject(doc["object"], "", nullptr, 0);
  // No root means nothing to report on later, so this throws even when nested; the outer
  // buildObject turns it into an error of its own.
  if (!root) b->fail();
  b->roots.emplace_back(root->name(), root.get());
  if (outer) {
    // Its fields are set, and its problems reported, with those of the file it is built into,
    // once every object there exists.
    outer->nested.push_back(std::move(b));
    return root;
  }
  // Built on its own, it has no outer file to wait for; a name not found in the template is then
  // looked up in the running scene.
  b->setFields();
  if (!b->errors.empty()) b->fail();
  return root;
}

}  // namespace bay
