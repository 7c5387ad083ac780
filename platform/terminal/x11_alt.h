// ALT from the X server, for a terminal whose window is known there (WINDOWID): the X input
// extension's raw key events tell every press and release of the ALT keys, which a terminal
// itself never reports alone, and every press of the Escape key, which tells a lone ESC byte
// from the start of a key's sequence at once. libX11 and libXi are loaded at run time, so neither
// building nor running needs them; anything missing means no connection, silently and at once.
#pragma once

#include <bitset>
#include <memory>

#include "platform/terminal/terminal_caps.h"

namespace varquen::terminal {

class X11Alt {
 public:
  // A connection when DISPLAY names a local X server, WINDOWID a window on it, and the
  // libraries and the extension (2.0 or later) are there; nullptr otherwise. Inside tmux the
  // X focus says nothing about the pane: only a focus report counts it as focused then.
  static std::unique_ptr<X11Alt> Connect(const EnvLookup& env);
  ~X11Alt();
  X11Alt(const X11Alt&) = delete;
  X11Alt& operator=(const X11Alt&) = delete;

  // The connection's descriptor, to wait on with the terminal's.
  int Fd() const;
  // Whether the terminal's window has the focus: the X focus on entry, then the terminal's
  // focus reports. Key events are asked for only while it has.
  bool Focused() const { return focused_; }
  void SetFocused(bool focused);

  // Reads what the server sent, without waiting. True when the ALT state changed.
  bool Take();
  // Either ALT key held, as far as presses seen while focused tell.
  bool Held() const { return pressed_.any(); }
  // The server went away; nothing more comes from it.
  bool Lost() const;
  // Presses of the Escape key seen while focused since the last call: the terminal's ESC
  // byte for each is the key alone, not the start of a sequence.
  int TakeEscapePresses();

  struct Library;  // the loaded functions

 private:
  X11Alt(std::unique_ptr<Library> lib, unsigned long window);
  bool Setup(bool trustXFocus);
  bool FindKeys();
  void Note(int code, int type);  // one raw key event
  bool XFocusOnWindow();
  bool IsAncestorOrSelf(unsigned long ancestor, unsigned long window);
  void SelectKeys(bool on);

  std::unique_ptr<Library> lib_;
  unsigned long window_ = 0;
  unsigned long root_ = 0;
  int opcode_ = 0;
  std::bitset<256> altKeys_;     // the key codes that carry Alt_L or Alt_R
  std::bitset<256> pressed_;     // those of them held
  std::bitset<256> escapeKeys_;  // the key codes that carry Escape
  int escapePresses_ = 0;
  bool focused_ = false;
  bool selected_ = false;
};

}  // namespace varquen::terminal
