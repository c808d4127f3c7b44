#pragma once
// What every program does at start, right after its QCoreApplication (or
// QApplication) is made: SIGXFSZ is ignored, so a write past the file-size
// limit fails instead of ending the process, and SIGTERM, SIGINT and SIGHUP
// end the program as at a desktop's log-out, whatever window or box is open
// and whether or not its main loop has started: its event loops end without
// asking anything (close handlers do not run), a run at work stops at its
// next file as on a cancel (TerminationSignal), and main returns with status
// 128 + the signal's number (EndStatus), its clean-up done as at any exit.
//
// A program still running a moment later (kSignalEndMilliseconds) is ended
// outright: the temporary files the file layer has open are removed, the
// clean-ups of AtOutrightEnd run (the private temporary folder goes), and the
// program ends by the signal itself, as if it had no handler for it. A shell
// shows that end as status 128 + the signal's number too; a parent that waits
// for the program tells it apart from an end the program made by itself.
//
// Programs without an event loop call IgnoreFileSizeSignal (platform/files.h)
// alone.
namespace platform {

// Needs a QCoreApplication. Calling it again does nothing.
void PrepareProgram();

// Ends every event loop that runs, and keeps ending the loops that start
// after it (a modal loop shown before the main one, a box opened as another
// closes) until the main loop has ended. Close handlers do not run.
void EndEventLoops();

// True once EndEventLoops has run or a termination signal has come: the
// program is ending, and asks nothing more (the Qt dialogs answer every box
// and dialog as cancelled unseen).
bool EndRequested();

// The termination signal that came (SIGTERM, SIGINT or SIGHUP); 0 while none
// has. Runs over many files ask it before each file and stop there as on a
// cancel; the file layer asks it between the pieces of a large replacement.
int TerminationSignal();

// Notes a termination signal as its coming does for the runs and the file
// layer, and nothing more (no loop ends, nothing is ended outright); 0
// forgets it. The program's signal watcher calls it; tests call it to see
// what a run does at a log-out.
void NoteTerminationSignal(int signo);

// The status main returns: 128 + the termination signal's number when one
// came, else status. Every program returns through it. From here on the
// program is never ended outright: the destructors of main's window and
// application and the exit run to their end, however long they take, and
// never at once with an outright end (one that has begun already ends the
// program while this waits). Only a second termination signal, one that
// comes after the end began, ends a program that hangs there outright.
int EndStatus(int status);

// A clean-up an outright end runs (the latest added first) before the
// program ends by its signal: what std::atexit does for a plain exit.
void AtOutrightEnd(void (*cleanUp)());

// How long after a termination signal a program that has not ended yet is
// ended without waiting for its loops.
constexpr int kSignalEndMilliseconds = 600;

}  // namespace platform
