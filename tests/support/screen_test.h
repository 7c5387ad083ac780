// Test fixture: a fresh console over a scripted host.
#pragma once

#include <gtest/gtest.h>

#include <optional>

#include <varquen/console/console.h>
#include <varquen/testing/scripted_host.h>

namespace varquen::testing {

// Resets the console state, then runs each test on a scripted host that it owns.
class ScreenTest : public ::testing::Test {
 protected:
  ScreenTest() {
    ResetConsole();
    Run();
  }

  // Starts (or restarts) the scripted host with a script.
  ScriptedHost& Run(Script script = {}, ScriptedHost::Options options = {});

  // Resets screen memory, cursor, attribute, mouse globals and colour scheme.
  static void ResetConsole();

  std::string RowText(int row) { return host_->RowText(row); }
  std::string Text(int row, int first, int last) { return host_->RowText(row, first, last); }
  int Attr(int row, int col) { return host_->Cell(row, col).attr; }
  // Every cell of row, columns first..last, has this attribute.
  void ExpectAttr(int row, int first, int last, int attr);
  // Page 0 as bytes, to compare a screen before and after.
  static std::string Page0() { return ReadScreenBlock(0, 4000); }
  // A mouse present and reset (pointer hidden), as the demo's start-up leaves it.
  static void StartMouse();
  std::string Dump() { return host_ ? host_->Dump() : std::string(); }

  std::optional<ScriptedHost> host_;
  std::optional<HostBinding> binding_;
};

}  // namespace varquen::testing
