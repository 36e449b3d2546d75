/*
 * Turns the server's scholarship rows into what is shown, exported and saved, and typed text into
 * checked values. A filter leaves its list alone and gives the positions of the passing rows;
 * totals, selection and export then take those positions together with the same unchanged list.
 * Cells are read by key with a fallback, so a missing value does not stop a list from being built.
 * For the holder form, holderFormOf fills it, holderProblem checks it and holderValues makes the
 * object to save. The selection belongs to the caller.
 */
#include "modules/burse/burse_records.h"

#include "core/text/cnp_validator.h"
#include "core/text/format_ro.h"
#include "core/text/natural_order.h"
#include "core/text/safe_file_name.h"

#include <algorithm>
#include <cmath>

namespace Burse {

const QStringList &numeLuni()
{
    // The empty first entry puts month 3 at index 3 with no subtraction.
    static const QStringList names{QString(),
                                   QStringLiteral("Ianuarie"),
                                   QStringLiteral("Februarie"),
                                   QStringLiteral("Martie"),
                                   QStringLiteral("Aprilie"),
                                   QStringLiteral("Mai"),
                                   QStringLiteral("Iunie"),
                                   QStringLiteral("Iulie"),
                                   QStringLiteral("August"),
                                   QStringLiteral("Septembrie"),
                                   QStringLiteral("Octombrie"),
                                   QStringLiteral("Noiembrie"),
                                   QStringLiteral("Decembrie")};
    return names;
}

// The range test must come before at(), which requires a valid index; 0 and 13 both give "".
QString numeLuna(int luna) { return luna >= 1 && luna <= 12 ? numeLuni().at(luna) : QString(); }

// The third first name is left out here, while prenume() includes it.
QString elevNume(const json::object &row)
{
    QStringList parts;
    for (const char *k : {"numele", "prenumele1", "prenumele2"}) {
        const QString t = jr::text(row, k);
        // Trimming serves the blank test alone; the part is added as received, inner and outer
        // blanks included.
        if (!t.trimmed().isEmpty())
            parts << t;
    }
    if (!parts.isEmpty())
        return parts.join(u' ');
    // Reached when all three parts are blank, for rows that carry the name as one text.
    if (const std::optional<QString> np = jr::textOpt(row, "nume_prenume"))
        return *np;
    return QStringLiteral("—");
}

QString prenume(const json::object &row)
{
    QStringList parts;
    for (const char *k : {"prenumele1", "prenumele2", "prenumele3"}) {
        const QString t = jr::text(row, k);
        if (!t.trimmed().isEmpty())
            parts << t;
    }
    return parts.join(u' ');
}

std::optional<qint64> whole(const json::object &row, std::string_view key) { return jr::intOpt(jr::member(row, key)); }

// Gives a finite number whatever the cell holds, so one unreadable row counts as 0 and cannot
// spoil a sum.
double amount(const json::object &row, std::string_view key)
{
    const json::value *v = jr::member(row, key);
    if (!v || v->is_null())
        return 0;
    if (v->is_string()) {
        QString t = jr::text(v).trimmed();
        // "150,50" becomes "150.50" and reads as 150.5.
        t.replace(u',', u'.');
        bool ok = false;
        const double d = t.toDouble(&ok);
        return ok && std::isfinite(d) ? d : 0;
    }
    return jr::numberOpt(v).value_or(0);
}

QString lei(double value) { return FormatRo::decimal2Point(value); }

// Rows with ids 4, 2, 4 named A, B, C give (4, C), (2, B): the place comes from the first row, the
// name from the last.
QList<TypeOption> typeOptions(const QList<json::object> &rows)
{
    QList<TypeOption> out;
    for (const json::object &r : rows) {
        // A row without a readable id gets no option, as the filters compare by id.
        const std::optional<qint64> id = whole(r, "id_tip_bursa");
        if (!id)
            continue;
        const QString name = jr::text(r, "tip_bursa", QStringLiteral("—"));
        // A linear search keeps the order of appearance, which a map keyed by id would lose.
        auto it = std::find_if(out.begin(), out.end(), [&](const TypeOption &o) { return o.id == *id; });
        if (it == out.end())
            out.append({*id, name});
        else
            it->name = name;
    }
    return out;
}

// The set answers "seen before" while the list collects the labels for sorting.
QStringList classOptions(const QList<json::object> &rows, std::string_view key)
{
    QSet<QString> seen;
    QStringList out;
    for (const json::object &r : rows) {
        const QString c = jr::text(r, key);
        if (c.isEmpty() || c == QStringLiteral("—") || seen.contains(c))
            continue;
        seen.insert(c);
        out << c;
    }
    // By year of study: "V B" before "IX A", as a reader looks for them.
    std::sort(out.begin(), out.end(), NaturalOrder::lessClase);
    return out;
}

// The conditions add up: type, class and search must all hold, and an unset one is skipped.
bool passes(const json::object &row, const BurseFilter &f)
{
    // Compares two optionals, so a row with no id differs from a chosen type and is dropped.
    if (f.tip && whole(row, "id_tip_bursa") != f.tip)
        return false;
    if (f.clasa && jr::text(row, "clasa_eticheta") != *f.clasa)
        return false;
    if (f.search.isEmpty())
        return true;
    // Lowered once for the name match, which ignores case; the CNP is searched for the same text
    // anywhere inside it.
    const QString q = f.search.toLower();
    if (elevNume(row).toLower().contains(q))
        return true;
    const std::optional<QString> cnp = jr::textOpt(row, "cnp");
    return cnp && cnp->contains(q);
}

// Shared loop behind each filtered(); the filter's type picks the passes() overload. The positions
// index `rows`, so they go stale once that list is changed or reordered.
template<typename Filter>
static QList<int> positions(const QList<json::object> &rows, const Filter &f)
{
    QList<int> out;
    out.reserve(rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        if (passes(rows.at(i), f))
            out << i;
    }
    return out;
}

QList<int> filtered(const QList<json::object> &rows, const BurseFilter &f) { return positions(rows, f); }

// Each position must be valid in `rows`, as it is when it comes from filtered() on the same list.
double total(const QList<json::object> &rows, const QList<int> &shown)
{
    double sum = 0;
    for (int i : shown)
        sum += amount(rows.at(i), "valoare");
    return sum;
}

json::array exportRowsBurse(const QList<json::object> &rows, const QList<int> &shown)
{
    json::array out;
    out.reserve(size_t(shown.size()));
    for (int i : shown) {
        const json::object &r = rows.at(i);
        json::object e;
        // The name is the composed one on screen, not a column of the row.
        e["nume"] = jr::toJson(elevNume(r));
        for (const char *k :
             {"cnp", "clasa_eticheta", "tip_bursa", "id_luna_anul", "numar_zile", "valoare", "valid_corectie_manuala"}) {
            // A missing value is sent as null, so each exported row has the same keys.
            const json::value *v = jr::member(r, k);
            e[k] = v ? *v : json::value(nullptr);
        }
        out.push_back(std::move(e));
    }
    return out;
}

// The match is exact and in lower case; any other format gives "xlsx".
static QString extension(const QString &format)
{
    return format == QStringLiteral("pdf") ? QStringLiteral("pdf") : QStringLiteral("xlsx");
}

QString exportNameBurse(qint64 idAnul, int luna, const QString &format)
{
    QString n = QStringLiteral("Burse_acordate_") + QString::number(idAnul);
    // A month below 1 stands for the whole year and leaves the "_luna" part out.
    if (luna >= 1)
        n += QStringLiteral("_luna") + QString::number(luna);
    return n + u'.' + extension(format);
}

// The first arg() fills %1 with the year; the second fills %2 to %4 in one pass. Dates are written
// year first, so names sort by date.
QString exportNameAbsente(qint64 idAnul, const QDate &start, const QDate &stop, const QString &format)
{
    return QStringLiteral("Burse_absente_%1_%2_%3.%4")
        .arg(idAnul)
        .arg(start.toString(QStringLiteral("yyyy-MM-dd")), stop.toString(QStringLiteral("yyyy-MM-dd")), extension(format));
}

// This table has no search text, so type and class decide alone.
bool passes(const json::object &row, const IntroFilter &f)
{
    if (f.tip && whole(row, "id_tip_bursa") != f.tip)
        return false;
    return !f.clasa || jr::text(row, "clasa_eticheta") == *f.clasa;
}

QList<int> filtered(const QList<json::object> &rows, const IntroFilter &f) { return positions(rows, f); }

qint64 recordId(const json::object &row) { return whole(row, "id_burse_scolare").value_or(0); }

// Counts shown rows, not distinct ids, which lets the result be compared with shown.size().
int selectedShown(const QSet<qint64> &selection, const QList<json::object> &rows, const QList<int> &shown)
{
    int n = 0;
    for (int i : shown)
        n += selection.contains(recordId(rows.at(i))) ? 1 : 0;
    return n;
}

// With 5, 6, 7 shown and only 5 selected, 1 differs from 3, so 6 and 7 are added; the next call
// finds 3 of 3 and removes them all. Selected ids that the filter hides are left as they are.
void toggleAllShown(QSet<qint64> &selection, const QList<json::object> &rows, const QList<int> &shown)
{
    // Decided before the loop, because the loop changes the selection it is counted from. With
    // nothing shown, 0 equals 0 and the loop does nothing.
    const bool all = selectedShown(selection, rows, shown) == shown.size();
    for (int i : shown) {
        const qint64 id = recordId(rows.at(i));
        if (all)
            selection.remove(id);
        else
            selection.insert(id);
    }
}

// "22" and " 22 " give 22; "", "0", "32" and "7.5" give none.
std::optional<int> days(const QString &text)
{
    bool ok = false;
    const int d = text.trimmed().toInt(&ok);
    if (!ok || d < 1 || d > 31)
        return std::nullopt;
    return d;
}

// "12,5" gives 12.5 and "0" gives 0. Empty text gives none, so a caller can tell no value from a
// value of zero.
std::optional<double> manualValue(const QString &text)
{
    QString t = text.trimmed();
    t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v) || v < 0)
        return std::nullopt;
    return v;
}

