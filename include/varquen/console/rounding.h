// R(x): the centring rule of every dialog and title.
#pragma once

#include <cmath>

namespace varquen {

// The nearest integer, a half going to the even neighbour (R(8.5) = 8, R(9.5) = 10).
inline int RoundHalfEven(double x) {
  const double below = std::floor(x), fraction = x - below;
  const int n = static_cast<int>(below);
  if (fraction < 0.5) return n;
  if (fraction > 0.5) return n + 1;
  return n % 2 == 0 ? n : n + 1;
}

}  // namespace varquen
