#include "scan/find_report.h"

namespace tulvar {

// Not built yet.
void MaybeReportFind(Console& console, KeyCode& last_key) {
  (void)console;
  (void)last_key;
}

}  // namespace tulvar
