#pragma once
// Pieces the contracts panes share: the search field with its clear
// button, the round "+" that floats over a pane, the loading page and the
// emptying of a list of cards.
#include <QString>

class QLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace Contracte {
// A search icon in front and, while it holds text, a clear button (named `clearName`) behind.
void dressSearch(QLineEdit *field, const QString &name, const QString &placeholder, const QString &clearName);
// The round add button over `pane` (placed by the pane's resize).
QPushButton *floatingAdd(QWidget *pane, const QString &name, const QString &tooltip);
// Moves the floating button to the pane's lower right corner.
void placeFloating(QWidget *pane, QPushButton *button);
// A progress circle in the middle.
QWidget *loadingPage();
// Takes every widget out of the layout; they go at once from view.
void clearCards(QLayout *layout);
} // namespace Contracte
