#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <string_view>
#include <system_error>
#include <thread>

#include <varquen/viewers/line_index.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace varquen {
namespace {

constexpr std::size_t kChunkBytes = std::size_t{1} << 16;
constexpr std::size_t kCheckBytes = std::size_t{1} << 18;
constexpr std::int64_t kLinesPerKept = 256;
constexpr std::uint64_t kBytesPerKept = std::uint64_t{1} << 16;
constexpr std::size_t kBlockBytes = 64;
constexpr std::size_t kCountBlockBytes = 2048;
constexpr char kCtrlZ = 26;

bool EndsLine(char c) { return c == '\r' || c == '\n' || c == kCtrlZ; }

// Bit i set where block byte i is LF, or CR; bytes past `size` count as neither.
struct BlockMasks {
  std::uint64_t lf = 0, cr = 0;
};

#if defined(__SSE2__)
std::uint64_t Matches(__m128i a, __m128i b, __m128i c, __m128i d, char byte) {
  const __m128i k = _mm_set1_epi8(byte);
  const auto m = [&](__m128i v) {
    return static_cast<std::uint64_t>(
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, k))));
  };
  return m(a) | m(b) << 16 | m(c) << 32 | m(d) << 48;
}

BlockMasks FullBlockMasks(const char* p) {
  const auto load = [p](int i) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
  };
  const __m128i a = load(0), b = load(1), c = load(2), d = load(3);
  return {Matches(a, b, c, d, '\n'), Matches(a, b, c, d, '\r')};
}
#else
BlockMasks FullBlockMasks(const char* p) {
  BlockMasks m;
  for (std::size_t i = 0; i < kBlockBytes; ++i) {
    m.lf |= std::uint64_t{p[i] == '\n'} << i;
    m.cr |= std::uint64_t{p[i] == '\r'} << i;
  }
  return m;
}
#endif

// Counts over one count block: LF bytes, CR bytes, and CR bytes followed by an LF (the last
// byte's follower is read from just past the block).
struct ByteCounts {
  std::size_t lf = 0, cr = 0, crlf = 0;
};

#if defined(__SSE2__)
std::size_t SumBytes(__m128i counts) {
  const __m128i sums = _mm_sad_epu8(counts, _mm_setzero_si128());
  return static_cast<std::size_t>(_mm_cvtsi128_si32(sums) +
                                  _mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
}

// Byte counters hold up to 255: the 128 steps of a block never overflow them.
ByteCounts CountLineBytes(const char* p) {
  const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
  __m128i lfs = _mm_setzero_si128(), crs = lfs, pairs = lfs;
  for (std::size_t i = 0; i < kCountBlockBytes; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 1));
    const __m128i isCr = _mm_cmpeq_epi8(v, cr);
    lfs = _mm_sub_epi8(lfs, _mm_cmpeq_epi8(v, lf));
    crs = _mm_sub_epi8(crs, isCr);
    pairs = _mm_sub_epi8(pairs, _mm_and_si128(isCr, _mm_cmpeq_epi8(next, lf)));
  }
  return {SumBytes(lfs), SumBytes(crs), SumBytes(pairs)};
}

ByteCounts CountLfs(const char* p) {
  const __m128i lf = _mm_set1_epi8('\n');
  __m128i lfs = _mm_setzero_si128();
  for (std::size_t i = 0; i < kCountBlockBytes; i += 16)
    lfs = _mm_sub_epi8(
        lfs, _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)), lf));
  return {SumBytes(lfs), 0, 0};
}
#else
ByteCounts CountLineBytes(const char* p) {
  ByteCounts c;
  for (std::size_t i = 0; i < kCountBlockBytes; ++i) {
    c.lf += p[i] == '\n';
    c.cr += p[i] == '\r';
    c.crlf += p[i] == '\r' && p[i + 1] == '\n';
  }
  return c;
}

ByteCounts CountLfs(const char* p) { return CountLineBytes(p); }
#endif

