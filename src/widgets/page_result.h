#pragma once
// A pushed screen handing a value back to the screen that opened it (a
// wizard's "done", a chosen code). The opener pushes through here with what
// to do with the value; the pushed screen closes through finish(). A screen
// closed any other way (back, Esc) hands back nothing. Nothing is handed to
// an opener that is gone.
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <optional>

class QObject;
class QWidget;

namespace PageResult {
using Handler = std::function<void(std::optional<QVariant>)>;

// Pushes `location` on the router; `onClose` runs (on the opener, after the
// pushed screen is gone) with the value, or none.
void push(QObject *opener, const QString &location, QVariantMap extra, Handler onClose);
// The same for a screen pushed under `key` on top of `baseRoute`.
void pushScreen(QObject *opener, const QString &baseRoute, const QString &key, QVariantMap extra, Handler onClose);
// Closes `screen` (the top of the router) with `value`.
void finish(QWidget *screen, const QVariant &value);
} // namespace PageResult
