// Layout of the satisfaction report. The report data is read and checked
// whole first, so that bad data fails before anything is laid out or
// written; then the cover and the sections are built as blocks of the PDF
// engine, each section a run of pages with the report's header and footer.
#include "modules/teste/satisfactie_pdf_service.h"

#include "core/clock.h"
#include "core/text/format_ro.h"
#include "documents/pdf/pdf_color.h"
#include "documents/pdf/pdf_document.h"

#include <QDir>
#include <QPainter>

#include "platform/desktop.h"
#include "platform/private_files.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

using namespace pdf;

namespace {

// The teals mark the report's own parts: section bars, the cover band and the titles of
// free-answer groups. The colours of scores and quotes come from the scale further down, so
// changing a teal leaves the meaning of the coloured figures as it is.
const QColor kTeal{0x00, 0x79, 0x6B};
const QColor kTealInchis{0x00, 0x4D, 0x40};
const QColor kTealPal{0xB2, 0xDF, 0xDB};
const QColor kAmbra{0xFF, 0xC1, 0x07};
const QColor kArdezie{0x26, 0x32, 0x38};     // dark slate: body text
const QColor kGriAlbastru{0x54, 0x6E, 0x7A}; // notes, labels, footers
const QColor kAlbastruGri{0x90, 0xA4, 0xAE}; // empty texts, neutral quotes
const QColor kLinie{0xCF, 0xD8, 0xDC};       // header and footer lines
const QColor kAproapeAlb{0xFA, 0xFA, 0xFA};
const QColor kGriDeschis{0xF5, 0xF5, 0xF5};
const QColor kPista{0xEC, 0xEF, 0xF1}; // Likert tracks
const QColor kSubtitlu{0x45, 0x5A, 0x64};
// From here to kVerde the five colours form one scale from worst to best. bandaScor() and
// culoareMedie() both walk it in this order, so a new shade has to fit between its neighbours in
// both functions.
const QColor kRosu{0xE5, 0x73, 0x73};
const QColor kPortocaliu{0xFF, 0xB7, 0x4D};
const QColor kGalben{0xFF, 0xD5, 0x4F};
const QColor kVerdeDeschis{0x81, 0xC7, 0x84};
const QColor kVerde{0x4C, 0xAF, 0x50};
const QColor kAlbastru{0x19, 0x76, 0xD2};
const QColor kAlbastruDeschis{0x64, 0xB5, 0xF6};

constexpr qreal kMargineCoperta = 56.69; // 2 cm
// kLinieMaxima below subtracts this margin twice as a literal 40. The two have to change together,
// or lines are judged against a page height that the sections do not have.
constexpr qreal kMargineSectiune = 40;

// Ends the reading with an exception whose text is Romanian and meant to be shown. [[noreturn]]
// lets numar() and obiecte() use the value straight after the check without an else branch. The
// std::string holds UTF-8, so the diacritics and quotation marks survive if the catcher decodes it
// as UTF-8.
[[noreturn]] void invalid(const QString &why)
{
    throw std::runtime_error(QStringLiteral("Datele raportului sunt invalide: %1").arg(why).toStdString());
}

// A number where the report needs one; missing and null take `absent`.
double numar(const json::object &o, std::string_view key, const QString &nume, double absent = 0)
{
    const json::value *v = jr::member(o, key);
    if (!v || v->is_null())
        return absent;
    // A wrong type is an error, unlike a missing value: with the default `absent`, null gives 0,
    // while the string "4" throws and is not converted.
    if (!v->is_number())
        invalid(QStringLiteral("„%1” nu este un număr.").arg(nume));
    const double d = v->to_number<double>();
    // An infinity or NaN would slip through the threshold comparisons and reach the cast to qint64
    // on the cover, where converting it is undefined.
    if (!std::isfinite(d))
        invalid(QStringLiteral("„%1” nu este un număr.").arg(nume));
    return d;
}

// With no array under the key the list stays empty, and the sections print their empty text
// instead. The elements are not checked for type here, as obiecte() does for its own; each is
// handed to jr::text().
QStringList texte(const json::object &o, std::string_view key)
{
    QStringList out;
    if (const json::array *a = jr::arrayAt(o, key)) {
        for (const json::value &v : *a)
            out << jr::text(&v);
    }
    return out;
}

// Each object is copied into the list, so the result does not depend on how long `o` lives. An
// absent array gives an empty list, but one element of another type rejects the whole report.
QList<json::object> obiecte(const json::object &o, std::string_view key, const QString &nume)
{
    QList<json::object> out;
    if (const json::array *a = jr::arrayAt(o, key)) {
        for (const json::value &v : *a) {
            // This check must come before get_object(), which expects the value to be an object
            // already.
            if (!v.is_object())
                invalid(QStringLiteral("un element din „%1” nu este un obiect.").arg(nume));
            out << v.get_object();
        }
    }
    return out;
}

// A Likert track with its bar from the left end, `share` of its width long.
class BaraLikert : public Block {
public:
    double share = 0;
    QColor color;
    qreal height = 14;

