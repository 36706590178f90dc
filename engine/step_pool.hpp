#pragma once
// A small pool of threads that share the work of one world step. Bullet as this system links
// it is built without its own threading (its task schedulers are absent and its parallel loops
// run on the caller), so the multi-threaded step uses this pool instead.
//
// run(tasks, work) calls work(task, thread) once for every task in [0, tasks), spread over the
// calling thread (thread 0) and the pool's workers (1 .. threads() - 1), and returns when all
// are done. Which thread runs a task is not fixed: work must give the same result whichever
// thread runs it, and tasks must not touch each other's data. Not reentrant; one caller at a
// time.
//
// Each thread takes the tasks of its own block of the run first, in order (neighbouring tasks
// often read neighbouring data), then takes from the far ends of the other blocks. run() waits
// for the tasks, not for the workers: a worker the machine has not scheduled yet leaves its block
// to the others and takes nothing of a later run (every block carries the run's number). A run of
// more tasks than a block can count is run in parts, one after the other. A thread counts the
// tasks it has run once per run, when it finds none left. Between runs a worker watches for the
// next one a little while before it sleeps, so that the short runs of a step follow each other
// without waking threads.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class step_pool {
 public:
  /// `threads` >= 1 in all, the calling thread included (1: run() works on the caller alone).
  explicit step_pool(int threads);
  ~step_pool();
  step_pool(const step_pool&) = delete;
  step_pool& operator=(const step_pool&) = delete;

  int threads() const { return int(workers_.size()) + 1; }
  void run(int tasks, const std::function<void(int task, int thread)>& work);

 private:
  using work_type = std::function<void(int, int)>;
  // A block's tasks are [front, back) of the run numbered `run`, packed into one word so that a
  // thread takes a task with one compare-and-swap: run << 32 | back << 16 | front.
  struct alignas(64) block {
    std::atomic<std::uint64_t> word{0};
  };
  static constexpr int max_part = 0xffff;  // tasks per part of a run: the counts are 16 bits

  void run_part(int first, int tasks, const work_type& work);
  void worker_loop(int thread);
  // Takes and runs tasks of run `number` (its own block's from the front, then the others' from
  // the back) until none is left, then counts them as finished. `first`: the part's first task.
  void take_tasks(std::uint32_t number, int first, int tasks, const work_type& work, int thread);
  // Takes a task of run `number` from `block` (from its front when it is the thread's own), or
  // answers -1.
  int take_one(std::uint32_t number, int thread, int block);

  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  // Under mutex_: the current run, what it runs (its tasks from `first_` on), whether the pool
  // is closing.
  std::uint32_t number_ = 0;
  const work_type* work_ = nullptr;
  int first_ = 0, tasks_ = 0;
  bool stopping_ = false;
  std::atomic<std::uint32_t> published_{0};   // number_, for workers watching without the lock
  std::vector<block> blocks_;                 // one per thread
  alignas(64) std::atomic<int> finished_{0};  // tasks of the current run done
};
