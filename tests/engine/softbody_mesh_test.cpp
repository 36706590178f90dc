// softbody_mesh: the same nodes, links and faces as Bullet's own mesh helper, in the same
// order, with memory that grows with the edges instead of the node count squared.
#include "engine/softbody_mesh.hpp"

#include "engine/engine_scene.hpp"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletSoftBody/btSoftBody.h>
#include <BulletSoftBody/btSoftBodyHelpers.h>
#include <BulletSoftBody/btSoftBodyRigidBodyCollisionConfiguration.h>
#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

using namespace engine_test;

namespace {

struct mesh_case {
  const char* what;
  std::vector<float> vertices;
  std::vector<std::int32_t> triangles;
};

std::vector<int> link_nodes(const btSoftBody& b) {
  std::vector<int> out;
  for (int i = 0; i < b.m_links.size(); ++i)
    for (int k = 0; k < 2; ++k) out.push_back(int(b.m_links[i].m_n[k] - &b.m_nodes[0]));
  return out;
}

std::vector<int> face_nodes(const btSoftBody& b) {
  std::vector<int> out;
  for (int i = 0; i < b.m_faces.size(); ++i)
    for (int k = 0; k < 3; ++k) out.push_back(int(b.m_faces[i].m_n[k] - &b.m_nodes[0]));
  return out;
}

// A soft world of its own, stepping one cloth at 60 Hz.
struct cloth_world {
  btSoftBodyRigidBodyCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btSoftRigidDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  std::unique_ptr<btSoftBody> body;

  cloth_world() {
    world.setGravity(btVector3(0, -9.8f, 0));
    btSoftBodyWorldInfo& info = world.getWorldInfo();
    info.m_gravity = btVector3(0, -9.8f, 0);
    info.m_broadphase = &broadphase;
    info.m_dispatcher = &dispatcher;
    info.m_sparsesdf.Initialize();
  }
  ~cloth_world() {
    if (body) world.removeSoftBody(body.get());
  }
  void add(btSoftBody* made, int side) {
    body.reset(made);
    body->setTotalMass(1.0f, true);
    body->setMass(0, 0);
    body->setMass(side - 1, 0);
    world.addSoftBody(body.get());
  }
};

}  // namespace

TEST(softbody_mesh, makes_the_links_and_faces_of_bullets_helper_in_its_order) {
  std::vector<float> grid;
  std::vector<std::int32_t> quads;
  for (int i = 0; i < 16; ++i) grid.insert(grid.end(), {float(i % 4), 0.0f, float(i / 4)});
  for (int z = 0; z < 3; ++z)
    for (int x = 0; x < 3; ++x) {
      const int a = z * 4 + x;
      quads.insert(quads.end(), {a, a + 1, a + 5, a, a + 5, a + 4});
    }
  const mesh_case cases[] = {
      {"one triangle", {0, 0, 0, 1, 0, 0, 0, 0, 1}, {0, 1, 2}},
      {"a 4 x 4 grid", grid, quads},
      {"two pieces sharing no edge", grid, {0, 1, 4, 10, 11, 14}},
      {"an unused last vertex and a repeated triangle", grid, {2, 1, 0, 0, 1, 2, 1, 2, 5}},
      {"no triangles: one node", {5, 6, 7, 1, 1, 1}, {}},
  };
  for (const mesh_case& c : cases) {
    btSoftBodyWorldInfo info;
    const int faces = int(c.triangles.size() / 3);
    std::unique_ptr<btSoftBody> ours(softbody_mesh::create(info, c.vertices.data(), c.triangles.data(), faces));
    std::unique_ptr<btSoftBody> bullet(btSoftBodyHelpers::CreateFromTriMesh(
        info, c.vertices.data(), c.triangles.empty() ? nullptr : c.triangles.data(), faces, true));
    ASSERT_EQ(ours->m_nodes.size(), bullet->m_nodes.size()) << c.what;
    for (int n = 0; n < ours->m_nodes.size(); ++n) EXPECT_EQ(ours->m_nodes[n].m_x, bullet->m_nodes[n].m_x) << c.what;
    EXPECT_EQ(link_nodes(*ours), link_nodes(*bullet)) << c.what;
    EXPECT_EQ(face_nodes(*ours), face_nodes(*bullet)) << c.what;
  }
}

