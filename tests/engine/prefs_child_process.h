#pragma once
// Runs one test of this same test binary in a child process, with one extra
// environment variable; returns the child's exit status (-1 when it did not exit).
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace testing_support {

// The child's end of the report pipe of StartTestInChild.
inline constexpr int kChildReportFd = 3;

// Starts the test in a child and returns its id (-1 when it could not start). With
// `reportFd` the child's descriptor kChildReportFd writes to a pipe whose reading end
// is put there.
inline pid_t StartTestInChild(const std::string& gtestFilter, const std::string& envName, const std::string& envValue, int* reportFd = nullptr) {
  std::vector<std::string> env;
  for (char** entry = environ; *entry != nullptr; ++entry) env.emplace_back(*entry);
  env.push_back(envName + "=" + envValue);
  std::vector<char*> envp;
  for (std::string& entry : env) envp.push_back(entry.data());
  envp.push_back(nullptr);

  std::string program = "/proc/self/exe";
  std::string filter = "--gtest_filter=" + gtestFilter;
  char* argv[] = {program.data(), filter.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  int pipeFds[2] = {-1, -1};
  if (reportFd != nullptr) {
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return -1;
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], kChildReportFd);
  }
  pid_t child = 0;
  const int started = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (reportFd != nullptr) {
    ::close(pipeFds[1]);
    *reportFd = pipeFds[0];
    if (started != 0) ::close(pipeFds[0]);
  }
  return started == 0 ? child : -1;
}

// The exit status of a child started above; -1 when it did not exit (e.g. was killed).
inline int WaitForChild(pid_t child) {
  int status = 0;
  if (child <= 0 || waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline int RunTestInChild(const std::string& gtestFilter, const std::string& envName, const std::string& envValue) {
  return WaitForChild(StartTestInChild(gtestFilter, envName, envValue));
}

}  // namespace testing_support
