#pragma once
// What every program does at start, right after its QCoreApplication (or
// QApplication) is made: SIGXFSZ is ignored, so a write past the file-size
// limit fails instead of ending the process, and SIGTERM, SIGINT and SIGHUP
// end the program at once, whatever window or box is open and whether or not
// its main loop has started: its event loops end without asking anything
// (close handlers do not run), and a program still running a moment later is
// ended there. Either way the handlers registered with std::atexit or
// std::at_quick_exit run (the private temporary folder goes with them).
// Programs without an event loop call IgnoreFileSizeSignal (platform/files.h)
// alone.
namespace platform {

// Needs a QCoreApplication. Calling it again does nothing.
void PrepareProgram();

// Ends every event loop that runs, and keeps ending the loops that start
// after it (a modal loop shown before the main one, a box opened as another
// closes) until the main loop has ended. Close handlers do not run.
void EndEventLoops();

// True once EndEventLoops has run: the program is ending, and asks nothing
// more (the Qt dialogs answer every box and dialog as cancelled unseen).
bool EndRequested();

// How long after a termination signal a program that has not ended yet is
// ended without waiting for its loops.
constexpr int kSignalEndMilliseconds = 600;

}  // namespace platform
