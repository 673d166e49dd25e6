// Turns the bytes a terminal sends into DOS key codes, as a PC keyboard
// would give them: a character key gives its code, an extended key gives 0
// and then its scan code (F10 68, Up 72, Down 80), and a key the PC has no
// code for gives nothing. Knows nothing of file descriptors and reads no
// clock, so it can be tested and fuzzed alone: the backend tells it the time
// with every call, and it says until when it holds bytes back waiting for the
// rest of a key.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "core/console.h"
#include "core/utf8.h"

namespace tulvar {

// Terminals that take the request for modified keys (kReportModifiedKeys,
// terminal/control_sequences.h): xterm and the ones that go by its name
// (kitty among them), and tmux (with its extended-keys option) under its
// own names or screen's. Others are not sent it.
bool TakesModifiedKeysRequest(const char* term);

class KeyDecoder {
 public:
  // How long a lone ESC waits for the rest of a sequence before it counts as
  // the Esc key, unless the user sets another time: long enough for an arrow
  // whose bytes a slow or loaded link (ssh) sends tens of milliseconds
  // apart, as vim waits, and short enough that Esc still feels at once.
  static constexpr int kDefaultQuietMs = 100;

  // `utf8`: the terminal sends UTF-8, mapped back through code page 437;
  // otherwise bytes 128-255 pass as they are. `quiet_ms`: how long held
  // bytes wait for more.
  explicit KeyDecoder(bool utf8 = true, int quiet_ms = kDefaultQuietMs) : utf8_(utf8), quiet_ms_(quiet_ms) {}

  // Feeds bytes read at `now_ms` (any monotonic millisecond clock,
  // never going back) and appends the key codes they complete. Bytes of an
  // unfinished sequence are held for a later call. An extended key's 0 and
  // scan code are always appended by the same call, and the keys never
  // depend on how the bytes were split between calls. Held bytes wait for
  // the rest until a Tick ends their wait, however late it is read.
  void Feed(std::string_view bytes, std::int64_t now_ms, std::vector<KeyCode>& keys);
  // True while bytes are held back waiting for more.
  bool Pending() const { return state_ != State::kGround; }
  // Until when held bytes wait for more: the quiet time after the last
  // bytes fed. Nothing while no bytes are held.
  std::optional<std::int64_t> Deadline() const;
  // Tells the decoder the time. Once the deadline has come, a held lone ESC
  // becomes Esc (ESC ESC Alt+Esc), ESC and a lone sequence introducer become
  // Alt+that key, and any other unfinished sequence is dropped.
  void Tick(std::int64_t now_ms, std::vector<KeyCode>& keys);
  // True once Ctrl+C has come as a key report (kitty's `CSI 99 ; 5 u`,
  // xterm's modifyOtherKeys `CSI 27 ; 5 ; 99 ~`), from a terminal that
  // reports it so instead of sending the control byte that the terminal
  // would turn into SIGINT: the user break, which gives no key code.
  // Clears what it reports.
  bool TakeUserBreak() { return std::exchange(user_break_, false); }

 private:
  // The decoder keeps no raw bytes: a sequence in progress is its state and
  // at most kMaxParams numbers, so no input can make it grow.
  enum class State : std::uint8_t {
    kGround,  // between keys
    kEscape,  // after ESC
    kCsi,     // after ESC [, up to the final byte
    kSs3,     // after ESC O, up to the final byte
    kLinuxF,  // after ESC [ [: one letter follows
    kMouse,   // after ESC [ M: three report bytes follow
    kString,  // OSC, DCS, APC ...: swallowed up to BEL or ESC '\'
    kUtf8,    // inside a multi-byte UTF-8 character
  };
  static constexpr int kMaxParams = 3;

  void Flush(std::vector<KeyCode>& keys);
  void Step(std::uint8_t byte, std::vector<KeyCode>& keys);
  void StepGround(std::uint8_t byte, std::vector<KeyCode>& keys);
  void StepEscape(std::uint8_t byte, std::vector<KeyCode>& keys);
  void StepSequence(std::uint8_t byte, std::vector<KeyCode>& keys);
  void StepLinuxF(std::uint8_t byte, std::vector<KeyCode>& keys);
  void StepUtf8(std::uint8_t byte, std::vector<KeyCode>& keys);
  void StartUtf8(std::uint8_t byte, bool alt);
  void PushAlt(std::uint8_t byte, std::vector<KeyCode>& keys);
  void StartSequence(State state, std::uint8_t introducer);
  void AddParameterByte(std::uint8_t byte);
  int Param(int index, int fallback) const;
  int PairModifiers() const;
  int Prefixed(int modifiers) const;
  void FinishCsi(std::uint8_t final_byte, std::vector<KeyCode>& keys);
  void FinishSs3(std::uint8_t final_byte, std::vector<KeyCode>& keys) const;
  void FinishTilde(std::uint8_t final_byte, std::vector<KeyCode>& keys);
  void FinishReported(int code, int modifier_parameter, std::vector<KeyCode>& keys);

  bool utf8_;
  int quiet_ms_;
  std::int64_t last_fed_ms_ = 0;
  State state_ = State::kGround;
  // The byte after ESC that opened the sequence or string ('[', 'O', ']' ...).
  std::uint8_t introducer_ = 0;
  // Nothing has followed the introducer yet.
  bool fresh_ = false;
  // The ESC being held ended a swallowed string: it is the start of ESC '\'.
  bool after_string_ = false;
  // An ESC came right before the key in progress: Alt, as a terminal sends
  // it when Alt (Meta) sends an escape, so ESC ESC [ A is Alt+Up.
  bool alt_prefix_ = false;
  // The sequence is well formed but not one of ours: it ends silently.
  bool junk_ = false;
  int param_count_ = 0;
  std::array<int, kMaxParams> params_{};
  // Mouse report bytes still to come.
  int bytes_left_ = 0;
  Utf8Decoder utf8_decoder_;
  // The character in progress was typed with Alt: the PC has no key for it.
  bool utf8_alt_ = false;
  // Ctrl+C came as a key report, not yet taken (TakeUserBreak).
  bool user_break_ = false;
};

}  // namespace tulvar
