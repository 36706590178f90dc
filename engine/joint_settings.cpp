// Stepping, solver and sleeping settings of worlds that hold joints.
#include "engine/joint_settings.hpp"

#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>

#include <cmath>

namespace joint_settings {

// Example: a cycle of 60 gives ceil(480 / 60) = 8 steps and a cycle of 100 gives ceil(4.8) = 5. A
// cycle of 480 or more, or one that is zero or negative, gives 1.
int steps_per_cycle(float cycle) {
  if (!(cycle > 0.0f) || !(cycle < step_rate)) return 1;  // also a NaN cycle
  return static_cast<int>(std::ceil(step_rate / cycle));
}

int solver_iterations(btScalar coupling) {
  // Example: coupling 1000 gives ceil(30) = 30 iterations and coupling 40 gives ceil(16.02) = 17.
  // Coupling 10 or below gives 10, and 10 000 or above is capped at 40.
  if (!(coupling > 10)) return least_iterations;  // also a NaN coupling
  const double wanted = std::ceil(10 * std::log10(double(coupling)));
  return wanted >= most_iterations ? most_iterations : static_cast<int>(wanted);
}

btScalar coupling(const btRigidBody& body, const btVector3& pivot) {
  // A static or kinematic body, or one with no inverse mass, adds nothing, so a joint to such a
  // body is sized by the other body alone.
  if (body.isStaticOrKinematicObject() || !(body.getInvMass() > 0)) return 0;
  const btVector3 arm = body.getCenterOfMassPosition() - pivot;
  const btScalar reach2 = arm.length2();
  if (!(reach2 > 0)) return 0;
  // The largest inverse inertia about an axis across the arm: the larger eigenvalue of the
  // world inverse inertia on the plane normal to the arm.
  btVector3 u, v;
  btPlaneSpace1(arm / btSqrt(reach2), u, v);
  const btMatrix3x3& inverse = body.getInvInertiaTensorWorld();
  const btScalar a = u.dot(inverse * u), b = u.dot(inverse * v), c = v.dot(inverse * v);
  const btScalar largest = (a + c) / 2 + btSqrt((a - c) * (a - c) / 4 + b * b);
  // Dividing by the inverse mass multiplies by the mass. Example: a solid 5 cm ball has inverse
  // inertia 1 / (0.4 m × 0.0025); on a 1 m arm its coupling is 1 × 1000 / m × m = 1000.
  return reach2 * largest / body.getInvMass();
}

void configure_joint(btTypedConstraint& joint, const btVector3& pivot) {
  // The joint gets the larger of its two bodies' couplings.
  const btScalar most = btMax(coupling(joint.getRigidBodyA(), pivot), coupling(joint.getRigidBodyB(), pivot));
  joint.setOverrideNumSolverIterations(solver_iterations(most));
}

void configure_held_body(btRigidBody& body, btScalar scale) {
  body.setSleepingThresholds(held_linear_sleeping * scale, held_angular_sleeping);
}

}  // namespace joint_settings

engine_rigid_body::engine_rigid_body(const btRigidBodyConstructionInfo& info) : btRigidBody(info) {
  // The info is copied only when additional damping is on, the one case where
  // drop_additional_damping needs it.
  if (info.m_additionalDamping) info_ = std::make_unique<btRigidBodyConstructionInfo>(info);
}

void engine_rigid_body::drop_additional_damping() {
  if (!info_) return;
  // Moving info_ out means a second call returns at once.
  const std::unique_ptr<btRigidBodyConstructionInfo> info = std::move(info_);
  info->m_additionalDamping = false;
  const btTransform pose = getWorldTransform();
  const btVector3 linear = getLinearVelocity(), angular = getAngularVelocity(), gravity = getGravity();
  const int flags = getFlags();
  const btScalar linear_sleeping = getLinearSleepingThreshold(), angular_sleeping = getAngularSleepingThreshold();
  setupRigidBody(*info);
  setWorldTransform(pose);
  setInterpolationWorldTransform(pose);
  // updateInertiaTensor comes after the pose is restored, because the world inverse inertia is
  // derived from the body's rotation.
  updateInertiaTensor();
  setLinearVelocity(linear);
  setAngularVelocity(angular);
  setInterpolationLinearVelocity(linear);
  setInterpolationAngularVelocity(angular);
  setGravity(gravity);
  setFlags(flags);
  setSleepingThresholds(linear_sleeping, angular_sleeping);
}
