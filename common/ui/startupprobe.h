#pragma once
// A probe for start-up benchmarks: when the environment variable
// VORREL_FIRST_PAINT_FD names an open file descriptor, the window's first
// paint writes one byte to it, so that the program that started this one can
// time the start up to the first painted window. Without the variable it
// does nothing.
class QWidget;

namespace vorrel {

void ReportFirstPaint(QWidget* window);

}  // namespace vorrel
