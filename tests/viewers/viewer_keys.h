// What the help viewer's and the file viewer's tests share: the keys, and the paging table
// that both viewers must follow, since they page the same window.
#pragma once

#include <vector>

#include <varquen/console/keyboard.h>

namespace varquen::testing {

inline const KeyCode kEsc = "\x1b";
inline const KeyCode kDown = ExtendedKey(scan::kDown), kUp = ExtendedKey(scan::kUp),
                     kPgDn = ExtendedKey(scan::kPgDn), kPgUp = ExtendedKey(scan::kPgUp),
                     kHome = ExtendedKey(scan::kHome), kEnd = ExtendedKey(scan::kEnd),
                     kRight = ExtendedKey(scan::kRight), kLeft = ExtendedKey(scan::kLeft),
                     kF1 = ExtendedKey(scan::kF1);
inline const KeyCode kLook = "x";  // an ignored key: only marks a moment to look at the screen

// A text of `lines` lines, paged with `keys`: the first line shown after each key.
struct PagingCase {
  int lines;
  std::vector<KeyCode> keys;
  std::vector<int> firstShown;
};

inline const std::vector<PagingCase> kPagingCases = {
    {20, {kDown, kPgDn, kEnd, kUp, kPgUp, kHome}, {1, 1, 1, 1, 1, 1}},
    {21, {kDown, kDown, kUp, kUp, kEnd, kHome, kPgDn, kPgUp}, {2, 2, 1, 1, 2, 1, 21, 1}},
    {45,
     {kPgDn, kPgDn, kPgDn, kPgUp, kPgUp, kEnd, kPgUp, kHome, kEnd, kDown, kUp},
     {21, 41, 41, 21, 1, 26, 6, 1, 26, 26, 25}},
};

}  // namespace varquen::testing
