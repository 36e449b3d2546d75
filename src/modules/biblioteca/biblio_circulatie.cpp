// The circulation and readers rules (see the header).
#include "modules/biblioteca/biblio_circulatie.h"

#include "core/json/json_read.h"
#include "core/text/format_ro.h"

#include <QRegularExpression>
#include <algorithm>

namespace Biblio {

namespace {
// Turns JSON records of loans, copies, sets, school years and readers into display lines, lending
// rules and request bodies. The functions keep nothing between calls, so the result depends only
// on the arguments. Loan texts take the state through stareImprumut and stareClasa, and
// lendability builds up from copieLibera through copieImprumutabila to copiiImprumutabile.
// rezolvaCod turns a typed text and the copies found for it into one inventory number or a list to
// choose from. alegeAnScolar relies on the order that aniSortati gives.
json::value qs(const QString &s) { return json::value(jr::toJson(s)); }
QString orDash(const QString &s) { return s.isEmpty() ? QStringLiteral("—") : s; }
} // namespace

QString stareImprumut(const json::object &loan)
{
    // The stored `stare` is read only when there is no effective state, so the effective one
    // decides wherever both are present.
    if (const std::optional<QString> e = jr::textOpt(loan, "stare_efectiva"))
        return *e;
    return text(loan, "stare");
}

StareImprumut stareClasa(const json::object &loan)
{
    const QString s = stareImprumut(loan);
    if (s == QLatin1String("intarziat"))
        return StareImprumut::Intarziat;
    if (s == QLatin1String("returnat"))
        return StareImprumut::Returnat;
    // Any other state, an unknown or empty one included, counts as open; a new state string needs
    // its own branch above.
    return StareImprumut::Deschis;
}

QString imprumutSubtitlu(const json::object &loan)
{
    QStringList parts;
    const QString client = text(loan, "nume_client");
    if (!client.isEmpty())
        parts << client;
    // The inventory number and the due date keep their place with a dash when empty, while an
    // empty reader name is left out altogether.
    parts << QStringLiteral("inv. ") + orDash(text(loan, "inventar"));
    parts << QStringLiteral("scadență ") + orDash(text(loan, "data_scadenta"));
    const StareImprumut s = stareClasa(loan);
    const qint64 zile = num(loan, "zile_diferenta");
    // Both tests are needed: a late loan with 0 days gets no day count, and a day difference on an
    // open or returned loan is not shown as lateness.
    if (s == StareImprumut::Intarziat && zile > 0)
        parts << QStringLiteral("întârziat ") + FormatRo::count(zile, QStringLiteral("zi"), QStringLiteral("zile"));
    if (s == StareImprumut::Returnat)
        parts << QStringLiteral("returnat ") + text(loan, "data_retur");
    return parts.join(QStringLiteral("  ·  "));
}

QString imprumutStergeText(const json::object &loan)
{
    return QStringLiteral("Ștergi definitiv înregistrarea pentru „") + text(loan, "denumire_titlu")
           + QStringLiteral("\" (inv. ") + orDash(text(loan, "inventar"))
           + QStringLiteral(")?\n\nFolosește asta DOAR ca să corectezi o greșeală — exemplarul redevine disponibil. "
                            "Pentru o restituire normală folosește „Retur\".");
}

bool copieLibera(const json::object &c)
{
    // A copy still marked "disponibil" is not free once `casat` is anything but 0.
    return text(c, "stare") == QLatin1String("disponibil") && num(c, "casat") == 0;
}

bool copieImprumutabila(const json::object &c)
{
    return copieLibera(c) && text(c, "regim") != QLatin1String("sala_lectura");
}

// Keeps the copies in the order received; the result is empty when none can be lent.
QList<json::object> copiiImprumutabile(const QList<json::object> &copies)
{
    QList<json::object> out;
    for (const json::object &c : copies) {
        if (copieImprumutabila(c))
            out << c;
    }
    return out;
}

QString sugestieTitlu(const json::object &c)
{
    return QStringLiteral("Inv. ") + orDash(text(c, "inventar")) + QStringLiteral("  ·  ") + text(c, "titlu");
}

QString sugestieDetalii(const json::object &c)
{
    // The line may come out empty: a copy without a state that is not reading-room only adds no
    // part.
    QStringList parts;
    const QString stare = text(c, "stare");
    if (!stare.isEmpty())
        parts << stare;
    if (text(c, "regim") == QLatin1String("sala_lectura"))
        parts << QStringLiteral("sală lectură");
    return parts.join(QStringLiteral("  ·  "));
}

std::optional<qint64> inventarDinText(const QString &t) { return intreg(t); }

// Barcodes are tried first, the number second. Given copy A (inventory 12, barcode "500") and copy
// B (inventory 500), the text "500" collects A and then B, so the user chooses; the text "12"
// matches no barcode and returns 12 at once.
CopieCautata rezolvaCod(const QString &textIn, const QList<json::object> &gasite)
{
    const QString t = textIn.trimmed();
    CopieCautata r;
    QList<json::object> byBarcode;
    for (const json::object &c : gasite) {
        // The empty test keeps a blank text from matching every copy that has no barcode.
        if (!t.isEmpty() && text(c, "cod_bare") == t)
            byBarcode << c;
    }
    const std::optional<qint64> asNumber = inventarDinText(t);
    if (byBarcode.isEmpty()) {
        // The number is returned even if no copy in `gasite` carries it, and stays unset when the
        // text is no whole number. The caller must therefore still expect an unknown inventory
        // number.
        r.inventar = asNumber;
        return r;
    }
    // The copies meant: those labelled with the text, and the copy whose
    // inventory number the text also is, each once.
    QList<json::object> meant;
    QList<qint64> seen;
    // Skips a copy whose inventory number does not parse, and one already taken, so a copy whose
    // barcode equals its own number counts once. `seen` and `meant` grow together, which is what
    // lets seen.first() below stand for the only copy in `meant`.
    auto add = [&](const json::object &c) {
        const std::optional<qint64> inv = inventarDinText(text(c, "inventar"));
        if (!inv || seen.contains(*inv))
            return;
        seen << *inv;
        meant << c;
    };
    // Barcode matches go in first, so they lead the list offered to the user.
    for (const json::object &c : byBarcode)
        add(c);
    if (asNumber) {
        for (const json::object &c : gasite) {
            if (inventarDinText(text(c, "inventar")) == asNumber)
                add(c);
        }
    }
    // At most one of the two result fields is filled. If the barcode matches have no readable
    // inventory number and nothing else matches, `meant` is empty and so are both fields.
    if (meant.size() == 1)
        r.inventar = seen.first();
    else
        r.deAles = meant;
    return r;
}

QString clientEticheta(const json::object &c)
{
    QString s = text(c, "nume_complet");
    const QString clasa = text(c, "clasa");
    if (!clasa.isEmpty())
        s += QStringLiteral("  ·  ") + clasa;
    if (text(c, "tip") == QLatin1String("cadru"))
        s += QStringLiteral("  ·  cadru");
    return s;
}

QString titluEticheta(const json::object &t)
{
    QString s = text(t, "titlu");
    const QString a = text(t, "autorul");
    if (!a.isEmpty())
        s += QStringLiteral("  ·  ") + a;
    return s;
}

QString setSubtitlu(const json::object &s)
{
    QString out = FormatRo::count(num(s, "nr_titluri"), QStringLiteral("titlu"), QStringLiteral("titluri"));
    const QString d = text(s, "descriere");
    if (!d.isEmpty())
        out += QStringLiteral("  ·  ") + d;
    return out;
}

json::object setBody(const std::optional<json::value> &idSet, const QString &nume, const QString &descriere,
                     const QList<json::object> &titluri)
{
    json::object b;
    // Without an id the key is left out of the body, not sent as null.
    if (idSet)
        b["id_set"] = *idSet;
    b["nume"] = qs(nume.trimmed());
    b["descriere"] = qs(descriere.trimmed());
    // Ids go out in list order, repeated ones included; an empty selection still sends an empty
    // array.
    json::array ids;
    for (const json::object &t : titluri)
        ids.push_back(num(t, "id_titlu"));
    b["titluri"] = std::move(ids);
    return b;
}

RezultatSet rezultatSet(const json::object &reply, const QString &numeCititor)
{
    const qint64 n = num(reply, "imprumutate");
    QStringList lipsa;
    // With no `lipsa` array the list stays empty, which reads as a full success. `complet` depends
    // on this list alone, not on the number in `imprumutate`.
    if (const json::array *a = jr::arrayAt(reply, "lipsa")) {
        for (const json::value &v : *a)
            lipsa << jr::text(&v);
    }
    if (lipsa.isEmpty())
        return {FormatRo::count(n, QStringLiteral("titlu împrumutat"), QStringLiteral("titluri împrumutate"))
                    + QStringLiteral(" către ") + numeCititor + u'.',
                true};
    return {FormatRo::count(n, QStringLiteral("împrumutat"), QStringLiteral("împrumutate"))
                + QStringLiteral(". Fără exemplar liber: ") + lipsa.join(QStringLiteral(", ")),
            false};
}

QString rezervareSubtitlu(const json::object &r)
{
    return text(r, "nume_client") + QStringLiteral("  ·  ") + text(r, "stare") + QStringLiteral("  ·  ")
           + QString::number(num(r, "disp")) + QStringLiteral(" disp.");
}

QList<json::object> aniSortati(QList<json::object> ani)
{
    // Descending by id; being stable, the sort leaves records with equal ids in the order
    // received.
    std::stable_sort(ani.begin(), ani.end(), [](const json::object &a, const json::object &b) {
        return num(a, "id_an_scolar") > num(b, "id_an_scolar");
    });
    return ani;
}

qint64 alegeAnScolar(QList<json::object> ani, qint64 idSesiune)
{
    // Sorting has to come first: it makes the loop below meet the newest of several current years,
    // and makes ani.first() the newest year for the fallback.
    ani = aniSortati(std::move(ani));
    qint64 ales = idSesiune;
    for (const json::object &a : ani) {
        if (num(a, "an_curent") == 1) {
            // A current year whose id is not positive leaves the session's id in place, and the
            // search still ends there.
            if (num(a, "id_an_scolar") > 0)
                ales = num(a, "id_an_scolar");
            break;
        }
    }
    // With ids 7, 6, 5, a current year 6 and session 5, the result is 6. With no current year and
    // session 3, which is not listed, it is 7. An empty list gives the session's id back
    // unchanged.
    const bool listed = std::any_of(ani.begin(), ani.end(),
                                    [&](const json::object &a) { return num(a, "id_an_scolar") == ales; });
    if (!listed && !ani.isEmpty()) {
        if (const std::optional<qint64> first = numOpt(ani.first(), "id_an_scolar"))
            ales = *first;
    }
    return ales;
}

QString anEticheta(const json::object &an)
{
    const qint64 y = num(an, "an");
    // A year of 2024 reads "2024/2025"; without a positive year the label falls back to the id.
    if (y > 0)
        return QStringLiteral("%1/%2").arg(y).arg(y + 1);
    return text(an, "id_an_scolar");
}

QString clientSubtitlu(const json::object &c)
{
    QStringList parts;
    const QString clasa = text(c, "clasa");
    if (!clasa.isEmpty())
        parts << clasa;
    parts << QStringLiteral("CNP ") + orDash(text(c, "cnp"));
    const QString email = text(c, "email");
    if (!email.isEmpty())
        parts << email;
    return parts.join(QStringLiteral(" • "));
}

QString rosterSubtitlu(const json::object &p)
{
    QStringList parts;
    const QString d = text(p, "detaliu");
    if (!d.isEmpty())
        parts << d;
    parts << QStringLiteral("CNP ") + text(p, "cnp");
    return parts.join(QStringLiteral(" • "));
}

bool rosterInrolat(const json::object &p) { return num(p, "inrolat") > 0; }

json::object clientBody(const std::optional<json::value> &idClient, const QString &tip, const QStringList &campuri)
{
    json::object b;
    if (idClient)
        b["id_client"] = *idClient;
    b["tip"] = qs(tip);
    // The order of these keys is the contract with the caller: campuri[0] is `nume` and campuri[5]
    // is `adresa`. A shorter list is accepted, since value(i) gives an empty string past its end,
    // and further entries are ignored. A new key also needs the loop bound raised.
    const char *keys[] = {"nume", "prenume", "cnp", "email", "telefon", "adresa"};
    for (int i = 0; i < 6; ++i)
        b[keys[i]] = qs(campuri.value(i).trimmed());
    return b;
}

} // namespace Biblio
