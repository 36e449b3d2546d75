#pragma once
// Base of the watchable holders: one signal that says the state changed.
#include <QObject>

class LoadingNotifier : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
Q_SIGNALS:
    void changed();
};
