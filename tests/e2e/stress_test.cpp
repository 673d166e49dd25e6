// Thousands of random keys and junk sequences typed at the built program in
// a pseudo-terminal, at the menu, in the catalogue and during a scan, split
// across writes at random points. The program must keep running and keep
// answering: afterwards it reaches a screen we know, Esc ends it with status
// 0, and the terminal gets its settings back. The seeds are fixed, so every
// run types the same storm.
//
// The storm never holds a key that ends the program or stops it: no Esc (no
// ESC byte that could stand alone, whether the program's quiet time passes
// at a write's end or not, and no Alt+], which the PC gives as 0 and 27: the
// screens compare single bytes, so its 27 is Esc), no code 232 (Φ), no
// Ctrl-C, Ctrl-Z or Ctrl-\, which the terminal turns into signals, and no
// Ctrl+C reported as a key, which is the user break too.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/console.h"
#include "core/random.h"
#include "flow/program.h"
#include "terminal/key_decoder.h"
#include "tests/e2e/e2e_screens.h"
#include "tests/e2e/pty_harness.h"
#include "tests/support/ms_since.h"
#include "tests/support/shown_bytes.h"
#include "tests/support/shows_screen.h"

namespace tulvar::e2e {
namespace {

using testing::Clock;
using testing::HighlightedMenuItem;
using testing::MsSince;

// How long a whole test may take, storm and way out together; it stops
// storming well before.
constexpr int kTestBudgetMs = 50000;

bool Alive(PtySession& session) { return !session.WaitForExit(0).has_value(); }

// ---------------------------------------------------------------------------
// The units of a storm: a key as a terminal sends it, or a sequence it sends
// on its own (a report, a reply, a string), or bytes no terminal should send.

struct Unit {
  std::string bytes;
  bool junk = false;  // not a key: a report, a reply, a string, broken UTF-8
};

// The ASCII control bytes a storm may hold: not ESC (27), and not the ones
// the terminal turns into signals: Ctrl-C (3), Ctrl-Z (26), Ctrl-\ (28).
constexpr std::string_view kControlBytes{
    "\x00\x01\x02\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f"
    "\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1d\x1e\x1f\x7f",
    29};

// Characters as UTF-8: code page 437 ones (never Φ) and ones it lacks.
constexpr std::array<std::string_view, 30> kCharacters = {
    "é", "ü", "ä", "ö", "ß", "░", "▒", "▓", "█", "│", "║", "─", "═", "·", "α",
    "π", "Σ", "µ", "τ", "Θ", "Ω", "δ", "±", "°", "ą", "ł", "ż", "€", "😀", "中",
};

// Bytes that are no UTF-8: cut short, stray, overlong, surrogates, too long,
// never used, and a C1 control as one byte.
constexpr std::array<std::string_view, 13> kBrokenUtf8 = {
    "\xC3",     "\xE2\x82",     "\xF0\x9F\x98",         "\x80",     "\xBF",
    "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80",         "\xC3\x28", "\xFE",
    "\xFF",     "\x9B",         "\xF8\x88\x80\x80\x80",
};

// Whole sequences terminals send unasked or in reply: focus reports,
// replies to queries, strings, and well-formed sequences that are no key.
constexpr std::array<std::string_view, 16> kReplies = {
    "\x1b[I",
    "\x1b[O",
    "\x1b[?1;2c",
    "\x1b[>41;354;0c",
    "\x1b[?2004;2$y",
    "\x1b[?1u",
    "\x1b[12;40;5t",
    "\x1b[1'z",
    "\x1b[1;2;3;4;5;6A",
    "\x1b[?25$p",
    "\x1b]11;rgb:0000/0000/0000\x1b\\",
    "\x1bP1$r0m\x1b\\",
    "\x1bP>|tulvar(1.0)\x1b\\",
    "\x1b_Gi=1;OK\x1b\\",
    "\x1b[200~\x1b[201~",
    "\x1b[2;1R",
};

class StormMaker {
 public:
  explicit StormMaker(std::uint32_t seed) { random_.set_seed(seed); }

