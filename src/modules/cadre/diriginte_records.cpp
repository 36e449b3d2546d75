// The class master's list rules. Lists arrive as loose maps (names under
// several keys, ids as numbers or texts), so every reader falls back the
// same way in one place.
#include "modules/cadre/diriginte_records.h"
#include "core/text/safe_file_name.h"

#include <QRegularExpression>

namespace Diriginte {

namespace {
QString u(const char *utf8) { return QString::fromUtf8(utf8); }

const json::array *listOf(const json::object &o, std::string_view key) { return jr::arrayAt(o, key); }
} // namespace

// The first key that is present ends the search, even if its text turns out empty; later keys do
// not fill in for it.
QString firstText(const json::object &o, std::initializer_list<std::string_view> keys)
{
    for (std::string_view k : keys) {
        if (const json::value *v = jr::member(o, k))
            return jr::text(v);
    }
    return QString();
}

// "nume" is tried first here, while numeLista prefers the full-name keys, so a row carrying both
// can show a different name in the two lists.
QString numeAbsente(const json::object &e)
{
    return firstText(e, {"nume", "nume_complet", "nume_prenume", "nume_elev"});
}
QString numeLista(const json::object &e) { return firstText(e, {"nume_complet", "nume_prenume", "nume"}); }
QString numeFormular(const json::object &e) { return firstText(e, {"nume", "nume_complet"}); }

// --- unexcused absences ---

bool areId(const json::object &a)
{
    return jr::member(a, "id_absenta") || jr::member(a, "id") || jr::member(a, "id_note_catalog");
}

// The first key present decides. If id_absenta is there but does not read as an integer, the
// result is 0 and id is not tried.
qint64 absentaId(const json::object &a)
{
    for (std::string_view k : {std::string_view("id_absenta"), std::string_view("id"), std::string_view("id_note_catalog")}) {
        if (const json::value *v = jr::member(a, k))
            return jr::intOpt(v).value_or(0);
    }
    return 0;
}

QString absentaData(const json::object &a) { return firstText(a, {"data", "data_format"}); }

// Repeated ids are kept here in display order; Selectie is what holds each id once.
QList<qint64> idsAfisate(const json::object &elev)
{
    QList<qint64> out;
    auto take = [&out](const json::array *rows) {
        if (!rows)
            return;
        for (const json::object &a : jr::objects(*rows)) {
            if (areId(a))
                out.append(absentaId(a));
        }
    };
    const json::array *groups = listOf(elev, "discipline");
    // A non-empty "discipline" replaces the flat list completely, even when its groups hold no
    // absences; the flat list is read only when the groups are missing or empty.
    if (groups && !groups->empty()) {
        for (const json::object &g : jr::objects(*groups))
            take(listOf(g, "absente"));
    } else {
        take(listOf(elev, "absente"));
    }
    return out;
}

// --- record book ---

qint64 elevId(const json::object &e) { return jr::intOpt(jr::member(e, "id_elevi_siiir")).value_or(0); }

// The formatted date comes first here, the reverse of absentaData's order.
QString dataCarnet(const json::object &o) { return firstText(o, {"data_format", "data"}); }

NumarAbsente numara(const json::array *absente)
{
    NumarAbsente n;
    if (!absente)
        return n;
    for (const json::object &a : jr::objects(*absente)) {
        // Whatever is not true or 1, a missing "motivat" included, counts as unexcused, so total()
        // equals the number of absence objects read.
        if (jr::trueOrOne(jr::member(a, "motivat")))
            ++n.motivate;
        else
            ++n.nemotivate;
    }
    return n;
}

// Adds up numara's result for each subject; a subject without an "absente" list adds nothing.
NumarAbsente numaraCarnet(const json::array *discipline)
{
    NumarAbsente n;
    if (!discipline)
        return n;
    for (const json::object &d : jr::objects(*discipline)) {
        const NumarAbsente x = numara(listOf(d, "absente"));
        n.motivate += x.motivate;
        n.nemotivate += x.nemotivate;
    }
    return n;
}

// The moment is a parameter, so the same arguments give the same name: a copy made at 14:07:09
// ends in "_140709.pdf".
QString numeCopieCarnet(const QString &nume, const QDateTime &moment)
{
    const QString base = SafeFileName::part(QStringLiteral("carnet_") + nume, u"_-", true);
    return base + u'_' + moment.toString(QStringLiteral("yyyyMMdd_HHmmss")) + QStringLiteral(".pdf");
}

// --- remarks ---

const QList<MarcajInfo> &marcaje()
{
    static const QList<MarcajInfo> list{
        {Marcaj::Amanat, u("AMÂNAT"), QStringLiteral(" ..."), u("forțează situația „amânat\", indiferent de note.")},
        {Marcaj::Transferat, QStringLiteral("TRANSFERAT"), QStringLiteral(" .."), u("forțează situația „transferat\".")},
        {Marcaj::Repetent, QStringLiteral("REPETENT"), QStringLiteral(" . ."), u("forțează situația „repetent\".")},
    };
    return list;
}

const MarcajInfo &info(Marcaj m)
{
    for (const MarcajInfo &i : marcaje()) {
        if (i.marcaj == m)
            return i;
    }
    // Reached only for a value that is not in the list; the first entry keeps the returned
    // reference valid.
    return marcaje().first();
}

// Only the end of the remark is read. "Bun ..." gives Amanat, "Bun .." gives Transferat and "Bun .
// ." gives Repetent; a single full stop gives no marker.
std::optional<Marcaj> marcaj(const QString &text)
{
    static const QRegularExpression repetent(QStringLiteral("\\.\\s\\.$"));
    static const QRegularExpression amanat(QStringLiteral("\\.\\.\\.$"));
    static const QRegularExpression transferat(QStringLiteral("\\.\\.$"));
    static const QRegularExpression trailing(QStringLiteral("\\s+$"));
    QString t = text;
    t.remove(trailing);
    // REPETENT first, and three dots before two: "..." also ends in "..".
    if (repetent.match(t).hasMatch())
        return Marcaj::Repetent;
    if (amanat.match(t).hasMatch())
        return Marcaj::Amanat;
    if (transferat.match(t).hasMatch())
        return Marcaj::Transferat;
    return std::nullopt;
}

QString scoate(const QString &text)
{
    // Dots and whitespace share one class so that " . ." goes in a single match. An ordinary full
    // stop at the end goes as well: "Bun." becomes "Bun".
    static const QRegularExpression tail(QStringLiteral("[\\s.]+$"));
    static const QRegularExpression trailing(QStringLiteral("\\s+$"));
    QString t = text;
    t.remove(tail);
    t.remove(trailing);
    return t;
}

QString aplicaChip(const QString &text, Marcaj chip)
{
    // The marker has to be read before scoate removes it. With "Bun ...", the Amanat chip gives
    // "Bun" (switched off), while the Repetent chip gives "Bun . .", since one marker replaces
    // another.
    const bool wasSelected = marcaj(text) == chip;
    QString t = scoate(text);
    if (!wasSelected)
        t += info(chip).terminatie;
    return t;
}

AlegereSpecializare filtreaza(const QList<json::object> &toate, const QString &cautare)
{
    AlegereSpecializare out;
    // An empty input list is reported as a failed load, separately from a search that matches
    // nothing.
    if (toate.isEmpty()) {
        out.mesaj = u("Nu s-a putut încărca lista de specializări.");
        return out;
    }
    const QString q = cautare.toLower();
    for (const json::object &s : toate) {
        if (!q.isEmpty() && !jr::text(s, "nume").toLower().contains(q))
            continue;
        out.randuri.append(s);
        if (out.randuri.size() == maxSpecializari)
            break;
    }
    if (out.randuri.isEmpty())
        out.mesaj = QStringLiteral("Niciun rezultat.");
    // The note appears only with no search text and more entries than shown: 25 entries give 10
    // rows and a note naming 25. The 10 in its text is written out, so it must change together
    // with maxSpecializari.
    if (cautare.isEmpty() && toate.size() > maxSpecializari)
        out.nota = u("Se afișează primele 10 — caută pentru a filtra (din %1).").arg(toate.size());
    return out;
}

// --- addresses ---

const QList<CampAdresa> &campuriAdresa()
{
    static const QString dom = u("Adresă domiciliu");
    static const QString nas = u("Date naștere");
    static const QString par = u("Părinți");
    static const QList<CampAdresa> list{
        {"judet", u("Județ"), dom},
        {"localitate", QStringLiteral("Localitate"), dom},
        {"mediu", QStringLiteral("Mediu (urban/rural)"), dom},
        {"strada", QStringLiteral("Strada"), dom},
        {"numar", u("Număr"), dom},
        {"bloc", QStringLiteral("Bloc"), dom},
        {"scara", QStringLiteral("Scara"), dom},
        {"etaj", QStringLiteral("Etaj"), dom},
        {"apartament", QStringLiteral("Ap."), dom},
        {"cod_postal", u("Cod Poștal"), dom},
        {"locul_nasterii", u("Locul Nașterii"), nas},
        {"judet_sector_nasterii", u("Județ/Sector Naștere"), nas},
        {"mama", u("Prenume Mamă"), par},
        {"nume_mama", u("Nume Mamă"), par},
        {"tata", u("Prenume Tată"), par},
        {"nume_tata", u("Nume Tată"), par},
    };
    return list;
}

// The server's flag is enough by itself; without it, an "adresa" object with at least one key
// counts, whatever its values. An address given as plain text does not.
bool adresaCompletata(const json::object &e)
{
    if (jr::trueOrOne(jr::member(e, "are_adresa")))
        return true;
    const json::object *a = jr::objectAt(e, "adresa");
    return a && !a->empty();
}

QStringList liniiAdresa(const json::object &e)
{
    QStringList out;
    // "adresa" may be an object or a plain text. Once it is an object, the lines come from it
    // alone, and the row's own "localitate" is not used even if the object has none.
    if (const json::object *a = jr::objectAt(e, "adresa")) {
        const QString strada = jr::text(*a, "strada");
        if (!strada.isEmpty())
            out << strada + u' ' + jr::text(*a, "numar");
        const QString loc = jr::text(*a, "localitate");
        if (!loc.isEmpty())
            out << loc;
        return out;
    }
    const QString adresa = jr::text(e, "adresa");
    if (!adresa.isEmpty())
        out << adresa;
    const QString loc = jr::text(e, "localitate");
    if (!loc.isEmpty())
        out << loc;
    return out;
}

QString valoareAdresa(const json::object &e, const char *key)
{
    const json::object *a = jr::objectAt(e, "adresa");
    return a ? jr::text(*a, key) : QString();
}

// --- register ---

bool registruPrezent(const json::object &e)
{
    if (jr::trueOrOne(jr::member(e, "are_registru")))
        return true;
    const json::object *r = jr::objectAt(e, "registru");
    return r && !r->empty();
}

QString linieRegistru(const json::object &e)
{
    const json::object *r = jr::objectAt(e, "registru");
    // A missing register object and an empty value both end up as "-", so the line keeps its three
    // parts.
    auto value = [r](const char *key) {
        const QString t = r ? jr::text(*r, key) : QString();
        return t.isEmpty() ? QStringLiteral("-") : t;
    };
    return QStringLiteral("Nr: ") + value("numar") + u(" · Vol: ") + value("volumul") + u(" · Pag: ") + value("pagina");
}

std::optional<qint64> numarRegistru(const QString &typed)
{
    const QString t = typed.trimmed();
    if (t.isEmpty())
        return 0;
    // Checked by hand because toLongLong would also accept a sign, as in "-3" or "+5".
    for (QChar c : t) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    // With digits alone left, this fails only on overflow, for example 9223372036854775808.
    if (!ok)
        return std::nullopt;
    return n;
}

// --- parents' contacts ---

bool areEmail(const json::object &e) { return !jr::text(e, "email").isEmpty(); }
// Stricter than the trueOrOne reading used for the other flags here: a boolean true does not
// count.
bool primesteEmail(const json::object &e) { return jr::isOne(jr::member(e, "primesc_email")); }

} // namespace Diriginte
