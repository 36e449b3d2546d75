// The overprint records and rules without a screen: the families' scripts,
// numbers read leniently from the layout entries, a new placement's
// defaults and the nine keys a save sends, the register's filters, the
// order of the field groups, and the export file names.
#include "documents/overprint/overprint.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The pointer from the parser is used without a test, so each text given here has to be valid JSON
// with an object at the top.
json::object obj(const char *text) { return jr::parse(QByteArray(text))->as_object(); }
} // namespace

// Qt Test runs each private slot as a test by itself. A slot whose name ends in _data fills the
// table for the slot of the same name, and QFETCH finds a column by the variable's name, so
// renaming a column means renaming the variable as well.
class TestOverprint : public QObject {
    Q_OBJECT
private slots:
    // The family is kept as an int column and cast back in scripts(), so the enum needs no
    // registration with Qt's meta-type system.
    void scripts_data()
    {
        QTest::addColumn<int>("familie");
        QTest::addColumn<QString>("subtip");
        QTest::addColumn<QString>("api");
        QTest::addColumn<QString>("pdf");
        QTest::newRow("diplome") << int(Overprint::Familie::diplome) << QString() << "diplome/diplome_api.php"
                                 << "diplome/diplome_pdf.php";
        QTest::newRow("atestat") << int(Overprint::Familie::atestat) << QString() << "atestat_profesional/atestat_profesional_api.php"
                                 << "atestat_profesional/atestat_profesional_pdf.php";
        QTest::newRow("strain") << int(Overprint::Familie::certLing) << "strain"
                                << "cert_limba_moderna/cert_limba_moderna_api.php"
                                << "cert_limba_moderna/cert_limba_moderna_pdf.php";
        QTest::newRow("digital") << int(Overprint::Familie::certLing) << "digital"
                                 << "cert_competente_digitale/cert_competente_digitale_api.php"
                                 << "cert_competente_digitale/cert_competente_digitale_pdf.php";
        QTest::newRow("oral_ro") << int(Overprint::Familie::certLing) << "oral_ro"
                                 << "cert_lingvistic/cert_lingvistic_api.php"
                                 << "cert_lingvistic/cert_lingvistic_pdf.php";
        // A certificate subtype without scripts of its own falls back to the cert_lingvistic pair,
        // the same one that oral_ro gets.
        QTest::newRow("any other") << int(Overprint::Familie::certLing) << "profesional"
                                   << "cert_lingvistic/cert_lingvistic_api.php"
                                   << "cert_lingvistic/cert_lingvistic_pdf.php";
    }
    void scripts()
    {
        QFETCH(int, familie);
        QFETCH(QString, subtip);
        QFETCH(QString, api);
        QFETCH(QString, pdf);
        const auto f = Overprint::Familie(familie);
        QCOMPARE(Overprint::apiScript(f, subtip), api);
        QCOMPARE(Overprint::pdfScript(f, subtip), pdf);
    }

    void familiesAndCategories()
    {
        QCOMPARE(Overprint::sides(Overprint::Familie::diplome), 2);
        QCOMPARE(Overprint::sides(Overprint::Familie::certLing), 1);
        // The second argument is the side, counted from 1. The certificate image also depends on
        // the subtype, which is why only that call passes a third argument.
        QCOMPARE(Overprint::formImage(Overprint::Familie::atestat, 2), QStringLiteral("assets/atestat/form_fata2_land.jpg"));
        QCOMPARE(Overprint::formImage(Overprint::Familie::certLing, 1, QStringLiteral("digital")),
                 QStringLiteral("assets/cert_competente/form_digital_land.jpg"));
        const auto &c = Overprint::categorii();
        QCOMPARE(c.size(), 3);
        // The positions are part of the check: reordering the categories or their subtypes breaks
        // these lines even when the content stays the same.
        QCOMPARE(QString::fromUtf8(c[0].id), QStringLiteral("lingvistic"));
        QCOMPARE(c[0].subtipuri.size(), 2);
        QCOMPARE(QString::fromUtf8(c[0].subtipuri[1].id), QStringLiteral("strain"));
        QCOMPARE(c[1].culoare, QRgb(0xFF2E7D32));
        QCOMPARE(QString::fromUtf8(c[2].subtipuri[0].eticheta), QStringLiteral("Atestat profesional"));
    }

