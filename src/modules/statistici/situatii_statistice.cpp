/*
 * Holds the list of national forms with their chapters and turns the server's reply for a chapter
 * into a table for the screen or rows for a workbook. A chapter's optional keys decide its Kind
 * through kindOf(); the Kind then selects the load key in keyOf(), the drawing in table() and the
 * export in exportRows(). The last two read the same reply separately, so a change in the reply's
 * shape has to be made in both. Missing or mistyped parts of a reply become zeros, empty texts or
 * empty lists instead of errors. workbook() is the last step and knows nothing of chapters.
 */
#include "modules/statistici/situatii_statistice.h"
#include "core/text/safe_file_name.h"

#include "documents/xlsx/xlsx_writer.h"

#include <cmath>

namespace Statistici {

namespace {
// Turns the UTF-8 literals of this file into Qt strings; a null pointer gives a null string, which
// the defaults of SursaTexte rely on.
QString S(const char *utf8) { return QString::fromUtf8(utf8); }

// The five trailing members start empty. A chapter left like this has Kind::None: it has texts and
// sources but no load key and no table.
Cap cap(const char *cod, const char *titlu, QList<Sursa> surse, const char *descriere)
{
    return Cap{S(cod), S(titlu), std::move(surse), S(descriere), {}, {}, {}, {}, {}};
}
// A chapter with one of its optional keys set.
template<QString Cap::*field>
Cap with(Cap c, const char *v)
{
    // The chapter comes in by value and leaves changed, so a call can wrap cap() directly. The
    // member to set is a template argument, which lets the short names below share this one body.
    c.*field = S(v);
    return c;
}
constexpr auto withRaport = &with<&Cap::raport>;
constexpr auto withDim = &with<&Cap::dim>;
constexpr auto withSpecial = &with<&Cap::special>;
constexpr auto withBacDim = &with<&Cap::bacDim>;
constexpr auto withTip = &with<&Cap::tip>;

using enum Sursa;

// Besides being shown, some of these texts steer the code: nivelForm() and tabLabel() read the
// level text, momentForm() the period, and fileName() the codes and title. Rewording one can
// change the keys, tab labels or file names made from it. Each computed chapter here sets exactly
// one optional key.
QList<Form> build()
{
    QList<Form> out;
    out.append(Form{
        S("Sc.4.2"),
        S("Învățământ liceal"),
        S("sfârșitul anului"),
        S("Liceal (ISCED 3)"),
        {
            withRaport(cap("Cap.1", "Elevi după situația școlară", {catalogCorigente},
                           "Pe clase (IX–XIII) + TOTAL: înscriși la început, veniți/transferați, abandon, alte situații, "
                           "promovați, repetenți — fiecare cu „din care feminin”."),
                       "sc42_cap1"),
            withDim(cap("Cap.2", "Elevi (din România) pe etnii", {import400},
                        "Pe etnie (naționalitatea din raportul 400): total + feminin. (Promovați/repetenți pe etnie — ulterior.)"),
                    "nationalitate"),
            withBacDim(cap("Cap.3", "Reușiți la bac pe specializări", {bacDiplome},
                           "Pe specializare: prezentați + reușiți la bac (din importul bac). Promovați/absolvenți (din catalog) — ulterior."),
                       "specializare"),
            withBacDim(cap("Cap.4", "Reușiți la bac pe forme de învățământ", {bacDiplome},
                           "Pe formă de învățământ: prezentați + reușiți la bac (din importul bac). Pe vârste — ulterior."),
                       "forma"),
            withSpecial(cap("Cap.5", "Rezultatele examenului de bacalaureat", {bacDiplome},
                            "Prezentați / reușiți (total + feminin), din care din anul curent. Din importul bac (ambele sesiuni, după contestații)."),
                        "bac_cap5"),
            cap("Cap.6", "Biblioteca școlară", {manual}, "Titluri, volume, colecții electronice. Nu există în catalog."),
            cap("Cap.7", "Utilizarea bibliotecii", {manual}, "Utilizatori, tranzacții, vizite."),
            cap("Cap.8", "Personalul bibliotecii", {manual}, "Pe grupe de vârstă și nivel de instruire."),
        }});
    // Cap.5 here and Cap.2 of the form above both use "nationalitate"; their keys still differ,
    // because the period is part of them: "dim|nationalitate|liceal|inceput" against
    // "dim|nationalitate|liceal|sfarsit".
    out.append(Form{
        S("Sc.4.1"),
        S("Învățământ liceal"),
        S("începutul anului"),
        S("Liceal (ISCED 3)"),
        {
            cap("Cap.1", "Elevi înscriși pe specializări", {import400}, "Pe specializare × clasă (IX–XIII): nr. clase, total, feminin."),
            cap("Cap.2", "Elevi în clasa a IX-a pentru prima oară, pe specializări", {import400}, "Cls. IX prima oară, din care din promoția curentă."),
            withTip(cap("Cap.3", "Elevi pe vârste și clase", {import400}, "Cross-tab vârstă × clasă (IX–XIII), total + feminin. Din raportul 400."),
                    "varste_nivel"),
            cap("Cap.4", "Elevi în clasa a IX-a pentru prima oară, pe vârste", {import400}, "Cls. IX prima oară pe vârste."),
            withDim(cap("Cap.5", "Elevi înscriși după etnie", {import400}, "Naționalitatea din raportul 400."), "nationalitate"),
            withDim(cap("Cap.6", "Elevi înscriși pe limbi de predare", {import400}, "Limba de predare din raportul 400."), "limba_predare"),
            withDim(cap("Cap.7", "Prima limbă modernă", {import400}, "Prima limbă modernă, din raportul 400."), "limba_moderna_1"),
            withDim(cap("Cap.8", "A doua limbă modernă", {import400}, "A doua limbă modernă, din raportul 400."), "limba_moderna_2"),
            cap("Cap.10", "Elevi după numărul limbilor moderne, pe vârste", {import400}, "Pe vârstă."),
            cap("Cap.11", "Personalul pe categorii", {manual}, "Didactic / conducere / auxiliar / administrativ."),
            cap("Cap.12", "Personalul didactic pe grupe de vârstă", {manual}, "Pe grupe de vârstă."),
            cap("Cap.13", "Baza materială", {manual}, "Săli, laboratoare, IT, internet."),
        }});
    out.append(Form{S("Sc.2.2"),
                    S("Învățământ primar și gimnazial"),
                    S("sfârșitul anului"),
                    S("Primar+Gimnazial (ISCED 1+2)"),
                    {
                        withRaport(cap("Cap.1", "Elevi după situația școlară", {catalogCorigente},
                                       "Pe clase (pregătitoare, I–VIII) + TOTAL: înscriși la început, veniți/transferați, abandon, alte situații, "
                                       "promovați, repetenți — fiecare cu „din care feminin”. Același calcul ca la liceal, din catalog."),
                                   "sc22_cap1"),
                        withDim(cap("Cap.2", "Elevi pe etnii", {import400}, "Naționalitatea din raportul 400."), "nationalitate"),
                        cap("—", "Restul capitolelor (personal, bibliotecă etc.)", {manual},
                            "Structură de extras din formularul oficial Sc.2.2 (nu îl am încă)."),
                    }});
    // No chapter of this form has an optional key, so the whole form is descriptive and nothing is
    // loaded for it.
    out.append(Form{S("Sc.2.1"),
                    S("Învățământ primar și gimnazial"),
                    S("începutul anului"),
                    S("Primar+Gimnazial (ISCED 1+2)"),
                    {
                        cap("Cap.1", "Elevi înscriși pe clase", {import400},
                            "Analog Sc.4.1, pe clase I–VIII. Structură exactă de confirmat din formularul oficial Sc.2.1."),
                        cap("—", "Etnie, limbi, personal, bază materială", {import400, manual},
                            "Structură de extras din formularul oficial Sc.2.1 (nu îl am încă)."),
                    }});
    return out;
}

// The class situation's measures: key, on-screen label, export label.
struct Measure {
    // A stem, not a full member name: "_t" and "_f" are added to read the total and the girls'
    // count, so "prom" reads "prom_t" and "prom_f".
    const char *key;
    const char *screen;
    const char *sheet;
};
// The order here is the column order both on the screen and in the workbook, and both loops run
// over this one list, so headings and counts stay aligned. Seven measures with two columns each
// and the class name make 15 columns.
constexpr Measure kMeasures[] = {
    {"inceput", "Înscriși\nla început", "Înscriși la început"},
    {"veniti", "Veniți prin\ntransfer", "Veniți prin transfer"},
    {"transf", "Transferați", "Transferați"},
    {"aband", "Abandon", "Abandon"},
    {"alte", "Alte\nsituații", "Alte situații"},
    {"prom", "Promovați", "Promovați"},
    {"rep", "Repetenți", "Repetenți"},
};

// Shared empty values, so the helpers below can return a reference even when the reply lacks the
// member.
const json::array kNoList;
const json::object kNoMap;

// The reference points into the reply, or at the shared empty list, so the reply must outlive its
// use. A missing or mistyped list simply gives a loop with no turns.
const json::array &listOf(const json::object &o, std::string_view key)
{
    const json::array *a = jr::arrayAt(o, key);
    return a ? *a : kNoList;
}
const json::object &mapOf(const json::object &o, std::string_view key)
{
    const json::object *m = jr::objectAt(o, key);
    return m ? *m : kNoMap;
}
// An array element that is not an object reads as an empty one: its row still appears, with empty
// texts and zeros.
const json::object &asMap(const json::value &v) { return v.is_object() ? v.get_object() : kNoMap; }

std::string joined(std::string_view a, std::string_view b) { return std::string(a) + std::string(b); }

QString num(qint64 n) { return QString::number(n); }

// The flags after the text and the absent second line are bold, pink and centred, in that order.
Cell countCell(qint64 n, bool bold = false) { return Cell{num(n), std::nullopt, bold, false, true}; }
// A girls' count; `dot`: 0 reads "·" (the class situation).
Cell girlsCell(qint64 n, bool bold = false, bool dot = false)
{
    // With dot set, 0 becomes "·" and 5 stays "5"; without it 0 is written as "0".
    return Cell{dot && n == 0 ? QStringLiteral("·") : num(n), std::nullopt, bold, true, true};
}
Cell labelCell(const QString &t, bool bold = false) { return Cell{t, std::nullopt, bold, false, false}; }
Cell pairCell(const json::object &tf, bool bold)
{
    // The total "t" is the cell's text and the girls' count "f" its second line, the one the view
    // asks for through BelowRole.
    return Cell{num(count(tf, "t")), num(count(tf, "f")), bold, false, true};
}
} // namespace

namespace {
struct SursaTexte {
    const char *eticheta = nullptr;
    const char *instructiune = nullptr;
};

SursaTexte texte(Sursa s)
{
    // There is no default case, so a compiler that checks switches can point out a source added
    // without its texts. The return after it gives two null pointers, which S() turns into null
    // strings.
    switch (s) {
    case catalogCorigente:
        return {"Catalog Velatro (după corigențe)", "• Viderad azoror Velatro generat după corigențe (situația școlară)"};
    case import400:
        return {"Import raport 400 (statistici)", "• Importă raportul SIIIR 400 actualizat (butonul „Import raport 400\" de sus)"};
    case bacDiplome:
        return {"Import bac (ambele sesiuni, după contestații)",
                "• Importă rezultatele la bac (butonul „Import bac\"), AMBELE sesiuni (iulie/august), după contestații"};
    case manual:
        return {"Se completează manual", "• Se completează manual (nu există în datele VELATRO)"};
    }
    return {};
}
} // namespace

QString eticheta(Sursa s) { return S(texte(s).eticheta); }

QString instructiune(Sursa s) { return S(texte(s).instructiune); }

const QList<Form> &formulare()
{
    // Built on the first call and kept until the program ends, so references to forms and chapters
    // stay valid, and the form and chapter indexes do not change.
    static const QList<Form> forms = build();
    return forms;
}

QString nivelForm(const Form &f)
{
    // Decided by the start of the level text: "Liceal (ISCED 3)" gives "liceal", anything else,
    // such as "Primar+Gimnazial (ISCED 1+2)", gives "primargimn".
    return f.isced.startsWith(QStringLiteral("Liceal")) ? QStringLiteral("liceal") : QStringLiteral("primargimn");
}

QString momentForm(const Form &f)
{
    // "începutul anului" gives "inceput"; a period without that word, such as "sfârșitul anului",
    // gives "sfarsit". The comparison needs the diacritic and the lower case.
    return f.perioada.contains(S("început")) ? QStringLiteral("inceput") : QStringLiteral("sfarsit");
}

// The code over the first word of the level text: "Sc.4.2" over "Liceal", or "Sc.2.2" over
// "Primar+Gimnazial".
QString tabLabel(const Form &f) { return f.cod + u'\n' + f.isced.section(u' ', 0, 0); }

// The tests run in a fixed order and the first match wins, which would decide for a chapter with
// two keys set. A special or tip value other than the one tested here does not give a kind.
Kind kindOf(const Cap &c)
{
    if (!c.raport.isEmpty())
        return Kind::ClassSituation;
    if (c.special == QLatin1String("bac_cap5"))
        return Kind::BacCap5;
    if (!c.bacDim.isEmpty())
        return Kind::BacDim;
    if (c.tip == QLatin1String("varste_nivel"))
        return Kind::VarsteNivel;
    if (!c.dim.isEmpty())
        return Kind::Dim;
    return Kind::None;
}

QString keyOf(const Form &f, const Cap &c)
{
    switch (kindOf(c)) {
    case Kind::ClassSituation:
        return c.raport;
    case Kind::BacCap5:
        return QStringLiteral("bac_cap5");
    case Kind::BacDim:
        return QStringLiteral("bacdim|") + c.bacDim;
    case Kind::VarsteNivel:
        return QStringLiteral("varste|") + nivelForm(f) + u'|' + momentForm(f);
    case Kind::Dim:
        return QStringLiteral("dim|") + c.dim + u'|' + nivelForm(f) + u'|' + momentForm(f);
    case Kind::None:
        break;
    }
    // An empty key marks a chapter with nothing to load.
    return {};
}

QString fileName(const Form &f, const Cap &c)
{
    // The dots leave the codes only: "Sc.4.2", "Cap.1" and the title give "Sc42_Cap1_Elevi după
    // situația școlară" before the cleaning. The codes are copied first because remove() changes
    // the string it is called on.
    const QString raw = QString(f.cod).remove(u'.') + u'_' + QString(c.cod).remove(u'.') + u'_' + c.titlu;
    // Cut to 80 characters after the cleaning, so the limit applies to the final text; the
    // extension is not part of it.
    return SafeFileName::part(raw, u"_", true).left(80);
}

QString xlsxPath(const QString &chosen)
{
    // "raport" becomes "raport.xlsx" and "raport.XLSX" stays as it is, while "raport.xls" becomes
    // "raport.xls.xlsx", since other endings are kept.
    return chosen.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive) ? chosen : chosen + QStringLiteral(".xlsx");
}

