// The portfolio's widget-free rules; see the header. The kind rules are one
// table: a kind not listed asks for a student and a period, nothing more.
#include "modules/portofoliu/portofoliu_rules.h"
#include "core/text/safe_file_name.h"

#include "core/json/json_read.h"
#include "core/text/natural_order.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace Portofoliu {

// Built on first use and kept for the life of the program, so callers may hold the returned
// reference. The codes are the keys that `scanKindLabel` compares, exactly and with case.
const QList<ScanKind> &scanKinds()
{
    static const QList<ScanKind> k{
        {QStringLiteral("diploma_concurs"), QStringLiteral("Diplomă concurs")},
        {QStringLiteral("atestat_voluntariat"), QStringLiteral("Atestat voluntariat")},
        {QStringLiteral("atestat_limba"), QStringLiteral("Atestat limbă străină")},
        {QStringLiteral("atestat_digital"), QStringLiteral("Atestat competențe digitale")},
        {QStringLiteral("cv_europass"), QStringLiteral("CV Europass (scanat / semnat)")},
        {QStringLiteral("declaratie_anexa2"), QStringLiteral("Declarație Anexa 2 (GDPR + autenticitate)")},
        {QStringLiteral("planificare_calendaristica"), QStringLiteral("Planificare calendaristică")},
        {QStringLiteral("pii"), QStringLiteral("Plan Individualizat de Învățare (PII)")},
        {QStringLiteral("fisa_progres"), QStringLiteral("Fișă progres individual")},
        {QStringLiteral("raport_descriptiv"), QStringLiteral("Raport descriptiv anual")},
        {QStringLiteral("observatii_consolidate"), QStringLiteral("Observații consolidate cadru didactic")},
        {QStringLiteral("observatie_prescolar"), QStringLiteral("Observație individuală preșcolar")},
        {QStringLiteral("pei"), QStringLiteral("Plan Educațional Individualizat (PEI / CES)")},
        {QStringLiteral("proiect_lectie"), QStringLiteral("Proiect de lecție (plan didactic)")},
        {QStringLiteral("plan_remedial"), QStringLiteral("Plan remedial pe disciplină")},
        {QStringLiteral("fise_lucru_diferentiate"), QStringLiteral("Fișe de lucru diferențiate (3 niveluri)")},
        {QStringLiteral("instrumente_evaluare"), QStringLiteral("Instrument evaluare (inițială/formativă/sumativă)")},
        {QStringLiteral("centralizator_examene"), QStringLiteral("Centralizator rezultate examene / concursuri")},
        {QStringLiteral("adeverinta_participare"), QStringLiteral("Adeverință participare (comisii, concursuri)")},
        {QStringLiteral("planificare_extracurriculara"), QStringLiteral("Planificare activitate extracurriculară")},
        {QStringLiteral("raport_program_national"), QStringLiteral("Raport program național (Școala altfel/SDS/...)")},
        {QStringLiteral("promovare_oferta"), QStringLiteral("Promovare ofertă educațională")},
        {QStringLiteral("fisa_psihopedagogica"), QStringLiteral("Fișa psihopedagogică elev")},
        {QStringLiteral("raport_evaluare_ces"), QStringLiteral("Raport evaluare CES")},
        {QStringLiteral("plan_managerial_diriginte"), QStringLiteral("Plan managerial diriginte")},
        {QStringLiteral("raport_final_diriginte"), QStringLiteral("Raport final diriginte")},
        {QStringLiteral("convocare_sedinta_parinti"), QStringLiteral("Convocare ședință părinți + minută")},
        {QStringLiteral("notificare_parinti"), QStringLiteral("Notificare către părinți")},
        {QStringLiteral("orientare"), QStringLiteral("Recomandare orientare școlară (cls VIII)")},
        {QStringLiteral("recomandare_universitate"), QStringLiteral("Recomandare admitere universitate (cls XII)")},
        {QStringLiteral("plan_absenteism"), QStringLiteral("Plan prevenire absenteism (clasă)")},
        {QStringLiteral("plan_consiliere_abandon"), QStringLiteral("Plan consiliere abandon (per elev)")},
        {QStringLiteral("pv_sedinta_parinti"), QStringLiteral("PV ședință cu părinții")},
        {QStringLiteral("evidenta_elevi_sprijin"), QStringLiteral("Evidența elevilor cu nevoi de sprijin")},
        {QStringLiteral("grafic_consultatii_parinti"), QStringLiteral("Grafic consultații săptămânale părinți")},
        {QStringLiteral("informare_regulamente"), QStringLiteral("Document informare regulamente (ROFUIP/ROI)")},
        {QStringLiteral("fisa_observare_lectie"), QStringLiteral("Fișă observare lecție")},
        {QStringLiteral("lista_publicatii"), QStringLiteral("Listă publicații didactice/științifice")},
        {QStringLiteral("fise_activitati_metodice"), QStringLiteral("Fișă activitate metodică (workshop/conferință)")},
        {QStringLiteral("alt_document"), QStringLiteral("Alt document")},
    };
    return k;
}

