#include "engine/render/instance_batches.h"

#include <algorithm>

#include "engine/render/mesh/mesh_catalog.h"

namespace bay {

std::vector<DrawBatch> makeBatches(std::vector<DrawItem>& items, bool backToFront, std::vector<Instance>& upload) {
  // Opaque: grouped by surface, mesh and part, near ones first within a group (less overdraw).
  // Transparent: strictly far to near; neighbours that share everything still merge.
  auto order = [backToFront](const DrawItem& a, const DrawItem& b) {
    if (backToFront) return a.distance > b.distance;
    if (a.key != b.key) return a.key < b.key;
    if (a.mesh->id != b.mesh->id) return a.mesh->id < b.mesh->id;
    if (a.submesh != b.submesh) return a.submesh < b.submesh;
    return a.distance < b.distance;
  };
  std::sort(items.begin(), items.end(), order);
  std::vector<DrawBatch> out;
  for (const DrawItem& it : items) {
    if (!out.empty()) {
      DrawBatch& b = out.back();
      const DrawItem& f = *b.first;
      if (f.key == it.key && f.mesh == it.mesh && f.submesh == it.submesh) {
        ++b.count;
        b.reach = std::min(b.reach, it.reach);
        upload.push_back(it.instance);
        continue;
      }
    }
    out.push_back({&it, 1, upload.size() * sizeof(Instance), it.reach});
    upload.push_back(it.instance);
  }
  // Near and small first, large and far (the ground, buildings) last: what is already covered
  // fails the depth test before any shading.
  if (!backToFront)
    std::stable_sort(out.begin(), out.end(), [](const DrawBatch& a, const DrawBatch& b) { return a.reach < b.reach; });
  return out;
}

void InstanceBuffer::create() { glGenBuffers(1, &buffer_); }

void InstanceBuffer::release() {
  glDeleteBuffers(1, &buffer_);
  buffer_ = 0;
}

FrameBatches InstanceBuffer::batchAndUpload(FrameItems& items) {
  upload_.clear();
  FrameBatches drawn;
  drawn.opaque = makeBatches(items.opaque, false, upload_);
  drawn.decals = makeBatches(items.decals, false, upload_);
  drawn.transparent = makeBatches(items.transparent, true, upload_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(upload_.size() * sizeof(Instance)), upload_.data(), GL_STREAM_DRAW);
  return drawn;
}

}  // namespace bay
