// The primary annual qualifiers against the sample platform's primary class:
// the primary flag from the subjects, the column teachers' row, valid codes,
// the sheet, and a qualifier recorded, changed and deleted as a number.
#include "test_cadre_support.h"

#include "ui/theme.h"
#include "ui/widgets/status_view.h"
#include "ui/widgets/tap_card.h"

#include "modules/cadre/screens/medie_primar_screen.h"
#include "ui/widgets/choice_chip.h"
#include "ui/widgets/end_of_year_frame.h"
#include "ui/widgets/velatro_app_bar.h"
#include "wait_macros.h"

#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>

using namespace cadre_test;
namespace bj = boost::json;

namespace {

// Serves two purposes: the key under which tests replace a canned reply, and the path the save
// request is checked against.
const QString kPrimar = kScripts + QStringLiteral("medie_primar.php");

// Signs in, opens the module and waits until the first load is over. A failed sign-in, another
// screen on top or a load that never ends all give a null pointer, so callers check the result
// before using it.
MediePrimarScreen *openScreen(GuiFixture &f)
{
    if (!signInTeacher(f))
        return nullptr;
    Cadre::Nav::openModule(QStringLiteral("medie_primar"));
    MediePrimarScreen *s = waitTop<MediePrimarScreen>(f);
    if (!s || !TestWait::until([&] { return !s->isLoading(); }))
        return nullptr;
    return s;
}

// QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the signal is
// sent by hand. It also fires when index i is already the current one.
void choose(QComboBox *c, int i)
{
    c->setCurrentIndex(i);
    Q_EMIT c->activated(i);
}

QString labelOf(QWidget *w, const char *name)
{
    auto *l = w ? w->findChild<QLabel *>(QString::fromLatin1(name)) : nullptr;
    return l ? l->text() : QStringLiteral("<none>");
}

// The index is the position in the list, not the student's id: the student with id 531 below is
// elev_0. Null when there is no such row.
QWidget *row(QWidget *s, int i) { return s->findChild<QWidget *>(QStringLiteral("elev_%1").arg(i)); }

// With VELATRO_SHOTS_DIR set: pictures at the two laptop sizes, then back.
void sizes(GuiFixture &f, const QString &name)
{
    if (qEnvironmentVariableIsEmpty("VELATRO_SHOTS_DIR"))
        return;
    for (const QSize &s : {QSize(1366, 768), QSize(800, 600)}) {
        f.window().resize(s);
        f.shot(name + QStringLiteral("_%1x%2").arg(s.width()).arg(s.height()));
    }
    // Later clicks and pictures expect the usual window size, and the short wait lets the layout
    // settle.
    f.window().resize(1280, 800);
    QTest::qWait(50);
}

// The class must come first, because its choice loads the subjects that the second combo offers.
// Success needs at least one student row; an empty list runs into the timeout and returns false.
bool openList(MediePrimarScreen *s)
{
    choose(s->frame()->classCombo(), 0);
    if (!TestWait::until([&] { return !s->subjectsLoading(); }))
        return false;
    choose(s->frame()->subjectCombo(), 0);
    return TestWait::until([&] { return !s->eleviLoading() && row(s, 0); });
}

} // namespace