    // Takes the whole width it is given and copies what painting needs into the laid object, so
    // paint() does not go back to this block. The clamp keeps a bar within its track whatever
    // share was set.
    LaidPtr layout(qreal width, LayoutContext &) const override
    {
        auto l = std::make_shared<Laid_>();
        l->width = width;
        l->height = height;
        l->share = std::clamp(share, 0.0, 1.0);
        l->color = color;
        return finish(l);
    }
    // The bar asks for no width of its own; in _grafiIntrebare() it gets what the label and the
    // count columns leave.
    qreal naturalWidth(LayoutContext &) const override { return 0; }

private:
    class Laid_ : public Laid {
    public:
        double share = 0;
        QColor color;
        void paint(PaintContext &pc, QPointF at) const override
        {
            QPainter *p = pc.shapes();
            p->setPen(Qt::NoPen);
            // Half the height as radius gives fully round ends: 7 pt for the default 14.
            const qreal r = height / 2;
            p->setBrush(kPista);
            p->drawRoundedRect(QRectF(at.x(), at.y(), width, height), r, r);
            // A share of 0 leaves the bare track. The bar is painted after the track because it
            // lies on top of it, so the two calls cannot change places.
            if (share > 0) {
                p->setBrush(color);
                p->drawRoundedRect(QRectF(at.x(), at.y(), width * share, height), r, r);
            }
            // The painter is shared with whatever is drawn next, so the fill colour is not left
            // set on it.
            p->setBrush(Qt::NoBrush);
        }
    };
};

// A small rounded label in `fill`.
BlockPtr chip(const QString &t, const TextStyle &st, const QColor &fill, QMarginsF padding = {8, 3, 8, 3})
{
    BoxStyle s;
    s.fill = fill;
    s.radius = 4;
    s.padding = padding;
    auto b = box(text(t, st), s);
    // Makes the box hug its text; as a block in a stack it would otherwise be free to spread its
    // fill over the full width.
    b->shrinkToContent = true;
    return b;
}

// The frame shared by the section cards, the quotes and the question charts. The child may be a
// long stack, and the card itself sets no flag against being split between pages.
BlockPtr card(BlockPtr child, const QColor &fill, const Stroke &border, qreal padding = 12)
{
    BoxStyle s;
    s.fill = fill;
    s.border = border;
    s.radius = 8;
    s.padding = QMarginsF(padding, padding, padding, padding);
    return box(std::move(child), s);
}

// The height a section page leaves for its body, less a margin for the
// header and footer: a line up to this tall fits on a fresh page.
constexpr qreal kLinieMaxima = 841.89 - 2 * 40 - 110;

// One line of the report (a head line, an item, an answer, the conclusion):
// moved whole to the next page where it does not fit; one taller than a
// page is split between its text lines instead, where the page ends.
class Linie : public Block {
public:
    BlockPtr inner;
    // The laid result of the inner block is returned itself, so the wrapper adds no drawing or
    // size, only the page-break flag. The limit is 841.89 - 80 - 110 = 651.89 pt: a 200 pt answer
    // moves whole to the next page, a 700 pt one may be split.
    LaidPtr layout(qreal width, LayoutContext &ctx) const override
    {
        LaidPtr l = inner->layout(width, ctx);
        // Freshly made and not yet shared: its flag can still be set.
        std::const_pointer_cast<Laid>(l)->keepTogether = l->height <= kLinieMaxima;
        return l;
    }
    qreal naturalWidth(LayoutContext &ctx) const override { return inner->naturalWidth(ctx); }
};

// The flag is copied because the surrounding stack sees the wrapper and not the block inside it.
// keepWithNext therefore has to be set on a block before it is passed here; set afterwards, it
// stays hidden. It is also read before the move, which leaves `b` null.
BlockPtr linie(BlockPtr b)
{
    auto l = std::make_shared<Linie>();
    l->keepWithNext = b->keepWithNext;
    l->inner = std::move(b);
    return l;
}

// A row as one line: its children split at the same height when it is split.
BlockPtr linie(std::shared_ptr<Row> r)
{
    // This sets the flag on the caller's own row, not on a copy.
    r->continues = true;
    // The explicit conversion to BlockPtr picks the other overload. Passing the Row pointer on as
    // it is would call this same function again without end.
    return linie(BlockPtr(std::move(r)));
}

TextStyle italic(qreal size, const QColor &c) { return style(size, false, c).italicised(); }

} // namespace

// What _citeste() has accepted, and the input of all the layout code. Plain texts are already read
// out, while quotes, statistics and free answers stay JSON objects that _citat(),
// _grafiIntrebare() and grupeazaRaspunsuri() pick apart later.
struct SatisfactiePdfService::Date {
    double scor = 0;
    QString interpretare;
    QStringList tari, slabe, tendinte;
    QList<json::object> citate;
    QStringList imediate, mediu, strategic;
    QString concluzie;
    QList<json::object> statistici;
    QList<json::object> raspunsuriText;
    QString titlu, disciplina, capitol, nrLucrari;
};

