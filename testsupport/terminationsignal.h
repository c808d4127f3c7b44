#pragma once
// A termination signal noted for the runs and the file layer while it lives,
// as its coming notes it in a program, without ending the test; forgotten
// when it goes, so later tests run as before.
#include <csignal>

#include "platform/programstart.h"

namespace testsupport {

class NotedTerminationSignal {
 public:
  explicit NotedTerminationSignal(int signo = SIGTERM) { platform::NoteTerminationSignal(signo); }
  ~NotedTerminationSignal() { platform::NoteTerminationSignal(0); }
  NotedTerminationSignal(const NotedTerminationSignal&) = delete;
  NotedTerminationSignal& operator=(const NotedTerminationSignal&) = delete;
};

}  // namespace testsupport
