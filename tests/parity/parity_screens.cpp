// tulvar_parity_screens: runs every parity script (parity_scripts.h) on the
// tests' console and writes, as JSON, each script's keys and what each of
// its checkpoints must show, for the browser's parity test, which types the
// same keys at the page and compares its cells with these:
//
//   tulvar_parity_screens OUTPUT.json        (the build writes
//                                             tests/parity/parity_screens.json)
//
// The file holds one object:
//
//   {
//     "format": 1,
//     "columns": 80, "rows": 25,
//     "time_of_day": {"hour": 12, "minute": 0, "second": 0, "hundredths": 0},
//     "find_report_answer": "n",
//     "scripts": [
//       {"name": "menu moves", "language": "pl",    // every script in "pl", then in "en"
//        "steps": [
//          {"keys": ["Down"],              // typed once the step before shows
//           "codes": [0, 80],              // the DOS codes those keys give, in order
//           "answering_find_reports": false,
//           "exit_status": null,           // or 0, 255: the program ends here
//           "text": ["...", ...],          // 25 rows of 80 characters, UTF-8
//           "cells": [[[32, 7, 0], ...], ...],  // 25 rows of 80 [glyph, foreground, background]
//           "seed_dependent": ["....##..", ...]}, ...]}, ...]
//   }
//
// A script starts the program anew; its first step types nothing and shows
// the menu after the intro. Keys are PC keys by name ("Up", "Down",
// "Enter", "Esc", "F10", ...) or one character typed as text ("x", "T", "Φ"
// for code 232). A step with answering_find_reports types
// find_report_answer at each find report whose question waits on the way.
// A checkpoint is the screen the program waits with for a key once the
// step's keys are read, or the screen it ended with (exit_status). A glyph
// is its code page 437 code, its text row's character the same glyph in
// Unicode; colours are CGA codes 0-15 (the background 0-7). A cell matches
// when its glyph and background do, and, unless the glyph is a blank (a
// space, 0 or 255), its foreground. Cells marked "#" in seed_dependent
// depend on the scan's seed, taken from the time of day: an edition that
// holds its clock at time_of_day compares them too, any other leaves them
// out.
#include <array>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/cp437.h"
#include "tests/parity/parity_scripts.h"

namespace tulvar::testing {
namespace {

std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      std::array<char, 8> escaped{};
      std::snprintf(escaped.data(), escaped.size(), "\\u%04x", static_cast<unsigned>(c));
      quoted += escaped.data();
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

void WriteStep(std::ostream& out, const ScriptStep& step, const Checkpoint& checkpoint) {
  out << "        {\"keys\": [";
  std::vector<KeyCode> codes;
  for (std::size_t i = 0; i < step.keys.size(); ++i) {
    out << (i == 0 ? "" : ", ") << Quoted(step.keys[i]);
    if (const auto keystroke = KeystrokeOf(step.keys[i])) AppendCodes(*keystroke, codes);
  }
  out << "],\n         \"codes\": [";
  for (std::size_t i = 0; i < codes.size(); ++i) out << (i == 0 ? "" : ", ") << int{codes[i]};
  out << "],\n         \"answering_find_reports\": " << (step.answering_find_reports ? "true" : "false")
      << ",\n         \"exit_status\": ";
  if (checkpoint.exit_code) {
    out << *checkpoint.exit_code;
  } else {
    out << "null";
  }
  out << ",\n         \"text\": [\n";
  const ScreenBuffer& screen = checkpoint.screen;
  for (int row = 1; row <= ScreenBuffer::kRows; ++row) {
    std::string bytes;
    for (int column = 1; column <= ScreenBuffer::kColumns; ++column) {
      bytes.push_back(static_cast<char>(screen.At(column, row).glyph));
    }
    out << "           " << Quoted(Utf8FromCp437(bytes)) << (row < ScreenBuffer::kRows ? ",\n" : "\n");
  }
  out << "         ],\n         \"cells\": [\n";
  for (int row = 1; row <= ScreenBuffer::kRows; ++row) {
    out << "           [";
    for (int column = 1; column <= ScreenBuffer::kColumns; ++column) {
      const Cell& cell = screen.At(column, row);
      out << (column == 1 ? "" : ",") << '[' << int{cell.glyph} << ',' << int{cell.foreground} << ','
          << int{cell.background} << ']';
    }
    out << (row < ScreenBuffer::kRows ? "],\n" : "]\n");
  }
  out << "         ],\n         \"seed_dependent\": [\n";
  for (int row = 1; row <= ScreenBuffer::kRows; ++row) {
    std::string marks;
    for (int column = 1; column <= ScreenBuffer::kColumns; ++column) {
      marks += checkpoint.SeedDependent(column, row) ? '#' : '.';
    }
    out << "           " << Quoted(marks) << (row < ScreenBuffer::kRows ? ",\n" : "\n");
  }
  out << "         ]}";
}

// False when a script does not reach all its checkpoints.
bool WriteParityScreens(std::ostream& out) {
  const TimeOfDay time = kScriptTimeOfDay;
  out << "{\n  \"format\": 1,\n  \"columns\": " << ScreenBuffer::kColumns
      << ", \"rows\": " << ScreenBuffer::kRows << ",\n  \"time_of_day\": {\"hour\": " << time.hour
      << ", \"minute\": " << time.minute << ", \"second\": " << time.second
      << ", \"hundredths\": " << time.hundredths
      << "},\n  \"find_report_answer\": " << Quoted(kFindReportAnswer) << ",\n  \"scripts\": [\n";
  const std::vector<ParityScript>& scripts = ParityScripts();
  constexpr PerLanguage<std::string_view> kLanguageNames = {"pl", "en"};
  bool first = true;
  for (const Language language : {Language::kPolish, Language::kEnglish}) {
    for (const ParityScript& script : scripts) {
      const std::vector<Checkpoint> checkpoints = RunScript(script.steps, time, language);
      if (checkpoints.size() != script.steps.size()) {
        std::cerr << "tulvar_parity_screens: script \"" << script.name << "\" ends after "
                  << checkpoints.size() << " of its " << script.steps.size() << " steps\n";
        return false;
      }
      out << (first ? "" : ",\n") << "    {\"name\": " << Quoted(script.name)
          << ", \"language\": " << Quoted(InLanguage(kLanguageNames, language)) << ",\n     \"steps\": [\n";
      for (std::size_t i = 0; i < checkpoints.size(); ++i) {
        WriteStep(out, script.steps[i], checkpoints[i]);
        out << (i + 1 < checkpoints.size() ? ",\n" : "\n");
      }
      out << "     ]}";
      first = false;
    }
  }
  out << "\n";
  out << "  ]\n}\n";
  return true;
}

}  // namespace
}  // namespace tulvar::testing

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: tulvar_parity_screens OUTPUT.json\n";
    return 2;
  }
  std::ostringstream json;
  if (!tulvar::testing::WriteParityScreens(json)) return 1;
  std::ofstream file(argv[1], std::ios::binary);
  file << json.str();
  if (!file.flush()) {
    std::cerr << "tulvar_parity_screens: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
