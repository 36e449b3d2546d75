// The register of matriculation read back through Qt PDF: landscape pages,
// the title once, "Pagina n / N" on every page, the cycle sections in
// order whatever the input order (combined and unknown cycles printed, not
// lost), one block per student that is never split (name, CNP line, XIII
// only with the flag, "—" for primary, the average in figures and words),
// the empty-content line; the cycle mapping and the file name's scope.
#include "modules/foi_matricole/registru_matricol_pdf_service.h"
#include "test_env.h"
#include "test_pdf_reader.h"

#include <QFile>
#include <QTest>

namespace {

// Builds a student document as JSON: two subjects, with the same average under each key in chei.
// Identical values make the overall average known in advance, so "9.45" under five yearly keys has
// to come out as 9,45. The average is passed as text with a decimal point.
DocumentComplet doc(const QString &nivel, const QString &nume, qint64 cnp, const QStringList &chei, const QString &medie)
{
    json::array disc;
    for (int i = 0; i < 2; ++i) {
        json::object r{{"ordine", i + 1}, {"disciplina", i == 0 ? "Matematică" : "Limba română"}};
        for (const QString &k : chei)
            r[k.toStdString()] = jr::toJson(medie);
        disc.push_back(r);
    }
    json::object o{{"nivel", jr::toJson(nivel)},
                   {"master", json::object{{"cnp", cnp}, {"numele_prenumele", jr::toJson(nume)}, {"data_si_locul_nasterii", "12.03.2008, Bacău"}}},
                   {"discipline", disc}};
    // The JSON goes through the real parser, so the PDF gets a DocumentComplet filled by fromJson
    // and not one assembled by hand here.
    return DocumentComplet::fromJson(o, nivelFromText(nivel));
}

// Makes the per-class keys of a subject row, both ends included: chei(9, 13, "_media_numeric")
// gives five keys, from 9_media_numeric to 13_media_numeric, and chei(0, 4, "_media") starts at
// 0_media.
QStringList chei(int de, int la, const char *sufix)
{
    QStringList k;
    for (int i = de; i <= la; ++i)
        k << QStringLiteral("%1%2").arg(i).arg(QLatin1String(sufix));
    return k;
}

} // namespace

