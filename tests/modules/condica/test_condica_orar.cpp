// The class timetable without a screen: the two records read leniently and
// their shape failures, the day table, the slot form's rules (the picker's
// starting time, the subject's teacher, the body it sends) and the PDF read
// back through Qt PDF (title, school year, grid, intervals in time order,
// every subject of an interval, rows continuing over pages under the
// repeated header with the pages numbered, file names).
#include "core/net/api_errors.h"
#include "modules/condica/condica_orar.h"
#include "modules/condica/condica_orar_pdf.h"
#include "test_env.h"
#include "test_pdf_reader.h"

#include <QTest>
#include <QTime>

namespace {

// The parse result is dereferenced unchecked, so a text passed in must be valid JSON with an
// object at its top level. The object is returned by value because the parse result is a temporary
// that ends with this statement.
json::object obj(const char *text) { return jr::parse(QByteArray(text))->as_object(); }

// Lists the member names in the object's own iteration order, so body() can check the order of the
// keys as well as their presence.
QStringList keysOf(const json::object &o)
{
    QStringList k;
    // A key is a view with a length and need not end in a null byte, so its size is passed along
    // with the pointer.
    for (const auto &m : o)
        k << QString::fromUtf8(m.key().data(), qsizetype(m.key().size()));
    return k;
}

// Builds a slot straight from its fields, past the JSON reader, so times such as "x" or "" reach
// the code under test unchanged.
CondicaSlot ora(const QString &ziua, const QString &start, const QString &stop, const QString &disciplina,
                const QString &grupa = QString())
{
    CondicaSlot s;
    s.ziua = ziua;
    s.oraStart = start;
    s.oraStop = stop;
    // An empty argument leaves the optional unset instead of storing an empty text. The rows meant
    // to have no subject or no group rely on this.
    if (!disciplina.isEmpty())
        s.disciplina = disciplina;
    if (!grupa.isEmpty())
        s.grupa = grupa;
    return s;
}

// Groups loose slots under the days of the day table, matching a slot's ziua to the key exactly
// and keeping the given order within a day. Tests can therefore pass slots out of time order and
// see whether the PDF code sorts them.
CondicaOrar orarDin(const QList<CondicaSlot> &sloturi, const std::optional<QString> &clasa = QStringLiteral("a IX-a B"))
{
    CondicaOrar o;
    o.numeClasa = clasa;
    for (const CondicaOrarZile::Eticheta &z : CondicaOrarZile::zile()) {
        CondicaOrar::Zi zi{z.key, {}};
        for (const CondicaSlot &s : sloturi)
            if (s.ziua == z.key)
                zi.sloturi << s;
        // A day is added even when it has no slots, so the result holds the whole week, as the
        // records read from JSON do.
        o.peZile << zi;
    }
    // The total counts the slots passed in, so a slot whose day is not in the table would count
    // here while being listed under no day.
    o.total = sloturi.size();
    return o;
}

// Turns the intervals into their "start-stop" texts, so that a failed comparison prints something
// readable.
QStringList texts(const QList<CondicaOrarPdf::Interval> &l)
{
    QStringList out;
    for (const CondicaOrarPdf::Interval &i : l)
        out << i.text();
    return out;
}

} // namespace

