#pragma once
// Independent pieces of start-up work spread over a few threads.
#include <cstddef>
#include <functional>

namespace engine {

// Runs task(0) to task(count - 1), each once, on the calling thread and up to `extraThreads` more
// (no more than the machine has cores beside this one), each thread taking the next task not yet
// taken (on this thread alone when no thread can be started). Returns once every task has ended, and then
// rethrows the exception of the first task by index that threw, if any: what a loop over the tasks in order
// would have thrown. The tasks after it ran too, so a task must touch nothing another one reads or writes.
void RunConcurrently(std::size_t count, unsigned extraThreads, const std::function<void(std::size_t)>& task);

}  // namespace engine
