#include "tests/support/key_script.h"

#include <algorithm>
#include <iterator>

#include "core/cp437.h"
#include "flow/program.h"
#include "tests/support/screen_text.h"
#include "tests/support/test_console.h"

namespace tulvar::testing {
namespace {

// The keys a script names, what the PC gives for each and what xterm sends.
struct NamedKey {
  std::string_view name;
  PcKey key;
  std::string_view xterm;
};
constexpr NamedKey kNamedKeys[] = {
    {"Up", PcKey::kUp, "\x1b[A"},       {"Down", PcKey::kDown, "\x1b[B"},
    {"Right", PcKey::kRight, "\x1b[C"}, {"Left", PcKey::kLeft, "\x1b[D"},
    {"Home", PcKey::kHome, "\x1b[H"},   {"End", PcKey::kEnd, "\x1b[F"},
    {"PgUp", PcKey::kPgUp, "\x1b[5~"},  {"PgDn", PcKey::kPgDn, "\x1b[6~"},
    {"Ins", PcKey::kIns, "\x1b[2~"},    {"Del", PcKey::kDelete, "\x1b[3~"},
    {"Enter", PcKey::kEnter, "\r"},     {"Esc", PcKey::kEscape, "\x1b"},
    {"Tab", PcKey::kTab, "\t"},         {"Backspace", PcKey::kBackspace, "\x7f"},
    {"Space", CharacterKey(' '), " "},  {"F1", PcKey::kF1, "\x1bOP"},
    {"F2", PcKey::kF2, "\x1bOQ"},       {"F3", PcKey::kF3, "\x1bOR"},
    {"F4", PcKey::kF4, "\x1bOS"},       {"F5", PcKey::kF5, "\x1b[15~"},
    {"F6", PcKey::kF6, "\x1b[17~"},     {"F7", PcKey::kF7, "\x1b[18~"},
    {"F8", PcKey::kF8, "\x1b[19~"},     {"F9", PcKey::kF9, "\x1b[20~"},
    {"F10", PcKey::kF10, "\x1b[21~"},   {"F11", PcKey::kF11, "\x1b[23~"},
    {"F12", PcKey::kF12, "\x1b[24~"},
};

const NamedKey* FindNamedKey(std::string_view name) {
  for (const NamedKey& key : kNamedKeys) {
    if (key.name == name) return &key;
  }
  return nullptr;
}

// The one character `utf8` holds, if it holds one.
std::optional<char32_t> OneCharacter(std::string_view utf8) {
  std::size_t at = 0;
  const std::optional<char32_t> character = DecodeUtf8(utf8, at);
  if (!character || at != utf8.size()) return std::nullopt;
  return character;
}

// The areas the seed draws into, the smallest first.
constexpr ScreenArea kSeededAreas[] = {kFindReportValues, kStepLine, kProgressTrack, kFindReportBox};

// The other times of day a script runs at to find the cells the seed
// decides: each gives the scan another seed.
constexpr TimeOfDay kOtherTimesOfDay[] = {
    {0, 0, 0, 0},     {4, 8, 15, 16},   {7, 15, 3, 41}, {9, 59, 30, 99},  {13, 1, 12, 5},  {16, 45, 59, 50},
    {20, 20, 20, 20}, {23, 59, 59, 99}, {1, 2, 33, 44}, {11, 11, 11, 11}, {18, 30, 47, 2}, {6, 54, 21, 87},
};

std::size_t CellIndex(int column, int row) {
  return static_cast<std::size_t>((row - 1) * ScreenBuffer::kColumns + column - 1);
}

// False when none of `keys` is a key (KeystrokeOf).
bool Type(TestConsole& console, const std::vector<std::string>& keys) {
  bool typed = false;
  for (const std::string& key : keys) {
    const std::optional<Keystroke> keystroke = KeystrokeOf(key);
    if (!keystroke) continue;
    std::vector<KeyCode> codes;
    AppendCodes(*keystroke, codes);
    for (const KeyCode code : codes) console.QueueKeys({code});
    typed = true;
  }
  return typed;
}

// The script's checkpoints at one time of day, nothing marked as
// depending on the seed yet.
std::vector<Checkpoint> RunOnce(const std::vector<ScriptStep>& steps, TimeOfDay time_of_day,
                                Language language) {
  std::vector<Checkpoint> checkpoints;
  if (steps.empty()) return checkpoints;
  TestConsole console;
  console.SetTimeOfDay(time_of_day);
  std::size_t step = 0;
  Type(console, steps[0].keys);
  console.on_read = [&] {
    if (console.keys_left() != 0 || step >= steps.size()) return;
    if (steps[step].answering_find_reports && FindReportWaits(console.screen())) {
      console.QueueText(kFindReportAnswer);
      return;
    }
    checkpoints.push_back({console.screen(), std::nullopt, {}});
    // A step that types no key stays where the one before it is.
    while (++step < steps.size() && !Type(console, steps[step].keys))
      checkpoints.push_back(checkpoints.back());
  };
  try {
    RunProgram(console, language);
  } catch (const ProgramExit& exit) {
    if (step < steps.size()) checkpoints.push_back({console.screen(), exit.code, {}});
  } catch (const ScriptExhausted&) {
    // The last checkpoint is taken: the program waits for a key no step has.
  }
  return checkpoints;
}

}  // namespace

std::optional<Keystroke> KeystrokeOf(std::string_view key) {
  if (const NamedKey* named = FindNamedKey(key)) return DosKeystroke({named->key});
  const std::optional<char32_t> character = OneCharacter(key);
  if (!character) return std::nullopt;
  return TypedKeystroke(*character);
}

std::string XtermBytesOf(std::string_view key) {
  if (const NamedKey* named = FindNamedKey(key)) return std::string(named->xterm);
  return KeystrokeOf(key) ? std::string(key) : std::string();
}

ExpectedScreen Checkpoint::Expected() const {
  ExpectedScreen expected(screen);
  for (int row = 1; row <= ScreenBuffer::kRows; ++row) {
    for (int column = 1; column <= ScreenBuffer::kColumns; ++column) {
      if (SeedDependent(column, row)) expected.Ignore(row, column, column);
    }
  }
  return expected;
}

std::vector<Checkpoint> RunScript(const std::vector<ScriptStep>& steps, TimeOfDay time_of_day,
                                  Language language) {
  std::vector<Checkpoint> checkpoints = RunOnce(steps, time_of_day, language);
  for (const TimeOfDay& other_time : kOtherTimesOfDay) {
    const std::vector<Checkpoint> others = RunOnce(steps, other_time, language);
    for (std::size_t i = 0; i < checkpoints.size(); ++i) {
      Checkpoint& checkpoint = checkpoints[i];
      for (int row = 1; row <= ScreenBuffer::kRows; ++row) {
        for (int column = 1; column <= ScreenBuffer::kColumns; ++column) {
          // Another path altogether (the program ended elsewhere): every
          // cell may differ.
          const bool differs = i >= others.size() || others[i].exit_code != checkpoint.exit_code ||
                               !SameLook(others[i].screen.At(column, row), checkpoint.screen.At(column, row));
          if (!differs) continue;
          const auto area = std::find_if(std::begin(kSeededAreas), std::end(kSeededAreas),
                                         [&](const ScreenArea& seeded) { return seeded.Holds(column, row); });
          if (area == std::end(kSeededAreas)) {
            checkpoint.seed_dependent[CellIndex(column, row)] = true;
            continue;
          }
          for (int r = area->first_row; r <= area->last_row; ++r) {
            for (int c = area->first_column; c <= area->last_column; ++c) {
              checkpoint.seed_dependent[CellIndex(c, r)] = true;
            }
          }
        }
      }
    }
  }
  return checkpoints;
}

}  // namespace tulvar::testing
