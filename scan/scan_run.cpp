#include "scan/scan_run.h"

#include "scan/find_report.h"

namespace tulvar {

// Not built yet.
void ShowScanFrame(Console& console) { (void)console; }
void RunScan(Console& console, KeyCode& last_key) {
  (void)console;
  (void)last_key;
}
void ShowScanStep(Console& console) { (void)console; }

}  // namespace tulvar