// ---------------------------------------------------------------- pure rules

SatisfactiePdfService::Banda SatisfactiePdfService::bandaScor(double s)
{
    // Each limit belongs to the band above it: 59.9 is still „Sub mediu”, 60 is already
    // „Satisfăcător”. The tests rely on their ascending order, since each one assumes that the
    // earlier ones failed. Scores below 0 or above 100 are not rejected and fall into the first or
    // last band.
    if (s < 40)
        return {kRosu, QStringLiteral("Nivel scăzut — necesită intervenție")};
    if (s < 60)
        return {kPortocaliu, QStringLiteral("Sub mediu — oportunități clare")};
    if (s < 75)
        return {kGalben, QStringLiteral("Satisfăcător — ajustări punctuale")};
    if (s < 85)
        return {kVerdeDeschis, QStringLiteral("Bun — menținerea direcției")};
    return {kVerde, QStringLiteral("Excelent — de replicat")};
}

// The limits lie halfway between the whole answers, so a mean takes the colour of the nearest one:
// 3.49 is yellow like 3, and 3.5 is light green like 4. Passing a whole 1 to 5 gives the five
// colours in turn, which is how the bars of a chart are coloured.
QColor SatisfactiePdfService::culoareMedie(double m)
{
    if (m < 1.5)
        return kRosu;
    if (m < 2.5)
        return kPortocaliu;
    if (m < 3.5)
        return kGalben;
    if (m < 4.5)
        return kVerdeDeschis;
    return kVerde;
}

// Groups keep the order in which their questions first appear, and answers keep their order within
// a group. Answers to A, B, A give A with the first and third, then B with the second. Questions
// are matched by their exact text, and repeated answers are all kept.
QList<SatisfactiePdfService::Grupa> SatisfactiePdfService::grupeazaRaspunsuri(const QList<json::object> &raspunsuri)
{
    QList<Grupa> grupe;
    // Maps a question to its position in `grupe`. A position stays valid when the list grows and
    // moves its elements, which a pointer to a group would not.
    QHash<QString, qsizetype> index;
    for (const json::object &r : raspunsuri) {
        const QString intrebare = jr::text(r, "intrebare");
        const QString t = jr::text(r, "text");
        // An entry without a question has no group to go to, and one without text has nothing to
        // quote. Skipping before the lookup also means that a question with nothing but empty
        // answers gets no heading.
        if (intrebare.isEmpty() || t.isEmpty())
            continue;
        auto it = index.constFind(intrebare);
        if (it == index.constEnd()) {
            it = index.insert(intrebare, grupe.size());
            grupe.push_back({intrebare, {}});
        }
        grupe[*it].raspunsuri << t;
    }
    return grupe;
}

// Lengths are relative to the largest count, not to the total, so the most chosen option fills its
// track: 2, 0, 8, 4, 1 give 0.25, 0, 1, 0.5, 0.125. The result has one entry per input, in the
// same order, and _grafiIntrebare() indexes it on that basis.
QList<double> SatisfactiePdfService::lungimiBare(const QList<qint64> &numarari)
{
    // Starting from 1 and not 0 avoids a division by zero when nobody answered; all the bars then
    // come out empty.
    qint64 maxim = 1;
    for (qint64 n : numarari)
        maxim = std::max(maxim, n);
    QList<double> out;
    for (qint64 n : numarari)
        out << std::clamp(double(n) / double(maxim), 0.0, 1.0);
    return out;
}

// The stamp goes down to the second, so names sort by time, and two reports made within the same
// second get the same name.
QString SatisfactiePdfService::numeFisier(const QDateTime &t)
{
    return QStringLiteral("raport_psihopedagogic_") + t.toString(QStringLiteral("yyyyMMdd_HHmmss")) + QStringLiteral(".pdf");
}

// ---------------------------------------------------------------- reading

SatisfactiePdfService::Date SatisfactiePdfService::_citeste(const json::object &data)
{
    // The analysis is the one part that must be there. Statistics, free answers and metadata may
    // be missing, and the layout then drops their section or uses the defaults below.
    const json::object *raport = jr::objectAt(data, "raport");
    if (!raport)
        invalid(QStringLiteral("lipsește analiza („raport”)."));
    Date d;
    // A missing score is read as 0, so the cover shows 0% in the lowest band.
    d.scor = numar(*raport, "scor_global_procent", QStringLiteral("scor_global_procent"));
    d.interpretare = jr::text(*raport, "interpretare_scor");
    d.tari = texte(*raport, "puncte_tari");
    d.slabe = texte(*raport, "puncte_slabe");
    d.tendinte = texte(*raport, "tendinte");
    d.citate = obiecte(*raport, "citate_elevi", QStringLiteral("citate_elevi"));
    d.imediate = texte(*raport, "recomandari_imediate");
    d.mediu = texte(*raport, "recomandari_termen_mediu");
    d.strategic = texte(*raport, "recomandari_strategic");
    d.concluzie = jr::text(*raport, "concluzie");
    d.statistici = obiecte(data, "statistici", QStringLiteral("statistici"));
    // The result is dropped on purpose: the call is there for its exception. _grafiIntrebare()
    // reads the same mean again during layout, and by then it is known to be a number, null or
    // missing.
    for (const json::object &s : d.statistici)
        numar(s, "medie", QStringLiteral("medie"));
    d.raspunsuriText = obiecte(data, "raspunsuri_text", QStringLiteral("raspunsuri_text"));
    // An empty object stands in when there is no "meta", so that the reads below need no null
    // checks. It is static, so the reference `m` stays valid either way.
    static const json::object kNimic;
    const json::object *meta = jr::objectAt(data, "meta");
    const json::object &m = meta ? *meta : kNimic;
    d.titlu = jr::text(m, "chestionar_titlu", QStringLiteral("Chestionar satisfacție"));
    d.disciplina = jr::text(m, "disciplina");
    d.capitol = jr::text(m, "capitol");
    d.nrLucrari = jr::text(m, "nr_lucrari", QStringLiteral("0"));
    return d;
}