// Qt Test runs the private slots as tests. Where a name has a twin ending in _data, the twin fills
// a table first and the test then runs once per row, fetching values by column name. A column
// renamed in one must be renamed in the other.
class TestCondicaOrar : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this once before the other slots, so the shared environment is ready for all
    // of them.
    void initTestCase() { TestEnv::init(); }

    // --- records ---

    void slotFields_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("stop");
        QTest::addColumn<qint64>("idDisciplina"); // -1: none
        QTest::addColumn<bool>("obligatorie");
        // Times are cut to their first five characters: "08:00:00" becomes "08:00".
        QTest::newRow("seconds cut, number id")
            << QByteArray(R"({"id":4,"ora_start":"08:00:00","ora_stop":"08:50:00","id_disciplina":3})") << qint64(4) << "08:00"
            << "08:50" << qint64(3) << true;
        QTest::newRow("five characters stay") << QByteArray(R"({"ora_start":"08:00","ora_stop":"08:50"})") << qint64(0) << "08:00"
                                              << "08:50" << qint64(-1) << true;
        // The cut does not pad, so "8:00" keeps its single-digit hour. The badge and the interval
        // order must therefore cope with both spellings.
        QTest::newRow("four characters stay, stop missing") << QByteArray(R"({"ora_start":"8:00"})") << qint64(0) << "8:00"
                                                            << "" << qint64(-1) << true;
        QTest::newRow("id as text") << QByteArray(R"({"id":"17","id_disciplina":"5"})") << qint64(17) << ""
                                    << "" << qint64(5) << true;
        // The two ids fail differently: an unreadable id becomes 0, while an unreadable
        // id_disciplina becomes unset.
        QTest::newRow("id not a number") << QByteArray(R"({"id":"x","id_disciplina":"x"})") << qint64(0) << ""
                                         << "" << qint64(-1) << true;
        // A real number is not taken as an id, even when it has no fraction: 17.0 reads as 0.
        QTest::newRow("id real") << QByteArray(R"({"id":17.0})") << qint64(0) << ""
                                 << "" << qint64(-1) << true;
        // Participation is mandatory unless a number says otherwise. Null, a missing member and a
        // text such as "da" all leave it true.
        QTest::newRow("participation null") << QByteArray(R"({"participare_obligatorie":null})") << qint64(0) << ""
                                            << "" << qint64(-1) << true;
        QTest::newRow("participation 1") << QByteArray(R"({"participare_obligatorie":1})") << qint64(0) << ""
                                         << "" << qint64(-1) << true;
        QTest::newRow("participation text 1") << QByteArray(R"({"participare_obligatorie":"1"})") << qint64(0) << ""
                                              << "" << qint64(-1) << true;
        QTest::newRow("participation 0") << QByteArray(R"({"participare_obligatorie":0})") << qint64(0) << ""
                                         << "" << qint64(-1) << false;
        QTest::newRow("participation text 0") << QByteArray(R"({"participare_obligatorie":"0"})") << qint64(0) << ""
                                              << "" << qint64(-1) << false;
        // The value is compared with 1 and not with 0, so 2 reads as not mandatory.
        QTest::newRow("participation 2") << QByteArray(R"({"participare_obligatorie":2})") << qint64(0) << ""
                                         << "" << qint64(-1) << false;
        QTest::newRow("participation no number") << QByteArray(R"({"participare_obligatorie":"da"})") << qint64(0) << ""
                                                 << "" << qint64(-1) << true;
        // Numbers are turned into text before the cut: 800 gives "800" and 123456 loses its last
        // digit.
        QTest::newRow("times as numbers") << QByteArray(R"({"ora_start":800,"ora_stop":123456})") << qint64(0) << "800"
                                          << "12345" << qint64(-1) << true;
    }
    void slotFields()
    {
        QFETCH(QByteArray, json);
        const CondicaSlot s = CondicaSlot::fromJson(obj(json.constData()));
        QTEST(s.id, "id");
        QTEST(s.oraStart, "start");
        QTEST(s.oraStop, "stop");
        QFETCH(qint64, idDisciplina);
        // The table marks "none" as -1, which is turned back into an unset optional here. A real
        // subject id in the table must therefore not be negative.
        QCOMPARE(s.idDisciplina, idDisciplina < 0 ? std::nullopt : std::optional<qint64>(idDisciplina));
        QTEST(s.participareObligatorie, "obligatorie");
    }

    void slotTexts()
    {
        CondicaSlot s = CondicaSlot::fromJson(obj(R"({"ziua":"luni","disciplina":"Fizică","cnp_profesor":1800101040017,
                                                     "nume_profesor":"Ene Cristina","grupa":""})"));
        QCOMPARE(s.ziua, QStringLiteral("luni"));
        QCOMPARE(s.disciplina, QStringLiteral("Fizică"));
        // The server may send this code as a number. It is kept as text with all its digits.
        QCOMPARE(s.cnpProfesor, QStringLiteral("1800101040017"));
        QCOMPARE(s.numeProfesor, QStringLiteral("Ene Cristina"));
        // An unset optional would not equal QString(), so this passes only if the empty group was
        // stored as present. Null, checked below, leaves the field unset.
        QCOMPARE(s.grupa, QString());
        s = CondicaSlot::fromJson(obj(R"({"ziua":null,"disciplina":null,"grupa":null})"));
        QCOMPARE(s.ziua, QString());
        // Two of these members are null and two are missing from the text; both cases end up
        // unset.
        QVERIFY(!s.disciplina && !s.cnpProfesor && !s.numeProfesor && !s.grupa);
    }

    void orar_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("clasa"); // "<none>": none
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QList<int>>("counts");
        QTest::addColumn<QStringList>("mondayIds");
        // Without pe_zile the five days still exist, each empty, so callers can walk the week
        // without checking for it.
        QTest::newRow("no pe_zile") << QByteArray(R"({"nume_clasa":"a IX-a A"})") << "a IX-a A" << qint64(0)
                                    << QList<int>{0, 0, 0, 0, 0} << QStringList();
        QTest::newRow("null pe_zile, text total") << QByteArray(R"({"pe_zile":null,"total":"5"})") << "<none>"
                                                  << qint64(5) << QList<int>{0, 0, 0, 0, 0} << QStringList();
        // Only the keys of the day table are looked up, so "sambata" is dropped without an error,
        // and a null day counts as empty. The total stays 2, as sent, although one slot is listed.
        QTest::newRow("sixth key ignored")
            << QByteArray(R"({"pe_zile":{"sambata":[{"id":9}],"luni":[{"id":1}],"vineri":null},"total":2})") << "<none>"
            << qint64(2) << QList<int>{1, 0, 0, 0, 0} << QStringList{"1"};
        // The reader neither sorts nor regroups: id 3 at 12:00 stays ahead of id 1 at 08:00, and a
        // slot that says "marti" stays under the "luni" it was sent in. A total that is not a
        // number becomes 0.
        QTest::newRow("server order kept, day not compared")
            << QByteArray(R"({"pe_zile":{"luni":[{"id":3,"ora_start":"12:00","ziua":"marti"},{"id":1,"ora_start":"08:00"}],
                               "joi":[{"id":2}]},"total":"x"})")
            << "<none>" << qint64(0) << QList<int>{2, 0, 0, 1, 0} << QStringList{"3", "1"};
        // The total is the server's figure and is not recounted from the slots: two slots are
        // listed here and it remains 0.
        QTest::newRow("slots with total 0") << QByteArray(R"({"pe_zile":{"marti":[{"id":5},{"id":6}]},"total":0})")
                                            << "<none>" << qint64(0) << QList<int>{0, 2, 0, 0, 0} << QStringList();
        // An empty class name is kept as present and empty, unlike a missing one. File names and
        // titles depend on the difference.
        QTest::newRow("total without slots") << QByteArray(R"({"nume_clasa":"","pe_zile":{},"total":7})") << ""
                                             << qint64(7) << QList<int>{0, 0, 0, 0, 0} << QStringList();
    }
    void orar()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, clasa);
        QFETCH(QList<int>, counts);
        QFETCH(QStringList, mondayIds);
        const CondicaOrar o = CondicaOrar::fromJson(obj(json.constData()));
        QCOMPARE(o.numeClasa, clasa == QLatin1String("<none>") ? std::nullopt : std::optional<QString>(clasa));
        QTEST(o.total, "total");
        QStringList keys;
        QList<int> seen;
        for (const CondicaOrar::Zi &z : o.peZile) {
            keys << z.key;
            seen << int(z.sloturi.size());
        }
        // The days come in the order of the day table whatever the order of the JSON keys.
        QCOMPARE(keys, (QStringList{"luni", "marti", "miercuri", "joi", "vineri"}));
        QCOMPARE(seen, counts);
        QStringList ids;
        for (const CondicaSlot &s : o.zi(QStringLiteral("luni")))
            ids << QString::number(s.id);
        QCOMPARE(ids, mondayIds);
        // The one row with two Monday slots is the one whose first slot names another day, so the
        // size is enough to pick it out.
        if (mondayIds.size() == 2)
            QCOMPARE(o.zi(QStringLiteral("luni")).first().ziua, QStringLiteral("marti"));
    }

    void shapes_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("message");
        // Null is accepted as "no days", as the rows of orar_data show, but any other value that
        // is not an object is a failure.
        QTest::newRow("pe_zile a list") << QByteArray(R"({"pe_zile":[]})")
                                        << "Răspuns neașteptat de la server (pe_zile nu este un obiect).";
        QTest::newRow("pe_zile a text") << QByteArray(R"({"pe_zile":"luni"})")
                                        << "Răspuns neașteptat de la server (pe_zile nu este un obiect).";
        QTest::newRow("day an object") << QByteArray(R"({"pe_zile":{"marti":{"id":1}}})")
                                       << "Răspuns neașteptat de la server (ziua marti nu este o listă).";
        // One bad element fails the whole reply; the valid slot ahead of it is not returned on its
        // own. The message names the day so the fault can be found.
        QTest::newRow("element not an object") << QByteArray(R"({"pe_zile":{"vineri":[{"id":1},3]}})")
                                               << "Răspuns neașteptat de la server (o oră din ziua vineri nu este un obiect).";
    }
    void shapes()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, message);
        // Only the shape error is caught, so an exception of another type does not pass for the
        // expected one.
        try {
            CondicaOrar::fromJson(obj(json.constData()));
            QFAIL("no failure");
        } catch (const ReplyShapeError &e) {
            QCOMPARE(e.message(), message);
        }
    }

    void dayTable()
    {
        QStringList labels;
        for (const CondicaOrarZile::Eticheta &z : CondicaOrarZile::zile())
            labels << z.label;
        QCOMPARE(labels, (QStringList{"Luni", "Marți", "Miercuri", "Joi", "Vineri"}));
        QCOMPARE(CondicaOrarZile::eticheta(QStringLiteral("joi")), QStringLiteral("Joi"));
        // A key outside the table comes back unchanged, so a text built from an unknown day still
        // shows what the server sent.
        QCOMPARE(CondicaOrarZile::eticheta(QStringLiteral("sambata")), QStringLiteral("sambata"));
    }

    // --- the card and the form ---

    void cardTexts()
    {
        // The badge is the part of the start time before the colon and not a fixed two characters:
        // "8:00" gives "8" where a cut at two would give "8:". An empty start gives "?".
        QCOMPARE(CondicaOrarForm::badge(ora("luni", "08:00", "08:50", "X")), QStringLiteral("08"));
        QCOMPARE(CondicaOrarForm::badge(ora("luni", "8:00", "8:50", "X")), QStringLiteral("8"));
        QCOMPARE(CondicaOrarForm::badge(ora("luni", "", "", "X")), QStringLiteral("?"));
        QCOMPARE(CondicaOrarForm::liniaStergere(ora("marti", "09:00", "09:50", "Fizică")),
                 QStringLiteral("Fizică  09:00–09:50 (Marți)"));
        // An unset subject leaves nothing before the two blanks, and an unknown day is printed by
        // its key.
        QCOMPARE(CondicaOrarForm::liniaStergere(ora("sambata", "09:00", "09:50", "")), QStringLiteral("  09:00–09:50 (sambata)"));
    }

    // The field is free text, so any input must yield a valid time for the picker. Hour and minute
    // fall back separately, the hour to 8 and the minute to 0.
    void pickerStart_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QTime>("time");
        QTest::newRow("hour only") << "9" << QTime(9, 0);
        QTest::newRow("hour and minute") << "07:05" << QTime(7, 5);
        QTest::newRow("no digits") << "ab" << QTime(8, 0);
        QTest::newRow("empty") << "" << QTime(8, 0);
        QTest::newRow("minute not a number") << "10:x" << QTime(10, 0);
        // Only the bad part is replaced: 25 becomes 8 while the 30 is kept, giving 08:30. In the
        // next row the hour 11 is kept and the minute 75 becomes 0.
        QTest::newRow("hour out of the day") << "25:30" << QTime(8, 30);
        QTest::newRow("minute out of the hour") << "11:75" << QTime(11, 0);
    }
    void pickerStart()
    {
        QFETCH(QString, field);
        QTEST(CondicaOrarForm::oraInitiala(field), "time");
        // The way back from the picker pads both parts to two digits. These two checks do not
        // depend on the row.
        QCOMPARE(CondicaOrarForm::textOra(QTime(7, 5)), QStringLiteral("07:05"));
        QCOMPARE(CondicaOrarForm::textOra(QTime(13, 40)), QStringLiteral("13:40"));
    }

    void subjects()
    {
        QList<DisciplinaOrar> d;
        // The first two entries share id 7, once as a number and once as text, to show that both
        // spellings lead to the same id and that one subject may have several teachers.
        for (const char *j : {R"({"id_disciplina":7,"disciplina":"Religie","nume_profesor":"Pr. A","cnp_profesor":"111"})",
                              R"({"id_disciplina":"7","disciplina":"Religie","nume_profesor":"Pr. B","cnp_profesor":"222"})",
                              R"({"id_disciplina":4,"disciplina":"Fizică","nume_profesor":null})",
                              R"({"id_disciplina":"x","disciplina":null})"})
            d << DisciplinaOrar::fromJson(obj(j));
        QCOMPARE(d[1].idDisciplina, qint64(7));
        QCOMPARE(d[3].idDisciplina, std::nullopt);
        // The teacher follows a dash only when there is one. An entry with neither subject nor
        // teacher gives an empty text.
        QCOMPARE(d[0].text(), QStringLiteral("Religie — Pr. A"));
        QCOMPARE(d[2].text(), QStringLiteral("Fizică"));
        QCOMPARE(d[3].text(), QString());
        // A shared id takes the first entry's teacher; one without a CNP gives none.
        QCOMPARE(CondicaOrarForm::cnpPentru(d, 7), QStringLiteral("111"));
        // Id 4 is in the list but has no CNP, while id 99 is not in the list at all. The caller
        // gets the same unset result for both.
        QCOMPARE(CondicaOrarForm::cnpPentru(d, 4), std::nullopt);
        QCOMPARE(CondicaOrarForm::cnpPentru(d, 99), std::nullopt);
    }

    void formStart()
    {
        // Without a slot the form starts as a new entry: no id, the day it was opened from, 08:00
        // to 08:50 and participation mandatory.
        const CondicaOrarForm::Stare n = CondicaOrarForm::initiala(std::nullopt, QStringLiteral("miercuri"));
        QCOMPARE(n.id, std::nullopt);
        QCOMPARE(n.ziua, QStringLiteral("miercuri"));
        QCOMPARE(n.oraStart, QStringLiteral("08:00"));
        QCOMPARE(n.oraStop, QStringLiteral("08:50"));
        QCOMPARE(n.grupa, QString());
        QVERIFY(!n.idDisciplina && !n.cnpProfesor && n.participareObligatorie);

        // The times arrive in the form already without seconds, because fromJson cut them. The
        // group changes from an optional to plain text, where empty stands for none.
        CondicaSlot s = CondicaSlot::fromJson(obj(R"({"id":12,"ziua":"joi","ora_start":"11:00:00","ora_stop":"11:50:00",
                                                     "id_disciplina":6,"grupa":"A","participare_obligatorie":0})"));
        CondicaOrarForm::Stare e = CondicaOrarForm::initiala(s, QStringLiteral("joi"));
        QCOMPARE(e.id, qint64(12));
        QCOMPARE(e.ziua, QStringLiteral("joi"));
        QCOMPARE(e.oraStart, QStringLiteral("11:00"));
        QCOMPARE(e.grupa, QStringLiteral("A"));
        QCOMPARE(e.idDisciplina, qint64(6));
        // The form takes the teacher from the slot alone. It is not given the subject list here,
        // so a slot with a subject and no CNP starts with none.
        QCOMPARE(e.cnpProfesor, std::nullopt);
        QVERIFY(!e.participareObligatorie);
        // A day outside the table: the day it is listed under.
        s.ziua = QStringLiteral("Luni ");
        QCOMPARE(CondicaOrarForm::initiala(s, QStringLiteral("luni")).ziua, QStringLiteral("luni"));
    }

    void body_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::addColumn<QString>("cnp"); // "<none>": none
        QTest::addColumn<QString>("grupa");
        QTest::addColumn<bool>("obligatorie");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QByteArray>("json");
        // An empty group is left out of the body altogether, not sent as an empty text.
        // Participation goes out as the number 1 or 0, not as a boolean.
        QTest::newRow("new, teacher known")
            << false << "180"
            << "" << true
            << QStringList{"ziua", "ora_start", "ora_stop", "id_disciplina", "cnp_profesor", "participare_obligatorie"}
            << QByteArray(R"({"ziua":"luni","ora_start":"08:00","ora_stop":"08:50","id_disciplina":5,"cnp_profesor":"180","participare_obligatorie":1})");
        // A group of blanks is empty once trimmed and so is left out too, as is an unset CNP.
        QTest::newRow("new, no CNP, blank group")
            << false << "<none>"
            << "   " << false << QStringList{"ziua", "ora_start", "ora_stop", "id_disciplina", "participare_obligatorie"}
            << QByteArray(R"({"ziua":"luni","ora_start":"08:00","ora_stop":"08:50","id_disciplina":5,"participare_obligatorie":0})");
        // The id is present only for an existing slot and comes first. The group is sent without
        // its outer blanks.
        QTest::newRow("existing, group trimmed")
            << true << "<none>"
            << "  ortodoxă " << true
            << QStringList{"id", "ziua", "ora_start", "ora_stop", "id_disciplina", "grupa", "participare_obligatorie"}
            << QByteArray(R"({"id":12,"ziua":"luni","ora_start":"08:00","ora_stop":"08:50","id_disciplina":5,"grupa":"ortodoxă","participare_obligatorie":1})");
    }
    void body()
    {
        QFETCH(bool, existing);
        QFETCH(QString, cnp);
        QFETCH(QString, grupa);
        QFETCH(bool, obligatorie);
        QFETCH(QByteArray, json);
        // Starts from the defaults of a new slot, which is where the stop time 08:50 in the
        // expected bodies comes from.
        CondicaOrarForm::Stare s = CondicaOrarForm::initiala(std::nullopt, QStringLiteral("luni"));
        if (existing)
            s.id = 12;
        s.idDisciplina = 5;
        if (cnp != QLatin1String("<none>"))
            s.cnpProfesor = cnp;
        s.grupa = grupa;
        // The blanks around the start are there to be trimmed: the expected bodies hold "08:00".
        s.oraStart = QStringLiteral(" 08:00 ");
        s.participareObligatorie = obligatorie;
        const json::object o = CondicaOrarForm::corp(s);
        QTEST(keysOf(o), "keys");
        // Comparing the serialized text also fixes the value types, such as the CNP as text and
        // participation as a number, which the list of keys cannot show.
        QCOMPARE(QString::fromUtf8(jr::serialize(o)), QString::fromUtf8(json));
    }

    // --- the PDF ---

    void intervals()
    {
        // Seven slots give six intervals, because Tuesday and Wednesday share 12:00-12:50.
        // "8:00-8:50" and "08:00-08:50" are the same times but different texts, so both stay; the
        // text breaks the tie, since the slot given first comes second. One unreadable end is
        // enough to move "8:00-x" to the front group.
        const CondicaOrar o = orarDin({ora("marti", "12:00", "12:50", "Fizică"),
                                       ora("luni", "8:00", "8:50", "Matematică"), ora("luni", "08:00", "08:50", "Română"),
                                       ora("joi", "", "", "Sport"), ora("luni", "12:00", "12:40", "Istorie"),
                                       ora("vineri", "8:00", "x", "Desen"), ora("miercuri", "12:00", "12:50", "Chimie")});
        // Times in order (8:00 before 12:00; the same start by the stop); what
        // does not read as times first, by text; each interval once.
        QCOMPARE(texts(CondicaOrarPdf::intervale(o)),
                 (QStringList{"-", "8:00-x", "08:00-08:50", "8:00-8:50", "12:00-12:40", "12:00-12:50"}));
        // Five empty days give no interval, the case in which the PDF prints its notice instead of
        // a grid.
        QVERIFY(CondicaOrarPdf::intervale(orarDin({})).isEmpty());
    }

    void cells()
    {
        // A cell is found by the interval's text and the day's key, and its subjects are joined by
        // line breaks in slot order. The second "catolică" slot repeats an entry and is dropped,
        // while the two groups of one subject stay apart.
        const CondicaOrar o = orarDin({ora("luni", "10:00", "10:50", "Religie", "ortodoxă"),
                                       ora("luni", "10:00", "10:50", "Religie", "catolică"),
                                       ora("luni", "10:00", "10:50", "Religie", "catolică"),
                                       ora("luni", "11:00", "11:50", ""), ora("marti", "10:00", "10:50", "Fizică")});
        QCOMPARE(CondicaOrarPdf::disciplinaLa(o, QStringLiteral("10:00-10:50"), QStringLiteral("luni")),
                 QStringLiteral("Religie (ortodoxă)\nReligie (catolică)"));
        QCOMPARE(CondicaOrarPdf::disciplinaLa(o, QStringLiteral("10:00-10:50"), QStringLiteral("marti")), QStringLiteral("Fizică"));
        // A slot without a subject and a day without a slot both give an empty cell.
        QCOMPARE(CondicaOrarPdf::disciplinaLa(o, QStringLiteral("11:00-11:50"), QStringLiteral("luni")), QString());
        QCOMPARE(CondicaOrarPdf::disciplinaLa(o, QStringLiteral("10:00-10:50"), QStringLiteral("joi")), QString());
    }

    void schoolYear_data()
    {
        // The year turns on 1 September: 31 August 2026 still belongs to 2025–2026, and January
        // 2027 belongs to the year begun in 2026. The day is passed in, so the result does not
        // depend on the clock.
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("text");
        QTest::newRow("31 August") << QDate(2026, 8, 31) << "An școlar 2025–2026";
        QTest::newRow("1 September") << QDate(2026, 9, 1) << "An școlar 2026–2027";
        QTest::newRow("January") << QDate(2027, 1, 15) << "An școlar 2026–2027";
    }
    void schoolYear()
    {
        QFETCH(QDate, day);
        QFETCH(QString, text);
        const PdfReader pdf(CondicaOrarPdf::genereaza(orarDin({ora("luni", "08:00", "08:50", "Matematică")}), day));
        QVERIFY(pdf.ok());
        QVERIFY2(pdf.flat(0).contains(text), qPrintable(pdf.flat(0)));
    }

    void document()
    {
        // The 09:00 lesson is given before the 08:00 one, so the row order checked below must come
        // from sorting.
        const CondicaOrar o =
            orarDin({ora("luni", "09:00", "09:50", "Limba română"), ora("luni", "08:00", "08:50", "Matematică"),
                     ora("marti", "08:00", "08:50", "Fizică"), ora("miercuri", "10:00", "10:50", "Religie", "ortodoxă"),
                     ora("miercuri", "10:00", "10:50", "Religie", "catolică")});
        const PdfReader pdf(CondicaOrarPdf::genereaza(o, QDate(2026, 11, 20)));
        QVERIFY(pdf.ok());
        QCOMPARE(pdf.pages(), 1);
        // A4 on its side, measured in points.
        QCOMPARE(pdf.size(0).toSize(), QSize(842, 595));
        const QString t = pdf.flat(0);
        QVERIFY2(t.startsWith(QStringLiteral("ORAR — a IX-a B An școlar 2026–2027 Ora Luni Marți Miercuri Joi Vineri")),
                 qPrintable(t));
        // Start over stop, rows by time, each subject once.
        QVERIFY2(t.contains(QStringLiteral("08:00 08:50 Matematică Fizică 09:00 09:50 Limba română 10:00 10:50 Religie (ortodoxă) "
                                           "Religie (catolică)")),
                 qPrintable(t));
        // A subject printed twice, for instance by a cell drawn again, would still satisfy the
        // check above, so the occurrences are counted.
        for (const char *s : {"Matematică", "Fizică", "Limba română", "Religie (ortodoxă)", "Religie (catolică)"})
            QCOMPARE(occurrences(t, QString::fromUtf8(s)), 1);
        QVERIFY(!t.contains(QStringLiteral("Orarul nu conține nicio oră.")));
        // One page: no number.
        QVERIFY(t.endsWith(QStringLiteral("VELATRO III — platforma de administrare școlară")));
        // The document's title property is written "Orar", unlike the heading on the page, which
        // is in capitals.
        QCOMPARE(pdf.meta(QPdfDocument::MetaDataField::Title), QStringLiteral("Orar — a IX-a B"));
    }

    void emptyAndUnnamed()
    {
        // The class name is present but empty here, and the heading falls back to "Clasa". The
        // total of 3 set next must not suppress the notice: the slots listed under the days
        // decide.
        CondicaOrar o = orarDin({}, QString());
        o.total = 3; // the server counts slots the days do not list
        const PdfReader pdf(CondicaOrarPdf::genereaza(o, QDate(2026, 11, 20)));
        QVERIFY(pdf.ok());
        const QString t = pdf.flat(0);
        QVERIFY2(t.startsWith(QStringLiteral("ORAR — Clasa An școlar 2026–2027 Orarul nu conține nicio oră.")), qPrintable(t));
        QVERIFY(!t.contains(QStringLiteral("Luni")));
        // The notice stands in the middle of the room the grid would fill.
        const QImage page = pdf.render(0);
        // Finds the first and last pixel rows holding something dark. The scan skips 120 rows at
        // the top and 60 at the bottom to leave out the heading and the foot; one dark pixel
        // settles a row, hence the break.
        int top = -1, bottom = -1;
        for (int y = 120; y < page.height() - 60; ++y) {
            for (int x = 0; x < page.width(); ++x) {
                if (qGray(page.pixel(x, y)) < 200) {
                    top = top < 0 ? y : top;
                    bottom = y;
                    break;
                }
            }
        }
        // Still -1 if nothing dark was found, so a missing notice fails here before its position
        // is worked out.
        QVERIFY(top > 0);
        // The middle of the inked band may lie up to 39 pixels from the middle of the page.
        QVERIFY2(std::abs((top + bottom) / 2 - page.height() / 2) < 40, qPrintable(QStringLiteral("%1-%2").arg(top).arg(bottom)));
    }

    void emptyTimesPrintTwoEmptyLines()
    {
        // The interval's text would be "-", but the time cell must not print it: "Sport" follows
        // the last header word "Vineri" directly. Its row comes first because its times cannot be
        // read.
        const PdfReader pdf(CondicaOrarPdf::genereaza(
            orarDin({ora("luni", "", "", "Sport"), ora("luni", "08:00", "08:50", "Desen")}), QDate(2026, 11, 20)));
        QVERIFY2(pdf.flat(0).contains(QStringLiteral("Vineri Sport 08:00 08:50 Desen")), qPrintable(pdf.flat(0)));
    }

    void pagesRepeatTheHeaderAndAreNumbered()
    {
        // Half-hour lessons from 07:00: enough rows for three pages.
        QList<CondicaSlot> s;
        // Lesson i starts 30 × i minutes after 07:00 and lasts 25, so the last one, i = 29, runs
        // from 21:30 to 21:55. The times stay within one day, so none repeats and the 30 intervals
        // remain distinct and in order.
        for (int i = 0; i < 30; ++i) {
            const QTime start = QTime(7, 0).addSecs(i * 30 * 60);
            const QString a = start.toString(QStringLiteral("HH:mm"));
            const QString b = start.addSecs(25 * 60).toString(QStringLiteral("HH:mm"));
            s << ora("luni", a, b, QStringLiteral("Disciplina %1").arg(i))
              << ora("vineri", a, b, QStringLiteral("Religie"), QStringLiteral("grupa %1").arg(i));
        }
        const PdfReader pdf(CondicaOrarPdf::genereaza(orarDin(s), QDate(2026, 11, 20)));
        QVERIFY(pdf.ok());
        QCOMPARE(pdf.pages(), 3);
        const QString all = pdf.all();
        // Each row whole on one page: its start and stop times together.
        for (int i = 0; i < 30; ++i) {
            // The times are worked out again as in the loop above, so both loops must change
            // together. For i = 3 the text sought is "08:30 08:55 Disciplina 3 ".
            const QTime start = QTime(7, 0).addSecs(i * 30 * 60);
            QVERIFY2(all.contains(start.toString(QStringLiteral("HH:mm ")) + start.addSecs(25 * 60).toString(QStringLiteral("HH:mm"))
                                  + QStringLiteral(" Disciplina %1 ").arg(i)),
                     qPrintable(start.toString()));
        }
        // The three empty days between Monday and Friday leave no text, so the two subjects stand
        // side by side.
        QVERIFY(all.contains(QStringLiteral("21:30 21:55 Disciplina 29 Religie (grupa 29)")));
        // The header on every page; the credit and the page's number at its foot.
        for (int p = 0; p < 3; ++p) {
            const QString t = pdf.flat(p);
            // Exactly once: a missing header on a later page fails, and so does one drawn twice.
            QCOMPARE(occurrences(t, QStringLiteral("Ora Luni Marți Miercuri Joi Vineri")), 1);
            QVERIFY2(t.endsWith(QStringLiteral("administrare școlară Pagina %1 / 3").arg(p + 1)), qPrintable(t));
        }
    }

    void fileNames_data()
    {
        QTest::addColumn<QString>("clasa"); // "<none>": none
        QTest::addColumn<QString>("name");
        // Each character that is neither a letter nor a digit becomes one underscore, and runs are
        // not merged.
        QTest::newRow("blanks and dashes") << "a IX-a B"
                                           << "orar_a_IX_a_B.pdf";
        // Letters with diacritics count as letters and are kept.
        QTest::newRow("diacritics") << "a XII-a Științe"
                                    << "orar_a_XII_a_Științe.pdf";
        // The two dots and the slash give three underscores after the one in "orar_", so the name
        // cannot lead out of its folder.
        QTest::newRow("path characters") << "../a/b"
                                         << "orar____a_b.pdf";
        QTest::newRow("empty") << ""
                               << "orar_.pdf";
        // Only an unset class falls back to "clasa"; an empty one leaves nothing after "orar_".
        QTest::newRow("none") << "<none>"
                              << "orar_clasa.pdf";
    }
    void fileNames()
    {
        QFETCH(QString, clasa);
        QTEST(CondicaOrarPdf::numeFisier(clasa == QLatin1String("<none>") ? std::nullopt : std::optional<QString>(clasa)), "name");
    }
};

// Supplies main() with a Qt application object, runs the slots and returns the result. The class
// is declared in a .cpp file, so its moc file has to be included after it.
QTEST_MAIN(TestCondicaOrar)
#include "test_condica_orar.moc"
