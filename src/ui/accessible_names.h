#pragma once
// Names on the accessibility bus for the controls a screen builds without
// one, so that a screen reader says what a control is for and not only its
// kind ("button"). Applied by the desktop habits to every control as it is
// first shown: an icon-only button is named by its tooltip, a field by its
// hint or the label before it, a scrolling page by its screen's title, a
// card by its texts. A name a screen sets itself always wins.
#include <QString>

class QWidget;

namespace AccessibleNames {
// Registers the kit's own accessible kinds (a tap card is a button).
void install();
// Gives `w` a name when it reaches the user without one.
void name(QWidget *w);
// The texts of the shown labels inside `w`, in order, joined by ", ".
QString labelsOf(const QWidget *w);
} // namespace AccessibleNames
