// The absences table's rules and its workbook.
#include "modules/rapoarte/absente_scoala.h"

#include "core/text/natural_order.h"
#include "documents/xlsx/xlsx_writer.h"

#include <QSet>
#include <algorithm>
#include <cmath>

namespace AbsenteScoala {

namespace {
// Reads the absences reply into rows, lists and filters them, and writes the chosen ones to a
// spreadsheet. citeste() produces the row list that the other steps share, and filtreaza() returns
// positions in it rather than copies. workbook() must therefore get the same, unchanged list
// together with those positions.
qint64 whole(const json::value *v)
{
    if (!v || v->is_null())
        return 0;
    // Truncates toward zero, so 7.9 gives 7. NaN and infinity have no integer value and become 0.
    if (auto d = jr::numberOpt(v))
        return std::isfinite(*d) ? qint64(std::trunc(*d)) : 0;
    return 0;
}
QString textOf(const json::object &o, std::string_view key)
{
    const json::value *v = jr::member(o, key);
    return v && !v->is_null() ? jr::text(v) : QString();
}
} // namespace

Raspuns citeste(const json::object &reply)
{
    Raspuns r;
    if (const json::array *e = jr::arrayAt(reply, "elevi")) {
        r.elevi.reserve(qsizetype(e->size()));
        for (const json::value &v : *e) {
            // An element that is not an object is skipped, so the list may be shorter than the
            // reply's array.
            if (!v.is_object())
                continue;
            const json::object &o = v.get_object();
            Rand x;
            x.clasa = textOf(o, "clasa");
            x.nume = textOf(o, "nume");
            x.cnp = textOf(o, "cnp");
            x.total = whole(jr::member(o, "total"));
            x.motivate = whole(jr::member(o, "motivate"));
            x.nemotivate = whole(jr::member(o, "nemotivate"));
            // The lower-casing is done once here, so filtreaza() need not repeat it for each row
            // as the search text changes.
            x.cautare = (x.nume + u' ' + x.cnp).toLower();
            r.elevi.append(std::move(x));
        }
    }
    // The totals are taken from the reply and not summed from the rows; without the object they
    // stay 0.
    if (const json::object *t = jr::objectAt(reply, "totaluri")) {
        r.totaluri.total = whole(jr::member(*t, "total"));
        r.totaluri.motivate = whole(jr::member(*t, "motivate"));
        r.totaluri.nemotivate = whole(jr::member(*t, "nemotivate"));
    }
    return r;
}

QStringList clase(const QList<Rand> &rows)
{
    QSet<QString> seen;
    QStringList out;
    for (const Rand &r : rows)
        if (!r.clasa.isEmpty() && !seen.contains(r.clasa)) {
            seen.insert(r.clasa);
            out << r.clasa;
        }
    // By year of study: "a V-a" before "a IX-a".
    std::sort(out.begin(), out.end(), NaturalOrder::lessClase);
    return out;
}

// The conditions must hold together, and the result keeps the row order. With `prag` 3, a pupil
// with 2 unexcused absences is dropped and one with 3 stays.
QList<qsizetype> filtreaza(const QList<Rand> &rows, const QString &clasa, const QString &cautare, qint64 prag)
{
    const QString q = cautare.trimmed().toLower();
    QList<qsizetype> out;
    out.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const Rand &r = rows[i];
        if (!clasa.isEmpty() && r.clasa != clasa)
            continue;
        if (r.nemotivate < prag)
            continue;
        if (!q.isEmpty() && !r.cautare.contains(q))
            continue;
        out.append(i);
    }
    return out;
}

QByteArray workbook(const QList<Rand> &rows, const QList<qsizetype> &indices)
{
    xlsx::Workbook wb;
    xlsx::Sheet &s = wb.addSheet(QStringLiteral("Absențe"));
    const QStringList head{
        QStringLiteral("Nr."),       QStringLiteral("Clasa"),         QStringLiteral("Numele și prenumele"),
        QStringLiteral("CNP"),       QStringLiteral("Total absențe"), QStringLiteral("Motivate"),
        QStringLiteral("Nemotivate")};
    for (int c = 0; c < head.size(); ++c)
        s.setText(0, c, head[c]);
    // The header takes sheet row 0, so this counter serves both as the sheet row and as the "Nr."
    // value, starting at 1.
    int row = 1;
    for (qsizetype i : indices) {
        const Rand &r = rows[i];
        s.setNumber(row, 0, row);
        s.setText(row, 1, r.clasa);
        s.setText(row, 2, r.nume);
        // Written as text because it is an identifier, not a quantity.
        s.setText(row, 3, r.cnp);
        s.setNumber(row, 4, double(r.total));
        s.setNumber(row, 5, double(r.motivate));
        s.setNumber(row, 6, double(r.nemotivate));
        ++row;
    }
    return wb.toBytes();
}

// The time stops at minutes, so two exports of one year within the same minute get the same name.
QString numeFisier(qint64 idAnScolar, const QDateTime &cand)
{
    return QStringLiteral("Absente_toti_elevii_%1_%2_%3.xlsx")
        .arg(idAnScolar)
        .arg(cand.toString(QStringLiteral("yyyyMMdd")), cand.toString(QStringLiteral("HHmm")));
}

} // namespace AbsenteScoala
