#include "platform/terminal/input_decoder.h"

#include <algorithm>
#include <cmath>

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
  switch (mode_) {
    case Mode::Paste: return lastInput_ + options_.pasteIdleTimeout;
    case Mode::String:
      return lastInput_ + std::max(options_.stringIdleTimeout, options_.escTimeout);
    case Mode::Overlong: return lastInput_ + options_.escTimeout;
    case Mode::Normal: break;
  }
  if (!buffer_.empty()) return lastInput_ + options_.escTimeout;
  return std::nullopt;
}

void InputDecoder::Expire(double now, std::vector<InputEvent>& out) {
  const auto deadline = Deadline();
  if (!deadline || now < *deadline) return;
  const Mode mode = mode_;
  mode_ = Mode::Normal;
  if (mode == Mode::Paste) {
    // The paste's end was lost: what is buffered is read as typed input again.
    pasteAfterCr_ = false;
    lastInput_ = now;
    Process(out);
    return;
  }
  // A string's ESC that no backslash followed goes with the string.
  if (mode != Mode::String) ReadTimedOutItem(buffer_, out);
  buffer_.clear();
}

bool InputDecoder::InPaste() const { return mode_ == Mode::Paste; }

void InputDecoder::EscapeKeyPressed(double now, std::vector<InputEvent>& out) {
  Expire(now, out);
  // A press nobody's ESC came for (its byte was read with others) is stale by now.
  if (now > lastEscapePress_ + options_.escTimeout) escapePresses_ = 0;
  ++escapePresses_;
  lastEscapePress_ = now;
  DecideSeenEscapes(out);
}

void InputDecoder::DecideSeenEscapes(std::vector<InputEvent>& out) {
  if (mode_ != Mode::Normal || buffer_.empty() || escapePresses_ < buffer_.size()) return;
  if (std::abs(lastInput_ - lastEscapePress_) > options_.escTimeout) return;
  if (buffer_.find_first_not_of(kEsc) != std::string::npos) return;
  escapePresses_ -= buffer_.size();
  ReadTimedOutItem(buffer_, out);
  buffer_.clear();
}

void InputDecoder::Process(std::vector<InputEvent>& out) {
  std::size_t pos = 0;
  while (pos < buffer_.size()) {
    const std::string_view rest(buffer_.data() + pos, buffer_.size() - pos);
    const auto used = ReadNext(rest, out);
    if (!used) break;  // an unfinished item: keep it
    pos += *used;      // none when only the mode changed
  }
  buffer_.erase(0, pos);
  if (escapePresses_ > 0) DecideSeenEscapes(out);
}

std::optional<std::size_t> InputDecoder::ReadNext(std::string_view bytes,
                                                  std::vector<InputEvent>& out) {
  switch (mode_) {
    case Mode::Normal: break;
    case Mode::Overlong: {
      const SkipScan skip = SkipOverlongSequence(bytes);
      if (skip.ended) mode_ = Mode::Normal;
      return skip.length;
    }
    case Mode::String: return ReadString(bytes, out);
    case Mode::Paste: return ReadPasted(bytes, out);
  }
  return ReadNormal(bytes, out);
}

std::optional<std::size_t> InputDecoder::ReadNormal(std::string_view bytes,
                                                    std::vector<InputEvent>& out) {
  const ItemStep step = ReadInputItem(bytes, out);
  switch (step.status) {
    case ItemStep::Status::NeedMore: return std::nullopt;
    case ItemStep::Status::Overlong: mode_ = Mode::Overlong; break;
    case ItemStep::Status::Done:
      if (step.opens == ItemStep::Opens::Paste) {
        mode_ = Mode::Paste;
        pasteAfterCr_ = false;
        pasteLength_ = 0;
      } else if (step.opens == ItemStep::Opens::String) {
        mode_ = Mode::String;
        string_.assign(1, bytes[1]);  // the introducer, after the ESC
        stringKept_ = bytes[1] == 'P' || bytes[1] == ']';
      }
      break;
  }
  return step.length;
}

