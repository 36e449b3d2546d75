// The raw history becomes one sheet: the master from the personal and unit
// data, one page-1 row per class-year from the class history (the first row
// of a year wins, so a repeated year shows where it was first done), and one
// subject row per subject from the archive, whose spellings of one subject
// across the years are folded together.
#include "modules/foi_matricole/fm_brute_processor.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

// Turns the raw JSON history of one student into the three parts of a sheet: master, pag1 and
// discipline. proceseaza() is the entry; it reads brut_ through getters that throw
// FmBruteTypeError when a container has the wrong type. Page 1 and the mentions both start from
// _istoricImbogatit(), which gives the history rows their class number, while subjects come from
// the archive. The steps are const and keep no results, so each works out its input again.
// caDocument() then reshapes such a map for DocumentComplet::fromJson().
const QString kDiacritice = QStringLiteral("ĂÂÎȘȚăâîșțŞŢşţ");

QString memberName(std::string_view k) { return QString::fromUtf8(k.data(), qsizetype(k.size())); }

// Ends the work with the member's name and the expected kind in the message. Being [[noreturn]],
// it lets cnp() end on it without a value and lets mapOf() read the member as an object right
// after its check.
[[noreturn]] void typeError(const QString &member, const QString &expected)
{
    throw FmBruteTypeError(QStringLiteral("istoricul elevului: %1 nu este %2").arg(member, expected));
}

// The member, or nullptr when it is absent or null.
const json::value *given(const json::object &o, std::string_view k)
{
    const json::value *v = jr::member(o, k);
    return (v && !v->is_null()) ? v : nullptr;
}

// The result points into o, so it is valid only while that object lives unchanged; the getters
// below hand out copies for this reason. Absent and null give nullptr, another type throws.
const json::object *mapOf(const json::object &o, std::string_view k, const QString &where = {})
{
    const json::value *v = given(o, k);
    if (!v)
        return nullptr;
    if (!v->is_object())
        typeError(where + memberName(k), QStringLiteral("un obiect"));
    return &v->get_object();
}

// Copies the rows out in their order. An absent or null list reads as empty, but a single row that
// is no object fails the whole list and is not quietly dropped.
QList<json::object> listOfMaps(const json::value *v, const QString &name)
{
    QList<json::object> out;
    if (!v || v->is_null())
        return out;
    if (!v->is_array())
        typeError(name, QStringLiteral("o listă"));
    for (const json::value &item : v->get_array()) {
        if (!item.is_object())
            typeError(QStringLiteral("un rând din ") + name, QStringLiteral("un obiect"));
        out.append(item.get_object());
    }
    return out;
}

// A value's text form for the join keys: absent and null read "null".
QString keyPart(const json::object &o, std::string_view k)
{
    const json::value *v = given(o, k);
    return v ? jr::text(v) : QStringLiteral("null");
}

// Both sides of a join must name the same members in the same order. With anull 2021, id_clasa 17
// and id_unit_sc 4 the key is "2021|17|4"; without id_clasa it is "2021|null|4", so the other
// parts keep their places.
QString joinKey(const json::object &o, std::initializer_list<std::string_view> keys)
{
    QStringList parts;
    for (std::string_view k : keys)
        parts << keyPart(o, k);
    return parts.join(u'|');
}

QString textOf(const json::object &o, std::string_view k) { return jr::text(o, k); }

// Null stays null and does not become an empty text, so given() later treats the copied member as
// not there.
json::value textOrNull(const json::value *v)
{
    if (!v || v->is_null())
        return nullptr;
    return json::value(jr::toJson(jr::text(v)));
}

json::value str(const QString &t) { return json::value(jr::toJson(t)); }

} // namespace

FmBruteProcessor::FmBruteProcessor(json::object brut, NivelFM nivel, std::optional<qint64> nrRegistru,
                                   std::optional<QString> dataRegistru, QString tipDocument)
    : brut_(std::move(brut))
    , nivel_(nivel)
    , nrRegistru_(nrRegistru)
    , dataRegistru_(std::move(dataRegistru))
    , tipDocument_(std::move(tipDocument))
{}

// --- getters ---