  Unit Next() {
    const int kind = Below(100);
    if (kind < 30) return {std::string(1, Printable()), false};
    if (kind < 36) return {std::string(1, kControlBytes[Pick(kControlBytes.size())]), false};
    if (kind < 54) return {Key(), false};
    if (kind < 58) return {ReportedKey(), false};
    if (kind < 61) return {Alt(), false};
    if (kind < 66) return {Mouse(), true};
    if (kind < 69) return {Paste(), true};
    if (kind < 73) return {String(), true};
    if (kind < 79) return {std::string(kReplies[Pick(kReplies.size())]) + CursorReport(), true};
    if (kind < 88) return {std::string(kCharacters[Pick(kCharacters.size())]), kind >= 85};
    return {std::string(kBrokenUtf8[Pick(kBrokenUtf8.size())]), true};
  }

 private:
  int Below(int n) { return random_.Below(n); }
  std::size_t Pick(std::size_t n) { return static_cast<std::size_t>(Below(static_cast<int>(n))); }
  std::string Number(int low, int high) { return std::to_string(low + Below(high - low + 1)); }
  char Printable() { return static_cast<char>(' ' + Below(95)); }
  std::string Text(int most) {
    std::string text;
    for (int n = 1 + Below(most); n > 0; --n) text += Printable();
    return text;
  }
  std::string Modifier() { return Number(2, 8); }

  // Cursor, editing and function keys, in the encodings of xterm, VTE,
  // Konsole, rxvt, PuTTY and the Linux console.
  std::string Key() {
    constexpr std::string_view kCursorFinals = "ABCDHF";
    constexpr std::array<int, 28> kTildes = {1,  2,  3,  4,  5,  6,  7,  8,  11, 12, 13, 14, 15, 17,
                                             18, 19, 20, 21, 23, 24, 25, 26, 28, 29, 31, 32, 33, 34};
    const std::string tilde = std::to_string(kTildes[Pick(kTildes.size())]);
    const char cursor = kCursorFinals[Pick(kCursorFinals.size())];
    switch (Below(12)) {
      case 0:
        return std::string("\x1b[") + cursor;
      case 1:
        return std::string("\x1bO") + cursor;
      case 2:
        return "\x1b[1;" + Modifier() + cursor;
      case 3:
        return "\x1bO" + Modifier() + cursor;  // Konsole
      case 4:
        return "\x1b[" + tilde + "~";
      case 5:
        return "\x1b[" + tilde + ";" + Modifier() + "~";
      case 6:
        return "\x1b[" + tilde + std::string(1, "^$@"[Pick(3)]);  // rxvt
      case 7:
        return std::string("\x1bO") + "PQRS"[Pick(4)];
      case 8:
        return "\x1b[1;" + Modifier() + "PQRS"[Pick(4)];
      case 9:
        return std::string("\x1b[[") + "ABCDE"[Pick(5)];  // the Linux console
      case 10:
        return std::string(Below(2) == 0 ? "\x1b[" : "\x1bO") + "abcd"[Pick(4)];  // rxvt
      default:
        return std::string("\x1bO") + "Mjklmnopqrstuvwxy"[Pick(17)];  // the keypad
    }
  }

  // kitty's `CSI code ; m u` and xterm's `CSI 27 ; m ; code ~`, for keys
  // that are neither Esc nor Φ, nor C, which with Ctrl is the user break.
  std::string ReportedKey() {
    constexpr std::array<int, 8> kCodes = {9, 13, 127, 32, 48, 57399, 57441, 8364};
    int code = Below(3) == 0 ? kCodes[Pick(kCodes.size())] : 'a' + Below(26);
    if (code == 'c') code = 'd';
    std::string sequence = "\x1b[";
    if (Below(2) == 0) {
      sequence += std::to_string(code);
      if (Below(2) == 0) sequence += ';' + Modifier();
      return sequence + "u";
    }
    return sequence + "27;" + Modifier() + ";" + std::to_string(code) + "~";
  }

  // Alt and a key: ESC and the key's byte, but never one that opens a
  // sequence, which would wait for the quiet time, nor Alt+] ('}' is on the
  // same key), whose scan code is 27.
  std::string Alt() {
    char key = Printable();
    while (std::string_view("[O]PX^_}").find(key) != std::string_view::npos) key = Printable();
    return std::string("\x1b") + key;
  }

