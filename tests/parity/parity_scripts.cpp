#include "tests/parity/parity_scripts.h"

#include <cctype>

namespace tulvar::testing {

const std::vector<ParityScript>& ParityScripts() {
  static const std::vector<ParityScript> scripts = {
      {"menu moves",
       {
           {},
           {{"Down"}},  // item 2
           {{"Down"}},
           {{"Down"}},  // item 4
           {{"Down"}},  // wraps to item 1
           {{"Up"}},    // wraps to item 4
           {{"P"}},     // "P" is Down: item 1
           {{"H"}},     // "H" is Up: item 4
           {{"p"}},     // ignored
           {{"Esc"}},   // the farewell, status 0
       }},
      {"side screens",
       {
           {},
           {{"Down", "Enter"}},          // the configuration
           {{"Enter"}},                  // its warning: any key
           {{"Esc"}},                    // back to the menu, drawn anew
           {{"Down", "Down", "Enter"}},  // the special options
           {{"Down"}},                   // its 0 leaves, its 80 moves the new menu to item 2
           {{"F10"}},                    // the authors' page
           {{"x"}},                      // the menu's frame back, its items, no title
           {{"F10"}},
           {{"Enter"}},  // Enter on the authors' page acts on item 2: the configuration
           {{"x"}},
           {{"x"}},
           {{"Esc"}},
       }},
      {"catalogue walk",
       {
           {},
           {{"Up", "Enter"}},  // the catalogue
           {{"Down"}},
           {{"Down"}},   // the third specimen
           {{"Enter"}},  // its description
           {{"x"}},      // the pane's area painted over
           {{"Up"}},
           {{"Up"}},
           {{"Up"}},     // wraps to the twentieth
           {{"Enter"}},  // its description
           {{"Esc"}},    // Esc closes the pane and leaves the catalogue
           {{"Esc"}},
       }},
      {"a scan",
       {
           {},
           {{"Enter"}, true},  // the whole scan, each find report answered: the completion box
           {{"x"}},            // the menu anew
           {{"Enter"}, true},
           {{"Φ"}},  // code 232: the end, the box left on the screen
       }},
  };
  return scripts;
}

std::string TestName(const ParityScript& script) {
  std::string name;
  for (const char c : script.name) {
    if (std::isalnum(static_cast<unsigned char>(c)) != 0) name += c;
  }
  return name;
}

}  // namespace tulvar::testing
