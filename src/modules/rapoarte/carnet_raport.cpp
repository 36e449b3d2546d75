// Counts only: the averages are the server's, so the report computes the
// numbers of grades and absences and which subjects fail, and shows the
// rest as received.
#include "modules/rapoarte/carnet_raport.h"

#include <algorithm>
#include <cmath>

namespace CarnetRaport {

// Turns the report card's JSON into typed rows, then derives pupil summaries, subject lists,
// absence counts and filtered views from them. Pupils are matched by `cnp`, never by name.
// absPerCnp() supplies the counts that filtreaza() needs for its absence limits, and
// citesteMedii() reads the separate averages reply, which antetColoana() and fmtMedie() prepare
// for display.
Rand citeste(const json::object &row)
{
    Rand r;
    r.tip = jr::text(row, "tip");
    r.clasa = jr::text(row, "clasa");
    r.nume = jr::text(row, "nume");
    r.numeMic = r.nume.toLower();
    r.cnp = jr::text(row, "cnp");
    r.disciplina = jr::text(row, "disciplina");
    // A grade keeps its text for display and gets a numeric value only if the JSON holds a number.
    // A grade sent as text therefore has areNota set but no notaNumar.
    if (const json::value *n = jr::member(row, "nota"); n && !n->is_null()) {
        r.areNota = true;
        r.nota = jr::text(n);
        if (n->is_number())
            r.notaNumar = n->to_number<double>();
    }
    r.data = jr::text(row, "data");
    r.zi = parseData(r.data);
    r.motivat = jr::isTrue(jr::member(row, "motivat"));
    return r;
}

QList<Rand> citeste(const json::array &rows)
{
    QList<Rand> out;
    out.reserve(qsizetype(rows.size()));
    for (const json::value &v : rows) {
        if (v.is_object())
            out.append(citeste(v.get_object()));
    }
    return out;
}

// Rounds the mean half up before comparing. Grades 4 and 5 average 4.5, which rounds to 5 and
// passes; 4, 4 and 5 average 4.33, which rounds to 4 and fails. Without grades there is no
// failure.
bool corigent(const QList<double> &grades)
{
    if (grades.isEmpty())
        return false;
    double sum = 0;
    for (double g : grades)
        sum += g;
    return std::floor(sum / double(grades.size()) + 0.5) < 5;
}

// Makes one pass over the rows, with `at` mapping a pupil to a position in `out`. Name and class
// come from the pupil's first row.
QList<Sumar> sumar(const QList<Rand> &rows)
{
    QList<Sumar> out;
    QHash<QString, qsizetype> at;
    for (const Rand &r : rows) {
        qsizetype i = at.value(r.cnp, -1);
        if (i < 0) {
            Sumar s;
            s.cnp = r.cnp;
            s.nume = r.nume;
            s.clasa = r.clasa;
            out.append(s);
            i = out.size() - 1;
            at.insert(r.cnp, i);
        }
        // The reference is taken after the append, which may move the list's elements.
        Sumar &s = out[i];
        if (r.tip == QLatin1String("nota") && r.areNota) {
            ++s.note;
            s.discipline.insert(r.disciplina);
            // A grade without a number still counts as a grade and for its subject, but takes no
            // part in the failing check.
            if (r.notaNumar)
                s.notePerDisc[r.disciplina].append(*r.notaNumar);
        } else if (r.tip == QLatin1String("absenta")) {
            ++s.abs;
            if (r.motivat)
                ++s.mot;
            else
                ++s.nem;
        }
    }
    for (Sumar &s : out) {
        for (auto it = s.notePerDisc.cbegin(); it != s.notePerDisc.cend(); ++it)
            s.corigente += corigent(it.value()) ? 1 : 0;
        s.nrDiscipline = int(s.discipline.size());
    }
    // Sorting comes last because it makes the positions in `at` invalid. Pupils with the same name
    // keep their order of first appearance.
    std::stable_sort(out.begin(), out.end(), [](const Sumar &a, const Sumar &b) { return a.nume < b.nume; });
    return out;
}

// A pupil without absences has no entry, and filtreaza() reads that as 0.
QHash<QString, int> absPerCnp(const QList<Rand> &rows)
{
    QHash<QString, int> out;
    for (const Rand &r : rows) {
        if (r.tip == QLatin1String("absenta"))
            ++out[r.cnp];
    }
    return out;
}

QStringList materii(const QList<Rand> &rows)
{
    QSet<QString> seen;
    for (const Rand &r : rows) {
        if (!r.disciplina.isEmpty())
            seen.insert(r.disciplina);
    }
    QStringList out(seen.begin(), seen.end());
    std::sort(out.begin(), out.end());
    return out;
}

Medii citesteMedii(const json::object &reply)
{
    Medii m;
    if (const json::object *d = jr::objectAt(reply, "discipline")) {
        for (const auto &kv : *d) {
            bool ok = false;
            const int n = QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size())).toInt(&ok);
            // Only keys that parse as whole numbers become columns; others are skipped.
            if (ok)
                m.coloane.insert(n, jr::text(&kv.value()));
        }
    }
    if (const json::array *e = jr::arrayAt(reply, "elevi")) {
        for (const json::object &o : jr::objects(*e))
            m.elevi.insert(jr::text(o, "cnp"), o);
    }
    return m;
}