BlockMasks PartBlockMasks(const char* p, std::size_t size) {
  char block[kBlockBytes] = {};
  std::memcpy(block, p, size);
  return FullBlockMasks(block);
}

BlockMasks MasksOf(const char* p, std::size_t size) {
  return size == kBlockBytes ? FullBlockMasks(p) : PartBlockMasks(p, size);
}

// Bit i set where byte i of a block of `size` bytes starts a line: it follows an LF, or a CR
// and is not an LF. The byte before the block was an LF (prevLf) or a CR (prevCr).
std::uint64_t LineStarts(const BlockMasks& m, std::size_t size, bool prevLf, bool prevCr) {
  std::uint64_t starts =
      (m.lf << 1 | std::uint64_t{prevLf}) | ((m.cr << 1 | std::uint64_t{prevCr}) & ~m.lf);
  if (size < kBlockBytes) starts &= (std::uint64_t{1} << size) - 1;
  return starts;
}

// The first line equal to `text` that starts before searchEnd in data[0, size), or
// searchEnd. A line starts at 0 when firstStartsLine, elsewhere after a CR or an LF; it must
// be followed by a line end, a Ctrl-Z, or the end of the data when dataEnds.
std::size_t FindWholeLine(const char* data, std::size_t size, std::size_t searchEnd, bool dataEnds,
                          bool firstStartsLine, std::string_view text) {
  const std::string_view view(data, size);
  for (std::size_t pos = view.find(text); pos < searchEnd; pos = view.find(text, pos + 1)) {
    const bool startsLine =
        pos == 0 ? firstStartsLine : data[pos - 1] == '\n' || data[pos - 1] == '\r';
    if (!startsLine) continue;
    const std::size_t after = pos + text.size();
    if (after < size ? EndsLine(data[after]) : dataEnds) return pos;
  }
  return searchEnd;
}

// What a search for a line found: the offset of the line, or where the text ends (at a
// Ctrl-Z, the limit or the end of the file) when no such line comes before that.
struct LineSearch {
  std::uint64_t at = 0;
  bool isLine = false;
};

// Searches from `from` (a line start when afterLineEnd) for the first line equal to `text`;
// `goOn`, when given, is asked after each read, and the search gives up when it says no.
LineSearch SearchLine(RandomAccessFile& file, std::uint64_t from, std::uint64_t limit,
                      bool afterLineEnd, std::string_view text,
                      const std::function<bool()>& goOn = {}) {
  std::vector<char> buffer(kChunkBytes + text.size() + 1);
  for (std::uint64_t pos = from;;) {
    const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), limit - pos));
    const std::size_t got = file.ReadAt(pos, buffer.data(), want);
    const bool dataEnds = got < buffer.size();
    const std::size_t process = std::min(got, kChunkBytes);
    std::size_t textEnd = process;
    if (const void* z = std::memchr(buffer.data(), kCtrlZ, process))
      textEnd = static_cast<std::size_t>(static_cast<const char*>(z) - buffer.data());
    const std::size_t at = FindWholeLine(buffer.data(), got, textEnd, dataEnds, afterLineEnd, text);
    if (goOn && !goOn()) return {pos, false};
    if (at < textEnd) return {pos + at, true};
    if (textEnd < process || (dataEnds && process == got)) return {pos + textEnd, false};
    afterLineEnd = buffer[process - 1] == '\n' || buffer[process - 1] == '\r';
    pos += process;
  }
}

}  // namespace

LineIndex::LineIndex(std::shared_ptr<RandomAccessFile> file, std::uint64_t begin,
                     std::uint64_t limit, std::string stopLine)
    : file_(std::move(file)),
      begin_(begin),
      limit_(limit),
      stopLine_(std::move(stopLine)),
      scanPos_(begin) {
  if (!file_ || begin_ >= limit_) Finish(begin_, false);
}

bool LineIndex::HasLine(std::int64_t n) {
  while (!complete_ && found_ < n) ScanChunk();
  return n >= 1 && n <= found_;
}

std::int64_t LineIndex::LineCount() {
  while (!complete_) ScanChunk();
  return found_;
}

