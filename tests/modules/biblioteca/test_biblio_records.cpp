// The library's shared rules, headless: truncated numbers, the publication
// year, the copy editor's checks and starting values, the request bodies in
// the server's key order, shelf-location labels, size texts, code lines and
// the settings body.
#include "core/json/json_read.h"
#include "modules/biblioteca/biblio_records.h"

#include <QTest>

namespace {

// The result is returned by value, so it outlives the parsed document it is taken from. The parse
// result is dereferenced unchecked, so the text must be valid JSON with an object at the top
// level; a bare number or list won't do.
json::object parse(const char *text) { return jr::parse(QByteArray(text))->as_object(); }

// Gives the names in the object's own iteration order, unsorted, so comparing the result with a
// list checks the order of the keys as well as their presence.
QStringList keys(const json::object &o)
{
    QStringList k;
    // A key comes as a pointer and a length, and the length is passed on, so the conversion
    // doesn't depend on a terminating zero.
    for (const auto &kv : o)
        k << QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size()));
    return k;
}

// The exact JSON text tells apart what reading by text would blur: 9 from "9", and null from an
// empty string.
QString wire(const json::object &o) { return QString::fromUtf8(jr::serialize(o)); }

} // namespace

class TestBiblioRecords : public QObject {
    Q_OBJECT
private slots:
    // The rows that expect -1 are those where the fallback has to step in: key absent, null, or a
    // word. The others show truncation rather than rounding, for a number and for a number sent as
    // text: "4.9" gives 4, not 5.
    void numbersAreTruncated_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("int") << R"({"n": 5})" << qint64(5);
        QTest::newRow("real") << R"({"n": 12.7})" << qint64(12);
        QTest::newRow("whole real") << R"({"n": 3.0})" << qint64(3);
        QTest::newRow("text") << R"({"n": "4"})" << qint64(4);
        QTest::newRow("text real") << R"({"n": "4.9"})" << qint64(4);
        QTest::newRow("missing") << R"({})" << qint64(-1);
        QTest::newRow("null") << R"({"n": null})" << qint64(-1);
        QTest::newRow("word") << R"({"n": "patru"})" << qint64(-1);
    }
    void numbersAreTruncated()
    {
        QFETCH(QString, json);
        QFETCH(qint64, expected);
        // The fallback is -1, a value that no row carries in its JSON, so a -1 can't be mistaken
        // for a number that was read.
        QCOMPARE(Biblio::num(parse(json.toUtf8().constData()), "n", -1), expected);
    }

    void titleRows()
    {
        const Biblio::Titlu t = Biblio::Titlu::from(parse(R"({"id_titlu": 7.0, "titlu": "Ion", "autorul": "Liviu Rebreanu",
            "cota": "821", "nr_exemplare": 5, "nr_disponibile": 2})"));
        // The id was written as 7.0, so a whole number sent as a real still lands in the integer
        // field.
        QCOMPARE(t.id, 7);
        // With both parts present they are joined by a bullet. The next two cases drop a part:
        // without an author the bullet goes too, and a blank cota leaves no lone "CZU ".
        QCOMPARE(t.subtitlu(), QStringLiteral("Liviu Rebreanu • CZU 821"));
        // The available copies come first and the total second: nr_disponibile 2 and nr_exemplare
        // 5 give "2/5".
        QCOMPARE(t.counts(), QStringLiteral("2/5"));
        QCOMPARE(Biblio::Titlu::from(parse(R"({"id_titlu": 1, "cota": "94"})")).subtitlu(), QStringLiteral("CZU 94"));
        QCOMPARE(Biblio::Titlu::from(parse(R"({"id_titlu": 1, "cota": ""})")).subtitlu(), QString());
        // Missing counts read as zero, so a sparse row still has a complete text.
        QCOMPARE(Biblio::Titlu::from(parse(R"({"id_titlu": 1})")).counts(), QStringLiteral("0/0"));
        QCOMPARE(Biblio::tipIcon(QStringLiteral("ebook")), QStringLiteral("pdf"));
        QCOMPARE(Biblio::tipIcon(QStringLiteral("harta")), QStringLiteral("bibBook"));
        // The sizes are pinned: a type added to either list fails here until the number is raised,
        // which is a reminder to look at the other list as well.
        QCOMPARE(Biblio::tipuriFiltru().size(), 7);
        QCOMPARE(Biblio::tipuri().size(), 9);
    }

    // The rows are judged as if the current year were 2026. That makes 2027 the last accepted year
    // and 2028 the first refused; 1400 and 1399 stand on the two sides of the lower bound. A blank
    // year passes, because the field is optional.
    void publicationYear_data()
    {
        QTest::addColumn<QString>("an");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("empty") << "" << true;
        QTest::newRow("blanks") << "   " << true;
        QTest::newRow("1400") << "1400" << true;
        QTest::newRow("next year") << "2027" << true;
        QTest::newRow("padded") << " 1999 " << true;
        QTest::newRow("plus two") << "2028" << false;
        QTest::newRow("1399") << "1399" << false;
        QTest::newRow("negative") << "-2000" << false;
        QTest::newRow("letters") << "19a9" << false;
        QTest::newRow("real") << "1999.5" << false;
    }
    void publicationYear()
    {
        QFETCH(QString, an);
        QFETCH(bool, accepted);
        // The current year is an argument, so the rows don't change meaning as the calendar moves
        // on.
        const std::optional<QString> m = Biblio::valideazaAn(an, 2026);
        // The check returns a message on refusal and nothing on acceptance, hence the negation.
        QCOMPARE(!m.has_value(), accepted);
        // The upper bound in the message follows from the year passed in: 2026 + 1 = 2027.
        if (m)
            QCOMPARE(*m, QStringLiteral("An apariție invalid (între 1400 și 2027)."));
    }

    // Thirteen texts are matched to their keys by position alone, so a text inserted or moved in
    // the list would land under another key. With tip and vizibil in front, the body has fifteen
    // keys.
    void titleBodyKeepsTheServersOrder()
    {
        QStringList texte;
        // The blanks around every text are there to be trimmed: "  t0 " has to arrive as "t0".
        for (int i = 0; i < 13; ++i)
            texte << QStringLiteral("  t%1 ").arg(i);
        const json::object plain = Biblio::titluBody(std::nullopt, QStringLiteral("carte"), true, false, texte);
        // Without an id and without force, both keys are left out rather than sent as null or 0.
        QCOMPARE(keys(plain),
                 (QStringList{"tip", "vizibil", "titlu", "autorul", "editura", "locul_aparitiei", "anul_aparitiei",
                              "isbn", "issn", "descriere_fizica", "colectie", "limba", "subiecte", "cota", "rezumat"}));
        QCOMPARE(jr::text(plain, "titlu"), QStringLiteral("t0"));
        const json::object forced = Biblio::titluBody(qint64(9), QStringLiteral("pdf"), false, true, texte);
        // The id goes first and force sits between vizibil and the texts; the remaining keys keep
        // their places after them.
        QCOMPARE(keys(forced).mid(0, 5), (QStringList{"id_titlu", "tip", "vizibil", "force", "titlu"}));
        // 48 is the length of the expected prefix. It also shows that the flags travel as the
        // numbers 0 and 1, not as JSON booleans.
        QCOMPARE(wire(forced).left(48), QStringLiteral(R"({"id_titlu":9,"tip":"pdf","vizibil":0,"force":1,)"));
    }

    // An empty message means the form is accepted. The three expected texts are kept in one place,
    // so a row names just the field that should be reported.
    void copyChecks_data()
    {
        QTest::addColumn<QString>("inventar");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("pret");
        QTest::addColumn<QString>("message");
        const QString inv = QStringLiteral("Nr. inventar trebuie să fie un număr întreg pozitiv.");
        const QString dat = QStringLiteral("Data intrării trebuie în format AAAA-LL-ZZ (ex. 2024-09-15).");
        const QString prt = QStringLiteral("Prețul trebuie să fie un număr (ex. 25 sau 25.50).");
        // None of the three fields is required: blanks are accepted, and a check applies once
        // something has been typed.
        QTest::newRow("all empty") << ""
                                   << ""
                                   << ""
                                   << "";
        // Blanks around the inventory number are ignored and a decimal comma is accepted, like the
        // point in a later row.
        QTest::newRow("all good") << " 12 "
                                  << "2024-09-15"
                                  << "25,50"
                                  << "";
        QTest::newRow("inventory 0") << "0"
                                     << ""
                                     << "" << inv;
        QTest::newRow("inventory -3") << "-3"
                                      << ""
                                      << "" << inv;
        QTest::newRow("inventory 12a") << "12a"
                                       << ""
                                       << "" << inv;
        // The day is a real one, but the month has one digit where the format asks for two.
        QTest::newRow("date short month") << "5"
                                          << "2024-9-15"
                                          << "" << dat;
        // The format is right and the day doesn't exist, so matching the pattern of digits alone
        // would not be enough.
        QTest::newRow("date not a day") << "5"
                                        << "2024-02-30"
                                        << "" << dat;
        QTest::newRow("price word") << "5"
                                    << ""
                                    << "abc" << prt;
        QTest::newRow("price two commas") << "5"
                                          << ""
                                          << "1,2,3" << prt;
        QTest::newRow("price point") << "5"
                                     << ""
                                     << "25.50"
                                     << "";
        // This row and the next fix the order of the checks. With everything wrong the inventory
        // number is reported; with that left blank, the date is reported before the price.
        QTest::newRow("inventory before date") << "x"
                                               << "bad"
                                               << "bad" << inv;
        QTest::newRow("date before price") << ""
                                           << "bad"
                                           << "bad" << dat;
    }
    void copyChecks()
    {
        QFETCH(QString, inventar);
        QFETCH(QString, data);
        QFETCH(QString, pret);
        QFETCH(QString, message);
        Biblio::ExemplarForm f;
        f.inventar = inventar;
        f.dataIntrarii = data;
        f.pret = pret;
        // No complaint becomes an empty text here, so accepted and refused rows go through the
        // same comparison.
        QCOMPARE(Biblio::verificaExemplar(f).value_or(QString()), message);
    }

    void copyStartingValuesPerMode()
    {
        // The source copy differs from the defaults on purpose: "casat" and "sala_lectura" show
        // whether a mode copied a value or started afresh.
        const Biblio::Exemplar e = Biblio::Exemplar::from(parse(R"({"id_exemplar": 4, "inventar": 1002, "cod_bare": "B-77",
            "id_gestiune": 2, "id_locatie": 3.0, "regim": "sala_lectura", "stare": "casat", "pret": 19.5,
            "data_intrarii": "2020-01-02", "document_intrare": "NIR 3"})"));
        // A new copy has no source, so a null pointer is passed and the values come from the
        // defaults, apart from the next inventory number.
        const Biblio::ExemplarForm nou = Biblio::startExemplar(Biblio::ModExemplar::Nou, nullptr, qint64(1500));
        QCOMPARE(nou.inventar, QStringLiteral("1500"));
        QCOMPARE(nou.regim, QStringLiteral("imprumut"));
        QCOMPARE(nou.stare, QStringLiteral("disponibil"));
        QVERIFY(!nou.idGestiune && !nou.idLocatie && nou.codBare.isEmpty());

        // Editing works without a next number: the copy keeps its own 1002, turned into text for
        // the field.
        const Biblio::ExemplarForm edit = Biblio::startExemplar(Biblio::ModExemplar::Editare, &e, std::nullopt);
        QCOMPARE(edit.inventar, QStringLiteral("1002"));
        QCOMPARE(edit.codBare, QStringLiteral("B-77"));
        QCOMPARE(edit.stare, QStringLiteral("casat"));
        QCOMPARE(edit.idLocatie, std::optional<qint64>(3));

        // A duplicate takes over the details but not the identity: the next number 1501 replaces
        // 1002, the barcode is emptied, and the state returns to "disponibil" although the source
        // is "casat". Fund, regime, price, date and document are carried over.
        const Biblio::ExemplarForm dup = Biblio::startExemplar(Biblio::ModExemplar::Duplicare, &e, qint64(1501));
        QCOMPARE(dup.inventar, QStringLiteral("1501"));
        QVERIFY(dup.codBare.isEmpty());
        QCOMPARE(dup.stare, QStringLiteral("disponibil"));
        QCOMPARE(dup.idGestiune, std::optional<qint64>(2));
        QCOMPARE(dup.regim, QStringLiteral("sala_lectura"));
        QCOMPARE(dup.pret, QStringLiteral("19.5"));
        QCOMPARE(dup.dataIntrarii, QStringLiteral("2020-01-02"));
        QCOMPARE(dup.documentIntrare, QStringLiteral("NIR 3"));
        // No next number: the field stays empty.
        QVERIFY(Biblio::startExemplar(Biblio::ModExemplar::Duplicare, &e, std::nullopt).inventar.isEmpty());
    }

    void copyBodyWithNullsInOrder()
    {
        Biblio::ExemplarForm f;
        f.inventar = QStringLiteral(" 77 ");
        f.pret = QStringLiteral("25,50");
        // The form sets a number and a price and nothing else, so the regime and the state in the
        // body below are starting values.
        const json::object b = Biblio::exemplarBody(std::nullopt, 3, f);
        // Unset ids are sent as null and empty texts as "", so the body has the same keys whatever
        // was filled in. The price stays a string, with its comma turned into a point: "25,50"
        // becomes "25.50".
        QCOMPARE(wire(b), QStringLiteral(R"({"id_titlu":3,"inventar":"77","cod_bare":"","id_gestiune":null,"id_locatie":null,)"
                                         R"("regim":"imprumut","stare":"disponibil","pret":"25.50","data_intrarii":"",)"
                                         R"("document_intrare":""})"));
        f.idGestiune = 2;
        // The id is handed over as a JSON value and keeps its type: the string "104" goes out in
        // quotes, not as a number.
        const json::object edited = Biblio::exemplarBody(json::value("104"), 3, f);
        QCOMPARE(keys(edited).first(), QStringLiteral("id_exemplar"));
        QVERIFY(wire(edited).startsWith(QStringLiteral(R"({"id_exemplar":"104","id_titlu":3)")));
        QCOMPARE(jr::text(edited, "id_gestiune"), QStringLiteral("2"));
    }

    // The parts appear in the order camera, raft, polita, fata. Blank, null and absent parts are
    // skipped together with their separator.
    void locationLabels_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("label");
        QTest::newRow("all") << R"({"camera": "Sala 1", "raft": "3", "polita": "2", "fata": "A"})"
                             << "Sala 1 · 3 · 2 · A";
        QTest::newRow("shelf and side") << R"({"raft": "3", "fata": "A", "camera": ""})"
                                        << "3 · A";
        // The notes in obs don't count as a part, so a location that has nothing else gets the
        // placeholder.
        QTest::newRow("empty") << R"({"camera": "", "raft": null, "obs": "depozit"})"
                               << "(fără)";
        QTest::newRow("numbers") << R"({"camera": 12, "polita": 4})"
                                 << "12 · 4";
    }
    void locationLabels()
    {
        QFETCH(QString, json);
        QFETCH(QString, label);
        QCOMPARE(Biblio::locatieEticheta(parse(json.toUtf8().constData())), label);
    }

    void copyCardsNameFundAndLocation()
    {
        const QList<json::object> gest{parse(R"({"id_gestiune": 1, "gestiune": "Fond de bază"})")};
        // This location is in the list but has nothing to show, which gives "loc: (fără)". That
        // differs from the second copy below, whose text has no location at all.
        const QList<json::object> loc{parse(R"({"id_locatie": 3, "camera": "", "raft": ""})")};
        const Biblio::Exemplar e = Biblio::Exemplar::from(parse(R"({"inventar": "9", "regim": "sala_lectura", "stare": "disponibil", "id_gestiune": 1, "id_locatie": 3,
                      "cod_bare": "X9"})"));
        QCOMPARE(e.cardTitlu(), QStringLiteral("Inv. 9  ·  sală lectură"));
        QCOMPARE(e.cardSubtitlu(gest, loc), QStringLiteral("Stare: disponibil  ·  gest: Fond de bază  ·  loc: (fără)  ·  cod X9"));
        // Fund 99 isn't in the list and the row has no location, barcode or state. Those parts are
        // left out, while the "Stare: " label stays with nothing after it.
        const Biblio::Exemplar other = Biblio::Exemplar::from(parse(R"({"regim": "imprumut", "id_gestiune": 99})"));
        QCOMPARE(other.cardTitlu(), QStringLiteral("Inv. —  ·  împrumut"));
        QCOMPARE(other.cardSubtitlu(gest, loc), QStringLiteral("Stare: "));
    }

    void sizeTexts_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << qint64(0) << "0 B";
        QTest::newRow("1023") << qint64(1023) << "1023 B";
        QTest::newRow("1024") << qint64(1024) << "1 KB";
        QTest::newRow("2048") << qint64(2048) << "2 KB";
        // The unit is chosen by the byte count before rounding. One byte short of a megabyte is
        // 1023.999 KB, which rounds to "1024 KB"; the next byte switches to "1.0 MB".
        QTest::newRow("1048575") << qint64(1048575) << "1024 KB";
        QTest::newRow("1048576") << qint64(1048576) << "1.0 MB";
        QTest::newRow("1572864") << qint64(1572864) << "1.5 MB";
    }
    void sizeTexts()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(Biblio::marime(bytes), text);
    }

    // The part with the uses appears when there is a maximum, with a missing count read as 0, and
    // the minutes appear when a duration is given. The date is shown as it came, so "x" will do in
    // the rows.
    void fileAndCodeLines_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("line");
        QTest::newRow("unlimited") << R"({"cod": "A", "valabil_pana": "2027-01-15"})"
                                   << "valabil până 2027-01-15";
        QTest::newRow("no date") << R"({"cod": "A"})"
                                 << "valabil până —";
        QTest::newRow("max without uses") << R"({"valabil_pana": "x", "max_accesari": 5})"
                                          << "valabil până x · 0/5 accesări";
        QTest::newRow("both") << R"({"valabil_pana": "x", "nr_accesari": 2, "max_accesari": 5, "durata_min": 45})"
                              << "valabil până x · 2/5 accesări · 45 min";
        QTest::newRow("session only") << R"({"valabil_pana": "x", "durata_min": 30})"
                                      << "valabil până x · 30 min";
    }
    void fileAndCodeLines()
    {
        QFETCH(QString, json);
        QFETCH(QString, line);
        QCOMPARE(Biblio::codDetalii(parse(json.toUtf8().constData())), line);
        // The file line doesn't depend on the row, so it is checked once, under one tag. Wrapping
        // the literal in a QByteArray makes this a comparison of contents, not of two char
        // pointers.
        if (QTest::currentDataTag() == QByteArray("unlimited"))
            QCOMPARE(Biblio::fisierSubtitlu(parse(R"({"extensie": "pdf", "marime_bytes": 2048, "nr_coduri": 3})")),
                     QStringLiteral("PDF · 2 KB · 3 coduri"));
    }

    void settingsBody_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("expected"); // the wire value, or the refusal
        QTest::newRow("padded") << " 14 "
                                << "14";
        QTest::newRow("negative") << "-3"
                                  << "-3";
        // A hexadecimal prefix is understood: 0x10 is 16. A blank field counts as 0, and a real
        // number is refused rather than truncated, unlike in Biblio::num.
        QTest::newRow("hex") << "0x10"
                             << "16";
        QTest::newRow("empty") << ""
                               << "0";
        QTest::newRow("real") << "7.5"
                              << "„Zile împrumut elev” trebuie să fie un număr întreg.";
        QTest::newRow("with word") << "14 zile"
                                   << "„Zile împrumut elev” trebuie să fie un număr întreg.";
    }
    void settingsBody()
    {
        QFETCH(QString, first);
        QFETCH(QString, expected);
        // The texts are matched to the ten settings by position. The row supplies the first; the
        // others are valid, so a refusal can come from the first alone.
        QStringList texte{first, "30", "3", "5", "3", "2", " Stan Elena ", "b@x.ro", "", "Întârziere {zile}"};
        const Biblio::SetariBody b = Biblio::setariBody(texte);
        // A missing body is a refusal and eroare holds the reason. The test has to stop here,
        // since the lines below dereference the body.
        if (!b.body) {
            QCOMPARE(b.eroare, expected);
            return;
        }
        QCOMPARE(jr::text(*b.body, "zile_imprumut_elev"), expected);
        // Reading by text gives "14" for a number and for a string alike, so the type is checked
        // separately.
        QVERIFY((*b.body).at("zile_imprumut_elev").is_int64());
        QCOMPARE(keys(*b.body), (QStringList{"zile_imprumut_elev", "zile_imprumut_cadru", "max_imprumuturi_elev", "max_imprumuturi_cadru",
                                             "zile_valabilitate_rezervare", "zile_preaviz_scadenta", "nume_bibliotecar",
                                             "email_bibliotecar", "sablon_email_scadenta", "sablon_email_intarziere"}));
        QCOMPARE(jr::text(*b.body, "nume_bibliotecar"), QStringLiteral("Stan Elena"));
        // An empty template is still sent, as an empty text under its key.
        QCOMPARE(jr::text(*b.body, "sablon_email_scadenta"), QString());
    }

    // Keys and texts are paired by position, and the texts are trimmed: "  " becomes "" and "A "
    // becomes "A". The id's name is passed even for a new entry, but its key is written only when
    // there is an id, and then it comes first.
    void listBodies()
    {
        const json::object nou = Biblio::listaBody("id_locatie", std::nullopt,
                                                   {"camera", "raft", "polita", "fata", "obs"}, {"  ", "3", "", "A ", ""});
        QCOMPARE(wire(nou), QStringLiteral(R"({"camera":"","raft":"3","polita":"","fata":"A","obs":""})"));
        const json::object edit = Biblio::listaBody("id_gestiune", json::value("5"), {"gestiune", "responsabil"}, {"Fond", ""});
        QCOMPARE(wire(edit), QStringLiteral(R"({"id_gestiune":"5","gestiune":"Fond","responsabil":""})"));
    }
};

// Nothing here needs a window, so the test runs on a QCoreApplication and doesn't need a display.
QTEST_GUILESS_MAIN(TestBiblioRecords)
#include "test_biblio_records.moc"
