// The module list as the application installs it: every route and pushed
// screen a module claims opens that screen, not the placeholder, for an
// account the route admits. The fixture installs the same list as `main`,
// so a screen missing from the application is missing here too.
#include "core/records/cadre_models.h"
#include "core/session/app_context.h"
#include "gui_fixture.h"
#include "modules/cadre/screens/catalog_dialogs.h"
#include "modules/contracte/screens/adrese_screens.h"
#include "modules/contracte/screens/contract_detail_screen.h"
#include "modules/contracte/screens/proces_verbal_screens.h"
#include "modules/elev/elev_models.h"
#include "modules/modules.h"
#include "test_env.h"
#include "ui/frame/placeholder_screen.h"
#include "ui/module_host.h"
#include "ui/router.h"
#include "ui/widgets/spinner.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <functional>
#include <QMainWindow>
#include <QTest>
#include <QTimer>

namespace {

// The records a pushed screen needs to open, by "route|key". A module that
// adds a pushed screen with records adds its row here.
QVariantMap sampleExtra(const QString &route, const QString &key)
{
    const ClassRoom c(11, QStringLiteral("a IX-a A"), 101, 2026, 4, 5011, 5);
    Student s;
    s.idEleviSiiir = 501;
    s.nume = QStringLiteral("Vasilescu");
    s.prenume = QStringLiteral("Ana");
    const QString id = route + u'|' + key;
    if (id == QLatin1String("/cadre|clasa") || id == QLatin1String("/cadre|statistici"))
        return {{QStringLiteral("classRoom"), QVariant::fromValue(c)}};
    if (id == QLatin1String("/cadre|elev"))
        return {{QStringLiteral("classRoom"), QVariant::fromValue(c)}, {QStringLiteral("student"), QVariant::fromValue(s)}};
    if (id == QLatin1String("/elev|an_scolar")) {
        AnScolar an;
        an.idAnScolar = 7;
        an.anull = 2026;
        return {{QStringLiteral("anScolar"), QVariant::fromValue(an)}};
    }
    if (id == QLatin1String("/elev|carnet_pdf"))
        return {{QStringLiteral("bytes"), QByteArray("%PDF-1.4\n%%EOF\n")}, {QStringLiteral("nume"), QStringLiteral("x")}};
    if (id == QLatin1String("/certificate-competente|cap3"))
        return {{QStringLiteral("subtip"), QStringLiteral("strain")}};
    if (id == QLatin1String("/diplome-bac|layout"))
        return {{QStringLiteral("row"), QByteArray(R"({"id":1,"nume":"Pop","prenume":"Ana"})")}};
    if (id == QLatin1String("/diplome-bac|print"))
        return {{QStringLiteral("row"), QByteArray(R"({"id":1,"nume":"Pop","prenume":"Ana"})")}};
    if (id == QLatin1String("/certificate-competente|cert_lista"))
        return {{QStringLiteral("categorie"), QStringLiteral("lingvistic")}};
    if (id == QLatin1String("/certificate-competente|cert_print"))
        return {{QStringLiteral("row"), QByteArray(R"({"id":1,"nume":"Pop","prenume":"Ana"})")},
                {QStringLiteral("subtip"), QStringLiteral("oral_ro")}};
    if (id == QLatin1String("/certificate-competente|atestat_print"))
        return {{QStringLiteral("row"), QByteArray(R"({"id":11,"nume":"Iordache","prenume":"Bogdan"})")}};
    if (id == QLatin1String("/cadre|chestionar_detaliu"))
        return {{QStringLiteral("chestionarId"), QVariant::fromValue(qint64(201))}};
    if (id == QLatin1String("/cadre|lansare_rezultate"))
        return {{QStringLiteral("trimitereId"), QVariant::fromValue(qint64(302))},
                {QStringLiteral("tipChestionar"), QStringLiteral("test_cunostinte")}};
    if (id == QLatin1String("/cadre|lansare_pdf"))
        return {{QStringLiteral("path"), QStringLiteral("/nonexistent/centralizator.pdf")},
                {QStringLiteral("title"), QStringLiteral("x")}};
    if (id == QLatin1String("/cadre|portofoliu_wizard"))
        return {{QStringLiteral("tip"), QStringLiteral("fisa_progres")},
                {QStringLiteral("denumire"), QStringLiteral("Fișă progres individual")}};
    if (id == QLatin1String("/cadre|portofoliu_wizard_schema"))
        return {{QStringLiteral("tip"), QStringLiteral("fisa_autoevaluare")},
                {QStringLiteral("denumire"), QStringLiteral("Fișă de autoevaluare anuală")},
                {QStringLiteral("schema"), QStringLiteral("{}")}};
    if (id == QLatin1String("/biblioteca|fisiere"))
        return {{QStringLiteral("idTitlu"), QVariant::fromValue<qint64>(1)}, {QStringLiteral("titlu"), QStringLiteral("x")}};
    if (id.endsWith(QLatin1String("|forum_tema")))
        return {{QStringLiteral("idTema"), QVariant::fromValue<qint64>(1)}};
    if (id.endsWith(QLatin1String("|forum_imagine")))
        return {{QStringLiteral("adresaImagine"), QStringLiteral("/cataloage/api/forum_fisier.php?id=2")}};
    if (id == QLatin1String("/cadre|forum_participanti"))
        return {{QStringLiteral("idTema"), QVariant::fromValue<qint64>(1)}};
    if (id == QLatin1String("/cadre|pdf"))
        return {{QStringLiteral("bytes"), QByteArray("%PDF-1.4\n%%EOF\n")}, {QStringLiteral("title"), QStringLiteral("x")}};
    if (id == QLatin1String("/contracte|contract") || id == QLatin1String("/contracte|genereaza_document")) {
        Contracte::Contract contract;
        contract.id = 101;
        contract.titlu = QStringLiteral("Contract de probă");
        contract.dataInceput = QStringLiteral("2026-09-01");
        return {{QStringLiteral("contract"), QVariant::fromValue(contract)}};
    }
    if (id == QLatin1String("/contracte|contract_previzualizare")) {
        Contracte::PrevizualizareArgs args;
        args.contract.id = 101;
        args.contract.numarContract = QStringLiteral("1");
        args.contract.dataInceput = QStringLiteral("2026-09-01");
        return {{QStringLiteral("previzualizare"), QVariant::fromValue(args)}};
    }
    if (id == QLatin1String("/contracte|adresa")) {
        Contracte::Adresa a;
        a.id = 1;
        return {{QStringLiteral("adresa"), QVariant::fromValue(a)}};
    }
    if (id == QLatin1String("/contracte|adresa_previzualizare")) {
        Contracte::PrevizualizareAdresaArgs args;
        args.adresa.id = 1;
        args.adresa.numarAdresa = QStringLiteral("12/2026");
        return {{QStringLiteral("previzualizare"), QVariant::fromValue(args)}};
    }
    if (id == QLatin1String("/contracte|proces_verbal")) {
        Contracte::ProcesVerbal pv;
        pv.id = 301;
        return {{QStringLiteral("pv"), QVariant::fromValue(pv)}};
    }
    if (id == QLatin1String("/contracte|proces_verbal_previzualizare")) {
        Contracte::PrevizualizarePvArgs args;
        args.pv.id = 301;
        args.pv.numarPv = QStringLiteral("PV-1/2026");
        return {{QStringLiteral("previzualizare"), QVariant::fromValue(args)}};
    }
    if (id == QLatin1String("/condica-admin|pdf"))
        return {{QStringLiteral("bytes"), QByteArray("%PDF-1.4\n%%EOF\n")}, {QStringLiteral("title"), QStringLiteral("x")}};
    if (id == QLatin1String("/cantina|componenta_preturi"))
        return {{QStringLiteral("id_componenta"), qlonglong(1)}, {QStringLiteral("denumire"), QStringLiteral("Supă de legume")}};
    return {};
}

const RouteDef *routeOf(const QString &pattern)
{
    for (const RouteDef &d : Routes::table()) {
        if (d.pattern == pattern)
            return &d;
    }
    return nullptr;
}

// Signs in an account the audience admits; false for the signed-out routes.
bool signInFor(GuiFixture &f, unsigned audience)
{
    if (audience & AudSecretar)
        return f.signInSecretar(Velatro3Mod::secretar);
    if (audience & AudCatalog)
        return f.signInSecretar(Velatro3Mod::catalog);
    if (audience & AudBiblioteca)
        return f.signInSecretar(Velatro3Mod::biblioteca);
    if (audience & AudCantina)
        return f.signInSecretar(Velatro3Mod::cantina);
    if (audience & AudCadre)
        return f.signIn(UserType::cadre, QStringLiteral("1800101040017"));
    return f.signIn(UserType::elev, QStringLiteral("5090915040039"));
}

// Opens a claimed route (or pushes its screen) for an account it admits.
bool openClaimed(GuiFixture &f, const QString &route, const QString &key)
{
    const RouteDef *def = routeOf(route);
    if (!def || !f.start())
        return false;
    if (def->audience != AudAll && !signInFor(f, def->audience))
        return false;
    if (key.isEmpty()) {
        if (def->audience != AudAll)
            f.open(route);
    } else {
        f.router().pushScreen(route, key, sampleExtra(route, key));
        QApplication::processEvents();
    }
    return true;
}

// Whether the screen is done loading: no request arrived during a few turns
// of the event loop and no spinner turns.
bool settled(GuiFixture &f)
{
    const auto spinning = [] {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            for (Spinner *s : top->findChildren<Spinner *>()) {
                if (GuiFixture::isShown(s))
                    return true;
            }
        }
        return false;
    };
    qsizetype seen = -1;
    int quiet = 0;
    // Four passes of QTest's wait, each with its 10 ms nap, are the quiet
    // time: looked at after every event, four quiet looks can pass in no
    // time at all, before the screen has even asked.
    return QTest::qWaitFor(
        [&] {
            const qsizetype n = f.server().requests().size();
            quiet = n == seen && !spinning() ? quiet + 1 : 0;
            seen = n;
            return quiet >= 4;
        },
        5000);
}

