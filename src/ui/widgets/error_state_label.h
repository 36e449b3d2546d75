#pragma once
// What a screen shows in place of its content when its load failed: the
// failure's text, centred and wrapping, in the theme's error-state look.
#include <QString>

class QLabel;

QLabel *errorStateLabel(const QString &objectName);
