#pragma once
// Runs a piece of a test in a forked child as an unprivileged user, so that permission
// cases hold also where the tests run as root (root passes every permission check). Run as
// a normal user, the child simply keeps that user.

#include <functional>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace unprivileged {

// The user the child becomes when the tests run as root.
inline constexpr uid_t kUser = 65534; // nobody
inline constexpr gid_t kGroup = 65534; // nogroup

// The user and group the child runs as.
inline uid_t User() { return ::geteuid() == 0 ? kUser : ::geteuid(); }
inline gid_t Group() { return ::geteuid() == 0 ? kGroup : ::getegid(); }

// The child's exit code: body's result (0 for what the test expects, a distinct number for
// each thing that went otherwise), 250 when the user could not be changed, 251 for a crash.
inline int Run(const std::function<int()>& body)
{
    pid_t pid = ::fork();
    if (pid < 0)
        return 252;
    if (pid == 0) {
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(kGroup) != 0 || ::setuid(kUser) != 0))
            ::_exit(250);
        ::_exit(body()); // no gtest teardown in the child
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return 251;
    return WEXITSTATUS(status);
}

} // namespace unprivileged
