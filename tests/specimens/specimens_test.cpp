// The specimen tables: list rows against the names, the shape of every
// description, and the four descriptions the catalogue has always had.
#include "specimens/specimens.h"

#include <gtest/gtest.h>

#include <string>

namespace tulvar {
namespace {

// The Polish tables; the English ones are checked when they are compiled
// and seen on the screens in tests/flow/english_screens_test.cpp.
const auto& PolishNames = InLanguage(SpecimenNames, Language::kPolish);
const auto& PolishRows = InLanguage(CatalogueRows, Language::kPolish);
const auto& PolishDescriptions = InLanguage(SpecimenDescriptions, Language::kPolish);

TEST(CatalogueRows, EachIsTheNameThenSpacesThenTheBarIn41Characters) {
  // The spaces after each name in its list row.
  const struct {
    const char* name;
    // Name and spaces make 40 characters, with the bar as the 41st: "BMW" is 3 + 37, "LODZ
    // PODWODNA" 13 + 27. A renamed specimen needs its count changed to match.
    std::size_t spaces;
  } expected[kSpecimenCount] = {
      {"BMW", 37},
      {"JANKEE DODLE v4.4", 23},
      {"FERRARI", 33},
      {"ROMET", 35},
      {"DIR 2", 35},
      {"AUTOBUS", 33},
      {"SAMOLOT", 33},
      {"LODZ PODWODNA", 27},
      {"NAPALONY SKURWIEL", 23},
      {"SEDES", 35},
      {"WCZESNIAK", 31},
      {"SPIOCH", 34},
      {"SLEPY", 35},
      {"KOREK", 35},
      {"KULAWY", 34},
      {"BEZ OGONA", 31},
      {"Z ZEBAMI", 32},
      {"BEZPLODNY", 31},
      {"WKURWIONY", 31},
      {"KOWALSKIEGO", 29},
  };
  // The three tables run in parallel, so an entry moved in one of them alone fails here; messages
  // count specimens from 1, the index from 0.
  for (std::size_t n = 0; n < kSpecimenCount; ++n) {
    const std::string_view row = PolishRows[n];
    // The bar takes three bytes in UTF-8 but one in the row's code page 437, so the row is
    // converted before the two are compared.
    const std::string want = std::string(expected[n].name) + std::string(expected[n].spaces, ' ') + "│";
    // An assertion that stops the test, because row[40] is read next and a shorter row has no such
    // character.
    ASSERT_EQ(row.size(), 41U) << "specimen " << n + 1;
    EXPECT_EQ(GlyphOf(row[40]), kBoxVertical) << "specimen " << n + 1;
    EXPECT_EQ(Utf8FromCp437(row), want) << "specimen " << n + 1;
    EXPECT_EQ(PolishNames[n], expected[n].name) << "specimen " << n + 1;
  }
}

TEST(SpecimenDescriptions, FiveLinesEachStartingWithOneSpaceAndFittingThePane) {
  for (std::size_t n = 0; n < kSpecimenCount; ++n) {
    const SpecimenDescription& description = PolishDescriptions[n];
    ASSERT_EQ(description.size(), 5U);
    for (std::size_t k = 0; k < description.size(); ++k) {
      const std::string_view line = description[k];
      // The checks below don't say which line they look at; the trace adds specimen, line and text
      // to each failure.
      SCOPED_TRACE("specimen " + std::to_string(n + 1) + " line " + std::to_string(k + 1) + ": \"" +
                   std::string(line) + "\"");
      EXPECT_GE(line.size(), 15U);
      EXPECT_LE(line.size(), 34U);
      // The length check above only records a failure and goes on, so this one stops the test
      // before line[0] and line[1] are read from too short a line.
      ASSERT_FALSE(line.size() < 2);
      EXPECT_EQ(line[0], ' ');
      EXPECT_NE(line[1], ' ');
      for (const char c : line) {
        // A byte above 127 fails whether char is signed or not: it is either negative, below the
        // space, or greater than '~'.
        EXPECT_TRUE(c >= ' ' && c <= '~') << "not plain ASCII: " << static_cast<int>(c);
      }
    }
  }
}

TEST(SpecimenDescriptions, TheFourClassicEntriesWordForWord) {
  const struct {
    // Counted from 1 as in the failure messages, so 2 is index 1, the "JANKEE DODLE v4.4" row, and
    // 8 is index 7, "LODZ PODWODNA".
    int number;
    SpecimenDescription lines;
  } classics[] = {
      {2,
       {" Jest to plemnik jakiegos", " jankesa. Zawieruszyl sie", " podczas zapladniania",
        " stacji dyskow na wojnie w", " Vietnamie. Malo agresywny."}},
      {3,
       {" Plemnik pochodzi z wyscigow", " formuly 1, gdzie wdarl sie", " do komputera jednego z",
        " prezenterow telewizyjnych.", " Lubi on gry samochodowe."}},
      {5,
       {" Plemnik po zaplodnieniu", " jakiejs komorki jajowej samicy", " zmazuje cala pamiec RAM i ROM",
        " zaplodnionego komputera.", " Plemnik BARDZO niebezpieczny!"}},
      {8,
       {" Plemnik wodny. Niemoze zyc", " bez wody, dlatego zyje w", " komputerach z wiatraczkiem",
        " gdzie jest chlodniej.", " Lubi kobiety dorosle."}},
  };
  for (const auto& classic : classics) {
    const SpecimenDescription& actual = PolishDescriptions[static_cast<std::size_t>(classic.number - 1)];
    for (std::size_t k = 0; k < 5; ++k) {
      // Compared line by line, so text that has moved across a line break fails even when the
      // words are the same.
      EXPECT_EQ(actual[k], classic.lines[k]) << "specimen " << classic.number << " line " << k + 1;
    }
  }
}

}  // namespace
}  // namespace tulvar