qint64 FmBruteProcessor::cnp() const
{
    const json::value *v = given(brut_, "cnp");
    // No CNP reads as 0; _calcDataLocNasterii() then finds no century and leaves out the birth
    // date. A CNP sent as text is refused, not converted.
    if (!v)
        return 0;
    if (v->is_int64())
        return v->get_int64();
    if (v->is_uint64())
        return qint64(v->get_uint64());
    typeError(QStringLiteral("cnp"), QStringLiteral("un număr întreg"));
}

QString FmBruteProcessor::unitatePj() const
{
    const json::value *v = given(brut_, "unitate_pj");
    if (!v)
        return QString();
    if (!v->is_string())
        typeError(QStringLiteral("unitate_pj"), QStringLiteral("un text"));
    return jr::text(v);
}

json::object FmBruteProcessor::numeAct() const
{
    const json::object *o = mapOf(brut_, "nume_actualizat");
    // Missing data are no error: an empty object lets proceseaza() look up each member in the
    // usual way.
    return o ? *o : json::object();
}

json::object FmBruteProcessor::datePers() const
{
    const json::object *o = mapOf(brut_, "date_personale");
    return o ? *o : json::object();
}

json::object FmBruteProcessor::dateUnit() const
{
    const json::object *o = mapOf(brut_, "date_unitate");
    return o ? *o : json::object();
}

// Keeps absence apart from an empty object, unlike the getters above, because _calcPag1() writes a
// reference only when there is a register.
std::optional<json::object> FmBruteProcessor::registru() const
{
    const json::object *o = mapOf(brut_, "registru_matricol");
    if (!o)
        return std::nullopt;
    return *o;
}

QList<json::object> FmBruteProcessor::istoricClase() const
{
    return listOfMaps(jr::member(brut_, "istoric_clase"), QStringLiteral("istoric_clase"));
}

QList<json::object> FmBruteProcessor::clasaInfoLookup() const
{
    return listOfMaps(jr::member(brut_, "clasa_info_lookup"), QStringLiteral("clasa_info_lookup"));
}

QList<json::object> FmBruteProcessor::arhiva() const
{
    return listOfMaps(jr::member(brut_, "arhiva"), QStringLiteral("arhiva"));
}

// The order given here is the order of the page-1 rows, which are numbered by position. Class 0 is
// the one whose name starts with "P" or "0" in _clasaFmDinNumeClasa().
QList<int> FmBruteProcessor::claseFm() const
{
    switch (nivel_) {
    case NivelFM::primar:
        return {0, 1, 2, 3, 4};
    case NivelFM::gim:
        return {5, 6, 7, 8};
    case NivelFM::lic:
        return {9, 10, 11, 12, 13};
    case NivelFM::combinat:
        return {0, 1, 2, 3, 4, 5, 6, 7, 8};
    }
    return {};
}

// --- small functions ---

std::optional<qint64> FmBruteProcessor::_toInt(const json::value *v)
{
    // None means there is no number. Callers must keep it apart from 0, since 0 is a class of its
    // own.
    if (!v || v->is_null())
        return std::nullopt;
    if (v->is_int64())
        return v->get_int64();
    if (v->is_uint64())
        return qint64(v->get_uint64());
    return jr::intOpt(v);
}

std::optional<int> FmBruteProcessor::_clasaFmDinNumeClasa(const std::optional<QString> &nume)
{
    if (!nume)
        return std::nullopt;
    // A longer numeral stands before the shorter ones it starts with, and "IX" before "I", so the
    // first prefix that fits is the fullest one.
    static const std::pair<const char *, int> prefixe[] = {{"XIII", 13}, {"XII", 12}, {"XI", 11}, {"IX", 9}, {"X", 10},
                                                           {"VIII", 8},  {"VII", 7},  {"VI", 6},  {"V", 5},  {"IV", 4},
                                                           {"III", 3},   {"II", 2},   {"I", 1},   {"P", 0},  {"0", 0}};
    const QString n = nume->toUpper().trimmed();
    for (const auto &[p, clasa] : prefixe) {
        const QLatin1String prefix(p);
        if (!n.startsWith(prefix))
            continue;
        if (n.size() == prefix.size())
            return clasa;
        const QChar next = n.at(prefix.size());
        // A numeral letter or a digit right after the prefix means the numeral goes on, so that
        // prefix is passed over. "VI A" has a blank after "VI" and gives 6; "Pregătitoare" has an
        // R after "P" and gives 0; "XIV" fails on "XI" and on "X" and gives none.
        if (next != u'I' && next != u'V' && next != u'X' && next != u'P' && !next.isDigit())
            return clasa;
    }
    return std::nullopt;
}