// ---------------------------------------------------------------- layout pieces

BlockPtr SatisfactiePdfService::_titluSectiune(const QString &titlu)
{
    // A box without a child draws just its fill, so the accent bar gets its height from minHeight
    // and its width of 4 from the row cell.
    BoxStyle bar;
    bar.fill = kTeal;
    bar.minHeight = 22;
    auto r = row({{box(nullptr, bar), 0, 4}, {text(titlu, style(18, true, kTeal)), 1}}, Spread::Start, VAlign::Middle);
    r->spacing = 10;
    auto s = stack({r, spacer(14)});
    // Keeps the title off the foot of a page when its content starts on the next one. The flag
    // sits on the whole stack, so the gap below the title moves with it.
    s->keepWithNext = true;
    return s;
}

// Nothing here depends on the page number, which is why raportPdf() builds the header once and
// shares it between all the sections that have one.
BlockPtr SatisfactiePdfService::_header(const QString &titluChestionar)
{
    auto r = row({{text(QStringLiteral("Raport psihopedagogic"), style(10, true, kArdezie)), 0},
                  {text(titluChestionar, style(9, false, kGriAlbastru), Align::Right), 1}},
                 Spread::Start, VAlign::Bottom);
    r->spacing = 16;
    return stack({r, spacer(4), rule(0.8, kLinie), spacer(14)});
}

// Built per page through the callback in raportPdf(), since the page number and the page count are
// not known until the document has been laid out. `versiune` comes without the "v", which is added
// here and on the cover.
BlockPtr SatisfactiePdfService::_footer(int pagina, int pagini, const QString &versiune)
{
    const TextStyle st = style(8, false, kGriAlbastru);
    auto r = row({{text(QStringLiteral("VELATRO SOFTWARE • v") + versiune, st), 1},
                  {text(QStringLiteral("Pagina %1/%2").arg(pagina).arg(pagini), st, Align::Right), 0}});
    r->spacing = 12;
    return stack({spacer(10), rule(0.5, kLinie), spacer(4), r});
}

BlockPtr SatisfactiePdfService::_metaRow(const QString &eticheta, const QString &valoare, bool bold)
{
    // The 2 pt spacer lowers the small 9 pt label towards the line of the 12 pt value. The fixed
    // 110 pt label column makes the values of separate rows line up, as each row is laid out on
    // its own.
    auto r = row({{stack({spacer(2), text(eticheta, style(9, false, kGriAlbastru).spaced(0.8))}), 0, 110},
                  {text(valoare, style(12, bold, kArdezie)), 1}});
    return r;
}

BlockPtr SatisfactiePdfService::_cardSectiune(const QColor &accent, const QString &textGol, const QString &simbol,
                                              const QStringList &elemente, const QString &titlu)
{
    auto cap = row({{disc(24, accent, text(simbol, style(13, true, Qt::white), Align::Center)), 0, 24},
                    {text(titlu, style(13, true, accent)), 1}},
                   Spread::Start, VAlign::Middle);
    cap->spacing = 10;
    // The gap under the head line is part of it, so that the head stays with the first item.
    auto capSus = stack({linie(cap), spacer(4)});
    capSus->keepWithNext = true;
    std::vector<BlockPtr> linii{capSus};
    // An empty list still gives a card, with `textGol` in place of the items, so the reader can
    // tell that nothing was found from a part being left out.
    if (elemente.isEmpty())
        linii.push_back(text(textGol, italic(10, kAlbastruGri)));
    for (const QString &e : elemente) {
        // The spacer pushes the 6 pt dot down to about the middle of the first text line; without
        // it the dot would sit at the top of the row.
        auto punct = stack({spacer(5), disc(6, accent, nullptr)});
        auto r = row({{punct, 0, 6}, {text(e, style(11, false, kArdezie)), 1}});
        r->spacing = 10;
        // Each item is a line of its own, so the card can break between items while a single item
        // stays whole where it fits on a page.
        linii.push_back(linie(r));
    }
    return card(stack(linii, 6), kAproapeAlb, Stroke::solid(0.8, accent));
}