class TestCadreMediePrimar : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestEnv::init(); }
    // Runs after each test function and each data row, when the local fixture is already
    // destroyed, so events still queued are handled before the next one starts.
    void cleanup() { QApplication::processEvents(); }

    void validCodes_data()
    {
        // The column holds raw JSON text, so the quotes in "\"2\"" make a string value while 2
        // alone would be a number. An empty cell means that the key is left out altogether.
        QTest::addColumn<QString>("medieId");
        QTest::addColumn<int>("code");
        QTest::newRow("FB") << "1" << 1;
        QTest::newRow("I") << "4" << 4;
        QTest::newRow("text") << "\"2\"" << 2;
        QTest::newRow("out of range") << "7" << 0;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("null") << "null" << 0;
        QTest::newRow("absent") << "" << 0;
    }
    void validCodes()
    {
        QFETCH(QString, medieId);
        QFETCH(int, code);
        const QString text = medieId.isEmpty() ? QStringLiteral("{}") : QStringLiteral("{\"medie_id\": %1}").arg(medieId);
        const json::object e = bj::parse(text.toStdString()).as_object();
        // An empty result is compared as 0, the code the table uses for every rejected value.
        QCOMPARE(int(MediePrimarScreen::validMedie(e).value_or(0)), code);
    }

    void recordsChangesAndDeletes()
    {
        GuiFixture f;
        MediePrimarScreen *s = openScreen(f);
        QVERIFY(s);
        QCOMPARE(s->frame()->appBar()->title(), QStringLiteral("Medii anuale (primar)"));
        QCOMPARE(s->frame()->classCombo()->itemText(0), QStringLiteral("Clasa a III-a A"));
        QCOMPARE(s->frame()->hintText(), QStringLiteral("Alegeți clasa de primar."));
        QVERIFY(openList(s));
        QCOMPARE(s->frame()->subjectCombo()->itemText(0), QStringLiteral("Matematică și explorarea mediului"));
        QCOMPARE(s->frame()->subjectCombo()->itemData(1).toLongLong(), 5); // "5" read as a number
        auto *header = s->findChild<QLabel *>(QStringLiteral("profesoriColoana"));
        QVERIFY(header);
        QCOMPARE(header->text(), QStringLiteral("Profesori pe coloană: Georgescu Mihai, Avram Lucia"));
        // Row 0 starts with a qualifier and row 2 without one; the change, the new entry and the
        // deletion below depend on this starting state.
        QCOMPARE(labelOf(row(s, 0), "rowBadge"), QStringLiteral("FB"));
        QCOMPARE(labelOf(row(s, 0), "rowTrailing"), QStringLiteral("Media: FB"));
        QCOMPARE(labelOf(row(s, 0), "rowSubtitle"), QStringLiteral("Calificative an: FB, B, FB"));
        QCOMPARE(labelOf(row(s, 2), "rowSubtitle"), QStringLiteral("Fără calificative în timpul anului"));

        sizes(f, QStringLiteral("medie_primar"));
        // Change FB into B: the code travels as a JSON number.
        static_cast<TapCard *>(row(s, 0))->click();
        // The click must return while the sheet is open, since the test drives the sheet from the
        // same thread.
        QDialog *sheet = waitDialog(QStringLiteral("mediePrimarSheet"));
        QVERIFY(sheet);
        QVERIFY(child<ChoiceChip>(sheet, QStringLiteral("calificativ_1"))->isSelected());
        QVERIFY(child<QPushButton>(sheet, QStringLiteral("stergeMedia")));
        f.shot(QStringLiteral("medie_primar_sheet"), sheet);
        // Choosing a chip is enough to send the save; no confirming button is pressed.
        child<ChoiceChip>(sheet, QStringLiteral("calificativ_2"))->click();
        QVERIFY(waitRequest(f.server(), QStringLiteral("save"), "POST"));
        const fake::Request *save = lastOf(f.server(), QStringLiteral("save"), "POST");
        QCOMPARE(save->path, kPrimar);
        // The list comparison is exact, so an extra, missing or reordered field fails.
        QCOMPARE(save->bodyKeys(), (QStringList{"anull", "id_unit_sc", "id_clasa", "ordine", "id_elevi_siiir",
                                                "medie_calificativ", "judet", "token"}));
        // QVERIFY leaves the test on failure, so as_int64 is reached only with an integer; the
        // text "2" would stop here.
        QVERIFY(save->bodyValue("medie_calificativ")->is_int64());
        QCOMPARE(save->bodyValue("medie_calificativ")->as_int64(), 2);
        QCOMPARE(save->bodyText("id_clasa"), QStringLiteral("5031"));
        QCOMPARE(save->bodyText("ordine"), QStringLiteral("3"));
        QVERIFY(waitBar(s->frame()->messageBar(), QStringLiteral("Media anuală a fost actualizată.")));
        // The row is looked up again by name instead of being kept in a pointer, so the check also
        // holds if the list is rebuilt after the save.
        WAIT_COMPARE(labelOf(row(s, 0), "rowTrailing"), QStringLiteral("Media: B"));

        // A student without a qualifier: no delete in the sheet, then a new one.
        static_cast<TapCard *>(row(s, 2))->click();
        sheet = waitDialog(QStringLiteral("mediePrimarSheet"));
        QVERIFY(sheet);
        QVERIFY(!child<QPushButton>(sheet, QStringLiteral("stergeMedia")));
        QVERIFY(child<QLabel>(sheet, QStringLiteral("faraCalificative")));
        child<ChoiceChip>(sheet, QStringLiteral("calificativ_3"))->click();
        QVERIFY(waitBar(s->frame()->messageBar(), QStringLiteral("Media anuală a fost salvată.")));
        WAIT_COMPARE(labelOf(row(s, 2), "rowTrailing"), QStringLiteral("Media: S"));

        // Delete.
        static_cast<TapCard *>(row(s, 0))->click();
        sheet = waitDialog(QStringLiteral("mediePrimarSheet"));
        QVERIFY(sheet);
        child<QPushButton>(sheet, QStringLiteral("stergeMedia"))->click();
        QVERIFY(waitRequest(f.server(), QStringLiteral("delete"), "POST"));
        // The same fields as in the save, without medie_calificativ.
        QCOMPARE(lastOf(f.server(), QStringLiteral("delete"), "POST")->bodyKeys(),
                 (QStringList{"anull", "id_unit_sc", "id_clasa", "ordine", "id_elevi_siiir", "judet", "token"}));
        QVERIFY(waitBar(s->frame()->messageBar(), QStringLiteral("Media anuală a fost ștearsă.")));
        QCOMPARE(s->frame()->messageBar()->level(), MessageBar::Level::Info);
        WAIT_VERIFY(labelOf(row(s, 0), "rowTrailing").isEmpty());
    }

    // A recorded code outside 1-4: grey badge, no "Media", no chip selected, delete still offered.
    void unknownCodeStillDeletable()
    {
        GuiFixture f;
        // Replaces the list reply alone, so classes and subjects still come from the sample data.
        // Code 7 has no entry in the lookup, and no column teachers are given, hence no header
        // label.
        f.server().on(kPrimar, QStringLiteral("lista"), fake::Reply::json(R"({"success": true, "data": {
            "elevi": [{"id_elevi_siiir": 531, "nume": "Andrei Luca", "medie_id": 7, "calificative_an": []}],
            "calificative_lookup": [{"id": 1, "nume": "FB"}, {"id": 2, "nume": "B"}]}})"));
        MediePrimarScreen *s = openScreen(f);
        QVERIFY(s);
        QVERIFY(openList(s));
        QVERIFY(!s->findChild<QLabel *>(QStringLiteral("profesoriColoana")));
        QCOMPARE(labelOf(row(s, 0), "rowBadge"), QString()); // the pencil sign
        QCOMPARE(labelOf(row(s, 0), "rowTrailing"), QString());
        static_cast<TapCard *>(row(s, 0))->click();
        QDialog *sheet = waitDialog(QStringLiteral("mediePrimarSheet"));
        QVERIFY(sheet);
        QVERIFY(!child<ChoiceChip>(sheet, QStringLiteral("calificativ_1"))->isSelected());
        QVERIFY(!child<ChoiceChip>(sheet, QStringLiteral("calificativ_2"))->isSelected());
        QVERIFY(child<QPushButton>(sheet, QStringLiteral("stergeMedia")));
        // No chip or delete button was pressed, so the sheet is closed here before the fixture
        // goes away.
        sheet->close();
    }

    // Not primary: the notice and no subject selector, even with subjects listed.
    void notPrimaryShowsTheNotice()
    {
        GuiFixture f;
        // The flag and the subject list disagree on purpose: the flag has to win.
        f.server().on(kPrimar, QStringLiteral("discipline"), fake::Reply::json(R"({"success": true, "data": {
            "is_primar": false, "discipline": [{"ordine": 1, "disciplina": "Matematică"}]}})"));
        MediePrimarScreen *s = openScreen(f);
        QVERIFY(s);
        // openList would not do here, as it goes on to pick a subject and wait for a student row.
        choose(s->frame()->classCombo(), 0);
        WAIT_VERIFY(!s->subjectsLoading());
        QCOMPARE(s->frame()->notice()->text(), QStringLiteral("Această clasă nu este de ciclu primar (medii prin calificativ doar la clasele "
                                                              "pregătitoare–IV)."));
        QVERIFY(!s->frame()->subjectCombo()->isVisible());
        QVERIFY(!s->frame()->hintShown());
    }

    void withoutPrimaryClasses()
    {
        GuiFixture f;
        f.server().on(kPrimar, QStringLiteral("clase_primar"), fake::Reply::ok(bj::object{{"clase", bj::array()}}));
        MediePrimarScreen *s = openScreen(f);
        QVERIFY(s);
        // Just the beginning is compared; the hint continues after "(La clasa".
        QVERIFY(s->frame()->hintText().startsWith(QStringLiteral("Nu aveți clase I–IV la care predați.\n\n(La clasa")));
    }
};

// The class with Q_OBJECT is defined in a .cpp, so its moc output has to be included here, after
// the definition.
QTEST_MAIN(TestCadreMediePrimar)
#include "test_cadre_medie_primar.moc"