// Maps small and capital forms alike to plain capitals and leaves other letters alone, so "română"
// would become "romAnA". The text should be in upper case already, as it is in _calcDiscipline().
QString FmBruteProcessor::_normalizeazaDiacritice(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        switch (c.unicode()) {
        case 0x0102:
        case 0x00C2:
        case 0x0103:
        case 0x00E2:
            c = u'A';
            break; // Ă Â ă â
        case 0x00CE:
        case 0x00EE:
            c = u'I';
            break; // Î î
        case 0x0218:
        case 0x0219:
        case 0x015E:
        case 0x015F:
            c = u'S';
            break; // Ș ș Ş ş
        case 0x021A:
        case 0x021B:
        case 0x0162:
        case 0x0163:
            c = u'T';
            break; // Ț ț Ţ ţ
        default:
            break;
        }
    }
    return out;
}

// Serves to choose among spellings of one subject: "LIMBA ROMÂNĂ" scores 2 and "LIMBA ROMANA" 0.
// Letters with a comma and with a cedilla are both in the list, so they count the same.
int FmBruteProcessor::_scorDiacritice(const QString &text)
{
    int n = 0;
    for (QChar c : text)
        n += kDiacritice.contains(c) ? 1 : 0;
    return n;
}

// Class 4 gives "4_media" and class 5 "5_media_numeric". A name that is not among the level's
// columns gives none, which keeps that class out of the subject rows.
std::optional<QString> FmBruteProcessor::coloanaMedie(NivelFM nivel, int clasa)
{
    const QString col = QString::number(clasa) + (clasa <= 4 ? QStringLiteral("_media") : QStringLiteral("_media_numeric"));
    if (coloaneMediiBD(nivel).contains(col))
        return col;
    return std::nullopt;
}

// --- steps ---

QList<json::object> FmBruteProcessor::_istoricImbogatit() const
{
    QHash<QString, json::object> info;
    // Indexed once by the joined key, so each history row below finds its class data without a
    // search through the list.
    for (const json::object &r : clasaInfoLookup())
        info.insert(joinKey(r, {"anull", "id_clasa", "id_unit_sc"}), r); // a later row replaces an earlier one
    QList<json::object> out;
    for (const json::object &row : istoricClase()) {
        json::object copy = row;
        const auto it = info.constFind(joinKey(row, {"anull", "id_clasa", "id_unit_sc"}));
        const json::object *ci = it != info.constEnd() ? &*it : nullptr;
        std::optional<qint64> clasa;
        // The class number of the lookup goes first. The class name is read only when there is no
        // lookup row or it holds no number.
        if (ci)
            clasa = _toInt(jr::member(*ci, "clasa_fm"));
        if (!clasa) {
            const json::value *n = given(row, "NUME_CLASA");
            if (const auto c = _clasaFmDinNumeClasa(n ? std::optional<QString>(jr::text(n)) : std::nullopt))
                clasa = *c;
        }
        // The member is written in both cases. A row with null here is passed over by _calcPag1()
        // and _calcMentiuni().
        copy["clasa_fm"] = clasa ? json::value(*clasa) : json::value(nullptr);
        // These four come from the lookup alone, so a value the history row had under the same
        // name is replaced, by null if the lookup has none.
        for (const char *k : {"filiera", "profil", "specializare", "domeniu"})
            copy[k] = ci ? textOrNull(jr::member(*ci, k)) : json::value(nullptr);
        out.append(std::move(copy));
    }
    return out;
}

