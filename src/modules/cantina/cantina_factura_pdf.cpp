// Layout of the canteen invoice PDF (see the header).
#include "modules/cantina/cantina_factura_pdf.h"

#include "core/json/json_read.h"
#include "documents/pdf/pdf_document.h"
#include "documents/pdf/pdf_fit.h"
#include "modules/cantina/cantina_factura_linii.h"
#include "modules/cantina/cantina_valori.h"

namespace {

using pdf::Align;

const QColor kAccent{0x1B, 0x21, 0x50};
const QColor kGrey{0x61, 0x61, 0x61};
const QColor kLight{0xBD, 0xBD, 0xBD};
const QColor kTotalFill{0xED, 0xED, 0xF2};
// In PDF layout units; it goes to pdf::PageSetup::a4Portrait alone, while the blocks inside the
// page carry their own paddings.
constexpr qreal kMargin = 28;

// An amount that gives no value counts as 0. That is why a missing key prints as a zero amount,
// and why cuTva can compare the result without asking whether the key was there.
double num(const json::object &o, std::string_view key) { return Cantina::sumaServer(o, key).value_or(0); }
QString _b(const json::object &o, std::string_view key) { return Cantina::bani(num(o, key)); }
// For fields whose place on the page stays even when empty: the party names, the series and the
// number. The optional lines of a party block are left out instead.
QString orDash(const json::object &o, std::string_view key)
{
    const QString v = jr::text(o, key);
    return v.isEmpty() ? QStringLiteral("-") : v;
}

// One label-value line of a party block.
pdf::BlockPtr kv(const QString &label, const QString &value)
{
    return pdf::rich({{label + QLatin1Char(' '), pdf::style(8.5, false, kGrey)}, {value, pdf::style(8.5, true)}});
}

// Stacks the title, the name and the detail lines. Each line brings its own spacer after it, so a
// party with no details ends right at the name.
pdf::BlockPtr parte(const QString &titlu, const QString &nume, std::vector<pdf::BlockPtr> linii)
{
    std::vector<pdf::BlockPtr> c;
    c.push_back(pdf::text(titlu, pdf::style(8.5, true, kAccent)));
    c.push_back(pdf::spacer(3));
    c.push_back(pdf::text(nume, pdf::style(9.5, true)));
    for (auto &l : linii) {
        c.push_back(l);
        c.push_back(pdf::spacer(1.5));
    }
    return pdf::stack(std::move(c));
}

// The supplier comes from the settings, not from the invoice. Empty fields leave no line, so the
// block gets shorter; only the name is always there, as "-" when missing.
pdf::BlockPtr furnizor(const json::object &s)
{
    std::vector<pdf::BlockPtr> l;
    // The labels are plain UTF-8 literals, and some carry diacritics ("Județ:"), so they are
    // decoded with fromUtf8. A Latin-1 conversion would garble them.
    auto add = [&](const char *label, const QString &v) {
        if (!v.isEmpty())
            l.push_back(kv(QString::fromUtf8(label), v));
    };
    add("CIF:", jr::text(s, "furnizor_cui"));
    // The city completes an address; alone it is no address.
    QString adresa = jr::text(s, "furnizor_adresa");
    if (!adresa.isEmpty()) {
        if (const QString oras = jr::text(s, "furnizor_oras"); !oras.isEmpty())
            adresa += QStringLiteral(", ") + oras;
    }
    add("Adresa:", adresa);
    add("Județ:", jr::text(s, "furnizor_judet"));
    add("IBAN:", jr::text(s, "furnizor_iban"));
    add("Banca:", jr::text(s, "furnizor_banca"));
    return parte(QStringLiteral("FURNIZOR"), orDash(s, "furnizor_denumire"), std::move(l));
}

// Only a client_tip of exactly "PJ" gives the CIF and Reg. com. lines. Any other value, a missing
// one included, takes the CNP branch. As with the supplier, an empty value drops its line.
pdf::BlockPtr client(const json::object &f)
{
    const bool pj = jr::text(f, "client_tip") == QLatin1String("PJ");
    std::vector<pdf::BlockPtr> l;
    auto add = [&](const char *label, const QString &v) {
        if (!v.isEmpty())
            l.push_back(kv(QString::fromUtf8(label), v));
    };
    if (pj)
        add("CIF:", jr::text(f, "client_cui"));
    else
        add("CNP:", jr::text(f, "client_cnp"));
    if (pj)
        add("Reg. com.:", jr::text(f, "client_reg_com"));
    add("Adresa:", jr::text(f, "client_adresa"));
    // A fixed text, not read from the invoice, so this line is on every client block.
    add("Țara:", QStringLiteral("România"));
    return parte(QStringLiteral("CLIENT"), orDash(f, "client_denumire"), std::move(l));
}

// One column of the products table. The width is handed to pdf::Column::share and is a weight, not
// a length: the weights add up to 9.4 in the VAT layout and to 9.5 in the other. The title is a
// UTF-8 literal.
struct Col {
    const char *title;
    Align align;
    qreal width;
};

// Header and data cells share this builder so that their text lines up. A header passes a stroke
// and gets it as an underline only; a data cell leaves the default and gets no border, since only
// a width above 0 sets one.
pdf::TableCell celula(const QString &text, Align a, bool bold, const pdf::Stroke &under = {})
{
    pdf::BoxStyle bs;
    bs.padding = QMarginsF(4, 4, 4, 4);
    if (under.width > 0) {
        bs.border = under;
        bs.bottomOnly = true;
    }
    pdf::TableCell c;
    c.content = pdf::box(pdf::text(text, pdf::style(8.5, bold), a), bs);
    return c;
}

// The column list and the values of each row are two separate lists matched by index, so a column
// added, removed or moved in one must change in the other as well. With VAT there are seven of
// each, without it six.
std::shared_ptr<pdf::Table> tabel(const json::array &linii, bool tva)
{
    std::vector<Col> cols = tva ? std::vector<Col>{{"#", Align::Center, 0.5},
                                                   {"Denumire", Align::Left, 3.6},
                                                   {"U.M.", Align::Center, 0.8},
                                                   {"Cant.", Align::Center, 0.8},
                                                   {"Preț fără TVA", Align::Right, 1.3},
                                                   {"Valoare", Align::Right, 1.2},
                                                   {"Valoare TVA", Align::Right, 1.2}}
                                : std::vector<Col>{{"#", Align::Center, 0.5},          {"Denumire", Align::Left, 4.4},
                                                   {"U.M.", Align::Center, 0.9},       {"Cant.", Align::Center, 0.9},
                                                   {"Preț unitar", Align::Right, 1.4}, {"Valoare", Align::Right, 1.4}};
    auto t = std::make_shared<pdf::Table>();
    pdf::TableRow head;
    for (const Col &c : cols) {
        t->columns.push_back(pdf::Column::share(c.width));
        head.cells.push_back(celula(QString::fromUtf8(c.title), c.align, true, pdf::Stroke::solid(1, kAccent)));
    }
    t->header.push_back(std::move(head));
    // The cells already carry a padding of 4 from celula; table padding would come on top of it.
    t->style.padding = QMarginsF(0, 0, 0, 0);
    t->style.innerH = pdf::Stroke::solid(0.4, kLight);
    t->repeatHeader = true; // a long invoice goes on over the next page
    // A row that does not fit moves whole to the next page, so a wrapped product name is not cut
    // in two.
    t->splitRows = false;
    int nr = 0;
    for (const json::object &l : jr::objects(linii)) {
        pdf::TableRow r;
        // The first six values serve both layouts, and "Valoare" is the amount without VAT in
        // both. The row number counts the entries jr::objects gives, starting from 1.
        std::vector<QString> v{QString::number(++nr), jr::text(l, "denumire"), jr::text(l, "um"),
                               _b(l, "cantitate"),    _b(l, "pret_unitar"),    _b(l, "valoare_fara_tva")};
        if (tva)
            v.push_back(_b(l, "valoare_tva"));
        // The loop runs over the values but indexes cols too, so a row must never hold more values
        // than there are columns.
        for (size_t i = 0; i < v.size(); ++i)
            r.cells.push_back(celula(v[i], cols[i].align, false));
        t->rows.push_back(std::move(r));
    }
    return t;
}

// One total line: label at the left, amount at the right, both on an optional fill. The plain
// lines and the highlighted bar differ only in the styles, padding and fill passed in.
pdf::BlockPtr randTotal(const QString &label, const QString &suma, const pdf::TextStyle &ls, const pdf::TextStyle &ss,
                        const QMarginsF &pad, const QColor &fill = {})
{
    pdf::BoxStyle bs;
    bs.padding = pad;
    bs.fill = fill;
    return pdf::box(pdf::row({{pdf::text(label, ls)}, {pdf::text(suma, ss, Align::Right)}}, pdf::Spread::SpaceBetween,
                             pdf::VAlign::Middle),
                    bs);
}

// With VAT, the net total and the VAT total stand above the invoice total; without it only the bar
// is shown. The three amounts are read from the invoice one by one and not added up here, so they
// print just as stored.
pdf::BlockPtr totaluri(const json::object &f, bool tva)
{
    std::vector<pdf::BlockPtr> c;
    const QString lei = QStringLiteral(" Lei");
    if (tva) {
        const QMarginsF pad(8, 2, 8, 2);
        c.push_back(randTotal(QStringLiteral("Total fără TVA"), _b(f, "total_fara_tva") + lei, pdf::style(9), pdf::style(9), pad));
        c.push_back(randTotal(QStringLiteral("Total TVA"), _b(f, "total_tva") + lei, pdf::style(9), pdf::style(9), pad));
        c.push_back(pdf::spacer(2));
    }
    // totFacturaRow: the invoice's total on its bar.
    c.push_back(randTotal(QStringLiteral("Total factură"), _b(f, "total") + lei, pdf::style(11, true),
                          pdf::style(12, true), QMarginsF(8, 6, 8, 6), kTotalFill));
    // The empty spacer has weight 1 and takes the free width, which pushes the 260-wide totals
    // block to the right margin.
    auto box = pdf::row({{pdf::spacer(0), 1}, {pdf::stack(std::move(c)), 0, 260}});
    // Keeps the totals from being split between two pages.
    box->keepTogether = true;
    return box;
}

// The supplier's name comes from the settings, here without the "-" that furnizor puts in place of
// a missing one. The "Întocmit de" line appears only when a name was passed.
pdf::BlockPtr subsol(const json::object &setari, const QString &intocmitDe)
{
    std::vector<pdf::BlockPtr> c;
    c.push_back(pdf::rule(0.5, kLight));
    c.push_back(pdf::spacer(3));
    c.push_back(pdf::text(jr::text(setari, "furnizor_denumire"), pdf::style(8.5, true)));
    if (!intocmitDe.isEmpty())
        c.push_back(pdf::text(QStringLiteral("Întocmit de: ") + intocmitDe, pdf::style(8)));
    c.push_back(pdf::spacer(3));
    c.push_back(pdf::text(QStringLiteral("Factura este valabilă fără semnătură și ștampilă, conform art. 319 alin. 29 "
                                         "din legea 227/2015"),
                          pdf::style(7.5, false, kGrey)));
    auto s = pdf::stack(std::move(c));
    s->keepTogether = true;
    return s;
}

} // namespace

