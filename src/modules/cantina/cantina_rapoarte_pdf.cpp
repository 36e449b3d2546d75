// Layout of the canteen report PDFs (see the header).
#include "modules/cantina/cantina_rapoarte_pdf.h"

#include "core/json/json_read.h"
#include "core/text/format_ro.h"
#include "documents/pdf/pdf_document.h"
#include "modules/cantina/cantina_facturi.h"
#include "modules/cantina/cantina_valori.h"

#include <algorithm>
#include <functional>

namespace {

using pdf::Align;

const QColor kHeadFill{0xE0, 0xE0, 0xE0};
const QColor kTotalFill{0xEE, 0xEE, 0xEE};
// In points: 72 to the inch and 2.54 cm to the inch, so 144 / 2.54 is about 56.7.
constexpr qreal kMargin = 72.0 * 2 / 2.54; // 2 cm
const QString kDots = QStringLiteral("....................");

QString _b(const json::object &o, std::string_view key) { return Cantina::baniServer(o, key); }
QString _b(Cantina::Bani v) { return Cantina::textBani(v); }

// Running sums of the amounts as the rows print them (whole bani): the sums
// carried over a page and the registers' totals agree with the rows to the
// ban. sum(k) is the total of the first k.
class Sume {
public:
    // Each call appends a running total: adding 500 and then 250 leaves {0, 500, 750}, so sum(1)
    // is 500 and sum(2) is 750.
    void add(Cantina::Bani b) { prefix_.push_back(prefix_.back() + b); }
    // A printed amount; an empty cell adds nothing.
    void add(const QString &tiparit) { add(Cantina::baniTastati(tiparit).value_or(0)); }
    // Clamped because the count comes from table rows, and the closing totals row is one too: with
    // two amounts, sum(3) still gives the full total instead of reading past the end.
    Cantina::Bani sum(size_t k) const { return prefix_[std::min(k, prefix_.size() - 1)]; }
    Cantina::Bani total() const { return prefix_.back(); }

private:
    // The leading 0 is the sum of no rows. It also keeps the vector from ever being empty, which
    // back() and size() - 1 rely on.
    std::vector<Cantina::Bani> prefix_{0};
};
QString _ro(const json::object &o, std::string_view key) { return Cantina::fmtRo(jr::text(o, key)); }
// An amount that cannot be read counts as 0. The registers that use this print the same value they
// add, so the cell and the sums still agree.
Cantina::Bani num(const json::object &o, std::string_view key) { return Cantina::sumaBani(o, key).value_or(0); }

pdf::TableCell _cell(const QString &text, Align a = Align::Left, bool bold = false)
{
    // An empty cell needs no paragraph: a long book has thousands of them.
    if (text.isEmpty())
        return {};
    return pdf::cell(text, pdf::style(8.5, bold), a);
}

// `title` holds UTF-8 bytes, decoded by table() with fromUtf8 so that the Romanian letters
// survive. `width` is a share, not a length.
struct Col {
    const char *title;
    Align align;
    qreal width;
};

// A report table: relative widths, the header row once on #E0E0E0, a 0.5 pt
// grid on every edge, rows kept whole.
std::shared_ptr<pdf::Table> table(std::initializer_list<Col> cols)
{
    auto t = std::make_shared<pdf::Table>();
    pdf::TableRow head;
    for (const Col &c : cols) {
        // Only the proportions matter: with shares 0.7, 4.0, 1.5 and 2.0, which add up to 8.2, the
        // second column takes about 49% of the width.
        t->columns.push_back(pdf::Column::share(c.width));
        head.cells.push_back(_cell(QString::fromUtf8(c.title), c.align, true));
    }
    t->header.push_back(std::move(head));
    t->style.padding = QMarginsF(4, 2.5, 4, 2.5);
    t->style.grid(pdf::Stroke::solid(0.5, Qt::black));
    t->style.headerBackground = kHeadFill;
    // The header row again on every page the table goes on to.
    t->repeatHeader = true;
    t->splitRows = false;
    return t;
}

// Serves both the closing row of a register and the two carried rows, so sums look alike wherever
// they stand.
pdf::TableRow totals(std::vector<pdf::TableCell> cells)
{
    pdf::TableRow r;
    r.cells = std::move(cells);
    r.background = kTotalFill;
    return r;
}

// The rows that carry a register's sums over a page break: "De transportat"
// closes a page, "Transport" opens the next one. The label spans the first
// `span` columns; `sume(rows)` gives the amounts of the columns after it for
// the first `rows` rows of the table.
void transport(pdf::Table &t, int span, std::function<QStringList(size_t rows)> sume)
{
    // Two steps: `row` fixes the label and returns the function that builds the row for a given
    // count. The table keeps that function after this call has returned, so `span` and `sume` are
    // captured by copy; references to these parameters would dangle.
    auto row = [span, sume](const QString &label) {
        return [span, sume, label](size_t rows) {
            pdf::TableCell c = _cell(label, Align::Left, true);
            // The span plus the number of amounts must equal the table's columns: 3 + 3 for the
            // cash book, 4 + 3 for the invoices, 5 + 1 for the bank.
            c.span = span;
            std::vector<pdf::TableCell> cells{c};
            for (const QString &v : sume(rows))
                cells.push_back(_cell(v, Align::Right, true));
            return totals(std::move(cells));
        };
    };
    t.carryOut = row(QStringLiteral("De transportat"));
    t.carryIn = row(QStringLiteral("Transport"));
}

std::shared_ptr<pdf::Paragraph> centred(const QString &text, const pdf::TextStyle &s)
{
    return pdf::text(text, s, Align::Center);
}

// The unit's name, its address with the fiscal code, its contacts, the title.
void antetSus(std::vector<pdf::BlockPtr> &body, const json::object &a, const QString &titlu)
{
    body.push_back(centred(jr::text(a, "denumire"), pdf::style(11, true)));
    const QString adresa = jr::text(a, "adresa");
    // The fiscal code shares the address line, so without an address neither is printed.
    if (!adresa.isEmpty()) {
        QString line = adresa;
        if (const QString cif = jr::text(a, "cif"); !cif.isEmpty())
            line += QStringLiteral(" · CUI ") + cif;
        body.push_back(centred(line, pdf::style(9)));
    }
    QStringList contact;
    // Collected first and joined after, so a unit with only a phone or only an email gets no stray
    // separator, and one with neither gets no line.
    for (const char *k : {"telefon", "email"}) {
        if (const QString v = jr::text(a, k); !v.isEmpty())
            contact << v;
    }
    if (!contact.isEmpty())
        body.push_back(centred(contact.join(QStringLiteral(" · ")), pdf::style(9)));
    body.push_back(pdf::spacer(8));
    body.push_back(centred(titlu, pdf::style(15, true)));
}

// For the registers, which cover a period. The payer report has none and calls antetSus directly.
void _antet(std::vector<pdf::BlockPtr> &body, const json::object &a, const QString &titlu, const QString &deLa, const QString &panaLa)
{
    antetSus(body, a, titlu);
    body.push_back(centred(QStringLiteral("Perioada: ") + Cantina::fmtRo(deLa) + QStringLiteral(" – ") + Cantina::fmtRo(panaLa),
                           pdf::style(9)));
    body.push_back(pdf::spacer(10));
}

pdf::BlockPtr semnatura(const QString &rol, const QString &nume)
{
    // Without a name the dotted line is printed in its place, to be filled in by hand. The spacer
    // leaves room for the signature.
    return pdf::stack({centred(rol, pdf::style(9)), pdf::spacer(18), centred(nume.isEmpty() ? kDots : nume, pdf::style(9))},
                      0, pdf::Cross::Center);
}

// The left signer is never named. The right one is the director where the caller passes it, and
// dots when that text is empty; the cash book passes no name, so both sides stay dotted.
void _semnaturi(std::vector<pdf::BlockPtr> &body, const QString &stanga, const QString &dreapta,
                const QString &numeDreapta = QString())
{
    body.push_back(pdf::spacer(24));
    auto r = pdf::row({{semnatura(stanga, QString())}, {semnatura(dreapta, numeDreapta)}}, pdf::Spread::SpaceBetween);
    // Keeps the role, the gap and the name on one page; a break between them would leave a
    // signature line without its role.
    r->keepTogether = true;
    body.push_back(r);
}

// The last step of each report. `body` is taken by value and moved on, so callers hand theirs over
// and must not use it afterwards.
QByteArray scrie(const QString &titlu, std::vector<pdf::BlockPtr> body)
{
    pdf::Document doc;
    doc.title = titlu;
    // `s` refers to the section inside `doc`, so filling it fills the document; this has to be
    // done before toPdf().
    pdf::Section &s = doc.addSection(pdf::PageSetup::a4Portrait(kMargin));
    s.footer = pdf::pageNumberFooter(pdf::style(8));
    s.body = std::move(body);
    return doc.toPdf();
}

// Returns a reference into `o`, which must outlive its use. When the key holds no array, the
// static empty one stands in, so callers can loop without a test and the report simply has no
// rows.
const json::array &lista(const json::object &o, std::string_view key)
{
    static const json::array gol;
    const json::array *a = jr::arrayAt(o, key);
    return a ? *a : gol;
}

} // namespace