bool validYear(qint64 year) { return year >= 2018 && year <= 2100; }

// Each filled field must match, and an empty one matches everything.
bool passes(const json::object &row, const EleviFilter &f)
{
    if (f.clasa && jr::text(row, "clasa_eticheta") != *f.clasa)
        return false;
    if (!f.nume.isEmpty() && !jr::text(row, "numele").toLower().contains(f.nume.toLower()))
        return false;
    // Searched in the joined first names, so "ana ma" finds "Ana Maria" even when the two are
    // stored apart.
    if (!f.prenume.isEmpty() && !prenume(row).toLower().contains(f.prenume.toLower()))
        return false;
    return f.cnp.isEmpty() || jr::text(row, "cnp").contains(f.cnp);
}

QList<int> filtered(const QList<json::object> &rows, const EleviFilter &f) { return positions(rows, f); }

// Cut and not rounded: 3.9 counts as 3. A number wholeOf() cannot turn into a whole one gives 0.
qint64 count(const json::object &row, std::string_view key)
{
    const std::optional<double> d = jr::numberOpt(jr::member(row, key));
    return d ? jr::wholeOf(*d).value_or(0) : 0;
}

// The two absence conditions are independent and both apply when set.
bool passes(const json::object &row, const AbsenteFilter &f)
{
    const qint64 n = count(row, "nemotivate");
    if (f.doarNemotivate && n <= 0)
        return false;
    // The minimum is inclusive: with 10, a row of 9 is dropped and one of 10 stays. A minimum of 0
    // or less turns the test off.
    if (f.minNemotivate > 0 && n < f.minNemotivate)
        return false;
    if (f.clasa && jr::text(row, "clasa_eticheta") != *f.clasa)
        return false;
    if (f.search.isEmpty())
        return true;
    const QString q = f.search.toLower();
    // These rows carry the full name ready made in `nume`, so elevNume() is not used.
    if (jr::text(row, "nume").toLower().contains(q))
        return true;
    const std::optional<QString> cnp = jr::textOpt(row, "cnp");
    return cnp && cnp->contains(q);
}

