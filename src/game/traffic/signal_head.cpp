/*
 * Lights one of three material slots on a mesh to show a traffic signal's colour. onStart searches
 * the ancestors for the signal and the network; onFrame then asks for the colour and calls light()
 * only for the first colour and for changes.
 */
#include "traffic/signal_head.h"

#include "platform/log.h"
#include "platform/object.h"
#include "platform/render.h"
#include "traffic/traffic_network.h"
#include "traffic/traffic_signal.h"

namespace bay {

namespace {
constexpr int kRedSlot = 2;  // then amber 3 and green 4, as the traffic_light mesh has them
// Bright enough to read at 100 m in the afternoon sun.
const Color kLit[3] = {{1.0f, 0.10f, 0.06f, 1.0f}, {1.0f, 0.62f, 0.05f, 1.0f}, {0.15f, 1.0f, 0.35f, 1.0f}};
const Color kDark(0.0f, 0.0f, 0.0f, 1.0f);

int slotOf(SignalColour c) {
  return c == SignalColour::red ? kRedSlot : c == SignalColour::amber ? kRedSlot + 1 : kRedSlot + 2;
}
}  // namespace

void SignalHead::onStart() {
  renderer_ = object().getComponent<MeshRenderer>();
  // The nearest ancestor with each component wins, and the two may sit on different objects.
  for (Object* o = object().parent(); o && !(signal_ && network_); o = o->parent()) {
    if (!signal_) signal_ = o->getComponent<TrafficSignal>();
    if (!network_) network_ = o->getComponent<TrafficNetwork>();
  }
  if (!renderer_) log().error("SignalHead " + object().path() + ": no MeshRenderer to light");
  if (!signal_) log().error("SignalHead " + object().path() + ": no TrafficSignal above it");
  onFrame();
}

void SignalHead::onFrame() {
  if (!signal_) return;
  // Without a network the head holds the colour its timing gives at time 0.
  const SignalColour c = network_ ? network_->colourOf(signal_->id, group) : signal_->timing().colourAt(group, 0.0);
  // lit_ forces the first call even if shown_ already equals the colour.
  if (!lit_ || c != shown_) light(c);
}

void SignalHead::light(SignalColour c) {
  shown_ = c;
  lit_ = true;
  // Slots 2 to 4 are written, so the mesh needs at least five materials.
  if (!renderer_ || renderer_->materialCount() < std::size_t(kRedSlot + 3)) return;
  for (int i = 0; i < 3; ++i) {
    const int slot = kRedSlot + i;
    renderer_->material(std::size_t(slot)).setColor(Material::kEmission, slot == slotOf(c) ? kLit[i] : kDark);
  }
}

}  // namespace bay
