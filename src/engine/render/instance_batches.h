// The frame's items sorted into instanced batches, and the one buffer all their instances go to.
#pragma once

#include <vector>

#include "engine/render/draw_items.h"
#include "engine/render/gpu/gl.h"

namespace bay {

// Opaque (`backToFront` false): grouped by surface, mesh and part, near ones first within a
// group, then the batches near and small first. Transparent: strictly far to near. Each
// batch's instances are appended to `upload`.
std::vector<DrawBatch> makeBatches(std::vector<DrawItem>& items, bool backToFront, std::vector<Instance>& upload);

class InstanceBuffer {
public:
  void create();
  void release();
  GLuint id() const { return buffer_; }

  // The three lists sorted into batches, all their instances in one upload.
  FrameBatches batchAndUpload(FrameItems& items);

private:
  GLuint buffer_ = 0;
  std::vector<Instance> upload_;  // kept to reuse its memory
};

}  // namespace bay
