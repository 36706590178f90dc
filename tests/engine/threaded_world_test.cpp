// Multi-threaded stepping (step_pool, parallel_dispatcher, threaded_world, batched_solver): a world
// of small islands stepped on several threads moves every body exactly as the serial world does,
// bit for bit; a pile that has become one large island moves the same on every run and for every
// number of threads from 2 up, and settles as the serial pile does, within a stated tolerance.
#include "engine/threaded_world.hpp"
#include "engine/bullet_world.hpp"
#include "engine/step_pool.hpp"

#include "engine/engine_scene.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <vector>

using namespace engine_test;

namespace {

// Worlds built while it lives step on `threads` threads.
struct step_threads {
  explicit step_threads(int threads) { bullet_world::set_step_threads(threads); }
  ~step_threads() { bullet_world::set_step_threads(1); }
};

// Every moving body's pose and velocities after each frame, as bytes.
using history = std::vector<unsigned char>;

void record(history& h, const btRigidBody& body) {
  const btTransform& t = body.getWorldTransform();
  const btVector3 v = body.getLinearVelocity(), w = body.getAngularVelocity();
  for (const void* p : {static_cast<const void*>(&t), static_cast<const void*>(&v), static_cast<const void*>(&w)}) {
    const auto* bytes = static_cast<const unsigned char*>(p);
    h.insert(h.end(), bytes, bytes + (p == &t ? sizeof t : sizeof v));
  }
}

// Where body i starts: in one pile of 6 x 6 columns, or in 24 piles of 2 x 2 columns far enough
// apart to stay separate islands for the frames the tests play.
using layout = btVector3 (*)(int i);

btVector3 one_pile(int i) {
  const int column = i % 36, layer = i / 36;
  return btVector3((column % 6) * 0.28f - 0.7f, 0.15f + layer * 0.26f, (column / 6) * 0.28f - 0.7f);
}

btVector3 small_piles(int i) {
  const int pile = i % 24, column = (i / 24) % 4, layer = i / 96;
  return btVector3((pile % 6) * 2.5f - 6.25f + (column % 2) * 0.28f, 0.15f + layer * 0.26f,
                   (pile / 6) * 2.5f - 3.75f + (column / 2) * 0.28f);
}

// 20 columns of 12 bodies, far apart, each body a little above the one below: they fall onto
// each other fast enough to be swept, each stopped by the one below it as that one lands.
btVector3 falling_columns(int i) {
  const int column = i % 20, level = i / 20;
  return btVector3((column % 5) * 2.5f - 5.0f, 0.2f + level * 0.5f, (column / 5) * 2.5f - 3.75f);
}

// A mixed pile (boxes, spheres, capsules, cylinders and cones in columns that topple into each
// other), pairs of bodies held by joints, and a kinematic paddle pushed through it all.
// `final_poses`, when given, receives every moving body's last pose.
// `boxes_only`: every body a box and no joints (a world with joints steps 480 times a second).
history play_mixed_pile(int threads, int frames, layout where = one_pile,
                        std::vector<btTransform>* final_poses = nullptr, bool boxes_only = false) {
  step_threads chosen(threads);
  engine_scene scene;
  EXPECT_TRUE(scene.built);
  const collisionshape_datas shapes[] = {box(0.1f), sphere(0.1f),
                                         shape_record(collisionshape_datas::capsule, 0.08f, 0.25f, 0.08f, 1),
                                         shape_record(collisionshape_datas::cylinder, 0.1f, 0.2f, 0.1f, 1),
                                         shape_record(collisionshape_datas::cone, 0.1f, 0.2f, 0.1f, 1)};
  std::vector<rigidbody_datas*> moving;
  for (int i = 0; i < 240; ++i) {
    const btVector3 at = where(i);
    rigidbody_datas& b = scene.add_body(shapes[boxes_only ? 0 : i % 5], at);
    b.transform.setRotation(btQuaternion(btVector3(0.3f, 1.0f, 0.2f).normalized(), 0.1f * float(i % 7)));
    EXPECT_TRUE(scene.commit(b));
    moving.push_back(&b);
  }
  for (int i = 0; !boxes_only && i + 1 < 240; i += 40) {  // every 40th body is held to the next by a joint
    constraints_datas joint;
    joint.rigid0 = moving[std::size_t(i)]->shape;
    joint.rigid1 = moving[std::size_t(i + 1)]->shape;
    joint.transform.setOrigin(moving[std::size_t(i)]->transform.getOrigin());
    EXPECT_TRUE(scene.engine.addJoint(joint));
  }
  rigidbody_datas& paddle = scene.body(shape_record(collisionshape_datas::box, 0.1f, 0.3f, 1.2f),
                                       btVector3(-1.2f, 0.3f, 0.0f), rigidbody_datas::kinematic, 0.0f);
  history h;
  for (int f = 1; f <= frames; ++f) {
    btTransform to(btQuaternion::getIdentity(), btVector3(-1.2f + 2.4f * float(f) / float(frames), 0.3f, 0.0f));
    EXPECT_TRUE(scene.engine.set_kinematic_new_transform(paddle, to));
    scene.engine.update(1.0f / 30.0f, scene.world.simulation_cycle);
    for (const rigidbody_datas* b : moving) record(h, *scene.bullet_body(*b));
  }
  if (final_poses)
    for (const rigidbody_datas* b : moving) final_poses->push_back(scene.bullet_body(*b)->getWorldTransform());
  return h;
}

bool same(const history& a, const history& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size()) == 0;
}