// A string sequence's body is read up to its end: ST (ESC \\) or BEL, or CAN or SUB, which
// cancel it. An ESC before anything else ends it too and begins the next item, so a key
// typed into a string that never ends still acts. Only a DCS or OSC that ends properly is
// given (as a reply); nothing of a string is ever typed.
std::optional<std::size_t> InputDecoder::ReadString(std::string_view bytes,
                                                    std::vector<InputEvent>& out) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char b = bytes[i];
    if (b == '\a') {
      KeepStringBytes(bytes.substr(0, i));
      EndString(out);
      return i + 1;
    }
    if (b == '\x18' || b == '\x1a') {
      mode_ = Mode::Normal;
      return i + 1;
    }
    if (b != kEsc) continue;
    if (i > 0) {  // the body so far; the ESC is read next
      KeepStringBytes(bytes.substr(0, i));
      return i;
    }
    if (bytes.size() < 2) return std::nullopt;  // undecided until the next byte comes
    // urxvt ends its replies with a bare ESC: an ESC that another ESC follows is the end.
    if (bytes[1] == kEsc) {
      EndString(out);
      return 1;
    }
    mode_ = Mode::Normal;
    if (bytes[1] != '\\') return 0;
    EndString(out);
    return 2;
  }
  KeepStringBytes(bytes);
  return bytes.size();
}

void InputDecoder::KeepStringBytes(std::string_view body) {
  if (!stringKept_) return;
  if (string_.size() + body.size() > options_.maxStringReply) {
    stringKept_ = false;
    string_.clear();
    return;
  }
  string_.append(body);
}

void InputDecoder::EndString(std::vector<InputEvent>& out) {
  mode_ = Mode::Normal;
  if (!stringKept_) return;
  InputEvent event;
  event.kind = InputEvent::Kind::StringReply;
  event.text = std::move(string_);
  out.push_back(std::move(event));
  string_.clear();
  stringKept_ = false;
}

// Inside a paste everything is text: only CSI 201 ~ ends it, or a mouse report. Line ends
// become ENTER, TAB stays TAB, every other control byte (ESC included) is dropped.
std::optional<std::size_t> InputDecoder::ReadPasted(std::string_view bytes,
                                                    std::vector<InputEvent>& out) {
  const auto b = static_cast<std::uint8_t>(bytes[0]);
  const bool afterCr = pasteAfterCr_;
  pasteAfterCr_ = b == '\r';
  if (b == kEsc) return ReadPastedEscape(bytes);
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

// An ESC inside a paste begins its end, or a mouse report: a user who goes on with the
// mouse is done pasting (its end was lost), so the paste ends and the report is read.
// Any other ESC is a pasted control byte.
std::optional<std::size_t> InputDecoder::ReadPastedEscape(std::string_view bytes) {
  if (bytes.size() < 2) return std::nullopt;  // undecided until the rest comes
  if (bytes[1] != '[') return 1;
  const SequenceScan scan = ScanControlSequence(bytes.substr(2), false);
  if (scan.status == SequenceScan::Status::NeedMore) return std::nullopt;
  if (scan.status != SequenceScan::Status::Complete) return 1;
  const std::size_t length = 2 + scan.length;
  if (bytes.substr(0, length) == kPasteEnd) {
    mode_ = Mode::Normal;
    return length;
  }
  if (!IsMouseReport(scan.seq)) return 1;
  mode_ = Mode::Normal;
  return 0;
}

void InputDecoder::AppendPasted(std::uint8_t ch, std::vector<InputEvent>& out) {
  if (pasteLength_ >= options_.maxPasteLength) return;
  ++pasteLength_;
  AppendCharKey(out, ch, 0);
  out.back().pasted = true;
}

}  // namespace varquen::terminal
