// What terminals send for keys, and what the PC keyboard gives for them: the
// key decoder's unit tests check every case, and its fuzzer strings them
// together with junk and checks that exactly these keys come out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/console.h"
#include "tests/support/shown_bytes.h"

namespace tulvar::key_cases {

using namespace std::string_view_literals;
using Keys = std::vector<KeyCode>;

// Bytes that make complete keys: fed in any pieces, they give `keys` and
// leave nothing held. Extended keys are {0, scan code}. `user_break`: they
// are Ctrl+C reported as a key, the user break, which gives no code.
struct KeyCase {
  std::string_view input;
  Keys keys;
  bool user_break = false;
};

// Bytes that leave something held: `fed` comes out at once, `flushed` once
// the quiet time has passed.
struct HeldCase {
  std::string_view input;
  Keys fed;
  Keys flushed;
};

// What each family sends for each key.
inline const KeyCase kTerminalCases[] = {
    // xterm, VTE, kitty, alacritty: CSI in normal cursor mode ...
    {"\033[A", {0, 72}},
    {"\033[B", {0, 80}},
    {"\033[C", {0, 77}},
    {"\033[D", {0, 75}},
    {"\033[H", {0, 71}},
    {"\033[F", {0, 79}},
    {"\033[2~", {0, 82}},
    {"\033[3~", {0, 83}},
    {"\033[5~", {0, 73}},
    {"\033[6~", {0, 81}},
    {"\033[15~", {0, 63}},
    {"\033[17~", {0, 64}},
    {"\033[18~", {0, 65}},
    {"\033[19~", {0, 66}},
    {"\033[20~", {0, 67}},
    {"\033[21~", {0, 68}},
    {"\033[23~", {0, 133}},
    {"\033[24~", {0, 134}},
    {"\033[Z", {0, 15}},  // Shift+Tab
    // ... and SS3 in application cursor mode, F1-F4 always
    {"\033OA", {0, 72}},
    {"\033OB", {0, 80}},
    {"\033OC", {0, 77}},
    {"\033OD", {0, 75}},
    {"\033OH", {0, 71}},
    {"\033OF", {0, 79}},
    {"\033OP", {0, 59}},
    {"\033OQ", {0, 60}},
    {"\033OR", {0, 61}},
    {"\033OS", {0, 62}},
    // xterm modifier forms: CSI 1 ; m X and CSI n ; m ~, m - 1 = Shift 1, Alt 2, Ctrl 4
    {"\033[1;2P", {0, 84}},
    {"\033[1;2Q", {0, 85}},
    {"\033[1;2R", {0, 86}},
    {"\033[1;2S", {0, 87}},
    {"\033[1;5P", {0, 94}},
    {"\033[1;5R", {0, 96}},
    {"\033[1;3P", {0, 104}},
    {"\033[1;3S", {0, 107}},
    {"\033[15;2~", {0, 88}},
    {"\033[21;2~", {0, 93}},
    {"\033[15;5~", {0, 98}},
    {"\033[21;5~", {0, 103}},
    {"\033[15;3~", {0, 108}},
    {"\033[21;3~", {0, 113}},
    {"\033[23;2~", {0, 135}},
    {"\033[24;2~", {0, 136}},
    {"\033[23;5~", {0, 137}},
    {"\033[24;5~", {0, 138}},
    {"\033[23;3~", {0, 139}},
    {"\033[24;3~", {0, 140}},
    {"\033[1;5A", {0, 141}},
    {"\033[1;5B", {0, 145}},
    {"\033[1;5C", {0, 116}},
    {"\033[1;5D", {0, 115}},
    {"\033[1;5H", {0, 119}},
    {"\033[1;5F", {0, 117}},
    {"\033[5;5~", {0, 132}},
    {"\033[6;5~", {0, 118}},
    {"\033[2;5~", {0, 146}},
    {"\033[3;5~", {0, 147}},
    {"\033[1;3A", {0, 152}},
    {"\033[1;3B", {0, 160}},
    {"\033[1;3D", {0, 155}},
    {"\033[1;3C", {0, 157}},
    {"\033[1;3H", {0, 151}},
    {"\033[1;3F", {0, 159}},
    {"\033[5;3~", {0, 153}},
    {"\033[6;3~", {0, 161}},
    {"\033[2;3~", {0, 162}},
    {"\033[3;3~", {0, 163}},
    {"\033[1;2A", {0, 72}},  // Shift leaves the grey keys alone
    {"\033[1;2H", {0, 71}},
    {"\033[3;2~", {0, 83}},
    // several modifiers: Alt before Ctrl before Shift
    {"\033[1;7A", {0, 152}},
    {"\033[1;6C", {0, 116}},
    {"\033[1;4P", {0, 104}},
    {"\033[1;6P", {0, 94}},
    {"\033[1;8P", {0, 104}},
    {"\033[21;7~", {0, 113}},
    {"\033[1;1A", {0, 72}},   // no modifier at all
    {"\033[1;9A", {0, 152}},  // Meta (iTerm2, Super in kitty) counts as Alt
    // Konsole: ESC O m X
    {"\033O2P", {0, 84}},
    {"\033O5Q", {0, 95}},
    {"\033O3S", {0, 107}},
    {"\033O5A", {0, 141}},
    {"\033O1;5D", {0, 115}},
    // kitty: F3 with modifiers as CSI 13 ; m ~, keys by character as CSI k ; m u
    {"\033[13;2~", {0, 86}},
    {"\033[13;5~", {0, 96}},
    {"\033[97;3u", {0, 30}},
    {"\033[100;5u", {4}},
    {"\033[13u", {13}},
    {"\033[27u", {27}},
    {"\033[233u", {130}},
    // xterm modifyOtherKeys: CSI 27 ; m ; k ~
    {"\033[27;5;9~", {0, 148}},
    {"\033[27;3;49~", {0, 120}},
    {"\033[27;2;13~", {13}},
    // VT220 and PuTTY: F1-F5 as CSI 11 ~ - CSI 15 ~, Home and End as 1 ~ and 4 ~
    {"\033[11~", {0, 59}},
    {"\033[12~", {0, 60}},
    {"\033[13~", {0, 61}},
    {"\033[14~", {0, 62}},
    {"\033[15~", {0, 63}},
    {"\033[1~", {0, 71}},
    {"\033[4~", {0, 79}},
    {"\033[11;5~", {0, 94}},
    // PuTTY's VT100+ mode: F1-F12 as ESC O P - ESC O [
    {"\033OT", {0, 63}},
    {"\033OX", {0, 67}},
    {"\033OY", {0, 68}},
    {"\033OZ", {0, 133}},
    {"\033O[", {0, 134}},
    // rxvt: 7 ~ and 8 ~, $ Shift, ^ Ctrl, @ Ctrl+Shift, F13-F20 for Shift+F3-F10
    {"\033[7~", {0, 71}},
    {"\033[8~", {0, 79}},
    {"\033[7$", {0, 71}},
    {"\033[7^", {0, 119}},
    {"\033[8^", {0, 117}},
    {"\033[5^", {0, 132}},
    {"\033[6^", {0, 118}},
    {"\033[3$", {0, 83}},
    {"\033[3^", {0, 147}},
    {"\033[11^", {0, 94}},
    {"\033[21^", {0, 103}},
    {"\033[11@", {0, 94}},
    {"\033[23$", {0, 135}},
    {"\033[24^", {0, 138}},
    {"\033[25~", {0, 86}},
    {"\033[26~", {0, 87}},
    {"\033[28~", {0, 88}},
    {"\033[34~", {0, 93}},
    {"\033[a", {0, 72}},
    {"\033[b", {0, 80}},
    {"\033Oa", {0, 141}},
    {"\033Ob", {0, 145}},
    {"\033Oc", {0, 116}},
    {"\033Od", {0, 115}},
    // Linux console: F1-F5 as ESC [ [ A - E, the rest VT220
    {"\033[[A", {0, 59}},
    {"\033[[B", {0, 60}},
    {"\033[[C", {0, 61}},
    {"\033[[D", {0, 62}},
    {"\033[[E", {0, 63}},
    {"\033[17~", {0, 64}},
    {"\033[21~", {0, 68}},
    // tmux and screen (TERM=screen): SS3 F1-F4, VT220 Home and End, xterm modifiers
    {"\033OP", {0, 59}},
    {"\033[21~", {0, 68}},
    {"\033[1~", {0, 71}},
    {"\033[4~", {0, 79}},
    {"\033[1;5D", {0, 115}},
    {"\033[1;2B", {0, 80}},
    // any terminal with the keypad in application mode
    {"\033OM", {13}},
    {"\033Op", {'0'}},
    {"\033Oy", {'9'}},
    {"\033Ok", {'+'}},
    {"\033On", {'.'}},
    // keys in a row, and Esc right before a sequence
    {"\033[A\033[B\033OP", {0, 72, 0, 80, 0, 59}},
};

// Alt where Alt (Meta) sends ESC before the key, as xterm's metaSendsEscape,
// rxvt, iTerm2, Terminal.app, Konsole and the Linux console do: ESC and a
// whole key is Alt+that key, never Esc and then the key. Where the PC has
// no Alt code, Alt+key gives nothing.
inline const KeyCase kAltCases[] = {
    {"\033\033[A", {0, 152}},
    {"\033\033[B", {0, 160}},
    {"\033\033[D", {0, 155}},
    {"\033\033[C", {0, 157}},
    {"\033\033OA", {0, 152}},
    {"\033\033OD", {0, 155}},
    {"\033\033[H", {0, 151}},
    {"\033\033[F", {0, 159}},
    {"\033\033[1~", {0, 151}},
    {"\033\033[4~", {0, 159}},
    {"\033\033[5~", {0, 153}},
    {"\033\033[6~", {0, 161}},
    {"\033\033[2~", {0, 162}},
    {"\033\033[3~", {0, 163}},
    {"\033\033OP", {0, 104}},
    {"\033\033[[A", {0, 104}},
    {"\033\033[21~", {0, 113}},
    {"\033\033[23~", {0, 139}},
    {"\033\033[24~", {0, 140}},
    {"\033\033[25~", {0, 106}},   // rxvt's Alt+Shift+F3
    {"\033\033[1;2A", {0, 152}},  // Alt+Shift+Up
    {"\033\033[1;5A", {0, 152}},  // Alt+Ctrl+Up: Alt wins
    {"\033\033[a", {0, 152}},     // rxvt's Alt+Shift+Up
    {"\033\033Oa", {0, 152}},     // rxvt's Alt+Ctrl+Up
    {"\033\033[7^", {0, 151}},    // rxvt's Alt+Ctrl+Home
    {"\033\033[5$", {0, 153}},    // rxvt's Alt+Shift+PgUp
    {"\033\033[Z", {0, 165}},     // Alt+Shift+Tab is Alt+Tab
    {"\033\033OM", {0, 166}},     // Alt+keypad Enter
    {"\033\033[13;5u", {0, 28}},  // Alt+Ctrl+Enter is Alt+Enter
    {"\033\033[27;5;13~", {0, 28}},
    {"\033\033\033[21~", {0, 1, 0, 68}},  // Alt+Esc, then F10
    // ESC and a character
    {"\033a", {0, 30}},
    {"\033A", {0, 30}},  // Alt+Shift+A is Alt+A
    {"\033q", {0, 16}},
    {"\033p", {0, 25}},
    {"\033l", {0, 38}},
    {"\033m", {0, 50}},
    {"\033z", {0, 44}},
    {"\0331", {0, 120}},
    {"\0339", {0, 128}},
    {"\0330", {0, 129}},
    {"\033!", {0, 120}},
    {"\033)", {0, 129}},
    {"\033-", {0, 130}},
    {"\033=", {0, 131}},
    {"\033+", {0, 131}},
    {"\033{", {0, 26}},
    {"\033}", {0, 27}},
    {"\033;", {0, 39}},
    {"\033'", {0, 40}},
    {"\033`", {0, 41}},
    {"\033\\", {0, 43}},
    {"\033,", {0, 51}},
    {"\033.", {0, 52}},
    {"\033/", {0, 53}},
    {"\033?", {0, 53}},
    {"\033 ", {' '}},  // the PC's Alt+Space is a space
    // ESC and a control byte: Alt and the key it comes from, Ctrl losing to Alt
    {"\033\x7F", {0, 14}},
    {"\033\b", {0, 14}},
    {"\033\r", {0, 28}},
    {"\033\t", {0, 165}},
    {"\033\n", {0, 36}},  // Ctrl+J
    {"\033\x01", {0, 30}},
    {"\033\x1A", {0, 44}},
    {"\033\0"sv, {0, 121}},  // Ctrl+2
    {"\033\x1C", {0, 43}},
    {"\033\x1D", {0, 27}},
    {"\033\x1E", {0, 125}},
    {"\033\x1F", {0, 130}},
    // characters no PC key types
    {"\033Φ", {}},
    {"\033é", {}},
};

// Keys reported by their character and modifiers: xterm's modifyOtherKeys
// (CSI 27 ; m ; code ~) and kitty's (CSI code ; m u), which xterm also sends
// with formatOtherKeys.
inline const KeyCase kReportedCases[] = {
    {"\033[27;5;13~", {10}},  // Ctrl+Enter
    {"\033[27;3;13~", {0, 28}},
    {"\033[27;2;13~", {13}},
    {"\033[27;5;9~", {0, 148}},  // Ctrl+Tab
    {"\033[27;2;9~", {0, 15}},
    {"\033[27;3;9~", {0, 165}},
    {"\033[27;5;127~", {127}},  // Ctrl+Backspace
    {"\033[27;3;127~", {0, 14}},
    {"\033[27;5;27~", {27}},
    {"\033[27;3;27~", {0, 1}},
    {"\033[27;5;97~", {1}},
    {"\033[27;6;97~", {1}},  // Ctrl+Shift+A is Ctrl+A
    {"\033[27;3;97~", {0, 30}},
    {"\033[27;7;97~", {0, 30}},
    {"\033[27;9;97~", {0, 30}},  // Meta counts as Alt
    {"\033[27;2;65~", {'A'}},
    {"\033[27;5;50~", {0, 3}},  // Ctrl+2
    {"\033[27;5;54~", {30}},    // Ctrl+6
    {"\033[27;5;45~", {31}},    // Ctrl+-
    {"\033[27;5;91~", {27}},    // Ctrl+[ is 27 on the PC too
    {"\033[27;5;93~", {29}},
    {"\033[27;5;92~", {28}},
    {"\033[27;5;49~", {}},  // Ctrl+1: no code
    {"\033[27;5;59~", {}},
    {"\033[27;3;49~", {0, 120}},
    {"\033[27;4;33~", {0, 120}},  // Alt+Shift+1 as '!'
    {"\033[27;3;46~", {0, 52}},
    {"\033[27;5;32~", {' '}},
    {"\033[27;2;233~", {130}},
    {"\033[27;5;233~", {}},  // no PC key types it
    // Ctrl+C reported as a key is the user break, as the control byte is;
    // with Alt it is Alt+C.
    {"\033[99;5u", {}, true},
    {"\033[27;5;99~", {}, true},
    {"\033[99;6u", {}, true},     // Ctrl+Shift+C
    {"\033[67;6u", {}, true},     // the same, reported by its shifted character
    {"\033[99;69u", {}, true},    // Ctrl with Caps Lock on
    {"\033[3;1u", {}, true},      // its control byte, reported
    {"\033[99;7u", {0, 46}},      // Alt+Ctrl+C is Alt+C
    {"\033\033[99;5u", {0, 46}},  // and so with Alt as an ESC before it
    {"\033[13;5u", {10}},
    {"\033[13;3u", {0, 28}},
    {"\033[13;2u", {13}},
    {"\033[13u", {13}},
    {"\033[9;5u", {0, 148}},
    {"\033[9;2u", {0, 15}},
    {"\033[127;5u", {127}},
    {"\033[127;3u", {0, 14}},
    {"\033[27u", {27}},
    {"\033[27;3u", {0, 1}},
    {"\033[97;5u", {1}},
    {"\033[100;5u", {4}},
    {"\033[97;3u", {0, 30}},
    {"\033[97;6u", {1}},
    {"\033[97;2u", {'A'}},
    {"\033[97;9u", {0, 30}},   // Super, bit 8, as xterm's Meta
    {"\033[97;33u", {0, 30}},  // kitty's Meta, bit 32
    {"\033[97;129u", {'a'}},   // Num Lock changes nothing
    {"\033[49;3u", {0, 120}},
    {"\033[49;5u", {}},
    {"\033[50;5u", {0, 3}},
    {"\033[32;5u", {' '}},
    {"\033[233u", {130}},
    {"\033[233;3u", {}},
    // kitty's own codes: the keypad, and keys the PC lacks
    {"\033[57399u", {'0'}},
    {"\033[57408u", {'9'}},
    {"\033[57409u", {'.'}},
    {"\033[57414u", {13}},
    {"\033[57414;5u", {10}},
    {"\033[57414;3u", {0, 166}},
    {"\033[57411;5u", {0, 150}},
    {"\033[57417;5u", {0, 115}},
    {"\033[57427;5u", {0, 143}},
    {"\033[57415u", {}},    // keypad =
    {"\033[57376u", {}},    // F13
    {"\033[57441;2u", {}},  // the left Shift key itself
    {"\033[57428u", {}},    // media play
};

// The Meta bit and the wider modifier values of kitty, and the keypad.
inline const KeyCase kModifierAndKeypadCases[] = {
    {"\033[1;10A", {0, 152}},  // iTerm2's Alt+Shift+Up: Meta and Shift
    {"\033[1;10B", {0, 160}},
    {"\033[1;10D", {0, 155}},
    {"\033[1;10C", {0, 157}},
    {"\033[1;13A", {0, 152}},  // Meta and Ctrl
    {"\033[1;16P", {0, 104}},
    {"\033[1;14H", {0, 151}},
    {"\033[5;9~", {0, 153}},
    {"\033[6;10~", {0, 161}},
    {"\033[1;129A", {0, 72}},  // kitty's Num Lock bit
    {"\033[1;69B", {0, 145}},  // Caps Lock and Ctrl
    // the application keypad, Num Lock on: Shift gives the key under the digit
    {"\033OM", {13}},
    {"\033O5M", {10}},
    {"\033O3M", {0, 166}},
    {"\033OI", {9}},
    {"\033Oj", {'*'}},
    {"\033Ok", {'+'}},
    {"\033Ol", {','}},
    {"\033Om", {'-'}},
    {"\033On", {'.'}},
    {"\033Oo", {'/'}},
    {"\033Op", {'0'}},
    {"\033Ou", {'5'}},
    {"\033Oy", {'9'}},
    {"\033O2w", {0, 71}},
    {"\033O2r", {0, 80}},
    {"\033O2n", {0, 83}},
    {"\033O5x", {0, 141}},
    {"\033O5u", {0, 143}},
    {"\033O5j", {0, 150}},
    {"\033O5o", {0, 149}},
    {"\033O5m", {0, 142}},
    {"\033O5k", {0, 144}},
    {"\033O3j", {0, 55}},
    {"\033O3m", {0, 74}},
    {"\033O3k", {0, 78}},
    {"\033O3o", {0, 164}},
    {"\033O3p", {}},  // Alt+keypad digits make a code of their own, not a key
    {"\033O2u", {}},
    // the keypad's 5 with Num Lock off
    {"\033OE", {}},
    {"\033[E", {}},
    {"\033[1;2E", {'5'}},
    {"\033[1;5E", {0, 143}},
    // Tab and Shift+Tab
    {"\033[Z", {0, 15}},
    {"\033[1;5Z", {0, 148}},
};

inline const KeyCase kPlainCases[] = {
    {"\r", {13}},
    {"\n", {10}},
    {"\t", {9}},
    {"\x7F", {8}},
    {"\b", {8}},
    {"a", {'a'}},
    {"Z", {'Z'}},
    {" ", {' '}},
    {"~", {'~'}},
    {"D", {'D'}},
    {"\x01", {1}},
    {"\x1A", {26}},
    {"\x1C", {28}},
    {"\x1F", {31}},
    {"\0"sv, {0, 3}},  // Ctrl+@ sends NUL: the PC's Ctrl+2
    {"TN\r", {'T', 'N', 13}},
};

// Reports, replies and malformed sequences vanish whole; the "x" after each
// shows that the next key still comes through.
inline const KeyCase kJunkCases[] = {
    {"\033[M !!x", {'x'}},                         // X10 mouse report
    {"\033[M\033\033\033x", {'x'}},                // its bytes may be anything
    {"\033[<0;10;5Mx", {'x'}},                     // SGR mouse press
    {"\033[<0;10;5mx", {'x'}},                     // and release
    {"\033[32;10;5Mx", {'x'}},                     // urxvt mouse
    {"\033[Ix", {'x'}},                            // focus in
    {"\033[Ox", {'x'}},                            // focus out
    {"\033[200~hi\033[201~", {'h', 'i'}},          // bracketed paste marks
    {"\033[24;80Rx", {'x'}},                       // cursor position report
    {"\033[1;1Rx", {'x'}},                         // at the home position
    {"\033[?62;22cx", {'x'}},                      // device attributes
    {"\033[>0;276;0cx", {'x'}},                    // secondary device attributes
    {"\033[?2004;2$yx", {'x'}},                    // mode report
    {"\033[12;2$yx", {'x'}},                       // ANSI mode report
    {"\033[?1uq", {'q'}},                          // kitty keyboard flags
    {"\033]11;rgb:0000/0000/0000\x07x", {'x'}},    // OSC ended by BEL
    {"\033]10;rgb:ffff/ffff/ffff\033\\x", {'x'}},  // OSC ended by ESC backslash
    {"\033]0;Φ\r\n\x01\x07x", {'x'}},              // anything inside a string
    {"\033P1+r544e=787465726d\033\\x", {'x'}},     // DCS reply
    {"\033_Gi=1;OK\033\\x", {'x'}},                // APC reply
    {"\033]0;t\033\033[A", {0, 72}},               // a string cut short by a sequence
    {"\033[1;2;3;4;5;6;7;8Ax", {'x'}},             // over-long parameter list
    {"\033[1;5;3Ax", {'x'}},                       // three parameters on an arrow
    {"\033[99999999999999999999~x", {'x'}},        // huge number
    {"\033[99~x", {'x'}},                          // unknown key number
    {"\033[0~x", {'x'}},
    {"\033[~x", {'x'}},
    {"\033[1;257Ax", {'x'}},  // modifier out of range
    {"\033[27;257;97~x", {'x'}},
    {"\033[97;257ux", {'x'}},
    {"\033O257Px", {'x'}},
    {"\033[15;257~x", {'x'}},
    {"\033[1;0Ax", {'x'}},
    {"\033[2;5Ax", {'x'}},        // first parameter not 1
    {"\033[1;5:1Ax", {'x'}},      // kitty event sub-parameters
    {"\033[1 qx", {'x'}},         // intermediate byte
    {"\033[12$x", {0, 85, 'x'}},  // rxvt Shift+F2, then x
    {"\033[Ex", {'x'}},           // keypad 5 with Num Lock off: no code
    {"\033[Xx", {'x'}},           // unknown final byte
    {"\033[[Zx", {'x'}},          // Linux form with an unknown letter
    {"\033O~x", {'x'}},           // unknown SS3 key
    {"\033O300Ax", {'x'}},        // SS3 modifier out of range
    {"\033O;;;Ax", {'x'}},
    {"\033[1;5\r", {13}},        // cut short by a control byte
    {"\033[12\033[A", {0, 72}},  // cut short by the next sequence
    {"\033O\033OP", {0, 59}},
    {"\033[[\033[B", {0, 80}},
    {"\033[1Φ", {232}},  // cut short by a character
    {"\033[1\x7F", {8}},
};

inline const KeyCase kUtf8Cases[] = {
    {"Φ", {232}},
    {"é", {130}},
    {"░", {176}},
    {"■", {254}},
    {"\u00A0", {255}},
    {"aΦb", {'a', 232, 'b'}},
    {"€", {}},  // not in code page 437
    {"ą", {}},
    {"😀", {}},
    {"←", {}},     // code page 437's picture for 27: must not be Esc
    {"♪", {}},     // picture for 13
    {"⌂", {}},     // picture for 127
    {"\xA6", {}},  // stray continuation byte
    {"\xCE"
     "a",
     {'a'}},  // cut short
    {"\xCE\033[A", {0, 72}},
    {"\xC0\x80", {}},  // overlong
    {"\xE0\x80\xA6", {}},
    {"\xED\xA0\x80", {}},      // surrogate
    {"\xF4\x90\x80\x80", {}},  // beyond U+10FFFF
    {"\xFF", {}},
    {"\xF8\x88\x80\x80\x80", {}},
};

inline const KeyCase kEightBitCases[] = {
    {"\xE8", {232}},  {"\x80", {128}},     {"\xFF", {255}},    {"\xCE\xA6", {206, 166}},
    {"\033\xE8", {}}, {"\033[A", {0, 72}}, {"\033a", {0, 30}}, {"\033[1\xE8", {232}},
};

// Held input and what the quiet time makes of it.
inline const HeldCase kHeldCases[] = {
    {"\033", {}, {27}},  // lone Esc
    {"a\033", {'a'}, {27}},
    {"\033\033", {}, {0, 1}},  // Alt+Esc
    {"\033\033\033", {0, 1}, {27}},
    {"\033\033\033\033", {0, 1}, {0, 1}},
    {"\033O", {}, {0, 24}},  // Alt+O, not yet an SS3 sequence
    {"\033P", {}, {0, 25}},  // Alt+P, not yet a DCS string
    {"\033X", {}, {0, 45}},
    {"\033[", {}, {0, 26}},  // Alt+[, not yet a CSI sequence
    {"\033]", {}, {0, 27}},
    {"\033^", {}, {0, 125}},  // Alt+Shift+6
    {"\033_", {}, {0, 130}},
    {"\033\033[", {}, {0, 26}},
    {"\033\033O", {}, {0, 24}},
    {"\033[1;5", {}, {}},  // unfinished sequences are dropped
    {"\033[[", {}, {}},
    {"\033[M!", {}, {}},
    {"\033O5", {}, {}},
    {"\033\033[1;5", {}, {}},
    {"\033]0;title", {}, {}},
    {"\033]0;title\033", {}, {}},  // most likely half a terminator, not Esc
    {"\xCE", {}, {}},              // half a UTF-8 character
    {"\xF0\x9F\x98", {}, {}},
};

// ---------------------------------------------------------------------------
// Every letter, digit and named key under every modifier parameter the
// decoder takes (1 to 256), checked against what the PC gives for it. The
// codes below are written out from the PC keyboard's scan codes as the BIOS
// documents them (Alt+Q 16 along the top letter row, Alt+A 30, Alt+Z 44,
// Alt+1 120; F1 59, Shift+F1 84, Ctrl+F1 94, Alt+F1 104 ...), not taken from
// the decoder's own table, so each checks the other.

// What the PC gives for a key: alone, with Shift, with Ctrl, with Alt.
struct PcCodes {
  Keys plain, shift, ctrl, alt;
};

// A key that types a character: unshifted and shifted, as a US keyboard
// has them. Terminals send it as that character, with Shift as the shifted
// one, with Alt as ESC and the character, letters with Ctrl as control
// bytes; and, with any modifier parameter m, as xterm's modifyOtherKeys
// (CSI 27 ; m ; code ~) and kitty (CSI code ; m u) report it.
struct PcCharacterKey {
  char key;
  char shifted;
  PcCodes codes;
};

// clang-format off
inline const PcCharacterKey kPcCharacterKeys[] = {
    // key shifted plain   Shift   Ctrl       Alt
    {'q', 'Q',   {{'q'},  {'Q'},  {17},      {0, 16}}},
    {'w', 'W',   {{'w'},  {'W'},  {23},      {0, 17}}},
    {'e', 'E',   {{'e'},  {'E'},  {5},       {0, 18}}},
    {'r', 'R',   {{'r'},  {'R'},  {18},      {0, 19}}},
    {'t', 'T',   {{'t'},  {'T'},  {20},      {0, 20}}},
    {'y', 'Y',   {{'y'},  {'Y'},  {25},      {0, 21}}},
    {'u', 'U',   {{'u'},  {'U'},  {21},      {0, 22}}},
    {'i', 'I',   {{'i'},  {'I'},  {9},       {0, 23}}},
    {'o', 'O',   {{'o'},  {'O'},  {15},      {0, 24}}},
    {'p', 'P',   {{'p'},  {'P'},  {16},      {0, 25}}},
    {'a', 'A',   {{'a'},  {'A'},  {1},       {0, 30}}},
    {'s', 'S',   {{'s'},  {'S'},  {19},      {0, 31}}},
    {'d', 'D',   {{'d'},  {'D'},  {4},       {0, 32}}},
    {'f', 'F',   {{'f'},  {'F'},  {6},       {0, 33}}},
    {'g', 'G',   {{'g'},  {'G'},  {7},       {0, 34}}},
    {'h', 'H',   {{'h'},  {'H'},  {8},       {0, 35}}},
    {'j', 'J',   {{'j'},  {'J'},  {10},      {0, 36}}},
    {'k', 'K',   {{'k'},  {'K'},  {11},      {0, 37}}},
    {'l', 'L',   {{'l'},  {'L'},  {12},      {0, 38}}},
    {'z', 'Z',   {{'z'},  {'Z'},  {26},      {0, 44}}},
    {'x', 'X',   {{'x'},  {'X'},  {24},      {0, 45}}},
    {'c', 'C',   {{'c'},  {'C'},  {3},       {0, 46}}},
    {'v', 'V',   {{'v'},  {'V'},  {22},      {0, 47}}},
    {'b', 'B',   {{'b'},  {'B'},  {2},       {0, 48}}},
    {'n', 'N',   {{'n'},  {'N'},  {14},      {0, 49}}},
    {'m', 'M',   {{'m'},  {'M'},  {13},      {0, 50}}},
    // Ctrl with a digit: only 2 (NUL, an extended 3) and 6 (RS) have codes.
    {'1', '!',   {{'1'},  {'!'},  {},        {0, 120}}},
    {'2', '@',   {{'2'},  {'@'},  {0, 3},    {0, 121}}},
    {'3', '#',   {{'3'},  {'#'},  {},        {0, 122}}},
    {'4', '$',   {{'4'},  {'$'},  {},        {0, 123}}},
    {'5', '%',   {{'5'},  {'%'},  {},        {0, 124}}},
    {'6', '^',   {{'6'},  {'^'},  {30},      {0, 125}}},
    {'7', '&',   {{'7'},  {'&'},  {},        {0, 126}}},
    {'8', '*',   {{'8'},  {'*'},  {},        {0, 127}}},
    {'9', '(',   {{'9'},  {'('},  {},        {0, 128}}},
    {'0', ')',   {{'0'},  {')'},  {},        {0, 129}}},
};
// clang-format on

// A key sent as a sequence: alone as `plain`, and with a modifier parameter m
// as `before` m `after` in each of its forms.
struct PcNamedKey {
  std::string_view plain;
  struct Form {
    std::string_view before, after;
  };
  std::vector<Form> forms;
  PcCodes codes;
};

// clang-format off
inline const PcNamedKey kPcNamedKeys[] = {
    // xterm's CSI 1 ; m X and Konsole's SS3 m X for the cursor keys
    {"\033[A",   {{"\033[1;", "A"}, {"\033O", "A"}},   {{0, 72},  {0, 72},  {0, 141}, {0, 152}}},  // Up
    {"\033[B",   {{"\033[1;", "B"}, {"\033O", "B"}},   {{0, 80},  {0, 80},  {0, 145}, {0, 160}}},  // Down
    {"\033[D",   {{"\033[1;", "D"}, {"\033O", "D"}},   {{0, 75},  {0, 75},  {0, 115}, {0, 155}}},  // Left
    {"\033[C",   {{"\033[1;", "C"}, {"\033O", "C"}},   {{0, 77},  {0, 77},  {0, 116}, {0, 157}}},  // Right
    {"\033[H",   {{"\033[1;", "H"}, {"\033O", "H"}},   {{0, 71},  {0, 71},  {0, 119}, {0, 151}}},  // Home
    {"\033[F",   {{"\033[1;", "F"}, {"\033O", "F"}},   {{0, 79},  {0, 79},  {0, 117}, {0, 159}}},  // End
    // the VT220's CSI n ; m ~
    {"\033[5~",  {{"\033[5;", "~"}},                   {{0, 73},  {0, 73},  {0, 132}, {0, 153}}},  // PgUp
    {"\033[6~",  {{"\033[6;", "~"}},                   {{0, 81},  {0, 81},  {0, 118}, {0, 161}}},  // PgDn
    {"\033[2~",  {{"\033[2;", "~"}},                   {{0, 82},  {0, 82},  {0, 146}, {0, 162}}},  // Ins
    {"\033[3~",  {{"\033[3;", "~"}},                   {{0, 83},  {0, 83},  {0, 147}, {0, 163}}},  // Del
    // F1-F4 as SS3 (and xterm's CSI 1 ; m P, Q, S; its F3's CSI 1 ; m R
    // would pose as a cursor report where m carries no modifier), F1-F12 as
    // the VT220's numbers
    {"\033OP",   {{"\033O", "P"}, {"\033[1;", "P"}, {"\033[11;", "~"}}, {{0, 59},  {0, 84},  {0, 94},  {0, 104}}},
    {"\033OQ",   {{"\033O", "Q"}, {"\033[1;", "Q"}, {"\033[12;", "~"}}, {{0, 60},  {0, 85},  {0, 95},  {0, 105}}},
    {"\033OR",   {{"\033O", "R"}, {"\033[13;", "~"}},                   {{0, 61},  {0, 86},  {0, 96},  {0, 106}}},
    {"\033OS",   {{"\033O", "S"}, {"\033[1;", "S"}, {"\033[14;", "~"}}, {{0, 62},  {0, 87},  {0, 97},  {0, 107}}},
    {"\033[15~", {{"\033[15;", "~"}},                  {{0, 63},  {0, 88},  {0, 98},  {0, 108}}},  // F5
    {"\033[17~", {{"\033[17;", "~"}},                  {{0, 64},  {0, 89},  {0, 99},  {0, 109}}},  // F6
    {"\033[18~", {{"\033[18;", "~"}},                  {{0, 65},  {0, 90},  {0, 100}, {0, 110}}},  // F7
    {"\033[19~", {{"\033[19;", "~"}},                  {{0, 66},  {0, 91},  {0, 101}, {0, 111}}},  // F8
    {"\033[20~", {{"\033[20;", "~"}},                  {{0, 67},  {0, 92},  {0, 102}, {0, 112}}},  // F9
    {"\033[21~", {{"\033[21;", "~"}},                  {{0, 68},  {0, 93},  {0, 103}, {0, 113}}},  // F10
    {"\033[23~", {{"\033[23;", "~"}},                  {{0, 133}, {0, 135}, {0, 137}, {0, 139}}},  // F11
    {"\033[24~", {{"\033[24;", "~"}},                  {{0, 134}, {0, 136}, {0, 138}, {0, 140}}},  // F12
    // keys reported by their character: kitty's CSI code ; m u, xterm's
    // modifyOtherKeys (a lone ESC is held, so Esc alone is kitty's form)
    {"\t",       {{"\033[9;", "u"}, {"\033[27;", ";9~"}},     {{9},      {0, 15},  {0, 148}, {0, 165}}},  // Tab
    {"\r",       {{"\033[13;", "u"}, {"\033[27;", ";13~"}},   {{13},     {13},     {10},     {0, 28}}},   // Enter
    {"\x7F",     {{"\033[127;", "u"}, {"\033[27;", ";127~"}}, {{8},      {8},      {127},    {0, 14}}},   // Backspace
    {"\033[27u", {{"\033[27;", "u"}, {"\033[27;", ";27~"}},   {{27},     {27},     {27},     {0, 1}}},    // Esc
};
// clang-format on

// The largest modifier parameter m the decoder takes: m - 1 is 8 bits.
inline constexpr int kMostModifierParameter = 256;

// What the PC gives for a key pressed with the modifiers of parameter m.
// Its bits, m - 1: Shift 1, Alt 2, Ctrl 4, Meta 8 and kitty's Meta 32 (both
// read as Alt); kitty's Hyper 16, Caps Lock 64 and Num Lock 128 change
// nothing. With several held the BIOS reads Alt, then Ctrl, then Shift.
inline const Keys& CodesWithModifier(const PcCodes& codes, int m) {
  const int bits = m - 1;
  if ((bits & (2 | 8 | 32)) != 0) return codes.alt;
  if ((bits & 4) != 0) return codes.ctrl;
  if ((bits & 1) != 0) return codes.shift;
  return codes.plain;
}

// Every key of the two tables above in every form, alone and with every
// modifier parameter from 1 to kMostModifierParameter: some 30 000 cases,
// built once. Ctrl+C reported as a key is the user break; its control
// byte is the code 3 (the terminal turns it into SIGINT before the decoder
// sees it, unless told otherwise).
inline const std::vector<KeyCase>& EveryKeyWithEveryModifier() {
  // The inputs are kept apart and the cases made once all are in place, so
  // the cases' views stay valid.
  struct Built {
    std::vector<std::string> inputs;
    std::vector<KeyCase> cases;
  };
  static const Built built = [] {
    Built b;
    const auto add = [&b](std::string input, const Keys& keys) {
      b.inputs.push_back(std::move(input));
      b.cases.push_back({{}, keys});
    };
    const auto add_reported = [&add, &b](std::string input, const Keys& keys) {
      if (keys == Keys{3}) {
        b.inputs.push_back(std::move(input));
        b.cases.push_back({{}, {}, true});
      } else {
        add(std::move(input), keys);
      }
    };
    for (const PcCharacterKey& key : kPcCharacterKeys) {
      add(std::string(1, key.key), key.codes.plain);
      add(std::string(1, key.shifted), key.codes.shift);
      add(std::string("\033") + key.key, key.codes.alt);
      // Alt+Shift is Alt; but ESC O, ESC P, ESC X and ESC ^ may begin a
      // sequence or a string, and wait for the quiet time (kHeldCases).
      if (std::string_view("OPX^").find(key.shifted) == std::string_view::npos) {
        add(std::string("\033") + key.shifted, key.codes.alt);
      }
      if (key.key >= 'a' && key.key <= 'z')
        add(std::string(1, static_cast<char>(key.key & 0x1F)), key.codes.ctrl);
      const std::string code = std::to_string(static_cast<int>(key.key));
      for (int m = 1; m <= kMostModifierParameter; ++m) {
        const Keys& keys = CodesWithModifier(key.codes, m);
        add_reported("\033[27;" + std::to_string(m) + ";" + code + "~", keys);
        add_reported("\033[" + code + ";" + std::to_string(m) + "u", keys);
      }
    }
    for (const PcNamedKey& key : kPcNamedKeys) {
      add(std::string(key.plain), key.codes.plain);
      for (const PcNamedKey::Form& form : key.forms) {
        for (int m = 1; m <= kMostModifierParameter; ++m) {
          add(std::string(form.before) + std::to_string(m) + std::string(form.after),
              CodesWithModifier(key.codes, m));
        }
      }
    }
    for (std::size_t i = 0; i < b.inputs.size(); ++i) b.cases[i].input = b.inputs[i];
    return b;
  }();
  return built.cases;
}

}  // namespace tulvar::key_cases