void LineIndex::Finish(std::uint64_t end, bool atStopLine) {
  complete_ = true;
  end_ = end;
  endedAtStopLine_ = atStopLine;
  buffer_ = {};  // the scan buffer is not needed again
}

// Reads the next chunk (with a look-ahead for a stop line that ends in the next one), cuts
// it at a Ctrl-Z or the stop line, and counts the line starts in what is left.
void LineIndex::ScanChunk() {
  const std::size_t lookAhead = stopLine_.size() + 1;
  const std::uint64_t want = std::min<std::uint64_t>(kChunkBytes + lookAhead, limit_ - scanPos_);
  buffer_.resize(kChunkBytes + lookAhead);
  const std::size_t got = file_->ReadAt(scanPos_, buffer_.data(), static_cast<std::size_t>(want));
  const bool dataEnds = got < kChunkBytes + lookAhead;
  const std::size_t process = std::min(got, kChunkBytes);
  std::size_t textEnd = process;
  if (const void* z = std::memchr(buffer_.data(), kCtrlZ, process))
    textEnd = static_cast<std::size_t>(static_cast<const char*>(z) - buffer_.data());
  bool atStop = false;
  if (!stopLine_.empty()) {
    const std::size_t stop = FindStopLine(buffer_.data(), got, textEnd, dataEnds);
    atStop = stop < textEnd;
    textEnd = stop;
  }
  CountStarts(buffer_.data(), textEnd);
  if (progress_) progress_();
  if (atStop || textEnd < process || (dataEnds && process == got)) {
    Finish(scanPos_ + textEnd, atStop);
    return;
  }
  scanPos_ += process;
}

std::size_t LineIndex::FindStopLine(const char* data, std::size_t size, std::size_t searchEnd,
                                    bool dataEnds) const {
  const bool firstStartsLine = scanPos_ == begin_ || prevLf_ || prevCr_;
  return FindWholeLine(data, size, searchEnd, dataEnds, firstStartsLine, stopLine_);
}

// A position starts a line when it is the first of the text, follows an LF, or follows a
// CR and is not an LF. Blocks of 2 KiB without a lone CR are counted by their LFs; the
// others, and those where a start is to be kept, are looked at through bit masks.
void LineIndex::CountStarts(const char* data, std::size_t count) {
  const bool anyCr = std::memchr(data, '\r', count) != nullptr;
  for (std::size_t from = 0; from < count; from += kCountBlockBytes) {
    const std::size_t to = std::min(count, from + kCountBlockBytes);
    if (to - from < kCountBlockBytes || kept_.empty() || !CountFast(data, from, to, anyCr))
      CountByMasks(data, from, to);
  }
}

// Adds the block's starts when no lone CR is in it and no start in it is to be kept.
bool LineIndex::CountFast(const char* data, std::size_t from, std::size_t to, bool anyCr) {
  const std::uint64_t base = scanPos_ + from;
  if (base + (to - from) > kept_.back().offset + kBytesPerKept) return false;
  const ByteCounts c = anyCr ? CountLineBytes(data + from) : CountLfs(data + from);
  // Over [from, to - 1): each LF starts a line after it; each CR must be a CR LF's.
  const char last = data[to - 1];
  const std::size_t lfs = c.lf - (last == '\n');
  const std::size_t crs = c.cr - (last == '\r');
  const std::size_t pairs = c.crlf - (last == '\r' && data[to] == '\n');
  if (crs != pairs) return false;
  const bool first = base == begin_ || prevLf_ || (prevCr_ && data[from] != '\n');
  const auto starts = static_cast<std::int64_t>(lfs + (first ? 1 : 0));
  if (found_ + starts >= kept_.back().line + kLinesPerKept) return false;
  found_ += starts;
  prevLf_ = last == '\n';
  prevCr_ = last == '\r';
  return true;
}