json::object CantinaRapoartePdf::antet(const json::object &antetServer, const json::object &setari)
{
    // The server's text wins and the supplier setting is read only when that is empty. With no
    // `cif` from the server, `furnizor_cui` is printed; a null `rezerva` means there is no setting
    // to fall back on and the text stays empty.
    auto cu = [&](const char *k, const char *rezerva) {
        QString v = jr::text(antetServer, k);
        if (v.isEmpty() && rezerva)
            v = jr::text(setari, rezerva);
        return jr::toJson(v);
    };
    // All six keys are present whatever came in, under the names that antetSus and the signature
    // blocks read.
    return json::object{{"denumire", cu("denumire", "furnizor_denumire")},
                        {"adresa", cu("adresa", "furnizor_adresa")},
                        {"cif", cu("cif", "furnizor_cui")},
                        {"telefon", cu("telefon", nullptr)},
                        {"email", cu("email", nullptr)},
                        {"director", cu("director", nullptr)}};
}

QByteArray CantinaRapoartePdf::registruCasa(const json::object &antet, const QString &deLa, const QString &panaLa,
                                            const json::object &registru)
{
    const QString titlu = QStringLiteral("REGISTRU DE CASĂ (cod 14-4-7A)");
    std::vector<pdf::BlockPtr> body;
    _antet(body, antet, titlu, deLa, panaLa);
    auto t = table({{"Nr. crt", Align::Center, 0.8},
                    {"Nr. act casă", Align::Center, 1.2},
                    {"Explicații", Align::Left, 4.0},
                    {"Încasări", Align::Right, 1.3},
                    {"Plăți", Align::Right, 1.3},
                    {"Sold", Align::Right, 1.3}});
    // The opening balance is a table row of its own, without a number. It shifts the movements by
    // one against the table's row count, which the carried sums below must undo.
    t->rows.push_back({{_cell({}), _cell({}), _cell(QStringLiteral("Report sold ziua precedentă"), Align::Left, true),
                        _cell({}), _cell({}), _cell(_b(registru, "sold_initial"), Align::Right, true)},
                       {}});
    // What a page carries: the cash received and paid out on the pages so
    // far and the balance after their last movement, as the server gave it.
    Sume incasari, plati;
    // Starts with the opening balance, so index k is the balance after k movements, the same
    // indexing as Sume::sum(k).
    QStringList solduri{_b(registru, "sold_initial")};
    int nr = 0;
    for (const json::value &v : lista(registru, "miscari")) {
        // An entry that is not an object is read as an empty one, because as_object() would throw
        // on it. Being static, it also lets `m` be a plain reference in both cases, without
        // copying the movement.
        static const json::object gol;
        const json::object &m = v.is_object() ? v.as_object() : gol;
        // Any `tip` other than "incasare" goes to the payments column.
        const bool incasare = jr::text(m, "tip") == QLatin1String("incasare");
        const std::optional<QString> descriere = jr::textOpt(m, "descriere");
        const QString explicatie = _ro(m, "data") + QStringLiteral(" — ")
                                   + descriere.value_or(incasare ? QStringLiteral("Încasare") : QStringLiteral("Plată"));
        const QString suma = _b(m, "suma");
        // Both sums get an entry for each movement, the one that does not apply as an empty text
        // worth 0. This keeps them in step with `solduri`; adding only to the matching one would
        // make index k mean different movements.
        incasari.add(incasare ? suma : QString());
        plati.add(incasare ? QString() : suma);
        // Must come before the row is built, which prints solduri.last().
        solduri << _b(m, "sold");
        t->rows.push_back({{_cell(QString::number(++nr), Align::Center), _cell(jr::text(m, "document"), Align::Center),
                            _cell(explicatie), _cell(incasare ? suma : QString(), Align::Right),
                            _cell(incasare ? QString() : suma, Align::Right), _cell(solduri.last(), Align::Right)},
                           {}});
    }
    // The opening row comes first: `rows` table rows hold rows - 1 movements.
    transport(*t, 3, [incasari, plati, solduri](size_t rows) {
        // With 5 movements, 1 row gives k = 0 (nothing moved, opening balance), 3 rows give k = 2,
        // and 7 rows, the totals row included, are capped at 5. The test for 0 stops the unsigned
        // subtraction from wrapping, and the cap is needed because solduri.at() does not clamp as
        // Sume::sum does.
        const size_t k = std::min<size_t>(rows > 0 ? rows - 1 : 0, size_t(solduri.size() - 1));
        return QStringList{_b(incasari.sum(k)), _b(plati.sum(k)), solduri.at(qsizetype(k))};
    });
    // The closing figures are the server's own totals, not sums made here; only the carried rows
    // are added up from the printed amounts.
    t->rows.push_back(totals({_cell({}), _cell({}), _cell(QStringLiteral("TOTAL / Sold final"), Align::Left, true),
                              _cell(_b(registru, "total_incasari"), Align::Right, true),
                              _cell(_b(registru, "total_plati"), Align::Right, true),
                              _cell(_b(registru, "sold_final"), Align::Right, true)}));
    body.push_back(t);
    _semnaturi(body, QStringLiteral("Casier,"), QStringLiteral("Compartiment financiar-contabil,"));
    return scrie(titlu, std::move(body));
}

