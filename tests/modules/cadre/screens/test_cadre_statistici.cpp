// The class statistics: the rules of the filter (exact grade count, the
// average's comparisons and rounding), the average's colours, how typed
// filters read, and the screen against the sample platform.
#include "test_cadre_support.h"
#include "net_wait.h"

#include "modules/cadre/screens/statistici_screen.h"
#include "ui/widgets/tap_card.h"
#include "ui/widgets/velatro_app_bar.h"
#include "wait_macros.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <memory>

using namespace cadre_test;
namespace bj = boost::json;
using Filtre = StatisticiClasaScreen::Filtre;

namespace {

// The statistics action as the server sees it. The same constant scripts the replies, counts the
// requests in the log and picks out the last one, so a script and the wait that depends on it
// can't drift apart.
const QString kAction = QStringLiteral("statistici_clasa");

// Four of these numbers come back in the exact query that
// subjectsThenStatisticsFromTheSamplePlatform compares: 101 as id_unit_sc, 2026 as anull, 4 as
// judet_id and 5011 as numar_clasa. The name ends up in the screen's title. Changing a value here
// means changing those expectations too.
ClassRoom sampleClass() { return ClassRoom(11, QStringLiteral("a IX-a A"), 101, 2026, 4, 5011, 5); }

// The cards are named by position and the request carries the id: subject_0 sends id_disciplina=1.
// The two differ by one in this list, so mixing up position and id would show in the query.
QList<Subject> sampleSubjects()
{
    return {Subject{1, QStringLiteral("Matematică")}, Subject{2, QStringLiteral("Informatică")}};
}

// Rows named by their average; "-" has none, "n0" no grade count at all.
QList<json::object> rows()
{
    // The averages come in three JSON forms: fractions, the integer 8 and the text "9.00" of a9,
    // and the filter has to read them alike. The order of the rows matters as well, because the
    // expected results are compared as one string in this order.
    const char *text = R"([
        {"nume": "a7.49", "media": 7.49, "nr_note": 2},
        {"nume": "a7.5", "media": 7.5, "nr_note": 2},
        {"nume": "a8", "media": 8, "nr_note": 3},
        {"nume": "a8.49", "media": 8.49, "nr_note": 4},
        {"nume": "a8.5", "media": 8.5, "nr_note": 2},
        {"nume": "a5", "media": 5, "nr_note": 0},
        {"nume": "a5.01", "media": 5.01, "nr_note": 1},
        {"nume": "a9", "media": "9.00", "nr_note": 2},
        {"nume": "a8.99", "media": 8.99, "nr_note": 3},
        {"nume": "-", "nr_note": 0},
        {"nume": "n0"}
    ])";
    QList<json::object> out;
    // The loop below walks a reference into this value, so it needs a name of its own. Iterating
    // straight over a temporary parse result would leave the loop reading destroyed memory under
    // the rules before C++23.
    const bj::value parsed = bj::parse(text);
    for (const json::value &v : parsed.as_array())
        out.append(v.as_object());
    return out;
}

// Joins the names with single spaces, so a whole filter result compares as one string, order
// included. An empty list gives an empty string, which is what the row "both, none pass" expects.
QString names(const QList<json::object> &list)
{
    QStringList n;
    for (const json::object &o : list)
        n << jr::text(o, "nume");
    return n.join(u' ');
}

// Null when the sign-in fails, so the callers check the pointer before using it. Replies are
// scripted on the server before this call. An empty subject list is a valid argument and leads to
// the screen's no-subjects text.
StatisticiClasaScreen *openScreen(GuiFixture &f, QList<Subject> subjects = sampleSubjects())
{
    if (!signInTeacher(f))
        return nullptr;
    Cadre::Nav::openStatistici(sampleClass(), subjects);
    return waitTop<StatisticiClasaScreen>(f);
}

