// The route table's parameters, the redirect with its account-kind guard,
// and navigation with the refresh on sign-in and sign-out.
#include "core/session/app_context.h"
#include "gui_fixture.h"
#include "test_env.h"
#include "ui/frame/placeholder_screen.h"
#include "ui/router.h"
#include "settle_wait.h"

#include <QStackedWidget>
#include <QTest>

namespace {
// Builds the session a data row names. An empty kind gives no session, so it stands for signed
// out. "cadre" and "elev" set the account type. Any other word leaves `userType` at its default
// and goes through `velatro3ModFromName`, so "cantina" becomes a session told apart by its mode
// alone. A new account type needs its own branch here, or its name would be read as a mode.
std::optional<UserSession> sessionOf(const QString &kind)
{
    if (kind.isEmpty())
        return std::nullopt;
    UserSession s;
    if (kind == QLatin1String("cadre"))
        s.userType = UserType::cadre;
    else if (kind == QLatin1String("elev"))
        s.userType = UserType::elev;
    else
        s.mod = velatro3ModFromName(kind);
    return s;
}
} // namespace

// The tests come in two layers. The data-driven ones call `Routes` and `RouteArgs` directly with a
// location, and a session made by `sessionOf` where one matters, so they need no window. The later
// ones build a `GuiFixture` and look at what the live router does on sign-in, sign-out, push, pop
// and screen registration. The expected paths in the tables are literals, so a renamed route has
// to be changed here too.
class TestRouter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestEnv::init(); }

    // Pins the size and both ends of the table, so adding or dropping a route means changing the
    // count here. The order matters as well: "templates" would also fit the `:id` placeholder, and
    // an editor opened for it would get id 0, since text that is no number parses to 0.
    void tableHasEveryRouteInOrder()
    {
        const QList<RouteDef> &t = Routes::table();
        QCOMPARE(t.size(), 36);
        QCOMPARE(t.first().pattern, QStringLiteral("/login"));
        QCOMPARE(t.last().pattern, QStringLiteral("/elev"));
        // The two fixed sub-paths stand before the editor's pattern.
        auto index = [&](const char *p) {
            for (int i = 0; i < t.size(); ++i)
                if (t[i].pattern == QLatin1String(p))
                    return i;
            return -1;
        };
        QVERIFY(index("/foi-matricole/templates") < index("/foi-matricole/:id"));
        QVERIFY(index("/foi-matricole/baza-proprie") < index("/foi-matricole/:id"));
    }

    // An empty pattern means that no route may match. The query takes no part in the choice:
    // "/foi-matricole/baza-proprie?x=1" still finds the fixed path. A placeholder needs at least
    // one character, so "/lucrari/5" matches "/lucrari/:id" while "/lucrari/" matches nothing.
    void matchPicksRoute_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("templates") << "/foi-matricole/templates"
                                   << "/foi-matricole/templates";
        QTest::newRow("baza") << "/foi-matricole/baza-proprie?x=1"
                              << "/foi-matricole/baza-proprie";
        QTest::newRow("editor") << "/foi-matricole/12?nivel=lic"
                                << "/foi-matricole/:id";
        QTest::newRow("lucrare") << "/lucrari/5"
                                 << "/lucrari/:id";
        QTest::newRow("detalii") << "/secretariat-cadre/detalii?cnp=1"
                                 << "/secretariat-cadre/detalii";
        QTest::newRow("none") << "/"
                              << "";
        QTest::newRow("unknown") << "/nimic"
                                 << "";
        QTest::newRow("empty id") << "/lucrari/"
                                  << "";
    }
    void matchPicksRoute()
    {
        QFETCH(QString, location);
        QFETCH(QString, pattern);
        const auto m = Routes::match(location);
        // A missing match is turned into an empty string before the comparison, which lets the
        // rows without a route share this one check. The conditional also keeps `m` from being
        // dereferenced when it is empty.
        QCOMPARE(m ? m->route->pattern : QString(), pattern);
    }

    // The rows fix the fallback of each parameter. The level is compared with case, so "LIC" falls
    // back to "gim" just as a missing one does. The two flags lean opposite ways: `autoPdf` is off
    // unless the value is exactly "1", so "true" leaves it off, while `cuXIII` stays on for a
    // missing or empty value and "0" turns it off.
    void foaieMatricolaArguments_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("nivel");
        QTest::addColumn<bool>("autoPdf");
        QTest::addColumn<bool>("cuXIII");
        // The id is wrapped in `qint64` because Qt Test checks the type of the streamed value
        // against the column and aborts on a plain `int`.
        QTest::newRow("bare") << "/foi-matricole/12" << qint64(12) << "gim" << false << true;
        QTest::newRow("all set") << "/foi-matricole/12?nivel=primar&pdf=1&xiii=0" << qint64(12) << "primar" << true << false;
        QTest::newRow("id not a number") << "/foi-matricole/abc?nivel=lic" << qint64(0) << "lic" << false << true;
        QTest::newRow("combinat") << "/foi-matricole/3?nivel=combinat" << qint64(3) << "combinat" << false << true;
        QTest::newRow("unknown level") << "/foi-matricole/3?nivel=LIC" << qint64(3) << "gim" << false << true;
        QTest::newRow("pdf not exactly 1") << "/foi-matricole/3?pdf=true&xiii=1" << qint64(3) << "gim" << false << true;
        QTest::newRow("xiii empty") << "/foi-matricole/3?xiii=" << qint64(3) << "gim" << false << true;
        QTest::newRow("id with sign") << "/foi-matricole/+7" << qint64(7) << "gim" << false << true;
        // The whole segment has to be a number. "7x" gives 0 and not 7, whereas "+7" in the row
        // above is read as 7.
        QTest::newRow("id half number") << "/foi-matricole/7x" << qint64(0) << "gim" << false << true;
    }
    // `QTEST` fetches the expected value from the column named in its second argument, which is
    // why just the location is fetched by hand. Those names must stay equal to the ones given to
    // `addColumn`.
    void foaieMatricolaArguments()
    {
        QFETCH(QString, location);
        const auto m = Routes::match(location);
        QVERIFY(m);
        const RouteArgs::FoaieMatricola a = RouteArgs::foaieMatricola(*m);
        QTEST(a.id, "id");
        QTEST(a.nivel, "nivel");
        QTEST(a.autoPdf, "autoPdf");
        QTEST(a.cuXIII, "cuXIII");
    }

    // `hasExtra` is a column of its own because an empty map and no map at all are different
    // inputs to `match`, and the map column cannot express the second.
    void extraObjectArguments_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QVariantMap>("extra");
        QTest::addColumn<bool>("hasExtra");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("titlu");
        QTest::addColumn<bool>("readonly");
        QTest::newRow("incadrare without extra") << "/incadrare" << QVariantMap() << false << "incadrare"
                                                 << "" << false;
        QTest::newRow("incadrare fisa") << "/incadrare" << QVariantMap{{"tip", "incadrare_fisa"}} << true << "incadrare_fisa"
                                        << "" << false;
        // An extra object that lacks the key acts like no extra object: the type falls back to
        // "incadrare".
        QTest::newRow("incadrare without tip") << "/incadrare" << QVariantMap{{"x", 1}} << true << "incadrare"
                                               << "" << false;
        QTest::newRow("lucrare") << "/lucrari/9" << QVariantMap{{"titlu", "Plan"}, {"readonly", true}} << true << "incadrare"
                                 << "Plan" << true;
        // Values of the wrong type are dropped, not converted. `QVariant` could turn the number 5
        // into "5" and the text "true" into a true flag, but the expected results are an empty
        // title and false.
        QTest::newRow("lucrare wrong types") << "/lucrari/9" << QVariantMap{{"titlu", 5}, {"readonly", "true"}} << true << "incadrare"
                                             << "" << false;
    }
    // Both readers run on every row, whichever route matched. So the "/lucrari/9" rows also show
    // `incadrareTip` falling back, and the "/incadrare" rows show `lucrare` giving an empty title
    // and a false flag.
    void extraObjectArguments()
    {
        QFETCH(QString, location);
        QFETCH(QVariantMap, extra);
        QFETCH(bool, hasExtra);
        const auto m = Routes::match(location, hasExtra ? std::optional<QVariantMap>(extra) : std::nullopt);
        QVERIFY(m);
        QTEST(RouteArgs::incadrareTip(*m), "tip");
        const RouteArgs::Lucrare l = RouteArgs::lucrare(*m);
        QTEST(l.titlu, "titlu");
        QTEST(l.readonly, "readonly");
    }

    // The query must be split into its parts before they are percent-decoded. In
    // "Vasilescu%20Ana%20%26%20Co" the %26 is an ampersand inside the name; decoded first, it
    // would end the value after "Ana ". The diacritics row decodes UTF-8 byte pairs, %C8%98 giving
    // one letter. Without a query both values are empty.
    void detaliiArguments_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("cnp");
        QTest::addColumn<QString>("nume");
        QTest::newRow("none") << "/secretariat-cadre/detalii"
                              << ""
                              << "";
        QTest::newRow("encoded name") << "/secretariat-portofoliu-elev/detalii?cnp=5090915040039&nume=Vasilescu%20Ana%20%26%20Co"
                                      << "5090915040039"
                                      << "Vasilescu Ana & Co";
        QTest::newRow("diacritics") << "/secretariat-cadre/detalii?cnp=1&nume=%C8%98tefan%20R%C4%83dulescu"
                                    << "1"
                                    << "Ștefan Rădulescu";
    }
    void detaliiArguments()
    {
        QFETCH(QString, location);
        const auto m = Routes::match(location);
        QVERIFY(m);
        QTEST(RouteArgs::cnp(*m), "cnp");
        QTEST(RouteArgs::nume(*m), "nume");
    }

    // Signed in or out, at which location, as which kind or mode.
    void redirectTable_data()
    {
        QTest::addColumn<QString>("kind"); // "" signed out; cadre, elev, or a secretariat mode
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("target"); // "" stays
        QTest::newRow("out at start") << ""
                                      << "/"
                                      << "/login";
        QTest::newRow("out at menu") << ""
                                     << "/meniu"
                                     << "/login";
        QTest::newRow("out at login") << ""
                                      << "/login"
                                      << "";
        // The query has to be ignored when the login is recognised. Were the whole text compared,
        // "/login?x=1" would count as another page and a signed-out user would be redirected from
        // the login to the login.
        QTest::newRow("out at login with query") << ""
                                                 << "/login?x=1"
                                                 << "";
        QTest::newRow("out at editor") << ""
                                       << "/foi-matricole/3?nivel=lic"
                                       << "/login";
        QTest::newRow("teacher at login") << "cadre"
                                          << "/login"
                                          << "/cadre";
        QTest::newRow("teacher at login with query") << "cadre"
                                                     << "/login?from=x"
                                                     << "/cadre";
        QTest::newRow("student at login") << "elev"
                                          << "/login"
                                          << "/elev";
        QTest::newRow("secretar at login") << "secretar"
                                           << "/login"
                                           << "/meniu";
        QTest::newRow("catalog at login") << "catalog"
                                          << "/login"
                                          << "/administrare-catalog";
        QTest::newRow("biblioteca at login") << "biblioteca"
                                             << "/login"
                                             << "/biblioteca";
        QTest::newRow("cantina at login") << "cantina"
                                          << "/login"
                                          << "/cantina";
        QTest::newRow("secretar in a group") << "secretar"
                                             << "/grup-administrare"
                                             << "";
        QTest::newRow("secretar in the editor") << "secretar"
                                                << "/foi-matricole/3"
                                                << "";
        // The mode decides here, not the account type: `sessionOf` gives "secretar" and "cantina"
        // the same type, yet the canteen is home to one and closed to the other.
        QTest::newRow("secretar at the canteen") << "secretar"
                                                 << "/cantina"
                                                 << "/meniu";
        QTest::newRow("teacher at menu") << "cadre"
                                         << "/meniu"
                                         << "/cadre";
        QTest::newRow("teacher at portfolio status") << "cadre"
                                                     << "/cadre-portofoliu-stadiu"
                                                     << "";
        QTest::newRow("student at teacher home") << "elev"
                                                 << "/cadre"
                                                 << "/elev";
        QTest::newRow("cantina at menu") << "cantina"
                                         << "/meniu"
                                         << "/cantina";
        QTest::newRow("cantina at its home") << "cantina"
                                             << "/cantina"
                                             << "";
        QTest::newRow("biblioteca at burse") << "biblioteca"
                                             << "/burse"
                                             << "/biblioteca";
        QTest::newRow("catalog at own account") << "catalog"
                                                << "/parole-acces"
                                                << "";
        QTest::newRow("catalog at groups") << "catalog"
                                           << "/grup-isj"
                                           << "/administrare-catalog";
        // "/" has no route of its own, as the "none" row of `matchPicksRoute` shows, so a
        // signed-in user is taken home.
        QTest::newRow("signed in at unknown") << "secretar"
                                              << "/"
                                              << "/meniu";
    }
    void redirectTable()
    {
        QFETCH(QString, kind);
        QFETCH(QString, location);
        QFETCH(QString, target);
        // `redirect` returns an empty optional when the user may stay; `value_or` maps that to the
        // empty target used in the table.
        QCOMPARE(Routes::redirect(sessionOf(kind), location).value_or(QString()), target);
    }

    void menuIsForSecretariatOnly_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("menu");
        // Without a session the answer is true. That does not open the menu to a signed-out user,
        // since `redirect` still sends "/meniu" to the login, as the "out at menu" row expects.
        QTest::newRow("nobody") << "" << true;
        QTest::newRow("secretar") << "secretar" << true;
        QTest::newRow("catalog") << "catalog" << false;
        QTest::newRow("biblioteca") << "biblioteca" << false;
        QTest::newRow("cantina") << "cantina" << false;
        QTest::newRow("cadre") << "cadre" << false;
    }
    void menuIsForSecretariatOnly()
    {
        QFETCH(QString, kind);
        QTEST(Routes::mayUseMenu(sessionOf(kind)), "menu");
    }

    // Follows one session through the live router: the login at start, the teacher's home after
    // sign-in, a refused module, and the login again after sign-out. The mode passed to
    // `loginDirect` is `secretar`, yet the user lands on "/cadre", so for a teacher the account
    // type outweighs the mode.
    void startsAtLoginAndFollowsTheSession()
    {
        GuiFixture f;
        QVERIFY(f.start());
        QCOMPARE(f.location(), QStringLiteral("/login"));
        QVERIFY(f.find(QStringLiteral("loginScreen")));
        // Signing in elsewhere than on the screen: the refresh moves the user home.
        QVERIFY(Async::waitFor(f.ctx().auth().loginDirect(QStringLiteral("1800101040017"), QStringLiteral("demo1234"),
                                                          QStringLiteral("bc"), UserType::cadre, Velatro3Mod::secretar)));
        QVERIFY(f.waitForLocation(QStringLiteral("/cadre")));
        // The teacher's module claims its home: no placeholder there.
        QVERIFY(f.router().currentScreen());
        // A null pointer would also pass this cast check, so it depends on the check above that
        // there is a screen.
        QVERIFY(!qobject_cast<PlaceholderScreen *>(f.router().currentScreen()));
        // A teacher may not open the secretariat's modules.
        f.open(QStringLiteral("/burse"));
        QCOMPARE(f.location(), QStringLiteral("/cadre"));
        Async::waitFor(f.ctx().auth().logout());
        QVERIFY(f.waitForLocation(QStringLiteral("/login")));
        // Signing out replaces the stack. A greater depth would leave the teacher's screens below
        // the login, within reach of a pop.
        QCOMPARE(f.router().depth(), 1);
    }

    void failedSignInStaysAtLogin()
    {
        GuiFixture f;
        QVERIFY(f.start());
        QVERIFY(!Async::waitFor(f.ctx().auth().loginDirect(QStringLiteral("secretar"), QStringLiteral("gresit"),
                                                           QStringLiteral("bc"), UserType::velatro3, Velatro3Mod::secretar)));
        // The location is already "/login" at this point, so comparing at once would prove
        // nothing. Letting the interface settle first gives a wrong, delayed navigation time to
        // show.
        QVERIFY(TestWait::settled(f));
        QCOMPARE(f.location(), QStringLiteral("/login"));
        QVERIFY(f.find(QStringLiteral("loginScreen")));
    }

    void pushAndPopKeepTheStack()
    {
        GuiFixture f;
        QVERIFY(f.start());
        QVERIFY(f.signInSecretar());
        f.push(QStringLiteral("/grup-isj"));
        f.push(QStringLiteral("/lucrari/4"), QVariantMap{{"titlu", "Raport"}});
        // The home screen reached by signing in counts as the first level, and the two pushes make
        // it 3.
        QCOMPARE(f.router().depth(), 3);
        QCOMPARE(f.location(), QStringLiteral("/lucrari/4"));
        QVERIFY(f.router().canPop());
        f.router().pop();
        QCOMPARE(f.location(), QStringLiteral("/grup-isj"));
        QVERIFY(f.find(QStringLiteral("meniuGrupScreen")));
        // `open` replaces the whole stack where `push` adds to it: with two levels left after the
        // pop, the depth drops to 1 and nothing can be popped.
        f.open(QStringLiteral("/burse"));
        QCOMPARE(f.router().depth(), 1);
        QVERIFY(!f.router().canPop());
    }

    void registeredFactoryReceivesTheParsedLocation()
    {
        GuiFixture f;
        QVERIFY(f.start());
        QVERIFY(f.signInSecretar());
        RouteArgs::FoaieMatricola got;
        // The factory gets the finished match, so a screen can take its arguments through
        // `RouteArgs` without parsing the address itself. The lambda keeps a reference to the
        // local `got`, so it must not be called once this test has returned.
        Router::registerScreen(QStringLiteral("/foi-matricole/:id"), [&got](AppContext &, const RouteMatch &m) {
            got = RouteArgs::foaieMatricola(m);
            auto *w = new QWidget;
            w->setObjectName(QStringLiteral("editorStandIn"));
            return w;
        });
        f.push(QStringLiteral("/foi-matricole/44?nivel=lic&pdf=1&xiii=0"));
        // Reset before the checks, because a failing `QVERIFY` returns from the test at once and
        // would skip it. The registration is static and would otherwise keep the reference to
        // `got` beyond this function.
        Router::registerScreen(QStringLiteral("/foi-matricole/:id"), nullptr);
        QVERIFY(f.find(QStringLiteral("editorStandIn")));
        QCOMPARE(got.id, qint64(44));
        QCOMPARE(got.nivel, QStringLiteral("lic"));
        QVERIFY(got.autoPdf);
        QVERIFY(!got.cuXIII);
    }

    void placeholderKeyKeepsAnotherModulesScreen()
    {
        GuiFixture f;
        // Whatever the install order, a key named only for its title keeps the screen.
        const QString base = QStringLiteral("/rapoarte-secretar");
        Router::registerSubScreen(base, QStringLiteral("probaEcran"), QStringLiteral("Proba"),
                                  [](AppContext &, const RouteMatch &) { return new QWidget; });
        // A null factory updates the title and leaves the registered screen alone. After this call
        // the key still has its screen, now under the title "Proba nouă".
        Router::registerSubScreen(base, QStringLiteral("probaEcran"), QStringLiteral("Proba nouă"), nullptr);
        QVERIFY(Router::hasSubScreen(base, QStringLiteral("probaEcran")));
        QCOMPARE(Router::subScreenTitle(base, QStringLiteral("probaEcran")), QStringLiteral("Proba nouă"));
        // The register of matriculation stays a screen although the report hub names its key too.
        QVERIFY(Router::hasSubScreen(base, QStringLiteral("registru_matricol")));
    }
};

// The `.moc` include that follows is needed because the `Q_OBJECT` class is defined in this source
// file and not in a header.
QTEST_MAIN(TestRouter)
#include "test_router.moc"
