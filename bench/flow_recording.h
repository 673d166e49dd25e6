// The real program flow recorded frame by frame on the recording console:
// the intro, menu moves, the side screens and the authors' page, the
// catalogue with its panes, a whole scan with its find reports, and the
// farewell; and the screens the benchmarks price one by one.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "bench/recording_console.h"

namespace tulvar::bench {

struct FlowRecording {
  std::vector<RecordedFrame> frames;
  // Whole screens by name: "intro end", "menu", "configuration" ...
  std::map<std::string, ScreenBuffer> screens;
  int exit_code = -1;
  std::string error;  // set when the flow did not go where it should
};

FlowRecording RecordFlow();

// Columns first..last of a row as UTF-8.
std::string RowText(const ScreenBuffer& screen, int row, int first = 1, int last = ScreenBuffer::kColumns);

// The find report's question shows while the report waits for its answer.
bool FindReportOpen(const ScreenBuffer& screen);

}  // namespace tulvar::bench