// True means that the request went out and loading ended, not that it succeeded:
// failedLoadOffersRetry uses it with a 500 reply and then reads the error.
bool chooseSubject(GuiFixture &f, StatisticiClasaScreen *s, int i)
{
    auto *card = s->findChild<TapCard *>(QStringLiteral("subject_%1").arg(i));
    if (!card)
        return false;
    // Counted before the click so that a repeated choice waits for its own request. In
    // filterDialogAndBand the second choice finds 1 here and waits for 2; waiting for a fixed 1
    // would be satisfied by the old request.
    const int before = countOf(f.server(), kAction, "GET");
    card->click();
    return waitRequest(f.server(), kAction, "GET", before + 1) && TestWait::until([&] { return !s->isLoading(); });
}

// Finds a student's card by its number, which starts at 1. Several widgets can carry the same
// name, so those marked _gone or hidden inside the screen are passed over and the first one still
// on show is returned, or null.
QWidget *elevCard(StatisticiClasaScreen *s, int number)
{
    for (QWidget *w : s->findChildren<QWidget *>(QStringLiteral("elev_%1").arg(number))) {
        if (!w->property("_gone").toBool() && w->isVisibleTo(s))
            return w;
    }
    return nullptr;
}

QString labelIn(QWidget *w, const char *name)
{
    auto *l = w ? w->findChild<QLabel *>(QString::fromLatin1(name)) : nullptr;
    return l ? l->text() : QStringLiteral("<none>");
}

// Null covers both a label that doesn't exist and one that is hidden, so a negated call means "not
// on show" however the screen achieves that.
QLabel *shownLabel(StatisticiClasaScreen *s, const char *name)
{
    for (QLabel *l : s->findChildren<QLabel *>(QString::fromLatin1(name))) {
        if (l->isVisibleTo(s))
            return l;
    }
    return nullptr;
}

// Drives the filter dialog from typing to the closing button. A null op leaves the comparison the
// dialog opened with, and button chooses between applying and "filtreReset". The dialog call
// returns while the dialog is still open, which is what lets the fields be filled from here.
QDialog *applyFilters(StatisticiClasaScreen *s, const QString &nr, const QString &media, const char *op, const char *button = "filtreApply")
{
    QDialog *d = s->_showFiltreDialog();
    d->findChild<QLineEdit *>(QStringLiteral("filtruNrNote"))->setText(nr);
    d->findChild<QLineEdit *>(QStringLiteral("filtruMedia"))->setText(media);
    if (op)
        GuiFixture::click(d->findChild<QPushButton *>(QString::fromLatin1(op)));
    GuiFixture::click(d->findChild<QPushButton *>(QString::fromLatin1(button)));
    QApplication::processEvents();
    return d;
}

// The subject in the reply is fixed to "Matematică" whichever card was clicked. studentCards
// relies on it: it picks the second subject, Informatică, and still expects "Matematică" in the
// title, which shows that the title follows the answer and not the choice.
fake::Reply statsReply(const char *elevi)
{
    bj::object d;
    d["disciplina"] = "Matematică";
    d["elevi"] = bj::parse(elevi);
    return fake::Reply::ok(d);
}

} // namespace

