#pragma once
// The visual language of every screen: colours, app bar, buttons, inputs,
// cards and tables, applied once to the whole application.
#include <QColor>
#include <QString>

class QApplication;
class QWidget;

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
// Greys and tints of the screens' own style sheets.
inline const QColor text{0x21, 0x21, 0x21};          // body text and titles
inline const QColor textBody{0x42, 0x42, 0x42};      // secondary body text
inline const QColor textSecondary{0x75, 0x75, 0x75}; // captions, counts
inline const QColor textHint{0x9E, 0x9E, 0x9E};      // hints, inactive texts
inline const QColor border{0xBD, 0xBD, 0xBD};        // borders, inactive switches
inline const QColor divider{0xE0, 0xE0, 0xE0};       // separators
inline const QColor surfaceGrey{0xEE, 0xEE, 0xEE};   // inactive cards
inline const QColor surfaceMuted{0xF5, 0xF5, 0xF5};  // muted panels
inline const QColor white{0xFF, 0xFF, 0xFF};         // cards
inline const QColor primaryTint{0xE3, 0xF2, 0xFD};   // selected rows, bands
inline const QColor primaryTintStrong{0xBB, 0xDE, 0xFB};
inline const QColor primaryLight{0x90, 0xCA, 0xF9}; // focus rings, light borders
inline const QColor primaryHover{0x1E, 0x74, 0xD2}; // buttons under the pointer
inline const QColor errorTint{0xFF, 0xEB, 0xEE};    // error panels
inline const QColor errorTintStrong{0xFF, 0xCD, 0xD2};
inline const QColor errorSoft{0xEF, 0x9A, 0x9A};
inline const QColor errorLight{0xE5, 0x73, 0x73};
inline const QColor successTint{0xE8, 0xF5, 0xE9}; // success panels
inline const QColor successTintStrong{0xC8, 0xE6, 0xC9};
inline const QColor successLight{0x81, 0xC7, 0x84};
inline const QColor successBright{0x43, 0xA0, 0x47}; // active switches
inline const QColor successDark{0x1B, 0x5E, 0x20};
inline const QColor warningTint{0xFF, 0xF3, 0xE0}; // warning panels
inline const QColor warningSoft{0xFF, 0xCC, 0x80};
inline const QColor warningDark{0xE6, 0x51, 0x00};
inline const QColor amberTint{0xFF, 0xF8, 0xE1};
inline const QColor amberLight{0xFF, 0xD5, 0x4F};
inline const QColor amber{0xFF, 0xB3, 0x00};
inline const QColor purple{0x7B, 0x1F, 0xA2}; // badges
inline const QColor slate{0x37, 0x47, 0x4F};
inline const QColor slateLight{0x90, 0xA4, 0xAE};
inline const QColor slateTint{0xEC, 0xEF, 0xF1};
// The portfolio browsers' kinds of people and documents.
inline const QColor indigoTint{0xE8, 0xEA, 0xF6};
inline const QColor teal{0x00, 0x79, 0x6B};
inline const QColor tealTint{0xE0, 0xF2, 0xF1};
inline const QColor deepPurple{0x51, 0x2D, 0xA8};
inline const QColor deepPurpleTint{0xED, 0xE7, 0xF6};
inline const QColor blue{0x19, 0x76, 0xD2};
inline const QColor blueGrey{0x54, 0x6E, 0x7A};
inline const QColor purpleTint{0xF3, 0xE5, 0xF5}; // generation panels
inline const QColor brown{0x6D, 0x4C, 0x41};
inline const QColor brownTint{0xEF, 0xEB, 0xE9};
inline const QColor pink{0xD8, 0x1B, 0x60}; // girls' counts of the statistical tables
// Accents of the home screens' tiles and of the lists' kinds.
inline const QColor tealBright{0x00, 0x89, 0x7B};
inline const QColor purpleBright{0x8E, 0x24, 0xAA};
inline const QColor purpleDark{0x6A, 0x1B, 0x9A};
inline const QColor indigoBright{0x3F, 0x51, 0xB5};
inline const QColor indigoDark{0x28, 0x35, 0x93};
inline const QColor deepOrange{0xE6, 0x4A, 0x19};
inline const QColor pinkDark{0xC2, 0x18, 0x5B};
inline const QColor cyan{0x00, 0x83, 0x8F};
inline const QColor errorBright{0xE5, 0x39, 0x35}; // icons of a filter in use
inline const QColor successSoft{0xA5, 0xD6, 0xA7}; // success borders, disabled success buttons
inline const QColor amberSoft{0xFF, 0xE0, 0x82};   // note borders
inline const QColor primaryWash{0xF5, 0xF9, 0xFF}; // rows under the pointer

// A widget's own style sheet with the theme's colours named by role:
// "{primary}", "{primaryDark}", "{background}", "{success}", "{warning}",
// "{error}", "{darkRed}", "{grey}", "{indigo}" and the greys and tints
// ("{text}", "{divider}", "{primaryTint}", …) become the colours above.
QString css(QString sheet);

// Gives the widget a role the application style sheet matches
// (role="divider", role="secondaryText", ...; see styleSheet()) and polishes
// it again, so a role set or changed after the first polish shows at once.
void setRole(QWidget *widget, const char *role);

// The style sheet of the light theme.
QString styleSheet();
// Palette, font and style sheet of the light theme on the application.
void light(QApplication &app);
} // namespace AppTheme
