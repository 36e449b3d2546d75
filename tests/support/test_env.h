#pragma once
// Common set-up of the test executables: application names, settings in a
// private temporary folder, and a way to run a coroutine to its end.
#include "core/async.h"

#include <QCoroTask>
#include <QString>
#include <QTemporaryDir>

namespace TestEnv {
// Call first in initTestCase(): settings go to a fresh temporary folder.
void init();
// init() unless it already ran in this process: a fixture calls it, so no
// test writes into the real home folder (settings, Downloads, Documents).
void ensure();
QString settingsDir();
// Removes every stored setting.
void clearSettings();
} // namespace TestEnv

// Runs the task's event loop until it finishes and gives its value (or rethrows).
template<typename T>
T await(QCoro::Task<T> &&task)
{
    return Async::waitFor(std::move(task));
}

// The user-facing text of the failure the task ends with; empty when it succeeds.
#include "core/net/api_errors.h"
template<typename T>
QString failureOf(QCoro::Task<T> &&task)
{
    try {
        Async::waitFor(std::move(task));
    } catch (const std::exception &e) {
        return errorMessage(e);
    }
    return QString();
}

// Readable QCOMPARE output for the session enumerations.
#include "core/session/user_session.h"
#include <QTest>
namespace QTest {
template<>
inline char *toString(const UserType &t)
{
    return qstrdup(::describe(t).toUtf8().constData());
}
template<>
inline char *toString(const Velatro3Mod &m)
{
    return qstrdup(::describe(m).toUtf8().constData());
}
} // namespace QTest