// With VELATRO_SCREEN_DUMP set to a folder, each loaded screen leaves there
// its widget tree (kind, name, place, texts, role, font) and a picture of the
// window at 1366x768: two runs of the suite, before and after a change that
// should not show, can be compared file by file.
void dumpScreen(GuiFixture &f, const QString &route, const QString &key)
{
    const QString dir = qEnvironmentVariable("VELATRO_SCREEN_DUMP");
    if (dir.isEmpty())
        return;
    QString name = route + u'_' + key;
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")), QStringLiteral("_"));
    f.window().resize(1366, 768);
    QApplication::processEvents();
    QString tree;
    const std::function<void(QWidget *, int)> walk = [&](QWidget *w, int depth) {
        if (!w->isVisible())
            return;
        QString texts;
        if (auto *l = qobject_cast<QLabel *>(w))
            texts = l->text();
        else if (auto *b = qobject_cast<QAbstractButton *>(w))
            texts = b->text();
        else if (auto *e = qobject_cast<QLineEdit *>(w))
            texts = e->text() + u'|' + e->placeholderText();
        else if (auto *c = qobject_cast<QComboBox *>(w))
            texts = c->currentText();
        const QRect g = w->geometry();
        tree += QStringLiteral("%1%2 #%3 [%4,%5 %6x%7] role=%8 font=%9%10 sheet=%11 \"%12\"\n")
                    .arg(QString(depth * 2, u' '), QString::fromLatin1(w->metaObject()->className()), w->objectName())
                    .arg(g.x())
                    .arg(g.y())
                    .arg(g.width())
                    .arg(g.height())
                    .arg(w->property("role").toString())
                    .arg(w->font().pointSizeF())
                    .arg(w->font().bold() ? QStringLiteral("b") : QString())
                    .arg(qHash(w->styleSheet()))
                    .arg(texts.left(80).replace(u'\n', u' '));
        for (QObject *c : w->children()) {
            if (auto *cw = qobject_cast<QWidget *>(c); cw && !cw->isWindow())
                walk(cw, depth + 1);
        }
    };
    walk(&f.window(), 0);
    QFile out(dir + u'/' + name + QStringLiteral(".txt"));
    if (out.open(QIODevice::WriteOnly))
        out.write(tree.toUtf8());
    f.window().grab().save(dir + u'/' + name + QStringLiteral(".png"));
}

