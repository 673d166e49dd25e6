// The scan screen and its run on the tests' console: the frame, the step
// line, the track, the draws each step makes, and the ways a scan ends.
// Expected values come from replaying the same draws on a separate Random.
#include "scan/scan_run.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "core/cp437.h"
#include "specimens/specimens.h"
#include "tests/scan/scan_draws.h"
#include "tests/support/screen_helpers.h"

namespace tulvar {
namespace {

// Checks ShowScanFrame, ShowScanStep and RunScan against the console's cells, pauses, keys and
// generator. StepLine, StepLineIs and TrackIs turn replayed draws into the rows expected. The
// ScanRun fixture's Start replays the 77 steps of a seed, draws the frame and then seeds the
// console, after which Run makes the scan. Its tests look into a running scan through the on_pause
// and on_read hooks, where the number of pauses recorded so far is the index of the current step.
// Keys are queued up front, at a set time or from inside a hook, depending on which read they are
// meant for.
const auto& PolishLocations = InLanguage(LocationTable, Language::kPolish);
const auto& PolishFileNames = InLanguage(FileNameTable, Language::kPolish);
const auto& PolishNames = InLanguage(SpecimenNames, Language::kPolish);

using testing::BlankCells;
using testing::CellsAre;
using testing::FindCount;
using testing::kScanSteps;
using testing::Repeat;
using testing::ReplayScan;
using testing::RowText;
using testing::RunToExit;
using testing::SearchScanSeed;
using testing::StepDraws;
using testing::TestConsole;

using testing::kScanFarewell;

// The step line a step's draws select, in UTF-8.
std::string StepLine(const StepDraws& step) {
  // The location comes first on the screen although the file name is drawn first. The tables hold
  // CP437 bytes, while the cell checks take UTF-8.
  return Utf8FromCp437(PolishLocations[static_cast<std::size_t>(step.location)]) +
         Utf8FromCp437(PolishFileNames[static_cast<std::size_t>(step.file_name)]);
}

// Row 21 shows `line` from column 2 in LightGreen on Black, then blanks to
// column 59.
::testing::AssertionResult StepLineIs(const ScreenBuffer& screen, const std::string& line) {
  const auto shown = CellsAre(screen, 2, 21, line, kLightGreen, kBlack);
  if (!shown) return shown;
  // Counted in CP437, where a character is one byte and one cell: `start░.sex` takes 10 cells but
  // 12 bytes in UTF-8.
  const int width = static_cast<int>(Cp437FromUtf8(line).size());
  return BlankCells(screen, 21, 2 + width, 59);
}

// Row 22: columns 2..last_done LightGreen, the rest of the track Green.
::testing::AssertionResult TrackIs(const ScreenBuffer& screen, int last_done) {
  // The track fills columns 2-78. With last_done at 2 one cell is done and 76 remain; at 78 the
  // remaining part is empty.
  const auto done = CellsAre(screen, 2, 22, Repeat("▒", last_done - 1), kLightGreen, kBlack);
  if (!done) return done;
  return CellsAre(screen, last_done + 1, 22, Repeat("▒", 78 - last_done), kGreen, kBlack);
}

// The screen the menu hands over: White on Black, with leftovers of the
// menu that the frame's ClearScreen must wipe.
void StartFromMenu(TestConsole& console) {
  console.SetForeground(kMagenta);
  // The leftovers go into the rows the frame leaves blank, 5-23, where the ScanFrame test checks
  // that none survived.
  for (int row = 5; row <= 23; ++row) {
    console.MoveCursor(1, row);
    console.PutText("leftover");
  }
  console.SetForeground(kWhite);
  ShowScanFrame(console, Language::kPolish);
}

// The farewell sets LightGreen before it clears: the cleared cells carry it
// too, whatever colours the step left.
void ExpectFarewell(const TestConsole& console) {
  const ScreenBuffer& screen = console.screen();
  EXPECT_TRUE(CellsAre(screen, 1, 1, std::string(kScanFarewell), kLightGreen, kBlack));
  for (int row = 2; row <= 25; ++row)
    EXPECT_TRUE(CellsAre(screen, 1, row, std::string(80, ' '), kLightGreen, kBlack));
  EXPECT_EQ(screen.column(), 1);
  EXPECT_EQ(screen.row(), 3);
  EXPECT_EQ(console.exit_code(), 0);
}

TEST(ScanTables, HoldTheirTexts) {
  const char* const locations[] = {
      R"(RAM:\PIPA\)",     R"(RAM:\GARDLO\)",          R"(ROM:\UCHO\)",      R"(ROM:\DUPA\)",
      R"(RAM:\NOGA\)",     R"(CACHE:\REKA\)",          R"(RAM:\PAZNOKIEC\)", R"(CACHE:\OKO\)",
      R"(RAM:\NOS\)",      R"(BIOS:\WLOSY\)",          R"(RAM:\EKRAN\)",     R"(RAM:\KLAWIATURA\)",
      R"(ROM:\JOYSTICK\)", R"(ROM:\KLAWISZ\)",         R"(RAM:\PODKLADKA\)", R"(CACHE:\MYSZ\)",
      R"(RAM:\KLOZET\)",   R"(CACHE:\PLYTA"z"GOWNA\)", R"(RAM:\PALEC\)",     R"(BIOS:\ZASILACZ\)",
      R"(EMS:\SPODNIE\)",  R"(EMS:\SLOIK\)",           R"(XMS:\KROK\)",      R"(XMS:\KRTAN\)",
      R"(RAM:\NOGAWKA\)",  R"(CACHE:\KON\)",           R"(RAM:\KALORYFER\)", R"(CACHE:\SZAFA\)",
      R"(RAM:\DOM\)",      R"(BIOS:\POLICJANT\)",
  };
  ASSERT_EQ(std::size(locations), PolishLocations.size());
  for (std::size_t i = 0; i < PolishLocations.size(); ++i) {
    EXPECT_EQ(Utf8FromCp437(PolishLocations[i]), locations[i]) << "location " << i;
  }
  // nullptr: rows whose wording is the program's own; their shapes are
  // checked where the table is built.
  const char* const file_names[] = {
      "kondom.exe", "antyanty.com", "majtki.txt",  "sex.zbr",    "anka.dat", "sexy.bin",         "laska.bgi",
      nullptr,      nullptr,        "command.sex", "start░.sex", "fack.you", "dupy.daj",         "jestes.kor",
      nullptr,      nullptr,        "amiga.huj",   "mistrz.gks", nullptr,    "pomaranczowy.sok",
  };
  ASSERT_EQ(std::size(file_names), PolishFileNames.size());
  for (std::size_t i = 0; i < PolishFileNames.size(); ++i) {
    if (file_names[i]) {
      EXPECT_EQ(Utf8FromCp437(PolishFileNames[i]), file_names[i]) << "file name " << i;
    }
  }
  // Ten bytes, so the shade in the name is the single CP437 byte and not a UTF-8 sequence, which
  // would make twelve.
  EXPECT_EQ(PolishFileNames[10].size(), 10U);
  EXPECT_EQ(GlyphOf(PolishFileNames[10][5]), kShadeLight);
  EXPECT_EQ(GlyphOf(PolishFileNames[7][7]), kShadeLight);
  EXPECT_EQ(GlyphOf(PolishFileNames[8][7]), kShadeLight);
  // Covers the rows skipped above as well: a duplicate would shrink the set below the table's
  // size.
  const std::set<std::string_view> distinct(PolishFileNames.begin(), PolishFileNames.end());
  EXPECT_EQ(distinct.size(), PolishFileNames.size());
}

TEST(ScanFrame, DrawsTitleOwnerLinePlainRulesAndFooter) {
  TestConsole console;
  StartFromMenu(console);
  const ScreenBuffer& screen = console.screen();

  EXPECT_TRUE(BlankCells(screen, 1, 1, 26));
  EXPECT_TRUE(CellsAre(screen, 27, 1, "Tulvar", kLightBlue, kBlack));
  EXPECT_TRUE(BlankCells(screen, 1, 33, 34));
  EXPECT_TRUE(CellsAre(screen, 35, 1, "Program AntyKoncepcyjny", kGreen, kBlack));
  EXPECT_TRUE(BlankCells(screen, 1, 58, 80));

  const std::string rule = Repeat("─", 80);
  EXPECT_TRUE(CellsAre(screen, 1, 2, rule, kBrown, kBlack));
  EXPECT_TRUE(CellsAre(screen, 1, 4, rule, kBrown, kBlack));

  EXPECT_TRUE(CellsAre(screen, 1, 3, "Licencja : ", kYellow, kBlack));
  EXPECT_TRUE(BlankCells(screen, 3, 12, 14));
  for (int column = 15; column <= 80; ++column) {
    EXPECT_EQ(screen.At(column, 3).foreground, kBlack) << column;
    EXPECT_EQ(screen.At(column, 3).background, kLightGray) << column;
  }

  for (int row = 5; row <= 23; ++row) EXPECT_TRUE(BlankCells(screen, row, 1, 80)) << row;

  EXPECT_TRUE(CellsAre(screen, 1, 24, rule, kWhite, kBlack));

  EXPECT_TRUE(CellsAre(screen, 1, 25, "Esc - Przerywa prace programu", kCyan, kBlack));
  EXPECT_TRUE(CellsAre(screen, 30, 25, "  .  ", kCyan, kBlack));
  // The notice's wording is left open: its colours and the filled cells at both ends, columns 35
  // and 63, fix its place.
  for (int column = 35; column <= 63; ++column) {
    EXPECT_EQ(screen.At(column, 25).foreground, kCyan) << column;
    EXPECT_EQ(screen.At(column, 25).background, kBlack) << column;
  }
  EXPECT_NE(screen.At(35, 25).glyph, ' ') << "the rights notice starts in column 35";
  EXPECT_NE(screen.At(63, 25).glyph, ' ') << "the rights notice ends in column 63";
  EXPECT_TRUE(CellsAre(screen, 64, 25, " wersja < 007 >", kCyan, kBlack));
  EXPECT_TRUE(BlankCells(screen, 25, 79, 80));

  EXPECT_EQ(screen.foreground(), kWhite);
  EXPECT_EQ(screen.background(), kBlack);
}

TEST(ScanStep, ShowsTheDrawnLocationAndFileNameOverABlankedRun) {
  TestConsole console;
  // A fixed seed makes the walk repeatable. The console and the replay start from it together and
  // are never reseeded, so an extra or missing draw in one call shows at once.
  constexpr std::uint32_t kSeed = 20240;
  console.SetSeed(kSeed);
  Random replay;
  replay.set_seed(kSeed);
  std::set<int> locations;
  std::set<int> file_names;
  bool longest_seen = false;
  const std::string litter = Repeat("#", 80);

  // The longest pair has one chance in 600 a call, so it should turn up about 33 times in 20,000
  // calls; the cap ends the loop if a value never appears.
  for (int call = 0; call < 20000 && !(locations.size() == 30 && file_names.size() == 20 && longest_seen);
       ++call) {
    // The Magenta litter fills row 21, so the checks can tell blanks written by the step from
    // cells it left alone: it owns columns 2-59 and must spare 1 and 60-80.
    console.SetForeground(kMagenta);
    console.MoveCursor(1, 21);
    console.PutText(Cp437FromUtf8(litter));
    console.SetForeground(kLightGreen);
    console.SetBackground(kBlack);

    ShowScanStep(console, Language::kPolish);

    StepDraws step{};
    // The file name is drawn before the location; replaying them the other way round would take
    // different values from the same seed.
    step.file_name = replay.Below(20);
    step.location = replay.Below(30);
    ASSERT_EQ(console.random().seed(), replay.seed()) << "a step line draws two numbers";
    ASSERT_TRUE(StepLineIs(console.screen(), StepLine(step))) << "call " << call;
    ASSERT_TRUE(CellsAre(console.screen(), 1, 21, "#", kMagenta, kBlack));
    ASSERT_TRUE(CellsAre(console.screen(), 60, 21, Repeat("#", 21), kMagenta, kBlack));
    ASSERT_EQ(console.screen().foreground(), kLightGreen);
    ASSERT_EQ(console.screen().background(), kBlack);

    locations.insert(step.location);
    file_names.insert(step.file_name);
    // The longest line is 21 columns of location and 16 of file name, 37 in all, so it ends in
    // column 38.
    if (step.location == 17 && step.file_name == 19) {
      EXPECT_EQ(RowText(console.screen(), 21, 2, 38), R"(CACHE:\PLYTA"z"GOWNA\pomaranczowy.sok)");
      longest_seen = true;
    }
  }
  EXPECT_EQ(locations.size(), 30U);
  EXPECT_EQ(file_names.size(), 20U);
  EXPECT_TRUE(longest_seen);
}

TEST(ScanStep, NextStepWipesTheLongestLine) {
  // A seed whose first step line is the longest and whose second is not.
  const auto seed = testing::SearchSeed([](std::uint32_t s) {
    const auto steps = ReplayScan(s, 2);
    return steps[0].location == 17 && steps[0].file_name == 19 && StepLine(steps[1]).size() < 37;
  });
  ASSERT_TRUE(seed);
  TestConsole console;
  console.SetSeed(*seed);
  Random replay;
  replay.set_seed(*seed);
  console.SetForeground(kLightGreen);
  ShowScanStep(console, Language::kPolish);
  EXPECT_TRUE(
      CellsAre(console.screen(), 2, 21, R"(CACHE:\PLYTA"z"GOWNA\pomaranczowy.sok)", kLightGreen, kBlack));
  // Passes over the draws of the first line. The two calls take nothing but a file name and a
  // location each, so no find roll or pause belongs in this replay.
  replay.Below(20);
  replay.Below(30);
  StepDraws second{};
  second.file_name = replay.Below(20);
  second.location = replay.Below(30);
  ShowScanStep(console, Language::kPolish);
  EXPECT_TRUE(StepLineIs(console.screen(), StepLine(second)));
}

// A scan from the menu's Enter on a seed picked by the test.
class ScanRun : public ::testing::Test {
 protected:
  // The console is seeded after the frame is drawn, so the scan's first draw matches the first one
  // in steps_.
  void Start(std::uint32_t seed) {
    seed_ = seed;
    steps_ = ReplayScan(seed);
    StartFromMenu(console_);
    console_.SetSeed(seed);
  }
  void Run() { RunScan(console_, last_key_, Language::kPolish); }
  // Sums the pauses of the first `steps` steps, which gives the moment, in milliseconds of pause,
  // when the last of them ends. The count must not exceed the 77 replayed steps.
  long PauseTotal(int steps) const {
    long total = 0;
    for (int i = 0; i < steps; ++i) total += steps_[static_cast<std::size_t>(i)].pause;
    return total;
  }
  const ScreenBuffer& screen() const { return console_.screen(); }

