// The canteen's collections and cash register book rules (see the header).
#include "modules/cantina/cantina_casa.h"

#include "core/json/json_read.h"
#include "modules/cantina/cantina_valori.h"

namespace Cantina {

namespace {

const QString kRon = QStringLiteral(" RON");
const QString kMinus = QString(QChar(0x2212));

QString dash(const QString &s) { return s.isEmpty() ? QStringLiteral("—") : s; }

QString baniDin(const json::object &o, std::string_view key) { return baniServer(o, key); }

} // namespace

bool esteNumerar(const json::object &incasare) { return jr::text(incasare, "canal") == QLatin1String("numerar"); }

QString etichetaCanal(const json::object &incasare)
{
    return esteNumerar(incasare) ? QStringLiteral("Numerar") : QStringLiteral("Bancă");
}

QString documentIncasare(const json::object &incasare)
{
    if (esteNumerar(incasare))
        return (jr::text(incasare, "chitanta_serie") + QLatin1Char(' ') + jr::text(incasare, "chitanta_nr")).trimmed();
    return jr::text(incasare, "doc_extern");
}

QString titluIncasare(const json::object &incasare)
{
    return baniDin(incasare, "suma") + kRon + QStringLiteral(" · ") + dash(jr::text(incasare, "client_denumire"));
}

QString subtitluIncasare(const json::object &incasare)
{
    QString s = jr::text(incasare, "data") + QStringLiteral(" · ") + etichetaCanal(incasare);
    if (const QString doc = documentIncasare(incasare); !doc.isEmpty())
        s += QStringLiteral(" (") + doc + QLatin1Char(')');
    const std::optional<QString> serie = jr::textOpt(incasare, "f_serie");
    const std::optional<QString> numar = jr::textOpt(incasare, "f_numar");
    if (serie && numar)
        s += QStringLiteral(" · fact. ") + *serie + QLatin1Char(' ') + *numar;
    return s;
}

QString textStergereIncasare(const json::object &incasare)
{
    return baniDin(incasare, "suma") + QStringLiteral(" RON din ") + jr::text(incasare, "data");
}

IncasareForm incasareInitiala(const json::object *record)
{
    IncasareForm f;
    f.data = azi();
    if (!record)
        return f;
    const json::object &r = *record;
    f.suma = jr::text(r, "suma");
    if (const QString d = jr::text(r, "data"); !d.isEmpty())
        f.data = d;
    f.docExtern = jr::text(r, "doc_extern");
    f.observatii = jr::text(r, "observatii");
    f.canal = jr::text(r, "canal") == QLatin1String("banca") ? QStringLiteral("banca") : QStringLiteral("numerar");
    f.idClient = jr::intOpt(jr::member(r, "id_client"));
    f.idFactura = jr::intOpt(jr::member(r, "id_factura"));
    f.clientDenumire = jr::text(r, "client_denumire");
    if (jr::textOpt(r, "f_serie"))
        f.factura = jr::text(r, "f_serie") + QLatin1Char(' ') + jr::text(r, "f_numar");
    return f;
}

void alegeFactura(IncasareForm &form, const json::object &factura)
{
    form.idFactura = jr::intOpt(jr::member(factura, "id_factura"));
    form.factura = (jr::text(factura, "serie") + QLatin1Char(' ') + jr::text(factura, "numar")).trimmed();
    form.idClient = jr::intOpt(jr::member(factura, "id_client"));
    if (const std::optional<QString> nume = jr::textOpt(factura, "client_denumire"))
        form.clientDenumire = *nume;
    // A typed amount is the user's: only an empty field takes the remainder,
    // as the money text the list shows (never a fraction of a ban).
    if (form.suma.isEmpty()) {
        const json::value *rest = jr::member(factura, "rest");
        const json::value *suma = rest && !rest->is_null() ? rest : jr::member(factura, "total");
        if (suma && !suma->is_null()) {
            const std::optional<Bani> b = sumaBani(suma);
            form.suma = b ? textBani(*b) : jr::text(suma);
        }
    }
}

void dezleagaFactura(IncasareForm &form)
{
    form.idFactura.reset();
    form.factura.clear();
}

std::optional<json::object> incasareDeSalvat(const IncasareForm &form, const json::object *editat)
{
    const Bani suma = baniTastati(form.suma).value_or(0);
    if (suma <= 0)
        return std::nullopt;
    json::object o;
    if (editat) {
        if (const json::value *id = jr::member(*editat, "id_incasare"))
            o["id_incasare"] = *id;
    }
    o["suma"] = spreServer(suma);
    o["data"] = jr::toJson(form.data.trimmed());
    o["canal"] = jr::toJson(form.canal);
    if (form.idClient)
        o["id_client"] = *form.idClient;
    if (form.idFactura)
        o["id_factura"] = *form.idFactura;
    // Sent for cash too: what was typed before switching stays the user's.
    o["doc_extern"] = jr::toJson(form.docExtern.trimmed());
    o["observatii"] = jr::toJson(form.observatii.trimmed());
    return o;
}

QString mesajIncasareSalvata(const json::object &raspuns)
{
    QString m = QStringLiteral("Încasare salvată.");
    if (jr::textOpt(raspuns, "chitanta_nr"))
        m += QStringLiteral(" Chitanță ") + jr::text(raspuns, "chitanta_serie") + QLatin1Char(' ')
             + jr::text(raspuns, "chitanta_nr") + QLatin1Char('.');
    return m;
}

QString titluFacturaDeIncasat(const json::object &factura)
{
    return jr::text(factura, "serie") + QLatin1Char(' ') + jr::text(factura, "numar") + QStringLiteral(" · ")
           + dash(jr::text(factura, "client_denumire"));
}

bool partialIncasata(const json::object &factura) { return sumaServer(factura, "incasat").value_or(0) > 0.005; }

QString subtitluFacturaDeIncasat(const json::object &factura)
{
    QString s = dash(jr::text(factura, "data_factura")) + QStringLiteral(" · total ") + baniDin(factura, "total") + kRon;
    if (partialIncasata(factura))
        s += QStringLiteral(" · încasat ") + baniDin(factura, "incasat");
    return s;
}

QString restFacturaDeIncasat(const json::object &factura)
{
    return QStringLiteral("Rest: ") + baniDin(factura, "rest");
}

QList<LinieSumar> sumarRegistru(const json::object &registru)
{
    auto linie = [&](const QString &eticheta, std::string_view key, bool final = false) {
        return LinieSumar{eticheta, baniDin(registru, key) + kRon, final};
    };
    return {linie(QStringLiteral("Sold inițial"), "sold_initial"), linie(QStringLiteral("Total încasări (+)"), "total_incasari"),
            linie(QStringLiteral("Total plăți (") + kMinus + QLatin1Char(')'), "total_plati"),
            linie(QStringLiteral("Sold final"), "sold_final", true)};
}

bool esteIncasareMiscare(const json::object &miscare) { return jr::text(miscare, "tip") == QLatin1String("incasare"); }

QString titluMiscare(const json::object &miscare)
{
    QString s = (esteIncasareMiscare(miscare) ? QStringLiteral("+") : kMinus) + baniDin(miscare, "suma") + kRon;
    // Judged trimmed, written as it came.
    if (const QString doc = jr::text(miscare, "document"); !doc.trimmed().isEmpty())
        s += QStringLiteral(" · ") + doc;
    return s;
}

QString subtitluMiscare(const json::object &miscare)
{
    QString s = jr::text(miscare, "data");
    if (const QString d = jr::text(miscare, "descriere"); !d.isEmpty())
        s += QStringLiteral(" · ") + d;
    return s;
}

QString soldMiscare(const json::object &miscare) { return baniDin(miscare, "sold"); }

std::optional<json::object> plataDeSalvat(const QString &descriere, const QString &suma, const QString &beneficiar, const QString &data)
{
    const Bani s = baniTastati(suma).value_or(0);
    if (s <= 0)
        return std::nullopt;
    json::object o;
    o["suma"] = spreServer(s);
    o["descriere"] = jr::toJson(descriere.trimmed());
    o["beneficiar"] = jr::toJson(beneficiar.trimmed());
    o["data"] = jr::toJson(data.trimmed());
    return o;
}

} // namespace Cantina

