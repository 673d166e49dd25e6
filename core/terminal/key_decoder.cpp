#include "core/terminal/key_decoder.h"

namespace tulvar {

// Not built yet: passes bytes as they are.
void KeyDecoder::Feed(std::string_view bytes, std::vector<KeyCode>& keys) {
  for (const char byte : bytes) keys.push_back(static_cast<KeyCode>(byte));
}

void KeyDecoder::Flush(std::vector<KeyCode>& keys) {
  (void)keys;
  held_.clear();
}

}  // namespace tulvar
