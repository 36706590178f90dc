// One scene-side world used directly: what it registers and what clear answers.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "bridge/sorvel_world.hpp"
#include "plugin/playback_scene.hpp"

namespace {

using plugin_test::body_settings;
using plugin_test::box_shape;
using plugin_test::playback_scene;
using plugin_test::sphere_shape;
using plugin_test::vec3;

TEST(sorvel_world, bodies_go_to_the_list_of_their_type_in_scene_order) {
  playback_scene s;
  host::part_shape& world = s.add_world("World");
  s.add_body(world, "Move1", sphere_shape(0.1f), vec3(0, 0, 0));
  s.add_body(world, "Static", sphere_shape(0.1f), vec3(0, 0, 0), body_settings(rigidbody_datas::static_body));
  host::part_shape& holder = s.scene->add_part(world, "Holder");
  s.add_body(holder, "Move2", sphere_shape(0.1f), vec3(0, 0, 0));
  s.add_body(world, "Kinematic", sphere_shape(0.1f), vec3(0, 0, 0), body_settings(rigidbody_datas::kinematic));
  rigidbody_datas unknown = body_settings();
  unknown.type = 7;
  s.add_body(world, "Unknown", sphere_shape(0.1f), vec3(0, 0, 0), unknown);

  // The world is built from the world part alone; the checks below show what it registered from
  // the parts under it.
  sorvel_world w(world.sdk());
  // Of the five bodies, only the two moving ones land here, in scene order: Move2 is found through
  // the plain Holder part, and the type-7 body is kept in no list at all.
  ASSERT_EQ(w.moving_bodies().size(), 2u);
  EXPECT_EQ(w.moving_bodies()[0].shape, &s.scene->find("root/World/Move1")->sdk());
  EXPECT_EQ(w.moving_bodies()[1].shape, &s.scene->find("root/World/Holder/Move2")->sdk());
  ASSERT_EQ(w.static_bodies().size(), 1u);
  ASSERT_EQ(w.kinematic_bodies().size(), 1u);
  EXPECT_EQ(w.settings().shape, &world.sdk());
  // Leaves no registered bodies behind once the test ends.
  w.clear();
}

TEST(sorvel_world, clear_answers_whether_an_engine_was_released) {
  playback_scene s;
  host::part_shape& world = s.add_world("World");
  host::part_shape& ball = s.add_body(world, "Ball", sphere_shape(0.1f), vec3(0, 1000, 0));
  sorvel_world never_built(world.sdk());
  // A world that never built an engine answers false, and its clear does not touch the ball's
  // place.
  EXPECT_FALSE(never_built.clear());
  EXPECT_TRUE(never_built.moving_bodies().empty());
  EXPECT_EQ(playback_scene::position_of(ball).y, 1000.0f);

  sorvel_world built(world.sdk());
  ASSERT_TRUE(built.create_bullet(s.scene.get()));
  // Half a second of fall, then the write-back, must move the ball below its start of 1000.
  built.update(0.5f);
  built.set_rigidbody_positions(s.scene.get());
  EXPECT_LT(playback_scene::position_of(ball).y, 1000.0f);
  sorvel_world moved(std::move(built));  // the engine goes with the move
  // Clearing the moved-to world releases the engine and restores the ball exactly to its
  // registration transformation; a second clear finds no engine and answers false.
  EXPECT_TRUE(moved.clear());
  EXPECT_EQ(playback_scene::position_of(ball).y, 1000.0f);
  EXPECT_FALSE(moved.clear());
}

// Each moving part is put where the engine keeps its body, under a turned dad too, in a world
// of scale 3; a world built again after a clear is written back from its own bodies, so a
// second play repeats the first bit for bit.
TEST(sorvel_world, the_write_back_puts_each_part_where_the_engine_keeps_its_body) {
  playback_scene s;
  world_datas settings;
  settings.scale_factor = 3.0f;
  host::part_shape& world = s.add_world("World", settings);
  host::part_shape& holder = s.scene->add_part(world, "Holder");
  // The turned and shifted dad makes the write-back map Turned's world pose into a rotated frame,
  // not just copy it.
  holder.set_transformation(sxsdk::mat4::rotate_y(0.7f) * sxsdk::mat4::translate(vec3(120, 0, -50)));
  const std::vector<host::part_shape*> parts = {
      &s.add_body(world, "Ball", sphere_shape(0.1f), vec3(0, 1000, 0)),
      &s.add_body(holder, "Turned", sphere_shape(0.1f), vec3(0, 1500, 0)),
      &s.add_body(world, "Box", box_shape(0.1f, 0.05f, 0.2f), vec3(400, 700, 0)),
  };
  auto play = [&] {
    sorvel_world w(world.sdk());
    EXPECT_TRUE(w.create_bullet(s.scene.get()));
    std::vector<sxsdk::mat4> written;
    for (int frame = 1; frame <= 3; ++frame) {
      w.update(1.0f / 30.0f);
      w.set_rigidbody_positions(s.scene.get());
      for (host::part_shape* part : parts) {
        btTransform pose;  // the engine's look-up by key, in metres
        EXPECT_TRUE(w.engine().get_rigidbody_transform(static_cast<void*>(&part->sdk()), pose));
        const sxsdk::mat4 m = part->get_local_to_world_matrix();
        for (int axis = 0; axis < 3; ++axis) {
          // The part's translation row is in millimetres and the engine's origin is in metres,
          // hence the factor 1000; the tolerance is 0.01 mm.
          EXPECT_NEAR(m[3][axis], pose.getOrigin()[axis] * 1000.0f, 0.01f) << part->name() << " frame " << frame;
          for (int row = 0; row < 3; ++row)
            EXPECT_NEAR(m[row][axis], pose.getBasis()[axis][row], 1e-5f) << part->name() << " frame " << frame;
        }
        // Each part's own transformation, per frame, is kept so the two plays can be compared byte
        // for byte.
        written.push_back(part->get_transformation());
      }
    }
    EXPECT_LT(playback_scene::position_of(*parts[0]).y, 1000.0f);  // it fell
    EXPECT_TRUE(w.clear());
    return written;
  };
  const std::vector<sxsdk::mat4> first = play();
  const std::vector<sxsdk::mat4> second = play();
  ASSERT_EQ(first.size(), second.size());
  // Byte equality, not a tolerance: a rebuilt world must write the same poses as the first.
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(sxsdk::mat4)), 0);
}

}  // namespace