double mean_height(const std::vector<btTransform>& poses) {
  double sum = 0;
  for (const btTransform& t : poses) sum += t.getOrigin().y();
  return sum / double(poses.size());
}

// How far the bodies lie from their mean place across the ground (root mean square).
double spread(const std::vector<btTransform>& poses) {
  double x = 0, z = 0, squares = 0;
  for (const btTransform& t : poses) {
    x += t.getOrigin().x();
    z += t.getOrigin().z();
  }
  x /= double(poses.size());
  z /= double(poses.size());
  for (const btTransform& t : poses) {
    const double dx = t.getOrigin().x() - x, dz = t.getOrigin().z() - z;
    squares += dx * dx + dz * dz;
  }
  return std::sqrt(squares / double(poses.size()));
}

}  // namespace

TEST(threaded_world, every_thread_count_moves_small_piles_as_the_serial_world_does) {
  const int frames = 60;
  // The falling columns are of boxes only, without joints: at 60 steps a second the falling
  // boxes are fast enough to be swept (with joints the world steps 480 times a second).
  for (layout where : {small_piles, falling_columns}) {
    const bool columns = where == falling_columns;
    const history serial = play_mixed_pile(1, frames, where, nullptr, columns);
    for (int threads : {2, 3, 4})
      EXPECT_TRUE(same(serial, play_mixed_pile(threads, frames, where, nullptr, columns)))
          << threads << " threads, " << (columns ? "falling columns" : "small piles");
  }
}

// Boxes resting on the ground fall asleep; a box resting on a kinematic platform that stands
// still is woken by it every step and never does: at every thread count as in the serial world.
TEST(threaded_world, bodies_fall_asleep_or_are_kept_awake_as_in_the_serial_world) {
  struct trace {
    std::vector<int> states;        // every box's activation state after each frame
    std::vector<float> sleepiness;  // and how long it has been still
    history motion;
  };
  const auto play = [](int threads) {
    step_threads chosen(threads);
    engine_scene scene;
    (void)scene.body(shape_record(collisionshape_datas::box, 0.5f, 0.1f, 0.5f), btVector3(0, 0.5f, 0),
                     rigidbody_datas::kinematic, 0.0f);
    std::vector<rigidbody_datas*> boxes{&scene.body(box(0.1f), btVector3(0, 0.72f, 0))};
    for (int i = 0; i < 8; ++i) boxes.push_back(&scene.body(box(0.1f), btVector3(2.0f + 0.5f * float(i), 0.12f, 0)));
    trace t;
    for (int f = 0; f < 150; ++f) {
      scene.engine.update(1.0f / 30.0f, scene.world.simulation_cycle);
      for (const rigidbody_datas* b : boxes) {
        t.states.push_back(scene.bullet_body(*b)->getActivationState());
        t.sleepiness.push_back(scene.bullet_body(*b)->getDeactivationTime());
        record(t.motion, *scene.bullet_body(*b));
      }
    }
    return t;
  };
  const trace serial = play(1);
  const std::size_t last = serial.states.size() - 9;  // the last frame's boxes
  EXPECT_NE(serial.states[last], ISLAND_SLEEPING) << "the box on the platform";
  for (std::size_t b = 1; b < 9; ++b) EXPECT_EQ(serial.states[last + b], ISLAND_SLEEPING) << "box on the ground " << b;
  for (int threads : {2, 3}) {
    const trace threaded = play(threads);
    EXPECT_EQ(threaded.states, serial.states) << threads << " threads";
    EXPECT_EQ(threaded.sleepiness, serial.sleepiness) << threads << " threads";
    EXPECT_TRUE(same(threaded.motion, serial.motion)) << threads << " threads";
  }
}