QList<int> filtered(const QList<json::object> &rows, const AbsenteFilter &f) { return positions(rows, f); }

// Copies the listed keys, in the listed order, from the shown rows. Values keep their JSON type,
// and a missing one becomes null.
static json::array pick(const QList<json::object> &rows, const QList<int> &shown, std::initializer_list<const char *> keys)
{
    json::array out;
    out.reserve(size_t(shown.size()));
    for (int i : shown) {
        json::object e;
        for (const char *k : keys) {
            const json::value *v = jr::member(rows.at(i), k);
            e[k] = v ? *v : json::value(nullptr);
        }
        out.push_back(std::move(e));
    }
    return out;
}

json::array exportRowsAbsente(const QList<json::object> &rows, const QList<int> &shown)
{
    return pick(rows, shown, {"nume", "cnp", "clasa_eticheta", "an_studiu", "total_absente", "motivate", "nemotivate"});
}

// Day and month are padded to two digits, giving 01.03.2025 and not 1.3.2025.
QString fmtRo(const QDate &d)
{
    if (!d.isValid())
        return QStringLiteral("—");
    return QStringLiteral("%1.%2.%3").arg(d.day(), 2, 10, QLatin1Char('0')).arg(d.month(), 2, 10, QLatin1Char('0')).arg(d.year());
}