void LineIndex::CountByMasks(const char* data, std::size_t from, std::size_t to) {
  for (std::size_t i = from; i < to; i += kBlockBytes) {
    const std::size_t size = std::min(kBlockBytes, to - i);
    const BlockMasks m = MasksOf(data + i, size);
    std::uint64_t starts = LineStarts(m, size, prevLf_, prevCr_);
    const std::uint64_t base = scanPos_ + i;
    if (base == begin_) starts |= 1;
    prevLf_ = (m.lf >> (size - 1)) & 1;
    prevCr_ = (m.cr >> (size - 1)) & 1;
    if (!starts) continue;
    const int inBlock = std::popcount(starts);
    if (!kept_.empty() && found_ + inBlock < kept_.back().line + kLinesPerKept &&
        base + size <= kept_.back().offset + kBytesPerKept) {
      found_ += inBlock;
      continue;
    }
    for (; starts; starts &= starts - 1)
      AddStart(base + static_cast<std::uint64_t>(std::countr_zero(starts)));
  }
}

void LineIndex::AddStart(std::uint64_t offset) {
  ++found_;
  if (kept_.empty() || found_ - kept_.back().line >= kLinesPerKept ||
      offset - kept_.back().offset >= kBytesPerKept)
    kept_.push_back({found_, offset});
}

// Finds the starts of the lines of kept block `block` again, from its kept start on.
void LineIndex::DecodeBlock(std::size_t block) {
  const Kept& kept = kept_[block];
  const std::int64_t last = block + 1 < kept_.size() ? kept_[block + 1].line - 1 : found_;
  const auto wanted = static_cast<std::size_t>(last - kept.line + 1);
  cachedBlock_ = block;
  cachedStarts_.assign(1, kept.offset);
  std::string piece(kBytesPerKept, '\0');
  std::uint64_t pos = kept.offset;
  bool prevLf = false, prevCr = false;  // the kept start is in already
  while (cachedStarts_.size() < wanted) {
    const std::size_t got = file_->ReadAt(pos, piece.data(), piece.size());
    if (got == 0) break;
    for (std::size_t i = 0; i < got && cachedStarts_.size() < wanted; i += kBlockBytes) {
      const std::size_t size = std::min(kBlockBytes, got - i);
      const BlockMasks m = MasksOf(piece.data() + i, size);
      for (std::uint64_t starts = LineStarts(m, size, prevLf, prevCr);
           starts && cachedStarts_.size() < wanted; starts &= starts - 1)
        cachedStarts_.push_back(pos + i + static_cast<std::uint64_t>(std::countr_zero(starts)));
      prevLf = (m.lf >> (size - 1)) & 1;
      prevCr = (m.cr >> (size - 1)) & 1;
    }
    pos += got;
  }
}

bool LineIndex::StartOf(std::int64_t n, std::uint64_t& offset) {
  const auto after =
      std::upper_bound(kept_.begin(), kept_.end(), n,
                       [](std::int64_t line, const Kept& k) { return line < k.line; });
  const auto block = static_cast<std::size_t>(after - kept_.begin() - 1);
  const auto within = static_cast<std::size_t>(n - kept_[block].line);
  if (within == 0) {
    offset = kept_[block].offset;
    return true;
  }
  // The last block gains lines while the scan goes on: found again when it falls short.
  if (cachedBlock_ != block || within >= cachedStarts_.size()) DecodeBlock(block);
  if (within >= cachedStarts_.size()) return false;  // the file shrank under the block
  offset = cachedStarts_[within];
  return true;
}

std::string LineIndex::LinePrefix(std::int64_t n, std::size_t maxBytes) {
  if (!HasLine(n)) return {};
  std::uint64_t start = 0;
  if (!StartOf(n, start)) {
    readFellShort_ = true;
    return {};
  }
  return ReadLine(start, complete_ ? end_ : limit_, maxBytes, false);
}

