// The engine services a component reaches through its base class. A service that the running
// configuration does not provide is null; asking a component for it is a programming error.
#pragma once

namespace bay {

class Store;
class Log;
class Time;
class Random;
class Input;
class Tweens;
class Registry;
class Audio;
class Physics;
class Publisher;
class ImmediateDraw;
class Xml;
class Json;
class Images;
class Web;
class Files;
class Links;
class Locales;

struct Services {
  Store* store = nullptr;
  Log* log = nullptr;
  Time* time = nullptr;
  Random* random = nullptr;
  Input* input = nullptr;
  Tweens* tweens = nullptr;
  Registry* registry = nullptr;
  Audio* audio = nullptr;
  Physics* physics = nullptr;
  Publisher* publisher = nullptr;
  ImmediateDraw* immediateDraw = nullptr;  // the immediate drawing pass (with a UI)
  Xml* xml = nullptr;                      // XML text to trees and back
  Json* json = nullptr;                    // JSON text to values
  Images* images = nullptr;                // PNG and JPEG bytes to pictures, pictures to JPEG
  Web* web = nullptr;                      // downloads by address
  Files* files = nullptr;                  // the data folder, for caches (with a data folder)
  Links* links = nullptr;                  // opens links in the browser or store
  Locales* locales = nullptr;              // the system's preferred languages
};

}  // namespace bay