QString scanKindLabel(const QString &code)
{
    // A linear search over the short list; the first equal code wins.
    for (const ScanKind &k : scanKinds()) {
        if (k.code == code)
            return k.label;
    }
    return {};
}

bool isScanOnly(const QString &code)
{
    // These codes must also stay in `scanKinds`, or a scan-only kind would have no label and no
    // place in the list.
    static const QSet<QString> s{QStringLiteral("diploma_concurs"), QStringLiteral("atestat_voluntariat"),
                                 QStringLiteral("atestat_limba"), QStringLiteral("atestat_digital"),
                                 QStringLiteral("alt_document")};
    return s.contains(code);
}

std::optional<QString> uploadSizeRefusal(qint64 bytes)
{
    // The limit itself is accepted: 2097152 bytes pass, one more is refused.
    if (bytes <= maxUploadBytes)
        return std::nullopt;
    // Divided as floating point to keep the decimals: 2621440 bytes read as "2.50 MB". The "2 MB"
    // in the text is written by hand and must follow `maxUploadBytes`.
    return QStringLiteral("Fișier prea mare (%1 MB). Maxim 2 MB.").arg(QString::number(bytes / 1024.0 / 1024.0, 'f', 2));
}

QString mimeFor(const QString &fileName)
{
    // A camera or scanner often writes ".PDF": the case must not turn a PDF
    // into an image.
    const qsizetype dot = fileName.lastIndexOf(u'.');
    // Only what follows the last dot counts: "fisa.semnata.PDF" gives "pdf". A name without a dot
    // gives an empty extension.
    const QString ext = dot >= 0 ? fileName.mid(dot + 1).toLower() : QString();
    if (ext == u"pdf")
        return QStringLiteral("application/pdf");
    if (ext == u"png")
        return QStringLiteral("image/png");
    // The fallback for everything else, including a name with no extension.
    return QStringLiteral("image/jpeg");
}

const QList<std::pair<QString, QString>> &sortari()
{
    // The first item of each pair is compared literally in `aplicaFiltreSiSortare`; a new entry
    // needs a branch there too, or choosing it leaves the documents in their incoming order.
    static const QList<std::pair<QString, QString>> s{
        {QStringLiteral("data_desc"), QStringLiteral("↓ Data")},
        {QStringLiteral("data_asc"), QStringLiteral("↑ Data")},
        {QStringLiteral("nume_asc"), QStringLiteral("Nume A-Z")},
        {QStringLiteral("clasa_asc"), QStringLiteral("Clasa A-Z")},
    };
    return s;
}

