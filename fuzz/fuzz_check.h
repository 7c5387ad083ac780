// The fuzz targets' check: a property that does not hold stops the run at once, saying
// which one and where, so that libFuzzer keeps the input and the seed replay fails.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace varquen::fuzz {

inline void Check(bool condition, const char* what = "", const char* file = __builtin_FILE(),
                  int line = __builtin_LINE()) {
  if (condition) return;
  std::fprintf(stderr, "%s:%d: fuzz check failed%s%s\n", file, line, *what ? ": " : "", what);
  std::abort();
}

}  // namespace varquen::fuzz