BlockPtr SatisfactiePdfService::_blocRecomandari(const QString &titlu, const QStringList &elemente,
                                                 const QColor &accent, const QString &subtitlu)
{
    auto cap = row({{chip(titlu.toUpper(), style(10, false, Qt::white).spaced(0.8), accent), 0},
                    {text(subtitlu, italic(9, kSubtitlu)), 1}},
                   Spread::Start, VAlign::Middle);
    cap->spacing = 10;
    auto capSus = stack({linie(cap), spacer(2)});
    capSus->keepWithNext = true;
    std::vector<BlockPtr> linii{capSus};
    // An empty list prints a dash, so the three recommendation blocks keep their places whatever
    // the analysis holds.
    if (elemente.isEmpty())
        linii.push_back(text(QStringLiteral("—"), style(10, false, kAlbastruGri)));
    for (const QString &e : elemente) {
        auto r = row({{disc(14, accent, text(QStringLiteral("•"), style(12, false, Qt::white), Align::Center)), 0, 14},
                      {text(e, style(11, false, kArdezie)), 1}});
        r->spacing = 10;
        linii.push_back(linie(r));
    }
    BoxStyle s;
    s.fill = scaledLightness(accent, 0.62);
    s.radius = 10;
    s.padding = QMarginsF(14, 12, 14, 12);
    return box(stack(linii, 6), s);
}

BlockPtr SatisfactiePdfService::_citat(const json::object &citat)
{
    // The comparison is exact and case-sensitive. A value other than "pozitiv" or "constructiv"
    // keeps the neutral colour and label set here and is not treated as an error.
    const QString tip = jr::text(citat, "tip", QStringLiteral("neutru"));
    QColor culoare = kAlbastruGri;
    QString eticheta = QStringLiteral("NEUTRU");
    if (tip == QLatin1String("pozitiv")) {
        culoare = kVerde;
        eticheta = QStringLiteral("POZITIV");
    } else if (tip == QLatin1String("constructiv")) {
        culoare = kRosu;
        eticheta = QStringLiteral("CONSTRUCTIV");
    }
    auto head = chip(eticheta, style(8, false, Qt::white).spaced(0.5), culoare, {6, 2, 6, 2});
    auto s = stack({head, spacer(8), text(u'"' + jr::text(citat, "text") + u'"', italic(13, kArdezie))});
    return card(s, kAproapeAlb, Stroke::solid(0.8, culoare));
}

BlockPtr SatisfactiePdfService::_grafiIntrebare(const json::object &st)
{
    const double medie = numar(st, "medie", QStringLiteral("medie"));
    auto cap = row({{text(jr::text(st, "enunt"), style(12, true, kArdezie)), 1},
                    {chip(QString::number(medie, 'f', 2) + QStringLiteral("/5"), style(10, true, Qt::white), culoareMedie(medie)), 0}},
                   Spread::Start, VAlign::Top);
    cap->spacing = 12;
    // This has to be set before linie(cap) below, which copies the flag onto its wrapper.
    cap->keepWithNext = true;
    // The number of answers printed here is the question's own "n" field; it is not added up from
    // the bars.
    std::vector<BlockPtr> linii{linie(cap), spacer(2),
                                text(FormatRo::count(jr::text(st, "n", QStringLiteral("0")), QStringLiteral("răspuns"),
                                                     QStringLiteral("răspunsuri")),
                                     italic(9, kGriAlbastru)),
                                spacer(6)};
    static const QStringList kNume = {QStringLiteral("Deloc"), QStringLiteral("Puțin"), QStringLiteral("Neutru"),
                                      QStringLiteral("Mult"), QStringLiteral("Fof. mult")};
    QList<qint64> numarari;
    const json::object *dist = jr::objectAt(st, "distributie");
    // The counts are under the text keys "1" to "5". A missing key, a value that is not a number
    // or one that is not whole counts as 0, so `numarari` has exactly five entries and `numarari[k
    // - 1]` is valid in the second loop.
    for (int k = 1; k <= 5; ++k) {
        qint64 n = 0;
        if (dist) {
            const std::string key = std::to_string(k);
            if (const auto v = jr::numberOpt(jr::member(*dist, key)))
                n = jr::wholeOf(*v).value_or(0);
        }
        numarari << n;
    }
    // All five counts must be known before the first bar is made, because each length depends on
    // the largest. This is why reading and drawing are two loops.
    const QList<double> lungimi = lungimiBare(numarari);
    for (int k = 1; k <= 5; ++k) {
        auto bara = std::make_shared<BaraLikert>();
        bara->share = lungimi[k - 1];
        // The colour shows which option the bar stands for, not how often it was chosen: option 1
        // is red and option 5 green, even when its track is empty.
        bara->color = culoareMedie(k);
        auto r = row({{text(QStringLiteral("%1. %2").arg(k).arg(kNume[k - 1]), style(9, false, kGriAlbastru)), 0, 56},
                      {bara, 1},
                      {text(QString::number(numarari[k - 1]), style(10, true, kArdezie), Align::Right), 0, 24}},
                     Spread::Start, VAlign::Middle);
        r->spacing = 6;
        linii.push_back(r);
    }
    return card(stack(linii, 4), kAproapeAlb, Stroke::solid(0.5, kPista));
}

