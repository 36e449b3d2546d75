/*
 * Turns the loosely typed JSON of the secretariat's portfolio replies into plain rows and display
 * texts. The `from`, `elev` and `cadru` builders read their members through textOf() and intOf()
 * or check the JSON type themselves, so a member of an unexpected type ends as a default and not
 * as an exception. Sizes pass through kb() and parts of a line are joined with `kPunct`, which
 * keeps both kinds of document alike. The functions share no mutable state and can be called in
 * any order; only fisiereArhiva() looks into real archive bytes.
 */
#include "modules/secretariat/portofoliu_sec.h"

#include "core/text/format_ro.h"
#include "documents/zip/zip_archive.h"

#include <QStringList>
#include <QUrl>

#include <limits>

namespace PortofoliuSec {

namespace {

const QString kPunct = QStringLiteral("  ·  ");

// The length is passed on because a string_view need not end in a zero byte.
QString fromJson(json::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// The first non-empty text of the keys, in order.
QString firstText(const json::object &o, std::initializer_list<std::string_view> keys)
{
    for (std::string_view k : keys) {
        const QString t = textOf(o, k);
        if (!t.isEmpty())
            return t;
    }
    return {};
}

// The ready-made full name wins. Otherwise the name is put together, and trimmed() drops the space
// left over when one half is absent: "Pop" with no first name gives "Pop", and two absent halves
// give "". The first-name key is a parameter because students carry it as `prenume1` and staff as
// `prenume`.
QString numeDin(const json::object &o, std::string_view prenume)
{
    const QString complet = textOf(o, "nume_complet");
    if (!complet.isEmpty())
        return complet;
    return (textOf(o, "nume") + QLatin1Char(' ') + textOf(o, prenume)).trimmed();
}

} // namespace

QString textOf(const json::object &o, std::string_view key)
{
    const json::value *v = o.if_contains(key);
    return v && v->is_string() ? fromJson(v->get_string()) : QString();
}

qint64 intOf(const json::object &o, std::string_view key, qint64 absent)
{
    const json::value *v = o.if_contains(key);
    if (!v)
        return absent;
    if (v->is_int64())
        return v->get_int64();
    // An unsigned value above the qint64 maximum would turn negative in the cast, so it counts as
    // absent. A number stored as a double, even 3.0, falls through to `absent` too.
    if (v->is_uint64() && v->get_uint64() <= quint64(std::numeric_limits<qint64>::max()))
        return qint64(v->get_uint64());
    return absent;
}

ElevRow ElevRow::from(const json::object &o)
{
    ElevRow r;
    r.cnp = textOf(o, "cnp");
    r.nume = numeDin(o, "prenume1");
    r.ultimaClasa = textOf(o, "ultima_clasa");
    r.ultimulAn = textOf(o, "ultimul_an");
    r.nrDocumente = intOf(o, "nr_documente_portofoliu");
    r.aniInscris = intOf(o, "ani_inscris", 1);
    return r;
}

QString ElevRow::linieInfo() const
{
    if (ultimaClasa.isEmpty())
        return {};
    return QStringLiteral("Ultima clasă: ") + ultimaClasa + kPunct + QStringLiteral("An: ") + ultimulAn + kPunct
           + QStringLiteral("Înscris ") + FormatRo::count(aniInscris, QStringLiteral("an"), QStringLiteral("ani"));
}

CadruRow CadruRow::from(const json::object &o)
{
    CadruRow r;
    r.cnp = textOf(o, "cnp");
    r.nume = numeDin(o, "prenume");
    r.functie = textOf(o, "functie_didactica");
    if (r.functie.isEmpty())
        r.functie = QStringLiteral("—");
    const json::value *d = o.if_contains("este_diriginte");
    // Only a JSON true sets the flag; 1 or "true" leaves it false. `este_conducere` below is read
    // the same way.
    r.diriginte = d && d->is_bool() && d->get_bool();
    r.clasaDiriginte = textOf(o, "clasa_diriginte");
    const json::value *c = o.if_contains("este_conducere");
    r.conducere = c && c->is_bool() && c->get_bool();
    r.nrPropriu = intOf(o, "nr_propriu");
    r.nrPentruElevi = intOf(o, "nr_pentru_elevi");
    r.nrTotal = intOf(o, "nr_total");
    return r;
}

CadruRow::Badge CadruRow::badge() const
{
    if (conducere)
        return Badge::Conducere;
    if (diriginte)
        return Badge::Diriginte;
    return Badge::Cadru;
}

Document Document::elev(const json::object &o)
{
    // The grey text has two lines, or three when the class is known. With `generat_la` "2025-03-05
    // 14:20:00" and 12650 bytes the last one reads "2025-03-05  ·  12.4 KB".
    Document d;
    d.titlu = firstText(o, {"titlu", "tip_eticheta"});
    if (d.titlu.isEmpty())
        d.titlu = QStringLiteral("—");
    d.url = textOf(o, "url_complet");
    QStringList lines;
    const QString clasa = textOf(o, "clasa");
    if (!clasa.isEmpty())
        lines << QStringLiteral("Clasa: ") + clasa;
    const QString cadru = textOf(o, "cadru_nume_complet");
    lines << QStringLiteral("Cadru: ") + (cadru.isEmpty() ? QStringLiteral("—") : cadru);
    // Only the date of "yyyy-MM-dd hh:mm:ss".
    const QString cand = firstText(o, {"generat_la", "creat_la"}).section(QLatin1Char(' '), 0, 0);
    lines << cand + kPunct + kb(intOf(o, "marime_bytes")) + QStringLiteral(" KB");
    d.linie = lines.join(QLatin1Char('\n'));
    const json::value *ai = o.if_contains("generat_de_ai");
    // The number may be held as signed or unsigned, so both are compared. A JSON true does not
    // count here, unlike in cadru().
    d.generat = ai
                && ((ai->is_int64() && ai->get_int64() == 1) || (ai->is_uint64() && ai->get_uint64() == 1)
                    || (ai->is_string() && ai->get_string() == "1"));
    return d;
}

Document Document::cadru(const json::object &o)
{
    Document d;
    d.titlu = firstText(o, {"titlu", "tip_eticheta"});
    if (d.titlu.isEmpty())
        d.titlu = QStringLiteral("—");
    d.url = textOf(o, "url_complet");
    d.linie = textOf(o, "data_formatata") + kPunct + kb(intOf(o, "marime_bytes")) + QStringLiteral(" KB");
    const json::value *ai = o.if_contains("este_ai");
    d.generat = ai && ai->is_bool() && ai->get_bool();
    return d;
}

ZipReply ZipReply::from(const json::object &o)
{
    ZipReply z;
    // Read without textOf() so that an absent name (nullopt) stays distinct from one sent as "".
    if (const json::value *n = o.if_contains("nume_fisier"); n && n->is_string())
        z.numeFisier = fromJson(n->get_string());
    z.base64 = textOf(o, "base64");
    z.nrDocs = intOf(o, "nr_docs");
    // The reply lists the missing documents and only the length of that list is kept; anything but
    // a list leaves 0.
    if (const json::value *l = o.if_contains("lipsesc"); l && l->is_array())
        z.lipsesc = qint64(l->get_array().size());
    return z;
}

qint64 fisiereArhiva(const QByteArray &zip)
{
    // Only the central directory is read, nothing is inflated: no cap on the count.
    ZipLimits limits;
    limits.maxEntries = std::numeric_limits<qint64>::max();
    const ZipArchive archive(zip, limits);
    qint64 n = 0;
    for (const ZipEntry &e : archive.entries())
        n += e.isDirectory ? 0 : 1;
    return n;
}

QString kb(qint64 bytes)
{
    // 'f' with one decimal always writes a decimal point, whatever the locale.
    return QString::number(double(bytes) / 1024.0, 'f', 1);
}

QString numarElevi(qint64 n) { return FormatRo::count(n, QStringLiteral("elev"), QStringLiteral("elevi")); }

QString numarDoc(qint64 n) { return QString::number(n) + (n == 1 ? QStringLiteral(" doc") : QStringLiteral(" docs")); }

QString locatieDetalii(const QString &base, const QString &cnp, const QString &nume)
{
    // Percent-encoding leaves pure ASCII, so fromLatin1() loses nothing: "Pop & Fii" becomes
    // "Pop%20%26%20Fii". `base` goes in unchanged and must not carry a query already, since "?" is
    // added here.
    auto enc = [](const QString &v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); };
    return base + QStringLiteral("?cnp=") + enc(cnp) + QStringLiteral("&nume=") + enc(nume);
}

QString faraRezultateElevi(const QString &query)
{
    if (query.isEmpty())
        return QStringLiteral("Nu există elevi înregistrați în unitate.");
    return QStringLiteral("Niciun elev găsit pentru „") + query + QStringLiteral("\".");
}

QString faraRezultateCadre(const QString &query)
{
    if (query.isEmpty())
        return QStringLiteral("Niciun cadru didactic din unitate nu are documente în portofoliul digital.");
    return QStringLiteral("Niciun cadru găsit pentru „") + query + QStringLiteral("\".");
}

} // namespace PortofoliuSec
