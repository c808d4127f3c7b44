// Where Next and Back lead for every set of chosen clients, and what the
// finish page shows for each.
#include <gtest/gtest.h>

#include <vector>

#include "pushwizard/model/flow.h"

using namespace push;
using P = TPage;

namespace {

struct PathCase {
  TClients clients;
  std::vector<TPage> path;  // the pages Next walks through, Intro to Finish
};

// Typed from the routing rules: IE, PointCast, Netcaster pages in that order, each only when chosen.
const PathCase kPaths[] = {
    {{true, true, true}, {P::Intro, P::Main, P::IE, P::PointCast, P::Netscape, P::Common, P::Finish}},
    {{true, true, false}, {P::Intro, P::Main, P::IE, P::PointCast, P::Common, P::Finish}},
    {{true, false, true}, {P::Intro, P::Main, P::IE, P::Netscape, P::Common, P::Finish}},
    {{true, false, false}, {P::Intro, P::Main, P::IE, P::Common, P::Finish}},
    {{false, true, true}, {P::Intro, P::Main, P::PointCast, P::Netscape, P::Common, P::Finish}},
    {{false, true, false}, {P::Intro, P::Main, P::PointCast, P::Common, P::Finish}},
    {{false, false, true}, {P::Intro, P::Main, P::Netscape, P::Common, P::Finish}},
};

std::string Name(const TClients& c) {
  return std::string(c.ie ? "IE " : "") + (c.pointCast ? "PC " : "") + (c.netscape ? "NS" : "");
}

}  // namespace

TEST(Routing, NextAndBackWalkTheChosenPagesForEverySet) {
  for (const PathCase& c : kPaths) {
    SCOPED_TRACE(Name(c.clients));
    for (size_t i = 0; i + 1 < c.path.size(); ++i) {
      const TMove next = NextMove(c.path[i], c.clients);
      EXPECT_EQ(next.page, c.path[i + 1]) << PageName(c.path[i]);
      EXPECT_NE(next.step, TStep::Nothing);
      const TMove back = BackMove(c.path[i + 1], c.clients);
      EXPECT_EQ(back.page, c.path[i]) << PageName(c.path[i + 1]);
    }
  }
}

TEST(Routing, WhatEachMoveDoesToTheButtons) {
  const TClients all;
  EXPECT_EQ(NextMove(P::Intro, all), (TMove{TStep::EnableBack, P::Main}));
  EXPECT_EQ(BackMove(P::Main, all), (TMove{TStep::DisableBack, P::Intro}));
  EXPECT_EQ(NextMove(P::Common, all), (TMove{TStep::ShowFinish, P::Finish}));
  EXPECT_EQ(BackMove(P::Finish, all), (TMove{TStep::LeaveFinish, P::Common}));
  EXPECT_EQ(NextMove(P::Finish, all).step, TStep::Generate);
  EXPECT_EQ(NextMove(P::IE, all), (TMove{TStep::Show, P::PointCast}));
}

TEST(Routing, NoClientChosen) {
  const TClients none{false, false, false};
  // Next on the main page does nothing; from the other pages the run ends on the common page.
  EXPECT_EQ(NextMove(P::Main, none).step, TStep::Nothing);
  EXPECT_EQ(NextMove(P::IE, none).page, P::Common);
  EXPECT_EQ(NextMove(P::PointCast, none).page, P::Common);
  EXPECT_EQ(BackMove(P::Common, none).page, P::Main);
  EXPECT_EQ(BackMove(P::Netscape, none).page, P::Main);
  EXPECT_EQ(BackMove(P::PointCast, none).page, P::Main);
}

TEST(Routing, TheTableHasEveryPageInOrder) {
  for (int i = 0; i < kPageCount; ++i) EXPECT_EQ(int(Routes()[i].page), i);
  EXPECT_EQ(PageName(P::PointCast), "tabPointCast");
}

TEST(FinalPage, VisibilityAndPlacesForEverySet) {
  struct Case {
    TClients clients;
    TFinalPageLayout layout;
  };
  // java1, finish2, ieFile, ieLabelTop, ieEditTop, pcFile, pcLabelTop, pcEditTop, netscapeFile
  const Case cases[] = {
      {{true, true, true}, {false, true, true, 124, 140, true, 174, 190, true}},
      {{true, true, false}, {false, true, true, 124, 140, true, 174, 190, false}},
      {{true, false, true}, {false, true, true, 124, 140, false, 0, 0, true}},
      {{true, false, false}, {false, true, true, 124, 140, false, 0, 0, false}},
      {{false, true, true}, {false, true, false, 0, 0, true, 124, 140, true}},
      {{false, true, false}, {false, true, false, 0, 0, true, 124, 140, false}},
      {{false, false, true}, {true, false, false, 0, 0, false, 0, 0, true}},
      {{false, false, false}, {true, false, false, 0, 0, false, 0, 0, false}},
  };
  for (const Case& c : cases) EXPECT_EQ(FinalPageLayout(c.clients), c.layout) << Name(c.clients);
}