// Any whole number is accepted, 0 and negatives included; empty or unreadable text keeps the
// stored one.
int threshold(const QString &text, int stored)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : stored;
}

// `ext` comes without its dot. "Raport.PDF" stays as it is for "pdf", while "a.xlsx" becomes
// "a.xlsx.pdf", since another ending is not replaced.
QString withExtension(const QString &path, const QString &ext)
{
    const QString dot = u'.' + ext;
    return path.toLower().endsWith(dot.toLower()) ? path : path + dot;
}

bool passes(const json::object &row, const StatFilter &f)
{
    // The class key is `clasa` in statement rows, not `clasa_eticheta` as in the other lists.
    if (f.clasa && jr::text(row, "clasa") != *f.clasa)
        return false;
    if (f.search.isEmpty())
        return true;
    const QString q = f.search.toLower();
    if (const std::optional<QString> n = jr::textOpt(row, "nume_prenume"); n && n->toLower().contains(q))
        return true;
    const std::optional<QString> cnp = jr::textOpt(row, "cnp");
    return cnp && cnp->contains(q);
}

QList<int> filtered(const QList<json::object> &rows, const StatFilter &f) { return positions(rows, f); }

json::array exportRowsStat(const QList<json::object> &rows, const QList<int> &shown)
{
    return pick(rows, shown, {"nume_prenume", "clasa", "cnp", "descriere", "valoare"});
}

// The month is always part of the name, unpadded: Stat_plata_2025_luna3.pdf.
QString exportNameStat(qint64 idAnul, int luna, const QString &format)
{
    return QStringLiteral("Stat_plata_%1_luna%2.%3").arg(idAnul).arg(luna).arg(extension(format));
}

QString exportNameOpme(qint64 idAnul, int luna, const QString &format)
{
    return QStringLiteral("Burse_OPME_%1_luna%2.%3").arg(idAnul).arg(luna).arg(extension(format));
}

QString exportNameVerificare(qint64 idAnul, const QString &format)
{
    return QStringLiteral("Burse_verificare_%1.%2").arg(idAnul).arg(extension(format));
}

QString xmlDownloadName(const std::optional<json::object> &info, qint64 idAnul, int luna)
{
    // Already ends in ".xml", so it can be returned as it stands; here the month is padded.
    const QString fallback = QStringLiteral("burse_%1_%2.xml").arg(idAnul).arg(luna, 2, 10, QLatin1Char('0'));
    const QString given = info ? jr::text(*info, "denumire").trimmed() : QString();
    if (given.isEmpty())
        return fallback;
    // The server's name may carry folders or characters a file name cannot hold.
    QString safe = SafeFileName::baseName(given, fallback);
    // Tested after the cleaning, so it holds for the final name. An ending of ".XML" is accepted.
    if (!safe.toLower().endsWith(QStringLiteral(".xml")))
        safe += QStringLiteral(".xml");
    return safe;
}

