#pragma once
// Shared steps of the teacher screen tests: sign the sample teacher in, reach
// a screen of the teacher's stack, find open dialogs, wait for conditions.
#include "core/session/app_context.h"
#include "event_wait.h"
#include "gui_fixture.h"
#include "modules/cadre/screens/cadre_common.h"
#include "test_env.h"
#include "ui/router.h"
#include "ui/widgets/message_bar.h"

#include <QApplication>
#include <QDialog>
#include <QTest>

namespace cadre_test {

inline const QString kTeacher = QStringLiteral("1800101040017");
inline const QString kEndpoint = QStringLiteral("/cataloage/api_cadre/api.php");
inline const QString kScripts = QStringLiteral("/cataloage/api_cadre/");

// The top screen of the router, as T.
template<typename T>
T *top(GuiFixture &f)
{
    return f.app() && f.app()->router() ? qobject_cast<T *>(f.router().currentScreen()) : nullptr;
}

template<typename T>
T *waitTop(GuiFixture &f, int timeoutMs = 5000)
{
    (void)TestWait::until([&] { return top<T>(f) != nullptr; }, timeoutMs);
    return top<T>(f);
}

inline bool signInTeacher(GuiFixture &f) { return f.start() && f.signIn(UserType::cadre, kTeacher); }

// An open dialog of this object name.
inline QDialog *dialog(const QString &name)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible() && d->objectName() == name)
            return d;
    }
    return nullptr;
}

inline QDialog *waitDialog(const QString &name, int timeoutMs = 5000)
{
    (void)TestWait::until([&] { return dialog(name) != nullptr; }, timeoutMs);
    return dialog(name);
}

template<typename T>
T *child(QWidget *parent, const QString &name)
{
    return parent ? parent->findChild<T *>(name) : nullptr;
}

inline bool waitBar(MessageBar *bar, const QString &text, int timeoutMs = 5000)
{
    return TestWait::until([&] { return bar->text() == text; }, timeoutMs);
}

// The message bar a saving dialog shows a refusal in, once it is there.
inline MessageBar *waitDialogBar(QWidget *dialog, int timeoutMs = 5000)
{
    MessageBar *bar = nullptr;
    (void)TestWait::until(
        [&] { return dialog && (bar = dialog->findChild<MessageBar *>(QStringLiteral("dialogMessage"))); }, timeoutMs);
    return bar;
}

// Requests of the server with this action and method.
inline int countOf(fake::Server &s, const QString &action, const QByteArray &method)
{
    int n = 0;
    for (const fake::Request &r : s.requests()) {
        if (r.action() == action && r.method == method)
            ++n;
    }
    return n;
}

inline const fake::Request *lastOf(fake::Server &s, const QString &action, const QByteArray &method)
{
    const fake::Request *found = nullptr;
    for (const fake::Request &r : s.requests()) {
        if (r.action() == action && r.method == method)
            found = &r;
    }
    return found;
}

inline bool waitRequest(fake::Server &s, const QString &action, const QByteArray &method, int atLeast = 1, int timeoutMs = 5000)
{
    return TestWait::until([&] { return countOf(s, action, method) >= atLeast; }, timeoutMs);
}

inline const fake::Request *lastOnPath(fake::Server &s, const QString &path)
{
    const fake::Request *found = nullptr;
    for (const fake::Request &r : s.requests()) {
        if (r.path == path)
            found = &r;
    }
    return found;
}

inline int countOnPath(fake::Server &s, const QString &path)
{
    int n = 0;
    for (const fake::Request &r : s.requests())
        n += r.path == path ? 1 : 0;
    return n;
}

// "a=1&b=2" of a request's query, in order.
inline QString queryText(const fake::Request &r) { return r.queryText(); }
inline QString bodyText(const fake::Request &r) { return r.bodyAsText(); }

} // namespace cadre_test
