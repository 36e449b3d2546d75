// The library's record readers, checks and request bodies (see the header).
#include "modules/biblioteca/biblio_records.h"

#include "core/json/json_read.h"
#include "core/json/shared_texts.h"
#include "core/text/format_ro.h"

#include <QDate>
#include <QRegularExpression>
#include <cmath>

namespace Biblio {

namespace {

const json::value *at(const json::object &o, std::string_view key) { return jr::member(o, key); }

// A text that reads as a decimal number (spaces around allowed).
std::optional<double> decimal(const QString &s)
{
    bool ok = false;
    const double d = s.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

json::value qs(const QString &s) { return json::value(jr::toJson(s)); }

} // namespace

// Reads a whole number from whichever JSON form it arrives in: signed, unsigned, floating point or
// text. A missing key, null, a boolean, an object or an array all give nullopt, so callers cannot
// tell absent from unreadable.
std::optional<qint64> numOpt(const json::object &o, std::string_view key)
{
    const json::value *v = at(o, key);
    if (!v || v->is_null())
        return std::nullopt;
    if (v->is_int64())
        return v->get_int64();
    // An unsigned value above the signed 64-bit maximum gives nullopt; a plain cast would turn it
    // negative.
    if (v->is_uint64())
        return v->get_uint64() > quint64(std::numeric_limits<qint64>::max()) ? std::nullopt
                                                                             : std::optional<qint64>(qint64(v->get_uint64()));
    if (v->is_double())
        return jr::wholeOf(v->get_double());
    // Text goes through `decimal` first, so " 12 " and "12.0" both reach wholeOf as 12.0.
    if (v->is_string()) {
        if (const std::optional<double> d = decimal(jr::fromJson(v->get_string())))
            return jr::wholeOf(*d);
    }
    return std::nullopt;
}

// The fallback replaces unreadable values as well as missing ones; use numOpt where that
// difference from a real number matters.
qint64 num(const json::object &o, std::string_view key, qint64 fallback) { return numOpt(o, key).value_or(fallback); }

QString text(const json::object &o, std::string_view key) { return jr::text(o, key); }

// The order is significant: tipuriFiltru takes the first seven entries, so a new type placed
// before "harta" would push "video" or itself out of or into the filter.
const QList<Option> &tipuri()
{
    static const QList<Option> t{
        {QStringLiteral("carte"), QStringLiteral("Carte")},
        {QStringLiteral("periodic"), QStringLiteral("Periodic")},
        {QStringLiteral("multimedia"), QStringLiteral("Multimedia")},
        {QStringLiteral("pdf"), QStringLiteral("PDF")},
        {QStringLiteral("ebook"), QStringLiteral("eBook")},
        {QStringLiteral("audio"), QStringLiteral("Audio")},
        {QStringLiteral("video"), QStringLiteral("Video")},
        {QStringLiteral("harta"), QStringLiteral("Hartă")},
        {QStringLiteral("alt"), QStringLiteral("Alt")},
    };
    return t;
}

QList<Option> tipuriFiltru() { return tipuri().mid(0, 7); }

// An unknown key gives an empty text, not the key itself.
QString tipLabel(const QString &tip)
{
    for (const Option &o : tipuri()) {
        if (o.value == tip)
            return o.label;
    }
    return QString();
}

// The final return covers "carte", "harta" and "alt" as well as any unknown key.
QString tipIcon(const QString &tip)
{
    if (tip == QLatin1String("pdf") || tip == QLatin1String("ebook"))
        return QStringLiteral("pdf");
    if (tip == QLatin1String("audio"))
        return QStringLiteral("bibAudio");
    if (tip == QLatin1String("video") || tip == QLatin1String("multimedia"))
        return QStringLiteral("bibFilm");
    if (tip == QLatin1String("periodic"))
        return QStringLiteral("bibArticle");
    return QStringLiteral("bibBook");
}

// Both keys are also used as literals: "imprumut" is the default in startExemplar, and
// "sala_lectura" is tested in Exemplar::cardTitlu.
const QList<Option> &regimuri()
{
    static const QList<Option> r{
        {QStringLiteral("imprumut"), QStringLiteral("Împrumut-retur")},
        {QStringLiteral("sala_lectura"), QStringLiteral("Doar sala de lectură")},
    };
    return r;
}

const QList<Option> &stari()
{
    static const QList<Option> s{
        {QStringLiteral("disponibil"), QStringLiteral("Disponibil")},
        {QStringLiteral("imprumutat"), QStringLiteral("Împrumutat")},
        {QStringLiteral("casat"), QStringLiteral("Casat")},
        {QStringLiteral("pierdut"), QStringLiteral("Pierdut")},
    };
    return s;
}

Titlu Titlu::from(const json::object &o)
{
    Titlu t;
    t.id = num(o, "id_titlu");
    t.titlu = text(o, "titlu");
    t.autorul = text(o, "autorul");
    t.cota = text(o, "cota");
    t.tip = text(o, "tip");
    t.nrExemplare = num(o, "nr_exemplare");
    t.nrDisponibile = num(o, "nr_disponibile");
    return t;
}

QList<Titlu> Titlu::list(const json::array &rows)
{
    QList<Titlu> out;
    out.reserve(qsizetype(rows.size()));
    // Must be a named local: it lives until the function returns and so spans every from() call in
    // the loop.
    const jr::SharedTexts shared;
    for (const json::value &v : rows) {
        // Entries that are no objects are skipped, so the result can be shorter than `rows` and
        // its positions need not match.
        if (v.is_object())
            out.append(from(v.get_object()));
    }
    return out;
}

// Empty parts leave no separator behind: with only the cota "821" the text is "CZU 821".
QString Titlu::subtitlu() const
{
    QStringList parts;
    if (!autorul.isEmpty())
        parts << autorul;
    if (!cota.isEmpty())
        parts << QStringLiteral("CZU ") + cota;
    return parts.join(QStringLiteral(" • "));
}

// Available copies come first, then the total: 2 of 5 copies reads "2/5".
QString Titlu::counts() const { return QStringLiteral("%1/%2").arg(nrDisponibile).arg(nrExemplare); }

// Goes from the room down to the side and skips empty levels, so camera "A" with polita "3" gives
// "A · 3". The "(fără)" text appears only when all four are empty.
QString locatieEticheta(const json::object &l)
{
    QStringList parts;
    for (const char *k : {"camera", "raft", "polita", "fata"}) {
        const QString t = text(l, k);
        if (!t.isEmpty())
            parts << t;
    }
    return parts.isEmpty() ? QStringLiteral("(fără)") : parts.join(QStringLiteral(" · "));
}

// The values fill the struct by position, so the order here must follow the order of its fields;
// Locatie::from works the same way.
Gestiune Gestiune::from(const json::object &o)
{
    return {num(o, "id_gestiune"), text(o, "gestiune"), text(o, "responsabil")};
}

Locatie Locatie::from(const json::object &o)
{
    return {num(o, "id_locatie"), text(o, "camera"), text(o, "raft"),
            text(o, "polita"),    text(o, "fata"),   text(o, "obs")};
}

// Rebuilds a JSON object so that a parsed location and a raw record get their label from the same
// function. `obs` is not part of the label.
QString Locatie::eticheta() const
{
    json::object o;
    o["camera"] = qs(camera);
    o["raft"] = qs(raft);
    o["polita"] = qs(polita);
    o["fata"] = qs(fata);
    return locatieEticheta(o);
}

Exemplar Exemplar::from(const json::object &o)
{
    Exemplar e;
    // The id is kept twice: `idRaw` is the JSON value as received, whatever its type, and `id` is
    // its reading as a number.
    if (const json::value *v = at(o, "id_exemplar"))
        e.idRaw = *v;
    e.id = num(o, "id_exemplar");
    e.inventar = text(o, "inventar");
    e.codBare = text(o, "cod_bare");
    // These two stay optional so that a copy without a gestiune or location is distinct from one
    // with a real id; the name lookups and exemplarBody depend on it.
    e.idGestiune = numOpt(o, "id_gestiune");
    e.idLocatie = numOpt(o, "id_locatie");
    e.regim = text(o, "regim");
    e.stare = text(o, "stare");
    e.pret = text(o, "pret");
    e.dataIntrarii = text(o, "data_intrarii");
    e.documentIntrare = text(o, "document_intrare");
    return e;
}

// Every regim other than "sala_lectura", including an empty one, is shown as a loan copy.
QString Exemplar::cardTitlu() const
{
    return QStringLiteral("Inv. ") + (inventar.isEmpty() ? QStringLiteral("—") : inventar) + QStringLiteral("  ·  ")
           + (regim == QLatin1String("sala_lectura") ? QStringLiteral("sală lectură") : QStringLiteral("împrumut"));
}

// The state is always present and the rest only when known, for example "Stare: disponibil  ·
// gest: Depozit  ·  cod 123" for a copy without a location.
QString Exemplar::cardSubtitlu(const QList<json::object> &gestiuni, const QList<json::object> &locatii) const
{
    QStringList parts{QStringLiteral("Stare: ") + stare};
    const QString g = gestiuneNume(*this, gestiuni);
    if (!g.isEmpty())
        parts << QStringLiteral("gest: ") + g;
    const QString l = locatieNume(*this, locatii);
    if (!l.isEmpty())
        parts << QStringLiteral("loc: ") + l;
    if (!codBare.isEmpty())
        parts << QStringLiteral("cod ") + codBare;
    return parts.join(QStringLiteral("  ·  "));
}

QString gestiuneNume(const Exemplar &e, const QList<json::object> &gestiuni)
{
    // This guard has to come before the loop: two empty optionals compare equal, so a copy without
    // an id would otherwise match the first record whose own id is unreadable.
    if (!e.idGestiune)
        return QString();
    for (const json::object &g : gestiuni) {
        if (numOpt(g, "id_gestiune") == e.idGestiune)
            return text(g, "gestiune");
    }
    return QString();
}

// No match gives an empty text, while a matched location with no parts gives "(fără)".
// cardSubtitlu therefore leaves out the first and prints "loc: (fără)" for the second.
QString locatieNume(const Exemplar &e, const QList<json::object> &locatii)
{
    if (!e.idLocatie)
        return QString();
    for (const json::object &l : locatii) {
        if (numOpt(l, "id_locatie") == e.idLocatie)
            return locatieEticheta(l);
    }
    return QString();
}

// The position of each field is a contract: titluBody pairs entry i with text i, so the texts must
// be collected in this same order.
const QList<CampTitlu> &campuriTitlu()
{
    static const QList<CampTitlu> c{
        {"titlu", QStringLiteral("Titlu *")},
        {"autorul", QStringLiteral("Autor")},
        {"editura", QStringLiteral("Editură")},
        {"locul_aparitiei", QStringLiteral("Locul apariției")},
        {"anul_aparitiei", QStringLiteral("An apariție")},
        {"isbn", QStringLiteral("ISBN")},
        {"issn", QStringLiteral("ISSN")},
        {"descriere_fizica", QStringLiteral("Descriere fizică (ex. 320 p. : il. ; 24 cm)")},
        {"colectie", QStringLiteral("Colecție / Serie")},
        {"limba", QStringLiteral("Limbă")},
        {"subiecte", QStringLiteral("Subiecte (cuvinte-cheie)")},
        {"cota", QStringLiteral("Cotă CZU")},
        {"rezumat", QStringLiteral("Rezumat")},
    };
    return c;
}

// nullopt means the year is accepted, and that includes an empty one. With anCurent 2024 the range
// is 1400 to 2025, so "2025" passes and "2026" returns the message.
std::optional<QString> valideazaAn(const QString &an, int anCurent)
{
    const QString t = an.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    bool ok = whole.match(t).hasMatch();
    // The pattern does not limit the length; toLongLong clears `ok` for a number that overflows,
    // which then gets the same message.
    const qint64 n = ok ? t.toLongLong(&ok) : 0;
    if (ok && n >= 1400 && n <= anCurent + 1)
        return std::nullopt;
    return QStringLiteral("An apariție invalid (între 1400 și %1).").arg(anCurent + 1);
}

// Without idTitlu the body has no "id_titlu" key at all. "vizibil" is always sent, as 1 or 0, but
// "force" appears only when it is set.
json::object titluBody(std::optional<qint64> idTitlu, const QString &tip, bool vizibil, bool force, const QStringList &texte)
{
    json::object b;
    if (idTitlu)
        b["id_titlu"] = *idTitlu;
    b["tip"] = qs(tip);
    b["vizibil"] = vizibil ? 1 : 0;
    if (force)
        b["force"] = 1;
    const QList<CampTitlu> &c = campuriTitlu();
    // value(i) gives an empty text past the end of the list, so a short `texte` still produces
    // every key, with "" for the rest.
    for (int i = 0; i < c.size(); ++i)
        b[c[i].key] = qs(texte.value(i).trimmed());
    return b;
}

// Fills the form for the three modes. Duplicating a copy with inventar 15, a bar code and state
// "casat", when the next number is 42, gives inventar 42, no bar code and state "disponibil";
// gestiune, location, regim, price and entry data are carried over.
ExemplarForm startExemplar(ModExemplar mod, const Exemplar *e, std::optional<qint64> nextInventar)
{
    ExemplarForm f;
    const QString next = nextInventar ? QString::number(*nextInventar) : QString();
    // Without a source copy, the other modes also fall back to a new form. When no next number is
    // known, inventar stays empty.
    if (mod == ModExemplar::Nou || !e) {
        f.inventar = next;
        return f;
    }
    f.inventar = mod == ModExemplar::Editare ? e->inventar : next;
    f.codBare = mod == ModExemplar::Editare ? e->codBare : QString();
    f.idGestiune = e->idGestiune;
    f.idLocatie = e->idLocatie;
    f.regim = e->regim.isEmpty() ? QStringLiteral("imprumut") : e->regim;
    // && binds tighter than ?:, so the old state survives only when editing and only if it is not
    // empty.
    f.stare = mod == ModExemplar::Editare && !e->stare.isEmpty() ? e->stare : QStringLiteral("disponibil");
    f.pret = e->pret;
    f.dataIntrarii = e->dataIntrarii;
    f.documentIntrare = e->documentIntrare;
    return f;
}

QString titluDialogExemplar(ModExemplar mod)
{
    switch (mod) {
    case ModExemplar::Nou:
        return QStringLiteral("Exemplar nou");
    case ModExemplar::Editare:
        return QStringLiteral("Editează exemplar");
    case ModExemplar::Duplicare:
        return QStringLiteral("Duplică exemplar (inventar nou)");
    }
    // Reached only for a value outside the three enumerators.
    return QString();
}

// The pattern fixes the shape and QDate checks the calendar: "2024-02-30" passes the first and
// fails the second. Nothing is trimmed here, so callers trim first.
bool eDataValida(const QString &s)
{
    static const QRegularExpression re(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    if (!re.match(s).hasMatch())
        return false;
    return QDate::fromString(s, QStringLiteral("yyyy-MM-dd")).isValid();
}

// Checks inventar, then the date, then the price, and returns the first message; nullopt means the
// form is accepted. Each of the three may be left empty.
std::optional<QString> verificaExemplar(const ExemplarForm &f)
{
    const QString inv = f.inventar.trimmed();
    if (!inv.isEmpty()) {
        static const QRegularExpression digits(QStringLiteral("^[+]?[0-9]+$"));
        bool ok = digits.match(inv).hasMatch();
        const qint64 n = ok ? inv.toLongLong(&ok) : 0;
        // Refuses "0", which matches the digit pattern, and numbers too long for 64 bits, for
        // which toLongLong clears `ok`.
        if (!ok || n < 1)
            return QStringLiteral("Nr. inventar trebuie să fie un număr întreg pozitiv.");
    }
    const QString data = f.dataIntrarii.trimmed();
    if (!data.isEmpty() && !eDataValida(data))
        return QStringLiteral("Data intrării trebuie în format AAAA-LL-ZZ (ex. 2024-09-15).");
    const QString pret = f.pret.trimmed();
    if (!pret.isEmpty()) {
        QString p = pret;
        // The comma becomes a point before the check, so "25,50" is tested as "25.50", while
        // "1,234.5" ends up with two points and is refused.
        p.replace(u',', u'.');
        // Digits with at most one point; "1e3", "inf" and the like are no price.
        static const QRegularExpression re(QStringLiteral("^[+-]?([0-9]+([.][0-9]*)?|[.][0-9]+)$"));
        if (!re.match(p).hasMatch())
            return QStringLiteral("Prețul trebuie să fie un număr (ex. 25 sau 25.50).");
    }
    return std::nullopt;
}

// Does not check the form itself; verificaExemplar is the matching check. Without idExemplar the
// body carries no "id_exemplar" key.
json::object exemplarBody(const std::optional<json::value> &idExemplar, qint64 idTitlu, const ExemplarForm &f)
{
    json::object b;
    if (idExemplar)
        b["id_exemplar"] = *idExemplar;
    b["id_titlu"] = idTitlu;
    b["inventar"] = qs(f.inventar.trimmed());
    b["cod_bare"] = qs(f.codBare.trimmed());
    // An unset gestiune or location is sent as an explicit null, so the key is always in the body.
    b["id_gestiune"] = f.idGestiune ? json::value(*f.idGestiune) : json::value(nullptr);
    b["id_locatie"] = f.idLocatie ? json::value(*f.idLocatie) : json::value(nullptr);
    b["regim"] = qs(f.regim);
    b["stare"] = qs(f.stare);
    QString pret = f.pret.trimmed();
    // The same comma rule as in verificaExemplar, so the text sent is the one that was checked.
    // The price travels as text, which keeps "25.50" with its final zero.
    pret.replace(u',', u'.');
    b["pret"] = qs(pret);
    b["data_intrarii"] = qs(f.dataIntrarii.trimmed());
    b["document_intrare"] = qs(f.documentIntrare.trimmed());
    return b;
}

// Key i takes text i; a missing text is sent as "". The id is passed on as the JSON value it came
// as, and its key is left out when there is none.
json::object listaBody(const char *idKey, const std::optional<json::value> &id, const QList<const char *> &keys,
                       const QStringList &texte)
{
    json::object b;
    if (id)
        b[idKey] = *id;
    for (int i = 0; i < keys.size(); ++i)
        b[keys[i]] = qs(texte.value(i).trimmed());
    return b;
}

// The larger unit is tested first. 1572864 bytes give "1.5 MB", 2048 give "2 KB" and 1023 give
// "1023 B"; kilobytes are rounded to whole numbers.
QString marime(qint64 n)
{
    if (n >= 1048576)
        return QString::number(double(n) / 1048576.0, 'f', 1) + QStringLiteral(" MB");
    if (n >= 1024)
        return QString::number(double(n) / 1024.0, 'f', 0) + QStringLiteral(" KB");
    return QString::number(n) + QStringLiteral(" B");
}

QString fisierSubtitlu(const json::object &f)
{
    return text(f, "extensie").toUpper() + QStringLiteral(" · ") + marime(num(f, "marime_bytes")) + QStringLiteral(" · ")
           + FormatRo::count(num(f, "nr_coduri"), QStringLiteral("cod"), QStringLiteral("coduri"));
}

QString codDetalii(const json::object &c)
{
    const QString pana = text(c, "valabil_pana");
    QString s = QStringLiteral("valabil până ") + (pana.isEmpty() ? QStringLiteral("—") : pana);
    // A missing or null limit drops the whole access part, count included. With 3 accesses out of
    // 10 it adds " · 3/10 accesări".
    if (const json::value *m = at(c, "max_accesari"); m && !m->is_null())
        s += QStringLiteral(" · %1/%2 accesări").arg(num(c, "nr_accesari")).arg(jr::text(m));
    if (const json::value *d = at(c, "durata_min"); d && !d->is_null())
        s += QStringLiteral(" · %1 min").arg(jr::text(d));
    return s;
}

// The whole text must be a number: " +7 " gives 7, while "12.5", "7 zile", an empty text and a
// value beyond 64 bits all give nullopt.
std::optional<qint64> intreg(const QString &s)
{
    const QString t = s.trimmed();
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    if (!whole.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

// setariBody reads its texts in this order, so moving an entry here means moving its input as
// well. The label also appears in that function's error message.
const QList<Setare> &setari()
{
    static const QList<Setare> s{
        {"zile_imprumut_elev", QStringLiteral("Zile împrumut elev"), true, false},
        {"zile_imprumut_cadru", QStringLiteral("Zile împrumut cadru"), true, false},
        {"max_imprumuturi_elev", QStringLiteral("Max. împrumuturi elev"), true, false},
        {"max_imprumuturi_cadru", QStringLiteral("Max. împrumuturi cadru"), true, false},
        {"zile_valabilitate_rezervare", QStringLiteral("Zile valabilitate rezervare"), true, false},
        {"zile_preaviz_scadenta", QStringLiteral("Zile preaviz scadență"), true, false},
        {"nume_bibliotecar", QStringLiteral("Nume bibliotecar"), false, false},
        {"email_bibliotecar", QStringLiteral("Email bibliotecar"), false, false},
        {"sablon_email_scadenta", QStringLiteral("Șablon email — preaviz scadență"), false, true},
        {"sablon_email_intarziere", QStringLiteral("Șablon email — retur întârziat"), false, true},
    };
    return s;
}

// Stops at the first number that cannot be read and returns no body, only the message with its
// label, so a partly filled body never leaves the function. On success the message is empty.
SetariBody setariBody(const QStringList &texte)
{
    json::object b;
    const QList<Setare> &s = setari();
    for (int i = 0; i < s.size(); ++i) {
        const QString t = texte.value(i).trimmed();
        if (!s[i].intreg) {
            // Text settings are sent even when empty, so clearing one reaches the request as "".
            b[s[i].key] = qs(t);
            continue;
        }
        if (t.isEmpty()) {
            b[s[i].key] = 0; // nothing typed: the server's own rule for an unset value
            continue;
        }
        std::optional<qint64> n = intreg(t);
        // Hexadecimal is tried only after the decimal reading fails: "0x1F" is read as "1F" in
        // base 16 and gives 31. A bare "0x" leaves nothing to convert and ends in the message
        // below.
        if (!n && t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
            bool ok = false;
            const qint64 h = t.mid(2).toLongLong(&ok, 16);
            if (ok)
                n = h;
        }
        if (!n)
            return {std::nullopt, QStringLiteral("„%1” trebuie să fie un număr întreg.").arg(s[i].label)};
        b[s[i].key] = *n;
    }
    return {b, QString()};
}

} // namespace Biblio
