// The publisher service's own notice after a logout, as the stand-in shows it in a window: a
// shade over the game and a card saying the player is signed out, closed with OK (or Return or
// Escape). The logout is the service's, so is its notice: built here, in the service's look,
// and it stays up through scene loads.
#pragma once

#include <functional>

#include "platform/component.h"
#include "platform/registry.h"

namespace bay {

class Object;
class Scene;

class PublisherSignedOutNotice : public Component {
public:
  static constexpr int kSortOrder = 1000;  // over every canvas of the game

  std::function<void()> closed;  // called once, when it goes

  static void describe(Describe<PublisherSignedOutNotice>& d) { d.op("Ok", &PublisherSignedOutNotice::Ok); }

  void Ok();
  void onFrame() override;
  void onDestroyed() override { close(); }

private:
  void close();
};

// Builds the notice at the top of `scene`, kept across scene loads; PublisherSignedOutNotice
// must be registered. Returns its root, which carries the component.
Object* buildSignedOutNotice(Scene& scene, std::function<void()> closed);

}  // namespace bay