// Takes the whole list and any key, where total() sums `valoare` over the shown positions.
double totalOf(const QList<json::object> &rows, std::string_view key)
{
    double sum = 0;
    for (const json::object &r : rows)
        sum += amount(r, key);
    return sum;
}

// The two `verifica` switches are not read from the record, so a filled form starts with both
// checks on.
HolderForm holderFormOf(const json::object &elev)
{
    HolderForm f;
    f.numele = jr::text(elev, "numele");
    f.initiala = jr::text(elev, "initiala");
    f.prenumele1 = jr::text(elev, "prenumele1");
    f.prenumele2 = jr::text(elev, "prenumele2");
    f.prenumele3 = jr::text(elev, "prenumele3");
    f.cnp = jr::text(elev, "cnp");
    f.contBancar = jr::text(elev, "cont_bancar");
    f.cnpTitular = jr::text(elev, "cnp_titular");
    f.titular = jr::text(elev, "nume_prenume_titular");
    f.banca = whole(elev, "banca");
    // Set when the value's text is exactly "1"; other values leave it off.
    f.faraCnp = jr::text(elev, "fara_cnp") == QStringLiteral("1");
    return f;
}

// Checks the shape alone: empty, or 24 letters A to Z and digits. Typed in groups of four, the 24
// characters become 29 with the blanks and are refused.
static bool ibanOk(const QString &iban)
{
    if (iban.isEmpty())
        return true;
    if (iban.size() != 24)
        return false;
    // Explicit ranges, because QChar's own letter test would let letters with diacritics through.
    return std::all_of(iban.begin(), iban.end(), [](QChar c) {
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
    });
}

// Gives one message at a time, ready to show; none means the form may be saved. Empty fields pass,
// so nothing here is mandatory.
std::optional<QString> holderProblem(const HolderForm &f)
{
    // Trimmed as in holderValues(), so the text checked is the text saved.
    if (!ibanOk(f.contBancar.trimmed()))
        return ibanMessage;
    const QString cnp = f.cnp.trimmed();
    // `faraCnp` lifts the check on the holder's own CNP and has no effect on the account holder's
    // below.
    if (!f.faraCnp && f.verificaCnpElev && !cnp.isEmpty()) {
        if (const std::optional<QString> m = CnpValidator::valideaza(cnp))
            return QStringLiteral("CNP elev: ") + *m;
    }
    const QString tit = f.cnpTitular.trimmed();
    if (f.verificaCnpTitular && !tit.isEmpty()) {
        if (const std::optional<QString> m = CnpValidator::valideaza(tit))
            return QStringLiteral("CNP titular: ") + *m;
    }
    return std::nullopt;
}

// Makes no checks itself; holderProblem() has to be asked first. The `verifica` switches steer the
// checks and are not sent.
json::object holderValues(const HolderForm &f)
{
    json::object o;
    o["numele"] = jr::toJson(f.numele.trimmed());
    o["initiala"] = jr::toJson(f.initiala.trimmed());
    o["prenumele1"] = jr::toJson(f.prenumele1.trimmed());
    o["prenumele2"] = jr::toJson(f.prenumele2.trimmed());
    o["prenumele3"] = jr::toJson(f.prenumele3.trimmed());
    o["cnp"] = jr::toJson(f.cnp.trimmed());
    o["cont_bancar"] = jr::toJson(f.contBancar.trimmed());
    // No bank is sent as 0, not as null.
    o["banca"] = f.banca.value_or(0);
    o["cnp_titular"] = jr::toJson(f.cnpTitular.trimmed());
    o["nume_prenume_titular"] = jr::toJson(f.titular.trimmed());
    // Written as 1 or 0, the counterpart of the "1" that holderFormOf() looks for.
    o["fara_cnp"] = f.faraCnp ? 1 : 0;
    return o;
}

} // namespace Burse