// Reads a count without ever failing: a missing, null or unreadable value is 0, and so is one that
// wholeOf() cannot turn into a whole number. A fraction is cut towards zero, so 12.9 counts as 12.
qint64 count(const json::value *v)
{
    if (!v || v->is_null())
        return 0;
    const std::optional<double> d = jr::numberOpt(v);
    if (!d)
        return 0;
    return jr::wholeOf(std::trunc(*d)).value_or(0);
}

qint64 count(const json::object &o, std::string_view key) { return count(jr::member(o, key)); }

// Gives a text only when "success" is explicitly false and the message is more than spaces. A
// reply without "success" is not a refusal.
std::optional<QString> refusal(const json::object &reply)
{
    if (!jr::isFalse(jr::member(reply, "success")))
        return std::nullopt;
    const QString m = jr::text(reply, "message").trimmed();
    if (m.isEmpty())
        return std::nullopt;
    return m;
}

// Headers and cells are matched by position alone, so both must be appended in the same order.
// Where there are no rows, t.empty holds the words to show instead.
Table table(Kind kind, const json::object &reply)
{
    Table t;
    switch (kind) {
    case Kind::ClassSituation: {
        t.empty = S("Nu sunt date.");
        t.wide = true;
        t.headers.append({S("Clasa"), true, false});
        // Two columns for each measure, T for the total and f for the girls, in the order in which
        // the row loop below adds its cells.
        for (const Measure &m : kMeasures) {
            t.headers.append({S(m.screen) + QStringLiteral("\nT"), true, false});
            t.headers.append({S(m.screen) + QStringLiteral("\nf"), false, true});
        }
        for (const json::value &v : listOf(reply, "randuri")) {
            const json::object &r = asMap(v);
            Row row;
            const std::optional<double> cod = jr::numberOpt(jr::member(r, "cod"));
            // In this reply the total is one of the rows, marked by a "cod" of 1, and it keeps the
            // place the server gave it. A row without a readable "cod" is an ordinary one.
            row.total = cod && *cod == 1;
            row.cells.append(labelCell(jr::text(r, "clasa"), true));
            for (const Measure &m : kMeasures) {
                row.cells.append(countCell(count(r, joined(m.key, "_t")), row.total));
                // The girls' counts stay in normal weight even on the total row, and their zeros
                // are drawn as dots.
                row.cells.append(girlsCell(count(r, joined(m.key, "_f")), false, true));
            }
            t.rows.append(std::move(row));
        }
        break;
    }
    case Kind::Dim: {
        t.empty = S("Nu sunt date importate pe acest nivel.");
        t.headers = {{S("Valoare"), true, false}, {S("Total"), true, false}, {S("din care: F"), true, false}};
        const json::array &rows = listOf(reply, "randuri");
        // Checked before the TOTAL row is added, so an empty list leaves no rows at all instead of
        // a lone line of zeros.
        if (rows.empty())
            break;
        // The total is the server's own figure and is not added up from the rows; if it is
        // missing, the line shows zeros.
        const json::object &tot = mapOf(reply, "total");
        t.rows.append(Row{
            {labelCell(S("TOTAL"), true), countCell(count(tot, "total"), true), girlsCell(count(tot, "feminin"), true)}, true});
        for (const json::value &v : rows) {
            const json::object &r = asMap(v);
            t.rows.append(Row{{labelCell(jr::text(r, "valoare")), countCell(count(r, "total")), girlsCell(count(r, "feminin"))}, false});
        }
        break;
    }
    case Kind::VarsteNivel: {
        t.empty = S("Nu sunt date importate.");
        t.note = S("Sus = total, jos (roz) = din care feminin.");
        t.wide = true;
        t.twoLine = true;
        const json::array &rows = listOf(reply, "randuri");
        // Leaves before the headers are made, so an empty reply gives neither columns nor rows.
        if (rows.empty())
            break;
        t.headers.append({S("Vârstă"), true, false});
        // The columns come from the reply. With "coloane" holding IX and X there are four
        // headings: Vârstă, IX, X and Total. Each row then needs two entries in "celule", in that
        // same order, to fill its four cells, as nothing here checks that the lengths agree.
        for (const json::value &c : listOf(reply, "coloane"))
            t.headers.append({jr::text(&c), true, false});
        t.headers.append({S("Total"), true, false});
        for (const json::value &v : rows) {
            const json::object &r = asMap(v);
            Row row;
            row.cells.append(labelCell(jr::text(r, "varsta") + S(" ani")));
            for (const json::value &c : listOf(r, "celule"))
                row.cells.append(pairCell(asMap(c), false));
            row.cells.append(pairCell(mapOf(r, "total"), true));
            t.rows.append(std::move(row));
        }
        // Put together from "total_col", one entry for each column, and "total_general" for the
        // corner; neither is computed here.
        Row tot;
        tot.total = true;
        tot.cells.append(labelCell(S("TOTAL"), true));
        for (const json::value &c : listOf(reply, "total_col"))
            tot.cells.append(pairCell(asMap(c), true));
        tot.cells.append(pairCell(mapOf(reply, "total_general"), true));
        t.rows.append(std::move(tot));
        break;
    }
    case Kind::BacDim: {
        t.empty = S("Nu sunt date bac importate.");
        t.wide = true;
        t.headers = {{S("Valoare"), true, false},
                     {S("Prez.\nTotal"), true, false},
                     {S("Prez.\nF"), false, true},
                     {S("Reuș.\nTotal"), true, false},
                     {S("Reuș.\nF"), false, true}};
        const json::array &rows = listOf(reply, "randuri");
        if (rows.empty())
            break;
        // The four counts in heading order, shared by the TOTAL line and the rows, since both
        // objects use the same member names.
        auto four = [](const json::object &r, bool bold) {
            return QList<Cell>{countCell(count(r, "prezentati_t"), bold), girlsCell(count(r, "prezentati_f"), bold),
                               countCell(count(r, "reusiti_t"), bold), girlsCell(count(r, "reusiti_f"), bold)};
        };
        t.rows.append(Row{QList<Cell>{labelCell(S("TOTAL"), true)} + four(mapOf(reply, "total"), true), true});
        for (const json::value &v : rows) {
            const json::object &r = asMap(v);
            t.rows.append(Row{QList<Cell>{labelCell(jr::text(r, "valoare"))} + four(r, false), false});
        }
        break;
    }
    case Kind::BacCap5: {
        // There is no list to be empty here: the two rows are always made, and an object missing
        // from the reply shows as zeros.
        t.headers = {{QString(), true, false},
                     {S("Prezentați\nTotal"), true, false},
                     {S("Prez.\nF"), false, true},
                     {S("Reușiți\nTotal"), true, false},
                     {S("Reuș.\nF"), false, true}};
        // The figures come from two objects, one for those who sat the exam and one for those who
        // passed; the names passed in choose between all candidates and those of the current year.
        auto four = [&](std::string_view p, std::string_view r, bool bold) {
            const json::object &pm = mapOf(reply, p), &rm = mapOf(reply, r);
            return QList<Cell>{countCell(count(pm, "total"), bold), girlsCell(count(pm, "feminin"), bold),
                               countCell(count(rm, "total"), bold), girlsCell(count(rm, "feminin"), bold)};
        };
        t.rows.append(Row{QList<Cell>{labelCell(S("TOTAL"), true)} + four("prezentati", "reusiti", true), true});
        t.rows.append(Row{QList<Cell>{labelCell(S("din care: din anul curent"))} + four("prezentati_curent", "reusiti_curent", false),
                          false});
        break;
    }
    case Kind::None:
        break;
    }
    return t;
}

