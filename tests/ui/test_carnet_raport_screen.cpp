// The class record-book report against the sample platform: embedded in the
// class master's "Statistici" tab (the arguments found, the two reports'
// requests, summary, matrix headers, filters narrowing the detail) and with
// its own class picker as the secretariat; the tab's fallbacks and messages.
#include "test_cadre_support.h"

#include "core/providers/an_scolar_notifier.h"
#include "core/theme.h"
#include "screens/cadre/diriginte/diriginte_screen.h"
#include "screens/cadre/diriginte/diriginte_tabs.h"
#include "screens/rapoarte/carnet_raport_screen.h"
#include "widgets/status_view.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTableView>

using namespace cadre_test;
using Diriginte::StatisticiTab;

namespace {
const QString kReport = QStringLiteral("/cataloage/api/velatro3/catalog_pdf.php");

QString labelText(QWidget *w, const QString &name)
{
    auto *l = w ? w->findChild<QLabel *>(name) : nullptr;
    return l ? l->text() : QStringLiteral("<none>");
}

QString cell(QTableView *v, int r, int c, int role = Qt::DisplayRole)
{
    return v->model()->index(r, c).data(role).toString();
}

QString header(QTableView *v, int c) { return v->model()->headerData(c, Qt::Horizontal).toString(); }

// Signs the teacher in, opens the class master's screen on its statistics tab and returns the
// report inside it. Null as soon as a step fails, so a test needs just one check. The optional
// script runs after the sign-in and before the screen is opened, in time for its replies to answer
// the report's own requests.
CarnetRaportScreen *openStatistici(GuiFixture &f, const std::function<void()> &script = {})
{
    if (!signInTeacher(f))
        return nullptr;
    waitRequest(f.server(), QStringLiteral("classes"), "GET");
    // Gives what the sign-in set going time to settle; requests arriving after the log is cleared
    // would mix with those of the tab.
    QTest::qWait(200);
    if (script)
        script();
    f.server().clearRequests();
    Cadre::Nav::openModule(QStringLiteral("diriginte"));
    auto *s = waitTop<DiriginteScreen>(f);
    if (!s)
        return nullptr;
    // The index is checked by the cast that follows: a tab of another type gives null and ends the
    // helper here.
    s->setCurrentTab(7);
    auto *t = qobject_cast<StatisticiTab *>(s->currentTab());
    if (!t || !TestWait::until([t] { return !t->isLoading(); }))
        return nullptr;
    auto *r = t->findChild<CarnetRaportScreen *>();
    // The outcome is ignored on purpose: with an empty report scripted the rows never come, the
    // wait runs out, and the caller still gets the screen to look at.
    if (r)
        (void)TestWait::until([r] { return !r->dataLoading() && !r->rows().isEmpty(); });
    return r;
}

// The order matters when reading the rows of tinta_data: room(5011, 4, 8, 2021) is class 5011 in
// county 4, unit 8, year 2021.
ClassRoom room(std::optional<qint64> numar, std::optional<qint64> judet, std::optional<qint64> unit, std::optional<qint64> an)
{
    ClassRoom c;
    c.numarClasa = numar;
    c.idJudet = judet;
    c.idUnitSc = unit;
    c.anull = an;
    return c;
}
} // namespace

