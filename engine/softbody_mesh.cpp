#include "engine/softbody_mesh.hpp"

#include <BulletSoftBody/btSoftBody.h>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include <algorithm>
#include <cstddef>
#include <new>
#include <unordered_set>
#include <vector>

namespace {

constexpr std::size_t huge_page = std::size_t(2) << 20;  // bytes
constexpr std::size_t cache_line = 64;                   // bytes

std::size_t rounded_up(std::size_t bytes, std::size_t to) { return (bytes + to - 1) / to * to; }

// The block a big cloth's records are moved to; a base of cloth_body listed before btSoftBody,
// so it is freed only after btSoftBody's destructor is done with the records.
struct record_block {
  record_block() = default;
  record_block(const record_block&) = delete;
  record_block& operator=(const record_block&) = delete;
  ~record_block() { btAlignedFree(memory); }
  void* memory = nullptr;
};

// The solver reaches a cloth's nodes in the random order Bullet gives its links, a few hundred
// thousand times a frame, and the node and face trees are updated in random order too: on 4 KiB
// pages the records of a big cloth (a 64 x 64 cloth: 3 MB) span far more pages than the
// processor keeps translated, and which of them compete for the same cache sets depends on where
// the heap happened to put them. So a cloth whose node, link and face records take a huge page or
// more gets them in one block of its own, aligned to a huge page and, on Linux, asked to be backed
// by huge pages. Measured with bench/cloth_playback, 10 runs each, alternating with the records
// left where Bullet put them: the CPU time ratio of the plug-in path to Bullet alone went from
// 1.09 (1.08..1.13) to 1.07 (1.06..1.08) at 300 frames and load 2, from 1.12 to 1.06 at 100
// frames and load 12; with Bullet's side built first, so that its memory stays where it was,
// the plug-in's step alone was 2.5 % faster, in its prediction, solve and collision parts alike.
// Moving the node array alone (to any offset in a cache line) changed nothing beyond noise. The
// records are copied unchanged, so the simulation keeps every bit. A record array that grows
// later (bending links) goes back to memory of Bullet's own; the block stays until the body goes.
class cloth_body : private record_block, public btSoftBody {
 public:
  cloth_body(btSoftBodyWorldInfo* info, int nodes, const btVector3* x) : btSoftBody(info, nodes, x, nullptr) {}

  void move_records_to_own_block() {
    const std::size_t bytes = rounded_up(sizeof(Node) * std::size_t(m_nodes.size()), cache_line) +
                              rounded_up(sizeof(Link) * std::size_t(m_links.size()), cache_line) +
                              rounded_up(sizeof(Face) * std::size_t(m_faces.size()), cache_line);
    if (bytes < huge_page) return;
    const std::size_t size = rounded_up(bytes, huge_page);
    memory = btAlignedAlloc(size, int(huge_page));
    if (memory == nullptr) return;
#if defined(__linux__)
    (void)madvise(memory, size, MADV_HUGEPAGE);  // before the first touch; a refusal leaves 4 KiB pages
#endif
    pointersToIndices();  // links, faces and node leaves name nodes by index while they move
    char* at = static_cast<char*>(memory);
    at = move_into(m_nodes, at);
    at = move_into(m_links, at);
    (void)move_into(m_faces, at);
    indicesToPointers();
  }

 private:
  // Copies the records of `array` to `at` and makes the array use them there (it does not own
  // them); returns the next cache line after them.
  template <class T>
  static char* move_into(btAlignedObjectArray<T>& array, char* at) {
    const int count = array.size();
    for (int i = 0; i < count; ++i) new (at + sizeof(T) * std::size_t(i)) T(array[i]);
    array.initializeFromBuffer(at, count, count);
    return at + rounded_up(sizeof(T) * std::size_t(count), cache_line);
  }
};

}  // namespace

namespace softbody_mesh {

btSoftBody* create(btSoftBodyWorldInfo& info, const float* vertices, const std::int32_t* triangles, int faces) {
  int largest = 0;
  for (long i = 0; i < 3L * faces; ++i) largest = std::max(largest, int(triangles[i]));
  const int nodes = largest + 1;
  btAlignedObjectArray<btVector3> positions;
  positions.resize(nodes);
  for (int n = 0; n < nodes; ++n) positions[n].setValue(vertices[3 * n], vertices[3 * n + 1], vertices[3 * n + 2]);
  cloth_body* body = new cloth_body(&info, nodes, &positions[0]);
  std::unordered_set<std::uint64_t> edges;
  edges.reserve(std::size_t(faces) * 2 + 16);
  for (long f = 0; f < faces; ++f) {
    const int idx[3] = {triangles[3 * f], triangles[3 * f + 1], triangles[3 * f + 2]};
    for (int j = 2, k = 0; k < 3; j = k++) {
      const auto lo = std::uint64_t(std::min(idx[j], idx[k])), hi = std::uint64_t(std::max(idx[j], idx[k]));
      if (edges.insert((hi << 32) | lo).second) body->appendLink(idx[j], idx[k]);
    }
    body->appendFace(idx[0], idx[1], idx[2]);
  }
  body->randomizeConstraints();
  body->move_records_to_own_block();
  return body;
}

// With vertex-face collision on, Bullet builds a cloth's face tree on its first step by testing
// every pair of faces for a shared edge: 7 s for 20 000 faces (a 100 x 100 cloth), about five
// minutes for the 124 000 faces of 250 x 250. The tree only narrows collision queries, so any
// tree of the faces serves: each face is inserted as Bullet inserts any leaf (faces x log
// faces), and the constants Bullet would compute with it are computed now.
void build_face_tree(btSoftBody& body) {
  body.updateConstants();
  body.m_fdbvt.clear();
  const btScalar margin = body.getCollisionShape()->getMargin();
  const btVector3 pad(margin, margin, margin);
  for (int i = 0; i < body.m_faces.size(); ++i) {
    btSoftBody::Face& f = body.m_faces[i];
    btVector3 lo = f.m_n[0]->m_x, hi = lo;
    for (int k = 1; k < 3; ++k) {
      lo.setMin(f.m_n[k]->m_x);
      hi.setMax(f.m_n[k]->m_x);
    }
    f.m_leaf = body.m_fdbvt.insert(btDbvtVolume::FromMM(lo - pad, hi + pad), &f);
  }
  body.m_bUpdateRtCst = false;
}

}  // namespace softbody_mesh
