#pragma once
// Label helpers shared by the screens: a label that shows its text as plain
// text (never as markup from the server), and a font that draws emoji in
// colour.
#include <QFont>
#include <QString>

class QLabel;

// A plain-text label with an optional style sheet and object name.
QLabel *plainLabel(const QString &text, const QString &style = QString(), const QString &name = QString());
// The text in place of an empty list or tab: plain, centred, wrapped, in
// the theme's empty-state look.
QLabel *emptyStateLabel(const QString &text, const QString &name);
// What a screen shows in place of its content when its load failed: the
// failure's text (set later), centred and wrapping, in the theme's
// error-state look.
QLabel *errorStateLabel(const QString &objectName);
// A font that draws emoji in colour after the text's own family.
QFont emojiFont(const QFont &base, qreal pointSize = 0);
