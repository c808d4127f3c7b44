#pragma once
// A program a test starts ends with the test's process, however that ends:
// a failed assertion ends the test and its QProcess ends the program, but a
// crash, an abort or a runner's timeout ends the test's process at once, and
// the program would be left running with no parent.
#include <QProcess>
#include <functional>

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace testsupport {

// The system sends the started program SIGKILL when the test's process goes.
// A test's own setting for the child (limits, say) runs first.
inline void EndsWithTheTest(QProcess& process, std::function<void()> alsoInTheChild = {}) {
  const pid_t test = ::getpid();
  process.setChildProcessModifier([test, alsoInTheChild] {
    if (alsoInTheChild) alsoInTheChild();
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The test's process went before the line above took effect.
    if (::getppid() != test) ::_exit(127);
  });
}

}  // namespace testsupport
