/*
 * Themes the application in two ways that have to agree: light() installs the style, palette, font
 * and the sheet from styleSheet() on the whole application, while css() turns colour names into
 * hex codes for the sheets that single widgets carry. The application's sheet picks widgets by
 * type, object name and dynamic properties; setRole() writes one of these, "role", and has the
 * rules matched again. That sheet spells its colours out, so a colour changed in the header
 * reaches css() and the palette entries that use it, but the same hex code in the sheet has to be
 * changed by hand.
 */
#include "ui/theme.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

namespace AppTheme {

// Works on its own copy of the sheet, with one pass of plain text replacement per table row:
// "color: {divider};" comes back as "color: #E0E0E0;". Matching is exact and case-sensitive, so "{
// primary }" with spaces, or a name that has no row, stays in the text as it is.
QString css(QString sheet)
{
    // The closing brace is part of each name, so "{primary}" can't match the start of
    // "{primaryDark}" and the rows may stand in any order. A colour added to the header needs a
    // row here before a sheet can name it. The rows point to the header's colours and hold no
    // copies.
    static const std::pair<const char *, const QColor *> roles[] = {
        {"{primary}", &primary},
        {"{primaryDark}", &primaryDark},
        {"{background}", &background},
        {"{success}", &success},
        {"{warning}", &warning},
        {"{error}", &error},
        {"{darkRed}", &darkRed},
        {"{grey}", &grey},
        {"{indigo}", &indigo},
        {"{text}", &text},
        {"{textBody}", &textBody},
        {"{textSecondary}", &textSecondary},
        {"{textHint}", &textHint},
        {"{border}", &border},
        {"{divider}", &divider},
        {"{surfaceGrey}", &surfaceGrey},
        {"{surfaceMuted}", &surfaceMuted},
        {"{white}", &white},
        {"{primaryTint}", &primaryTint},
        {"{primaryTintStrong}", &primaryTintStrong},
        {"{primaryLight}", &primaryLight},
        {"{primaryHover}", &primaryHover},
        {"{errorTint}", &errorTint},
        {"{errorTintStrong}", &errorTintStrong},
        {"{errorSoft}", &errorSoft},
        {"{errorLight}", &errorLight},
        {"{successTint}", &successTint},
        {"{successTintStrong}", &successTintStrong},
        {"{successLight}", &successLight},
        {"{successBright}", &successBright},
        {"{successDark}", &successDark},
        {"{warningTint}", &warningTint},
        {"{warningSoft}", &warningSoft},
        {"{warningDark}", &warningDark},
        {"{indigoTint}", &indigoTint},
        {"{teal}", &teal},
        {"{tealTint}", &tealTint},
        {"{deepPurple}", &deepPurple},
        {"{deepPurpleTint}", &deepPurpleTint},
        {"{blue}", &blue},
        {"{blueGrey}", &blueGrey},
        {"{amberTint}", &amberTint},
        {"{amberLight}", &amberLight},
        {"{amber}", &amber},
        {"{purple}", &purple},
        {"{slate}", &slate},
        {"{slateLight}", &slateLight},
        {"{slateTint}", &slateTint},
        {"{purpleTint}", &purpleTint},
        {"{brown}", &brown},
        {"{brownTint}", &brownTint},
        {"{tealBright}", &tealBright},
        {"{purpleBright}", &purpleBright},
        {"{purpleDark}", &purpleDark},
        {"{indigoBright}", &indigoBright},
        {"{indigoDark}", &indigoDark},
        {"{deepOrange}", &deepOrange},
        {"{pinkDark}", &pinkDark},
        {"{cyan}", &cyan},
        {"{errorBright}", &errorBright},
        {"{successSoft}", &successSoft},
        {"{amberSoft}", &amberSoft},
        {"{primaryWash}", &primaryWash},
    };
    // HexRgb writes "#rrggbb" without alpha, so a translucent colour would come out opaque. The
    // inserted text holds no braces, so a later row can't replace part of it.
    for (const auto &[name, colour] : roles)
        sheet.replace(QLatin1String(name), colour->name(QColor::HexRgb).toUpper());
    return sheet;
}

// Between rules of equal weight the later one wins: textDanger takes blue from the rule it shares
// with text and turns red near the end, and the danger and success buttons repeat :disabled
// because their role rules follow the general one and weigh the same. The second numberBadge
// selector outweighs the transparent labels inside cards. Line edits trade padding for border on
// focus (1 + 7 px, then 2 + 6 px), so their text doesn't move. The last number of rgba() runs to
// 255: rgba(21,101,192,20) is primary at about 8 %.
QString styleSheet()
{
    // Object names and dynamic properties select the themed roles: "appBar",
    // role="card", role="tile", role="chip" (checkable choice buttons),
    // level="error|success|warning" on message bars, and the roles of texts,
    // lines and scroll areas that screens share (setRole()).
    return QStringLiteral(R"(
QWidget#screen, QScrollArea#screenScroll, QScrollArea#screenScroll > QWidget > QWidget { background: #F0F2F5; }
QWidget[role="screenBackground"], QScrollArea[role="screenBackground"] > QWidget > QWidget { background: #F0F2F5; }
QFrame#appBar { background: #1565C0; border: none; border-bottom: 1px solid #0D47A1; }
QFrame#appBar QLabel { color: white; background: transparent; }
QFrame#appBar[role="indigoBar"] { background: #3949AB; border-bottom: 1px solid #283593; }
QFrame#appBar[role="deepPurpleBar"] { background: #512DA8; border-bottom: 1px solid #311B92; }
QFrame#appBar QLabel#appBarTitle { font-size: 17pt; font-weight: bold; }
QFrame#appBar QLabel#appBarSubtitle { font-size: 11pt; font-weight: normal; }
QFrame#appBar QToolButton { color: white; background: transparent; border: none; border-radius: 18px; padding: 6px; font-size: 16pt; }
QFrame#appBar QToolButton:hover { background: rgba(255,255,255,40); }
QTabBar::tab { background: #1565C0; color: rgba(255,255,255,178); padding: 8px 16px; border: none; }
QTabBar::tab:selected { color: white; border-bottom: 3px solid white; }
QPushButton { background: #1565C0; color: white; font-size: 13pt; font-weight: bold; min-width: 120px;
              min-height: 40px; border: none; border-radius: 6px; padding: 0 16px; }
QPushButton:hover { background: #1E74D2; }
QPushButton:pressed { background: #0D47A1; }
QPushButton:disabled { background: #BDBDBD; color: #F5F5F5; }
QPushButton[flat="true"], QPushButton[role="text"], QPushButton[role="textDanger"] { background: transparent; color: #1565C0;
              min-width: 0; min-height: 28px; font-size: 11pt; font-weight: normal; padding: 0 6px; }
QPushButton[role="text"]:hover, QPushButton[role="textDanger"]:hover { background: rgba(21,101,192,20); }
QPushButton[role="outlinedDanger"] { background: white; color: #C62828; border: 1px solid #C62828; }
QPushButton[role="outlinedDanger"]:hover { background: #FFEBEE; }
QPushButton[role="danger"] { background: #B71C1C; }
QPushButton[role="success"] { background: #2E7D32; }
QPushButton[role="secondary"] { background: white; color: #1565C0; border: 1px solid #1565C0; }
QPushButton:focus { border: 3px solid #90CAF9; }
QPushButton[flat="true"]:focus, QPushButton[role="text"]:focus, QPushButton[role="textDanger"]:focus,
QPushButton[role="secondary"]:focus, QPushButton[role="outlinedDanger"]:focus { border: 2px solid #0D47A1; }
QFrame[role="card"]:focus { border: 2px solid #1565C0; }
QToolButton[role="tile"]:focus { border: 3px solid white; }
QFrame#appBar QToolButton:focus { background: rgba(255,255,255,60); border: 2px solid white; }
QPushButton[role="success"]:disabled, QPushButton[role="danger"]:disabled { background: #BDBDBD; color: #F5F5F5; }
QPushButton[role="secondary"]:disabled { color: #9E9E9E; border: 1px solid #BDBDBD; }
QPushButton[role="chip"] { background: white; color: #424242; border: 1px solid #BDBDBD; border-radius: 16px; min-width: 0;
              min-height: 32px; font-size: 11pt; font-weight: normal; padding: 0 14px; }
QPushButton[role="chip"]:hover { background: #F5F5F5; }
QPushButton[role="chip"]:checked { background: #E3F2FD; color: #0D47A1; border: 1px solid #1565C0; }
QPushButton[role="chip"]:focus { border: 2px solid #1565C0; }
QPushButton[role="chip"]:disabled { background: #FAFAFA; color: #9E9E9E; }
QLineEdit, QPlainTextEdit, QTextEdit, QComboBox, QSpinBox, QDateEdit {
              background: white; border: 1px solid #9E9E9E; border-radius: 6px; padding: 7px 9px; font-size: 12pt; color: #212121; }
QLineEdit:focus, QPlainTextEdit:focus, QTextEdit:focus, QComboBox:focus { border: 2px solid #1565C0; padding: 6px 8px; }
QLineEdit[invalid="true"], QPlainTextEdit[invalid="true"] { border: 2px solid #C62828; padding: 6px 8px; }
QLabel[role="fieldError"] { color: #C62828; font-size: 10pt; }
QLabel[role="fieldLabel"] { color: #424242; font-size: 11pt; font-weight: 600; }
QFrame[role="card"] { background: white; border: 1px solid #E0E0E0; border-radius: 8px; }
QFrame[role="card"] QLabel { background: transparent; }
QFrame[role="messageBar"] { border-radius: 6px; }
QFrame[level="error"] { background: #FFEBEE; border: 1px solid #EF9A9A; }
QFrame[level="error"] QLabel { color: #B71C1C; }
QFrame[level="success"] { background: #E8F5E9; border: 1px solid #A5D6A7; }
QFrame[level="success"] QLabel { color: #1B5E20; }
QFrame[level="warning"] { background: #FFF3E0; border: 1px solid #FFCC80; }
QFrame[level="warning"] QLabel { color: #E65100; }
QFrame[level="info"] { background: #E3F2FD; border: 1px solid #90CAF9; }
QFrame[level="info"] QLabel { color: #0D47A1; }
QFrame[level="muted"] { background: #ECEFF1; border: 1px solid #B0BEC5; }
QFrame[level="muted"] QLabel { color: #37474F; }
QToolButton[role="tile"] { color: white; border: none; border-radius: 10px; font-size: 12pt; font-weight: bold; padding: 10px; }
QToolButton[role="tile"]:disabled { background: #BDBDBD; color: #F5F5F5; }
QHeaderView::section { background: #0D47A1; color: white; font-weight: bold; font-size: 12pt; padding: 6px 12px; border: none;
              border-right: 1px solid #1565C0; }
QTableView, QTableWidget { background: white; color: rgba(0,0,0,222); font-size: 12pt; gridline-color: #E0E0E0;
              selection-background-color: rgba(21,101,192,38); selection-color: black; border: 1px solid #E0E0E0; }
QTableView::item { padding: 0 12px; }
QProgressBar { border: none; background: #E3F2FD; border-radius: 3px; height: 6px; text-align: center; }
QProgressBar::chunk { background: #1565C0; border-radius: 3px; }
QCheckBox, QRadioButton { font-size: 12pt; color: #212121; spacing: 8px; background: transparent; }
QRadioButton::indicator { width: 12px; height: 12px; border-radius: 8px; border: 2px solid #757575; background: white; }
QRadioButton::indicator:checked { border: 2px solid #3949AB; background: qradialgradient(cx:0.5, cy:0.5, radius:0.5, fx:0.5, fy:0.5,
              stop:0 #3949AB, stop:0.55 #3949AB, stop:0.6 white, stop:1 white); }
QCheckBox::indicator { width: 16px; height: 16px; border-radius: 3px; border: 2px solid #757575; background: white; }
QCheckBox::indicator:checked { border: 2px solid #1565C0; background: #1565C0; image: url(:/assets/icons/check.svg); }
QComboBox::drop-down { border: none; width: 30px; }
QComboBox::down-arrow { image: url(:/assets/icons/chevron_down.svg); width: 18px; height: 18px; }
QComboBox QAbstractItemView { background: white; border: 1px solid #BDBDBD; selection-background-color: rgba(21,101,192,38);
              selection-color: black; outline: none; }
QDialog { background: white; }
QPushButton[role="textDanger"] { color: #C62828; font-weight: 600; }
QToolButton[role="moreButton"]::menu-indicator { image: none; width: 0; }
QScrollArea[role="transparent"], QScrollArea[role="transparent"] > QWidget > QWidget, QListView[role="transparent"] {
              background: transparent; }
QScrollArea[role="transparentArea"] { background: transparent; }
QFrame[role="divider"] { color: #E0E0E0; }
QLabel[role="secondaryText"] { color: #757575; }
QLabel[role="hintText"] { color: #757575; font-size: 11pt; }
QLabel[role="emptyState"] { color: #757575; font-size: 12pt; }
QLabel[role="emptyStateLarge"] { color: #757575; font-size: 13pt; }
QLabel[role="emptyTitle"] { color: #424242; font-size: 14pt; }
QLabel[role="bodyText"] { color: #424242; font-size: 12pt; }
QLabel[role="footnote"] { color: #9E9E9E; font-size: 10pt; }
QLabel[role="errorText"] { color: #C62828; }
QLabel[role="errorState"] { color: #C62828; font-size: 13pt; }
QLabel[role="strong"] { font-weight: bold; }
QLabel[role="title"] { font-size: 16pt; font-weight: bold; }
QLabel[role="heading"] { font-size: 14pt; font-weight: bold; }
QLabel[role="primaryTitle"] { color: #1565C0; font-size: 15pt; font-weight: bold; }
QLabel[role="itemTitle"] { color: #212121; font-size: 12pt; font-weight: 600; }
QLabel[role="numberBadge"], QFrame[role="card"] QLabel[role="numberBadge"] { background: #1565C0; color: white;
              border-radius: 14px; font-weight: bold; }
)");
}

// A widget holds one role at a time, a new one replacing the old, and the text must equal the one
// in the selector. The cost grows with the number of descendants, so a role is cheapest on a fresh
// widget: there the loop skips everything and only the property is written.
void setRole(QWidget *widget, const char *role)
{
    widget->setProperty("role", QString::fromLatin1(role));
    // Selectors on a dynamic property are matched when a widget is polished:
    // polish again the widget and what it holds (QScrollArea[role=...] >
    // QWidget > QWidget reaches the content), as a style sheet of its own would.
    // One not polished yet matches the role at its first polish, which also
    // drops the rules the style may have cached for it: polishing it now
    // would only make each later move into a new parent polish it again.
    QList<QWidget *> widgets = widget->findChildren<QWidget *>();
    // findChildren() searches all depths but leaves out the widget itself, the very one whose role
    // changed. It goes in front, so a container is polished before its content.
    widgets.prepend(widget);
    for (QWidget *w : widgets) {
        if (!w->testAttribute(Qt::WA_WState_Polished))
            continue;
        // Polishing alone could reuse the rules cached for the old role, so unpolish() has to come
        // first. Each widget is asked for its style, as one in the subtree may have its own.
        w->style()->unpolish(w);
        w->style()->polish(w);
    }
    // Only schedules the repaint, so several roles set in one turn of the event loop normally end
    // in a single paint.
    widget->update();
}

// Where the sheet names a property it has the last word; palette and font fill in what it leaves
// open, such as the selected text of a line edit.
void light(QApplication &app)
{
    // Fusion comes with Qt and takes its colours from the palette, so the look doesn't hang on the
    // desktop's native style. The application takes ownership of the style object.
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // A copy, taken once the style is in place: roles not set below keep their current colours,
    // and the application sees the changes only at setPalette().
    QPalette p = app.palette();
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Button, Qt::white);
    p.setColor(QPalette::Highlight, primary);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, primary);
    // Same value as `text`. Without a group, setColor() writes the active, inactive and disabled
    // groups alike, so the palette doesn't grey disabled text; the grey of disabled buttons comes
    // from the sheet.
    p.setColor(QPalette::WindowText, QColor(0x21, 0x21, 0x21));
    p.setColor(QPalette::Text, QColor(0x21, 0x21, 0x21));
    app.setPalette(p);
    QFont f = app.font();
    // Tried in order: a machine without Roboto falls back to Noto Sans, then to DejaVu Sans.
    f.setFamilies({QStringLiteral("Roboto"), QStringLiteral("Noto Sans"), QStringLiteral("DejaVu Sans")});
    // The size of text for which no rule gives a font-size.
    f.setPointSizeF(11);
    app.setFont(f);
    // Widgets that already exist are polished again here, so coming last it meets the final
    // palette and font.
    app.setStyleSheet(styleSheet());
}

} // namespace AppTheme
