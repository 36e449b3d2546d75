// The sheet editor's state and the sheet list's rules, headless: filling
// (unreadable register date kept, subjects sorted and renumbered, fresh
// uids), the page-1 order rule, queued ids, the reorder index with uids
// following their line, the template replacement, the payloads (integer or
// null register number, untrimmed texts, id only above 0, "direfente" for
// gim), the edited document, the arrow-key table, the list's date rule,
// paging maths and empty texts, and a level change dropping a pending search.
#include "core/debounce_timer.h"
#include "core/net/api_service.h"
#include "fake_server.h"
#include "modules/foi_matricole/fm_editor_state.h"
#include "modules/foi_matricole/fm_lista_reguli.h"
#include "modules/foi_matricole/foi_matricole_providers.h"
#include "test_env.h"

#include <QTest>

namespace {

// The level is passed separately from the text, so a sheet whose JSON lacks "nivel" still gets
// one; gim is the default because most fixtures here use it.
DocumentComplet doc(const char *text, NivelFM nivel = NivelFM::gim)
{
    return DocumentComplet::fromJson(jr::parse(QByteArray(text))->as_object(), nivel);
}

// Orders are deliberately untidy. Page 1 has 1, 4 and none; the subjects come as 3, 1, none and 2,
// with ids equal to their order except the unordered one, which has id 4. Tests below rely on
// these ids to tell which rows were queued for deletion.
const char *kGim = R"({"nivel": "gim",
  "master": {"id_catalog_documente_elev": 12, "cnp": 5100101040001, "nr_registru": 42, "data_registru": "2023-06-30",
             "numele_prenumele": "Popescu Ana", "adeve_matrico": "ADEVERINȚĂ DE STUDII", "director": "Ion",
             "stat_cp": "x", "cnp_unitate": "77"},
  "pag1": [{"id_catalog_documente_elev_fm_pag1": 57, "ordine": 1, "unitatea": "Școala 1"},
           {"id_catalog_documente_elev_fm_pag1": 58, "ordine": 4, "unitatea": "Școala 2"},
           {"id_catalog_documente_elev_fm_pag1": 59, "unitatea": "Școala 3"}],
  "discipline": [{"id_catalog_documente_elev_fm_gim": 3, "ordine": 3, "disciplina": "Istorie", "5_media_numeric": "9"},
                 {"id_catalog_documente_elev_fm_gim": 1, "ordine": 1, "disciplina": "Română", "direfente": "x"},
                 {"id_catalog_documente_elev_fm_gim": 4, "disciplina": "Fără ordine"},
                 {"id_catalog_documente_elev_fm_gim": 2, "ordine": 2, "disciplina": "Matematică"}],
  "medii_ref": {"5": {"media": "9,50", "status": "PROMOVAT"}}})";

// Subject names in display order; a line without a name reads as an empty text, so positions stay
// aligned with the uids.
QStringList nume(const FmEditorState &s)
{
    QStringList out;
    for (const RandDisciplina &r : s.randuriDisc())
        out << r.disciplina.value_or(QString());
    return out;
}

// A missing order becomes -1, which cannot match an expected 1..n sequence, so a line left
// unnumbered fails the comparison.
QList<qint64> ordini(const FmEditorState &s)
{
    QList<qint64> out;
    for (const RandDisciplina &r : s.randuriDisc())
        out << r.ordine.value_or(-1);
    return out;
}

} // namespace