BlockPtr SatisfactiePdfService::_grupeazaRaspunsuri(const QList<json::object> &raspunsuri)
{
    std::vector<BlockPtr> grupe;
    for (const Grupa &g : grupeazaRaspunsuri(raspunsuri)) {
        auto titlu = text(g.intrebare, style(12, true, kTeal));
        // Holds the question with its first answer, so that it is not left alone at the foot of a
        // page.
        titlu->keepWithNext = true;
        std::vector<BlockPtr> linii{titlu};
        for (const QString &r : g.raspunsuri) {
            BoxStyle s;
            s.fill = kGriDeschis;
            s.border = Stroke::solid(0.5, kTeal);
            s.radius = 6;
            s.padding = QMarginsF(10, 6, 10, 6);
            // Each answer has its own frame and is its own line, so a long group can run over
            // several pages with the breaks falling between answers.
            linii.push_back(linie(box(text(u'"' + r + u'"', style(10, false, kArdezie)), s)));
        }
        grupe.push_back(stack(linii, 6));
    }
    return stack(grupe, 12);
}

BlockPtr SatisfactiePdfService::_coperta(const Date &d, const QString &versiune, const QString &clase,
                                         const QString &profesor, const QString &generatLa)
{
    const Banda banda = bandaScor(d.scor);
    const QSizeF pagina = PageSetup::a4Portrait(kMargineCoperta).pageSize();
    auto layer = std::make_shared<Layer>();
    // The height inside the margins, about 841.89 - 2 * 56.69 = 728.5 pt. Items in the layer are
    // placed by coordinates and do not push each other, so the offsets below depend on one
    // another.
    layer->height = pagina.height() - 2 * kMargineCoperta;
    const qreal h = layer->height;

    BoxStyle bandStyle;
    bandStyle.gradient = {kTeal, kTealInchis, Gradient::Direction::Diagonal};
    bandStyle.radius = 14;
    bandStyle.minHeight = 280;
    // The band goes in before the circles and the title because they lie over it. It ends at 280
    // pt, and the metadata card starts 30 pt lower, at 310.
    layer->items.push_back({box(nullptr, bandStyle), 0.0, 0.0, 0.0, std::nullopt});
    // Both circles are placed from the right edge, with the left one unset and their width given.
    // The negative offset lets the large one reach 40 pt past the right edge.
    Layer::Item cerc1{disc(140, translucent(Qt::white, 0.13)), std::nullopt, 200.0, -40.0, std::nullopt, 140};
    Layer::Item cerc2{disc(40, translucent(Qt::white, 0.20)), std::nullopt, 140.0, 20.0, std::nullopt, 40};
    layer->items.push_back(cerc1);
    layer->items.push_back(cerc2);

    const TextStyle mare = style(34, true, Qt::white).spaced(2);
    auto titlu = stack({text(QStringLiteral("RAPORT"), mare), text(QStringLiteral("PSIHOPEDAGOGIC"), mare), spacer(8),
                        text(QStringLiteral("Analiză chestionar de satisfacție"), style(14, false, kTealPal)),
                        spacer(16), box(nullptr, [] {
                            BoxStyle r;
                            r.fill = kAmbra;
                            r.width = 60;
                            r.minHeight = 3;
                            return r;
                        }())});
    layer->items.push_back({titlu, 40.0, 70.0, 40.0, std::nullopt});

    std::vector<BlockPtr> randuri{_metaRow(QStringLiteral("CHESTIONAR"), d.titlu, true)};
    // Subject and chapter are left out when empty, while class and teacher keep their rows. The
    // card has from 310 pt down to the score panel at about 548 pt, which is the room to reckon
    // with when adding rows.
    if (!d.disciplina.isEmpty())
        randuri.push_back(_metaRow(QStringLiteral("DISCIPLINA"), d.disciplina));
    if (!d.capitol.isEmpty())
        randuri.push_back(_metaRow(QStringLiteral("CAPITOL"), d.capitol));
    randuri.push_back(_metaRow(QStringLiteral("CLASĂ"), clase));
    randuri.push_back(_metaRow(QStringLiteral("PROFESOR"), profesor));
    randuri.push_back(_metaRow(QStringLiteral("LUCRĂRI ANALIZATE"), d.nrLucrari));
    randuri.push_back(_metaRow(QStringLiteral("GENERAT LA"), generatLa));
    BoxStyle cardStyle;
    cardStyle.fill = Qt::white;
    cardStyle.radius = 10;
    cardStyle.padding = QMarginsF(20, 16, 20, 16);
    cardStyle.shadow = {6, QPointF(0, 2), QColor(0, 0, 0, 45)};
    layer->items.push_back({box(stack(randuri, 7), cardStyle), 40.0, 310.0, 40.0, std::nullopt});

    // Rounded to a whole percent for display, so 72.6 prints as 73%. The band above was chosen
    // from the unrounded score.
    const QString procent = QString::number(qint64(std::round(d.scor))) + u'%';
    // The plain fill is an invalid QColor, because the gradient in the band's colour fills this
    // disc.
    auto cerc = disc(120, QColor(),
                     stack({text(procent, style(26, true, Qt::white), Align::Center),
                            text(QStringLiteral("satisfacție"), style(10, false, Qt::white), Align::Center)}),
                     Gradient{banda.culoare, scaledLightness(banda.culoare, 1.3), Gradient::Direction::Vertical});
    std::vector<BlockPtr> scorText{text(QStringLiteral("SCOR GLOBAL"), style(10, false, kGriAlbastru).spaced(1)),
                                   spacer(4), text(banda.eticheta, style(16, true, banda.culoare))};
    // The gap is added together with the text, so without an interpretation the label ends the
    // column and stays centred beside the disc.
    if (!d.interpretare.isEmpty()) {
        scorText.push_back(spacer(6));
        scorText.push_back(text(d.interpretare, style(11, false, kArdezie)));
    }
    auto scorRow = row({{cerc, 0, 120}, {stack(scorText), 1}}, Spread::Start, VAlign::Middle);
    scorRow->spacing = 18;
    // With the 120 pt disc and 8 pt of padding above and below, the panel is at least 136 pt tall.
    // Starting at h - 180 it then ends at h - 44, 14 pt above the line at h - 30.
    BoxStyle scorStyle;
    scorStyle.fill = kGriDeschis;
    scorStyle.radius = 12;
    scorStyle.padding = QMarginsF(10, 8, 14, 8);
    // Placed by its top, 180 pt over the foot, so that it clears the
    // metadata card above and the signature line below.
    layer->items.push_back({box(scorRow, scorStyle), 40.0, h - 180, 40.0, std::nullopt});

    auto subsol = row({{text(QStringLiteral("VELATRO SOFTWARE"), style(9, true, kGriAlbastru)), 1},
                       {text(QStringLiteral("v") + versiune, style(9, false, kGriAlbastru), Align::Right), 0}});
    layer->items.push_back({subsol, 40.0, h - 30, 40.0, std::nullopt});
    return layer;
}

