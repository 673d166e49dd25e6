// Turns the bytes a terminal sends into DOS key codes: a character key gives
// its code, an extended key gives 0 and then its scan code (F10 68, Up 72,
// Down 80). Knows nothing of file descriptors or clocks, so it can be tested
// and fuzzed alone; the backend tells it when the input has been quiet.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/console.h"

namespace tulvar {

class KeyDecoder {
 public:
  // How long a lone ESC waits for the rest of a sequence before it counts as
  // the Esc key.
  static constexpr int kEscQuietMs = 25;

  // `utf8`: the terminal sends UTF-8, mapped back through code page 437;
  // otherwise bytes 128-255 pass as they are.
  explicit KeyDecoder(bool utf8 = true) : utf8_(utf8) {}

  // Feeds bytes read from the terminal and appends the key codes they
  // complete. Bytes of an unfinished sequence are held for the next call.
  void Feed(std::string_view bytes, std::vector<KeyCode>& keys);
  // True while bytes are held back waiting for more.
  bool Pending() const { return !held_.empty(); }
  // The input has been quiet for kEscQuietMs: a held lone ESC becomes Esc;
  // any other unfinished sequence is dropped.
  void Flush(std::vector<KeyCode>& keys);

 private:
  bool utf8_;
  std::string held_;
};

}  // namespace tulvar
