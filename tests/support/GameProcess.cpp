/*
 * Runs the game or another command as a child process, by fork and exec. RunGame puts an optional
 * prefix before the game's path and hands the whole line to RunCommand, which gathers the child's
 * output through a pipe until end of file or the deadline, then reaps the child and records how it
 * ended. StartGame forks and returns, leaving the waiting to its caller.
 */
#include "support/GameProcess.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace support {
namespace {

[[noreturn]] void Exec(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (const std::string& arg : command) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    // execvp finds the end of the arguments by this null. The other pointers borrow from command,
    // which must stay alive until the call.
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    // Reached only when execvp fails. _exit skips the exit handlers and stdio buffers inherited
    // from the parent; 127 is the shell's status for a command not found.
    _exit(127);
}

} // namespace

std::filesystem::path GameExecutable() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "blockblade";
}

GameRun RunCommand(const std::vector<std::string>& command, std::chrono::milliseconds timeout) {
    int out[2];
    // The flag closes both original ends at exec; the dup2 copies lack it, so the new program
    // writes through them.
    if (pipe2(out, O_CLOEXEC) != 0) {
        throw std::runtime_error("no pipe");
    }
    const pid_t pid = fork();
    if (pid < 0) {
        throw std::runtime_error("no fork");
    }
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(out[1], STDERR_FILENO);
        Exec(command);
    }
    // While the parent held a write end, read would never report end of file.
    close(out[1]);
    GameRun run;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    char buffer[4096];
    while (true) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            kill(pid, SIGKILL);
            run.timedOut = true;
            break;
        }
        pollfd wait{out[0], POLLIN, 0};
        const int ready = poll(&wait, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            continue;
        }
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        run.output.append(buffer, static_cast<std::size_t>(n));
    }
    close(out[0]);
    int raw = 0;
    while (waitpid(pid, &raw, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(raw)) {
        run.status = WEXITSTATUS(raw);
    } else if (WIFSIGNALED(raw)) {
        run.signal = WTERMSIG(raw);
    }
    return run;
}

GameRun RunGame(const std::vector<std::string>& arguments, const std::vector<std::string>& prefix,
                std::chrono::milliseconds timeout) {
    std::vector<std::string> command = prefix;
    command.push_back(GameExecutable().string());
    command.insert(command.end(), arguments.begin(), arguments.end());
    return RunCommand(command, timeout);
}

pid_t StartGame(const std::vector<std::string>& arguments) {
    std::vector<std::string> command{GameExecutable().string()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        Exec(command);
    }
    return pid;
}

} // namespace support