  // X10, SGR and urxvt mouse reports, within an 80 x 25 window.
  std::string Mouse() {
    constexpr std::array<int, 7> kButtons = {0, 1, 2, 3, 32, 64, 65};
    const int button = kButtons[Pick(kButtons.size())];
    const int column = 1 + Below(80);
    const int row = 1 + Below(25);
    switch (Below(3)) {
      case 0:
        return std::string("\x1b[M") + static_cast<char>(32 + button) + static_cast<char>(32 + column) +
               static_cast<char>(32 + row);
      case 1:
        return "\x1b[<" + std::to_string(button) + ";" + std::to_string(column) + ";" + std::to_string(row) +
               (Below(2) == 0 ? "M" : "m");
      default:
        return "\x1b[" + std::to_string(32 + button) + ";" + std::to_string(column) + ";" +
               std::to_string(row) + "M";
    }
  }

  // Bracketed paste: the marks, and the text between them, which is typed.
  std::string Paste() { return "\x1b[200~" + Text(12) + (Below(4) == 0 ? "\r" : "") + "\x1b[201~"; }

  // OSC, DCS, APC, PM and SOS strings, ended by BEL or ST.
  std::string String() {
    const std::string opener = std::string("\x1b") + "]P_^X"[Pick(5)];
    return opener + Text(24) + (Below(2) == 0 ? "\x07" : "\x1b\\");
  }

  std::string CursorReport() {
    if (Below(4) != 0) return "";
    return "\x1b[" + Number(1, 25) + ";" + Number(2, 80) + "R";
  }

  Random random_;
};

// ---------------------------------------------------------------------------
// What the program makes of the bytes. The program's decoder waits its
// quiet time after a write that ends inside a sequence, then gives up on it
// (and a lone ESC becomes Esc). A storm writes the rest at once, but the test process
// may stall at any moment, so every way the program may decode the bytes is
// kept: the stream as one, and with the quiet time having passed at any set
// of write ends.
class DecoderWorlds {
 public:
  enum class Verdict : std::uint8_t {
    kTaken,
    // A stall at one of the write ends would give Esc or Φ: the cut is
    // refused, as a user's terminal would never make it.
    kRefused,
    // The stream as one gives Esc or Φ. No unit holds either, so the decoder
    // has read a key that is not there.
    kForbiddenKey,
  };

  // Feeds `bytes`, cut at `write_ends` (offsets, ascending). Sets `keys` to
  // the keys of the stream as one, and `inside` to whether each write end
  // falls inside a sequence. Changes nothing unless the bytes are taken.
  Verdict Take(std::string_view bytes, const std::vector<std::size_t>& write_ends, std::vector<KeyCode>& keys,
               std::vector<bool>& inside) {
    std::vector<KeyDecoder> worlds = worlds_;
    keys.clear();
    inside.clear();
    std::size_t done = 0;
    for (std::size_t cut = 0; cut <= write_ends.size(); ++cut) {
      const std::size_t end = cut < write_ends.size() ? write_ends[cut] : bytes.size();
      const std::string_view piece = bytes.substr(done, end - done);
      done = end;
      for (std::size_t w = 0; w < worlds.size(); ++w) {
        std::vector<KeyCode> decoded;
        worlds[w].Feed(piece, 0, decoded);  // all in one burst: no quiet time passes
        if (!Allowed(decoded)) return w == 0 ? Verdict::kForbiddenKey : Verdict::kRefused;
        if (w == 0) keys.insert(keys.end(), decoded.begin(), decoded.end());
      }
      if (cut == write_ends.size()) break;
      inside.push_back(worlds[0].Pending());
      const std::size_t before = worlds.size();
      for (std::size_t w = 0; w < before; ++w) {
        if (!worlds[w].Pending()) continue;
        KeyDecoder stalled = worlds[w];
        std::vector<KeyCode> flushed;
        stalled.Tick(KeyDecoder::kDefaultQuietMs, flushed);
        if (!Allowed(flushed)) return Verdict::kRefused;
        worlds.push_back(stalled);
      }
      Merge(worlds);
      if (worlds.size() > kMostWorlds) return Verdict::kRefused;
    }
    worlds_ = std::move(worlds);
    return Verdict::kTaken;
  }

