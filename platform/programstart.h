#pragma once
// What every program does at start, right after its QCoreApplication (or
// QApplication) is made: SIGXFSZ is ignored, so a write past the file-size
// limit fails instead of ending the process, and SIGTERM, SIGINT and SIGHUP
// end the event loops normally, so exit handlers run (the private temporary
// folder goes with them). Programs without an event loop call
// IgnoreFileSizeSignal (platform/files.h) alone.
namespace platform {

// Needs a QCoreApplication. Calling it again does nothing.
void PrepareProgram();

}  // namespace platform
