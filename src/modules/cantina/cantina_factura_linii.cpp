// Lines and totals of the canteen invoice editor (see the header).
#include "modules/cantina/cantina_factura_linii.h"

#include "core/json/json_read.h"
#include "modules/cantina/cantina_valori.h"

#include <QLocale>

#include <cmath>

namespace Cantina {

namespace {

std::optional<qint64> idDin(const json::object &o, std::string_view key)
{
    const json::value *v = jr::member(o, key);
    if (!v || v->is_null())
        return std::nullopt;
    if (auto i = jr::intOpt(v))
        return i;
    if (auto d = jr::numberOpt(v))
        return jr::wholeOf(*d);
    return std::nullopt;
}

// A stored number keeps its own text (2 gives "2", 2.5 gives "2.5").
QString numarText(const json::object &o, std::string_view key, const QString &absent)
{
    const json::value *v = jr::member(o, key);
    return (!v || v->is_null()) ? absent : jr::text(v);
}

} // namespace

std::optional<Bani> Linie::valoare() const
{
    const std::optional<Numar> c = numarTastat(cantitate);
    const std::optional<Numar> p = numarTastat(pret);
    if (!c || !p)
        return std::nullopt;
    return produs(*c, *p);
}

Bani Linie::vtva() const
{
    const std::optional<Numar> cota = numarDinDouble(cotaTva);
    return cota ? procent(vfara(), *cota).value_or(0) : 0;
}

std::optional<QString> Linie::refuz(int nr) const
{
    const QString linia = QStringLiteral("Linia ") + QString::number(nr) + QStringLiteral(": ");
    // An empty field stays the server's to judge; a typed one must read.
    for (auto [text, ce] : {std::pair{&cantitate, QStringLiteral("cantitatea")}, std::pair{&pret, QStringLiteral("prețul")}}) {
        if (!text->trimmed().isEmpty() && !numarTastat(*text))
            return linia + ce + QStringLiteral(" „") + text->trimmed() + QStringLiteral("\" nu este un număr.");
    }
    if (!cantitate.trimmed().isEmpty() && !pret.trimmed().isEmpty() && !valoare())
        return linia + QStringLiteral("valoarea este prea mare.");
    return std::nullopt;
}

QString Linie::text() const
{
    return QStringLiteral("= ") + textBani(vfara() + vtva()) + QStringLiteral(" RON (TVA ") + textBani(vtva())
           + QStringLiteral(")");
}

Linie Linie::dinServer(const json::object &o, double cotaImplicita)
{
    Linie l;
    l.denumire = jr::text(o, "denumire");
    l.um = jr::text(o, "um");
    l.cantitate = numarText(o, "cantitate", QStringLiteral("1"));
    l.pret = numarText(o, "pret_unitar", QStringLiteral("0"));
    l.cotaTva = sumaServer(o, "cota_tva").value_or(cotaImplicita);
    l.idElevSiiir = idDin(o, "id_elev_siiir");
    l.idProdus = idDin(o, "id_produs");
    return l;
}

json::object Linie::spreServer() const
{
    json::object o;
    o["denumire"] = jr::toJson(denumire.trimmed());
    o["um"] = jr::toJson(um.trimmed());
    o["cantitate"] = jr::toJson(QString(cantitate).replace(QLatin1Char(','), QLatin1Char('.')));
    o["pret_unitar"] = jr::toJson(QString(pret).replace(QLatin1Char(','), QLatin1Char('.')));
    o["cota_tva"] = cotaTva; // a real: 21 goes as 21.0
    o["id_elev_siiir"] = idElevSiiir.value_or(0);
    o["id_produs"] = idProdus.value_or(0);
    return o;
}

void Linie::alegeProdus(const json::object &produs)
{
    if (const auto d = jr::textOpt(produs, "denumire"))
        denumire = *d;
    um = jr::text(produs, "um");
    pret = zecimal(sumaServer(produs, "pret").value_or(0));
    idProdus = idDin(produs, "id_produs");
}

void LiniiFactura::setCota(double cota)
{
    m_cota = cota;
    for (Linie &l : m_linii)
        l.cotaTva = cota;
}

void LiniiFactura::incarca(const json::array &linii)
{
    m_linii.clear();
    for (const json::object &o : jr::objects(linii))
        m_linii.append(Linie::dinServer(o, m_cota));
    asiguraUna();
}

void LiniiFactura::adauga()
{
    Linie l;
    l.cotaTva = m_cota;
    m_linii.append(l);
}

void LiniiFactura::sterge(int i)
{
    if (i >= 0 && i < m_linii.size())
        m_linii.removeAt(i);
    asiguraUna();
}

void LiniiFactura::asiguraUna()
{
    if (m_linii.isEmpty())
        adauga();
}

Totaluri LiniiFactura::totaluri() const
{
    Totaluri t;
    for (const Linie &l : m_linii) {
        t.faraTva += l.vfara();
        t.tva += l.vtva();
    }
    return t;
}

std::optional<QString> LiniiFactura::refuz() const
{
    for (int i = 0; i < m_linii.size(); ++i) {
        if (std::optional<QString> r = m_linii.at(i).refuz(i + 1))
            return r;
    }
    const Totaluri t = totaluri();
    if (t.total() > kBaniMax || t.total() < -kBaniMax)
        return QStringLiteral("Totalul facturii este prea mare.");
    return std::nullopt;
}

json::array LiniiFactura::spreServer() const
{
    json::array a;
    a.reserve(m_linii.size());
    for (const Linie &l : m_linii)
        a.push_back(l.spreServer());
    return a;
}

QString zecimal(double v)
{
    QString s = QString::number(v, 'g', QLocale::FloatingPointShortest);
    if (std::isfinite(v) && std::floor(v) == v && !s.contains(QLatin1Char('e')))
        s += QStringLiteral(".0");
    return s;
}

QString cotaText(double v)
{
    if (std::isfinite(v) && std::floor(v) == v && std::abs(v) < 1e15)
        return QString::number(static_cast<qint64>(v));
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

} // namespace Cantina
