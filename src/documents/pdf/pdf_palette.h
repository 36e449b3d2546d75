#pragma once
// The one palette of the documents the client lays out (report cards,
// progress sheets): the theme's blues and reds plus the table greys, so the
// PDF services do not keep copies of their own.
#include <QColor>

namespace DocPalette {
inline const QColor kDarkBlue{0x0D, 0x47, 0xA1}; // headings, table heads
inline const QColor kBlue{0x15, 0x65, 0xC0};
inline const QColor kDarkRed{0xB7, 0x1C, 0x1C};
inline const QColor kRed{0xC6, 0x28, 0x28};
inline const QColor kGreen{0x2E, 0x7D, 0x32};
inline const QColor kGrid{0xE0, 0xE0, 0xE0};
inline const QColor kStripe{0xFA, 0xFA, 0xFA}; // every other table row
inline const QColor kTotal{0xEE, 0xEE, 0xEE};  // total rows
inline const QColor kGrey{0x75, 0x75, 0x75};
inline const QColor kLightGrey{0x9E, 0x9E, 0x9E};
inline const QColor kSummaryFill{0xE3, 0xF2, 0xFD}; // the summary box
inline const QColor kSummaryBorder{0x90, 0xCA, 0xF9};
inline const QColor kExcused{0x38, 0x8E, 0x3C}; // absence counts
inline const QColor kUnexcused{0xE5, 0x39, 0x35};
inline const QColor kBarPass{0x42, 0xA5, 0xF5}; // chart bars
inline const QColor kBarFail{0xE5, 0x73, 0x73};
inline const QColor kCaption{0x61, 0x61, 0x61}; // captions under filled-in values
} // namespace DocPalette
