#pragma once
// The constraint solver threaded_world gives an island with many contacts: its contacts and
// joints are solved on every thread of a step_pool.
//
// Bullet's btSequentialImpulseConstraintSolverMt sorts an island's contact and joint rows into
// phases of batches (a spatial grid: no two batches of a phase share a moving body) but, as
// this system links Bullet (built without its own threading), runs every batch on the caller.
// Here the batches of each phase are shared out over the pool; the phases follow each other,
// the threads waiting for the last batches of a phase (one run of the pool per pass).
// A row that touches a kinematic body is taken out of its batch and solved after the phase's
// batches, on one thread: the solver writes such a body (adding nothing to it) from every batch
// that reaches it. Residuals are summed per batch and then in batch order.
//
// An island's contact rows are numbered in the order the schedule visits them (Bullet numbers
// them by manifold), and each is made and set up at that place: every pass then walks the row
// pools front to back. The batches are Bullet's, found on Bullet's numbering, so the rows meet
// the bodies in the same order and give the same bits as with Bullet's numbering.
//
// So the result depends neither on which thread solves which batch nor on the number of
// threads: 2 threads give what 8 give, on every run. It is not the serial solver's result
// (the rows are visited in another order), and an island below the batching size
// (few_contacts) is left to the serial solver by threaded_world.
// Include only in engine/ sources.
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolverMt.h>

#include <vector>

class step_pool;

class batched_solver final : public btSequentialImpulseConstraintSolverMt {
 public:
  /// `pool` must outlive the solver.
  explicit batched_solver(step_pool& pool);

  /// True when an island with this many contact manifolds is too small to be batched.
  static bool few_contacts(int manifolds) { return manifolds < s_minimumContactManifoldsForBatching; }

  /// The order in which one kind of rows is solved: per phase, batches that may run at once,
  /// then the rows that touch a kinematic body, one after another. Pieces are ranges of `rows`,
  /// in the order their residuals are added; a piece waits until the `waits[i]` pieces before
  /// it (the earlier phases', and a phase's batches for its kinematic rows) are solved.
  struct schedule {
    struct range {
      int begin, end;
    };
    btAlignedObjectArray<int> rows;  // the rows in Bullet's numbering, in the order they are solved
    std::vector<range> pieces;
    std::vector<int> waits;
    int scheduled = 0;  // rows in the pieces (the first of `rows`)
  };

 protected:
  void convertBodies(btCollisionObject** bodies, int count, const btContactSolverInfo& info) override;
  void convertContacts(btPersistentManifold** manifolds, int count, const btContactSolverInfo& info) override;
  void setupBatchedContactConstraints() override;
  void setupBatchedJointConstraints() override;
  btScalar resolveAllJointConstraints(int iteration) override;
  btScalar resolveAllContactConstraints() override;
  btScalar resolveAllContactFrictionConstraints() override;
  btScalar resolveAllContactConstraintsInterleaved() override;
  void solveGroupCacheFriendlySplitImpulseIterations(btCollisionObject** bodies, int body_count,
                                                     btPersistentManifold** manifolds, int manifold_count,
                                                     btTypedConstraint** constraints, int constraint_count,
                                                     const btContactSolverInfo& info, btIDebugDraw* draw) override;
  btScalar solveGroupCacheFriendlyFinish(btCollisionObject** bodies, int count,
                                         const btContactSolverInfo& info) override;

 private:
  /// What a contact row is made of: its contact point, its two solver bodies and its first
  /// rolling friction row (-1: none).
  struct contact_source {
    btManifoldPoint* point;
    int body_a, body_b;
    int rolling;
  };
  /// Reads `manifolds` into sources_ (in Bullet's numbering of the rows) and sizes the row
  /// pools; the rows get their solver bodies, for the batching, and nothing else yet.
  void gather_contacts(btPersistentManifold** manifolds, int count, const btContactSolverInfo& info);
  /// Contact row `row` (the schedule's numbering) made from `source`, as Bullet's
  /// internalAllocContactConstraints makes a row.
  void make_contact(int row, const contact_source& source);
  /// Fills `s` from Bullet's batches; touches(row) says whether a row reaches a kinematic body.
  template <class Touches>
  void make_schedule(schedule& s, const btBatchedConstraints& batched, Touches touches);
  /// Runs solve(begin, end) over every piece of `s` in one run of the pool (each thread takes the
  /// next piece and waits until the pieces it follows are solved) and returns the sum of what it
  /// answers, added in the schedule's order.
  template <class Solve>
  btScalar each_batch(const schedule& s, Solve solve);
  /// Runs work(begin, end) over [0, count) in slices shared out over the pool.
  template <class Work>
  void each_slice(int count, int slice, Work work);

  step_pool& pool_;
  schedule contacts_, joints_;
  std::vector<btScalar> residuals_;                           // per piece of the running pass
  btAlignedObjectArray<btContactManifoldCachedInfo> cached_;  // per manifold: its touching contacts
  std::vector<char> waiting_;                                 // per manifold: touches a kinematic body
  std::vector<contact_source> sources_;                       // per contact row, Bullet's numbering
  btAlignedObjectArray<int> ordinals_;                        // 0, 1, 2, ...: rows solved in place
  std::vector<int> held_;                                     // make_schedule's kinematic rows
  std::vector<int> places_;                                   // per contact row: its place in the schedule
};