// Reads in growing pieces until the line ends, so a short line costs a short read.
std::string LineIndex::ReadLine(std::uint64_t start, std::uint64_t textEnd, std::size_t maxBytes,
                                bool fromEnd) {
  const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(maxBytes, textEnd - start));
  std::string bytes;
  std::size_t piece = 512;
  while (bytes.size() < want) {
    const std::size_t have = bytes.size();
    const std::size_t ask = std::min(piece, want - have);
    bytes.resize(have + ask);
    const std::size_t got = file_->ReadAt(start + have, bytes.data() + have, ask);
    bytes.resize(have + got);
    const std::size_t stop = bytes.find_first_of("\r\n\x1a", have, 3);
    if (stop != std::string::npos) {
      bytes.resize(stop);
      return bytes;
    }
    if (got < ask) {
      // The scan saw bytes here that are gone: the file shrank.
      if (fromEnd || complete_ || start + bytes.size() < scanPos_) readFellShort_ = true;
      break;
    }
    piece *= 2;
  }
  return bytes;
}

// The search for the text's end on a thread of its own. The thread sets `end` before it
// ends; it stops early, leaving `end` unset, once `stop` is set.
struct LineIndex::EndSearch {
  std::atomic<bool> stop = false;
  std::optional<std::uint64_t> end;
  std::thread thread;
  ~EndSearch() {
    stop = true;
    if (thread.joinable()) thread.join();
  }
};

void LineIndex::FindEnd() {
  if (!file_ || complete_ || stopLine_.empty() || foundEnd_) return;
  if (endAhead_) {
    if (endAhead_->thread.joinable()) endAhead_->thread.join();
    foundEnd_ = endAhead_->end;
    endAhead_.reset();
  }
  if (!foundEnd_) {
    const bool afterLineEnd = scanPos_ == begin_ || prevLf_ || prevCr_;
    const auto progress = [this] {
      if (progress_) progress_();
      return true;
    };
    foundEnd_ = SearchLine(*file_, scanPos_, limit_, afterLineEnd, stopLine_, progress).at;
  }
  checkedTo_ = *foundEnd_;  // the search stops at the first Ctrl-Z
}

void LineIndex::FindEndAhead(std::unique_ptr<RandomAccessFile> file) {
  if (!file || !file_ || complete_ || stopLine_.empty() || foundEnd_ || endAhead_) return;
  const bool afterLineEnd = scanPos_ == begin_ || prevLf_ || prevCr_;
  endAhead_ = std::make_shared<EndSearch>();
  EndSearch* search = endAhead_.get();  // outlives the thread, which its end joins
  try {
    endAhead_->thread = std::thread([search, file = std::move(file), from = scanPos_,
                                     limit = limit_, afterLineEnd, text = stopLine_] {
      const LineSearch found =
          SearchLine(*file, from, limit, afterLineEnd, text, [search] { return !search->stop; });
      if (!search->stop) search->end = found.at;
    });
  } catch (const std::system_error&) {
    endAhead_.reset();  // no thread to be had: FindEnd searches by itself
  }
}

bool LineIndex::HasLineFromEnd(std::int64_t k) {
  if (!ReadsBack() || k < 1) return false;
  if (!tailStarted_) {
    tailStarted_ = true;
    // The end found, the limit, or where the file ends now when it has shrunk since.
    tailEnd_ = complete_ ? end_ : foundEnd_ ? *foundEnd_ : std::min(limit_, file_->Stamp().size);
    RestartReadingBack(tailEnd_);
  }
  while (!tailComplete_ && static_cast<std::int64_t>(tailStarts_.size()) < k) ReadBackChunk();
  return k <= static_cast<std::int64_t>(tailStarts_.size());
}

std::string LineIndex::LinePrefixFromEnd(std::int64_t k, std::size_t maxBytes) {
  if (!HasLineFromEnd(k)) return {};
  return ReadLine(tailStarts_[static_cast<std::size_t>(k - 1)], tailEnd_, maxBytes, true);
}

std::optional<std::int64_t> LineIndex::KnownCount() const {
  if (tailComplete_) return static_cast<std::int64_t>(tailStarts_.size());
  if (complete_ && (!tailStarted_ || end_ == tailEnd_)) return found_;
  return std::nullopt;
}

