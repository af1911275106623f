// A benchmark measures work that succeeded: a failed step ends the run loudly
// instead of timing an error path.
#pragma once

#include <cstdio>
#include <cstdlib>

#include "platform/status.h"

inline void MustSucceed(const zarvenna::Status& status) {
  if (status.ok()) return;
  std::fprintf(stderr, "benchmark step failed: %s\n", status.message().c_str());
  std::exit(1);
}