// Works in three passes: filter while reading each sort key once, sort light rows of pointer and
// key, then copy the chosen documents out. The input list is left untouched.
QList<json::object> aplicaFiltreSiSortare(const QList<json::object> &toate, const Filtre &f)
{
    // The search text and the fields are both lowered, so case does not matter; a search of blanks
    // alone becomes empty and filters nothing.
    const QString q = f.cautare.trimmed().toLower();
    struct Row {
        // Points into `toate`, which stays unchanged during the call; the rows must not outlive
        // it.
        const json::object *doc;
        QString key;
    };
    // Stays null for an unknown sort key, which skips the sorting and keeps the input order.
    const char *sortKey = nullptr;
    bool desc = false;
    if (f.sortare == u"data_desc") {
        sortKey = "generat_la";
        desc = true;
    } else if (f.sortare == u"data_asc") {
        sortKey = "generat_la";
    } else if (f.sortare == u"nume_asc") {
        sortKey = "nume_elev";
    } else if (f.sortare == u"clasa_asc") {
        sortKey = "clasa";
    }
    std::vector<Row> rows;
    rows.reserve(size_t(toate.size()));
    for (const json::object &d : toate) {
        // The filters add up: a document must pass every one that is set. One holding an empty
        // string is still set and keeps only documents whose text is empty.
        if (f.tip && jr::text(d, "tip") != *f.tip)
            continue;
        if (f.clasa && jr::text(d, "clasa") != *f.clasa)
            continue;
        if (f.an && jr::text(d, "anul_scolar") != *f.an)
            continue;
        // One hit in the student's name, the CNP or the title is enough; a document is dropped
        // only when all three miss.
        if (!q.isEmpty() && !jr::text(d, "nume_elev").toLower().contains(q)
            && !jr::text(d, "cnp_elev").toLower().contains(q) && !jr::text(d, "titlu").toLower().contains(q))
            continue;
        // The key is read once here rather than at each comparison. Dates too are kept as text and
        // are not parsed.
        rows.push_back({&d, sortKey ? jr::text(d, sortKey) : QString()});
    }
    if (sortKey) {
        // Character codes, not the locale: capitals before small letters;
        // classes by year of study ("a V-a" before "a IX-a"), none first.
        const bool clase = qstrcmp(sortKey, "clasa") == 0;
        const auto compare = [clase](const QString &a, const QString &b) {
            if (!clase)
                return QString::compare(a, b, Qt::CaseSensitive);
            // Gives -1 when only `a` is empty, 1 when only `b` is, 0 when both are, so the
            // documents without a class come first and count as equal to each other.
            if (a.isEmpty() || b.isEmpty())
                return int(b.isEmpty()) - int(a.isEmpty());
            return NaturalOrder::compareClase(a, b);
        };
        // Stable, so documents with equal keys keep their incoming order. Descending flips the
        // test instead of reversing the result, which keeps that order for ties in both
        // directions; documents with an empty date then come last.
        std::stable_sort(rows.begin(), rows.end(), [desc, &compare](const Row &a, const Row &b) {
            const int c = compare(a.key, b.key);
            // Strict comparison is required: answering true for equal keys would break the
            // ordering rules the sort relies on.
            return desc ? c > 0 : c < 0;
        });
    }
    QList<json::object> out;
    out.reserve(qsizetype(rows.size()));
    for (const Row &r : rows)
        out.append(*r.doc);
    return out;
}

QStringList valoriDistincte(const QList<json::object> &docs, const char *key)
{
    // The set answers "already seen" quickly while the list collects the values; the final order
    // comes from the sort alone.
    QSet<QString> seen;
    QStringList out;
    for (const json::object &d : docs) {
        const QString v = jr::text(d, key);
        if (!v.isEmpty() && !seen.contains(v)) {
            seen.insert(v);
            out.append(v);
        }
    }
    // Classes by year of study ("a V-a" before "a IX-a"), the rest in natural order.
    std::sort(out.begin(), out.end(), qstrcmp(key, "clasa") == 0 ? NaturalOrder::lessClase : NaturalOrder::less);
    return out;
}