    // One JSON value is read by both readers, and they differ on text. A JSON number loses its
    // fraction towards zero as an integer, so -1.9 gives -1, whereas the text "12.5" is 12.5 as a
    // real but 0 as an integer, because text has to be a whole number there.
    void lenientNumbers_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<double>("real");
        QTest::addColumn<qint64>("whole");
        QTest::newRow("number") << QByteArray("12.5") << 12.5 << qint64(12);
        QTest::newRow("negative truncated") << QByteArray("-1.9") << -1.9 << qint64(-1);
        QTest::newRow("text real") << QByteArray("\"12.5\"") << 12.5 << qint64(0);
        QTest::newRow("text whole") << QByteArray("\"1\"") << 1.0 << qint64(1);
        QTest::newRow("text no number") << QByteArray("\"x\"") << 0.0 << qint64(0);
        // Null, a boolean and text that is no number read as 0 without an error, so a caller
        // cannot tell them from a stored 0.
        QTest::newRow("null") << QByteArray("null") << 0.0 << qint64(0);
        QTest::newRow("bool") << QByteArray("true") << 0.0 << qint64(0);
    }
    void lenientNumbers()
    {
        QFETCH(QByteArray, value);
        QFETCH(double, real);
        QFETCH(qint64, whole);
        const json::value v = *jr::parse(value);
        QCOMPARE(Overprint::lenientReal(&v), real);
        QCOMPARE(Overprint::lenientInt(&v), whole);
        // A null pointer is accepted too and reads as 0, so a lookup that found nothing can be
        // passed straight on.
        QCOMPARE(Overprint::lenientReal(nullptr), 0.0);
    }

    void placementsAndSave()
    {
        // The size of 0 counts as not set and becomes 11, while the pitch is taken over from its
        // text form as 5.5. The position of 150 by 105 mm comes from nou(), since the entry holds
        // none.
        const auto t = Overprint::TipCamp::fromJson(obj(R"({"camp":"cnp","eticheta":"CNP","tip":"boxes","size":0,"pitch":"5.5"})"));
        const auto n = Overprint::InstantaCamp::nou(t);
        QCOMPARE(n.xl, 150.0);
        QCOMPARE(n.yl, 105.0);
        QCOMPARE(n.size, 11.0);
        QCOMPARE(n.pitch, 5.5);
        QCOMPARE(n.maxw, 0.0);
        // The values have mixed kinds: xl and bold are text, wrap is a fraction. The saved object
        // must hold them converted, xl as a real and the two flags as integers, with 1.7 cut down
        // to 1.
        const auto i = Overprint::InstantaCamp::fromJson(obj(R"({"camp":"nume","xl":"12.5","bold":"1","wrap":1.7,"tip":"text"})"));
        const json::object s = i.toSaveJson();
        QCOMPARE(int(s.size()), 9);
        // The type is present in the input and still must not be sent back, nor may the label.
        QVERIFY(!s.contains("tip") && !s.contains("eticheta"));
        QCOMPARE(s.at("xl").as_double(), 12.5);
        QCOMPARE(s.at("bold").as_int64(), 1);
        QCOMPARE(s.at("wrap").as_int64(), 1);
        // An empty entry still saves its key, as empty text.
        QCOMPARE(Overprint::InstantaCamp::fromJson({}).toSaveJson().at("camp").as_string(), "");
    }

    // The expected rows are indexes into the data list of filters(), in list order, and not the
    // records themselves.
    void filters_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("promovati");
        QTest::addColumn<QList<int>>("rows");
        QTest::newRow("all") << QString() << false << QList<int>{0, 1, 2, 3};
        QTest::newRow("promoted, any case") << QString() << true << QList<int>{0, 2};
        QTest::newRow("upper-case search") << "POP" << false << QList<int>{0};
        QTest::newRow("cnp") << "5050" << false << QList<int>{1};
        QTest::newRow("full name column") << "ana maria" << false << QList<int>{0};
        QTest::newRow("leading space kept") << " mihai" << false << QList<int>{1};
        // Both name fields of row 0 begin with "Pop", so a space before it can only come from the
        // join between two fields. The search therefore runs over the fields put together, and
        // trimming or testing them one by one would lose this match.
        QTest::newRow("leading space elsewhere") << " pop" << false << QList<int>{0};
        QTest::newRow("no match") << "zz" << false << QList<int>{};
        // All four records contain an "i" in some name, but rows 1 and 3 are not promoted. Both
        // conditions have to hold.
        QTest::newRow("both") << "i" << true << QList<int>{0, 2};
    }
    void filters()
    {
        QFETCH(QString, search);
        QFETCH(bool, promovati);
        QFETCH(QList<int>, rows);
        const QList<json::object> data = {
            obj(R"({"nume":"Popescu","prenume":"Ana","nume_prenume":"POPESCU ANA MARIA","cnp":"6050312045678","status_final":"Promovat"})"),
            obj(R"({"nume":"Ionescu","prenume":"Mihai","cnp":"5050101045671","status_final":"respins"})"),
            obj(R"({"nume":"Știrbu","prenume":"Ioana","status_final":"PROMOVAT"})"),
            obj(R"({"nume":"Dumitru","prenume":"Vlad","status_final":null})"),
        };
        QCOMPARE(Overprint::filtreaza(data, search, promovati), rows);
    }

    void groupOrder()
    {
        // Two groups with a fixed place are given out of order, a null group must turn into "Alte
        // câmpuri" ahead of the unknown names, and "Părinți" appears twice but may be listed only
        // once.
        const QList<json::object> c = {
            obj(R"({"grup":"Diplomă & eliberare"})"), obj(R"({"grup":"Părinți"})"), obj(R"({"grup":null})"),
            obj(R"({"grup":"Identitate elev"})"),     obj(R"({"grup":"Zeta"})"),    obj(R"({"grup":"Părinți"})")};
        QCOMPARE(Overprint::grupuri(c),
                 (QStringList{QStringLiteral("Identitate elev"), QStringLiteral("Diplomă & eliberare"),
                              QStringLiteral("Alte câmpuri"), QStringLiteral("Părinți"), QStringLiteral("Zeta")}));
    }

    void exportNames_data()
    {
        QTest::addColumn<QString>("nume");
        QTest::addColumn<int>("side");
        QTest::addColumn<bool>("bg");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "Popescu" << 1 << false << "diploma_Popescu_fata1_real-101530.pdf";
        // Letters with diacritics stay as they are, and the hyphen and the space each become an
        // underscore.
        QTest::newRow("diacritic first, hyphen, space")
            << "Știrbu-Ionescu Ana" << 2 << true << "diploma_Știrbu_Ionescu_Ana_fata2_TEST_cu_fundal-101530.pdf";
        // The three characters " - " between the words give one underscore, not three.
        QTest::newRow("run of others") << "Pop - Ăla" << 1 << false << "diploma_Pop_Ăla_fata1_real-101530.pdf";
        // The fallback word stands in for the empty name, after the prefix, hence "diploma" twice.
        QTest::newRow("no surname") << "" << 1 << false << "diploma_diploma_fata1_real-101530.pdf";
        QTest::newRow("no side") << "Pop" << 0 << true << "diploma_Pop_TEST_cu_fundal-101530.pdf";
    }
    void exportNames()
    {
        QFETCH(QString, nume);
        QFETCH(int, side);
        QFETCH(bool, bg);
        QFETCH(QString, name);
        QCOMPARE(Overprint::numeExport(QStringLiteral("diploma_"), QStringLiteral("diploma"), nume,
                                       side ? std::optional<int>(side) : std::nullopt, bg, QStringLiteral("101530")),
                 name);
    }

    void exportNeverReplaces()
    {
        QTemporaryDir d;
        const QString n = QStringLiteral("diploma_Pop_fata1_real-101530.pdf");
        // Asked before any file exists, so the name comes back unchanged. This has to stay ahead
        // of the loop that creates the files.
        QCOMPARE(Overprint::numeLiber(d.path(), n), n);
        // The files stay empty, since it is their presence that matters. With the plain name and
        // _2 both taken, the next free number is 3, placed before the extension.
        for (const QString &taken : {n, QStringLiteral("diploma_Pop_fata1_real-101530_2.pdf")}) {
            QFile f(d.filePath(taken));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QCOMPARE(Overprint::numeLiber(d.path(), n), QStringLiteral("diploma_Pop_fata1_real-101530_3.pdf"));
    }
};

// This main creates a QCoreApplication only, so a test added here cannot use anything that needs a
// GUI application.
QTEST_GUILESS_MAIN(TestOverprint)
#include "test_overprint.moc"
