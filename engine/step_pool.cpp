#include "engine/step_pool.hpp"

#include <algorithm>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace {

// Rounds of watching (for the next run, or for the last tasks of this one) before sleeping:
// some tens of microseconds.
constexpr int watch_rounds = 4000;

inline void relax() {
#if defined(__x86_64__) || defined(__i386__)
  _mm_pause();
#endif
}

std::uint64_t pack(std::uint32_t number, int front, int back) {
  return std::uint64_t(number) << 32 | std::uint64_t(back) << 16 | std::uint64_t(front);
}

}  // namespace

step_pool::step_pool(int threads) : blocks_(std::size_t(threads < 1 ? 1 : threads)) {
  for (int t = 1; t < threads; ++t) workers_.emplace_back([this, t] { worker_loop(t); });
}

step_pool::~step_pool() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    published_.store(number_ + 1, std::memory_order_release);  // ends every watch
  }
  wake_.notify_all();
  for (std::thread& w : workers_) w.join();
}

void step_pool::run(int tasks, const work_type& work) {
  if (tasks <= 0) return;
  if (workers_.empty() || tasks == 1) {
    for (int task = 0; task < tasks; ++task) work(task, 0);
    return;
  }
  for (int first = 0; first < tasks; first += max_part) run_part(first, std::min(max_part, tasks - first), work);
}

void step_pool::run_part(int first, int tasks, const work_type& work) {
  std::uint32_t number;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    number = ++number_;
    work_ = &work;
    first_ = first;
    tasks_ = tasks;
    finished_.store(0, std::memory_order_relaxed);
    const int threads = int(blocks_.size());
    for (int t = 0; t < threads; ++t) {
      const int front = int(std::int64_t(tasks) * t / threads), back = int(std::int64_t(tasks) * (t + 1) / threads);
      blocks_[std::size_t(t)].word.store(pack(number, front, back), std::memory_order_release);
    }
    published_.store(number, std::memory_order_release);
  }
  wake_.notify_all();
  take_tasks(number, first, tasks, work, 0);
  for (int round = 0; round < watch_rounds; ++round) {
    if (finished_.load(std::memory_order_acquire) == tasks) return;
    relax();
  }
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [&] { return finished_.load(std::memory_order_acquire) == tasks; });
}

int step_pool::take_one(std::uint32_t number, int thread, int block) {
  std::atomic<std::uint64_t>& word = blocks_[std::size_t(block)].word;
  const bool own = block == thread;
  std::uint64_t taken = word.load(std::memory_order_acquire);
  int task;
  do {
    const int front = int(taken & 0xffff), back = int((taken >> 16) & 0xffff);
    if (std::uint32_t(taken >> 32) != number || front >= back) return -1;  // another run's, or empty
    task = own ? front : back - 1;
  } while (!word.compare_exchange_weak(taken, own ? taken + 1 : taken - (std::uint64_t(1) << 16),
                                       std::memory_order_acq_rel));
  return task;
}

void step_pool::take_tasks(std::uint32_t number, int first, int tasks, const work_type& work, int thread) {
  const int threads = int(blocks_.size());
  int done = 0;
  // Its own block from the front, then the others' (the next thread's first) from the back.
  for (int k = 0; k < threads; ++k)
    for (int task; (task = take_one(number, thread, (thread + k) % threads)) >= 0; ++done) work(first + task, thread);
  // Counted once per thread and run; whoever counts the last task wakes the caller (which may be
  // about to sleep).
  if (done > 0 && finished_.fetch_add(done, std::memory_order_acq_rel) + done == tasks) {
    std::lock_guard<std::mutex> lock(mutex_);
    done_.notify_one();
  }
}

void step_pool::worker_loop(int thread) {
  std::uint32_t seen = 0;
  for (;;) {
    for (int round = 0; round < watch_rounds && published_.load(std::memory_order_acquire) == seen; ++round) relax();
    std::uint32_t number;
    const work_type* work;
    int first, tasks;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || number_ != seen; });
      if (stopping_) return;
      seen = number = number_;
      work = work_;
      first = first_;
      tasks = tasks_;
    }
    // A run that has ended since leaves its blocks behind, or a later run's: take_tasks then
    // takes nothing, and never calls a `work` that is gone.
    take_tasks(number, first, tasks, *work, thread);
  }
}