// ---------------------------------------------------------------- the document

QByteArray SatisfactiePdfService::raportPdf(const QString &versiune, const QString &clase, const json::object &data,
                                            const QString &profesor, const QDateTime &generatLa, int *pagini)
{
    // Reading comes first, as it is the step that throws on bad data. The numar() call made later,
    // during layout, repeats a check already passed here.
    const Date d = _citeste(data);
    Document doc; // throws when no font is installed
    doc.fonts = FontSet::resolve({QStringLiteral("Roboto"), QStringLiteral("Noto Sans"), QStringLiteral("DejaVu Sans")});
    const QString cand = generatLa.toString(QStringLiteral("dd.MM.yyyy • HH:mm"));

    // The cover is added directly and not through `sectiune`, so it gets its wider margin and no
    // header or footer. Each Section reference is filled before the next addSection() call, so
    // nothing here relies on it staying valid as sections are added.
    Section &coperta = doc.addSection(PageSetup::a4Portrait(kMargineCoperta));
    coperta.body = {_coperta(d, versiune, clase, profesor, cand)};

    const BlockPtr header = _header(d.titlu);
    auto sectiune = [&](std::vector<BlockPtr> body) {
        Section &s = doc.addSection(PageSetup::a4Portrait(kMargineSectiune));
        s.header = samePage(header);
        // `versiune` is captured by value, so the stored callback owns its copy and does not
        // depend on the caller's string.
        s.footer = [versiune](int page, int count) { return _footer(page, count, versiune); };
        s.body = std::move(body);
    };

    // This section is present in every report; with all three lists empty it shows three cards,
    // each with its own sentence.
    sectiune({_titluSectiune(QStringLiteral("Analiză detaliată")),
              _cardSectiune(kVerde, QStringLiteral("Nu au fost identificate puncte tari specifice în răspunsuri."),
                            QStringLiteral("+"), d.tari, QStringLiteral("Puncte tari")),
              spacer(14),
              _cardSectiune(kRosu, QStringLiteral("Nu au fost identificate puncte slabe semnificative."),
                            QStringLiteral("!"), d.slabe, QStringLiteral("Oportunități de îmbunătățire")),
              spacer(14),
              _cardSectiune(kAlbastru, QStringLiteral("Nu există tendințe semnificative de raportat."),
                            QStringLiteral("~"), d.tendinte, QStringLiteral("Tendințe observate"))});

    // Without statistics the whole section is left out, so no page is made with just a title and
    // its explanation.
    if (!d.statistici.isEmpty()) {
        std::vector<BlockPtr> body{_titluSectiune(QStringLiteral("Distribuție răspunsuri (Likert 1-5)")),
                                   text(QStringLiteral("Fiecare bar reprezintă numărul de elevi care au ales o variantă; scorul mediu "
                                                       "(albastru) este pe scală 1-5."),
                                        italic(10, kGriAlbastru)),
                                   spacer(12)};
        for (const json::object &st : d.statistici) {
            body.push_back(_grafiIntrebare(st));
            body.push_back(spacer(12));
        }
        sectiune(std::move(body));
    }

    // Either kind of material is enough for the section. With free answers but no selected quotes
    // it still opens, and the box below says that none were extracted.
    if (!d.citate.isEmpty() || !d.raspunsuriText.isEmpty()) {
        std::vector<BlockPtr> body{_titluSectiune(QStringLiteral("Vocile elevilor")),
                                   text(QStringLiteral("Citate reprezentative selectate din răspunsurile libere, anonimizate."),
                                        italic(10, kGriAlbastru)),
                                   spacer(12)};
        if (d.citate.isEmpty()) {
            BoxStyle s;
            s.fill = kGriDeschis;
            s.radius = 8;
            s.padding = QMarginsF(12, 12, 12, 12);
            body.push_back(box(text(QStringLiteral("Nu au fost extrase citate."), italic(10, kGriAlbastru)), s));
        }
        for (const json::object &c : d.citate) {
            body.push_back(_citat(c));
            body.push_back(spacer(10));
        }
        if (!d.raspunsuriText.isEmpty()) {
            body.push_back(spacer(18));
            body.push_back(_titluSectiune(QStringLiteral("Toate răspunsurile libere")));
            body.push_back(_grupeazaRaspunsuri(d.raspunsuriText));
        }
        sectiune(std::move(body));
    }

    std::vector<BlockPtr> rec{
        _titluSectiune(QStringLiteral("Recomandări psihopedagogice")),
        _blocRecomandari(QStringLiteral("Acțiuni imediate"), d.imediate, kRosu, QStringLiteral("În următoarele lecții")),
        spacer(10),
        _blocRecomandari(QStringLiteral("Pe termen mediu"), d.mediu, kPortocaliu, QStringLiteral("În 2-4 săptămâni")),
        spacer(10),
        _blocRecomandari(QStringLiteral("Strategic"), d.strategic, kAlbastruDeschis, QStringLiteral("Pe termen lung")),
        spacer(20)};
    if (!d.concluzie.isEmpty()) {
        rec.push_back(_titluSectiune(QStringLiteral("Concluzie")));
        BoxStyle bar;
        bar.fill = kTeal;
        bar.minHeight = 60;
        // A conclusion longer than a page goes on over the next pages, its
        // box drawn whole, gradient and all, on each.
        auto r = row({{box(nullptr, bar), 0, 3}, {text(d.concluzie, style(12, false, kArdezie)), 1}});
        // Set by hand because linie() below receives a box, so the overload that sets this on a
        // row is not the one called.
        r->continues = true;
        r->spacing = 14;
        BoxStyle s;
        s.gradient = {QColor(0xE0, 0xF2, 0xF1), kTealPal, Gradient::Direction::Diagonal};
        s.radius = 10;
        s.padding = QMarginsF(16, 16, 16, 16);
        rec.push_back(linie(box(r, s)));
    }
    sectiune(std::move(rec));

    LayoutSummary sum;
    // The page count exists once the PDF has been laid out, so it is taken from the summary
    // afterwards. Callers that do not need it pass null for `pagini`.
    QByteArray bytes = doc.toPdf(&sum);
    if (pagini)
        *pagini = sum.pageCount;
    return bytes;
}

