#pragma once
// The visual language of every screen: colours, app bar, buttons, inputs,
// cards and tables, applied once to the whole application.
#include <QColor>
#include <QString>

class QApplication;

namespace AppTheme {
inline const QColor primary{0x15, 0x65, 0xC0};     // app bar, buttons, headings
inline const QColor primaryDark{0x0D, 0x47, 0xA1}; // table heading rows
inline const QColor background{0xF0, 0xF2, 0xF5};  // behind every screen
inline const QColor success{0x2E, 0x7D, 0x32};
inline const QColor warning{0xEF, 0x6C, 0x00};
inline const QColor error{0xC6, 0x28, 0x28};
inline const QColor darkRed{0xB7, 0x1C, 0x1C};
inline const QColor grey{0x61, 0x61, 0x61};
inline const QColor indigo{0x39, 0x49, 0xAB};

// A widget's own style sheet with the theme's colours named by role:
// "{primary}", "{primaryDark}", "{background}", "{success}", "{warning}",
// "{error}", "{darkRed}", "{grey}", "{indigo}" become the colours above.
QString css(QString sheet);

// The style sheet of the light theme.
QString styleSheet();
// Palette, font and style sheet of the light theme on the application.
void light(QApplication &app);
} // namespace AppTheme