CantinaCasaModel::CantinaCasaModel(QObject *parent)
    : QAbstractListModel(parent)
{}

void CantinaCasaModel::setIncasari(const json::array &incasari)
{
    QList<Row> rows;
    rows.reserve(qsizetype(incasari.size()));
    for (const json::value &v : incasari) {
        if (!v.is_object())
            continue;
        const json::object &i = v.as_object();
        rows.append({i, Cantina::titluIncasare(i), Cantina::subtitluIncasare(i), QString(), Cantina::esteNumerar(i) ? Numerar : Banca});
    }
    replace(std::move(rows));
}

void CantinaCasaModel::setMiscari(const json::array &miscari)
{
    QList<Row> rows;
    rows.reserve(qsizetype(miscari.size()));
    for (const json::value &v : miscari) {
        if (!v.is_object())
            continue;
        const json::object &m = v.as_object();
        rows.append({m, Cantina::titluMiscare(m), Cantina::subtitluMiscare(m), Cantina::soldMiscare(m),
                     Cantina::esteIncasareMiscare(m) ? Intrare : Iesire});
    }
    replace(std::move(rows));
}

void CantinaCasaModel::replace(QList<Row> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int CantinaCasaModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant CantinaCasaModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &r = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return r.title;
    case SubtitleRole:
        return r.subtitle;
    case TrailingRole:
        return r.trailing;
    case MarkRole:
        return int(r.mark);
    case Qt::AccessibleTextRole:
        return r.title + QStringLiteral(", ") + r.subtitle
               + (r.trailing.isEmpty() ? QString() : QStringLiteral(", sold ") + r.trailing);
    default:
        return {};
    }
}