// The parameters are taken by value because a coroutine keeps them in its own frame, where
// references could outlive the caller's objects. Nothing is awaited inside, so layout and writing
// run through without a pause. Exceptions reach the caller when it awaits the task.
QCoro::Task<QString> SatisfactiePdfService::genereaza(QString versiune, QString clase, json::object data, QString profesor)
{
    // Read once and used for both the cover and the file name, so the two show the same moment.
    const QDateTime acum = Clock::now();
    // The whole PDF is made in memory before the folder is touched, so bad data or a missing font
    // leaves nothing on disk.
    const QByteArray bytes = raportPdf(versiune, clase, data, profesor, acum);
    // The report quotes students and names their teacher: the folder is the
    // application's own and the file the user's alone, no link followed.
    const QString folder = QDir(StandardFolders::documents()).filePath(QStringLiteral("Rapoarte"));
    // Both file helpers put their reason here. The folder's reason is thrown as it is, while the
    // file's is wrapped in a message that names the path in the platform's own notation.
    QString motiv;
    if (!PrivateFiles::ownFolder(folder, &motiv))
        throw std::runtime_error(motiv.toStdString());
    const QString path = QDir(folder).filePath(numeFisier(acum));
    if (!PrivateFiles::writeFile(path, bytes, &motiv))
        throw std::runtime_error(
            QStringLiteral("Raportul nu a putut fi salvat în „%1”: %2").arg(QDir::toNativeSeparators(path), motiv).toStdString());
    co_return path;
}
