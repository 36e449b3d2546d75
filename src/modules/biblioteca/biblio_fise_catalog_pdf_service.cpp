// Layout of the catalogue cards.
#include "modules/biblioteca/biblio_fise_catalog_pdf_service.h"

#include "core/json/json_read.h"
#include "documents/pdf/pdf_document.h"

namespace BiblioFiseCatalogPdfService {

namespace {

// Draws catalogue cards of fixed height, two to an A4 portrait sheet with a dashed cut line
// between them. genereaza walks the rows in order and hands each to _fisa, which stacks the
// record's fields at the top of the card and sets the footer at the bottom. The lines made of
// several fields are composed by small functions on top of v and joined, so an empty field leaves
// neither its label nor a stray separator.
constexpr qreal kMm = 72.0 / 25.4;
const QColor kBorder{0x9E, 0x9E, 0x9E};
const QColor kBoxBorder{0x75, 0x75, 0x75};
const QColor kLabel{0x61, 0x61, 0x61};
const QColor kDark{0x42, 0x42, 0x42};
const QColor kCut{0xBD, 0xBD, 0xBD};
const QColor kFootRule{0xE0, 0xE0, 0xE0};

// Trimming here makes a field of blanks count as empty in every test below.
QString v(const json::object &r, std::string_view k) { return jr::text(jr::member(r, k)).trimmed(); }

// Drops the empty parts before joining, which is why callers pass QString() for a field that has
// no value.
QString joined(const QStringList &parts, const QString &sep)
{
    QStringList kept;
    for (const QString &p : parts)
        if (!p.isEmpty())
            kept << p;
    return kept.join(sep);
}

} // namespace

QString linieResponsabilitate(const json::object &r)
{
    return joined({v(r, "responsabilitate"), v(r, "editie")}, QStringLiteral(". "));
}

QString liniePublicare(const json::object &r)
{
    // Joined in two steps because the separators differ: place, publisher and year give "Loc :
    // Editura, 1998", no place gives "Editura, 1998", and the year alone gives "1998".
    const QString locEditura = joined({v(r, "locul_aparitiei"), v(r, "editura")}, QStringLiteral(" : "));
    return joined({locEditura, v(r, "anul_aparitiei")}, QStringLiteral(", "));
}

QString linieIdentificatori(const json::object &r)
{
    const QString isbn = v(r, "isbn"), issn = v(r, "issn"), limba = v(r, "limba"), colectie = v(r, "colectie");
    return joined({isbn.isEmpty() ? QString() : QStringLiteral("ISBN ") + isbn,
                   issn.isEmpty() ? QString() : QStringLiteral("ISSN ") + issn,
                   limba.isEmpty() ? QString() : QStringLiteral("Limba: ") + limba,
                   colectie.isEmpty() ? QString() : u'(' + colectie + u')'},
                  QStringLiteral("   ·   "));
}

QString linieSubsol(const json::object &r)
{
    const QString gestiune = v(r, "gestiune"), locatie = v(r, "locatie"), regim = v(r, "regim"), pret = v(r, "pret");
    // Any regime other than "sala_lectura" is printed as a lending one; only an empty regime
    // leaves the part out.
    QString regimText;
    if (regim == u"sala_lectura")
        regimText = QStringLiteral("Sala de lectură");
    else if (!regim.isEmpty())
        regimText = QStringLiteral("Împrumut-retur");
    return joined({gestiune.isEmpty() ? QString() : QStringLiteral("Gestiune: ") + gestiune,
                   locatie.isEmpty() ? QString() : QStringLiteral("Raft: ") + locatie, regimText,
                   pret.isEmpty() ? QString() : QStringLiteral("Preț: ") + pret + QStringLiteral(" lei")},
                  QStringLiteral("    ·    "));
}

pdf::BlockPtr _fisa(const json::object &r)
{
    const QString cota = v(r, "cota"), inventar = v(r, "inventar");
    const QString denumire = v(r, "cota_denumire"), master = v(r, "cota_master");

    pdf::BoxStyle czuStyle;
    czuStyle.border = pdf::Stroke::solid(0.6, kBoxBorder);
    czuStyle.padding = QMarginsF(6, 3, 6, 3);
    auto czu = pdf::box(pdf::text(cota.isEmpty() ? QStringLiteral("—") : cota, pdf::style(12, true)), czuStyle);
    czu->shrinkToContent = true;
    auto nr = pdf::stack({pdf::text(QStringLiteral("Nr. inventar"), pdf::style(7, false, kLabel), pdf::Align::Right),
                          pdf::text(inventar.isEmpty() ? QStringLiteral("—") : inventar, pdf::style(14, true), pdf::Align::Right)},
                         0, pdf::Cross::End);
    std::vector<pdf::BlockPtr> sus;
    sus.push_back(pdf::row({{czu}, {nr}}, pdf::Spread::SpaceBetween, pdf::VAlign::Top));

    // The spacer belongs to this group, so a card with neither text keeps no gap for it.
    if (!denumire.isEmpty() || !master.isEmpty()) {
        sus.push_back(pdf::spacer(4));
        if (!denumire.isEmpty())
            sus.push_back(pdf::capped(denumire, pdf::style(9, true, kDark), 2));
        // The second text is skipped when it equals the first, so the same words are not printed
        // twice.
        if (!master.isEmpty() && master != denumire)
            sus.push_back(pdf::capped(master, pdf::style(7.5, false, kBoxBorder), 1));
    }
    sus.push_back(pdf::spacer(6));

    struct Linie {
        QString text;
        pdf::TextStyle style;
        int max;
    };
    const QString subiecte = v(r, "subiecte");
    // The array order is the order on the card, and `max` is the limit handed to capped for each
    // entry. The limits add up to 12 lines; since the card's height is fixed, raising one or
    // adding an entry uses up the room above the footer.
    const Linie linii[] = {
        {v(r, "autorul"), pdf::style(12, true), 2},
        {v(r, "titlu"), pdf::style(11), 3},
        {linieResponsabilitate(r), pdf::style(8.5, false, kDark), 2},
        {liniePublicare(r), pdf::style(9), 1},
        {v(r, "descriere_fizica"), pdf::style(8.5, false, kDark), 1},
        {linieIdentificatori(r), pdf::style(8, false, kLabel), 1},
        {subiecte.isEmpty() ? QString() : QStringLiteral("Subiecte: ") + subiecte, pdf::style(8, false, kLabel), 2},
    };
    for (const Linie &l : linii) {
        if (l.text.isEmpty())
            continue;
        // The spacer goes in only with a printed line, so skipped fields do not leave growing
        // holes.
        sus.push_back(pdf::capped(l.text, l.style, l.max));
        sus.push_back(pdf::spacer(2));
    }

    pdf::BoxStyle band;
    band.padding = QMarginsF(0, 1.5, 0, 1.5);
    auto jos = pdf::stack({pdf::box(pdf::rule(1, kFootRule), band), pdf::capped(linieSubsol(r), pdf::style(8, false, kDark), 1)});

    const qreal inside = 6 * kMm;
    auto coloana = std::make_shared<pdf::FixedHeight>();
    coloana->top = pdf::stack(std::move(sus));
    coloana->bottom = jos;
    // The outer height is to be 138 mm, so the padding and the two borders come off: 138 - 12 =
    // 126 mm, less 1.2 points, or about 356 points. The 0.6 must follow the border width set
    // below.
    coloana->height = 138 * kMm - 2 * inside - 2 * 0.6;

    pdf::BoxStyle cardStyle;
    cardStyle.border = pdf::Stroke::solid(0.6, kBorder);
    cardStyle.padding = QMarginsF(inside, inside, inside, inside);
    auto card = pdf::box(coloana, cardStyle);
    card->keepTogether = true;
    return card;
}

QByteArray genereaza(const json::array &randuri)
{
    pdf::Document doc;
    doc.title = QStringLiteral("Fișe de catalog");
    pdf::Section &s = doc.addSection(pdf::PageSetup::a4Portrait(7 * kMm));
    const size_t n = randuri.size();
    // With five rows the cut line follows indexes 0 and 2; index 4 has no partner and gets none.
    for (size_t i = 0; i < n; ++i) {
        // A row that is not an object still yields a card, from an empty record, so the pairing by
        // i % 2 stays in step with the cards drawn.
        const json::object *o = randuri[i].if_object();
        s.body.push_back(_fisa(o ? *o : json::object()));
        // The cut line only between the two cards of a sheet.
        if (i % 2 == 0 && i + 1 < n) {
            // Two cards of 138 mm, 4 mm of padding and the 1-point rule take about 280.4 mm of the
            // 283 mm between the 7 mm margins. A taller card or band could push the second card to
            // the next page and put the cut lines in the wrong places.
            pdf::BoxStyle gap;
            gap.padding = QMarginsF(0, 2 * kMm, 0, 2 * kMm);
            auto cut = std::make_shared<pdf::Rule>();
            cut->stroke = pdf::Stroke::dash(1, kCut, 3, 3);
            s.body.push_back(pdf::box(cut, gap));
        }
    }
    // With no rows the loop adds nothing, so a small spacer gives the section its one block.
    if (n == 0)
        s.body.push_back(pdf::spacer(1));
    return doc.toPdf();
}

} // namespace BiblioFiseCatalogPdfService
