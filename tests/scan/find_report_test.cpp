// The find report on the tests' console over a drawn scan screen: the miss,
// the box and its values as the draws select, the answer keys, the keys it
// ignores, the wipe, and Esc's farewell. Expected values come from replaying
// the same draws on a separate Random.
#include "scan/find_report.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "scan/scan_run.h"
#include "specimens/specimens.h"
#include "tests/scan/scan_draws.h"
#include "tests/support/screen_helpers.h"

namespace tulvar {
namespace {

// Runs MaybeReportFind on a scripted console and compares the cells, colours, cursor, keys and
// generator it leaves with a prediction. FindOf replays a seed's draws, HitSeed picks a seed whose
// draws suit a test, and ReportRows turns the draws into the expected text. The FindReport
// fixture's Start draws the scan screen, seeds the console and saves the screen, so it has to run
// before Report. From there the tests hold the report at its wait for a key, let an answer close
// it, or let Esc end the program.
const auto& PolishNames = InLanguage(SpecimenNames, Language::kPolish);

using testing::BlankCells;
using testing::CellsAre;
using testing::FindDraws;
using testing::Repeat;
using testing::ReplayFind;
using testing::RunToExit;
using testing::RunToKeyWait;
using testing::SearchSeed;
using testing::TestConsole;

const char* const kUnits[] = {"Mb", "Kb", "bytes", "cm", "pF", "km", "mm", "dm", "h", "m"};
// Indexed by FindDraws::phrase, so the order matters. Each text brings its own leading space, and
// the longest, at index 1 and 3, take 19 columns.
const char* const kPhrases[] = {" dni po wytrysku", " godzin po wytrysku", " minut po wytrysku",
                                " sekund po wytrysku", " lat po wytrysku"};

// Fills with blanks so a row check also covers the cells after the text; an empty text gives a row
// of `width` blanks, and a longer one is cut to `width`.
std::string Pad(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// Works on a fresh Random, so asking what a seed draws never moves the console's generator. Empty
// when the find roll misses.
std::optional<FindDraws> FindOf(std::uint32_t seed) {
  Random random;
  random.set_seed(seed);
  return ReplayFind(random);
}

// The first seed whose find roll hits and whose draws pass `wanted`.
std::optional<std::uint32_t> HitSeed(const std::function<bool(const FindDraws&)>& wanted) {
  // The search is deterministic and may come back empty, which is why callers assert the result
  // before they dereference it.
  return SearchSeed([&](std::uint32_t seed) {
    const auto find = FindOf(seed);
    return find && wanted(*find);
  });
}

// The seven interior rows 11-17 the draws should show, 45 characters each.
std::vector<std::string> ReportRows(const FindDraws& find) {
  // The four value labels take 24 columns each, so the values start in column 43 of a row that
  // begins in column 19. With size 999 and unit 2 the third row reads `999 bytes` there.
  return {
      Pad(" Znalazlem plemnika!!", 45),
      Pad(" Marka plemnika       : " + std::string(PolishNames[static_cast<std::size_t>(find.brand)]), 45),
      Pad(" Rozmiar plemnika     : " + std::to_string(find.size) + " " + kUnits[find.unit], 45),
      Pad(" Wiek plemnika        : " + std::to_string(find.age) + kPhrases[find.phrase], 45),
      Pad(" Agresywnosc plemnika : " + std::to_string(find.aggressiveness) + "%", 45),
      Pad("", 45),
      Pad(" Czy skasowac tego plemnika (T/N) ?", 45),
  };
}

// The box spans columns 18-64 and rows 10-18, with its border one cell thick around 45 columns of
// text. Its shadow lies two columns to the right and one row down: columns 65-66 of rows 11-18 and
// columns 20-66 of row 19.
void ExpectReportShown(const ScreenBuffer& screen, const FindDraws& find) {
  EXPECT_TRUE(CellsAre(screen, 18, 10, Repeat("█", 47), kLightRed, kBlack));
  EXPECT_TRUE(BlankCells(screen, 10, 65, 66)) << "row 10 casts no shadow";
  const std::vector<std::string> rows = ReportRows(find);
  for (int row = 11; row <= 17; ++row) {
    EXPECT_TRUE(CellsAre(screen, 18, row, "█", kLightRed, kBlack)) << row;
    EXPECT_TRUE(CellsAre(screen, 19, row, rows[static_cast<std::size_t>(row - 11)], kBlack, kLightGray));
    EXPECT_TRUE(CellsAre(screen, 64, row, "█░░", kLightRed, kBlack)) << row;
  }
  EXPECT_TRUE(CellsAre(screen, 18, 18, Repeat("█", 47) + "░░", kLightRed, kBlack));
  EXPECT_TRUE(BlankCells(screen, 19, 18, 19));
  EXPECT_TRUE(CellsAre(screen, 20, 19, Repeat("░", 47), kLightRed, kBlack));
  for (int row = 10; row <= 19; ++row) {
    EXPECT_TRUE(BlankCells(screen, row, 1, 17)) << row;
    EXPECT_TRUE(BlankCells(screen, row, 67, 80)) << row;
  }
}

// The report over a scan screen with a step drawn, as RunScan calls it.
class FindReport : public ::testing::Test {
 protected:
  // ShowScanStep draws random numbers itself, so the seed is set after it; otherwise the find roll
  // would not be the seed's first draw and the replay would disagree. The copy of the screen comes
  // last so that it holds the frame and the step line.
  void Start(std::uint32_t seed) {
    seed_ = seed;
    console_.SetForeground(kWhite);
    ShowScanFrame(console_, Language::kPolish);
    console_.SetForeground(kLightGreen);
    ShowScanStep(console_, Language::kPolish);
    console_.SetSeed(seed);
    before_ = console_.screen();
  }
  void Report() { MaybeReportFind(console_, last_key_, Language::kPolish); }
  const ScreenBuffer& screen() const { return console_.screen(); }

  TestConsole console_;
  KeyCode last_key_ = kKeyEnter;
  std::uint32_t seed_ = 0;
  ScreenBuffer before_;
};

TEST_F(FindReport, AMissDrawsNothingAndTakesOneNumber) {
  int misses = 0;
  for (std::uint32_t seed = 1; seed <= 200; ++seed) {
    if (FindOf(seed)) continue;
    ++misses;
    Start(seed);
    console_.QueueText("T");
    Report();
    ASSERT_TRUE(console_.screen() == before_) << "seed " << seed;
    ASSERT_EQ(last_key_, kKeyEnter);
    ASSERT_EQ(console_.keys_left(), 1U) << "no key is read on a miss";
    Random replay;
    replay.set_seed(seed);
    // The lone roll below 10 is what a miss may take from the generator.
    replay.Below(10);
    ASSERT_EQ(console_.random().seed(), replay.seed()) << "seed " << seed;
    // Takes the unread T out again, since the console is shared by the passes of the loop and the
    // next one expects exactly one key left.
    console_.ReadKeyCode();
  }
  // About 180 of 200 seeds should miss at nine chances in ten; the bound keeps the loop from
  // passing with few or no misses checked.
  EXPECT_GT(misses, 150);
}

struct ShownCase {
  const char* name;
  std::function<bool(const FindDraws&)> wanted;
};
void PrintTo(const ShownCase& test_case, std::ostream* out) { *out << test_case.name; }

class FindReportShown : public FindReport, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(FindReportShown, BoxShadowTextsAndTheDrawnValues) {
  const auto seed = HitSeed(GetParam().wanted);
  ASSERT_TRUE(seed);
  const FindDraws find = *FindOf(*seed);
  Start(*seed);
  // No key is queued, so the report is still open, waiting for its answer, when the checks below
  // run.
  RunToKeyWait([&] { Report(); });

  ExpectReportShown(screen(), find);
  EXPECT_EQ(screen().foreground(), kBlack);
  EXPECT_EQ(screen().background(), kBlack);
  EXPECT_EQ(screen().column(), 1);
  EXPECT_EQ(screen().row(), 1);
  Random replay;
  replay.set_seed(*seed);
  ReplayFind(replay);
  EXPECT_EQ(console_.random().seed(), replay.seed()) << "a find draws seven numbers";
  // The rest of the scan screen is untouched.
  for (int row = 1; row <= 25; ++row) {
    if (row >= 10 && row <= 19) continue;
    for (int column = 1; column <= 80; ++column) {
      ASSERT_EQ(screen().At(column, row), before_.At(column, row)) << column << "," << row;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Draws, FindReportShown,
    ::testing::Values(
        ShownCase{"FirstHit", [](const FindDraws&) { return true; }},
        ShownCase{"LongestTexts",
                  [](const FindDraws& f) {
                    // Three-digit size with `bytes`, two-digit age with a 19-column phrase and a
                    // two-digit percentage. With even draws about one seed in 3,400 passes, far
                    // inside SearchSeed's limit of two million.
                    return (f.brand == 1 || f.brand == 8) && f.size >= 100 && f.unit == 2 && f.age >= 10 &&
                           (f.phrase == 1 || f.phrase == 3) && f.aggressiveness >= 10;
                  }},
        ShownCase{"FirstAndLastBrand", [](const FindDraws& f) { return f.brand == 0 && f.phrase == 4; }},
        ShownCase{"LastBrand", [](const FindDraws& f) { return f.brand == 19 && f.unit == 9; }},
        ShownCase{"ZeroSize", [](const FindDraws& f) { return f.size == 0; }},
        ShownCase{"ZeroAgeAndAggressiveness",
                  [](const FindDraws& f) { return f.age == 0 && f.aggressiveness < 10; }},
        ShownCase{"ZeroAggressiveness", [](const FindDraws& f) { return f.aggressiveness == 0; }},
        ShownCase{"LargestSizeAndAge", [](const FindDraws& f) { return f.size == 999 && f.age >= 90; }},
        ShownCase{"LargestAggressiveness", [](const FindDraws& f) { return f.aggressiveness == 99; }}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// Hit seeds one after another until every brand, unit and phrase has shown,
// each report checked row by row against its draws.
TEST(FindReportValues, EveryBrandUnitAndPhraseShowsAsDrawn) {
  std::set<int> brands;
  std::set<int> units;
  std::set<int> phrases;
  // Stops as soon as the three sets are full; the cap on seeds ends the loop if some value never
  // turns up, and the counts after it then tell which set fell short.
  for (std::uint32_t seed = 1;
       seed < 100000 && (brands.size() < 20 || units.size() < 10 || phrases.size() < 5); ++seed) {
    const auto find = FindOf(seed);
    if (!find) continue;
    TestConsole console;
    console.SetSeed(seed);
    console.QueueText("t");
    KeyCode LastKey = kKeyEnter;
    bool checked = false;
    // Runs while the report waits for its key, before the queued t closes and wipes the box.
    console.on_read = [&] {
      const std::vector<std::string> rows = ReportRows(*find);
      for (int row = 12; row <= 15; ++row) {
        ASSERT_TRUE(
            CellsAre(console.screen(), 19, row, rows[static_cast<std::size_t>(row - 11)], kBlack, kLightGray))
            << "seed " << seed;
      }
      // A failed ASSERT leaves just this lambda, so the flag stays false and the check after the
      // call ends the test; it also catches a report that never read a key.
      checked = true;
    };
    MaybeReportFind(console, LastKey, Language::kPolish);
    ASSERT_TRUE(checked) << "seed " << seed;
    brands.insert(find->brand);
    units.insert(find->unit);
    phrases.insert(find->phrase);
  }
  EXPECT_EQ(brands.size(), 20U);
  EXPECT_EQ(units.size(), 10U);
  EXPECT_EQ(phrases.size(), 5U);
}

// The label's 24 columns, two digits and a 19-column phrase make 45, exactly the interior from
// column 19 to 63. The final u must land in column 63 and leave the border in 64 whole.
TEST_F(FindReport, LongestAgeEndsOnTheLastInteriorColumn) {
  const auto seed =
      HitSeed([](const FindDraws& f) { return f.age >= 10 && (f.phrase == 1 || f.phrase == 3); });
  ASSERT_TRUE(seed);
  Start(*seed);
  RunToKeyWait([&] { Report(); });
  EXPECT_EQ(screen().At(63, 14).glyph, 'u');
  EXPECT_TRUE(CellsAre(screen(), 64, 14, "█", kLightRed, kBlack));
}

struct AnswerCase {
  const char* name;
  std::vector<KeyCode> keys;  // the last one closes the report
};
void PrintTo(const AnswerCase& test_case, std::ostream* out) { *out << test_case.name; }

class FindReportAnswer : public FindReport, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(FindReportAnswer, ClosesAndLeavesTheBoxCellsEmptyBlack) {
  const auto seed = HitSeed([](const FindDraws&) { return true; });
  ASSERT_TRUE(seed);
  Start(*seed);
  for (const KeyCode key : GetParam().keys) console_.QueueKeys({key});
  Report();

  EXPECT_EQ(last_key_, GetParam().keys.back());
  // A count equal to the queue proves that the earlier keys did not close the report and the last
  // one did.
  EXPECT_EQ(console_.keys_read(), static_cast<int>(GetParam().keys.size()));
  // The wiped rectangle is 49 columns wide, the 47 of the box and two of shadow, and takes in the
  // corners that held neither.
  for (int row = 10; row <= 19; ++row) {
    EXPECT_TRUE(CellsAre(screen(), 18, row, std::string(49, ' '), kBlack, kBlack)) << row;
  }
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      if (row >= 10 && row <= 19 && column >= 18 && column <= 66) continue;
      ASSERT_EQ(screen().At(column, row), before_.At(column, row)) << column << "," << row;
    }
  }
  EXPECT_EQ(screen().foreground(), kBlack);
  EXPECT_EQ(screen().background(), kBlack);
  EXPECT_EQ(screen().column(), 67);
  EXPECT_EQ(screen().row(), 19);
}

// F10's second code, 68, is the letter D, so it is ignored and the N after it closes the report.
INSTANTIATE_TEST_SUITE_P(Keys, FindReportAnswer,
                         ::testing::Values(AnswerCase{"UpperT", {'T'}}, AnswerCase{"UpperN", {'N'}},
                                           AnswerCase{"LowerT", {'t'}}, AnswerCase{"LowerN", {'n'}},
                                           AnswerCase{"ShiftF1", {0, 84}},
                                           AnswerCase{"AfterEnterAndY", {13, 'Y', 'y', 'n'}},
                                           AnswerCase{"AfterF10", {0, 68, 'N'}}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// The letters the question names answer it, in either case, and only
// they: Y and N in English, where T no longer answers; T and N in Polish,
// where Y never did. An extended key's second code counts as its letter:
// Shift+F6 (0, 89) answers like Y, Shift+F1 (0, 84) like T.
TEST(FindReportLanguages, EachAnswersWithTheLettersOfItsQuestion) {
  const struct {
    const char* name;
    Language language;
    std::vector<KeyCode> keys;  // only the last one answers
  } cases[] = {
      {"English Y", Language::kEnglish, {'T', 't', 0, 84, 'Y'}},
      {"English y", Language::kEnglish, {'y'}},
      {"English N", Language::kEnglish, {'N'}},
      {"English n", Language::kEnglish, {kKeyEnter, 'n'}},
      {"English Shift+F6", Language::kEnglish, {0, 89}},
      {"Polish T", Language::kPolish, {'Y', 'y', 0, 89, 'T'}},
      {"Polish t", Language::kPolish, {'t'}},
      {"Polish N", Language::kPolish, {'N'}},
      {"Polish n", Language::kPolish, {'n'}},
  };
  // The same seed is used for both languages, which relies on the find roll not depending on the
  // language.
  const auto seed = HitSeed([](const FindDraws&) { return true; });
  ASSERT_TRUE(seed);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestConsole console;
    console.SetSeed(*seed);
    for (const KeyCode key : c.keys) console.QueueKeys({key});
    KeyCode LastKey = kKeyEnter;
    MaybeReportFind(console, LastKey, c.language);
    EXPECT_EQ(console.keys_read(), static_cast<int>(c.keys.size()));
    EXPECT_EQ(LastKey, c.keys.back());
    EXPECT_TRUE(CellsAre(console.screen(), 18, 17, std::string(49, ' '), kBlack, kBlack))
        << "the box is gone";
  }
}

TEST_F(FindReport, OtherKeysAreReadAndIgnored) {
  const auto seed = HitSeed([](const FindDraws&) { return true; });
  ASSERT_TRUE(seed);
  Start(*seed);
  // Six codes for five keys, since F1 arrives as 0 and 59. With the queue then empty, the report
  // must still be waiting with its box whole.
  console_.QueueKeys({kKeyEnter, 'Y', 'y', 0, 59, ' '});
  RunToKeyWait([&] { Report(); });

  EXPECT_EQ(console_.keys_read(), 6);
  EXPECT_EQ(last_key_, ' ') << "every key read is stored";
  ExpectReportShown(screen(), *FindOf(*seed));
}

struct EscCase {
  const char* name;
  std::vector<KeyCode> keys;
};
void PrintTo(const EscCase& test_case, std::ostream* out) { *out << test_case.name; }

class FindReportEsc : public FindReport, public ::testing::WithParamInterface<EscCase> {};

TEST_P(FindReportEsc, EndsTheProgramWithItsFarewell) {
  const auto seed = HitSeed([](const FindDraws&) { return true; });
  ASSERT_TRUE(seed);
  Start(*seed);
  for (const KeyCode key : GetParam().keys) console_.QueueKeys({key});

  EXPECT_EQ(RunToExit([&] { Report(); }), 0);
  EXPECT_EQ(console_.exit_code(), 0);
  EXPECT_EQ(last_key_, kKeyEsc);
  EXPECT_TRUE(CellsAre(screen(), 1, 1, testing::kReportFarewell, kLightGray, kBlack));
  // Cleared in the Black on Black the report left, before LightGray is set.
  EXPECT_TRUE(CellsAre(screen(), 43, 1, std::string(38, ' '), kBlack, kBlack));
  for (int row = 2; row <= 25; ++row)
    EXPECT_TRUE(CellsAre(screen(), 1, row, std::string(80, ' '), kBlack, kBlack));
  EXPECT_EQ(screen().column(), 1);
  EXPECT_EQ(screen().row(), 2);
}

// Y and Enter do not answer the Polish question, so the Esc behind them still reaches the report.
INSTANTIATE_TEST_SUITE_P(Keys, FindReportEsc,
                         ::testing::Values(EscCase{"AtOnce", {27}},
                                           EscCase{"AfterIgnoredKeys", {'Y', 13, 27}}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace tulvar