// A missing or blank name falls back to the number, so column 4 becomes "D4".
QString antetColoana(const Medii &m, int column)
{
    const QString name = m.coloane.value(column).trimmed();
    return name.isEmpty() ? QStringLiteral("D%1").arg(column) : name;
}

bool esteZero(const json::value *v) { return v && v->is_number() && v->to_number<double>() == 0.0; }

// Uses a decimal comma and two decimals: 8.5 becomes "8,50". Zero is shown as "0", and null as an
// empty text.
QString fmtMedie(const json::value *v)
{
    if (!v || v->is_null())
        return QString();
    if (v->is_number()) {
        const double d = v->to_number<double>();
        if (d == 0.0)
            return QStringLiteral("0");
        return QString::number(d, 'f', 2).replace(u'.', u',');
    }
    return jr::text(v);
}

// Only the first ten characters are read, so "2024-03-05 10:20" gives 5 March 2024.
std::optional<QDate> parseData(const QString &text)
{
    if (text.size() < 10)
        return std::nullopt;
    const QDate d = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        return std::nullopt;
    return d;
}

// Text that is not such a date is returned unchanged, so the user still sees what was received.
QString fmtData(const QString &text)
{
    const std::optional<QDate> d = parseData(text);
    return d ? d->toString(QStringLiteral("dd.MM.yyyy")) : text;
}

QList<int> filtreaza(const QList<Rand> &rows, const QHash<QString, int> &abs, const Filtre &f)
{
    const QString nume = f.nume.trimmed().toLower();
    const QString cnp = f.cnp.trimmed();
    bool okMin = false;
    bool okMax = false;
    // A limit that is blank or not a whole number leaves its flag false and is ignored.
    const qint64 min = f.absMin.trimmed().toLongLong(&okMin);
    const qint64 max = f.absMax.trimmed().toLongLong(&okMax);
    const bool anyTip = f.tip == QLatin1String("toate");
    QList<int> out;
    out.reserve(rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        const Rand &r = rows[i];
        if (!anyTip && r.tip != f.tip)
            continue;
        if (!nume.isEmpty() && !r.numeMic.contains(nume))
            continue;
        if (!cnp.isEmpty() && !r.cnp.contains(cnp))
            continue;
        if (f.disciplina && r.disciplina != *f.disciplina)
            continue;
        // Both date limits are inclusive. A row without a readable date fails as soon as either
        // one is set.
        if (f.de && (!r.zi || *r.zi < *f.de))
            continue;
        if (f.pana && (!r.zi || *r.zi > *f.pana))
            continue;
        // The limits apply to the pupil's count in `abs`, not to the single row. With a minimum of
        // 3, a pupil who has 3 absences keeps grade rows as well.
        if (okMin || okMax) {
            const int a = abs.value(r.cnp);
            if ((okMin && a < min) || (okMax && a > max))
                continue;
        }
        out.append(i);
    }
    return out;
}

} // namespace CarnetRaport
