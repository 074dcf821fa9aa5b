// The garage items that start locked: each lock is a button over its item that asks for a
// rewarded video, and a watched video removes that lock for good. The position of a lock in
// `unlockObj` is its item's index in the stored "unlock" list.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/template_ref.h"

namespace bay {

class ItemLocks : public Component {
public:
  std::vector<Object*> unlockObj;  // the locks, by item index
  std::vector<int> unlockArr;      // the items unlocked so far, in unlock order
  // Items to lock by name or by path from the top: each gets `lockTemplate` laid over it,
  // appended to `unlockObj` in this order.
  std::vector<std::string> covers;
  Template lockTemplate;

  static void describe(Describe<ItemLocks>& d);

  void onStart() override;

  void unlockBtn(int i);
  bool isLock(int i) const;
  void getLock();
  void setLock(int i);
  void btnAD();

private:
  void placeLocks();
  // True if `i` is an item's index; otherwise logs that `op` refused it.
  bool isItem(int i, const char* op) const;
};

// The button part of one lock: its click asks its owner for item `index`'s video.
class UnlockItemButton : public Component {
public:
  ItemLocks* owner = nullptr;
  int index = 0;

  static void describe(Describe<UnlockItemButton>& d) { d.op("Press", &UnlockItemButton::Press); }
  void Press() {
    if (owner) owner->unlockBtn(index);
  }
};

}  // namespace bay