bool CantinaFacturaPdf::cuTva(const json::object &factura, const json::array &linii)
{
    // Tested against 0 and not for being positive, since a reversal has a negative VAT total: -21
    // gives the VAT layout just as 21 does.
    if (num(factura, "total_tva") != 0)
        return true;
    // Reached only when the VAT total is 0 or missing. An invoice with total_tva 0 but one line at
    // a cota_tva of 21 still gets the VAT columns.
    for (const json::object &l : jr::objects(linii)) {
        if (num(l, "cota_tva") > 0)
            return true;
    }
    return false;
}

// Builds the body from top to bottom, then wraps it in a one-section document. The layout choice
// is made once and passed to both the table and the totals, so the VAT column and the VAT total
// lines always appear together.
QByteArray CantinaFacturaPdf::genereaza(const json::object &factura, const QString &intocmitDe,
                                        const json::array &linii, const json::object &setari)
{
    const bool tva = cuTva(factura, linii);
    // The band shows a single rate, the one of the first line. An empty list or a first entry that
    // is not an object leaves it at 0; the empty check must come first, as front() needs an
    // element.
    double cota = 0;
    if (!linii.empty() && linii.front().is_object())
        cota = num(linii.front().as_object(), "cota_tva");

    std::vector<pdf::BlockPtr> body;
    body.push_back(pdf::text(QStringLiteral("FACTURA"), pdf::style(26, true)));
    body.push_back(pdf::spacer(4));

    // An invoice with no series or number yet reads "Seria - Nr. - din" and then the date.
    QString stanga = QStringLiteral("Seria ") + orDash(factura, "serie") + QStringLiteral(" Nr. ") + orDash(factura, "numar")
                     + QStringLiteral(" din ") + Cantina::dataRo(jr::text(factura, "data_factura"));
    if (const QString scad = jr::text(factura, "data_scadenta"); !scad.isEmpty())
        stanga += QStringLiteral("   ·   Scadența: ") + Cantina::dataRo(scad);
    pdf::BoxStyle band;
    band.fill = kAccent;
    band.padding = QMarginsF(10, 5, 10, 5);
    const auto alb = pdf::style(9, false, Qt::white);
    body.push_back(pdf::box(
        pdf::row({{pdf::text(stanga, alb), 1},
                  {pdf::text(QStringLiteral("Cota TVA ") + Cantina::cotaText(cota) + QLatin1Char('%'), alb, Align::Right)}},
                 pdf::Spread::SpaceBetween),
        band));
    body.push_back(pdf::spacer(12));

    // Equal weights give the two parties half the row each, whatever the length of their texts.
    auto parti = pdf::row({{furnizor(setari), 1}, {client(factura), 1}});
    parti->spacing = 24;
    body.push_back(parti);
    body.push_back(pdf::spacer(14));
    body.push_back(pdf::text(QStringLiteral("PRODUSE/SERVICII"), pdf::style(8.5, true, kAccent)));
    body.push_back(pdf::spacer(3));
    body.push_back(tabel(linii, tva));
    body.push_back(pdf::spacer(4));
    // The totals follow the table and the footer sits at the foot of the
    // page the totals end on.
    body.push_back(pdf::footOfPage(totaluri(factura, tva), subsol(setari, intocmitDe)));

    pdf::Document doc;
    doc.title = QStringLiteral("Factura ") + jr::text(factura, "serie") + QLatin1Char(' ') + jr::text(factura, "numar");
    // The section belongs to doc and is filled through this reference, so the footer and the body
    // must be set before toPdf runs.
    pdf::Section &s = doc.addSection(pdf::PageSetup::a4Portrait(kMargin));
    // An invoice that runs over pages numbers them; one page has no number.
    s.footer = pdf::pageNumberFooter(pdf::style(7.5, false, kGrey), Align::Right, 4, true);
    s.body = std::move(body);
    return doc.toPdf();
}
