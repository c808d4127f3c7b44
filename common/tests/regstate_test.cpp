/*
 * Tests the recent-files list, saved window positions and text scrambling against a registry-style
 * settings store. InitializeRecentFiles binds a menu, after which AddRecentFile, LoadRecentFiles
 * and SaveRecentFiles keep the list and the entries between the menu's two separators in step.
 * Window bounds and state go into a "Form Positions\<name>" section and are read back by
 * LoadFormPosition. ScrambleText turns text into comma-joined decimal byte numbers by XOR with a
 * key held in a setting. Most tests create a PrivateFolders object before touching stored
 * settings.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QWidget>

#include "platform/errors.h"
#include "common/ui/regstate.h"
#include "platform/dialogs.h"
#include "testsupport/scripteddialogs.h"
#include "platform/registry.h"
#include "testsupport/testfolders.h"

using namespace vorrel;
using platform::TRegIniFile;

namespace {

// A File menu as the tools build it: commands, two hidden separators that
// enclose the recent files, and Exit.
struct FileMenu {
  QMenu menu;
  FileMenu() {
    menu.addAction("&Open");
    menu.addAction("&Save");
    menu.addSeparator()->setVisible(false);
    menu.addSeparator()->setVisible(false);
    menu.addAction("E&xit");
  }
  QStringList captions() const {
    QStringList out;
    // Hidden separators show as "(--)" and visible ones as "--". A fresh menu reads {"&Open",
    // "&Save", "(--)", "(--)", "E&xit"}, so the expected lists below also check that adding a file
    // shows both separators.
    for (QAction* a : menu.actions()) out << (a->isSeparator() ? (a->isVisible() ? "--" : "(--)") : a->text());
    return out;
  }
};

}  // namespace

TEST(RecentFiles, NewestFirstAtMostFiveNumberedFromOne) {
  FileMenu m;
  InitializeRecentFiles(&m.menu, {});
  for (int i = 1; i <= 6; ++i) AddRecentFile("/site/f" + std::to_string(i) + ".jas");
  // Six adds keep five: f1 falls off the end. The menu grows to 2 commands, 2 separators, 5
  // entries and Exit, which is 10 actions, and the entries start at index 3.
  EXPECT_EQ(m.captions(), (QStringList{"&Open", "&Save", "--", "&1 /site/f6.jas", "&2 /site/f5.jas",
                                       "&3 /site/f4.jas", "&4 /site/f3.jas", "&5 /site/f2.jas", "--", "E&xit"}));

  AddRecentFile("/site/f3.jas");  // present: moves to the top, no new entry
  EXPECT_EQ(RecentFiles(), (StringList{"/site/f3.jas", "/site/f6.jas", "/site/f5.jas", "/site/f4.jas", "/site/f2.jas"}));
  EXPECT_EQ(m.captions()[3], "&1 /site/f3.jas");
  EXPECT_EQ(m.captions()[4], "&2 /site/f6.jas");
  AddRecentFile("/site/f3.jas");  // already on top: nothing changes
  // Still 10 actions, because moving an entry neither adds a menu item nor removes one.
  EXPECT_EQ(m.menu.actions().size(), 10);

  // File names differ by case on this platform: another letter case is another file.
  AddRecentFile("/site/F3.jas");
  // F3 goes on top and f2, the oldest, is dropped to keep five.
  EXPECT_EQ(RecentFiles(), (StringList{"/site/F3.jas", "/site/f3.jas", "/site/f6.jas", "/site/f5.jas", "/site/f4.jas"}));
  EXPECT_EQ(m.menu.actions().size(), 10);
}

TEST(RecentFiles, EntriesCallTheHandlerWithTheirFile) {
  FileMenu m;
  std::vector<std::string> opened;
  // The handler receives the QAction, and RecentFileName maps it back to the stored path byte for
  // byte, including the non-UTF-8 name.
  InitializeRecentFiles(&m.menu, [&](QAction* item) { opened.push_back(RecentFileName(item)); });
  const std::string latin1 = "/site/caf\xE9.jas";  // a name that is not UTF-8
  AddRecentFile(latin1);
  AddRecentFile("/site/R&D notes.jas");
  AddRecentFile("/site/b.jas");
  // Index 4 is the second entry, after Open, Save, the separator and entry 1 (b.jas).
  QAction* second = m.menu.actions()[4];
  EXPECT_EQ(second->text(), "&2 /site/R&&D notes.jas");  // shows "&" as itself
  second->trigger();
  m.menu.actions()[5]->trigger();
  EXPECT_EQ(opened, (std::vector<std::string>{"/site/R&D notes.jas", latin1}));
  // Triggering entries only calls the handler; it does not move them to the top of the list.
  EXPECT_EQ(RecentFiles(), (StringList{"/site/b.jas", "/site/R&D notes.jas", latin1}));
}

TEST(RecentFiles, SaveAndLoadKeepTheOrder) {
  PrivateFolders folders;
  TRegIniFile reg("Software\\Vorrel\\Brannic\\Animator");
  {
    FileMenu m;
    InitializeRecentFiles(&m.menu, {});
    for (const char* f : {"/a/one.jas", "/a/two.jas", "/a/three.jas"}) AddRecentFile(f);
    // Saved inside a scope so the first menu is gone before the list is read back from the store.
    SaveRecentFiles(reg);
  }
  EXPECT_EQ(reg.ReadSection("Recent Files"), (StringList{"/a/three.jas", "/a/two.jas", "/a/one.jas"}));
  // Paths are stored as value names with empty values, so the read gives "" rather than the
  // "missing" default.
  EXPECT_EQ(reg.ReadString("Recent Files", "/a/two.jas", "missing"), "");

  FileMenu m;
  InitializeRecentFiles(&m.menu, {});
  LoadRecentFiles(reg);
  LoadRecentFiles(reg);  // a second load replaces the list, it does not add to it
  EXPECT_EQ(RecentFiles(), (StringList{"/a/three.jas", "/a/two.jas", "/a/one.jas"}));
  // 8 actions: 2 commands, 2 separators, 3 entries and Exit, so the second load did not duplicate
  // the entries.
  EXPECT_EQ(m.menu.actions().size(), 8);

  // Saving replaces what was stored.
  AddRecentFile("/a/four.jas");
  // A value that is not in the list, written just before saving, must be gone afterwards.
  reg.WriteString("Recent Files", "/stale.jas", "");
  SaveRecentFiles(reg);
  EXPECT_EQ(reg.ReadSection("Recent Files"), (StringList{"/a/four.jas", "/a/three.jas", "/a/two.jas", "/a/one.jas"}));
}

TEST(RecentFiles, WithoutABoundMenuOnlyTheInternalErrorShows) {
  PrivateFolders folders;
  platform::ScriptedDialogs dialogs;
  InitializeRecentFiles(nullptr, {});
  TRegIniFile reg("Software\\Vorrel\\Test");
  reg.WriteString("Recent Files", "/x.jas", "");
  AddRecentFile("/a.jas");
  LoadRecentFiles(reg);
  SaveRecentFiles(reg);
  const std::string msg = "Internal Error : Programmer has not called InitializeRecentFiles routine !";
  // Add, Load and Save each show the message once, and none of them does anything else.
  EXPECT_EQ(dialogs.messages(), (std::vector<std::string>{msg, msg, msg}));
  EXPECT_EQ(reg.ReadSection("Recent Files"), StringList{"/x.jas"});  // untouched
}

TEST(FormPosition, NothingStoredLeavesTheWindowAlone) {
  PrivateFolders folders;
  TRegIniFile reg("Software\\Vorrel\\Test");
  QWidget w;
  w.setGeometry(10, 20, 300, 200);
  const QRect before = w.geometry();
  // False when the section is empty, and neither the geometry nor the window state is touched.
  EXPECT_FALSE(LoadFormPosition(reg, &w, "Main"));
  EXPECT_EQ(w.geometry(), before);
  EXPECT_EQ(w.windowState(), Qt::WindowNoState);
}

TEST(FormPosition, StoredStateAndBounds) {
  PrivateFolders folders;
  TRegIniFile reg("Software\\Vorrel\\Test");
  auto store = [&](const char* top, const char* left, const char* width, const char* height, const char* state) {
    reg.EraseSection("Form Positions");
    const std::pair<const char*, const char*> values[] = {
        {"Top", top}, {"Left", left}, {"Width", width}, {"Height", height}, {"Window State", state}};
    for (const auto& [name, value] : values)
      if (value) reg.WriteString("Form Positions\\Main", name, value);
  };

  QWidget max;
  max.resize(300, 200);
  store("5", "6", "700", "500", "Max");
  EXPECT_TRUE(LoadFormPosition(reg, &max, "Main"));
  EXPECT_TRUE(max.windowState() & Qt::WindowMaximized);
  // Only the state is applied when maximised, so the earlier size stays.
  EXPECT_EQ(max.size(), QSize(300, 200));  // no bounds applied to a maximised window

  QWidget normal;
  normal.setGeometry(1, 2, 100, 100);
  // Left 30 and Top 40 give pos (30, 40), and width 320 applies. Height -999 is skipped, so height
  // stays 100. The lowercase "normal" still counts as a stored state, so the result is true.
  store("40", "30", "320", "-999", "normal");
  EXPECT_TRUE(LoadFormPosition(reg, &normal, "Main"));
  EXPECT_EQ(normal.pos(), QPoint(30, 40));
  EXPECT_EQ(normal.size(), QSize(320, 100));

  // Without a state a stored Top is applied but the result stays false; a
  // Top of -999 also makes it false while the other bounds still apply.
  QWidget plain;
  plain.setGeometry(1, 2, 100, 100);
  store("-999", "50", nullptr, "250", nullptr);
  EXPECT_FALSE(LoadFormPosition(reg, &plain, "Main"));
  EXPECT_EQ(plain.x(), 50);
  EXPECT_EQ(plain.height(), 250);

  store("abc", nullptr, nullptr, nullptr, "Normal");
  // A Top that is not a number raises EConvertError instead of being skipped like -999.
  EXPECT_THROW(LoadFormPosition(reg, &plain, "Main"), EConvertError);
}

TEST(FormPosition, SavedPositionLoadsBack) {
  PrivateFolders folders;
  TRegIniFile reg("Software\\Vorrel\\Color Picker");
  QWidget w;
  w.setGeometry(70, 80, 240, 160);
  ASSERT_TRUE(SaveFormPosition(reg, &w, "Color Picker Zoom"));
  // All five values are written, in this order, with "Normal" as the state of a window that is not
  // maximised.
  EXPECT_EQ(reg.ReadSection("Form Positions\\Color Picker Zoom"),
            (StringList{"Top", "Left", "Width", "Height", "Window State"}));
  EXPECT_EQ(reg.ReadString("Form Positions\\Color Picker Zoom", "Window State", ""), "Normal");
  QWidget other;
  other.setGeometry(0, 0, 10, 10);
  EXPECT_TRUE(LoadFormPosition(reg, &other, "Color Picker Zoom"));
  EXPECT_EQ(other.pos(), w.pos());
  EXPECT_EQ(other.size(), w.size());
}

TEST(FormPosition, SaveReportsAFailedWrite) {
  PrivateFolders folders;
  // Pointing the config home at a folder that cannot be created makes the write fail, and
  // SaveFormPosition reports false.
  setenv("VORREL_CONFIG_HOME", "/dev/null/settings", 1);  // a folder that cannot be made
  TRegIniFile reg("Software\\Vorrel\\Test");
  QWidget w;
  EXPECT_FALSE(SaveFormPosition(reg, &w, "Main"));
}

TEST(Scramble, TextsReadBackWhateverTheirLength) {
  PrivateFolders folders;
  const std::string cases[] = {"", "a", "ab", "secret", "p\xC3\xA4ss w,rd", std::string(45, 'x'),
                               "Vorrel scramble key"};  // the last turns into zero bytes
  for (const auto& text : cases) {
    std::string stored = ScrambleText(text, "ENC");
    EXPECT_EQ(ScrambleText(stored, "DEC"), text) << stored;
    if (!text.empty()) {
      // Every scrambled non-empty text holds a comma, which is how DEC tells scrambled text from
      // plain text.
      EXPECT_NE(stored.find(','), std::string::npos) << text;
    }
  }
  EXPECT_EQ(ScrambleText("", "ENC"), "");
  // One number per byte, in decimal, joined by ",".
  std::string two = ScrambleText("ab", "ENC");
  EXPECT_EQ(std::count(two.begin(), two.end(), ','), 1);
  std::string one = ScrambleText("a", "ENC");
  // Each number is followed by a comma, so even one byte gives "<n>,".
  EXPECT_EQ(one.back(), ',');
  // That number is 'a' XORed with the first key byte, written in decimal.
  EXPECT_EQ(one, std::to_string((unsigned char)XorWithKey("a")[0]) + ",");
}

TEST(Scramble, UnscrambledValuesAndBadPieces) {
  PrivateFolders folders;
  // Text without a comma is returned unchanged, even when it looks like a number.
  EXPECT_EQ(ScrambleText("never scrambled", "DEC"), "never scrambled");
  EXPECT_EQ(ScrambleText("12", "DEC"), "12");
  EXPECT_THROW(ScrambleText("a,b", "DEC"), EConvertError);
  // A piece too large for one byte is rejected, as are pieces that are not numbers (above) or
  // empty (below).
  EXPECT_THROW(ScrambleText("300,1", "DEC"), EConvertError);
  EXPECT_THROW(ScrambleText("1,,2", "DEC"), EConvertError);
}

TEST(Scramble, TheKeyIsASettingWithTheSameDefaultEverywhere) {
  PrivateFolders folders;
  const std::string zeros(38, '\0');
  // XOR with zero bytes yields the key bytes themselves. Thirty-eight zeros give two copies of the
  // 19-character key.
  const std::string key = XorWithKey(zeros).substr(0, 19);
  EXPECT_EQ(key, ScrambleKey());
  EXPECT_EQ(XorWithKey(zeros), key + key);  // 19 characters, repeated
  EXPECT_EQ(XorWithKey(XorWithKey("round trip")), "round trip");

  const std::string storedWithDefault = ScrambleText("password", "ENC");
  // The key is read from this setting on each use, so the change takes effect at once.
  platform::registry::writeValue(platform::RootKey::CurrentUser, kScrambleKeyPath, kScrambleKeyValue, "another key");
  EXPECT_EQ(ScrambleKey(), "another key");
  // Three zero bytes give the first three characters of the new key.
  EXPECT_EQ(XorWithKey(std::string(3, '\0')), "ano");
  EXPECT_NE(ScrambleText("password", "ENC"), storedWithDefault);
  // Text scrambled and unscrambled under the same key still round-trips, but it no longer matches
  // what the default key produced.
  EXPECT_EQ(ScrambleText(ScrambleText("password", "ENC"), "DEC"), "password");
}
