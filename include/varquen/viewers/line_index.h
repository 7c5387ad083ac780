// The lines of a text file, found through an index of line starts that grows as far as it
// is asked to go: a file of any size is shown without holding its lines.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <varquen/export.h>
#include <varquen/platform/random_access_file.h>

VARQUEN_PUBLIC_BEGIN
namespace varquen {

// The text of a file from byte `begin` on, read as DOS text lines: CR LF, LF or CR ends a
// line; the first Ctrl-Z (26) ends the text, and so does the end of the file or byte `limit`,
// and, when `stopLine` is given, the first line equal to it (not part of the text).
//
// Line starts are found by scanning the file in large reads, only as far as a question
// needs. Every 256th start, and the first start past each 64 KiB, is kept; the others are
// found again from the nearest kept one when a line is read.
//
// Where the text's end is known without a scan (a limit is given and no stop line), lines
// are also found by reading back from the end, as far as asked: the last page of any file
// takes the time of a page. Reading back sees a Ctrl-Z only in what it reads, and reads back
// from the first one it meets; whether another comes before, between the scan and what was
// read back, is settled apart, by a search for the byte alone that CheckEnd makes a step at
// a time. Until EndChecked, the lines read back may lie past the text's end; once it holds,
// they end at the first Ctrl-Z, as the scan's do. Where a stop line hides the end, FindEnd
// finds it by searching the bytes without counting lines, up to the first Ctrl-Z, so the
// lines then read back from there are checked at once.
class LineIndex {
 public:
  static constexpr std::uint64_t kNoLimit = std::numeric_limits<std::uint64_t>::max();

  explicit LineIndex(std::shared_ptr<RandomAccessFile> file, std::uint64_t begin = 0,
                     std::uint64_t limit = kNoLimit, std::string stopLine = {});

  // Whether line n (1-based) exists; scans as far as it takes to tell.
  bool HasLine(std::int64_t n);
  // The number of lines: scans to the end of the text.
  std::int64_t LineCount();
  // Lines found so far, and whether the scan has reached the end of the text.
  std::int64_t LinesFound() const { return found_; }
  bool Complete() const { return complete_; }
  // Once complete: the offset where the text ends, and whether the stop line ended it.
  std::uint64_t End() const { return end_; }
  bool EndedAtStopLine() const { return endedAtStopLine_; }

  // The first `maxBytes` bytes of line n without its line end; "" when there is no line n.
  std::string LinePrefix(std::int64_t n, std::size_t maxBytes);
  // A line's bytes were no longer where the scan found them: the file shrank.
  bool ReadFellShort() const { return readFellShort_; }

  // Whether lines can be read back from the end: where it is known without a scan, has been
  // found by FindEnd, or reached by the scan.
  bool ReadsBack() const {
    return file_ && ((limit_ != kNoLimit && stopLine_.empty()) || foundEnd_ || complete_);
  }
  // Where a stop line is given and the scan has not reached it, finds where the text ends by
  // searching on from the scan for the stop line, the Ctrl-Z and the end, counting nothing:
  // lines can be read back from there.
  void FindEnd();
  // Starts FindEnd's search on a thread of its own, reading through `file` (a handle of its
  // own on the same file), so that the end is known, or nearly, when it is asked for; FindEnd
  // then waits for what is left of it. The search stops when the index goes.
  void FindEndAhead(std::unique_ptr<RandomAccessFile> file);
  // Whether the text has a k-th line from its end (1: the last line); reads back as far as
  // it takes to tell.
  bool HasLineFromEnd(std::int64_t k);
  // The first `maxBytes` bytes of the k-th line from the end; "" when there is none.
  std::string LinePrefixFromEnd(std::int64_t k, std::size_t maxBytes);
  // The number of lines once it is known, from either end without a further read.
  std::optional<std::int64_t> KnownCount() const;
  // Where the lines read back end: the limit (or where the file ended when reading back
  // began), or a Ctrl-Z; once EndChecked, the text's own end.
  std::uint64_t ReadBackEnd() const { return tailEnd_; }
  // Whether no Ctrl-Z is left unlooked-for before the lines read back (true before any are).
  bool EndChecked() const;
  // Looks for a Ctrl-Z in up to `bytes` more of those bytes, from the first not yet looked
  // at; true when the lines read back changed: they are then read back again from the
  // Ctrl-Z found (or from the end the scan found, or where a shrunken file now ends).
  bool CheckEnd(std::uint64_t bytes);

  // Called after each large read, while a question takes long to answer.
  void SetProgress(std::function<void()> progress) { progress_ = std::move(progress); }

 private:
  struct Kept {
    std::int64_t line;
    std::uint64_t offset;
  };

  void ScanChunk();
  std::size_t FindStopLine(const char* data, std::size_t size, std::size_t searchEnd,
                           bool dataEnds) const;
  void CountStarts(const char* data, std::size_t count);
  bool CountFast(const char* data, std::size_t from, std::size_t to, bool anyCr);
  void CountByMasks(const char* data, std::size_t from, std::size_t to);
  void AddStart(std::uint64_t offset);
  void Finish(std::uint64_t end, bool atStopLine);
  bool StartOf(std::int64_t n, std::uint64_t& offset);
  void DecodeBlock(std::size_t block);
  std::string ReadLine(std::uint64_t start, std::uint64_t textEnd, std::size_t maxBytes,
                       bool fromEnd);
  void ReadBackChunk();
  void RestartReadingBack(std::uint64_t end);
  std::uint64_t CheckedTo() const { return std::max(scanPos_, checkedTo_); }

  std::shared_ptr<RandomAccessFile> file_;
  std::uint64_t begin_;
  std::uint64_t limit_;
  std::string stopLine_;

  std::vector<Kept> kept_;
  std::int64_t found_ = 0;
  std::uint64_t scanPos_;
  bool prevLf_ = false, prevCr_ = false;  // the byte before scanPos_
  bool complete_ = false;
  bool endedAtStopLine_ = false;
  std::uint64_t end_ = 0;
  bool readFellShort_ = false;
  std::vector<char> buffer_;
  std::function<void()> progress_;

  // Reading back: the text's end, the starts found from it (the last line's first), and how
  // far back the bytes have been looked at.
  bool tailStarted_ = false, tailComplete_ = false;
  std::uint64_t tailEnd_ = 0, tailPos_ = 0;
  std::vector<std::uint64_t> tailStarts_;
  std::size_t tailChunk_ = 0;
  std::optional<std::uint64_t> foundEnd_;  // by FindEnd
  struct EndSearch;
  std::shared_ptr<EndSearch> endAhead_;  // FindEnd's search on its own thread
  // No Ctrl-Z lies before this offset, as CheckEnd or FindEnd found; CheckEnd's reads' buffer
  // while it goes on.
  std::uint64_t checkedTo_ = 0;
  std::vector<char> checkBuffer_;

  // The starts of one kept block, found again for reading its lines.
  std::size_t cachedBlock_ = std::numeric_limits<std::size_t>::max();
  std::vector<std::uint64_t> cachedStarts_;
};

// The offset of the first line of `file` equal to `text` (which holds no line end) before its
// first Ctrl-Z, read as LineIndex reads lines; nothing when there is none.
std::optional<std::uint64_t> FindLine(RandomAccessFile& file, const std::string& text);

}  // namespace varquen
VARQUEN_PUBLIC_END