QByteArray CantinaRapoartePdf::registruFacturi(const json::object &antet, const QString &deLa, const QString &panaLa,
                                               const json::array &facturi)
{
    const QString titlu = QStringLiteral("REGISTRU FACTURI ȘI ÎNCASĂRI");
    std::vector<pdf::BlockPtr> body;
    _antet(body, antet, titlu, deLa, panaLa);
    auto t = table({{"Nr. crt", Align::Center, 0.7},
                    {"Serie/Nr", Align::Left, 1.3},
                    {"Data", Align::Center, 1.1},
                    {"Client", Align::Left, 3.0},
                    {"Total", Align::Right, 1.2},
                    {"Încasat", Align::Right, 1.2},
                    {"Rest", Align::Right, 1.2}});
    // A copy, because the invoices are sorted afterwards and the input is const.
    QList<json::object> emise;
    for (const json::value &v : facturi) {
        // Only invoices with the state "emisa" are listed, and so only they count in the sums and
        // the numbering.
        if (v.is_object() && jr::text(v.as_object(), "stare") == QLatin1String("emisa"))
            emise << v.as_object();
    }
    // In the order of their numbers, as a register reads.
    Cantina::ordoneazaFacturi(emise);
    // Filled after the sorting: sum(k) has to cover the first k invoices as printed, so sorting
    // later would carry wrong amounts over a page.
    Sume sTotal, sIncasat, sRest;
    int nr = 0;
    for (const json::object &f : emise) {
        const Cantina::Bani total = num(f, "total");
        const Cantina::Bani incasat = num(f, "incasat");
        // The server's remainder is used when it can be read. Otherwise it is worked out in whole
        // bani: 12000 less 5000 collected leaves 7000.
        const Cantina::Bani rest = Cantina::sumaBani(f, "rest").value_or(total - incasat);
        const QString cells[] = {_b(total), _b(incasat), _b(rest)};
        sTotal.add(total);
        sIncasat.add(incasat);
        sRest.add(rest);
        t->rows.push_back({{_cell(QString::number(++nr), Align::Center), _cell(jr::text(f, "serie") + u' ' + jr::text(f, "numar")),
                            _cell(_ro(f, "data_factura"), Align::Center),
                            _cell(jr::textOpt(f, "client_denumire").value_or(QStringLiteral("—"))),
                            _cell(cells[0], Align::Right), _cell(cells[1], Align::Right), _cell(cells[2], Align::Right)},
                           {}});
    }
    // The lambda copies the sums as they stand now, so this call must follow the loop; placed
    // earlier it would carry zeros. There is no opening row here, so `rows` is the number of
    // invoices and needs no shift.
    transport(*t, 4, [sTotal, sIncasat, sRest](size_t rows) {
        return QStringList{_b(sTotal.sum(rows)), _b(sIncasat.sum(rows)), _b(sRest.sum(rows))};
    });
    t->rows.push_back(totals({_cell({}), _cell(QStringLiteral("TOTAL"), Align::Left, true), _cell({}), _cell({}),
                              _cell(_b(sTotal.total()), Align::Right, true), _cell(_b(sIncasat.total()), Align::Right, true),
                              _cell(_b(sRest.total()), Align::Right, true)}));
    body.push_back(t);
    _semnaturi(body, QStringLiteral("Contabil,"), QStringLiteral("Director,"), jr::text(antet, "director"));
    return scrie(titlu, std::move(body));
}