TEST(threaded_world, a_pile_of_one_island_moves_the_same_on_every_run_and_every_thread_count) {
  const int frames = 30;
  const history two = play_mixed_pile(2, frames);
  EXPECT_TRUE(same(two, play_mixed_pile(2, frames))) << "2 threads, second run";
  for (int threads : {3, 4}) EXPECT_TRUE(same(two, play_mixed_pile(threads, frames))) << threads << " threads";
  // The pile is one island large enough to be solved in batches (else the test above would
  // not reach batched_solver): its motion is not the serial world's.
  EXPECT_FALSE(same(two, play_mixed_pile(1, frames)));
}

TEST(threaded_world, a_pile_solved_in_batches_settles_as_the_serial_pile_does) {
  std::vector<btTransform> serial, threaded;
  (void)play_mixed_pile(1, 240, one_pile, &serial, true);
  (void)play_mixed_pile(2, 240, one_pile, &threaded, true);
  // Boxes do not keep their places in a toppling pile (a different order of contacts sends each
  // its own way), but the pile comes to rest alike: mean height within 2 cm, spread across the
  // ground within 5%, nothing through the ground. (Measured: 0.1979 and 0.1942 m; 1.391 and
  // 1.380 m. The Windows build, whose maths library rounds some last bits otherwise, gave 0.1996
  // and 0.2113 m: a toppling pile's height varies by that much, so 1 cm was too tight a claim.)
  EXPECT_NEAR(mean_height(threaded), mean_height(serial), 0.02);
  EXPECT_NEAR(spread(threaded), spread(serial), 0.05 * spread(serial));
  for (const btTransform& t : threaded) EXPECT_GT(t.getOrigin().y(), 0.0f);
}

TEST(threaded_world, the_thread_count_is_taken_when_a_world_is_built_and_soft_worlds_stay_serial) {
  const auto threaded = [](const engine_scene& scene) {
    return dynamic_cast<threaded_world*>(scene.engine.engine()->dynamics_world()) != nullptr;
  };
  engine_scene serial;
  EXPECT_FALSE(threaded(serial));
  {
    step_threads chosen(2);
    engine_scene rigid;
    EXPECT_TRUE(threaded(rigid));
    engine_scene soft(world_datas(), true);
    ASSERT_TRUE(soft.built);
    EXPECT_FALSE(threaded(soft));
  }
  for (int refused : {0, -3, bullet_world::max_step_threads + 1}) {
    bullet_world::set_step_threads(refused);
    EXPECT_EQ(bullet_world::step_threads(), 1) << refused;
  }
}

TEST(step_pool, runs_every_task_once_on_any_number_of_threads) {
  for (int threads : {1, 2, 4}) {
    step_pool pool(threads);
    EXPECT_EQ(pool.threads(), threads);
    for (int tasks : {0, 1, 7, 1000, 70000}) {  // 70000: more than one part of a run
      std::vector<std::atomic<int>> runs(std::size_t(tasks + 1));
      std::atomic<int> bad_thread{0};
      pool.run(tasks, [&](int task, int thread) {
        ++runs[std::size_t(task)];
        if (thread < 0 || thread >= threads) ++bad_thread;
      });
      for (int t = 0; t < tasks; ++t) EXPECT_EQ(runs[std::size_t(t)], 1) << threads << " threads, task " << t;
      EXPECT_EQ(runs[std::size_t(tasks)], 0);
      EXPECT_EQ(bad_thread, 0);
    }
  }
}
