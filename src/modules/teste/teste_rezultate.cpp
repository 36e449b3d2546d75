// What a launch's results screen and its grade summary read off the rows
// the server sent; the screen computes no score of its own.
#include "modules/teste/teste_rezultate.h"

#include "core/text/format_ro.h"
#include "core/text/natural_order.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <map>

namespace TesteRezultate {

Stare stare(const json::value *status)
{
    // Only a JSON string is compared; a number, a boolean or null becomes the empty text and falls
    // through to the last label.
    const QString s = status && status->is_string() ? jr::text(status) : QString();
    if (s == QLatin1String("trimisa"))
        return {QStringLiteral("Trimisă"), Ton::Verde};
    if (s == QLatin1String("in_desfasurare"))
        return {QStringLiteral("În desfășurare"), Ton::Portocaliu};
    if (s == QLatin1String("noua"))
        return {QStringLiteral("Neîncepută"), Ton::Albastru};
    if (s == QLatin1String("anulata"))
        return {QStringLiteral("Anulată"), Ton::Rosu};
    return {QStringLiteral("Neparticipat"), Ton::Gri};
}

Stare stare(const json::object &rand) { return stare(jr::member(rand, "status")); }

int lucrariTrimise(const QList<json::object> &randuri)
{
    return int(std::count_if(randuri.begin(), randuri.end(), [](const json::object &r) {
        const json::value *s = jr::member(r, "status");
        return s && s->is_string() && s->get_string() == "trimisa";
    }));
}

// The total counts each row, whatever its state, so students who have not started are part of the
// 20 in "12 din 20".
QString rezumatLucrari(const QList<json::object> &randuri)
{
    return FormatRo::count(lucrariTrimise(randuri), QStringLiteral("lucrare trimisă"), QStringLiteral("lucrări trimise"))
           + QStringLiteral(" din ") + QString::number(randuri.size());
}

// The set answers whether a class was already met and the list keeps the order: rows of 9B, 9A, 9B
// give "9B, 9A".
QString claseText(const QList<json::object> &randuri)
{
    QStringList out;
    QSet<QString> seen;
    for (const json::object &r : randuri) {
        const QString c = jr::text(r, "clasa");
        if (c.isEmpty() || seen.contains(c))
            continue;
        seen.insert(c);
        out << c;
    }
    return out.isEmpty() ? QStringLiteral("—") : out.join(QStringLiteral(", "));
}

QString versiuneRaport(const QString &versiune, int build)
{
    return versiune + QStringLiteral(" (") + QString::number(build) + u')';
}

QString marimeText(qint64 bytes)
{
    // The unit is chosen on the exact byte count, before rounding: 1536 reads "1.5 KB", and
    // 1048575 is still below the next limit, so it reads "1024.0 KB".
    if (bytes < 1024)
        return QString::number(bytes) + QStringLiteral(" B");
    if (bytes < 1048576)
        return QString::number(double(bytes) / 1024.0, 'f', 1) + QStringLiteral(" KB");
    return QString::number(double(bytes) / 1048576.0, 'f', 1) + QStringLiteral(" MB");
}

// An empty string in the row comes back as a present, empty value. A caller's value_or() therefore
// replaces absent and null cells only.
std::optional<QString> valoare(const json::object &rand, std::string_view key)
{
    const json::value *v = jr::member(rand, key);
    if (!v || v->is_null())
        return std::nullopt;
    return jr::text(v);
}

QString titluLansare(const QString &titluAfisat, const QString &chestionarTitlu)
{
    return titluAfisat.isEmpty() ? chestionarTitlu : titluAfisat;
}

// Works in two passes: an ordered map collects the rows by class, then each group is sorted by
// name while the map is walked in class order.
QList<Grupa> grupeaza(const QList<json::object> &randuri)
{
    // Classes by year of study ("a V-a" before "IX A"), one without a year last.
    std::map<QString, Grupa, decltype(&NaturalOrder::lessClase)> byClass(&NaturalOrder::lessClase);
    for (const json::object &r : randuri) {
        // Only a missing or null class gets the substitute name; an empty text forms a group of
        // its own.
        const QString c = valoare(r, "clasa").value_or(kClasaNecunoscuta);
        Grupa &g = byClass[c];
        g.clasa = c;
        // This is the address of an element in the caller's list, so that list must outlive the
        // groups and stay unmodified while they are used.
        g.randuri.push_back(&r);
    }
    QList<Grupa> out;
    out.reserve(qsizetype(byClass.size()));
    for (auto &[name, g] : byClass) {
        QList<std::pair<QString, const json::object *>> keyed;
        keyed.reserve(g.randuri.size());
        // Each name is read from its row once and kept beside the pointer, so the sort compares
        // ready texts instead of reading JSON at every comparison.
        for (const json::object *r : g.randuri)
            keyed.push_back({jr::text(*r, "elev_nume_prenume"), r});
        // Stable, so rows with the same name keep the server's order. Comparing code units puts
        // "Ștefan" after "Zamfir", since Ș has a higher code than Z.
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        g.randuri.clear();
        for (const auto &k : keyed)
            g.randuri.push_back(k.second);
        out.push_back(std::move(g));
    }
    return out;
}

} // namespace TesteRezultate