class TestCarnetRaportScreen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestEnv::init(); }

    // Fixed to the class master's class: the requests, the summary, the
    // matrix's 25 columns and the filters at each keystroke.
    void embeddedInStatistici()
    {
        GuiFixture f;
        CarnetRaportScreen *r = openStatistici(f);
        QVERIFY(r);
        QVERIFY(r->isFixed());
        QCOMPARE(labelText(r, QStringLiteral("clasaNume")), QStringLiteral("a IX-a A"));
        // Both reports have to be asked for with the same class, unit, year and county; a
        // difference between them would mix the data of two classes.
        for (const char *raport : {"carnet_note", "carnet_medii"}) {
            const fake::Request *q = f.server().last(QString::fromLatin1(raport));
            QVERIFY(q);
            QCOMPARE(q->path, kReport);
            QCOMPARE(q->queryValue(QStringLiteral("format")), QStringLiteral("json"));
            QCOMPARE(q->queryValue(QStringLiteral("id_clasa_siiir")), QStringLiteral("5011"));
            QCOMPARE(q->queryValue(QStringLiteral("id_unitate")), QStringLiteral("101"));
            QCOMPARE(q->queryValue(QStringLiteral("id_an_scolar")), QStringLiteral("2026"));
            QCOMPARE(q->queryValue(QStringLiteral("id_judet")), QStringLiteral("4"));
        }
        QCOMPARE(r->rows().size(), 19);
        QCOMPARE(labelText(r, QStringLiteral("sumarTitle")), QStringLiteral("Sumar pe elevi (5)"));
        QTableView *sum = r->summaryTable();
        QCOMPARE(cell(sum, 0, 2), QStringLiteral("Ciobanu Maria"));
        // Radu: 4 and 4.98 in Fizică fail, 4 and 5 in Matematică pass; average 0 in red.
        int radu = -1;
        // The pupil's row is looked up by name, so the test does not depend on where the table
        // puts it. A row that does not match keeps the earlier hit, and -1 means none was found.
        for (int i = 0; i < sum->model()->rowCount(); ++i)
            radu = cell(sum, i, 2).startsWith(QStringLiteral("Radu")) ? i : radu;
        QVERIFY(radu >= 0);
        QCOMPARE(cell(sum, radu, 8), QStringLiteral("1"));
        QCOMPARE(cell(sum, radu, 9), QStringLiteral("0"));
        QCOMPARE(sum->model()->index(radu, 9).data(Qt::ForegroundRole).value<QColor>(), AppTheme::error);
        QTableView *m = r->matrixTable();
        // Columns 2 to 26 are the 25 subjects, with two columns before them and one after: 2 + 25
        // + 1 = 28. A placeholder header is numbered one below its column, so column 5 is D4, 8 is
        // D7 and 26 is D25, while column 2 shows a real name.
        QCOMPARE(m->model()->columnCount(), 28);
        QCOMPARE(header(m, 2), QString::fromUtf8("Limba și literatura română"));
        QCOMPARE(header(m, 5), QStringLiteral("D4"));
        QCOMPARE(header(m, 8), QStringLiteral("D7"));
        QCOMPARE(header(m, 26), QStringLiteral("D25"));
        f.shot(QStringLiteral("carnet_raport_fix"));

        auto *nume = r->findChild<QLineEdit *>(QStringLiteral("filtruNume"));
        // Typed key by key, with no button pressed afterwards: the title and the table must both
        // already show the narrowed count.
        QTest::keyClicks(nume, QStringLiteral("popa"));
        QCOMPARE(labelText(r, QStringLiteral("detaliuTitle")), QString::fromUtf8("Detaliu note și absențe (3 din 19)"));
        QCOMPARE(r->detailTable()->model()->rowCount(), 3);
        // The filters add up, so the name has to go before the minimum is tried alone.
        nume->clear();
        auto *min = r->findChild<QLineEdit *>(QStringLiteral("filtruMin"));
        QTest::keyClicks(min, QStringLiteral("3"));
        // Radu and Popa (3 absences each), grades and absences alike.
        QCOMPARE(r->filtered().size(), 10);
        // The type narrows what the minimum left: of the 10 rows, the two pupils' 3 absences each
        // remain, 2 x 3 = 6, and their 4 grades go.
        GuiFixture::click(r->findChild<QPushButton *>(QStringLiteral("tip_absenta")));
        QCOMPARE(r->filtered().size(), 6);
        QCOMPARE(cell(r->detailTable(), 0, 4), QString::fromUtf8("Absență"));
        QCOMPARE(cell(r->detailTable(), 0, 6), QStringLiteral("25.09.2026"));
        QCOMPARE(cell(r->detailTable(), 0, 7), QString::fromUtf8("Nemotivată"));
        f.shot(QStringLiteral("carnet_raport_filtre"));
    }

    // A class without rows shows the invitation, in fixed mode too.
    void emptyRows()
    {
        GuiFixture f;
        GuiFixture *fp = &f;
        CarnetRaportScreen *r = openStatistici(f, [fp] {
            // Just carnet_note is scripted to be empty; carnet_medii keeps its usual answer, so
            // the invitation has to follow from the missing rows of the first.
            fp->server().on(kReport, QStringLiteral("carnet_note"), fake::Reply::json(R"({"rows":[]})"));
        });
        QVERIFY(r);
        // The helper's own wait may have run out without telling why, so the end of the loading is
        // checked here before the empty view.
        QVERIFY(TestWait::until([r] { return !r->dataLoading(); }));
        QVERIFY(GuiFixture::isShown(r->findChild<QWidget *>(QStringLiteral("raportGol"))));
        QCOMPARE(labelText(r, QStringLiteral("emptyText")), QString::fromUtf8("Alege o clasă și apasă „Încarcă\"."));
    }

    // With its own picker (as the secretariat's report list will push it):
    // the class list of the selected year, a load only on "Încarcă".
    void pickerMode()
    {
        GuiFixture f;
        QVERIFY(f.start() && f.signInSecretar());
        // The class list is asked for by school year, so the screen is built once a year has been
        // selected.
        QVERIFY(TestWait::until([&] { return f.ctx().anScolar().state().idSelectat > 0; }));
        // From here on the log holds the report screen's traffic, which the lookup of "clase" and
        // the zero count below rely on.
        f.server().clearRequests();
        // Arguments without a class are what puts the screen in picker mode; it stands in its own
        // window here, outside the router.
        CarnetRaportScreen r(f.ctx(), CarnetRaportScreen::Args{});
        r.resize(1280, 800);
        r.show();
        QVERIFY(!r.isFixed());
        QVERIFY(TestWait::until([&] { return !r.classesLoading(); }));
        const fake::Request *c = f.server().last(QStringLiteral("clase"));
        QVERIFY(c);
        QCOMPARE(c->queryValue(QStringLiteral("id_an_scolar")).toLongLong(), f.ctx().anScolar().state().idSelectat);
        QCOMPARE(r.classPicker()->count(), 3);
        QCOMPARE(r.classPicker()->itemText(0), QStringLiteral("Clasa a IX-a A"));
        // The list is filled but nobody has chosen from it: the click must give the message and
        // send no request.
        GuiFixture::click(r.findChild<QPushButton *>(QStringLiteral("incarca")));
        QCOMPARE(r.messageBar()->text(), QString::fromUtf8("Alege o clasă."));
        QCOMPARE(f.server().count(QStringLiteral("carnet_note")), 0);
        r.classPicker()->setCurrentIndex(0);
        // QComboBox emits activated for a choice made by the user and not for setCurrentIndex, so
        // the signal is sent by hand to stand for the user's pick.
        Q_EMIT r.classPicker()->activated(0);
        GuiFixture::click(r.findChild<QPushButton *>(QStringLiteral("incarca")));
        QVERIFY(TestWait::until([&] { return !r.dataLoading() && !r.rows().isEmpty(); }));
        const fake::Request *n = f.server().last(QStringLiteral("carnet_note"));
        QCOMPARE(n->queryValue(QStringLiteral("id_clasa_siiir")), QStringLiteral("5011"));
        // The picture is taken from the widget itself, since it is a window of its own, and is
        // saved just when the folder is named in the environment.
        if (!qEnvironmentVariableIsEmpty("VELATRO_SHOTS_DIR"))
            r.grab().save(qEnvironmentVariable("VELATRO_SHOTS_DIR") + QStringLiteral("/carnet_raport_picker.png"));
    }

    // Each row is the class master's reply, the list of classes and the expected target written as
    // one text. The classes carry other units and years than the reply, so the result shows which
    // source each value came from.
    void tinta_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QList<ClassRoom>>("classes");
        QTest::addColumn<QString>("want"); // unit/year/county/class/name
        const QByteArray full = R"({"is_diriginte":true,"clasa_siiir":5011,"id_unit_sc":101,"anull":2026,"clasa_denumire":"a IX-a A"})";
        // The second class matches 5011 and gives county 4; unit 101 and year 2026 come from the
        // reply and win over the class's 8 and 2021.
        QTest::newRow("class found") << full << QList<ClassRoom>{room(5012, 9, 7, 2020), room(5011, 4, 8, 2021)}
                                     << "101/2026/4/5011/a IX-a A";
        // Ids sent as texts are read as numbers, and without a name in the reply the class is
        // called after its number.
        QTest::newRow("ids as texts") << QByteArray(R"({"clasa_siiir":"5011","id_unit_sc":"101","anull":"2026"})")
                                      << QList<ClassRoom>{room(5011, 4, 8, 2021)} << "101/2026/4/5011/Clasa 5011";
        // With no unit or year in the reply, those of the matching class step in: 8 and 2021.
        QTest::newRow("reply without ids") << QByteArray(R"({"clasa_siiir":"5011"})") << QList<ClassRoom>{room(5011, 4, 8, 2021)}
                                           << "8/2021/4/5011/Clasa 5011";
        // No class has the number 5011, so the county falls back to that of the first class in the
        // list, 6 and not 9.
        QTest::newRow("no match: first county") << full << QList<ClassRoom>{room(1, 6, 7, 2020), room(2, 9, 7, 2020)}
                                                << "101/2026/6/5011/a IX-a A";
        // With no class to take it from, the county stays unset, which the test writes as "-".
        QTest::newRow("no classes") << full << QList<ClassRoom>{} << "101/2026/-/5011/a IX-a A";
    }
    void tinta()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QList<ClassRoom>, classes);
        QFETCH(QString, want);
        const StatisticiTab::Tinta t = StatisticiTab::tintaDin(jr::parse(reply)->as_object(), classes);
        // An unset value becomes "-", which keeps it apart from a real 0; joined with slashes, the
        // five parts are compared at once.
        auto n = [](std::optional<qint64> v) { return v ? QString::number(*v) : QStringLiteral("-"); };
        QCOMPARE(QStringList({n(t.idUnitate), n(t.anScolarId), n(t.idJudet), t.idClasa.value_or(QStringLiteral("-")), t.clasaNume})
                     .join(u'/'),
                 want);
    }

    // exact tells whether the whole message is known beforehand; for a failed request just its
    // opening is compared.
    void messages_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("exact");
        QTest::newRow("not a class master") << QByteArray(R"({"is_diriginte":false})") << 200 << true;
        // The flag must be a JSON true; the number 1 is treated as not being a class master.
        QTest::newRow("1 is not true") << QByteArray(R"({"is_diriginte":1})") << 200 << true;
        QTest::newRow("transport") << QByteArray("{}") << 500 << false;
    }
    // Not a class master, or the request failing: the message and "Reîncearcă".
    void messages()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, status);
        QFETCH(bool, exact);
        GuiFixture f;
        QVERIFY(signInTeacher(f));
        waitRequest(f.server(), QStringLiteral("classes"), "GET");
        QTest::qWait(200);
        Cadre::Nav::openModule(QStringLiteral("diriginte"));
        auto *s = waitTop<DiriginteScreen>(f);
        QVERIFY(s);
        // Scripted once the screen is up and before the tab is chosen, so the screen opens on the
        // usual answer and the tab meets this one.
        f.server().on(kScripts + QStringLiteral("diriginte.php"), QString(), fake::Reply::json(reply.constData(), status));
        s->setCurrentTab(7);
        auto *t = qobject_cast<StatisticiTab *>(s->currentTab());
        QVERIFY(t && TestWait::until([t] { return !t->isLoading(); }));
        if (exact)
            QCOMPARE(t->message(), StatisticiTab::notDiriginte);
        else
            QVERIFY(t->message().startsWith(QStringLiteral("Eroare: ")));
        QVERIFY(!t->findChild<CarnetRaportScreen *>());
        // Counted just before the click, since the script has already been asked by then; the
        // retry is measured as one request more.
        const int before = countOnPath(f.server(), kScripts + QStringLiteral("diriginte.php"));
        GuiFixture::click(t->findChild<QPushButton *>(QStringLiteral("retry")));
        QVERIFY(TestWait::until([&] { return countOnPath(f.server(), kScripts + QStringLiteral("diriginte.php")) == before + 1; }));
    }
};

QTEST_MAIN(TestCarnetRaportScreen)
#include "test_carnet_raport_screen.moc"
