// The Linux console: what it tells beyond its bytes. It sends nothing for a shift key alone
// and the same bytes for the cursor keys and TAB whatever CTRL and SHIFT do; the kernel's
// shift state has them.
#pragma once

#include <functional>
#include <optional>

#include <varquen/platform/host.h>

namespace varquen::terminal {

// The kernel's shift state (KG_* bits), or nothing when it cannot be read.
using ShiftStateSource = std::function<std::optional<int>()>;

// Reads the shift state of the console `fd` is; an empty function when `fd` is no console.
ShiftStateSource KernelShiftState(int fd);

// Either ALT key (left ALT, and right ALT as AltGr) in a shift state.
bool AltInShiftState(int state);

// `key` as the PC keyboard gives it under the CTRL and SHIFT keys that `state` holds: CTRL
// with the cursor block and the function keys, SHIFT with TAB. Every other key as it is.
BiosKey WithConsoleModifiers(BiosKey key, int state);

// Whether the console `fd` is takes and shows UTF-8 (its keyboard is in Unicode mode).
bool ConsoleUsesUtf8(int fd);

}  // namespace varquen::terminal