// The functions under test are static and take all their input as arguments, so the slots share no
// state and can run alone or in any order.
class TestRegistruMatricol : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestEnv::init(); }

    void sectionsBlocksAndPages()
    {
        // The list is shuffled on purpose, so the sections come out in order only if the service
        // arranges them. Both "lic" students carry the key 13_media_numeric and differ in the
        // flag, so a printed XIII column depends on the flag and not on the data. The "xyz" entry
        // has a cycle the service does not know.
        QList<RegistruElevPdf> e;
        e << RegistruElevPdf{doc("lic", "Georgescu Radu", 5080304040030, chei(9, 13, "_media_numeric"), "9.45"), true, "lic"}
          << RegistruElevPdf{doc("primar", "Țîrcă Ioana", 6160411040025, chei(0, 4, "_media"), "FB"), false, "primar"}
          << RegistruElevPdf{doc("gim", "Popescu Ștefan", 5090915040039, chei(5, 8, "_media_numeric"), "10"), false, "gim"}
          << RegistruElevPdf{doc("combinat", "Dumitrescu Ana", 6090512040021, chei(5, 8, "_media_numeric"), "8.5"), false, "combinat"}
          << RegistruElevPdf{doc("gim", "Ciclu Necunoscut", 5010101040019, chei(5, 8, "_media_numeric"), "7"), false, "xyz"}
          << RegistruElevPdf{doc("lic", "Marin Fără Clasa 13", 6050505040013, chei(9, 13, "_media_numeric"), "8"), false, "lic"};
        int tiparite = 0;
        int pagini = 0;
        const QByteArray bytes = RegistruMatricolPdfService::construieste(QStringLiteral("2026/2027"), e,
                                                                          QStringLiteral("Liceul Teoretic Bacău"),
                                                                          &tiparite, &pagini);
        // Six entries went in, so the one with the unknown cycle is counted as printed too.
        QCOMPARE(tiparite, 6);
        // VELATRO_SHOTS_DIR keeps the document for looking at it.
        if (const QByteArray dir = qgetenv("VELATRO_SHOTS_DIR"); !dir.isEmpty()) {
            QFile f(QString::fromLocal8Bit(dir) + QStringLiteral("/registru_matricol.pdf"));
            if (f.open(QIODevice::WriteOnly))
                f.write(bytes);
        }
        PdfReader r(bytes);
        QVERIFY(r.ok());
        // The page count handed back through the out parameter has to agree with what a separate
        // reader finds in the finished bytes.
        QCOMPARE(r.pages(), pagini);
        QCOMPARE(r.meta(QPdfDocument::MetaDataField::Title), QStringLiteral("Registru matricol"));
        const QString all = r.all();
        QCOMPARE(all.count(QStringLiteral("REGISTRU MATRICOL")), 1);
        QVERIFY(r.flat(0).startsWith(QStringLiteral("REGISTRU MATRICOL Liceul Teoretic Bacău Anul școlar 2026/2027")));
        // Pages are numbered from 0 in the reader and from 1 in the footer, hence p + 1. The total
        // is on each page too, so it must be known before the first page is complete.
        for (int p = 0; p < r.pages(); ++p) {
            QVERIFY(r.size(p).width() > r.size(p).height());
            QVERIFY2(r.flat(p).contains(QStringLiteral("Pagina %1 / %2").arg(p + 1).arg(r.pages())), qPrintable(r.flat(p)));
        }
        // Sections in order: primary, lower secondary (with the unknown cycle), combined, upper secondary.
        const QStringList ordine{QStringLiteral("ÎNVĂȚĂMÂNT PRIMAR (clasele pregătitoare – a IV-a)"),
                                 QStringLiteral("Țîrcă Ioana"),
                                 QStringLiteral("ÎNVĂȚĂMÂNT GIMNAZIAL (clasele a V-a – a VIII-a)"),
                                 QStringLiteral("Popescu Ștefan"),
                                 QStringLiteral("Ciclu Necunoscut"),
                                 QStringLiteral("ÎNVĂȚĂMÂNT PRIMAR ȘI GIMNAZIAL (clasele pregătitoare – a VIII-a)"),
                                 QStringLiteral("Dumitrescu Ana"),
                                 QStringLiteral("ÎNVĂȚĂMÂNT LICEAL (clasele a IX-a – a XIII-a)"),
                                 QStringLiteral("Georgescu Radu"),
                                 QStringLiteral("Marin Fără Clasa 13")};
        // Starts at -1 so that the first search begins at 0. Each later search begins after the
        // previous hit, and a missing text gives -1, which is never above at, so the one check
        // catches both absence and wrong order.
        qsizetype at = -1;
        for (const QString &t : ordine) {
            const qsizetype i = all.indexOf(t, at + 1);
            QVERIFY2(i > at, qPrintable(t));
            at = i;
        }
        QVERIFY(all.contains(QStringLiteral("CNP: 5080304040030 12.03.2008, Bacău")));
        // Figures and words; "—" for the primary cycle.
        QVERIFY(all.contains(QStringLiteral("Media generală a anilor de studii: 9,45 (nouă 45%)")));
        // A whole average keeps its two decimals in figures but has no hundredths in words: "10"
        // gives 10,00 (zece), while 9.45 gives 9,45 (nouă 45%).
        QVERIFY(all.contains(QStringLiteral("Media generală a anilor de studii: 10,00 (zece)")));
        const qsizetype prim = all.indexOf(QStringLiteral("Țîrcă Ioana"));
        // The text is cut at the next section's heading, so the dash must belong to the primary
        // student and cannot come from a later block.
        QVERIFY(all.mid(prim, all.indexOf(QStringLiteral("ÎNVĂȚĂMÂNT GIMNAZIAL")) - prim).contains(QStringLiteral("Media generală a anilor de studii: —")));
        // XIII only in the table of the student with the flag.
        const qsizetype g = all.indexOf(QStringLiteral("Georgescu Radu"));
        const qsizetype m = all.indexOf(QStringLiteral("Marin Fără Clasa 13"));
        // The slice starts at the name because the section heading above it, "a IX-a – a XIII-a",
        // contains XIII as well. The second slice runs to the end of the document, which works as
        // long as this student is the last one printed.
        QVERIFY(all.mid(g, m - g).contains(QStringLiteral("XIII")));
        QVERIFY(!all.mid(m).contains(QStringLiteral("XIII")));
    }

    void blocksAreNeverSplit()
    {
        QList<RegistruElevPdf> e;
        // Numbers are padded to two digits, Elev 00 to Elev 39, so no name is the beginning of
        // another one, as Elev 1 would be of Elev 10.
        for (int i = 0; i < 40; ++i)
            e << RegistruElevPdf{doc("gim", QStringLiteral("Elev %1").arg(i, 2, 10, QChar(u'0')), 5090915040000 + i,
                                     chei(5, 8, "_media_numeric"), "9"),
                                 false, "gim"};
        PdfReader r(RegistruMatricolPdfService::construieste(QStringLiteral("2026/2027"), e, QStringLiteral("Școala")));
        // With fewer pages there would be hardly any page breaks for a block to fall on, and the
        // checks below would prove little.
        QVERIFY(r.pages() > 2);
        for (int i = 0; i < 40; ++i) {
            const QString nume = QStringLiteral("Elev %1").arg(i, 2, 10, QChar(u'0'));
            // Stays -1 if the name is on no page. The search takes the name together with " CNP:",
            // which ties it to the head of the block.
            int pagina = -1;
            for (int p = 0; p < r.pages(); ++p)
                if (r.flat(p).contains(nume + QStringLiteral(" CNP:")))
                    pagina = p;
            QVERIFY2(pagina >= 0, qPrintable(nume));
            const QString t = r.flat(pagina);
            const qsizetype from = t.indexOf(nume + QStringLiteral(" CNP:"));
            // Both ends of the block must be on the same page. If the average line had moved to
            // the next page, indexOf would give -1, which is not above from.
            QVERIFY2(t.indexOf(QStringLiteral("Media generală a anilor de studii"), from) > from, qPrintable(nume));
        }
        QCOMPARE(r.all().count(QStringLiteral("REGISTRU MATRICOL")), 1);
    }

    void emptyContent()
    {
        // Starts at -1 so that the 0 checked below proves the service wrote the count even with
        // nothing to print.
        int n = -1;
        PdfReader r(RegistruMatricolPdfService::construieste(QStringLiteral("—"), {}, QStringLiteral("Școala"), &n));
        QCOMPARE(n, 0);
        QVERIFY(r.all().contains(QStringLiteral("Niciun elev în domeniul selectat.")));
        QVERIFY(r.all().contains(QStringLiteral("Pagina 1 / 1")));
    }

    void cycleMapping_data()
    {
        QTest::addColumn<QString>("ciclu");
        QTest::addColumn<int>("nivel");
        QTest::addColumn<QString>("sectiune");
        QTest::newRow("primar") << "primar" << int(NivelFM::primar) << "primar";
        QTest::newRow("gim") << "gim" << int(NivelFM::gim) << "gim";
        QTest::newRow("lic") << "lic" << int(NivelFM::lic) << "lic";
        QTest::newRow("combinat") << "combinat" << int(NivelFM::combinat) << "combinat";
        // Anything that is not one of the four exact cycle names falls back to lower secondary.
        // The comparison is case-sensitive, so "LIC" in the next row lands there as well and not
        // in upper secondary.
        QTest::newRow("unknown") << "profesional" << int(NivelFM::gim) << "gim";
        QTest::newRow("capitals") << "LIC" << int(NivelFM::gim) << "gim";
    }
    void cycleMapping()
    {
        QFETCH(QString, ciclu);
        QFETCH(int, nivel);
        QFETCH(QString, sectiune);
        QCOMPARE(int(RegistruMatricolPdfService::nivelCiclu(ciclu)), nivel);
        QCOMPARE(RegistruMatricolPdfService::sectiuneaCiclului(ciclu), sectiune);
    }

    void fileNameScope_data()
    {
        QTest::addColumn<QString>("clasa");
        QTest::addColumn<QString>("cautare");
        QTest::addColumn<QString>("nume");
        // The class takes precedence: the search "pop" leaves no trace in the name. Spaces become
        // underscores and diacritics stay. Without a class, a search makes it "filtrat", and one
        // of blanks only counts as no search.
        QTest::newRow("class with spaces") << "a VIII-a A"
                                           << "pop"
                                           << "Registru_matricol_a_VIII-a_A_20260105_0903.pdf";
        QTest::newRow("class with diacritics") << "Științe 1"
                                               << ""
                                               << "Registru_matricol_Științe_1_20260105_0903.pdf";
        QTest::newRow("search") << ""
                                << "  pop "
                                << "Registru_matricol_filtrat_20260105_0903.pdf";
        QTest::newRow("whole school") << ""
                                      << "   "
                                      << "Registru_matricol_toata_scoala_20260105_0903.pdf";
    }
    void fileNameScope()
    {
        QFETCH(QString, clasa);
        QFETCH(QString, cautare);
        QFETCH(QString, nume);
        // The time 09:03:41 becomes 0903: hours and minutes are padded to two digits and the
        // seconds are dropped.
        QCOMPARE(RegistruMatricolPdfService::numeFisier(clasa, cautare, QDateTime(QDate(2026, 1, 5), QTime(9, 3, 41))), nume);
    }
};

// The moc include after it is needed because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_MAIN(TestRegistruMatricol)
#include "test_registru_matricol.moc"
