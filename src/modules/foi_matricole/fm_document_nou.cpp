/*
 * Builds the master and page-1 bodies of a new sheet and the texts shown around it, as free
 * functions with no shared state. The master builders start from masterComun and add their own
 * members, so the common four are set in one place. matricolPag1 and observatiiPag1 condense the
 * student's register and track fields into single texts, which pag1BazaProprie puts in its rows.
 * The day comes in as an argument and no clock is read here. textEroare stands apart and works on
 * a captured exception.
 */
#include "modules/foi_matricole/fm_document_nou.h"

#include "core/net/api_errors.h"
#include "core/net/latest_request.h"
#include "core/net/server_text.h"
#include "core/text/format_ro.h"

namespace FmDocumentNou {

namespace {

// Each part is trimmed before the test, so a blank one drops out together with its separator. The
// gap leaves no mark: number 12, a blank volume and page 7 give "12/7".
QString joinNonEmpty(const QList<std::optional<QString>> &parts, const QString &sep)
{
    QStringList out;
    for (const std::optional<QString> &p : parts) {
        const QString t = p.value_or(QString()).trimmed();
        if (!t.isEmpty())
            out << t;
    }
    return out.join(sep);
}

json::value optionalInt(const std::optional<qint64> &v) { return v ? json::value(*v) : json::value(nullptr); }
json::value optionalText(const std::optional<QString> &v)
{
    return v ? json::value(jr::toJson(*v)) : json::value(nullptr);
}

// Absent register values become explicit nulls, so the four members are present in every master.
json::object masterComun(const DateComune &c)
{
    json::object m;
    m["cnp"] = c.cnp;
    m["nr_registru"] = optionalInt(c.nrRegistru);
    m["data_registru"] = optionalText(c.dataRegistru);
    m["adeve_matrico"] = jr::toJson(c.tipDocument);
    return m;
}

QString sauLinie(const QString &t) { return t.isEmpty() ? QStringLiteral("-") : t; }

} // namespace

QString etichetaClasa(NivelFM nivel, qint64 clasa)
{
    QStringList labels = coloaneClase(nivel);
    int prima = 0;
    switch (nivel) {
    case NivelFM::primar:
        prima = 0;
        break;
    case NivelFM::gim:
        prima = 5;
        break;
    case NivelFM::lic:
        prima = 9;
        break;
    case NivelFM::combinat:
        // The combined sheet's labels start at I; its preparatory class reads CP.
        labels.prepend(QStringLiteral("CP"));
        prima = 0;
        break;
    }
    // The index is the distance from the level's first class-year: on lic, 10 gives 1, the second
    // label. The range test runs on the 64-bit value, so only a valid index is cast to int.
    const qint64 i = clasa - prima;
    return i >= 0 && i < labels.size() ? labels.at(int(i)) : QStringLiteral("?");
}

QString mesajIstoricPartial(const ElevSearchResult &elev, NivelFM nivel)
{
    const auto it = elev.clasePerNivel.find(nivel);
    // A level missing from the map counts as no classes, which gives 0 and empty brackets in the
    // message.
    const QList<qint64> clase = it == elev.clasePerNivel.end() ? QList<qint64>() : it->second;
    QStringList labels;
    for (qint64 c : clase)
        labels << etichetaClasa(nivel, c);
    return QStringLiteral("Elev TRANSFERAT — are istoric în catalog doar pentru %1 din %2 (%3). Restul claselor "
                          "lipsă vor trebui completate MANUAL în editor după salvare.")
        .arg(clase.size())
        .arg(FormatRo::count(claseIstoricComplet(nivel), QStringLiteral("clasă"), QStringLiteral("clase")))
        .arg(labels.join(QStringLiteral(", ")));
}

bool trebuieAvertizare(const ElevSearchResult &elev, NivelFM nivel)
{
    return elev.estePartialPentru(nivel) || (nivel == NivelFM::gim && elev.nuAreLa(NivelFM::primar));
}

// 31 August 2024 gives 2023, 1 September 2024 gives 2024.
int anInceputScolar(const QDate &ziua) { return ziua.month() >= 9 ? ziua.year() : ziua.year() - 1; }

QString matricolPag1(const BazaProprieElev &e)
{
    return joinNonEmpty({e.numarul, e.volumul, e.pagina}, QStringLiteral("/"));
}

QString observatiiPag1(const BazaProprieElev &e)
{
    return joinNonEmpty({e.filiera, e.profil, e.specializareCalificare}, QStringLiteral("/ "));
}

// For lic the four rows come out even without a unit or register reference, with "-" in their
// place. The other levels get their row only when at least one of the two is present.
json::array pag1BazaProprie(const BazaProprieElev &e, NivelFM nivel, const QString &unitate, const QDate &azi)
{
    const QString u = unitate.trimmed();
    const QString matricol = matricolPag1(e);
    json::array rows;
    if (nivel == NivelFM::lic) {
        // Class XII falls in the current school year, the others before it.
        const int y = anInceputScolar(azi);
        static const char *const clase[] = {"IX", "X", "XI", "XII"};
        const QString obs = observatiiPag1(e);
        for (int i = 0; i < 4; ++i) {
            // With `azi` in October 2024, y is 2024 and the rows run from 2021-2022 for IX to
            // 2024-2025 for XII.
            const int start = y - 3 + i;
            json::object r;
            r["ordine"] = i + 1;
            r["unitatea"] = jr::toJson(sauLinie(u));
            r["matricol"] = jr::toJson(sauLinie(matricol));
            r["anul_forma"] = jr::toJson(QStringLiteral("a %1-a - ZI").arg(QLatin1String(clase[i])));
            r["anul_scolar"] = jr::toJson(QStringLiteral("%1-%2").arg(start).arg(start + 1));
            r["observatii"] = jr::toJson(obs);
            rows.push_back(std::move(r));
        }
        return rows;
    }
    if (matricol.isEmpty() && u.isEmpty())
        return rows;
    json::object r;
    r["ordine"] = 1;
    r["unitatea"] = jr::toJson(sauLinie(u));
    r["matricol"] = jr::toJson(sauLinie(matricol));
    r["anul_forma"] = "-";
    r["anul_scolar"] = "-";
    r["observatii"] = "";
    rows.push_back(std::move(r));
    return rows;
}

json::object masterBazaProprie(const BazaProprieElev &e, const DateComune &c)
{
    json::object m = masterComun(c);
    m["numele_prenumele"] = jr::toJson(e.numeComplet());
    m["tata"] = "";
    m["data_si_locul_nasterii"] = jr::toJson(e.dataSiLoculNasterii());
    m["nationalitatea"] = jr::toJson(e.nationalitate.value_or(QString()));
    return m;
}

json::object masterManual(const DateComune &c) { return masterComun(c); }

json::object masterPrimarGol(const DateComune &c, const QString &numeComplet)
{
    json::object m = masterComun(c);
    m["numele_prenumele"] = jr::toJson(numeComplet);
    return m;
}

QString textEroare(std::exception_ptr e)
{
    // Rethrowing is the way to learn the type behind the pointer. A null pointer, another
    // exception type, or a reply without a usable message all end at failureText, which gets the
    // original pointer.
    try {
        if (e)
            std::rethrow_exception(e);
    } catch (const TransportError &t) {
        if (t.hasResponse()) {
            const std::optional<json::value> body = jr::parse(t.responseBody());
            if (body && body->is_object()) {
                const QString message = ServerText::message(jr::member(body->get_object(), "message")).value_or(QString());
                if (!message.isEmpty())
                    return QStringLiteral("HTTP %1: %2").arg(t.status()).arg(message);
            }
        }
    } catch (...) {}
    return LatestRequest::failureText(e);
}

} // namespace FmDocumentNou
