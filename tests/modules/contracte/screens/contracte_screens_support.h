// What the contracts screen tests share: signing in and opening the module,
// a documents list opened from the dashboard, its cards and files read back.
#pragma once

#include "gui_fixture.h"
#include "modules/contracte/documente_lista.h"
#include "modules/contracte/screens/dashboard_screen.h"
#include "modules/contracte/screens/documente_lista_screen.h"
#include "event_wait.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTest>

namespace ContracteScreensTest {

// Signed in as `account` with the contracts dashboard shown.
inline bool openAs(GuiFixture &f, const QString &account = QStringLiteral("contracte"))
{
    if (!f.start() || !f.signIn(UserType::velatro3, account))
        return false;
    f.open(QStringLiteral("/contracte"));
    return TestWait::until([&] {
        return f.find<Contracte::DashboardScreen>(QStringLiteral("contracteDashboard")) != nullptr;
    });
}

// The documents list of dashboard entry `entry` (named `name`), loaded.
inline Contracte::DocumenteListScreen *openDocumentList(GuiFixture &f, int entry, const QString &name)
{
    f.find<Contracte::DashboardScreen>(QStringLiteral("contracteDashboard"))->select(entry);
    Contracte::DocumenteListScreen *s = nullptr;
    const bool came = TestWait::until([&] {
        s = f.find<Contracte::DocumenteListScreen>(name);
        return s && !s->seIncarca();
    });
    return came ? s : nullptr;
}

// The numbers of the rows now shown, in order.
inline QStringList numbers(Contracte::DocumenteListScreen *s)
{
    QStringList out;
    for (const Contracte::RandDocument &r : s->afisate())
        out << r.numar;
    return out;
}

// The card (`prefix` + its index) of the row numbered `numar`, as now shown.
inline QWidget *documentCard(GuiFixture &f, Contracte::DocumenteListScreen *s, const QString &prefix, const QString &numar)
{
    const int i = numbers(s).indexOf(numar);
    return i < 0 ? nullptr : f.find<QWidget>(prefix + QString::number(i));
}

inline QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace ContracteScreensTest
