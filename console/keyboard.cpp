/*
 * Reads keys and the Alt state from the active host, polling it first so that pending input
 * counts.
 */
#include <varquen/console/host_binding.h>
#include <varquen/console/keyboard.h>
#include <varquen/platform/host.h>

namespace varquen {

KeyCode ReadKey() {
  Host& host = ActiveHost();
  host.Poll();
  BiosKey key;
  // No key waiting gives an empty KeyCode, which is what ends the loop in DrainKeyboard.
  if (!host.NextKey(key)) return {};
  // Enhanced keyboards announce their cursor block with 224 in place of 0.
  if (key.ascii == 0 || (key.ascii == 224 && key.scan != 0)) return ExtendedKey(key.scan);
  return KeyCode(1, static_cast<char>(key.ascii));
}

int AltKeyDown() {
  Host& host = ActiveHost();
  host.Poll();
  return (host.ShiftFlags() & 8) ? 1 : 0;
}

bool LoneAltSeen() { return ActiveHost().LoneAltSeen(); }

void DrainKeyboard() {
  while (!ReadKey().empty()) {
  }
}

}  // namespace varquen
