/*
 * Routes Next and Back across the seven wizard pages. Each page has a pair of functions that pick
 * the target from the chosen clients, and Routes() gathers them in a table indexed by the page's
 * enum value, which NextMove and BackMove look up. Between Main and Common, client pages come in
 * the order IE, PointCast, Netscape, and unchosen ones are skipped. FinalPageLayout separately
 * decides which finish-page texts show and where the file locations stand.
 */
#include "pushwizard/model/flow.h"

namespace push {
namespace {

// Shorthand for a plain move that only shows a page and leaves the buttons as they are.
TMove Show(TPage page) { return {TStep::Show, page}; }

// The first chosen client page after (Next) or before (Back) a page, or the
// page at the end of the run when none is chosen.
TMove NextFromIntro(const TClients&) { return {TStep::EnableBack, TPage::Main}; }
// With no client chosen, Next does nothing and the run stays on Main, so Common is never reached
// from here without a client.
TMove NextFromMain(const TClients& c) {
  if (c.ie) return Show(TPage::IE);
  if (c.pointCast) return Show(TPage::PointCast);
  if (c.netscape) return Show(TPage::Netscape);
  return {TStep::Nothing, TPage::Main};
}
TMove NextFromIE(const TClients& c) {
  if (c.pointCast) return Show(TPage::PointCast);
  if (c.netscape) return Show(TPage::Netscape);
  return Show(TPage::Common);
}
// Only Netscape can come after PointCast, so one test decides between it and Common.
TMove NextFromPointCast(const TClients& c) { return Show(c.netscape ? TPage::Netscape : TPage::Common); }
TMove NextFromNetscape(const TClients&) { return Show(TPage::Common); }
TMove NextFromCommon(const TClients&) { return {TStep::ShowFinish, TPage::Finish}; }
TMove NextFromFinish(const TClients&) { return {TStep::Generate, TPage::Finish}; }

TMove BackFromIntro(const TClients&) { return {TStep::Nothing, TPage::Intro}; }
TMove BackFromMain(const TClients&) { return {TStep::DisableBack, TPage::Intro}; }
TMove BackFromIE(const TClients&) { return Show(TPage::Main); }
TMove BackFromPointCast(const TClients& c) { return Show(c.ie ? TPage::IE : TPage::Main); }
// Back steps to the nearest chosen client page before Netscape: PointCast first, then IE, else
// Main. For example, clients {ie, netscape} lead back to IE.
TMove BackFromNetscape(const TClients& c) {
  if (c.pointCast) return Show(TPage::PointCast);
  if (c.ie) return Show(TPage::IE);
  return Show(TPage::Main);
}
TMove BackFromCommon(const TClients& c) {
  if (c.netscape) return Show(TPage::Netscape);
  // With Netscape unchosen, Back from Common lands where Back from Netscape would: the nearest
  // earlier chosen client, or Main.
  return BackFromNetscape(c);
}
TMove BackFromFinish(const TClients&) { return {TStep::LeaveFinish, TPage::Common}; }

}  // namespace

std::string PageName(TPage page) {
  // Indexed by the enum's value, so the names must keep the order of TPage's members.
  static const char* const names[kPageCount] = {"tabIntro",    "tabMain",   "tabIE",    "tabPointCast",
                                                "tabNetscape", "tabCommon", "tabFinish"};
  return names[int(page)];
}

const std::array<TRoute, kPageCount>& Routes() {
  // Each row must sit at its page's enum value, because NextMove and BackMove index by int(page)
  // and never read the row's page member. The table is built once, on the first call.
  static const std::array<TRoute, kPageCount> routes = {{
      {TPage::Intro, NextFromIntro, BackFromIntro},
      {TPage::Main, NextFromMain, BackFromMain},
      {TPage::IE, NextFromIE, BackFromIE},
      {TPage::PointCast, NextFromPointCast, BackFromPointCast},
      {TPage::Netscape, NextFromNetscape, BackFromNetscape},
      {TPage::Common, NextFromCommon, BackFromCommon},
      {TPage::Finish, NextFromFinish, BackFromFinish},
  }};
  return routes;
}

TMove NextMove(TPage page, const TClients& clients) { return Routes()[int(page)].next(clients); }
TMove BackMove(TPage page, const TClients& clients) { return Routes()[int(page)].back(clients); }

TFinalPageLayout FinalPageLayout(const TClients& c) {
  TFinalPageLayout l;
  l.finish2 = true;
  // With both files, IE takes the upper slot (label 124, edit 140) and PointCast sits 50 pixels
  // lower (174 and 190). With only one of them, that one takes the upper slot.
  if (c.ie && c.pointCast) {
    l.ieFile = l.pcFile = true;
    l.ieLabelTop = 124, l.ieEditTop = 140;
    l.pcLabelTop = 174, l.pcEditTop = 190;
  } else if (c.ie) {
    l.ieFile = true;
    l.ieLabelTop = 124, l.ieEditTop = 140;
  } else if (c.pointCast) {
    l.pcFile = true;
    l.pcLabelTop = 124, l.pcEditTop = 140;
  } else {
    // Netscape alone, or no client, shows lblJava1 and hides lblFinish2; no file edit appears.
    l.java1 = true;
    l.finish2 = false;
  }
  l.netscapeFile = c.netscape;
  return l;
}

}  // namespace push