 private:
  static constexpr std::size_t kMostWorlds = 16;

  static bool Allowed(const std::vector<KeyCode>& keys) {
    return std::none_of(keys.begin(), keys.end(),
                        [](KeyCode key) { return key == kKeyEsc || key == kKeyQuitAtCompletion; });
  }

  // Decoders between keys all decode what follows alike: one is kept, beside
  // the first (the stream as one), which always stays.
  static void Merge(std::vector<KeyDecoder>& worlds) {
    bool idle_kept = false;
    std::vector<KeyDecoder> merged = {worlds.front()};
    for (std::size_t w = 1; w < worlds.size(); ++w) {
      if (!worlds[w].Pending()) {
        if (idle_kept || !worlds.front().Pending()) continue;
        idle_kept = true;
      }
      merged.push_back(worlds[w]);
    }
    worlds = std::move(merged);
  }

  std::vector<KeyDecoder> worlds_{KeyDecoder(true)};
};

// Where the program's key reads are, as far as the keys alone decide it: the
// menu's rules, enough to keep a storm at the menu away from the scan (which
// would hold it for half a minute) and the catalogue (which only Esc leaves).
struct FlowModel {
  enum class Screen : std::uint8_t {
    kMenu,
    kAuthors,
    kConfiguration,
    kWarning,
    kSpecial,
    kCatalogue,
    kPane,
    kScan
  };

  void Read(KeyCode key) {
    switch (screen) {
      case Screen::kMenu:
        if (key == kScanUp) item = item == 1 ? 4 : item - 1;
        if (key == kScanDown) item = item == 4 ? 1 : item + 1;
        if (key == kScanF10) screen = Screen::kAuthors;
        if (key == kKeyEnter) Choose();
        return;
      case Screen::kAuthors:
        screen = Screen::kMenu;
        if (key == kKeyEnter) Choose();
        return;
      case Screen::kConfiguration:
        screen = Screen::kWarning;
        return;
      case Screen::kWarning:
      case Screen::kSpecial:
        screen = Screen::kMenu;
        item = 1;
        return;
      case Screen::kCatalogue:
        if (key == kKeyEnter) screen = Screen::kPane;
        return;
      case Screen::kPane:
        screen = Screen::kCatalogue;
        return;
      case Screen::kScan:
        return;
    }
  }

  void Choose() {
    constexpr std::array<Screen, 4> kItems = {Screen::kScan, Screen::kConfiguration, Screen::kSpecial,
                                              Screen::kCatalogue};
    screen = kItems[static_cast<std::size_t>(item - 1)];
  }

  Screen screen = Screen::kMenu;
  int item = 1;
};

// ---------------------------------------------------------------------------
// Types units at the program, writes cut at random points.

struct StormCounts {
  int units = 0;
  int keys = 0;
  int junk = 0;
  int writes = 0;
  int splits = 0;  // writes that end inside a sequence
};

class Typist {
 public:
  Typist(PtySession& session, std::uint32_t seed) : session_(session), maker_(seed + 1) {
    random_.set_seed(seed);
  }

  // Types the next unit that `accept` takes (it sees the keys the unit gives
  // and may note them). False when the terminal would not take the bytes, or
  // the decoder read a forbidden key (fault() says which).
  bool TypeOne(const std::function<bool(const std::vector<KeyCode>&)>& accept) {
    for (;;) {
      const Unit unit = maker_.Next();
      // A cut inside the unit now and then, and the write ends after it
      // about every other unit.
      std::vector<std::size_t> write_ends;
      if (unit.bytes.size() > 1 && random_.Below(4) == 0) {
        write_ends.push_back(
            1 + static_cast<std::size_t>(random_.Below(static_cast<int>(unit.bytes.size()) - 1)));
      }
      if (random_.Below(2) == 0) write_ends.push_back(unit.bytes.size());
      std::vector<KeyCode> keys;
      std::vector<bool> inside;
      DecoderWorlds trial = worlds_;
      const DecoderWorlds::Verdict verdict = trial.Take(unit.bytes, write_ends, keys, inside);
      if (verdict == DecoderWorlds::Verdict::kForbiddenKey) {
        fault_ = "the decoder made Esc or Φ of \"" + testing::ShownBytes(unit.bytes) + "\"";
        return false;
      }
      if (verdict == DecoderWorlds::Verdict::kRefused || !accept(keys)) continue;
      worlds_ = std::move(trial);
      if (keys_unread_ + keys.size() > kKeysAhead && !Sync()) return false;
      keys_unread_ += keys.size();
      ++counts_.units;
      counts_.keys += static_cast<int>(keys.size());
      counts_.junk += unit.junk ? 1 : 0;
      std::size_t done = 0;
      for (std::size_t cut = 0; cut < write_ends.size(); ++cut) {
        pending_ += unit.bytes.substr(done, write_ends[cut] - done);
        done = write_ends[cut];
        if (!Send(inside[cut])) return false;
      }
      pending_ += unit.bytes.substr(done);
      return true;
    }
  }

