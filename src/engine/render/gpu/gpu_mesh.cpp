/*
 * Copies a mesh into static GPU buffers and records its layout in a vertex array. Per-vertex
 * attributes are fixed at upload; the per-instance ones, 3 to 7, are enabled there but get their
 * buffer from bindInstances, which has to run with the array bound before a draw.
 */
#include "engine/render/gpu/gpu_mesh.h"

namespace bay {

GpuMesh::~GpuMesh() {
  if (vao) glDeleteVertexArrays(1, &vao);
  if (vbo) glDeleteBuffers(1, &vbo);
  if (ibo) glDeleteBuffers(1, &ibo);
  if (spreadVbo) glDeleteBuffers(1, &spreadVbo);
}

std::shared_ptr<GpuMesh> GpuMesh::upload(const MeshData& m) {
  auto g = std::make_shared<GpuMesh>();
  glGenVertexArrays(1, &g->vao);
  glGenBuffers(1, &g->vbo);
  glGenBuffers(1, &g->ibo);
  glBindVertexArray(g->vao);
  glBindBuffer(GL_ARRAY_BUFFER, g->vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m.vertices.size() * sizeof(Vertex)), m.vertices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
  // Paint lines' spread (attribute 8); other meshes read it as 0 and are never widened.
  if (!m.spread.empty() && m.spread.size() == m.vertices.size()) {
    // Reached only with one spread per vertex, since attribute 8 is fetched by the same index as
    // the position.
    glGenBuffers(1, &g->spreadVbo);
    glBindBuffer(GL_ARRAY_BUFFER, g->spreadVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m.spread.size() * sizeof(Vec2)), m.spread.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(8);
    glVertexAttribPointer(8, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  }
  for (GLuint a = 3; a <= 7; ++a) {
    glEnableVertexAttribArray(a);
    // A divisor of 1 steps the attribute once per instance rather than per vertex.
    glVertexAttribDivisor(a, 1);
  }
  // The vertex array remembers the element buffer binding, so this comes before it is unbound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g->ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m.indices.size() * sizeof(std::uint32_t)), m.indices.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
  return g;
}

// ES 3.0 draws have no base instance, so a batch further into the buffer is reached by its byte
// offset: with 80-byte instances, the third starts at 160 and its row1 at 176. Each pointer call
// captures the buffer bound at that moment, so the bind comes first.
void GpuMesh::bindInstances(GLuint buffer, std::size_t offset) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  const GLsizei stride = sizeof(Instance);
  auto at = [offset](std::size_t field) { return reinterpret_cast<void*>(offset + field); };
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, row0)));
  glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, row1)));
  glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, row2)));
  glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, color)));
  glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, emission)));
}

}  // namespace bay
