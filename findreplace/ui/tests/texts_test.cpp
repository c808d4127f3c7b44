// Every text of the window is shown whole at the default font: labels,
// check boxes, radio buttons and buttons as wide as their text and inside
// their parents, and the report's captions and count column in view, also
// when the paths are long.
#include <QAbstractButton>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTreeWidget>

#include "findreplace/ui/barbutton.h"
#include "findreplace/ui/tests/window_fixture.h"

namespace findreplace {
namespace {

class TextsTest : public WindowTest {
 protected:
  // The texts of one page (or panel) that do not show whole, with why.
  std::vector<std::string> CutTexts(QWidget* top) {
    std::vector<std::string> cut;
    // No two texts of one parent overlap, nor a text and its group's title.
    std::vector<QWidget*> shown;
    auto overlaps = [&](QWidget* w) {
      for (QWidget* o : shown)
        if (o->parentWidget() == w->parentWidget() && o->geometry().intersects(w->geometry()))
          cut.push_back(w->objectName().toStdString() + " overlaps " + o->objectName().toStdString());
      if (auto* g = qobject_cast<QGroupBox*>(w->parentWidget()); g && !g->title().isEmpty()) {
        const QRect title(0, 0, g->fontMetrics().horizontalAdvance(g->title()) + 16, g->fontMetrics().height());
        if (title.intersects(w->geometry()))
          cut.push_back(w->objectName().toStdString() + " covers the title of " + g->objectName().toStdString());
      }
      shown.push_back(w);
    };
    auto check = [&](QWidget* w, const QString& text, int wanted) {
      if (!w->isVisibleTo(top) || text.isEmpty()) return;
      overlaps(w);
      const std::string name = text.toStdString() + " (" + w->objectName().toStdString() + ")";
      if (w->width() < wanted)
        cut.push_back(name + ": " + std::to_string(w->width()) + " wide, needs " + std::to_string(wanted));
      // Inside every parent up to the page.
      for (QWidget* c = w; c != top && c->parentWidget(); c = c->parentWidget()) {
        const QRect in = c->geometry();
        if (!c->parentWidget()->rect().contains(in)) {
          cut.push_back(name + ": outside " + c->parentWidget()->objectName().toStdString());
          break;
        }
      }
    };
    for (QLabel* l : top->findChildren<QLabel*>())
      if (!l->wordWrap()) check(l, l->text(), l->sizeHint().width());
    for (QAbstractButton* b : top->findChildren<QAbstractButton*>()) check(b, b->text(), b->sizeHint().width());
    for (QGroupBox* g : top->findChildren<QGroupBox*>())
      check(g, g->title(), g->fontMetrics().horizontalAdvance(g->title()) + 16);
    // The headings of the lists, each as wide as its text and in view.
    for (QTreeWidget* list : top->findChildren<QTreeWidget*>()) {
      if (!list->isVisibleTo(top) || list->isHeaderHidden() || list == w->lvReport) continue;
      QHeaderView* h = list->header();
      for (int i = 0; i < h->count(); ++i) {
        const QString heading = list->headerItem()->text(i);
        const std::string name = heading.toStdString() + " (" + list->objectName().toStdString() + ")";
        const int wanted = h->fontMetrics().horizontalAdvance(heading) + 8;
        if (h->sectionSize(i) < wanted)
          cut.push_back(name + ": " + std::to_string(h->sectionSize(i)) + " wide, needs " + std::to_string(wanted));
        if (h->sectionViewportPosition(i) + h->sectionSize(i) > list->maximumViewportSize().width())
          cut.push_back(name + ": out of view");
      }
    }
    return cut;
  }
  // The captions of the report that do not show whole, and whether its last
  // column lies in view without scrolling.
  std::vector<std::string> CutReport() {
    std::vector<std::string> cut;
    QHeaderView* h = w->lvReport->header();
    for (int i = 0; i < h->count(); ++i) {
      const QString caption = w->lvReport->headerItem()->text(i);
      const int wanted = h->fontMetrics().horizontalAdvance(caption) + 8;
      if (h->sectionSize(i) < wanted)
        cut.push_back(caption.toStdString() + ": " + std::to_string(h->sectionSize(i)) + " wide, needs " +
                      std::to_string(wanted));
    }
    const int last = h->count() - 1;
    if (h->sectionViewportPosition(last) + h->sectionSize(last) > w->lvReport->viewport()->width())
      cut.push_back("the column " + w->lvReport->headerItem()->text(last).toStdString() + " lies out of view");
    return cut;
  }
};

TEST_F(TextsTest, EveryPageAndPanelShowsItsTextsWhole) {
  TfrmMultiFile& win = Open();
  for (QWidget* page : {win.tbTargets, win.tbWhere, win.tbSpecial, win.tbDoIt}) {
    win.pgMFAR->setCurrentWidget(page);
    QApplication::processEvents();
    EXPECT_EQ(CutTexts(page), std::vector<std::string>{}) << page->objectName().toStdString();
  }
  // The side panels of the first two pages.
  win.pgMFAR->setCurrentWidget(win.tbTargets);
  win.btnSchemeWhat->click();
  QApplication::processEvents();
  EXPECT_EQ(CutTexts(win.pnlSchemeWhat), std::vector<std::string>{});
  win.btnSpecial->click();
  QApplication::processEvents();
  EXPECT_EQ(CutTexts(win.pnlSpecial), std::vector<std::string>{});
  win.pgMFAR->setCurrentWidget(win.tbWhere);
  win.btnSchemeWhere->click();
  QApplication::processEvents();
  EXPECT_EQ(CutTexts(win.pnlSchemeWhere), std::vector<std::string>{});
}

// A target longer than the list is shortened, and Type and Do Subdirectories
// stay whole and in view beside it.
TEST_F(TextsTest, TheTargetsListKeepsItsHeadingsWithALongTarget) {
  TfrmMultiFile& win = Open();
  win.pgMFAR->setCurrentWidget(win.tbWhere);
  win.AddToList(site.path("a-folder-with-a-long-name/another-folder-with-a-long-name/*.htm"), "Dir");
  win.AddToList(site.path("page.htm"), "File");
  QApplication::processEvents();
  EXPECT_EQ(CutTexts(win.tbWhere), std::vector<std::string>{});
}

TEST_F(TextsTest, TheReportShowsItsCaptionsAndCountsWithLongPaths) {
  const std::string deep = "a-folder-with-a-long-name/another-folder-with-a-long-name/and-one-more-folder";
  site.write(deep + "/a-page-with-a-long-name-too.htm", "colour colour");
  // More rows than the list shows, so it scrolls up and down (and never sideways).
  for (int i = 0; i < 30; ++i) site.write("short" + std::to_string(i) + ".htm", "colour");
  TfrmMultiFile& win = Open();
  win.lvTerms->topLevelItem(0)->setText(0, "colour");
  win.lvTerms->topLevelItem(0)->setText(1, "color");
  win.AddToList(site.path("*.htm"), "Dir");
  win.lvWhere->topLevelItem(0)->setText(2, "Yes");
  win.pgMFAR->setCurrentWidget(win.tbDoIt);
  QApplication::processEvents();
  EXPECT_EQ(CutReport(), std::vector<std::string>{}) << "before a run";
  struct Step {
    const char* what;
    std::function<void()> run;
  };
  for (const Step& step : {Step{"Find, Low", [&] { win.btnFindClick(); }},
                           Step{"Find, High", [&] { win.rbReportHigh->click(); }},
                           Step{"Replace, High", [&] { win.btnReplaceClick(); }},
                           Step{"Replace, Low", [&] { win.rbReportLow->click(); }}}) {
    step.run();
    QApplication::processEvents();
    ASSERT_GT(win.lvReport->topLevelItemCount(), 0) << step.what;
    EXPECT_EQ(CutReport(), std::vector<std::string>{}) << step.what;
  }
}

// Totals of five and seven digits do not fit beside the bottom buttons at
// the normal width; they show whole above the report instead.
TEST_F(TextsTest, LargeTotalsShowWhole) {
  std::string many;
  for (int i = 0; i < 1000000; ++i) many += "a ";
  site.write("many.htm", many);
  for (int i = 0; i < 199; ++i) site.write("p" + std::to_string(i) + ".htm", "b");
  TfrmMultiFile& win = Open();
  win.lvTerms->clear();
  for (int t = 0; t < 50; ++t)
    win.lvTerms->addTopLevelItem(new QTreeWidgetItem({t == 0 ? "a" : QString("t%1").arg(t), "", ""}));
  win.AddToList(site.path("*.htm"), "Dir");
  win.pgMFAR->setCurrentWidget(win.tbDoIt);
  win.btnFindClick();
  QApplication::processEvents();
  EXPECT_EQ(win.lblItems->text().toStdString(), "Items : 10000");
  EXPECT_EQ(win.lblChanges->text().toStdString(), "Found : 1000000");
  EXPECT_EQ(CutTexts(win.tbDoIt), std::vector<std::string>{});
  // With the window filling the screen (the caption's arrow button), they go back beside the buttons.
  QTest::mouseClick(&win, Qt::LeftButton, {}, win.CaptionButtonRect(win.BarButton1).center());
  ASSERT_TRUE(win.BarButton1->Roller());
  QApplication::processEvents();
  EXPECT_EQ(CutTexts(win.tbDoIt), std::vector<std::string>{});
  EXPECT_EQ(win.lblItems->y(), win.lblChanges->y());
}

}  // namespace
}  // namespace findreplace