QByteArray CantinaRapoartePdf::registruBanca(const json::object &antet, const QString &deLa, const QString &panaLa,
                                             const json::array &incasari)
{
    const QString titlu = QStringLiteral("REGISTRU ÎNCASĂRI PRIN BANCĂ");
    std::vector<pdf::BlockPtr> body;
    _antet(body, antet, titlu, deLa, panaLa);
    auto t = table({{"Nr. crt", Align::Center, 0.7},
                    {"Data", Align::Center, 1.1},
                    {"Client", Align::Left, 3.0},
                    {"Document (OP/extras)", Align::Left, 2.0},
                    {"Factură", Align::Left, 1.3},
                    {"Sumă", Align::Right, 1.3}});
    Sume sSuma;
    int nr = 0;
    // Unlike the invoice register, this one filters and sorts nothing: each entry becomes a row,
    // in the order received.
    for (const json::value &v : incasari) {
        static const json::object gol;
        const json::object &i = v.is_object() ? v.as_object() : gol;
        const Cantina::Bani suma = num(i, "suma");
        sSuma.add(suma);
        const std::optional<QString> serie = jr::textOpt(i, "f_serie");
        const std::optional<QString> numar = jr::textOpt(i, "f_numar");
        // The invoice is named only when both its series and its number are there; half a
        // reference is left as an empty cell.
        const QString factura = serie && numar ? *serie + u' ' + *numar : QString();
        t->rows.push_back({{_cell(QString::number(++nr), Align::Center), _cell(_ro(i, "data"), Align::Center),
                            _cell(jr::textOpt(i, "client_denumire").value_or(QStringLiteral("—"))),
                            _cell(jr::text(i, "doc_extern")), _cell(factura), _cell(_b(suma), Align::Right)},
                           {}});
    }
    transport(*t, 5, [sSuma](size_t rows) { return QStringList{_b(sSuma.sum(rows))}; });
    t->rows.push_back(totals({_cell({}), _cell({}), _cell(QStringLiteral("TOTAL"), Align::Left, true), _cell({}),
                              _cell({}), _cell(_b(sSuma.total()), Align::Right, true)}));
    body.push_back(t);
    _semnaturi(body, QStringLiteral("Contabil,"), QStringLiteral("Director,"), jr::text(antet, "director"));
    return scrie(titlu, std::move(body));
}