// A control a user reaches (by Tab, or a button by the pointer) without a
// name on the accessibility bus: a screen reader would say only its kind.
QStringList unnamedControls()
{
    QStringList out;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        for (QWidget *w : top->findChildren<QWidget *>()) {
            if (!GuiFixture::isShown(w) || w->focusProxy())
                continue;
            const bool reached = (w->focusPolicy() & Qt::TabFocus) || qobject_cast<QAbstractButton *>(w);
            if (!reached)
                continue;
            // The text field inside a drop-down or number field is the
            // outer control's.
            QWidget *p = w->parentWidget();
            if (p && (qobject_cast<QComboBox *>(p) || qobject_cast<QAbstractSpinBox *>(p)))
                continue;
            QAccessibleInterface *i = QAccessible::queryAccessibleInterface(w);
            if (i && !i->text(QAccessible::Name).trimmed().isEmpty())
                continue;
            out << QStringLiteral("%1 \"%2\" in %3")
                       .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(),
                            p ? p->objectName() + u'/' + QString::fromLatin1(p->metaObject()->className()) : QString());
        }
    }
    return out;
}

// One row per route and pushed screen a module claims.
void screenRows()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("key");
    // A fixture of its own lists what the application installs.
    GuiFixture f;
    for (const ModuleHost::Entry &e : f.modules().entries()) {
        QVERIFY2(routeOf(e.route), qPrintable(e.module + QStringLiteral(": no route ") + e.route));
        if (e.claimed)
            QTest::newRow(qPrintable(e.module + u' ' + e.route + u' ' + e.key)) << e.route << e.key;
    }
}
} // namespace

