#pragma once
// A helper program run as a child with its standard input and output on pipes. Its output is
// collected line by line while the test waits, so a child that prints a lot never blocks on a full
// pipe.
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ChildProcess {
public:
    // Starts `program` with `args` (argv[1..]), its quit signals at their defaults and none blocked;
    // its standard error goes to `stderrPath`. Check running() for a failed start.
    ChildProcess(const std::string& program, const std::vector<std::string>& args,
                 const std::string& stderrPath);
    // A child still running is killed and reaped.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool running() const { return m_pid > 0 && !m_reaped; }
    // Writes to the child's standard input; false when it is closed.
    bool Send(std::string_view text);
    // Collects output until the time has passed or the child closes its output.
    void CollectFor(std::chrono::microseconds span);
    // Collects output until a complete line starting with `prefix` has arrived at or after line
    // `from`, and gives its index; none when the child ends or the time runs out first.
    std::optional<std::size_t> WaitForLine(std::string_view prefix, std::size_t from,
                                           std::chrono::milliseconds limit);
    // Closes its input, then SIGKILL; collects the rest of the output and reaps the child.
    void Kill();
    pid_t pid() const { return m_pid; }
    void Signal(int signal);
    // Collects output until the child ends and gives its exit code, or -signal when a signal ended
    // it; none when it is still running after `limit`.
    std::optional<int> WaitForExit(std::chrono::milliseconds limit);
    // Until the child holds both locks of its data folder (flock on the folder, then on the lock
    // file in it), seen in /proc/locks without taking them; false when it does not within about 30 s.
    // The folder's alone is not enough: the lock file may not have been made yet.
    bool WaitForFileLock();

    // The complete lines received so far.
    const std::vector<std::string>& lines() const { return m_lines; }
    // After Kill: whether SIGKILL ended it, or else its exit code (-1 for another signal).
    bool killed() const { return m_killed; }
    int exitCode() const { return m_exitCode; }

private:
    // Reads what is available within the timeout; false at end of output.
    bool ReadSome(int timeoutMs);
    void Reap();

    pid_t m_pid = -1;
    int m_in = -1;
    int m_out = -1;
    bool m_reaped = false;
    bool m_killed = false;
    int m_exitCode = -1;
    std::string m_partial;
    std::vector<std::string> m_lines;
};

// The whole text of a file, such as a child's standard error; empty when it cannot be read.
std::string ReadText(const std::string& path);