json::array FmBruteProcessor::_calcPag1() const
{
    const QList<int> clase = claseFm();
    QHash<int, json::object> primul;
    for (const json::object &r : _istoricImbogatit()) {
        const std::optional<qint64> c = _toInt(jr::member(r, "clasa_fm"));
        // insert() would replace an earlier row, hence the contains() test. Classes outside the
        // level may get in too, but the loop over clase does not ask for them.
        if (c && !primul.contains(int(*c)))
            primul.insert(int(*c), r);
    }

    QString referinta = QStringLiteral("-");
    if (const std::optional<json::object> reg = registru()) {
        // One reference serves the whole page: numar 12, volumul 3 and pagina 45 give "12 /vol. 3
        // /pag. 45".
        referinta = textOf(*reg, "numar") + QStringLiteral(" /vol. ") + textOf(*reg, "volumul")
                    + QStringLiteral(" /pag. ") + textOf(*reg, "pagina");
    }

    json::array out;
    int j = 0;
    // A class of the level gets its row even with no history behind it, so the page has a fixed
    // number of rows. For classes 5 to 8 ordine runs from 1 to 4.
    for (int clasa : clase) {
        ++j;
        const auto it = primul.constFind(clasa);
        const json::object *r = it != primul.constEnd() ? &*it : nullptr;
        // None stands for a missing history row as well as for an absent or null member, so one
        // fallback covers both.
        auto valoare = [&](std::string_view k) -> std::optional<QString> {
            const json::value *v = r ? given(*r, k) : nullptr;
            return v ? std::optional<QString>(jr::text(v)) : std::nullopt;
        };
        const QString forma = valoare("TIP_FORMATIUNE").value_or(QString());
        const std::optional<QString> unitate = valoare("DENUMIRE_UNITATE_PJ");
        QStringList obs;
        static const std::pair<const char *, const char *> etichete[] = {
            {"filiera", "Filiera "}, {"profil", "Profil "}, {"specializare", "Specializare/Calificare "}, {"domeniu", "Domeniul "}};
        for (const auto &[k, eticheta] : etichete) {
            const QString v = valoare(k).value_or(QString());
            // An empty value drops its label as well. With profil "Real" and the other three empty
            // the text is "Profil Real"; with all four empty it stays empty, not a dash.
            if (!v.isEmpty())
                obs << QString::fromUtf8(eticheta) + v;
        }
        json::object row;
        row["ordine"] = j;
        row["anul_scolar"] = str(valoare("an_scolar").value_or(QStringLiteral("-")));
        row["anul_forma"] = str(forma.isEmpty() ? QStringLiteral("-") : forma + QStringLiteral(", ZI"));
        // The reference is written only in rows that name a school; a year without one gets the
        // dash.
        row["matricol"] = str(unitate && !unitate->isEmpty() ? referinta : QStringLiteral("-"));
        row["unitatea"] = str(unitate.value_or(QStringLiteral("-")));
        row["observatii"] = str(obs.join(QStringLiteral(", ")));
        out.push_back(std::move(row));
    }
    return out;
}