// The first row is the heading and the counts stay numbers, so a zero is written as 0 and not as
// the dot of the screen. Unlike table(), the kinds with a separate total write it even when the
// list of rows is empty. Kind::None gives no rows at all.
ExportRows exportRows(Kind kind, const json::object &reply)
{
    ExportRows out;
    auto texts = [](std::initializer_list<const char *> labels) {
        QList<ExportCell> row;
        for (const char *l : labels)
            row.append(S(l));
        return row;
    };
    switch (kind) {
    case Kind::ClassSituation: {
        QList<ExportCell> head{S("Clasa")};
        for (const Measure &m : kMeasures) {
            // Uses the measure's one-line label, as the screen's label has line breaks in it.
            head.append(S(m.sheet) + QStringLiteral(" (T)"));
            head.append(S(m.sheet) + QStringLiteral(" (f)"));
        }
        out.append(head);
        for (const json::value &v : listOf(reply, "randuri")) {
            const json::object &r = asMap(v);
            QList<ExportCell> row{jr::text(r, "clasa")};
            for (const Measure &m : kMeasures) {
                // Total before girls, as in the heading; the total row is not marked in any way
                // here, it simply follows the reply's order.
                row.append(count(r, joined(m.key, "_t")));
                row.append(count(r, joined(m.key, "_f")));
            }
            out.append(row);
        }
        break;
    }
    case Kind::BacCap5: {
        out.append(texts({"", "Prezentați (T)", "Prezentați (f)", "Reușiți (T)", "Reușiți (f)"}));
        // The second line repeats part of the first, as its label says, so the two must not be
        // added together.
        auto row = [&](const QString &label, std::string_view p, std::string_view r) {
            const json::object &pm = mapOf(reply, p), &rm = mapOf(reply, r);
            return QList<ExportCell>{label, count(pm, "total"), count(pm, "feminin"), count(rm, "total"), count(rm, "feminin")};
        };
        out.append(row(S("TOTAL"), "prezentati", "reusiti"));
        out.append(row(S("din care: din anul curent"), "prezentati_curent", "reusiti_curent"));
        break;
    }
    case Kind::BacDim: {
        out.append(texts({"Valoare", "Prezentați (T)", "Prezentați (f)", "Reușiți (T)", "Reușiți (f)"}));
        auto row = [](const QString &label, const json::object &r) {
            return QList<ExportCell>{label, count(r, "prezentati_t"), count(r, "prezentati_f"), count(r, "reusiti_t"),
                                     count(r, "reusiti_f")};
        };
        // The total goes first, directly under the heading, as on the screen.
        out.append(row(S("TOTAL"), mapOf(reply, "total")));
        for (const json::value &v : listOf(reply, "randuri"))
            out.append(row(jr::text(asMap(v), "valoare"), asMap(v)));
        break;
    }
    case Kind::VarsteNivel: {
        QList<ExportCell> head{S("Vârstă")};
        // The two-line cell of the screen becomes two columns here. With two entries in "coloane"
        // the sheet has 7 columns: the age, two pairs, and the pair of totals, where the screen
        // has 4.
        for (const json::value &c : listOf(reply, "coloane")) {
            head.append(jr::text(&c) + QStringLiteral(" (T)"));
            head.append(jr::text(&c) + QStringLiteral(" (f)"));
        }
        head.append(S("Total (T)"));
        head.append(S("Total (f)"));
        out.append(head);
        // Appends the total and then the girls' count, the order of the "(T)" and "(f)" headings;
        // an empty object still adds two zeros, so the columns after it keep their places.
        auto pair = [](QList<ExportCell> &row, const json::object &tf) {
            row.append(count(tf, "t"));
            row.append(count(tf, "f"));
        };
        for (const json::value &v : listOf(reply, "randuri")) {
            const json::object &r = asMap(v);
            QList<ExportCell> row{jr::text(r, "varsta") + S(" ani")};
            for (const json::value &c : listOf(r, "celule"))
                pair(row, asMap(c));
            pair(row, mapOf(r, "total"));
            out.append(row);
        }
        // Follows the layout of the rows above: the label, one pair for each column, then the
        // grand total's pair.
        QList<ExportCell> tot{S("TOTAL")};
        for (const json::value &c : listOf(reply, "total_col"))
            pair(tot, asMap(c));
        pair(tot, mapOf(reply, "total_general"));
        out.append(tot);
        break;
    }
    case Kind::Dim: {
        out.append(texts({"Valoare", "Total", "din care feminin"}));
        const json::object &tot = mapOf(reply, "total");
        // Three cells to match the three headings; a reply without "total" gives zeros.
        out.append({S("TOTAL"), count(tot, "total"), count(tot, "feminin")});
        for (const json::value &v : listOf(reply, "randuri")) {
            const json::object &r = asMap(v);
            out.append({jr::text(r, "valoare"), count(r, "total"), count(r, "feminin")});
        }
        break;
    }
    case Kind::None:
        break;
    }
    return out;
}

// Writes all the rows to a single sheet and returns the finished file as bytes; saving it is left
// to the caller. Rows and columns count from 0, so the heading lands on the sheet's first row.
// Rows may differ in length, as each is written only as far as it goes.
QByteArray workbook(const ExportRows &rows)
{
    xlsx::Workbook wb;
    xlsx::Sheet &sheet = wb.addSheet(xlsx::Workbook::sheetName(QStringLiteral("Sheet1")));
    for (int r = 0; r < rows.size(); ++r) {
        const QList<ExportCell> &row = rows.at(r);
        for (int c = 0; c < row.size(); ++c) {
            const ExportCell &cell = row.at(c);
            // Counts are written as numbers so that the sheet can calculate with them. The change
            // to double is exact for whole numbers up to 2 to the power of 53.
            if (const auto *i = std::get_if<qint64>(&cell))
                sheet.setNumber(r, c, double(*i));
            else if (const auto *d = std::get_if<double>(&cell))
                sheet.setNumber(r, c, *d);
            else if (const auto *s = std::get_if<QString>(&cell))
                sheet.setText(r, c, *s);
            else
                sheet.setText(r, c, QString());
        }
    }
    return wb.toBytes();
}

} // namespace Statistici
