/*
 * Runs a program as a child process with its input and output on pipes and its error output in a
 * file, and lets a test talk to it within time limits. ReadSome is the one place that takes output
 * from the pipe and cuts it into lines; CollectFor, WaitForLine, WaitForExit and Kill all call it
 * while they wait, so a talkative child does not block on a full pipe. The exit status can be
 * collected from the system once only, by WaitForExit or Reap, and m_reaped records that it was.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Rounds up, so 0.4 ms left becomes 1 and not 0, which would make poll return at once and the
// caller spin. A deadline already past gives 0, since poll takes a negative timeout as no limit.
int MillisecondsUntil(Clock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::max<long long>(0, left));
}

}  // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args,
                           const std::string& stderrPath) {
    int fds[2];
    int input[2];
    // Close-on-exec keeps the pipe ends out of the new program; the copies made by dup2 lose the
    // flag and stay open. Otherwise the child would hold the write end of its own input and never
    // see it end.
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    if (pipe2(input, O_CLOEXEC) != 0) {
        close(fds[0]);
        close(fds[1]);
        return;
    }
    // Everything the child needs is prepared before fork: only async-signal-safe calls after it.
    std::vector<char*> argv;
    // The pointers borrow from program and args, which outlive the execv call. The list has to end
    // with a null.
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const int err = open(stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);

    m_pid = fork();
    if (m_pid == 0) {
        // The program starts with the signals as a terminal gives them, whatever the test runner
        // ignores or blocks (a shell's background job ignores SIGINT).
        for (const int signal : {SIGINT, SIGTERM, SIGHUP}) ::signal(signal, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        dup2(input[0], STDIN_FILENO);
        dup2(fds[1], STDOUT_FILENO);
        if (err >= 0) dup2(err, STDERR_FILENO);
        execv(program.c_str(), argv.data());
        // Reached only if execv failed. _exit skips the exit handlers and stdio buffers copied
        // from the parent, which would otherwise run or be written twice.
        _exit(127);
    }
    // The parent has to give up its copy of the write end, or reading would never report the end
    // of the output.
    close(fds[1]);
    close(input[0]);
    if (err >= 0) close(err);
    if (m_pid < 0) {
        close(fds[0]);
        close(input[1]);
        return;
    }
    m_out = fds[0];
    m_in = input[1];
}

ChildProcess::~ChildProcess() {
    if (running()) Kill();
    if (m_out >= 0) close(m_out);
    if (m_in >= 0) close(m_in);
}

// A pipe may take only part of the text, so the loop drops what was written and sends the rest.
// True means all of it was written and the input is still open.
bool ChildProcess::Send(std::string_view text) {
    while (!text.empty() && m_in >= 0) {
        const ssize_t n = write(m_in, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return m_in >= 0;
}

// True means reading may go on, even if the time ran out or a signal interrupted it with nothing
// read. False means the output has ended or failed. A timeout of -1 waits without limit.
bool ChildProcess::ReadSome(int timeoutMs) {
    if (m_out < 0) return false;
    pollfd p{m_out, POLLIN, 0};
    const int ready = poll(&p, 1, timeoutMs);
    if (ready < 0) return errno == EINTR;
    if (ready == 0) return true;
    char buffer[4096];
    const ssize_t n = read(m_out, buffer, sizeof buffer);
    if (n < 0) return errno == EINTR || errno == EAGAIN;
    if (n == 0) {
        close(m_out);
        m_out = -1;
        return false;
    }
    m_partial.append(buffer, static_cast<std::size_t>(n));
    // A read can end in the middle of a line. With "ab\ncd" the line "ab" is stored, three
    // characters are erased, and "cd" waits for the next read to complete it.
    std::size_t start = 0;
    for (std::size_t end; (end = m_partial.find('\n', start)) != std::string::npos; start = end + 1)
        m_lines.push_back(m_partial.substr(start, end - start));
    m_partial.erase(0, start);
    return true;
}

void ChildProcess::CollectFor(std::chrono::microseconds span) {
    const auto deadline = Clock::now() + span;
    while (Clock::now() < deadline && ReadSome(MillisecondsUntil(deadline))) {
    }
}

std::optional<std::size_t> ChildProcess::WaitForLine(std::string_view prefix, std::size_t from,
                                                     std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    while (true) {
        // Lines collected earlier are searched before any waiting. The index is kept across reads,
        // so no line is checked twice.
        for (; from < m_lines.size(); ++from)
            if (m_lines[from].starts_with(prefix)) return from;
        if (Clock::now() >= deadline || !ReadSome(MillisecondsUntil(deadline))) return std::nullopt;
    }
}

void ChildProcess::Kill() {
    if (m_in >= 0) {
        close(m_in);
        m_in = -1;
    }
    if (!running()) return;
    kill(m_pid, SIGKILL);
    // Reads on to the end of the output, so the lines written before the kill are kept, and only
    // then collects the status.
    while (ReadSome(-1)) {
    }
    Reap();
}

void ChildProcess::Signal(int signal) {
    if (running()) kill(m_pid, signal);
}

std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    while (running()) {
        int status = 0;
        // Asks without blocking, and before the deadline check, so a child that has already exited
        // is noticed even with a limit of zero. On a timeout the child is left running.
        const pid_t done = waitpid(m_pid, &status, WNOHANG);
        if (done == m_pid) {
            m_reaped = true;
            m_killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
            // An end by signal is given as a negative number: SIGTERM, 15, becomes -15.
            m_exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
            break;
        }
        if (Clock::now() >= deadline) return std::nullopt;
        // Reading normally paces the loop. Once the output has closed ReadSome returns at once,
        // and the sleep keeps the loop from spinning until the exit.
        if (!ReadSome(5)) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return m_exitCode;
}

bool ChildProcess::WaitForFileLock() {
    // The spaces on both sides keep process 12 from matching a line for 123.
    const std::string holder = std::string(" ").append(std::to_string(m_pid)).append(" ");
    for (int i = 0; i < 30'000 && running(); ++i) {
        std::ifstream locks("/proc/locks");
        int held = 0;
        for (std::string line; std::getline(locks, line);)
            if (line.find("FLOCK") != std::string::npos && line.find(holder) != std::string::npos) ++held;
        if (held >= 2) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

void ChildProcess::Reap() {
    // Does nothing for a child that never started or was already collected, as a second waitpid
    // would have no such child to wait for.
    if (m_pid <= 0 || m_reaped) return;
    int status = 0;
    while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
    m_reaped = true;
    m_killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    m_exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file that cannot be opened gives an empty string, not an error.
std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
