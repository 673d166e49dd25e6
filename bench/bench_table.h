// How the benchmarks print their tables: a rule, rows of a figure with its
// target and verdict, and the verdicts kept for the status they end with.
#pragma once

#include <cstdio>
#include <string>

namespace tulvar::bench {

// A printf format's result as a string, for a table's cell.
template <typename... Values>
std::string Format(const char* format, Values... values) {
  char text[96];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

inline void Rule() { std::printf("%s\n", std::string(86, '-').c_str()); }

// One row of figures: what was measured, the figure, and where it has one
// its target and verdict; no blanks at its end.
inline void FigureRow(const std::string& what, const std::string& figure, const std::string& target = "",
                      const char* verdict = "") {
  std::string line = Format("%-34s %20s  %-22s %s", what.c_str(), figure.c_str(), target.c_str(), verdict);
  line.erase(line.find_last_not_of(' ') + 1);
  std::printf("%s\n", line.c_str());
}

// The tables' verdicts, and whether every target was met.
class Verdicts {
 public:
  const char* Of(bool met) {
    all_met_ = all_met_ && met;
    return met ? "PASS" : "FAIL";
  }
  bool all_met() const { return all_met_; }

 private:
  bool all_met_ = true;
};

}  // namespace tulvar::bench
