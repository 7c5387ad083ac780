// The library's screen routines over the console operations.
#pragma once

#include <cstdint>

#include <varquen/export.h>

VARQUEN_PUBLIC_BEGIN
namespace varquen {

// 0xB000 on a monochrome display (video mode 7), else 0xB800.
inline std::int32_t videoSeg = 0xB800;

std::int32_t VideoSegment();
void ScreenSave();
void ScreenRestore();
void CopyScreenPage(int fromPage, int toPage);
void PutCell(int row, int col, int ch, int attr, int fore, int back);
void GetCell(int row, int col, int& ch, int& attr, int& fore, int& back);
int FirstTextColumn(int row);
int TextEndColumn(int row);
void ClearRow(int row);
// 1-based inclusive corners; lines = 0 blanks the whole rectangle.
void ScrollWindowUp(int lines, int top, int left, int bottom, int right, int attr);
void ScrollWindowDown(int lines, int top, int left, int bottom, int right, int attr);
// The same with 0-based corners and the count last.
void ScrollRegionUp(int top, int left, int bottom, int right, int attr, int lines);
void ScrollRegionDown(int top, int left, int bottom, int right, int attr, int lines);

}  // namespace varquen
VARQUEN_PUBLIC_END
