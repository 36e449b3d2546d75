// The catalogue report script of the sample school, as the secretary's
// report hub uses it: every report answers a small PDF or XLSX made here,
// one class (5013) answers with an empty body and one report
// ("situatie_clasa") with a JSON error; the classes with re-examinations
// (none in the 2024-2025 year), the teachers' list and the school's
// absences over an interval.
#include "sample_platform.h"

#include "documents/xlsx/xlsx_writer.h"

namespace json = boost::json;
using sample::str;

namespace {
// Answers the actions of one script path, with the data written out in the code instead of loaded
// from a fixture. The report ids share a single handler that picks an error, an empty body, a PDF
// or a workbook from the request, while the three list actions build JSON with a success flag. The
// handlers keep no state between requests; the registration at the end ties the ids to them.
const QString kScript = QStringLiteral("/cataloage/api/velatro3/catalog_pdf.php");

// A blank page whose document title is the report id, which lets a reader of the file tell which
// report was served. The title goes in unescaped, so it must not hold parentheses; the registered
// ids consist of letters and underscores.
QByteArray pdf(const QString &title)
{
    const QByteArray t = title.toLatin1();
    return QByteArray("%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n"
                      "2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n"
                      "3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 595 842]>>endobj\n"
                      "4 0 obj<</Title(")
           + t + ")>>endobj\ntrailer<</Root 1 0 R/Info 4 0 R>>\n%%EOF\n";
}

QByteArray xlsxOf(const QString &raport, const fake::Request &r)
{
    xlsx::Workbook wb;
    xlsx::Sheet &s = wb.addSheet(QStringLiteral("Raport"));
    s.setText(0, 0, QStringLiteral("Raport"));
    s.setText(0, 1, raport);
    s.setText(1, 0, QStringLiteral("Clase"));
    // Reports name their classes in one parameter or the other, so both are joined without a
    // separator. The workbook thus echoes what was asked for and can be checked after download.
    s.setText(1, 1, r.queryValue(QStringLiteral("clase")) + r.queryValue(QStringLiteral("id_clasa_siiir")));
    s.setText(2, 0, QStringLiteral("Elevi"));
    s.setNumber(2, 1, 24);
    return wb.toBytes();
}

// The order of the checks matters: "situatie_clasa" answers with its error whatever the class or
// format, then class 5013 gets its empty body, and then the format decides. Anything but "pdf", a
// missing format included, yields a workbook.
fake::Reply raport(const fake::Request &r, SamplePlatform &)
{
    const QString id = r.action();
    if (id == QLatin1String("situatie_clasa"))
        return fake::Reply::json("{\"success\":false,\"message\":\"Situația nu este încă generată pentru această clasă.\"}");
    if (r.queryValue(QStringLiteral("id_clasa_siiir")) == QLatin1String("5013"))
        return fake::Reply::bytes(QByteArray(), "application/octet-stream");
    if (r.queryValue(QStringLiteral("format")) == QLatin1String("pdf"))
        return fake::Reply::bytes(pdf(id), "application/pdf");
    return fake::Reply::bytes(xlsxOf(id, r), "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
}

fake::Reply corigenteClase(const fake::Request &r, SamplePlatform &)
{
    json::array clase;
    // Compared as text: year id "5" gives an empty list, still marked as a success, and any other
    // value or none gives both classes. The second one, 5013, is the class whose reports come back
    // empty.
    if (r.queryValue(QStringLiteral("id_an_scolar")) != QLatin1String("5")) {
        json::object a;
        a["cod"] = "5012";
        a["denumire"] = "a X-a B";
        a["nr_corigenti"] = 2;
        clase.push_back(a);
        json::object b;
        b["cod"] = "5013";
        b["denumire"] = "a VI-a A";
        b["nr_corigenti"] = 1;
        clase.push_back(b);
    }
    json::object o;
    o["success"] = true;
    o["clase"] = std::move(clase);
    return fake::Reply::json(json::value(std::move(o)));
}

// The same three teachers for each request; the parameters are not looked at.
fake::Reply listaCadre(const fake::Request &, SamplePlatform &)
{
    json::array cadre;
    for (const auto &[cnp, nume] : {std::pair{"1800101040017", "Georgescu Mihai"},
                                    std::pair{"2750505040022", "Popa Irina"}, std::pair{"1700303040033", "Matei Dan"}}) {
        json::object c;
        c["cnp"] = cnp;
        c["nume"] = nume;
        cadre.push_back(c);
    }
    json::object o;
    o["success"] = true;
    o["cadre"] = std::move(cadre);
    return fake::Reply::json(json::value(std::move(o)));
}

// Absences of the school's students, each with its date; the interval is applied here.
fake::Reply absenteScoala(const fake::Request &r, SamplePlatform &)
{
    struct A {
        const char *clasa, *nume, *cnp;
        std::initializer_list<std::pair<const char *, bool>> abs;
    };
    // The flag beside each date tells whether the absence is excused. The last student has none,
    // so a row with zero totals is part of each reply.
    static const A elevi[] = {
        {"a IX-a A", "Vasilescu Ana", "5090915040039", {{"2026-09-20", true}, {"2026-10-02", false}, {"2026-10-03", false}}},
        {"a IX-a A", "Radu Ștefan", "5100203040051", {{"2026-10-05", true}}},
        {"a X-a B",
         "Ionescu Dan",
         "5070808040011",
         {{"2026-09-15", false}, {"2026-09-16", false}, {"2026-09-17", false}, {"2026-11-02", false}, {"2026-11-03", true}}},
        {"a VI-a A", "Munteanu Ioana", "6091112040042", {}},
    };
    const QString de = r.queryValue(QStringLiteral("data_start")), pana = r.queryValue(QStringLiteral("data_stop"));
    json::array rows;
    qint64 t = 0, m = 0, n = 0;
    for (const A &e : elevi) {
        qint64 total = 0, mot = 0;
        for (const auto &[data, motivat] : e.abs) {
            const QString d = QString::fromLatin1(data);
            // Dates in the form yyyy-MM-dd sort as text in calendar order, so plain string
            // comparison is enough, provided the bounds use that form too. Both ends are included,
            // and an empty bound leaves its side open. From 2026-10-01 to 2026-10-31 the first
            // student has 2 absences, none excused, the second has 1, excused, and the others have
            // 0.
            if ((!de.isEmpty() && d < de) || (!pana.isEmpty() && d > pana))
                continue;
            ++total;
            mot += motivat ? 1 : 0;
        }
        json::object o;
        o["clasa"] = str(QString::fromUtf8(e.clasa));
        o["nume"] = str(QString::fromUtf8(e.nume));
        o["cnp"] = e.cnp;
        o["total"] = double(total); // a real, as the script sends it
        o["motivate"] = mot;
        // Left out when there is nothing unexcused, so a reader has to take a missing member as 0.
        if (total - mot > 0)
            o["nemotivate"] = total - mot;
        rows.push_back(std::move(o));
        t += total;
        m += mot;
        n += total - mot;
    }
    // The sums cover the same interval as the rows: the October example gives total 3, motivate 1
    // and nemotivate 2. Unlike in the rows, total is an integer here and nemotivate is present
    // even when it is 0.
    json::object tot;
    tot["total"] = t;
    tot["motivate"] = m;
    tot["nemotivate"] = n;
    json::object o;
    o["success"] = true;
    o["elevi"] = std::move(rows);
    o["totaluri"] = std::move(tot);
    return fake::Reply::json(json::value(std::move(o)));
}

const SamplePlatform::Module registration("rapoarte", [](SamplePlatform &sp) {
    sp.handle(kScript, QStringLiteral("corigente_clase"), corigenteClase);
    sp.handle(kScript, QStringLiteral("lista_cadre"), listaCadre);
    sp.handle(kScript, QStringLiteral("absente_scoala"), absenteScoala);
    // These ids share one handler, which learns from the request's action which report was meant.
    // A further report with the usual PDF or XLSX answer needs just its id in this list.
    for (const char *id : {"toti_elevii", "note_medii", "absente", "situatie_clasa", "bursa_risc", "centralizator",
                           "ritmicitate", "analiza_cadru", "corigente_catalog", "corigente_pv", "corigente_macheta"})
        sp.handle(kScript, QString::fromLatin1(id), raport);
});
} // namespace
