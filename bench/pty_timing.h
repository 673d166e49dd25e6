// The built program in a pseudo-terminal, timed from outside: how long the
// intro takes, how much CPU the program uses while the menu waits, how long
// a key takes to show on the screen, and how long a lone Esc waits before
// it counts (the key decoder's quiet time, which lets an arrow split over a
// slow link stay an arrow).
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "tests/e2e/pty_harness.h"

namespace tulvar::bench {

struct PtyTimings {
  std::string error;           // empty when every measure was taken
  double intro_ms = 0;         // from the start to the menu on the screen
  long idle_ticks = -1;        // user + system CPU while the menu waits
  double idle_seconds = 0;     // how long it waited
  std::vector<double> key_ms;  // each key, from its write to the frame showing it
  std::vector<double> esc_ms;  // each lone Esc in the catalogue, from its write to the menu shown
};

// `key_count` Downs and Ups in turn, an even number, so the menu is back on
// its first item before the lone Escs.
PtyTimings TimeRealProgram(int idle_ms, int key_count, int esc_count);

// User and system CPU time of process `pid` so far, in clock ticks
// (sysconf(_SC_CLK_TCK) a second), from /proc; -1 when it cannot be read.
long CpuTicks(pid_t pid);

// The CPU ticks `session`'s program takes while `idle_ms` pass with its
// output read and nothing typed; -1 when they cannot be read.
long IdleTicks(e2e::PtySession& session, int idle_ms);

// The value below which `fraction` of the sorted `values` lie.
double Percentile(std::vector<double> values, double fraction);

}  // namespace tulvar::bench