// Looks at the bytes before tailPos_, in reads that grow from 4 KiB to the scan's size: a
// position starts a line when it follows an LF, or a CR and is not an LF.
void LineIndex::ReadBackChunk() {
  const std::size_t size = std::min<std::size_t>(kChunkBytes, std::size_t{4096} << tailChunk_);
  if (size < kChunkBytes) ++tailChunk_;
  const std::uint64_t hi = tailPos_;
  const std::uint64_t lo = hi - std::min<std::uint64_t>(size, hi - begin_);
  const std::size_t span = static_cast<std::size_t>(hi - lo);
  const bool withNext = hi < tailEnd_;  // whether hi starts a line depends on its byte
  std::vector<char> bytes(span + (withNext ? 1 : 0));
  const std::size_t got = file_->ReadAt(lo, bytes.data(), bytes.size());
  if (progress_) progress_();
  if (got < bytes.size()) {
    readFellShort_ = true;  // the file shrank: read back again from where it ends now
    const std::uint64_t now = file_->Stamp().size;
    if (now < tailEnd_)
      RestartReadingBack(now);
    else
      tailComplete_ = true;  // what was found stays
    return;
  }
  if (const void* z = std::memchr(bytes.data(), kCtrlZ, span)) {
    // The text ends here, or at a Ctrl-Z before, which CheckEnd looks for.
    RestartReadingBack(lo + static_cast<std::uint64_t>(static_cast<const char*>(z) - bytes.data()));
    return;
  }
  for (std::size_t i = bytes.size() - 1; i >= 1; --i) {
    const std::uint64_t p = lo + i;
    if (p >= tailEnd_) continue;
    const char before = bytes[i - 1];
    if (before == '\n' || (before == '\r' && bytes[i] != '\n')) tailStarts_.push_back(p);
  }
  tailPos_ = lo;
  if (lo == begin_) {
    tailStarts_.push_back(begin_);
    tailComplete_ = true;
  }
}

void LineIndex::RestartReadingBack(std::uint64_t end) {
  tailEnd_ = tailPos_ = end;
  tailStarts_.clear();
  tailChunk_ = 0;
  tailComplete_ = end <= begin_;
}

bool LineIndex::EndChecked() const {
  if (!tailStarted_ || tailComplete_) return true;  // reading back to the start saw every byte
  if (complete_) return end_ == tailEnd_;
  return CheckedTo() >= tailPos_;
}

// memchr over reads of kCheckBytes: the byte alone is looked for, far faster than lines are
// counted, and the buffer stays in the cache.
bool LineIndex::CheckEnd(std::uint64_t bytes) {
  if (EndChecked()) return false;
  if (complete_) {  // the scan got to the end first
    RestartReadingBack(end_);
    return true;
  }
  if (checkBuffer_.empty())
    checkBuffer_.resize(std::min<std::uint64_t>(kCheckBytes, tailPos_ - CheckedTo()));
  for (std::uint64_t left = bytes; left > 0 && CheckedTo() < tailPos_;) {
    const std::uint64_t from = CheckedTo();
    const auto ask = static_cast<std::size_t>(
        std::min<std::uint64_t>({checkBuffer_.size(), left, tailPos_ - from}));
    const std::size_t got = file_->ReadAt(from, checkBuffer_.data(), ask);
    const char* data = checkBuffer_.data();
    const auto* z = static_cast<const char*>(std::memchr(data, kCtrlZ, got));
    checkedTo_ = from + (z ? static_cast<std::size_t>(z - data) : got);
    if (z || got < ask) {
      if (!z) readFellShort_ = true;  // the file shrank: its text ends where it ends now
      RestartReadingBack(checkedTo_);
      checkBuffer_ = {};
      return true;
    }
    left -= got;
  }
  if (EndChecked()) checkBuffer_ = {};
  return false;
}

std::optional<std::uint64_t> FindLine(RandomAccessFile& file, const std::string& text) {
  const LineSearch found = SearchLine(file, 0, LineIndex::kNoLimit, true, text);
  if (!found.isLine) return std::nullopt;
  return found.at;
}

}  // namespace varquen
