// The real program flow recorded frame by frame on the scripted console:
// the intro, menu moves, the side screens and the authors' page, the
// catalogue with its panes, a whole scan with its find reports, and the
// farewell; and the screens the benchmarks price one by one.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "bench/frame_recorder.h"

namespace tulvar::bench {

struct FlowRecording {
  std::vector<RecordedFrame> frames;
  // Whole screens by name: "intro end", "menu", "configuration" ...
  std::map<std::string, ScreenBuffer> screens;
  int exit_code = -1;
  std::string error;  // set when the flow did not go where it should
};

FlowRecording RecordFlow();

}  // namespace tulvar::bench
