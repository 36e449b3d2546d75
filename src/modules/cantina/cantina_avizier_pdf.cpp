// Layout of the canteen's notice board (see the header).
#include "modules/cantina/cantina_avizier_pdf.h"

#include "core/json/json_read.h"
#include "documents/pdf/pdf_document.h"
#include "documents/pdf/pdf_fit.h"
#include "modules/cantina/cantina_meniu.h"
#include "modules/cantina/cantina_rapoarte_pdf.h"
#include "modules/cantina/cantina_valori.h"

#include <stdexcept>

namespace {

using pdf::Align;

constexpr qreal kMargin = 72.0 * 2 / 2.54; // 2 cm
const QString kDots = QStringLiteral("....................");
const QColor kRule{0x9E, 0x9E, 0x9E};

std::shared_ptr<pdf::Paragraph> centred(const QString &text, const pdf::TextStyle &s)
{
    return pdf::text(text, s, Align::Center);
}

// A line with its text at the left and its amount at the right.
pdf::BlockPtr linie(const QString &stanga, const QString &dreapta, const pdf::TextStyle &s)
{
    return pdf::row({{pdf::text(stanga, s), 1}, {pdf::text(dreapta, s, Align::Right)}}, pdf::Spread::SpaceBetween);
}

// Builds one menu's block from a day's answer. The title comes from the nested `meniu` map, while
// `componente` and `total` are read from the answer itself. A missing `meniu` stops the whole
// document; missing components only leave the space between the two rules empty.
pdf::BlockPtr meniu(const json::object &zi)
{
    const json::object *m = jr::objectAt(zi, "meniu");
    if (!m)
        throw std::runtime_error("Răspuns neașteptat de la server: meniul zilei lipsește.");
    std::vector<pdf::BlockPtr> c;
    const QString titlu = jr::text(*m, "titlu");
    c.push_back(pdf::text(titlu.isEmpty() ? QStringLiteral("Meniu") : titlu, pdf::style(14, true)));
    c.push_back(pdf::spacer(2));
    c.push_back(pdf::rule(0.6, kRule));
    if (const json::array *componente = jr::arrayAt(zi, "componente")) {
        for (const json::object &comp : jr::objects(*componente)) {
            c.push_back(pdf::spacer(1.5));
            c.push_back(linie(Cantina::numeComponenta(comp), Cantina::baniServer(comp, "pret") + QStringLiteral(" Lei"),
                              pdf::style(11)));
            c.push_back(pdf::spacer(1.5));
        }
    }
    c.push_back(pdf::rule(0.6, kRule));
    c.push_back(pdf::spacer(3));
    // The total is the server's own figure, not a sum of the prices printed above, so a change to
    // the component lines doesn't alter it.
    c.push_back(linie(QStringLiteral("TOTAL MENIU"), Cantina::baniServer(zi, "total") + QStringLiteral(" Lei"),
                      pdf::style(12, true)));
    auto block = pdf::stack(std::move(c));
    // A menu stays on one page whenever it fits one.
    block->keepTogether = true;
    return block;
}

// An empty name prints as a dotted line to be filled in by hand; the spacer leaves room for the
// signature between role and name.
pdf::BlockPtr semnatura(const QString &rol, const QString &nume)
{
    return pdf::stack({centred(rol, pdf::style(10)), pdf::spacer(18), centred(nume.isEmpty() ? kDots : nume, pdf::style(10))},
                      0, pdf::Cross::Center);
}

} // namespace

// The reports' heading is built first, with its fallbacks, and just three of its values are kept.
// The director is read straight from `antetServer`, so the settings have no part in it, and a
// missing one reaches `semnatura` as empty text.
json::object CantinaAvizierPdf::antet(const json::object &antetServer, const json::object &setari)
{
    json::object a = CantinaRapoartePdf::antet(antetServer, setari);
    return json::object{{"denumire", a["denumire"]},
                        {"adresa", a["adresa"]},
                        {"cif", a["cif"]},
                        {"director", jr::toJson(jr::text(antetServer, "director"))}};
}

// Collects the blocks in reading order, then hands them to a single section. The menus print in
// the order of the list, without sorting.
QByteArray CantinaAvizierPdf::genereaza(const QString &azi, const QList<json::object> &meniuri, const json::object &antet)
{
    std::vector<pdf::BlockPtr> body;
    body.push_back(centred(jr::text(antet, "denumire"), pdf::style(12, true)));
    if (const QString adresa = jr::text(antet, "adresa"); !adresa.isEmpty()) {
        QString line = adresa;
        // The separator is added together with the code, so an address without one ends cleanly.
        // The code has no line of its own: it is printed only beside an address.
        if (const QString cif = jr::text(antet, "cif"); !cif.isEmpty())
            line += QStringLiteral(" · CUI ") + cif;
        body.push_back(centred(line, pdf::style(9)));
    }
    body.push_back(pdf::spacer(10));
    body.push_back(centred(QStringLiteral("AVIZIER CANTINĂ"), pdf::style(20, true)));
    body.push_back(pdf::spacer(2));
    body.push_back(centred(QStringLiteral("Data: ") + Cantina::fmtRo(azi), pdf::style(12)));
    body.push_back(pdf::spacer(16));
    // A day without menus still gives a complete page, with heading, date and signatures.
    if (meniuri.isEmpty())
        body.push_back(pdf::text(QStringLiteral("— niciun meniu pentru această zi —"), pdf::style(11)));
    for (const json::object &m : meniuri) {
        body.push_back(meniu(m));
        body.push_back(pdf::spacer(14));
    }
    // The accountant's name is passed empty on purpose of the layout, so that place shows dots;
    // the director's does so only when the heading has no name.
    auto semnaturi = pdf::row({{semnatura(QStringLiteral("Contabil,"), QString())},
                               {semnatura(QStringLiteral("Director,"), jr::text(antet, "director"))}},
                              pdf::Spread::SpaceBetween);
    // Keeps each role on the same page as its name.
    semnaturi->keepTogether = true;
    // The rest of the last page stands empty: the signatures sit at its foot.
    body.push_back(pdf::footOfPage(nullptr, semnaturi));

    pdf::Document doc;
    pdf::Section &s = doc.addSection(pdf::PageSetup::a4Portrait(kMargin));
    s.body = std::move(body);
    return doc.toPdf();
}