QString numeFisierStadiu(const std::optional<QString> &numeFisier)
{
    static const QString fallback = QStringLiteral("stadiu_portofoliu.pdf");
    if (!numeFisier)
        return fallback;
    QString n = *numeFisier;
    // Either separator may occur, so the later of the two wins; both searches give -1 when the
    // name has no folder part, and nothing is cut.
    const qsizetype cut = std::max(n.lastIndexOf(u'/'), n.lastIndexOf(u'\\'));
    if (cut >= 0)
        n = n.mid(cut + 1);
    // The extension comes off in any case before the cleaning and is added back at the end, so the
    // dot is not cleaned away with the other characters: "docs/Stadiu 2025.PDF" becomes "Stadiu
    // 2025", then "Stadiu_2025.pdf".
    if (n.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        n.chop(4);
    n = SafeFileName::part(n, u"_-", true);
    // A name made only of separators would read as nothing.
    if (n.isEmpty() || n == u"_")
        return fallback;
    return n + QStringLiteral(".pdf");
}

QString anulScolar(const QDate &zi)
{
    const int y = zi.year();
    // September opens a new school year: 1 September 2025 gives "2025-2026", and so does 31 August
    // 2026, through the second branch with y - 1 = 2025.
    return zi.month() >= 9 ? QStringLiteral("%1-%2").arg(y).arg(y + 1) : QStringLiteral("%1-%2").arg(y - 1).arg(y);
}

const QStringList &tipuriDiriginte()
{
    // These codes are also used in `scanKinds` and, for some, in `regulaTip`; a renamed code must
    // change in each place.
    static const QStringList t{QStringLiteral("plan_managerial_diriginte"),
                               QStringLiteral("raport_final_diriginte"),
                               QStringLiteral("convocare_sedinta_parinti"),
                               QStringLiteral("notificare_parinti"),
                               QStringLiteral("orientare"),
                               QStringLiteral("recomandare_universitate"),
                               QStringLiteral("plan_absenteism"),
                               QStringLiteral("plan_consiliere_abandon"),
                               QStringLiteral("pv_sedinta_parinti"),
                               QStringLiteral("evidenta_elevi_sprijin"),
                               QStringLiteral("grafic_consultatii_parinti"),
                               QStringLiteral("informare_regulamente")};
    return t;
}

bool esteTipDiriginte(const QString &tip) { return tipuriDiriginte().contains(tip); }

// Produces a key for comparing class names, not a text to show. Roman and Arabic numerals are not
// converted into each other, so "IX B" and "9 B" give different keys.
QString normalizeazaClasa(const QString &nume)
{
    const QString s = nume.trimmed().toUpper();
    // Takes a whole-word level, skips blanks, hyphens and the ordinal "A", then needs one final
    // letter. "a IX-a B" is raised to "A IX-A B" and yields "IX" and "B". In "IX A" the skipped
    // part first swallows the "A" and gives it back, since the last group must have a letter.
    static const QRegularExpression re(QStringLiteral("\\b([IVX]+|[0-9]+)\\b[\\s\\-A]*([A-Z])\\s*$"));
    const QRegularExpressionMatch m = re.match(s);
    if (m.hasMatch())
        return m.captured(1) + m.captured(2);
    // Names that do not fit lose everything but capitals and digits: "IXB" has no word boundary
    // after "IX", so it lands here and stays "IXB", equal to the key of "IX B".
    static const QRegularExpression other(QStringLiteral("[^A-Z0-9]"));
    QString out = s;
    out.remove(other);
    return out;
}

QList<qint64> niveluriAplicabile(const QString &claseAplicabile)
{
    // The position gives the level, index plus one, so the order of this list must not change.
    static const QStringList roman{QStringLiteral("I"),   QStringLiteral("II"),   QStringLiteral("III"),
                                   QStringLiteral("IV"),  QStringLiteral("V"),    QStringLiteral("VI"),
                                   QStringLiteral("VII"), QStringLiteral("VIII"), QStringLiteral("IX"),
                                   QStringLiteral("X"),   QStringLiteral("XI"),   QStringLiteral("XII")};
    QList<qint64> out;
    // The same empty list also comes back when no item is a known level, so a caller has to test
    // for "all" itself, as `filtrareClase` does.
    if (claseAplicabile == u"all")
        return out;
    for (const QString &part : claseAplicabile.split(u',')) {
        // Each item is trimmed and matched whole and with case: "V, VI,X" gives 5, 6, 10, while
        // "v" is dropped. Repeated levels are kept once.
        const qsizetype i = roman.indexOf(part.trimmed());
        if (i >= 0 && !out.contains(i + 1))
            out.append(i + 1);
    }
    return out;
}

// Two narrowings in turn, by level and then by the class master's class; the order of the
// teacher's classes is kept.
QList<ClassRoom> filtrareClase(const QList<ClassRoom> &clase, const QString &claseAplicabile, const std::optional<QString> &clasaDiriginte)
{
    QList<ClassRoom> out = clase;
    // Tested before the levels are read, because "all" gives no levels and would otherwise remove
    // every class.
    if (claseAplicabile != u"all") {
        const QList<qint64> niveluri = niveluriAplicabile(claseAplicabile);
        out.clear();
        for (const ClassRoom &c : clase) {
            // A class without a number counts as 0, which is never among the levels 1 to 12, so it
            // passes only under "all".
            if (niveluri.contains(c.numarClasa.value_or(0)))
                out.append(c);
        }
    }
    // A missing or blank class master's class means no second narrowing, not an empty result.
    if (clasaDiriginte && !clasaDiriginte->trimmed().isEmpty()) {
        // Level and letter must both be the class master's: a suffix match
        // would take "IX B" for "X B" and "XII B" for "II B".
        const QString tinta = normalizeazaClasa(*clasaDiriginte);
        // Drawn from `out`, not from `clase`: if the class master's class is outside the
        // applicable levels, the result is empty.
        QList<ClassRoom> doar;
        for (const ClassRoom &c : out) {
            if (normalizeazaClasa(c.numeClasa) == tinta)
                doar.append(c);
        }
        out = doar;
    }
    return out;
}

RegulaTip regulaTip(const QString &tip)
{
    // Each row lists what differs from a kind about one student with a period.
    static const QHash<QString, RegulaTip> rows = [] {
        // Filled once, at the first call. One `r` is reused, and `insert` stores a copy; `r = {}`
        // restores the defaults between groups, without which a flag would leak into the next
        // kinds.
        QHash<QString, RegulaTip> h;
        RegulaTip r;
        r.disciplina = true;
        r.categoriePii = true;
        h.insert(QStringLiteral("pii"), r);
        r = {};
        r.disciplina = true;
        for (const char *k : {"fisa_progres", "observatii_consolidate", "raport_descriptiv"})
            h.insert(QString::fromLatin1(k), r);
        r = {};
        r.elev = false;
        r.disciplina = true;
        r.perioada = false;
        r.temaActivitate = true;
        r.cadruObservat = true;
        h.insert(QStringLiteral("fisa_observare_lectie"), r);
        r = {};
        r.perioada = false;
        h.insert(QStringLiteral("observatie_prescolar"), r);
        r = {};
        r.gardner = true;
        h.insert(QStringLiteral("orientare"), r);
        h.insert(QStringLiteral("recomandare_universitate"), r);
        r = {};
        r.ces = true;
        h.insert(QStringLiteral("pei"), r);
        h.insert(QStringLiteral("raport_evaluare_ces"), r);
        r = {};
        r.elev = false;
        r.perioada = false;
        r.temaActivitate = true;
        h.insert(QStringLiteral("plan_managerial_diriginte"), r);
        // No reset before this on purpose of the shared flags: the row keeps no student, no period
        // and the activity theme from the one above, and differs only in having no context field.
        r.context = false;
        h.insert(QStringLiteral("convocare_sedinta_parinti"), r);
        r = {};
        r.elev = false;
        r.perioada = false;
        r.temaActivitate = true;
        r.dataActivitate = true;
        h.insert(QStringLiteral("adeverinta_participare"), r);
        r = {};
        r.elev = false;
        r.perioada = false;
        h.insert(QStringLiteral("raport_final_diriginte"), r);
        r = {};
        r.perioada = false;
        r.contextObligatoriu = true;
        h.insert(QStringLiteral("notificare_parinti"), r);
        return h;
    }();
    // An unlisted kind, even a mistyped code, gets the defaults: a student, a period and an
    // optional context.
    return rows.value(tip, RegulaTip{});
}

// Derives the wizard's path from the rule: "pii" passes all four steps, "raport_final_diriginte"
// only Clasa and Confirmare, "notificare_parinti" skips DisciplinaPerioada.
QList<Pas> pasi(const QString &tip)
{
    const RegulaTip r = regulaTip(tip);
    QList<Pas> out{Pas::Clasa};
    if (r.disciplina || r.perioada)
        out.append(Pas::DisciplinaPerioada);
    // `cadruObservat` and `dataActivitate` are not tested here; the rows that set them also set
    // `temaActivitate`, which brings the step in. A new row with one of them alone would get no
    // Detalii step.
    if (r.categoriePii || r.contextObligatoriu || r.gardner || r.ces || r.temaActivitate)
        out.append(Pas::Detalii);
    out.append(Pas::Confirmare);
    return out;
}

bool esteTipLung(const QString &tip)
{
    // The same five codes as `PortofoliuApiService::tipuriLungi`, which sets the 300 s limit; the
    // two lists must change together, or this answer and the real wait would differ.
    static const QSet<QString> s{QStringLiteral("proiect_lectie"), QStringLiteral("planificare_calendaristica"),
                                 QStringLiteral("plan_absenteism"), QStringLiteral("plan_consiliere_abandon"),
                                 QStringLiteral("centralizator_examene")};
    return s.contains(tip);
}

} // namespace Portofoliu