  TestConsole console_;
  KeyCode last_key_ = kKeyEnter;
  std::uint32_t seed_ = 0;
  std::vector<StepDraws> steps_;
};

TEST_F(ScanRun, UninterruptedScanMakes77StepsAndFillsTheTrack) {
  // With one chance in ten a step, a scan without a find is about one seed in 3,300. It is needed
  // here since a report would wait for a key that the test does not queue.
  const auto seed = SearchScanSeed([](const auto& steps) { return FindCount(steps) == 0; });
  ASSERT_TRUE(seed);
  Start(*seed);
  Run();

  ASSERT_EQ(console_.pauses().size(), static_cast<std::size_t>(kScanSteps));
  for (int i = 0; i < kScanSteps; ++i) {
    const int pause = console_.pauses()[static_cast<std::size_t>(i)];
    EXPECT_EQ(pause, steps_[static_cast<std::size_t>(i)].pause) << "step " << i + 1;
    EXPECT_GE(pause, 0);
    EXPECT_LT(pause, 500);
  }
  EXPECT_EQ(console_.random().seed(), steps_.back().seed_after);

  EXPECT_TRUE(CellsAre(screen(), 2, 22, Repeat("▒", 77), kLightGreen, kBlack));
  EXPECT_TRUE(BlankCells(screen(), 22, 1, 1));
  EXPECT_TRUE(BlankCells(screen(), 22, 79, 80));
  EXPECT_TRUE(StepLineIs(screen(), StepLine(steps_.back())));
  EXPECT_TRUE(CellsAre(screen(), 1, 24, Repeat("─", 80), kWhite, kBlack));
  EXPECT_TRUE(CellsAre(screen(), 1, 25, "Esc - Przerywa prace programu", kCyan, kBlack));
  for (int row = 5; row <= 20; ++row) EXPECT_TRUE(BlankCells(screen(), row, 1, 80)) << row;

  EXPECT_EQ(last_key_, kKeyEnter) << "no key was read, the menu's Enter stays";
  EXPECT_EQ(console_.keys_read(), 0);
  EXPECT_EQ(screen().foreground(), kLightGreen);
  EXPECT_EQ(screen().background(), kBlack);
  EXPECT_EQ(screen().column(), 1);
  EXPECT_EQ(screen().row(), 1);
}

// At every pause: the track done up to this step's cell, this step's line,
// no trace of a report, and the generator where the replay says.
TEST_F(ScanRun, EveryStepShowsItsDrawsAndReportsItsFinds) {
  // Three finds or more use several of the answer keys, and one in the last step lets the colours
  // after the scan show that a report was the last thing drawn.
  const auto seed = SearchScanSeed(
      [](const auto& steps) { return FindCount(steps) >= 3 && steps.back().find.has_value(); });
  ASSERT_TRUE(seed);
  Start(*seed);
  const std::string answers = "TNtn";
  int reports = 0;
  // Answers are queued when a report asks. Queued up front, they would be taken by the scan's own
  // key read after a pause, leaving a later report without one.
  console_.on_read = [&] {
    // The report comes before its step's pause, so the pauses recorded so far index the step: in
    // the first step the count is 0.
    const StepDraws& step = steps_[console_.pauses().size()];
    ASSERT_TRUE(step.find) << "a report opened in a step without a find";
    EXPECT_TRUE(CellsAre(screen(), 43, 12,
                         std::string(PolishNames[static_cast<std::size_t>(step.find->brand)]), kBlack,
                         kLightGray));
    console_.QueueKeys({static_cast<KeyCode>(answers[static_cast<std::size_t>(reports++ % 4)])});
  };
  console_.on_pause = [&](int pause) {
    // The hook runs before the pause is recorded, so the count is still the index of the step now
    // pausing.
    const std::size_t index = console_.pauses().size();
    const StepDraws& step = steps_[index];
    EXPECT_EQ(pause, step.pause) << "step " << index + 1;
    EXPECT_EQ(console_.random().seed(), step.seed_after) << "step " << index + 1;
    // Step index 0 completes column 2 and index 76 column 78, the track's end.
    EXPECT_TRUE(TrackIs(screen(), 2 + static_cast<int>(index))) << "step " << index + 1;
    EXPECT_TRUE(StepLineIs(screen(), StepLine(step))) << "step " << index + 1;
    for (int row = 10; row <= 19; ++row) {
      EXPECT_TRUE(BlankCells(screen(), row, 1, 80)) << "step " << index + 1 << " row " << row;
    }
    EXPECT_EQ(screen().column(), 1);
    EXPECT_EQ(screen().row(), 1);
  };
  Run();

  EXPECT_EQ(console_.pauses().size(), static_cast<std::size_t>(kScanSteps));
  EXPECT_EQ(reports, FindCount(steps_));
  EXPECT_EQ(last_key_, static_cast<KeyCode>(answers[static_cast<std::size_t>((reports - 1) % 4)]));
  EXPECT_EQ(screen().foreground(), kBlack) << "the last step showed a report";
  EXPECT_EQ(screen().background(), kBlack);
}

// Counts the generator's steps between the seeds seen at two pauses.
int DrawsBetween(std::uint32_t from, std::uint32_t to) {
  // Walks the generator from one seed until it reaches the other. It gives up with -1 after 20
  // draws, well above the 10 a step can take.
  Random random;
  random.set_seed(from);
  for (int draws = 1; draws <= 20; ++draws) {
    // The bound does not matter: a draw moves the seed one step whatever range it is asked for.
    random.Below(1);
    if (random.seed() == to) return draws;
  }
  return -1;
}

TEST_F(ScanRun, EachStepDrawsFourNumbersOrTenWithAFind) {
  const auto seed = SearchScanSeed([](const auto& steps) { return FindCount(steps) >= 4; });
  ASSERT_TRUE(seed);
  Start(*seed);
  console_.on_read = [&] { console_.QueueText("T"); };
  // Begins with the scan's own seed, so 77 pauses give 78 entries and a gap for each step, the
  // first included.
  std::vector<std::uint32_t> seeds{*seed};
  console_.on_pause = [&](int) { seeds.push_back(console_.random().seed()); };
  Run();

  ASSERT_EQ(seeds.size(), static_cast<std::size_t>(kScanSteps + 1));
  for (std::size_t i = 0; i < static_cast<std::size_t>(kScanSteps); ++i) {
    // Two draws for the line, one find roll and one pause make four; a find adds its six values.
    EXPECT_EQ(DrawsBetween(seeds[i], seeds[i + 1]), steps_[i].find ? 10 : 4) << "step " << i + 1;
  }
}

TEST_F(ScanRun, AKeyOtherThanEscIsKeptAndTheScanGoesOn) {
  const auto seed = SearchScanSeed([](const auto& steps) { return FindCount(steps) == 0; });
  ASSERT_TRUE(seed);
  Start(*seed);
  // 'x' arrives a third of the way in, 'q' later; each is read after the
  // first step whose pause ends at or after its arrival.
  const long x_at = PauseTotal(25) + 1;
  const long q_at = PauseTotal(50) + 1;
  console_.QueueKeysAt(x_at, {'x'});
  console_.QueueKeysAt(q_at, {'q'});
  std::vector<KeyCode> key_at_pause;
  // Records the key held as a pause starts, before that step's own read, so a new key shows up one
  // step later.
  console_.on_pause = [&](int) { key_at_pause.push_back(last_key_); };
  Run();

  ASSERT_EQ(console_.pauses().size(), static_cast<std::size_t>(kScanSteps));
  EXPECT_EQ(console_.keys_read(), 2);
  EXPECT_EQ(last_key_, 'q');
  long elapsed = 0;
  KeyCode expected = kKeyEnter;
  for (std::size_t i = 0; i < key_at_pause.size(); ++i) {
    EXPECT_EQ(key_at_pause[i], expected) << "step " << i + 1;
    elapsed += steps_[i].pause;
    if (elapsed >= q_at) {
      expected = 'q';
    } else if (elapsed >= x_at) {
      expected = 'x';
    }
  }
  EXPECT_TRUE(CellsAre(screen(), 2, 22, Repeat("▒", 77), kLightGreen, kBlack));
}

struct TypedAheadCase {
  const char* name;
  std::vector<KeyCode> keys;
  int steps;  // the Esc is read after this step
};
void PrintTo(const TypedAheadCase& test_case, std::ostream* out) { *out << test_case.name; }

class ScanTypedAhead : public ScanRun, public ::testing::WithParamInterface<TypedAheadCase> {};

TEST_P(ScanTypedAhead, EscActsOnlyWhenRead) {
  // A find would let its report take the queued keys before the scan reads them.
  const auto seed = SearchScanSeed([](const auto& steps) { return FindCount(steps) == 0; });
  ASSERT_TRUE(seed);
  Start(*seed);
  for (const KeyCode key : GetParam().keys) console_.QueueKeys({key});
  std::vector<int> reads_at_pause;
  console_.on_pause = [&](int) { reads_at_pause.push_back(console_.keys_read()); };

  EXPECT_EQ(RunToExit([&] { Run(); }), 0);
  EXPECT_EQ(console_.pauses().size(), static_cast<std::size_t>(GetParam().steps));
  for (std::size_t i = 0; i < reads_at_pause.size(); ++i) {
    EXPECT_EQ(reads_at_pause[i], static_cast<int>(i)) << "one key read after each step";
  }
  EXPECT_EQ(console_.keys_read(), GetParam().steps);
  EXPECT_EQ(last_key_, kKeyEsc);
  ExpectFarewell(console_);
}

// The extended key arrives as two codes and the scan reads one after a pause, so 0 and 80 use up
// two steps and Esc is read after the third.
INSTANTIATE_TEST_SUITE_P(Keys, ScanTypedAhead,
                         ::testing::Values(TypedAheadCase{"EscAlone", {27}, 1},
                                           TypedAheadCase{"EnterThenEsc", {13, 27}, 2},
                                           TypedAheadCase{"TwoLettersThenEsc", {'a', 'b', 27}, 3},
                                           TypedAheadCase{"ExtendedKeyThenEsc", {0, 80, 27}, 3}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// The Esc arrives while the last step pauses: at its first millisecond or at
// its very end.
class ScanEscInLastPause : public ScanRun, public ::testing::WithParamInterface<bool> {};

TEST_P(ScanEscInLastPause, StillShowsTheFarewell) {
  // A last pause of at least 2 ms keeps the two moments apart: with 2, the keys arrive at 1 and 2
  // ms into it.
  const auto seed =
      SearchScanSeed([](const auto& steps) { return FindCount(steps) == 0 && steps.back().pause >= 2; });
  ASSERT_TRUE(seed);
  Start(*seed);
  const long last_pause_starts = PauseTotal(kScanSteps - 1);
  const long at = GetParam() ? last_pause_starts + steps_.back().pause : last_pause_starts + 1;
  console_.QueueKeysAt(at, {kKeyEsc});
  // The hook runs as each pause starts, the last included, so the Esc must still be unread there.
  console_.on_pause = [&](int) { EXPECT_EQ(console_.keys_read(), 0); };

  EXPECT_EQ(RunToExit([&] { Run(); }), 0);
  EXPECT_EQ(console_.pauses().size(), static_cast<std::size_t>(kScanSteps));
  ExpectFarewell(console_);
}

INSTANTIATE_TEST_SUITE_P(Moments, ScanEscInLastPause, ::testing::Bool(),
                         [](const auto& param_info) { return param_info.param ? "AtItsEnd" : "AtItsStart"; });

TEST_F(ScanRun, FarewellIsLightGreenAfterAReportClosedInTheStepBefore) {
  const auto seed = SearchScanSeed([](const auto& steps) { return steps.front().find.has_value(); });
  ASSERT_TRUE(seed);
  Start(*seed);
  // The report takes the T and the scan's read after the first pause takes the Esc, so the order
  // of the queue matters.
  console_.QueueText("T");
  console_.QueueKeys({kKeyEsc});
  bool report_shown = false;
  console_.on_read = [&] {
    // Looks at the first read alone, the report's; by the scan's read of Esc the box is gone.
    if (console_.keys_read() == 0) {
      report_shown = CellsAre(screen(), 19, 11, " Znalazlem plemnika!!", kBlack, kLightGray);
    }
  };

  EXPECT_EQ(RunToExit([&] { Run(); }), 0);
  EXPECT_TRUE(report_shown);
  EXPECT_EQ(console_.pauses().size(), 1U);
  EXPECT_EQ(console_.keys_read(), 2);
  // The closed report left Black on Black, so LightGreen in the cleared cells shows that the
  // farewell sets its own colour.
  ExpectFarewell(console_);
}

}  // namespace
}  // namespace tulvar