QByteArray CantinaRapoartePdf::clientiElevi(const json::object &antet, const json::object &raport)
{
    const QString titlu = QStringLiteral("SITUAȚIA ELEVILOR PE PLĂTITORI (CLIENȚI)");
    std::vector<pdf::BlockPtr> body;
    antetSus(body, antet, titlu);
    const json::array &clienti = lista(raport, "clienti");
    // Without `total_clienti` the length of the list is printed. A missing `total_elevi` is not
    // added up from the payers; it shows as a dash.
    const QString nrClienti = jr::text(raport, "total_clienti", QString::number(clienti.size()));
    const QString nrElevi = jr::text(raport, "total_elevi", QStringLiteral("—"));
    body.push_back(centred(FormatRo::count(nrClienti, QStringLiteral("client"), QStringLiteral("clienți")) + QStringLiteral(" · ")
                               + FormatRo::count(nrElevi, QStringLiteral("elev"), QStringLiteral("elevi")),
                           pdf::style(9)));
    body.push_back(pdf::spacer(10));
    // The loop below then adds nothing, and the page still ends with the signatures.
    if (clienti.empty())
        body.push_back(pdf::text(QStringLiteral("Nu există clienți cu elevi asociați."), pdf::style(10)));
    int nr = 0;
    for (const json::value &v : clienti) {
        static const json::object gol;
        const json::object &c = v.is_object() ? v.as_object() : gol;
        const json::array &elevi = lista(c, "elevi");
        // Payers are numbered through the whole report, while `k` below starts again at 1 for each
        // payer's students. A type other than "PJ" shows as PF, the same rule as in
        // Cantina::tipClient.
        QString cap = QString::number(++nr) + QStringLiteral(". [")
                      + (jr::text(c, "tip") == QLatin1String("PJ") ? QStringLiteral("PJ") : QStringLiteral("PF"))
                      + QStringLiteral("] ") + jr::text(c, "nume_afisat");
        if (const QString id = jr::text(c, "identificator"); !id.isEmpty())
            cap += QStringLiteral("  ·  ") + id;
        cap += QStringLiteral("  (") + FormatRo::count(qint64(elevi.size()), QStringLiteral("elev"), QStringLiteral("elevi")) + u')';
        body.push_back(pdf::spacer(8));
        auto heading = pdf::text(cap, pdf::style(10.5, true));
        heading->keepWithNext = true;
        body.push_back(heading);
        auto gap = std::make_shared<pdf::Spacer>();
        gap->height = 3;
        // The gap needs the flag as well as the heading: the heading holds on to the gap and the
        // gap to the table. Without it a page could end with a payer's name and start the next
        // with the students.
        gap->keepWithNext = true;
        body.push_back(gap);
        auto t = table({{"Nr.", Align::Center, 0.7}, {"Elev", Align::Left, 4.0}, {"Clasa", Align::Center, 1.5}, {"CNP", Align::Center, 2.0}});
        int k = 0;
        for (const json::value &ev : elevi) {
            const json::object &e = ev.is_object() ? ev.as_object() : gol;
            t->rows.push_back({{_cell(QString::number(++k), Align::Center), _cell(jr::text(e, "elev_nume")),
                                _cell(jr::text(e, "elev_clasa"), Align::Center), _cell(jr::text(e, "elev_cnp"), Align::Center)},
                               {}});
        }
        // A payer without students gets one row that says so, in place of a table that is only a
        // header. It fills all four cells, as the student rows do.
        if (elevi.empty())
            t->rows.push_back({{_cell({}), _cell(QStringLiteral("— fără elevi asociați —")), _cell({}), _cell({})}, {}});
        body.push_back(t);
    }
    _semnaturi(body, QStringLiteral("Administrator cantină,"), QStringLiteral("Director,"), jr::text(antet, "director"));
    return scrie(titlu, std::move(body));
}
