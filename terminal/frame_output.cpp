/*
 * Assembles the bytes a console sends for each frame and when it gives the terminal back. Queue
 * and Begin only gather bytes in pending_, which leave ahead of the next Frame; the hand-back
 * methods return theirs at once and do not send pending_.
 */
#include "terminal/frame_output.h"

#include "terminal/control_sequences.h"

namespace tulvar {
namespace {

// True when every cell from the start of `row` to the end of the screen is
// blank on Black.
bool BlankFromRow(const ScreenBuffer& screen, int row) {
  for (; row <= ScreenBuffer::kRows; ++row) {
    for (int column = 1; column <= ScreenBuffer::kColumns; ++column) {
      const Cell& cell = screen.At(column, row);
      if (!cell.IsBlank() || cell.background != kBlack) return false;
    }
  }
  return true;
}

}  // namespace

bool PromptFitsAtOutputPosition(const ScreenBuffer& screen) {
  return screen.column() == 1 && BlankFromRow(screen, screen.row());
}

void FrameOutput::Resize(int columns, int rows) {
  renderer_.Resize(columns, rows);
  RepaintAll();
}

void FrameOutput::RepaintAll() {
  renderer_.RepaintAll();
  // Lets the notice go out again, as a repaint may follow a resize that wiped it.
  notice_shown_ = false;
}

std::string FrameOutput::Frame(const ScreenBuffer& screen, bool final_frame) {
  std::string bytes = std::move(pending_);
  // A moved-from string has unspecified contents, so it is emptied before more is queued.
  pending_.clear();
  if (!renderer_.Fits() && !final_frame) {
    // While the terminal stays too small, later frames carry only queued bytes.
    if (!notice_shown_) bytes += renderer_.Notice();
    notice_shown_ = true;
  } else {
    bytes += renderer_.Frame(screen);
  }
  return bytes;
}

void FrameOutput::Begin() {
  pending_ += renderer_.Begin();
  if (report_modified_keys_) pending_ += kReportModifiedKeys;
}

std::string FrameOutput::HandBack(const ScreenBuffer& screen) {
  std::string bytes = report_modified_keys_ ? std::string(kStopReportingModifiedKeys) : std::string();
  bytes += renderer_.End(screen);
  if (!PromptFitsAtOutputPosition(screen)) bytes += kBelowTheScreen;
  bytes += kOwnColoursFromThePrompt;
  return bytes;
}

std::string FrameOutput::HandBackFromASignal() const {
  // Goes first, since a signal can interrupt a half-written sequence that would swallow the bytes
  // after it.
  std::string bytes(kCancel);
  bytes += kResetAttributes;
  bytes += kAutowrapOn;
  if (report_modified_keys_) bytes += kStopReportingModifiedKeys;
  bytes += kCursorShow;
  bytes += kBelowTheScreen;
  bytes += kOwnColoursFromThePrompt;
  return bytes;
}

}  // namespace tulvar