// Bullet's helper would allocate 11 025 000 000 flags for this cloth (and overflow its int
// size); ours needs a few megabytes. Separate triangles keep Bullet's soft-soft collision trees
// (whose first build costs faces squared) out of the way.
TEST(softbody_mesh, a_cloth_of_a_hundred_thousand_nodes_is_built) {
  const int triangles = 35000;
  softbody_datas d;
  for (int t = 0; t < triangles; ++t) {
    const float x = 0.01f * float(t % 300), z = 0.01f * float(t / 300);
    d.vertices.insert(d.vertices.end(), {x, 1.0f, z, x + 0.005f, 1.0f, z, x, 1.0f, z + 0.005f});
    d.triangles.insert(d.triangles.end(), {3 * t, 3 * t + 1, 3 * t + 2});
  }
  world_datas w;
  engine_scene scene(w, true);
  ASSERT_TRUE(scene.engine.addSoftBody(d, key(1)));
  const btSoftBody* body = scene.engine.engine()->find_soft_body(key(1), 0);
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->m_nodes.size(), 3 * triangles);
  EXPECT_EQ(body->m_links.size(), 3 * triangles);
  EXPECT_EQ(body->m_faces.size(), triangles);
}

// A 64 x 64 cloth has 3 MB of node, link and face records: they are moved into a block of their
// own. Stepped beside the same cloth from Bullet's helper (records where Bullet put them), pinned
// at two corners, every node is where the other's is, bit for bit.
TEST(softbody_mesh, a_big_cloth_moved_to_its_own_block_steps_as_bullets_own) {
  const int side = 64;
  std::vector<float> vertices;
  std::vector<std::int32_t> triangles;
  for (int k = 0; k < side; ++k)
    for (int i = 0; i < side; ++i) vertices.insert(vertices.end(), {0.02f * float(i), 1.5f, 0.02f * float(k)});
  for (int k = 0; k + 1 < side; ++k)
    for (int i = 0; i + 1 < side; ++i) {
      const int a = k * side + i, b = a + 1, c = a + side + 1, d = a + side;
      triangles.insert(triangles.end(), {a, b, d, b, c, d});
    }
  const int faces = int(triangles.size() / 3);
  cloth_world ours, bullet;
  btSoftBodyWorldInfo& info = bullet.world.getWorldInfo();
  ours.add(softbody_mesh::create(ours.world.getWorldInfo(), vertices.data(), triangles.data(), faces), side);
  bullet.add(btSoftBodyHelpers::CreateFromTriMesh(info, vertices.data(), triangles.data(), faces, true), side);
  const std::uintptr_t huge_page = std::uintptr_t(2) << 20;
  ASSERT_EQ(reinterpret_cast<std::uintptr_t>(&ours.body->m_nodes[0]) % huge_page, 0u) << "the records were not moved";
  for (int step = 0; step < 30; ++step) {
    ours.world.stepSimulation(1.0f / 60.0f, 1, 1.0f / 60.0f);
    bullet.world.stepSimulation(1.0f / 60.0f, 1, 1.0f / 60.0f);
  }
  ASSERT_EQ(ours.body->m_nodes.size(), bullet.body->m_nodes.size());
  int differing = 0;
  for (int n = 0; n < ours.body->m_nodes.size(); ++n)
    if (!(ours.body->m_nodes[n].m_x == bullet.body->m_nodes[n].m_x)) ++differing;
  EXPECT_EQ(differing, 0);
  EXPECT_LT(ours.body->m_nodes[side * side - 1].m_x.y(), 1.4f);  // the free corner fell
}