  // Writes what is typed but not yet written.
  bool Finish() { return pending_.empty() || Send(false); }

  // Writes what is typed and waits until the program has read it all.
  bool Sync() {
    keys_unread_ = 0;
    return Finish() && session_.WaitForInputRead();
  }

  const StormCounts& counts() const { return counts_; }
  const std::string& fault() const { return fault_; }

 private:
  // A write that ends inside a sequence is followed at once by the next;
  // otherwise the program's output is taken in, now and then with a breath.
  bool Send(bool inside_sequence) {
    if (pending_.empty()) return true;
    ++counts_.writes;
    if (inside_sequence) ++counts_.splits;
    const bool written = session_.Write(pending_);
    pending_.clear();
    if (!inside_sequence) session_.Pump(random_.Below(8) == 0 ? 1 : 0);
    return written;
  }

  // The program holds 15 keys typed ahead and drops the rest, which would
  // part the flow model from the program: at most this many keys are typed
  // before the program has read the ones before, so that the keys it has
  // read and not yet taken, and the ones that come, find room together.
  static constexpr std::size_t kKeysAhead = 7;

  PtySession& session_;
  std::size_t keys_unread_ = 0;
  StormMaker maker_;
  Random random_;
  DecoderWorlds worlds_;
  std::string pending_;
  StormCounts counts_;
  std::string fault_;
};

// ---------------------------------------------------------------------------
// The way out.

struct Ending {
  Shown at = Shown::kUnknown;  // where Esc ended the program
  std::optional<ExitStatus> status;
};

// After a storm: once the program is idle (or, in a scan, the whole scan's
// frame shows), leaves each screen for the menu, as a user would, until it
// shows the menu, a scan or a find report, where Esc ends the program;
// answers the farewell's screen. Every wait has a timeout; `deadline_ms`
// bounds the whole.
Ending EndWithEsc(PtySession& session, double deadline_ms, Clock::time_point start) {
  Ending ending;
  while (MsSince(start) < deadline_ms && Alive(session)) {
    // A scan is never idle: its pauses have an end.
    if (!testing::ShowsScreen(session.screen(), AScan())) session.WaitForIdle(2000);
    const Shown shown = Classify(session.screen());
    switch (shown) {
      case Shown::kMenu:
      case Shown::kScan:
      case Shown::kReport:
        ending.at = shown;
        session.Write("\x1b");
        ending.status = session.WaitForExit(5000);
        if (ending.status) return ending;
        break;  // the Esc went to another screen: look again
      case Shown::kCatalogue:
        session.Write("\x1b");
        break;
      case Shown::kAuthors:
      case Shown::kConfiguration:
      case Shown::kSpecial:
      case Shown::kCompletion:
        session.Write("x");
        break;
      case Shown::kIntro:
      case Shown::kUnknown:
        session.Pump(50);
        break;
    }
  }
  ending.status = session.WaitForExit(0);
  return ending;
}

// Whether row 1 shows a farewell that an Esc typed at `at` can leave. At a
// scan the step after the one shown may open a find report before the Esc
// is read, and Esc at its question says the report's farewell.
bool FarewellOfEscAt(const VtermScreen& screen, Shown at) {
  const auto shows = [&screen](std::string_view farewell) {
    return screen.TextAt(1, 1, std::string(farewell));
  };
  switch (at) {
    case Shown::kMenu:
      return shows(kMenuFarewell);
    case Shown::kScan:
      return shows(kScanFarewell) || shows(kReportFarewell);
    case Shown::kReport:
      return shows(kReportFarewell);
    default:
      return false;
  }
}

// The way out after a storm, checked and reported.
void ExpectEscEnding(PtySession& session, const StormCounts& counts, const char* where,
                     Clock::time_point start) {
  const Ending ending = EndWithEsc(session, kTestBudgetMs, start);
  ASSERT_TRUE(ending.status.has_value())
      << "still running, stuck at " << Name(Classify(session.screen())) << Dump(session.screen());
  EXPECT_EQ(ending.status->signal, 0) << "killed by a signal";
  EXPECT_EQ(ending.status->shell_status(), 0) << "ended at " << Name(ending.at) << Dump(session.screen());
  EXPECT_NE(ending.at, Shown::kUnknown) << "ended by itself, not by Esc" << Dump(session.screen());
  EXPECT_TRUE(FarewellOfEscAt(session.screen(), ending.at))
      << "no farewell of " << Name(ending.at) << Dump(session.screen());
  const auto not_given_back = NotGivenBack(session);
  EXPECT_FALSE(not_given_back.has_value()) << *not_given_back;
  std::cout << "stress " << where << ": " << counts.keys << " keys, " << counts.junk << " junk sequences, "
            << counts.units << " units in " << counts.writes << " writes (" << counts.splits
            << " cut inside a sequence); Esc at " << Name(ending.at) << " ended it with status "
            << ending.status->shell_status() << " after " << MsSince(start) << " ms" << std::endl;
}

// Why a unit could not be typed.
std::string Trouble(const Typist& typist, const PtySession& session) {
  if (!typist.fault().empty()) return typist.fault();
  return "the program stopped reading" + Dump(session.screen());
}

constexpr int kStormUnits = 5000;

TEST(Stress, StormAtTheMenu) {
  const auto start = Clock::now();
  PtySession session;
  ASSERT_TRUE(ReachMenu(session));
  Typist typist(session, 1);
  FlowModel model;
  bool configuration_opened = false;
  // The side screens and the authors' page come and go; the scan and the
  // catalogue have storms of their own.
  const auto stays_near_the_menu = [&model, &configuration_opened](const std::vector<KeyCode>& keys) {
    FlowModel next = model;
    for (const KeyCode key : keys) next.Read(key);
    if (next.screen == FlowModel::Screen::kScan || next.screen == FlowModel::Screen::kCatalogue) return false;
    configuration_opened =
        next.screen == FlowModel::Screen::kConfiguration && model.screen != FlowModel::Screen::kConfiguration;
    model = next;
    return true;
  };
  for (int i = 0; i < kStormUnits; ++i) {
    ASSERT_TRUE(typist.TypeOne(stays_near_the_menu)) << Trouble(typist, session);
    // The configuration pauses 100 ms with its table shown, taking in keys
    // that wait meanwhile: more than its type-ahead holds would come. It is
    // done once the program waits for the page's key.
    if (configuration_opened) {
      ASSERT_TRUE(typist.Sync()) << Trouble(typist, session);
      ASSERT_TRUE(session.WaitForIdle()) << Trouble(typist, session);
    }
    if (i % 100 == 0) {
      ASSERT_TRUE(Alive(session)) << "ended during the storm" << Dump(session.screen());
    }
  }
  ASSERT_TRUE(typist.Finish());
  ASSERT_TRUE(session.WaitForIdle()) << "never idle after the storm" << Dump(session.screen());
  ASSERT_TRUE(Alive(session)) << "ended during the storm" << Dump(session.screen());
  ExpectEscEnding(session, typist.counts(), "at the menu", start);
}

TEST(Stress, StormInTheCatalogue) {
  const auto start = Clock::now();
  PtySession session;
  KeyWalk walk(session);
  ASSERT_TRUE(walk.Step());
  ASSERT_TRUE(walk.Step({"Up"}));     // the fourth item
  ASSERT_TRUE(walk.Step({"Enter"}));  // the catalogue
  Typist typist(session, 2);
  const auto anything = [](const std::vector<KeyCode>&) { return true; };
  for (int i = 0; i < kStormUnits; ++i) {
    ASSERT_TRUE(typist.TypeOne(anything)) << Trouble(typist, session);
    if (i % 100 == 0) {
      ASSERT_TRUE(Alive(session)) << "ended during the storm" << Dump(session.screen());
    }
  }
  ASSERT_TRUE(typist.Finish());
  ASSERT_TRUE(session.WaitForIdle()) << "never idle after the storm" << Dump(session.screen());
  ASSERT_TRUE(Alive(session)) << "ended during the storm" << Dump(session.screen());
  // Only Esc leaves the catalogue, and the storm holds none.
  EXPECT_EQ(Classify(session.screen()), Shown::kCatalogue) << Dump(session.screen());
  ExpectEscEnding(session, typist.counts(), "in the catalogue", start);
}

// A scan reads one key after each step and a find report reads until its
// answer: one key is typed per step, and a burst at each report before the
// answer.
TEST(Stress, StormDuringAScan) {
  constexpr int kBurstUnits = 400;
  constexpr int kStepsStormed = 45;  // then the storm stops ...
  constexpr int kStepsAtMost = 70;   // ... or here, if no report came before
  constexpr int kStepsToDrain = 2;   // steps that take the last keys typed
  const auto start = Clock::now();
  PtySession session;
  ASSERT_TRUE(ReachMenu(session));
  session.Write("\r");
  ASSERT_TRUE(session.Expect(AScan()));
  Typist typist(session, 3);
  const auto one_key_at_most = [](const std::vector<KeyCode>& keys) { return keys.size() <= 1; };
  const auto no_answer = [](const std::vector<KeyCode>& keys) {
    return std::none_of(keys.begin(), keys.end(),
                        [](KeyCode key) { return key == 'T' || key == 'N' || key == 't' || key == 'n'; });
  };
  int progress = ScanProgress(session.screen());
  int reports = 0;
  while (progress < kStepsAtMost && (progress < kStepsStormed || reports == 0)) {
    ASSERT_LT(MsSince(start), kTestBudgetMs) << "the scan went too slowly" << Dump(session.screen());
    session.Pump(10);
    ASSERT_TRUE(Alive(session)) << "ended during the storm" << Dump(session.screen());
    if (testing::ShowsScreen(session.screen(), AFindReport())) {
      ++reports;
      for (int i = 0; i < kBurstUnits; ++i)
        ASSERT_TRUE(typist.TypeOne(no_answer)) << Trouble(typist, session);
      // The answer comes once the program has read the burst: it would
      // find the type-ahead full of the burst's keys otherwise.
      ASSERT_TRUE(typist.Sync()) << Trouble(typist, session);
      ASSERT_TRUE(Alive(session)) << "ended during the storm" << Dump(session.screen());
      EXPECT_TRUE(testing::ShowsScreen(session.screen(), AFindReport()))
          << "closed without an answer" << Dump(session.screen());
      ASSERT_TRUE(AnswerFindReport(session, reports % 2 == 0 ? "n" : "T"));
      continue;
    }
    const int now = ScanProgress(session.screen());
    if (now == progress) continue;
    progress = now;
    ASSERT_TRUE(typist.TypeOne(one_key_at_most)) << Trouble(typist, session);
    ASSERT_TRUE(typist.Finish());
  }
  // The keys typed last are read by the next steps; then Esc ends the scan.
  const int stopped_at = progress;
  ASSERT_TRUE(session.WaitUntil(
      [stopped_at](const VtermScreen& screen) {
        return ScanProgress(screen) >= stopped_at + kStepsToDrain ||
               testing::ShowsScreen(screen, AFindReport()) || !testing::ShowsScreen(screen, AScan());
      },
      10000))
      << Dump(session.screen());
  ASSERT_TRUE(Alive(session)) << "ended during the storm" << Dump(session.screen());
  std::cout << "stress during a scan: " << reports << " find reports stormed, storm stopped at step "
            << stopped_at << std::endl;
  ExpectEscEnding(session, typist.counts(), "during a scan", start);
}

}  // namespace
}  // namespace tulvar::e2e
