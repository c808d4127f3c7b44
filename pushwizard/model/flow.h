#pragma once
// The wizard's pages, the clients the user chose, and where Next and Back
// lead from each page; the finish page's layout for a set of clients.
#include <array>
#include <string>

namespace push {

enum class TPage { Intro, Main, IE, PointCast, Netscape, Common, Finish };
inline constexpr int kPageCount = 7;

// The objectName of a page's widget ("tabIntro", ...).
std::string PageName(TPage page);

// The clients chosen on the main page (a client is chosen while its tick shows).
struct TClients {
  bool ie = true;
  bool pointCast = true;
  bool netscape = true;
  bool operator==(const TClients&) const = default;
};

// What a press of Next or Back does: the page it shows (the same page when
// nothing happens) and what it does to the buttons besides.
enum class TStep {
  Show,          // show `page`
  EnableBack,    // show `page`, Back becomes enabled
  DisableBack,   // show `page`, Back becomes disabled
  ShowFinish,    // fill the finish page, show it, Next reads "&Finish"
  LeaveFinish,   // show `page`, Next reads "Next &>>"
  Generate,      // run the generation; the window closes when it succeeds
  Nothing,       // nothing happens
};

struct TMove {
  TStep step = TStep::Nothing;
  TPage page = TPage::Intro;
  bool operator==(const TMove&) const = default;
};

// One row of the routing table: a page and what Next and Back do there.
struct TRoute {
  TPage page;
  TMove (*next)(const TClients&);
  TMove (*back)(const TClients&);
};
const std::array<TRoute, kPageCount>& Routes();

TMove NextMove(TPage page, const TClients& clients);
TMove BackMove(TPage page, const TClients& clients);

inline constexpr const char* kNextCaption = "&Next >>";        // at start
inline constexpr const char* kNextAgainCaption = "Next &>>";   // after leaving the finish page
inline constexpr const char* kFinishCaption = "&Finish";

// The finish page for a set of clients: which of its texts show and where
// the two file locations stand (tops in pixels).
struct TFinalPageLayout {
  bool java1 = false;         // lblJava1
  bool finish2 = false;       // lblFinish2
  bool ieFile = false;        // lblIEFile and editFinishIE
  int ieLabelTop = 0, ieEditTop = 0;
  bool pcFile = false;        // lblPCFile and editFinishPC
  int pcLabelTop = 0, pcEditTop = 0;
  bool netscapeFile = false;  // lblNetscapeFile
  bool operator==(const TFinalPageLayout&) const = default;
};
TFinalPageLayout FinalPageLayout(const TClients& clients);

}  // namespace push
