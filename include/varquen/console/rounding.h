// R(x): the centring rule of every dialog and title.
#pragma once

#include <varquen/export.h>

VARQUEN_PUBLIC_BEGIN
namespace varquen {

// The nearest integer, a half going to the even neighbour (R(8.5) = 8, R(9.5) = 10).
inline int RoundHalfEven(double x) {
  int n = static_cast<int>(x);  // toward zero; one down for a negative fraction
  if (n > x) --n;
  const double fraction = x - n;
  if (fraction < 0.5) return n;
  if (fraction > 0.5) return n + 1;
  return n % 2 == 0 ? n : n + 1;
}

}  // namespace varquen
VARQUEN_PUBLIC_END