class TestModules : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestEnv::init(); }

    void everyModuleInstallsSomething()
    {
        GuiFixture f;
        QStringList seen;
        for (const ModuleHost::Entry &e : f.modules().entries())
            seen << e.module;
        for (const ModuleEntry &m : moduleList())
            QVERIFY2(seen.contains(m.name), qPrintable(m.name));
    }

    void claimedScreens_data() { screenRows(); }
    void everyControlIsNamed_data() { screenRows(); }

    // Every screen of the module list, loaded: each control on it has a name.
    void everyControlIsNamed()
    {
        QFETCH(QString, route);
        QFETCH(QString, key);
        GuiFixture f;
        QVERIFY(openClaimed(f, route, key));
        QVERIFY(settled(f));
        dumpScreen(f, route, key);
        const QStringList unnamed = unnamedControls();
        QVERIFY2(unnamed.isEmpty(), qPrintable(f.location() + QStringLiteral(": ") + unnamed.join(QStringLiteral("; "))));
    }

    void claimedScreens()
    {
        QFETCH(QString, route);
        QFETCH(QString, key);
        GuiFixture f;
        QVERIFY(openClaimed(f, route, key));
        QWidget *top = f.router().currentScreen();
        QVERIFY(top);
        QVERIFY2(!qobject_cast<PlaceholderScreen *>(top),
                 qPrintable(QStringLiteral("placeholder at ") + f.location()
                            + QStringLiteral(" (records for the screen belong in sampleExtra)")));
    }

    // Dialogs name their fields too: the grade dialog's two drop-downs by
    // the labels over them; the sign-in's eye button says what it does.
    void dialogAndSignInControlsAreNamed()
    {
        GuiFixture f;
        QVERIFY(f.start());
        Subject subject;
        subject.idDisciplina = 1;
        subject.numeDisciplina = QStringLiteral("Matematică");
        GradeValue nine;
        nine.idNota = 10;
        nine.nota = QStringLiteral("9");
        GradeDialog d(false, QList<Subject>{subject}, QList<GradeValue>{nine}, &f.window());
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(unnamedControls(), QStringList());
        const auto nameOf = [](QWidget *w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); };
        QCOMPARE(nameOf(d.findChild<QComboBox *>(QStringLiteral("gradeSubject"))), QStringLiteral("Disciplină"));
        QCOMPARE(nameOf(d.findChild<QComboBox *>(QStringLiteral("gradeValue"))), QStringLiteral("Nota"));
        d.close();
        auto *eye = f.find<QAbstractButton>(QStringLiteral("passwordEye"));
        QVERIFY(eye);
        QCOMPARE(nameOf(eye), QStringLiteral("Arată parola"));
        eye->click();
        QCOMPARE(nameOf(eye), QStringLiteral("Ascunde parola"));
    }

    // A pushed screen is guarded by its base route's audience: the
    // secretariat does not reach the teacher's class screen.
    void pushedScreensKeepTheirBaseRoutesAudience()
    {
        GuiFixture f;
        QVERIFY(f.start());
        QVERIFY(f.signInSecretar());
        f.router().pushScreen(QStringLiteral("/cadre"), QStringLiteral("clasa"),
                              sampleExtra(QStringLiteral("/cadre"), QStringLiteral("clasa")));
        QApplication::processEvents();
        QCOMPARE(f.location(), Routes::meniu);
        QCOMPARE(f.router().depth(), 1);
    }
};

QTEST_MAIN(TestModules)
#include "test_modules.moc"
