#include "platform/terminal/input_decoder.h"

#include <algorithm>

#include "platform/terminal/input_csi.h"
#include "platform/terminal/input_events.h"
#include "platform/terminal/input_keys.h"
#include "platform/terminal/input_sequences.h"
#include "platform/terminal/input_utf8.h"

namespace varquen::terminal {
namespace {

constexpr char kEsc = '\x1b';
constexpr std::string_view kPasteEnd = "\x1b[201~";

}  // namespace

InputDecoder::InputDecoder(Options options) : options_(options) {}

void InputDecoder::Feed(std::string_view bytes, double now, std::vector<InputEvent>& out) {
  if (bytes.empty()) return;
  // Bytes left from a read long ago mean what they mean alone, whatever follows now.
  Expire(now, out);
  buffer_.append(bytes);
  lastInput_ = now;
  Process(out);
}

std::optional<double> InputDecoder::Deadline() const {
  if (inPaste_) return lastInput_ + options_.pasteIdleTimeout;
  if (!buffer_.empty() || skipping_) return lastInput_ + options_.escTimeout;
  return std::nullopt;
}

void InputDecoder::Expire(double now, std::vector<InputEvent>& out) {
  const auto deadline = Deadline();
  if (!deadline || now < *deadline) return;
  if (inPaste_) {
    // The paste's end was lost: what is buffered is read as typed input again.
    inPaste_ = false;
    pasteAfterCr_ = false;
    lastInput_ = now;
    Process(out);
    return;
  }
  skipping_ = false;
  if (std::all_of(buffer_.begin(), buffer_.end(), [](char b) { return b == kEsc; })) {
    for (std::size_t i = 0; i < buffer_.size(); ++i) AppendCharKey(out, 27, 0);
  } else if (buffer_ == "\x1bO" || buffer_ == "\x1b[") {
    // Nothing followed: this was ALT+SHIFT+O (or ALT+O with CAPS LOCK), or ALT+[.
    AppendCharKey(out, static_cast<std::uint8_t>(buffer_[1]), kModAlt);
  }
  buffer_.clear();  // an unfinished sequence or character: never typed
}

bool InputDecoder::InPaste() const { return inPaste_; }

void InputDecoder::Process(std::vector<InputEvent>& out) {
  std::size_t pos = 0;
  while (pos < buffer_.size()) {
    const std::string_view rest(buffer_.data() + pos, buffer_.size() - pos);
    const auto used = inPaste_ ? ReadPasted(rest, out) : ReadNormal(rest, out);
    if (!used) break;  // an unfinished item: keep it
    pos += *used;
  }
  buffer_.erase(0, pos);
}

std::optional<std::size_t> InputDecoder::ReadNormal(std::string_view bytes,
                                                    std::vector<InputEvent>& out) {
  if (skipping_) {
    const SkipScan skip = SkipOverlongSequence(bytes);
    if (skip.ended) skipping_ = false;
    return skip.length;
  }
  const ItemStep step = ReadInputItem(bytes, out);
  switch (step.status) {
    case ItemStep::Status::NeedMore: return std::nullopt;
    case ItemStep::Status::Overlong: skipping_ = true; break;
    case ItemStep::Status::Done:
      if (step.startsPaste) {
        inPaste_ = true;
        pasteAfterCr_ = false;
      }
      break;
  }
  return step.length;
}

// Inside a paste everything is text: only CSI 201 ~ ends it. Line ends become ENTER,
// TAB stays TAB, every other control byte (ESC included) is dropped.
std::optional<std::size_t> InputDecoder::ReadPasted(std::string_view bytes,
                                                    std::vector<InputEvent>& out) {
  const auto b = static_cast<std::uint8_t>(bytes[0]);
  const bool afterCr = pasteAfterCr_;
  pasteAfterCr_ = b == '\r';
  if (b == kEsc) {
    const std::size_t n = std::min(bytes.size(), kPasteEnd.size());
    if (bytes.substr(0, n) != kPasteEnd.substr(0, n)) return 1;
    if (n < kPasteEnd.size()) return std::nullopt;  // undecided until the rest comes
    inPaste_ = false;
    return n;
  }
  if (b == '\r' || (b == '\n' && !afterCr)) {
    AppendPasted(13, out);
  } else if (b == '\t' || (b >= 0x20 && b < 0x7F)) {
    AppendPasted(b, out);
  } else if (b >= 0x80) {
    const Utf8Char c = DecodeUtf8(bytes);
    if (c.status == Utf8Char::Status::NeedMore) return std::nullopt;
    if (c.status == Utf8Char::Status::Char) {
      if (auto code = TypedCharCode(c.cp)) AppendPasted(*code, out);
    }
    return c.length;
  }
  return 1;
}

void InputDecoder::AppendPasted(std::uint8_t ch, std::vector<InputEvent>& out) {
  AppendCharKey(out, ch, 0);
  out.back().pasted = true;
}

}  // namespace varquen::terminal
