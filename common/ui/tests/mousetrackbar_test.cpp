/*
 * Checks that TMouseTrackBar reports each committed move through its own signals: mouseDown and
 * mouseUp around a click on the groove, keyUp after an arrow key, and wheelMoved after a wheel
 * turn. The last step fixes the range at 5..5 so the wheel cannot change the value, and expects no
 * further wheelMoved.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include "common/ui/mousetrackbar.h"

using vorrel::TMouseTrackBar;

TEST(MouseTrackBar, ReportsEveryCommittedMove) {
  TMouseTrackBar bar;
  bar.setRange(0, 95);
  bar.setPageStep(10);
  bar.resize(200, 30);
  bar.show();
  QSignalSpy down(&bar, &TMouseTrackBar::mouseDown), up(&bar, &TMouseTrackBar::mouseUp),
      keys(&bar, &TMouseTrackBar::keyUp), wheel(&bar, &TMouseTrackBar::wheelMoved);
  // A click on the groove pages the slider and ends with a mouse up.
  QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(190, 15));
  EXPECT_EQ(down.count(), 1);
  EXPECT_EQ(up.count(), 1);
  // The click at x = 190 on a 200-wide bar is far right of the handle at 0, so the value moves by
  // one page step, from 0 to 10.
  EXPECT_EQ(bar.value(), 10);
  QTest::keyClick(&bar, Qt::Key_Right);
  EXPECT_EQ(keys.count(), 1);
  // Key_Right adds one single step, from 10 to 11.
  EXPECT_EQ(bar.value(), 11);
  QWheelEvent turn(QPointF(50, 15), bar.mapToGlobal(QPointF(50, 15)), QPoint(), QPoint(0, -120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&bar, &turn);
  EXPECT_EQ(wheel.count(), 1);
  EXPECT_NE(bar.value(), 11);
  // A turn that moves nothing reports nothing.
  bar.setRange(5, 5);
  // With the range pinned at 5, a turn cannot change the value, so the wheel count must stay at 1.
  QWheelEvent stuck(QPointF(50, 15), bar.mapToGlobal(QPointF(50, 15)), QPoint(), QPoint(0, 120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&bar, &stuck);
  EXPECT_EQ(wheel.count(), 1);
}
