/*
 * Assembles lines from byte pieces of any size and lets TakeLine act on each complete one, either
 * as a lone percentage or as part of a block. A block's text is gathered apart and replaces the
 * shown text only when the block closes. Feed and End report and reset the same changed flag.
 */
#include "gauge_input.h"

#include <optional>

namespace varquen::dialog {
namespace {

std::string Trimmed(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
  const std::size_t first = line.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string() : std::string(line.substr(first));
}

std::optional<int> PercentOf(const std::string& line) {
  // Three digits at most keep stoi from overflowing; values up to 999 pass, as no upper bound of
  // 100 is applied here.
  if (line.empty() || line.size() > 3 || line.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  return std::stoi(line);
}

}  // namespace

bool GaugeInput::Feed(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    const std::string_view piece = bytes.substr(0, end);
    if (!lineCut_) {
      // Cannot wrap below zero, since line_ never outgrows the limit. With 4090 bytes held, a
      // piece of 10 adds 6 and marks the line cut.
      const std::size_t room = kMostLineBytes - line_.size();
      line_.append(piece.substr(0, room));
      lineCut_ = piece.size() > room;
    }
    if (end == std::string_view::npos) break;
    TakeLine(line_);
    line_.clear();
    lineCut_ = false;
    bytes.remove_prefix(end + 1);
  }
  const bool changed = changed_;
  changed_ = false;
  return changed;
}

bool GaugeInput::End() {
  if (!line_.empty()) TakeLine(line_);
  line_.clear();
  lineCut_ = false;
  if (inBlock_) {
    text_ = block_;
    inBlock_ = false;
    changed_ = true;
  }
  const bool changed = changed_;
  changed_ = false;
  return changed;
}

void GaugeInput::TakeLine(const std::string& line) {
  const std::string trimmed = Trimmed(line);
  if (!inBlock_) {
    if (trimmed == "XXX") {
      inBlock_ = blockFirst_ = true;
      block_.clear();
    } else if (const auto p = PercentOf(trimmed)) {
      percent_ = *p;
      changed_ = true;
    }
    return;
  }
  if (trimmed == "XXX") {
    text_ = block_;
    inBlock_ = false;
    changed_ = true;
  } else if (blockFirst_) {
    // The percentage applies at once, but the change is reported only when the block closes. A
    // first line that is no number is dropped and the old percentage stays.
    if (const auto p = PercentOf(trimmed)) percent_ = *p;
    blockFirst_ = false;
  } else {
    const std::size_t added = line.size() + (block_.empty() ? 0 : 1);
    if (block_.size() + added <= kMostTextBytes) block_ += (block_.empty() ? "" : "\n") + line;
  }
}

}  // namespace varquen::dialog