json::array FmBruteProcessor::_calcDiscipline() const
{
    QSet<QString> claseCuColoana;
    for (int c : claseFm()) {
        // Held as text because a slot's clasa_fm is compared as trimmed text below.
        if (coloanaMedie(nivel_, c))
            claseCuColoana.insert(QString::number(c));
    }
    const json::object *perArh = mapOf(brut_, "discipline_per_arh");

    QList<QString> chei; // in the order of creation
    QHash<QString, QList<QPair<QString, QString>>> valori;
    QHash<QString, qint64> ordine;
    QHash<QString, QString> grafie;

    for (const json::object &a : arhiva()) {
        // The subject slots are found by these four ids joined in this order, for example
        // "4|2021|7|12". An archive row with no such entry adds nothing.
        const QString cheieArh = joinKey(a, {"id_unit_sc", "id_an_scol", "id_judetul", "id_clasa_s"});
        const QList<json::object> sloturi = perArh ? listOfMaps(jr::member(*perArh, cheieArh.toStdString()),
                                                                QStringLiteral("discipline_per_arh.") + cheieArh)
                                                   : QList<json::object>();
        for (const json::object &s : sloturi) {
            const std::optional<qint64> n = _toInt(jr::member(s, "ordine"));
            const QString c = textOf(s, "clasa_fm").trimmed();
            const QString nume = textOf(s, "disciplina").trimmed();
            // The slot number picks the member that holds the average, so numbers outside 1 to 25
            // are passed over. So are slots without a subject name and those of a class with no
            // column at this level.
            if (!n || *n < 1 || *n > 25 || nume.isEmpty() || !claseCuColoana.contains(c))
                continue;
            // The member name loses its last letter at two digits: slot 9 reads "corigenta9", slot
            // 10 reads "corigent10".
            const std::string corig = (*n <= 9 ? "corigenta" : "corigent") + std::to_string(*n);
            QString valoare = textOf(a, corig).trimmed();
            // The plain average is read only when the first value is blank. If both are blank the
            // slot is left before the subject is registered, so a subject without a single value
            // gets no row.
            if (valoare.isEmpty())
                valoare = textOf(a, "media" + std::to_string(*n)).trimmed();
            if (valoare.isEmpty())
                continue;
            const QString candidat = nume.toUpper();
            // The folded name is just the key that joins the spellings; the one shown is kept in
            // grafie.
            const QString cheie = _normalizeazaDiacritice(candidat);
            // The result can be read without a test because claseCuColoana holds only classes for
            // which coloanaMedie() gave a column.
            const QString coloana = *coloanaMedie(nivel_, c.toInt());
            if (!valori.contains(cheie)) {
                chei.append(cheie);
                valori.insert(cheie, {});
            }
            auto &v = valori[cheie];
            // One value is kept for each column. A later archive row for the same subject and
            // class replaces the value but leaves the column in its place.
            auto found = std::find_if(v.begin(), v.end(), [&](const auto &p) { return p.first == coloana; });
            if (found != v.end())
                found->second = valoare;
            else
                v.append({coloana, valoare});
            // The first slot number met fixes the subject's place, even if later years list it
            // elsewhere.
            if (!ordine.contains(cheie))
                ordine.insert(cheie, *n);
            // Only a strictly higher score replaces the spelling, so between equals the earlier
            // one stays.
            if (!grafie.contains(cheie) || _scorDiacritice(candidat) > _scorDiacritice(grafie.value(cheie)))
                grafie.insert(cheie, candidat);
        }
    }

    // Subjects of different years can share a slot number; the stable sort leaves those in the
    // order they were first met.
    std::stable_sort(chei.begin(), chei.end(),
                     [&](const QString &x, const QString &y) { return ordine.value(x) < ordine.value(y); });
    json::array out;
    for (const QString &cheie : chei) {
        json::object medii;
        for (const auto &[col, val] : valori.value(cheie))
            medii[col.toStdString()] = str(val);
        json::object row;
        row["ordine"] = ordine.value(cheie);
        row["disciplina"] = str(grafie.value(cheie));
        // The averages stay in an object of their own here; caDocument() spreads them over the
        // row.
        row["medii"] = std::move(medii);
        row["diferente"] = nullptr;
        out.push_back(std::move(row));
    }
    return out;
}

QString FmBruteProcessor::_calcMentiuni() const
{
    struct _MentiuneEntry {
        qint64 idAn;
        QString anScolar;
        QString mentiuni;
    };
    const QList<int> clase = claseFm();
    QSet<qint64> luate;
    QList<_MentiuneEntry> intrari;
    for (const json::object &r : _istoricImbogatit()) {
        const std::optional<qint64> c = _toInt(jr::member(r, "clasa_fm"));
        // This test stands before the year is marked as taken, so a row outside the level does not
        // use up the year for a row inside it.
        if (!c || !clase.contains(int(*c)))
            continue;
        const std::optional<qint64> an = _toInt(jr::member(r, "anull"));
        if (!an || luate.contains(*an))
            continue;
        luate.insert(*an); // only the first row of a school year counts, even with no mentions
        const QString m = textOf(r, "mentiuni").trimmed();
        if (m.isEmpty() || m == QLatin1String("-"))
            continue;
        const json::value *as = given(r, "an_scolar");
        // Without a school-year text the number in anull is shown in its place.
        intrari.append({*an, as ? jr::text(as) : QString::number(*an), m});
    }
    if (intrari.isEmpty())
        return QStringLiteral("-");
    // Sorted by the year's number, not by the text shown, since the history may come in another
    // order.
    std::stable_sort(intrari.begin(), intrari.end(),
                     [](const _MentiuneEntry &a, const _MentiuneEntry &b) { return a.idAn < b.idAn; });
    QStringList parts;
    // Two entries read like "2019-2020 - premiu : 2020-2021 - transfer".
    for (const _MentiuneEntry &e : intrari)
        parts << e.anScolar + QStringLiteral(" - ") + e.mentiuni;
    return parts.join(QStringLiteral(" : "));
}

