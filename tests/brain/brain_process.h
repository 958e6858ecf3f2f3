#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

// The program as a manager runs it: lines written to its input one at a time, each answer
// read with a clock running. The brain by default; any program that speaks the protocol.
class BrainProcess {
public:
    using Clock = std::chrono::steady_clock;
    using milliseconds = std::chrono::milliseconds;

    explicit BrainProcess(const char* argument = nullptr, const char* program = BRAIN_PATH) {
        ::signal(SIGPIPE, SIG_IGN); // a brain that has gone fails the write, not the test
        int in[2];
        int out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0) {
            return;
        }
        Pid = ::fork();
        if (Pid == 0) {
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            ::close(in[1]);
            ::close(out[0]);
            ::execl(program, program, argument, static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        Input = in[1];
        Output = out[0];
    }
    ~BrainProcess() {
        CloseInput();
        if (Output >= 0) {
            ::close(Output);
        }
        if (Pid > 0) {
            ::kill(Pid, SIGKILL);
            ::waitpid(Pid, nullptr, 0);
        }
    }
    BrainProcess(const BrainProcess&) = delete;
    BrainProcess& operator=(const BrainProcess&) = delete;

    void Send(const std::string& line) { Write(line + "\n"); }
    // Writes the bytes whole, however many the pipe takes at a time.
    void Write(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t n = ::write(Input, bytes.data(), bytes.size());
            ASSERT_GT(n, 0) << "the program no longer reads";
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
    }
    // The next line of output, or "" when none comes within `wait`.
    std::string Receive(milliseconds wait) {
        const auto until = Clock::now() + wait;
        for (;;) {
            const std::size_t end = Buffer.find('\n');
            if (end != std::string::npos) {
                std::string line = Buffer.substr(0, end);
                Buffer.erase(0, end + 1);
                return line;
            }
            const auto left =
                std::chrono::duration_cast<milliseconds>(until - Clock::now()).count();
            pollfd ready{Output, POLLIN, 0};
            if (left <= 0 || ::poll(&ready, 1, static_cast<int>(left)) <= 0) {
                return {};
            }
            char chunk[256];
            const ssize_t n = ::read(Output, chunk, sizeof chunk);
            if (n <= 0) {
                return {};
            }
            Buffer.append(chunk, static_cast<std::size_t>(n));
        }
    }
    // Closes the program's input and waits up to `wait` for it to end: its exit status,
    // 128 + the signal that ended it, or -1 while it still runs (it is killed then).
    int Finish(milliseconds wait) {
        CloseInput();
        const auto until = Clock::now() + wait;
        while (Pid > 0) {
            int status = 0;
            if (::waitpid(Pid, &status, WNOHANG) == Pid) {
                Pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            if (Clock::now() >= until) {
                return -1;
            }
            std::this_thread::sleep_for(milliseconds(5));
        }
        return -1;
    }
    // The most resident memory the program has taken so far, in kilobytes (0 unknown).
    std::size_t PeakKilobytes() const {
        std::ifstream status("/proc/" + std::to_string(Pid) + "/status");
        for (std::string line; std::getline(status, line);) {
            if (line.rfind("VmHWM:", 0) == 0) {
                return std::stoul(line.substr(6));
            }
        }
        return 0;
    }

private:
    void CloseInput() {
        if (Input >= 0) {
            ::close(Input);
            Input = -1;
        }
    }

    pid_t Pid = -1;
    int Input = -1;
    int Output = -1;
    std::string Buffer;
};