// Qt Test runs a slot once for each row that its _data partner adds. The first four pairs exercise
// static functions of the screen class and open no window; the tests after them build their own
// GuiFixture, so their scripted replies don't carry over.
class TestCadreStatistici : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestEnv::init(); }
    void cleanup() { QApplication::processEvents(); }

    void filterRules_data()
    {
        QTest::addColumn<int>("nrNote");    // -1: not set
        QTest::addColumn<QString>("media"); // "": not set
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("kept");
        // With no average set the comparison has no effect, and the rows without an average or a
        // grade count stay in too.
        QTest::newRow("no filter keeps all") << -1 << ""
                                             << "<="
                                             << "a7.49 a7.5 a8 a8.49 a8.5 a5 a5.01 a9 a8.99 - n0";
        // Equality compares rounded values: 7.5, 8 and 8.49 round to 8 and so does the typed 7.5,
        // while 7.49 goes to 7 and 8.5 to 9. Halves round up.
        QTest::newRow("= 7.5 rounds to 8") << -1 << "7.5"
                                           << "="
                                           << "a7.5 a8 a8.49";
        QTest::newRow("= 8.49 rounds to 8") << -1 << "8.49"
                                            << "="
                                            << "a7.5 a8 a8.49";
        QTest::newRow("= 8") << -1 << "8"
                             << "="
                             << "a7.5 a8 a8.49";
        QTest::newRow("= 9 from 8.5") << -1 << "9"
                                      << "="
                                      << "a8.5 a9 a8.99";
        // The two inequalities compare without rounding. 5.01 is out although it would round to 5,
        // and in the next row 8.99 is out of ">= 9" although it would round to 9. Rows without an
        // average fail any average filter.
        QTest::newRow("<= 5 keeps exactly 5") << -1 << "5"
                                              << "<="
                                              << "a5";
        QTest::newRow(">= 9 keeps exactly 9") << -1 << "9"
                                              << ">="
                                              << "a9";
        QTest::newRow(">= 8.99") << -1 << "8.99"
                                 << ">="
                                 << "a9 a8.99";
        // A missing grade count is taken as 0, so n0 is kept beside the two rows that state 0.
        QTest::newRow("count 0 or absent") << 0 << ""
                                           << "<="
                                           << "a5 - n0";
        // The count is matched exactly and the comparison doesn't apply to it: with ">=" here, a8
        // with 3 grades and a8.49 with 4 are still left out.
        QTest::newRow("count 2") << 2 << ""
                                 << ">="
                                 << "a7.49 a7.5 a8.5 a9";
        QTest::newRow("both must pass") << 2 << "8"
                                        << ">="
                                        << "a8.5 a9";
        // The rows with count 0 are a5, "-" and n0. The first has an average below 6 and the
        // others have none, so nothing is left.
        QTest::newRow("both, none pass") << 0 << "6"
                                         << ">="
                                         << "";
    }
    void filterRules()
    {
        QFETCH(int, nrNote);
        QFETCH(QString, media);
        QFETCH(QString, op);
        QFETCH(QString, kept);
        Filtre f;
        // Zero is a real filter, so the unset mark has to be negative and the test here is ">= 0".
        // Leaving the optional empty is different from setting it to 0.
        if (nrNote >= 0)
            f.nrNote = nrNote;
        if (!media.isEmpty())
            f.media = media.toDouble();
        f.operatorMedia = op;
        QCOMPARE(names(StatisticiClasaScreen::filtreaza(rows(), f)), kept);
    }

    // The rows sit on both sides of the limits 9, 7 and 5. A limit belongs to the better band: 7
    // is already blue (#1565c0) and 6.99 still orange (#ef6c00).
    void averageColours_data()
    {
        QTest::addColumn<double>("media");
        QTest::addColumn<QString>("colour");
        QTest::newRow("10") << 10.0 << "#2e7d32";
        QTest::newRow("9") << 9.0 << "#2e7d32";
        QTest::newRow("8.99") << 8.99 << "#1565c0";
        QTest::newRow("7") << 7.0 << "#1565c0";
        QTest::newRow("6.99") << 6.99 << "#ef6c00";
        QTest::newRow("5") << 5.0 << "#ef6c00";
        QTest::newRow("4.99") << 4.99 << "#c62828";
    }
    void averageColours()
    {
        QFETCH(double, media);
        QFETCH(QString, colour);
        // QColor::name() gives "#rrggbb" in lower case, so the expected colours have to be written
        // that way.
        QCOMPARE(StatisticiClasaScreen::culoareMedie(media).name(), colour);
    }

    // Covers what the two input fields accept. Surrounding spaces are dropped, and text that
    // doesn't read as a number gives no filter rather than 0.
    void typedFilters_data()
    {
        QTest::addColumn<QString>("nr");
        QTest::addColumn<QString>("media");
        QTest::addColumn<QString>("readNr"); // "none" when it does not read
        QTest::addColumn<QString>("readMedia");
        QTest::newRow("plain") << "3"
                               << "7.5"
                               << "3"
                               << "7.5";
        QTest::newRow("spaces around") << "  4 "
                                       << " 5 "
                                       << "4"
                                       << "5.0";
        QTest::newRow("decimal comma") << "2"
                                       << "7,5"
                                       << "2"
                                       << "none";
        QTest::newRow("empty") << ""
                               << ""
                               << "none"
                               << "none";
        QTest::newRow("not numbers") << "doi"
                                     << "opt"
                                     << "none"
                                     << "none";
        // "2.5" isn't cut down to 2 as a count; it simply doesn't read. The average column of the
        // same row shows that whole numbers are written back with one decimal.
        QTest::newRow("fraction count") << "2.5"
                                        << "10"
                                        << "none"
                                        << "10.0";
        // A typed 0 is a value and must stay distinct from an empty field, which reads as "none".
        QTest::newRow("zero") << "0"
                              << "0"
                              << "0"
                              << "0.0";
    }
    void typedFilters()
    {
        QFETCH(QString, nr);
        QFETCH(QString, media);
        QFETCH(QString, readNr);
        QFETCH(QString, readMedia);
        const auto n = StatisticiClasaScreen::readNrNote(nr);
        const auto m = StatisticiClasaScreen::readMedia(media);
        QCOMPARE(n ? QString::number(*n) : QStringLiteral("none"), readNr);
        QCOMPARE(m ? StatisticiClasaScreen::shortest(*m) : QStringLiteral("none"), readMedia);
    }

    void description_data()
    {
        QTest::addColumn<int>("nrNote");
        QTest::addColumn<double>("media"); // < 0: not set
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("text");
        QTest::newRow("count only") << 2 << -1.0 << "<="
                                    << "Note: 2";
        QTest::newRow("average only") << -1 << 5.0 << ">="
                                      << "Media >= 5.0";
        // The average keeps the digits it needs and at least one decimal: 5 is written "5.0", 8.25
        // stays "8.25". The separator " | " appears when both parts are set, and a count alone
        // hides the comparison.
        QTest::newRow("both") << 4 << 7.5 << "="
                              << "Note: 4 | Media = 7.5";
        QTest::newRow("two decimals") << -1 << 8.25 << "<="
                                      << "Media <= 8.25";
    }
    void description()
    {
        QFETCH(int, nrNote);
        QFETCH(double, media);
        QFETCH(QString, op);
        QFETCH(QString, text);
        Filtre f;
        if (nrNote >= 0)
            f.nrNote = nrNote;
        if (media >= 0)
            f.media = media;
        f.operatorMedia = op;
        QCOMPARE(StatisticiClasaScreen::descriere(f), text);
    }

    void subjectsThenStatisticsFromTheSamplePlatform()
    {
        GuiFixture f;
        StatisticiClasaScreen *s = openScreen(f);
        QVERIFY(s);
        QCOMPARE(s->appBar()->title(), QStringLiteral("Statistici a IX-a A"));
        // Both buttons exist from the start and are merely hidden while the subjects are on show,
        // so these lookups must succeed even before a choice.
        QVERIFY(!s->findChild<QToolButton *>(QStringLiteral("statisticiFiltre"))->isVisibleTo(s));
        QVERIFY(!s->findChild<QToolButton *>(QStringLiteral("statisticiInapoi"))->isVisibleTo(s));
        f.shot(QStringLiteral("statistici_discipline"));
        QVERIFY(chooseSubject(f, s, 0));
        const fake::Request *r = lastOf(f.server(), kAction, "GET");
        // Compared as a whole, so the order of the parameters counts as well as their values.
        QCOMPARE(queryText(*r), QStringLiteral("action=statistici_clasa&judet=bc&anull=2026&id_unit_sc=101&judet_id=4"
                                               "&numar_clasa=5011&id_disciplina=1"));
        QCOMPARE(s->appBar()->title(), QStringLiteral("Statistici — Matematică"));
        QVERIFY(s->findChild<QToolButton *>(QStringLiteral("statisticiFiltre"))->isVisibleTo(s));
        QVERIFY(s->findChild<QToolButton *>(QStringLiteral("statisticiInapoi"))->isVisibleTo(s));
        QVERIFY(s->elevi() && !s->elevi()->isEmpty());
        WAIT_VERIFY(elevCard(s, 1));
        // The sample platform's students aren't repeated here; the first card is checked against
        // the first row the screen holds.
        QCOMPARE(labelIn(elevCard(s, 1), "nume"), jr::text(s->elevi()->first(), "nume"));
        QCOMPARE(labelIn(elevCard(s, 1), "numar"), QStringLiteral("1"));
        f.shot(QStringLiteral("statistici"));
    }

    // What a row's card shows.
    void studentCards()
    {
        GuiFixture f;
        // The three rows differ on purpose: Ana's grades mix text and number, Bogdan has no
        // average and an empty grade list though his count is 3, and Carmen has a failing average
        // with unexcused absences.
        f.server().on(kEndpoint, kAction, statsReply(R"([
            {"nume": "Ana", "media": 8.5, "nr_note": 2, "note": ["8", 9], "absente_motivate": 1, "absente_nemotivate": 0},
            {"nume": "Bogdan", "nr_note": 3, "note": [], "absente_motivate": 0, "absente_nemotivate": 0},
            {"nume": "Carmen", "media": 4.2, "nr_note": 1, "note": ["4"], "absente_motivate": 2, "absente_nemotivate": 3}
        ])"));
        StatisticiClasaScreen *s = openScreen(f);
        QVERIFY(s);
        QVERIFY(chooseSubject(f, s, 1));
        WAIT_VERIFY(elevCard(s, 3));
        QWidget *ana = elevCard(s, 1);
        QCOMPARE(labelIn(ana, "media"), QStringLiteral("Media: 8.50"));
        QCOMPARE(ana->findChild<QLabel *>(QStringLiteral("media"))->property("color").toString(), QStringLiteral("#1565c0"));
        QCOMPARE(labelIn(ana, "nrNote"), QStringLiteral("Note (2): "));
        QStringList chips;
        for (QLabel *l : ana->findChildren<QLabel *>(QStringLiteral("nota")))
            chips << l->text();
        QCOMPARE(chips, (QStringList{"8", "9"}));
        QCOMPARE(labelIn(ana, "absente"), QStringLiteral("Absențe: 1 (motivate: 1, nemotivate: 0)"));
        QCOMPARE(ana->findChild<QLabel *>(QStringLiteral("absenteIcon"))->property("color").toString(), QStringLiteral("#e53935"));
        // The icon and the text follow different rules. Ana's single absence is excused, so her
        // icon is red but the text stays grey; Carmen's 3 unexcused ones turn the text dark red.
        QCOMPARE(ana->findChild<QLabel *>(QStringLiteral("absente"))->property("color").toString(), QStringLiteral("#757575"));

        QWidget *bogdan = elevCard(s, 2);
        QCOMPARE(labelIn(bogdan, "media"), QStringLiteral("<none>"));
        // The number in brackets comes from nr_note and not from the length of the list, which is
        // empty here and shows as a dash.
        QCOMPARE(labelIn(bogdan, "nrNote"), QStringLiteral("Note (3): "));
        QCOMPARE(labelIn(bogdan, "faraNote"), QStringLiteral("—"));
        QCOMPARE(labelIn(bogdan, "absente"), QStringLiteral("Fără absențe"));
        QCOMPARE(bogdan->findChild<QLabel *>(QStringLiteral("absenteIcon"))->property("color").toString(), QStringLiteral("#9e9e9e"));

        QWidget *carmen = elevCard(s, 3);
        QCOMPARE(labelIn(carmen, "absente"), QStringLiteral("Absențe: 5 (motivate: 2, nemotivate: 3)"));
        QCOMPARE(carmen->findChild<QLabel *>(QStringLiteral("absente"))->property("color").toString(), QStringLiteral("#b71c1c"));
        QCOMPARE(carmen->findChild<QLabel *>(QStringLiteral("media"))->property("color").toString(), QStringLiteral("#c62828"));
        QCOMPARE(s->appBar()->title(), QStringLiteral("Statistici — Matematică"));
    }

    void filterDialogAndBand()
    {
        // One long scenario in which the steps build on each other. The comparison chosen in one
        // dialog is carried into later ones, so moving a step changes what the following ones must
        // expect.
        GuiFixture f;
        f.server().on(kEndpoint, kAction, statsReply(R"([
            {"nume": "Ana", "media": 8.4, "nr_note": 2},
            {"nume": "Bogdan", "media": 7.6, "nr_note": 2},
            {"nume": "Carmen", "media": 9.7, "nr_note": 3},
            {"nume": "Dan", "nr_note": 2}
        ])"));
        StatisticiClasaScreen *s = openScreen(f);
        QVERIFY(s);
        QVERIFY(chooseSubject(f, s, 0));
        auto *filterButton = s->findChild<QToolButton *>(QStringLiteral("statisticiFiltre"));
        QCOMPARE(filterButton->toolTip(), QStringLiteral("Filtre"));
        QCOMPARE(filterButton->property("hasDot").toBool(), false);
        QVERIFY(!shownLabel(s, "filtreDescriere"));

        QDialog *d = s->_showFiltreDialog();
        QCOMPARE(d->windowTitle(), QStringLiteral("Filtre"));
        QCOMPARE(d->findChild<QLineEdit *>(QStringLiteral("filtruNrNote"))->placeholderText(), QStringLiteral("ex: 2, 4, 6"));
        QCOMPARE(d->findChild<QLineEdit *>(QStringLiteral("filtruMedia"))->placeholderText(), QStringLiteral("ex: 5"));
        QVERIFY(d->findChild<QPushButton *>(QStringLiteral("opLe"))->isChecked());
        f.shot(QStringLiteral("statistici_filtre"), d);
        d->reject();

        // Ana's 8.4 and Bogdan's 7.6 both round to 8 and have 2 grades. Carmen has 9.7 and 3
        // grades, and Dan has no average, hence "2 / 4 elevi".
        applyFilters(s, QStringLiteral(" 2 "), QStringLiteral("8"), "opEq");
        QCOMPARE(s->filtre().nrNote, std::optional<qint64>(2));
        QCOMPARE(s->filtre().media, std::optional<double>(8.0));
        QCOMPARE(s->filtre().operatorMedia, QStringLiteral("="));
        WAIT_VERIFY(shownLabel(s, "filtreDescriere"));
        QCOMPARE(shownLabel(s, "filtreDescriere")->text(), QStringLiteral("Note: 2 | Media = 8.0"));
        QCOMPARE(shownLabel(s, "filtreNumar")->text(), QStringLiteral("2 / 4 elevi"));
        QCOMPARE(names(s->_eleviFiltrati()), QStringLiteral("Ana Bogdan"));
        QCOMPARE(filterButton->property("hasDot").toBool(), true);
        f.shot(QStringLiteral("statistici_filtrat"));

        // The dialog starts from the filters set.
        d = s->_showFiltreDialog();
        QCOMPARE(d->findChild<QLineEdit *>(QStringLiteral("filtruNrNote"))->text(), QStringLiteral("2"));
        QCOMPARE(d->findChild<QLineEdit *>(QStringLiteral("filtruMedia"))->text(), QStringLiteral("8.0"));
        QVERIFY(d->findChild<QPushButton *>(QStringLiteral("opEq"))->isChecked());
        // Enter applies what is typed, even with an operator button focused.
        QVERIFY(QTest::qWaitForWindowExposed(d));
        d->findChild<QLineEdit *>(QStringLiteral("filtruNrNote"))->setText(QStringLiteral("3"));
        auto *op = d->findChild<QPushButton *>(QStringLiteral("opEq"));
        op->setFocus();
        QTest::keyClick(op, Qt::Key_Return);
        WAIT_COMPARE(s->filtre().nrNote, std::optional<qint64>(3));
        QCOMPARE(s->filtre().media, std::optional<double>(8.0));

        // A decimal comma sets no average filter.
        applyFilters(s, QString(), QStringLiteral("7,5"), "opGe");
        QVERIFY(!s->filtre().nrNote && !s->filtre().media);
        // The comparison is stored even though the average beside it didn't read. The reset step
        // below depends on this ">=".
        QCOMPARE(s->filtre().operatorMedia, QStringLiteral(">="));
        WAIT_VERIFY(!shownLabel(s, "filtreDescriere"));
        QCOMPARE(filterButton->property("hasDot").toBool(), false);

        // A filter nobody passes.
        applyFilters(s, QStringLiteral("7"), QString(), nullptr);
        WAIT_VERIFY(shownLabel(s, "statisticiNiciunElev"));
        QCOMPARE(shownLabel(s, "statisticiNiciunElev")->text(), QStringLiteral("Niciun elev corespunde filtrelor"));
        QCOMPARE(shownLabel(s, "filtreNumar")->text(), QStringLiteral("0 / 4 elevi"));

        // Reset drops both values and keeps the comparison as it was.
        applyFilters(s, QStringLiteral("3"), QStringLiteral("9"), "opLe", "filtreReset");
        QVERIFY(!s->filtre().nrNote && !s->filtre().media);
        // "opLe" was clicked before the reset button, so finding ">=" shows that a reset discards
        // the choice made in that dialog.
        QCOMPARE(s->filtre().operatorMedia, QStringLiteral(">="));
        QCOMPARE(names(s->_eleviFiltrati()), QStringLiteral("Ana Bogdan Carmen Dan"));

        // Back to the subjects: filters dropped, the comparison kept.
        applyFilters(s, QStringLiteral("2"), QStringLiteral("8"), "opEq");
        GuiFixture::click(s->findChild<QToolButton *>(QStringLiteral("statisticiInapoi")));
        QVERIFY(!s->disciplinaSelectata());
        QVERIFY(!s->elevi());
        QCOMPARE(s->appBar()->title(), QStringLiteral("Statistici a IX-a A"));
        QVERIFY(chooseSubject(f, s, 1));
        QVERIFY(!s->filtre().nrNote && !s->filtre().media);
        d = s->_showFiltreDialog();
        QVERIFY(d->findChild<QPushButton *>(QStringLiteral("opEq"))->isChecked());
        QCOMPARE(d->findChild<QLineEdit *>(QStringLiteral("filtruMedia"))->text(), QString());
        d->reject();
    }

    void failedLoadOffersRetry()
    {
        GuiFixture f;
        // Replies in the queue are used in order: the first load gets the 500, the retry gets Ana.
        f.server().onQueue(kEndpoint, kAction, {fake::Reply::text("down", 500), statsReply(R"([{"nume": "Ana"}])")});
        StatisticiClasaScreen *s = openScreen(f);
        QVERIFY(s);
        QVERIFY(chooseSubject(f, s, 0));
        QCOMPARE(s->error().value_or(QString()),
                 QStringLiteral("Nu s-au putut încărca statisticile. Verificați conexiunea la internet."));
        WAIT_VERIFY(shownLabel(s, "statisticiErrorText"));
        QCOMPARE(shownLabel(s, "statisticiErrorText")->text(), *s->error());
        f.shot(QStringLiteral("statistici_eroare"));
        GuiFixture::click(s->findChild<QPushButton *>(QStringLiteral("statisticiRetry")));
        // Two requests in total, the failed one and the retry. The id checked below shows that the
        // retry asks for the same subject again.
        QVERIFY(waitRequest(f.server(), kAction, "GET", 2));
        WAIT_VERIFY(!s->isLoading() && !s->error());
        QCOMPARE(lastOf(f.server(), kAction, "GET")->queryValue(QStringLiteral("id_disciplina")), QStringLiteral("1"));
        WAIT_VERIFY(elevCard(s, 1));
    }

    // A reply without success still gives what it holds; nothing at all shows
    // the no-rows text.
    void answersWithoutRows_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("title");
        // Without data there is no subject name, so the title ends after the dash and its space.
        QTest::newRow("refused") << QByteArray(R"({"success": false, "message": "x"})") << "Statistici — ";
        QTest::newRow("no rows") << QByteArray(R"({"success": true, "data": {"disciplina": "Fizică", "elevi": []}})")
                                 << "Statistici — Fizică";
        QTest::newRow("not success, data")
            << QByteArray(R"({"success": false, "data": {"disciplina": "Chimie"}})") << "Statistici — Chimie";
    }
    void answersWithoutRows()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, title);
        GuiFixture f;
        f.server().on(kEndpoint, kAction, fake::Reply::json(reply.constData()));
        StatisticiClasaScreen *s = openScreen(f);
        QVERIFY(s);
        QVERIFY(chooseSubject(f, s, 0));
        QVERIFY(!s->error());
        WAIT_VERIFY(shownLabel(s, "statisticiNiciunElev"));
        QCOMPARE(s->appBar()->title(), title);
        QVERIFY(!shownLabel(s, "filtreNumar"));
    }

    void classWithoutSubjects()
    {
        GuiFixture f;
        StatisticiClasaScreen *s = openScreen(f, {});
        QVERIFY(s);
        WAIT_VERIFY(shownLabel(s, "statisticiFaraDiscipline"));
        QCOMPARE(shownLabel(s, "statisticiFaraDiscipline")->text(), QStringLiteral("Nu aveți discipline în această clasă"));
        QCOMPARE(countOf(f.server(), kAction, "GET"), 0);
    }

    // Closing the screen while the statistics load drops the answer.
    void lateAnswerAfterClosing()
    {
        GuiFixture f;
        // The reply is held back until this object is destroyed, which puts the moment of the
        // answer in the test's hands.
        auto held = std::make_unique<QObject>(); // the answer, sent once the screen closed
        f.server().on(kEndpoint, kAction, statsReply(R"([{"nume": "Ana"}])").until(held.get()));
        StatisticiClasaScreen *s = openScreen(f);
        QVERIFY(s);
        QPointer<StatisticiClasaScreen> guard(s);
        // Clicked directly because chooseSubject waits for loading to end, and that can't happen
        // while the reply is held.
        s->findChild<TapCard *>(QStringLiteral("subject_0"))->click();
        QVERIFY(s->isLoading());
        QVERIFY(waitRequest(f.server(), kAction, "GET"));
        f.router().pop();
        // The screen has to be really destroyed before the reply is released; otherwise the answer
        // could still find it alive and the test would prove nothing.
        WAIT_VERIFY(!guard);
        held.reset();
        QVERIFY(TestWait::repliesTaken(f));
        QVERIFY(!top<StatisticiClasaScreen>(f));
    }
};

// Provides the main function with a QApplication, which widgets need. The .moc include after it is
// required because a class with Q_OBJECT is defined in this .cpp file.
QTEST_MAIN(TestCadreStatistici)
#include "test_cadre_statistici.moc"