QString FmBruteProcessor::_calcDataLocNasterii() const
{
    // Padding to 13 digits makes the fixed positions below valid for shorter numbers, and turns a
    // missing CNP, read as 0, into thirteen zeros.
    const QString c = QString::number(cnp()).rightJustified(13, u'0');
    QString secol;
    // The first digit picks the century. A zero matches no case, so secol stays empty and no date
    // is written.
    switch (c.at(0).unicode()) {
    case '1':
    case '2':
    case '7':
    case '8':
    case '9':
        secol = QStringLiteral("19");
        break;
    case '3':
    case '4':
        secol = QStringLiteral("18");
        break;
    case '5':
    case '6':
        secol = QStringLiteral("20");
        break;
    default:
        break;
    }
    QStringList parts;
    // Digits 2 to 7 hold year, month and day, two each, and are put in reverse order: a CNP
    // starting with 5080315 gives 15.03.2008. The digits are copied as they are, with no calendar
    // check.
    if (!secol.isEmpty())
        parts << c.mid(5, 2) + u'.' + c.mid(3, 2) + u'.' + secol + c.mid(1, 2);
    const QString loc = textOf(datePers(), "locul_nasterii");
    if (!loc.isEmpty())
        parts << loc;
    // Only the parts there are: a sheet without a birth date starts with the place.
    return parts.join(QStringLiteral(", "));
}

// Puts the parts together and changes nothing in the object, so it can be called again with the
// same result. A type error in a step below leaves as an exception, and no partial sheet is
// returned.
json::object FmBruteProcessor::proceseaza() const
{
    const json::object nume = numeAct();
    const json::object pers = datePers();
    const json::object unit = dateUnit();

    json::object master;
    master["cnp"] = cnp();
    // A registry number or date that was not given is sent as null, so it can be told from an
    // empty text.
    master["nr_registru"] = nrRegistru_ ? json::value(*nrRegistru_) : json::value(nullptr);
    master["data_registru"] = dataRegistru_ ? str(*dataRegistru_) : json::value(nullptr);
    master["adeve_matrico"] = str(tipDocument_);
    master["numele_prenumele"] = str(textOf(nume, "nume_prenume"));
    master["unitate"] = str(unitatePj());
    master["nationalitatea"] = str(textOf(pers, "nationalitatea"));
    master["data_si_locul_nasterii"] = str(_calcDataLocNasterii());
    master["tata"] = str(textOf(pers, "tata").trimmed());
    master["mama"] = str(textOf(pers, "mama").trimmed());
    master["director"] = str(textOf(unit, "director"));
    master["secretar"] = str(textOf(unit, "secretar"));
    master["antet"] = str(textOf(unit, "antet"));
    master["minister"] = str(textOf(unit, "minister"));
    master["cif"] = str(textOf(unit, "cif"));
    master["mentiuni"] = str(_calcMentiuni());

    json::object out;
    out["master"] = std::move(master);
    out["pag1"] = _calcPag1();
    out["discipline"] = _calcDiscipline();
    return out;
}

DocumentComplet FmBruteProcessor::caDocument(const json::object &harta, NivelFM nivel)
{
    // Works on a copy, so the caller's map keeps its nested averages.
    json::object stored = harta;
    if (json::value *d = stored.if_contains("discipline"); d && d->is_array()) {
        for (json::value &row : d->as_array()) {
            // Rows that are no objects are left for fromJson() as they are.
            if (!row.is_object())
                continue;
            json::object &o = row.as_object();
            // The value is copied out before the erase, since a reference into the row would not
            // outlive it.
            json::value medii = o.contains("medii") ? o.at("medii") : json::value(nullptr);
            o.erase("medii");
            if (medii.is_object()) {
                // Lifts the averages to the row's own level: a row with ordine 1 and medii holding
                // "5_media_numeric" ends with both as direct members. A medii that is no object is
                // simply removed.
                for (const auto &kv : medii.get_object())
                    o[kv.key()] = kv.value();
            }
        }
    }
    return DocumentComplet::fromJson(stored, nivel);
}
