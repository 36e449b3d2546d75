// F1 on the screens of the catalogue administration, the attendance
// registers, the statistics and the worksheets opens that screen's own help
// page (not the contents), signed in as their users on the sample platform;
// every such page says what the screen is for, its actions and its keys.
#include "gui_fixture.h"
#include "help_on_f1.h"

#include "core/session/app_context.h"
#include "ui/help_dialog.h"
#include "ui/router.h"
#include "event_wait.h"

#include <QApplication>
#include <QMainWindow>
#include <QTimer>

// Takes one screen per data row through the same steps: sign in on a fresh fixture, reach the
// route, push a further screen if the row names one, press F1, then check the help window's title
// and body. Pushed screens expect the same title as their base route, so the rows also check that
// a screen without a route of its own finds its area's help.
class TestHelpPages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void f1OpensTheScreensPage_data()
    {
        // Picks the account: true signs in with the catalogue module, false with the
        // secretariat's.
        QTest::addColumn<bool>("catalog");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("key"); // a screen pushed on the route
        QTest::addColumn<QString>("title");
        const QString adm = QStringLiteral("Ghid: Administrare catalog");
        const QString cond = QStringLiteral("Ghid: Condica de prezență");
        const QString stat = QStringLiteral("Ghid: Statistici la sfârșit de an");
        const QString lucr = QStringLiteral("Ghid: Lucrări");
        QTest::newRow("catalogue administration") << true << "/administrare-catalog"
                                                  << "" << adm;
        QTest::newRow("register printing") << false << "/condica"
                                           << "" << cond;
        QTest::newRow("register administration") << false << "/condica-admin"
                                                 << "" << cond;
        QTest::newRow("public holidays") << false << "/condica-admin"
                                         << "sarbatori" << cond;
        QTest::newRow("register situation") << false << "/condica-admin"
                                            << "situatie" << cond;
        QTest::newRow("absence wizard") << false << "/condica-admin"
                                        << "wizard" << cond;
        QTest::newRow("locations") << false << "/condica-locatii"
                                   << "" << cond;
        QTest::newRow("statistics") << false << "/situatii-statistice"
                                    << "" << stat;
        QTest::newRow("report-400 import") << false << "/import-stat400"
                                           << "" << stat;
        QTest::newRow("baccalaureate import") << false << "/import-bac"
                                              << "" << stat;
        QTest::newRow("worksheet list") << false << "/lucrari"
                                        << "" << lucr;
        // A full path, number included: the same string is opened and then compared with the
        // location.
        QTest::newRow("worksheet") << false << "/lucrari/31"
                                   << "" << lucr;
    }
    void f1OpensTheScreensPage()
    {
        QFETCH(bool, catalog);
        QFETCH(QString, route);
        QFETCH(QString, key);
        QFETCH(QString, title);
        GuiFixture f;
        QVERIFY(f.start() && f.signInSecretar(catalog ? Velatro3Mod::catalog : Velatro3Mod::secretar));
        // The selected id is read on the next line and handed to the pushed screens; read before
        // the selection is in place, it would not be above 0.
        QVERIFY(TestWait::until([&] { return f.ctx().anScolar().state().idSelectat > 0; }));
        const qint64 an = f.ctx().anScolar().state().idSelectat;
        // Skipped when sign-in has already landed on the route. The title goes along with each
        // route opened here, whichever screen it leads to.
        if (f.location() != route)
            f.open(route, QVariantMap{{QStringLiteral("titlu"), QStringLiteral("Situația burselor")}});
        QVERIFY(f.waitForLocation(route));
        // The three pushed screens get the same values: the selected id and a period from the
        // first to the last day of November.
        if (!key.isEmpty())
            QVERIFY(f.router().pushScreen(route, key,
                                          {{QStringLiteral("id_an_scolar"), an},
                                           {QStringLiteral("data_start"), QStringLiteral("2026-11-01")},
                                           {QStringLiteral("data_stop"), QStringLiteral("2026-11-30")}}));
        // With VELATRO_SHOTS_DIR set, the help window is saved as a picture named after the row,
        // spaces turned to underscores: "public holidays" gives help_public_holidays.png.
        const HelpOnF1::Shown help = HelpOnF1::press(f, [](QDialog *h) {
            if (const QString dir = qEnvironmentVariable("VELATRO_SHOTS_DIR"); !dir.isEmpty())
                h->grab().save(dir + QStringLiteral("/help_%1.png").arg(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_')));
        });
        // An empty title fails here by itself, before it can be reported as a mismatch.
        QVERIFY(!help.title.isEmpty());
        const QString &shownTitle = help.title;
        const QString &shownBody = help.body;
        QCOMPARE(shownTitle, title);
        // A body opening with "Cuprins" is the contents page; a failure prints the first 80
        // characters received.
        QVERIFY2(!shownBody.startsWith(QStringLiteral("Cuprins")), qPrintable(shownBody.left(80)));
        QVERIFY2(shownBody.contains(QStringLiteral("Taste")) && shownBody.contains(QStringLiteral("F1")),
                 qPrintable(shownBody.left(200)));
    }
};

QTEST_MAIN(TestHelpPages)
#include "test_help_pages.moc"