// Nearly all tests fill an FmEditorState or call static rules directly. The last one needs a real
// notifier, which it runs against a local fake server and a hand-driven clock.
class TestFmEditorState : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestEnv::init(); }

    // The same state is filled twice, because a second filling differs from a first one: uids must
    // change, and a date that cannot be read leaves the previous one standing.
    void fillsFromTheLoadedSheet()
    {
        FmEditorState s(NivelFM::gim);
        s.hidrateaza(doc(kGim));
        QCOMPARE(s.camp(FmEditorState::NrRegistru), QStringLiteral("42"));
        QCOMPARE(s.camp(FmEditorState::Director), QStringLiteral("Ion"));
        // The fixture has no "tata", and an absent text field reads as an empty string.
        QCOMPARE(s.camp(FmEditorState::Tata), QString());
        QCOMPARE(s.tipDocument(), QStringLiteral("ADEVERINȚĂ DE STUDII"));
        QCOMPARE(s.dataRegistru(), std::optional<QDate>(QDate(2023, 6, 30)));
        QCOMPARE(s.cnp(), 5100101040001LL);
        // Missing order counts as 0, then 1..n.
        QCOMPARE(nume(s), (QStringList{"Fără ordine", "Română", "Matematică", "Istorie"}));
        QCOMPARE(ordini(s), (QList<qint64>{1, 2, 3, 4}));
        QCOMPARE(s.discUids().size(), 4);
        QCOMPARE(s.randuriPag1().size(), 3);

        // A second filling hands out new uids; an unreadable date keeps the old one.
        const QList<int> inainte = s.discUids();
        // Only the date text differs from the first filling, so whatever changes in the date
        // result can come from that alone.
        QByteArray alt(kGim);
        alt.replace("\"2023-06-30\"", "\"nu e o dată\"");
        s.hidrateaza(doc(alt.constData()));
        QCOMPARE(s.dataRegistru(), std::optional<QDate>(QDate(2023, 6, 30)));
        // A uid must not be reused across fillings, even for a subject that comes back with the
        // same id.
        for (int u : s.discUids())
            QVERIFY(!inainte.contains(u));
        // A sheet without a type reads as the matriculation sheet.
        FmEditorState t;
        t.hidrateaza(doc(R"({"master": {"cnp": 1}})"));
        QCOMPARE(t.tipDocument(), QStringLiteral("FOAIE MATRICOLĂ"));
        // This state never had a date, so there is nothing to keep and it stays empty.
        QVERIFY(!t.dataRegistru());
    }

    // An added row gets one more than the highest order left. With 1, 4 and none that is 5; once
    // order 4 is gone, 1 is the highest and the new row gets 2; with no rows it starts at 1. The
    // coada column lists the ids queued by the deletions.
    void pageOneOrderAndQueuedIds_data()
    {
        QTest::addColumn<QList<int>>("sterse"); // indexes deleted first, in turn
        QTest::addColumn<qint64>("ordineNoua");
        QTest::addColumn<QList<qint64>>("coada");
        QTest::newRow("orders 1, 4, none") << QList<int>{} << qint64(5) << QList<qint64>{};
        QTest::newRow("order 4 deleted") << QList<int>{1} << qint64(2) << QList<qint64>{58};
        // Each deletion shifts the rest up, so index 0 three times removes 57, 58 and 59 in that
        // sequence.
        QTest::newRow("every row deleted") << QList<int>{0, 0, 0} << qint64(1) << QList<qint64>{57, 58, 59};
    }
    void pageOneOrderAndQueuedIds()
    {
        QFETCH(QList<int>, sterse);
        QFETCH(qint64, ordineNoua);
        QFETCH(QList<qint64>, coada);
        FmEditorState s;
        s.hidrateaza(doc(kGim));
        for (int i : sterse)
            s.stergeRandPag1(i);
        s.adaugaRandPag1();
        QCOMPARE(s.randuriPag1().last().ordine, std::optional<qint64>(ordineNoua));
        // Id 0 marks a row that has not been saved yet. That is also why deleting it again below
        // leaves the queue as it was.
        QCOMPARE(s.randuriPag1().last().id, 0);
        QCOMPARE(s.randuriPag1().last().cnp, 5100101040001LL);
        QCOMPARE(s.sterseIdsPag1(), coada);
        // An added row deleted again queues nothing.
        s.stergeRandPag1(int(s.randuriPag1().size()) - 1);
        QCOMPARE(s.sterseIdsPag1(), coada);
    }

    // Typing 12, then 1, then clearing the field must leave 1: the last number entered survives an
    // empty text.
    void emptiedOrderKeepsTheOrder()
    {
        FmEditorState s;
        s.hidrateaza(doc(kGim));
        s.setPag1Ordine(0, QStringLiteral("12"));
        s.setPag1Ordine(0, QStringLiteral("1"));
        s.setPag1Ordine(0, QString());
        QCOMPARE(s.randuriPag1()[0].ordine, std::optional<qint64>(1));
        // Page-1 texts are stored as typed, blanks included, and setting one field leaves its
        // neighbours alone.
        s.setPag1Camp(0, FmEditorState::Matricol, QStringLiteral("  12/2020 "));
        QCOMPARE(s.randuriPag1()[0].matricol, std::optional<QString>(QStringLiteral("  12/2020 ")));
        QCOMPARE(s.randuriPag1()[0].unitatea, std::optional<QString>(QStringLiteral("Școala 1")));
    }

    // The target index counts positions before the moved line is taken out. Moving A from 0 to 3
    // therefore puts it after C, giving B, C, A, D. For the same reason 1 to 2 changes nothing,
    // and a target past the end means the end.
    void reorderIndexRule_data()
    {
        QTest::addColumn<int>("vechi");
        QTest::addColumn<int>("nou");
        QTest::addColumn<QStringList>("ordine");
        QTest::newRow("first below the third") << 0 << 3 << QStringList{"B", "C", "A", "D"};
        QTest::newRow("first to the end") << 0 << 4 << QStringList{"B", "C", "D", "A"};
        QTest::newRow("last to the top") << 3 << 0 << QStringList{"D", "A", "B", "C"};
        QTest::newRow("onto itself") << 1 << 1 << QStringList{"A", "B", "C", "D"};
        QTest::newRow("just below itself") << 1 << 2 << QStringList{"A", "B", "C", "D"};
        QTest::newRow("beyond the end") << 1 << 9 << QStringList{"A", "C", "D", "B"};
    }
    void reorderIndexRule()
    {
        QFETCH(int, vechi);
        QFETCH(int, nou);
        QFETCH(QStringList, ordine);
        FmEditorState s;
        s.hidrateaza(doc(R"({"master": {"cnp": 7}})"));
        for (const char *n : {"A", "B", "C", "D"}) {
            // adaugaDisciplina returns the index of the new line, which is then named through cell
            // 0, the subject column.
            const int i = s.adaugaDisciplina();
            s.setCelula(i, 0, QString::fromLatin1(n));
        }
        // Records which uid belongs to which name before the move. The four names are distinct, so
        // they can serve as keys afterwards.
        QHash<QString, int> uidDe;
        for (int i = 0; i < 4; ++i)
            uidDe.insert(nume(s)[i], s.discUids()[i]);
        s.onReorderDisc(vechi, nou);
        QCOMPARE(nume(s), ordine);
        // Order numbers follow the position, not the line: after any move they read 1 to 4 again.
        QCOMPARE(ordini(s), (QList<qint64>{1, 2, 3, 4}));
        // The uid, by contrast, has to travel with its subject.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(s.discUids()[i], uidDe.value(nume(s)[i]));
    }

    void subjectCellsAndDeletion()
    {
        FmEditorState s;
        s.hidrateaza(doc(kGim));
        // For gim the cells are the subject, four averages and the differences, so index 1 is
        // class 5, index 2 class 6 and index 5 the differences.
        QCOMPARE(s.discCols(), 6);
        // Line 1 is "Română" (id 1); its differences read from "direfente".
        QCOMPARE(s.textCelula(1, 5), QStringLiteral("x"));
        s.setCelula(1, 1, QStringLiteral("9,5"));
        s.setCelula(1, 2, QStringLiteral("   "));
        s.setCelula(3, 1, QString());
        QCOMPARE(s.randuriDisc()[1].medie(QStringLiteral("5_media_numeric")), std::optional<QString>(QStringLiteral("9,5")));
        QCOMPARE(s.randuriDisc()[1].medie(QStringLiteral("6_media_numeric")), std::optional<QString>(QStringLiteral("   ")));
        QCOMPARE(s.randuriDisc()[3].medie(QStringLiteral("5_media_numeric")), std::nullopt);

        // Taken before the deletion, since afterwards the index points at another line.
        const int uidSters = s.discUids()[1];
        s.stergeRandDisciplina(1);
        QCOMPARE(s.sterseIdsDisc(), QList<qint64>{1});
        QVERIFY(!s.discUids().contains(uidSters));
        // The three lines left are renumbered without a gap, so the line added next gets order 4
        // at index 3.
        QCOMPARE(ordini(s), (QList<qint64>{1, 2, 3}));
        const int i = s.adaugaDisciplina();
        QCOMPARE(i, 3);
        QCOMPARE(s.randuriDisc()[3].ordine, std::optional<qint64>(4));
        QCOMPARE(s.randuriDisc()[3].cnp, s.randuriDisc()[0].cnp);
        // A new line already holds an entry for each of the four gim averages, although none has a
        // value.
        QCOMPARE(s.randuriDisc()[3].medii.size(), 4);
        // The new line's uid must not collide with those of the lines still shown.
        QVERIFY(!s.discUids().mid(0, 3).contains(s.discUids()[3]));
    }

    // Applying a template drops the loaded lines, queues their ids for deletion and puts the
    // template's subjects in, sorted by their order.
    void templateReplacesEveryLine()
    {
        FmEditorState s;
        s.hidrateaza(doc(kGim));
        QVERIFY(s.areDisciplineNumite());
        // The two subjects are listed in reverse, so the result shows that the template is sorted
        // by "ordine" and not taken as it comes.
        TemplateDiscipline t = TemplateDiscipline::fromJson(jr::parse(QByteArray(R"({"id_template": 5, "denumire": "T",
            "nivel": "gim", "discipline": [{"ordine": 2, "disciplina": "Matematică"}, {"ordine": 1, "disciplina": "Română"}]})"))
                                                                ->as_object());
        s.aplicaTemplate(t);
        QCOMPARE(nume(s), (QStringList{"Română", "Matematică"}));
        QCOMPARE(ordini(s), (QList<qint64>{1, 2}));
        // The ids follow the display order at the time of replacement: the line without an order
        // came first, hence 4 before 1, 2 and 3.
        QCOMPARE(s.sterseIdsDisc(), (QList<qint64>{4, 1, 2, 3}));
        for (const RandDisciplina &r : s.randuriDisc()) {
            // Template lines start unsaved and with empty averages, so nothing of the old marks
            // may leak into them.
            QCOMPARE(r.id, 0);
            for (const auto &[k, v] : r.medii)
                QVERIFY2(!v, qPrintable(k));
        }
        // Blank names and the new-line placeholder do not count as edited lines.
        FmEditorState gol;
        gol.hidrateaza(doc(R"({"master": {"cnp": 7}})"));
        gol.adaugaDisciplina();
        gol.setCelula(0, 0, QStringLiteral("   "));
        gol.adaugaDisciplina();
        // The blanks around the placeholder are part of the check: it is recognised with them as
        // well.
        gol.setCelula(1, 0, QStringLiteral(" — DISCIPLINĂ NOUĂ — "));
        QVERIFY(!gol.areDisciplineNumite());
    }

    // The payload turns the typed register number into an integer but leaves other texts as
    // entered. Row payloads differ between saved and unsaved rows through their "id" field.
    void savePayloads()
    {
        FmEditorState s;
        s.hidrateaza(doc(kGim));
        s.setCamp(FmEditorState::Director, QStringLiteral("  Prof. Ion  "));
        // Leading zeros vanish with the conversion: "0042" is sent as 42.
        s.setCamp(FmEditorState::NrRegistru, QStringLiteral("0042"));
        json::object m = s.masterPayload();
        QCOMPARE(m.at("nr_registru").as_int64(), 42);
        QCOMPARE(jr::text(m, "director"), QStringLiteral("  Prof. Ion  "));
        QCOMPARE(jr::text(m, "data_registru"), QStringLiteral("2023-06-30"));
        QCOMPARE(jr::text(m, "tata"), QString());
        QCOMPARE(jr::text(m, "adeve_matrico"), QStringLiteral("ADEVERINȚĂ DE STUDII"));
        QStringList chei;
        for (const auto &kv : m)
            chei << QString::fromUtf8(kv.key().data(), int(kv.key().size()));
        // Compares the full list of names in sequence, so a field added, dropped or moved in the
        // payload shows up here.
        QCOMPARE(chei, (QStringList{"nr_registru", "data_registru", "director", "secretar", "antet", "numele_prenumele",
                                    "unitate", "minister", "nationalitatea", "data_si_locul_nasterii", "tata", "mama",
                                    "adeve_matrico", "mentiuni", "cif"}));
        // Both an empty text and twenty nines, which exceed a 64-bit integer, must give null and
        // not 0 or a truncated number.
        for (const QString &nr : {QString(), QStringLiteral("99999999999999999999")}) {
            s.setCamp(FmEditorState::NrRegistru, nr);
            // Clearing the date sends an explicit null; the key stays in the payload.
            s.setDataRegistru(std::nullopt);
            m = s.masterPayload();
            QVERIFY(m.at("nr_registru").is_null());
            QVERIFY(m.at("data_registru").is_null());
        }
        s.adaugaRandPag1();
        const json::array p1 = s.pag1Payload();
        // A loaded row carries its id, while the row just added has id 0 and must leave the key
        // out altogether.
        QCOMPARE(p1[0].as_object().at("id").as_int64(), 57);
        QVERIFY(!p1.back().as_object().contains("id"));
        const json::array d = s.discPayload();
        QVERIFY(d[1].as_object().contains("direfente"));
        QVERIFY(!d[1].as_object().contains("diferente"));
        QCOMPARE(d[0].as_object().at("ordine").as_int64(), 1);
    }

    // The edited document starts from the loaded one: form fields and lines are replaced, while
    // the id, statCp, cnpUnitate and mediiRef are carried over. The loaded document is passed in
    // again because it is the source of those.
    void editedDocumentCarriesUnsavedEdits()
    {
        const DocumentComplet incarcat = doc(kGim);
        FmEditorState s;
        s.hidrateaza(incarcat);
        s.setCamp(FmEditorState::Director, QStringLiteral(" Nou "));
        s.setCamp(FmEditorState::Mentiuni, QString());
        // A text that is no number yields an empty register number and not the 42 loaded before.
        s.setCamp(FmEditorState::NrRegistru, QStringLiteral("x"));
        s.stergeRandDisciplina(0);
        const DocumentComplet e = s.construiesteDocumentEditat(incarcat);
        QCOMPARE(e.master.director, std::optional<QString>(QStringLiteral(" Nou ")));
        // A cleared text arrives as an empty string and not as nullopt, so it remains distinct
        // from a field that has no value.
        QCOMPARE(e.master.mentiuni, std::optional<QString>(QString()));
        QCOMPARE(e.master.nrRegistru, std::nullopt);
        QCOMPARE(e.master.id, 12);
        QCOMPARE(e.master.statCp, std::optional<QString>(QStringLiteral("x")));
        QCOMPARE(e.master.cnpUnitate, std::optional<QString>(QStringLiteral("77")));
        QCOMPARE(e.discipline.size(), 3);
        QCOMPARE(e.mediiRef.size(), size_t(1));
        // The loaded document itself is untouched.
        QCOMPARE(incarcat.master.director, std::optional<QString>(QStringLiteral("Ion")));
    }

    // When pastreaza is true the key stays with the text cursor and the target is not looked at;
    // those rows pass QPoint(), which equals (0, 0) and would otherwise read as a real cell. A
    // target is (line, cell).
    void arrowKeys_data()
    {
        using T = FmNavigare::Tasta;
        QTest::addColumn<int>("tasta");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<bool>("selectie");
        QTest::addColumn<int>("linie");
        QTest::addColumn<int>("celula");
        QTest::addColumn<bool>("pastreaza");
        QTest::addColumn<QPoint>("tinta"); // (-1, -1): nowhere, consumed
        // A grid of 3 lines x 6 cells.
        QTest::newRow("down on the first of two lines") << int(T::Jos) << "ab\ncd" << 1 << false << 0 << 0 << true << QPoint();
        // The break sits at index 2, so caret 4 is already in the second text line. With nothing
        // below it in the cell, the key moves to the grid line underneath.
        QTest::newRow("down on the last line of the cell")
            << int(T::Jos) << "ab\ncd" << 4 << false << 0 << 0 << false << QPoint(1, 0);
        QTest::newRow("up with a break before") << int(T::Sus) << "ab\ncd" << 4 << false << 1 << 2 << true << QPoint();
        QTest::newRow("up in the first line") << int(T::Sus) << "ab" << 0 << false << 0 << 3 << false << QPoint(-1, -1);
        QTest::newRow("right inside the text") << int(T::Dreapta) << "abc" << 1 << false << 0 << 0 << true << QPoint();
        // A selection holds the key in the cell even with the caret at the very end, where it
        // would otherwise leave.
        QTest::newRow("right with a selection") << int(T::Dreapta) << "abc" << 3 << true << 0 << 0 << true << QPoint();
        QTest::newRow("left with a selection") << int(T::Stanga) << "abc" << 0 << true << 0 << 1 << true << QPoint();
        QTest::newRow("right at the end") << int(T::Dreapta) << "abc" << 3 << false << 0 << 1 << false << QPoint(0, 2);
        // Sideways moves wrap between lines: right from cell 5 lands on cell 0 of the next line,
        // and left from cell 0 on cell 5 of the previous one. At the two corners of the grid there
        // is nowhere to wrap to.
        QTest::newRow("right off the line") << int(T::Dreapta) << "" << 0 << false << 0 << 5 << false << QPoint(1, 0);
        QTest::newRow("left off the line") << int(T::Stanga) << "x" << 0 << false << 2 << 0 << false << QPoint(1, 5);
        QTest::newRow("right at the grid's end") << int(T::Dreapta) << "" << 0 << false << 2 << 5 << false << QPoint(-1, -1);
        QTest::newRow("left at the grid's start") << int(T::Stanga) << "" << 0 << false << 0 << 0 << false << QPoint(-1, -1);
        QTest::newRow("down from the last line") << int(T::Jos) << "a" << 1 << false << 2 << 3 << false << QPoint(-1, -1);
    }
    void arrowKeys()
    {
        QFETCH(int, tasta);
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(bool, selectie);
        QFETCH(int, linie);
        QFETCH(int, celula);
        QFETCH(bool, pastreaza);
        QFETCH(QPoint, tinta);
        const auto t = FmNavigare::Tasta(tasta);
        QCOMPARE(FmNavigare::celulaPastreaza(t, text, caret, selectie), pastreaza);
        // The target is worked out only after the cell has let the key go, so it is not checked
        // for these rows.
        if (pastreaza)
            return;
        // The arguments 6 and 3 are cells per line and number of lines; they must agree with the
        // grid the table assumes.
        const auto dest = FmNavigare::tinta(t, linie, celula, 6, 3);
        if (tinta == QPoint(-1, -1)) {
            QVERIFY(!dest);
        } else {
            QVERIFY(dest);
            QCOMPARE(QPoint(dest->first, dest->second), tinta);
        }
    }

    // A stored date is shown as day.month.year with any time dropped. Whatever does not give a
    // real calendar date becomes an empty text, including zero dates, the word NULL and 30
    // February.
    void listDateRule_data()
    {
        QTest::addColumn<QString>("stocat");
        QTest::addColumn<QString>("afisat");
        QTest::newRow("ISO date") << "2023-06-30"
                                  << "30.06.2023";
        QTest::newRow("date and time") << "2024-09-02 10:15:00"
                                       << "02.09.2024";
        QTest::newRow("ISO date-time") << " 2024-09-02T10:15:00 "
                                       << "02.09.2024";
        QTest::newRow("zero date") << "0000-00-00"
                                   << "";
        QTest::newRow("zero date-time") << "0000-00-00 00:00:00"
                                        << "";
        QTest::newRow("NULL") << "NULL"
                              << "";
        QTest::newRow("blank") << "   "
                               << "";
        QTest::newRow("not a date") << "nu e o dată"
                                    << "";
        QTest::newRow("impossible day") << "2023-02-30"
                                        << "";
    }
    void listDateRule()
    {
        QFETCH(QString, stocat);
        QFETCH(QString, afisat);
        QCOMPARE(FmListaReguli::dataAfisata(stocat), afisat);
        // An absent value is treated like a blank one.
        QCOMPARE(FmListaReguli::dataAfisata(std::nullopt), QString());
    }

    // The interval starts at (page - 1) * 50 + 1 and ends at (page - 1) * 50 + rows. Page 3 of 137
    // with 37 rows gives 101-137. The page count rounds up, so 50 fits on one page and 51 needs
    // two.
    void pagingMaths_data()
    {
        QTest::addColumn<qint64>("page");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<qint64>("rows");
        QTest::addColumn<QString>("interval");
        QTest::addColumn<QString>("pagina");
        QTest::addColumn<bool>("inapoi");
        QTest::addColumn<bool>("inainte");
        QTest::newRow("137, page 1") << qint64(1) << qint64(137) << qint64(50) << "1-50 din 137"
                                     << "Pagina 1 / 3" << false << true;
        QTest::newRow("137, page 2") << qint64(2) << qint64(137) << qint64(50) << "51-100 din 137"
                                     << "Pagina 2 / 3" << true << true;
        QTest::newRow("137, page 3") << qint64(3) << qint64(137) << qint64(37) << "101-137 din 137"
                                     << "Pagina 3 / 3" << true << false;
        QTest::newRow("exactly 50") << qint64(1) << qint64(50) << qint64(50) << "1-50 din 50"
                                    << "Pagina 1 / 1" << false << false;
        QTest::newRow("51") << qint64(1) << qint64(51) << qint64(50) << "1-50 din 51"
                            << "Pagina 1 / 2" << false << true;
        // With no rows counted yet the end falls below the start, 51-50. The end follows the rows
        // actually held, not the total.
        QTest::newRow("rows not yet in") << qint64(2) << qint64(60) << qint64(0) << "51-50 din 60"
                                         << "Pagina 2 / 2" << true << false;
    }
    void pagingMaths()
    {
        QFETCH(qint64, page);
        QFETCH(qint64, total);
        QFETCH(qint64, rows);
        QFETCH(QString, interval);
        QFETCH(QString, pagina);
        QFETCH(bool, inapoi);
        QFETCH(bool, inainte);
        const FmListaReguli::Paginare p = FmListaReguli::paginare(page, total, rows);
        QCOMPARE(p.interval, interval);
        QCOMPARE(p.pagina, pagina);
        QCOMPARE(p.inapoi, inapoi);
        QCOMPARE(p.inainte, inainte);
        // An empty list still has one page, so the page text cannot read "1 / 0".
        QCOMPARE(FmListaReguli::paginare(1, 0, 0).pagini, 1);
    }

    // Without a search the text names the level and a hint follows. With a search it says nothing
    // matched, and the hint is left empty.
    void emptyTexts_data()
    {
        QTest::addColumn<int>("nivel");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("indiciu");
        QTest::newRow("liceal") << int(NivelFM::lic) << ""
                                << "Nu există documente pentru nivelul liceal." << true;
        QTest::newRow("combined") << int(NivelFM::combinat) << ""
                                  << "Nu există documente pentru nivelul i-viii (combinat)." << true;
        QTest::newRow("with a search") << int(NivelFM::primar) << "pop"
                                       << "Niciun document nu corespunde căutării." << false;
    }
    void emptyTexts()
    {
        QFETCH(int, nivel);
        QFETCH(QString, query);
        QFETCH(QString, text);
        QFETCH(bool, indiciu);
        QCOMPARE(FmListaReguli::textGol(NivelFM(nivel), query), text);
        QCOMPARE(!FmListaReguli::indiciuGol(NivelFM(nivel), query).isEmpty(), indiciu);
        // The exact wording of the hint is checked for lic alone; the other levels are checked for
        // having one or not.
        if (NivelFM(nivel) == NivelFM::lic)
            QCOMPARE(FmListaReguli::indiciuGol(NivelFM::lic, query), QStringLiteral("Apasă „Adaugă document\" pentru a crea unul."));
    }

    // The search text waits in a debounce timer. Changing the level has to cancel that wait and
    // clear the text, or the old search would run later against the new level.
    void levelChangeDropsThePendingSearch()
    {
        // With the manual clock the debounce fires only on advance(), so the test decides when the
        // pending search would be due.
        DebounceTimer::useManualClock(true);
        fake::Server server;
        QVERIFY(server.start());
        server.on(ApiService::secretariatPath, QStringLiteral("fm_lista"),
                  fake::Reply::ok(json::object{{"rows", json::array()}, {"total", 0}}));
        ApiService api(server.baseUrl());
        FmListaNotifier n(api);
        // The notifier loads the list by itself once created. Waiting for that first answer keeps
        // the request count below predictable.
        QTRY_VERIFY(!n.state().loading);
        n.setQuery(QStringLiteral("pop"));
        // Called before the clock moves, so the search for "pop" is still pending at this point.
        n.setNivel(NivelFM::lic);
        QTRY_VERIFY(!n.state().loading);
        // Goes well past the typing delay; a search that had survived would start now.
        DebounceTimer::advance(1000);
        // Gives the event loop time to deliver such a stray request to the server, otherwise the
        // count could pass too early.
        QTest::qWait(50);
        QCOMPARE(n.state().query, QString());
        QCOMPARE(n.state().nivel, NivelFM::lic);
        // One request from the start and one from the level change. A third would be the dropped
        // search.
        QCOMPARE(server.requests().size(), 2);
        QVERIFY(!server.requests().last().hasQuery(QStringLiteral("q")));
        QCOMPARE(server.requests().last().queryValue(QStringLiteral("nivel")), QStringLiteral("lic"));
        // The clock mode is shared through a static switch, so it is put back for whatever uses
        // the timer next.
        DebounceTimer::useManualClock(false);
    }
};

// The .moc include below supplies the meta-object code for the class, which is needed because it
// is declared in this .cpp and not in a header.
QTEST_MAIN(TestFmEditorState)
#include "test_fm_editor_state.moc"
