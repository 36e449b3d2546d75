/*
 * Turns questionnaire records and their pictures into a two-section A4 PDF. genereazaPdfMartor is
 * the whole path: it awaits colecteazaImagini, hands the pictures to build, and encodes the bytes.
 * build lays out the same questions twice through question, and a single flag decides whether the
 * answers show. Text typed by the teacher passes through _cleanLatex and unicodeRuns, which mark
 * raised and lowered stretches with control characters, and richText then turns those marks into
 * styled runs.
 */
#include "modules/teste/pdf_martor_service.h"

#include "documents/image_fetch.h"
#include "documents/pdf/pdf_document.h"

#include <QRegularExpression>

#include <optional>

#include <cmath>

namespace PdfMartorService {

namespace {
using namespace pdf;

const QColor kBlue{0x15, 0x65, 0xC0};
const QColor kRed{0xC6, 0x28, 0x28};
const QColor kDarkBlue{0x0D, 0x47, 0xA1};
const QColor kGrey{0x75, 0x75, 0x75};
const QColor kLine{0xBD, 0xBD, 0xBD};
const QColor kGreen{0x43, 0xA0, 0x47};
const QColor kGreenFill{0xC8, 0xE6, 0xC9};
const QColor kDarkGreen{0x2E, 0x7D, 0x32};
const QColor kMarkerFill{0xF5, 0xF5, 0xF5};
const QColor kPurple{0x6A, 0x1B, 0x9A};
const QColor kPurpleTint{0xF3, 0xE5, 0xF5};
const QColor kInfoFill{0xE3, 0xF2, 0xFD};
const QColor kInfoBorder{0x90, 0xCA, 0xF9};
const QColor kBannerFill{0xFF, 0xEB, 0xEE};
const QColor kStripe{0xFA, 0xFA, 0xFA};

// Run boundaries travel inside an ordinary QString as these four control characters. _cleanLatex
// and unicodeRuns write them and richText consumes them, so all three must agree on the pairs.
constexpr QChar kRaise(0x0001), kRaiseEnd(0x0002), kLower(0x0003), kLowerEnd(0x0004);

// Index 0 gives "A" and 25 gives "Z"; from 26 on the label is the one-based number, so index 26
// prints "27". question and summary both use it, which keeps the letters in the points table equal
// to those beside the options.
QString letter(int i) { return i < 26 ? QString(QChar(u'A' + i)) : QString::number(i + 1); }

// Superscript and subscript characters as raised and lowered runs.
QString unicodeRuns(const QString &t)
{
    // Each pair of strings is read by the same index: the character found at position n of the
    // first is replaced by position n of the second. A character added to one string must be added
    // to the other at the same place.
    static const QString sup = QStringLiteral("⁰¹²³⁴⁵⁶⁷⁸⁹⁺⁻⁼⁽⁾ⁿⁱˣ");
    static const QString supPlain = QStringLiteral("0123456789+-=()nix");
    static const QString sub = QStringLiteral("₀₁₂₃₄₅₆₇₈₉₊₋₌₍₎");
    static const QString subPlain = QStringLiteral("0123456789+-=()");
    QString out;
    int mode = 0; // 1 raised, 2 lowered
    for (QChar c : t) {
        const qsizetype up = sup.indexOf(c);
        const qsizetype down = sub.indexOf(c);
        const int want = up >= 0 ? 1 : down >= 0 ? 2 : 0;
        // Markers are written only when the kind of character changes, so neighbours share one
        // run: "x¹²" becomes x, start, 12, end. Going straight from raised to lowered closes the
        // first run before opening the second.
        if (want != mode) {
            if (mode == 1)
                out += kRaiseEnd;
            else if (mode == 2)
                out += kLowerEnd;
            if (want == 1)
                out += kRaise;
            else if (want == 2)
                out += kLower;
            mode = want;
        }
        out += up >= 0 ? supPlain[up] : down >= 0 ? subPlain[down] : c;
    }
    // A run that reaches the end of the text is closed here; without its end marker richText would
    // drop the start and print the characters at normal size.
    if (mode == 1)
        out += kRaiseEnd;
    else if (mode == 2)
        out += kLowerEnd;
    return out;
}

// `mark` follows the text in the same paragraph (the scheme's " ✓").
BlockPtr richText(const QString &text, qreal size, bool bold, const QColor &color, const std::optional<Run> &mark = std::nullopt)
{
    // The notation is cleaned first. The markers it leaves behind are ordinary characters to
    // unicodeRuns, which copies them through unchanged.
    const QString t = unicodeRuns(_cleanLatex(text));
    const TextStyle base = style(size, bold, color);
    if (!t.contains(kRaise) && !t.contains(kLower) && !mark)
        return pdf::text(t, base);
    std::vector<Run> runs;
    QString plain;
    // Plain characters gather in `plain` and become a run only when a raised or lowered run begins
    // or the text ends, which keeps the runs in reading order.
    const auto flush = [&] {
        if (!plain.isEmpty())
            runs.push_back({plain, base});
        plain.clear();
    };
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == kRaise || c == kLower) {
            const QChar end = c == kRaise ? kRaiseEnd : kLowerEnd;
            const qsizetype close = t.indexOf(end, i + 1);
            if (close < 0)
                continue; // a start without its end is dropped
            flush();
            // Both figures scale with the font: at size 10 the shifted run is set at 6.5, with a
            // rise of 3.5 when raised and -1.5 when lowered.
            const qreal rise = c == kRaise ? 0.35 * size : -0.15 * size;
            runs.push_back({t.mid(i + 1, close - i - 1), base.sized(0.65 * size).risen(rise)});
            // The index lands on the end marker and the loop's own step moves past it, so the
            // run's content is not read a second time as plain text.
            i = close;
            continue;
        }
        // An end marker met here has no start before it and is left out of the printed text.
        if (c == kRaiseEnd || c == kLowerEnd)
            continue;
        plain += c;
    }
    flush();
    if (mark)
        runs.push_back(*mark);
    // A text made only of unpaired markers yields no run; one empty run in the base style still
    // gives the paragraph something to hold.
    if (runs.empty())
        runs.push_back({QString(), base});
    return rich(std::move(runs));
}

// The picture is never enlarged, because the height starts as the smaller of the limit and its
// own. With a limit of 200, a 1000 x 500 picture becomes 400 x 200. The zero checks keep an empty
// picture from dividing by zero.
BlockPtr image(const Imagine &img, qreal maxHeight)
{
    auto b = std::make_shared<Image>();
    b->image = img.image;
    const QSizeF s = img.image.size();
    // Fitted in the room's width and the height, proportions kept.
    b->height = std::min<qreal>(maxHeight, s.height());
    b->width = s.height() > 0 ? s.width() * b->height / s.height() : 0;
    if (b->width > 440) {
        // Past 440 wide the height is worked out again from the original proportions: a 2000 x 500
        // picture limited to 200 high would be 800 wide, so it ends as 440 x 110.
        b->width = 440;
        b->height = s.width() > 0 ? s.height() * 440 / s.width() : 0;
    }
    return b;
}

BlockPtr header(const QString &part, const Input &in, const QString &generat)
{
    // The heading colour follows from the wording: a part whose text contains "BAREM" prints red,
    // any other blue. Rewording the headings passed by build can therefore change their colour.
    const bool barem = part.contains(QLatin1String("BAREM"));
    auto left = stack({pdf::text(part, style(14, true, barem ? kRed : kBlue)), pdf::text(in.titluAntet, style(10, true))});
    auto right = stack({pdf::text(QStringLiteral("Profesor: ") + in.profesor, style(9), Align::Right),
                        pdf::text(QStringLiteral("Generat: ") + generat, style(9, false, kGrey), Align::Right)});
    return stack({row({{left, 1}, {right, 1}}), spacer(4), rule(1, kLine), spacer(12)});
}

BlockPtr infoBox(const Input &in)
{
    // The editor's preview belongs to no launch: no period, no recipients.
    BoxStyle bs;
    bs.fill = kInfoFill;
    bs.border = Stroke::solid(1, kInfoBorder);
    bs.radius = 6;
    bs.padding = QMarginsF(10, 8, 10, 8);
    return box(stack({pdf::text(QStringLiteral("Chestionar: ") + in.titlu, style(11, true)),
                      pdf::text(QStringLiteral("Disciplina: ") + in.disciplina, style(10))},
                     3),
               bs);
}

// Any type not tested here, an empty one included, reads as a single-choice question.
QString tipText(const QString &tip)
{
    if (tip == QLatin1String("checkbox"))
        return QStringLiteral("Alegere multipla");
    if (tip == QLatin1String("text"))
        return QStringLiteral("Răspuns liber");
    if (tip == QLatin1String("numeric"))
        return QStringLiteral("Răspuns numeric");
    return QStringLiteral("Alegere unica");
}

// The letter's box is nearly square-cornered for multiple choice. Otherwise a radius of 8 on a
// minimum height of 16, in the 16-wide column question gives it, makes it round.
BlockPtr marker(const QString &l, bool square, bool correct)
{
    BoxStyle bs;
    bs.fill = correct ? kGreenFill : kMarkerFill;
    bs.border = Stroke::solid(1, correct ? kGreen : kLine);
    bs.radius = square ? 2 : 8;
    bs.padding = QMarginsF(0, 2, 0, 2);
    bs.minHeight = 16;
    bs.valign = VAlign::Middle;
    return box(pdf::text(l, style(8, true, correct ? kDarkGreen : kGrey), Align::Center), bs);
}

// `marked` is the one difference between the two papers: it gates the green marker, the tick and
// the expected answer. Any new hint about the solution has to depend on it as well, or it will
// print on the student's paper.
BlockPtr question(int pos, const IntrebareDB &q, const Imagini &imgs, bool marked)
{
    std::vector<BlockPtr> parts;
    BoxStyle badgeStyle;
    badgeStyle.fill = kPurpleTint;
    badgeStyle.radius = 12;
    badgeStyle.minHeight = 24;
    badgeStyle.valign = VAlign::Middle;
    auto badge = box(pdf::text(QString::number(pos), style(10, true, kPurple), Align::Center), badgeStyle);
    const auto typeLine = pdf::text(tipText(q.tipIntrebare) + QStringLiteral(" — ") + _formatPunctaj(q.punctajIntrebare)
                                        + QStringLiteral(" pct"),
                                    style(8, false, kGrey));
    // A statement longer than the room goes on over the next page, the
    // badge staying with its first lines.
    auto first = row({{badge, 0, 24}, {stack({richText(q.enunt, 10, true, Qt::black), typeLine}, 2), 1}});
    first->continues = true;
    parts.push_back(first);
    // Pictures are looked up by record id. A question whose picture was not collected simply
    // prints without one, and nothing is reported. The height limit is 80 for a vector picture and
    // 200 for a bitmap.
    if (auto it = imgs.intrebari.constFind(q.id); it != imgs.intrebari.constEnd())
        parts.push_back(row({{spacer(0), 0, 32}, {image(*it, it->fromSvg ? 80 : 200), 1}}));
    if (!q.optiuni.isEmpty())
        parts.push_back(spacer(6));
    // Only the multiple-choice type gets square markers. Free and numeric questions are singled
    // out because their options can carry an expected answer in `valoare`.
    const bool square = q.tipIntrebare == QLatin1String("checkbox");
    const bool liber = q.tipIntrebare == QLatin1String("text") || q.tipIntrebare == QLatin1String("numeric");
    for (int i = 0; i < q.optiuni.size(); ++i) {
        const OptiuneDB &o = q.optiuni[i];
        const bool correct = marked && o.esteCorecta;
        std::vector<Row::Item> items{{spacer(0), 0, 32}, {marker(letter(i), square, correct), 0, 16}, {spacer(0), 0, 6}};
        QString label = o.eticheta;
        // The expected answer of a free or numeric question, in the scheme.
        if (marked && liber && o.valoare && !o.valoare->isEmpty())
            label += QStringLiteral(" (răspuns așteptat: ") + *o.valoare + u')';
        // The tick is passed as a run of its own instead of being joined to the label, so it keeps
        // its size and colour and does not go through the notation cleaning.
        const std::optional<Run> tick = correct ? std::optional<Run>(Run{QStringLiteral(" ✓"), style(10, true, kGreen)})
                                                : std::nullopt;
        items.push_back({richText(label, 9, correct, correct ? kDarkGreen : QColor(Qt::black), tick), 1});
        parts.push_back(row(std::move(items), Spread::Start, VAlign::Middle));
        // The indent of 54 is the sum of the columns above, 32 + 16 + 6, which starts the option's
        // picture under its label.
        if (auto it = imgs.optiuni.constFind(o.id); it != imgs.optiuni.constEnd())
            parts.push_back(row({{spacer(0), 0, 54}, {image(*it, it->fromSvg ? 30 : 60), 1}}));
    }
    BoxStyle bs;
    bs.border = Stroke::solid(0.75, kLine);
    bs.radius = 6;
    bs.padding = QMarginsF(10, 8, 10, 8);
    return stack({box(stack(std::move(parts), 3), bs), spacer(12)});
}

// Builds one row per question, numbered as in the papers, with the letters of its correct options
// joined by commas. A question with no correct option leaves that cell empty, and an empty
// questionnaire still gets a total of 0.
BlockPtr summary(const QList<IntrebareDB> &qs)
{
    auto t = std::make_shared<Table>();
    t->columns = {Column::pt(50), Column::share(1), Column::pt(70)};
    t->style.grid(Stroke::solid(0.5, QColor(0xE0, 0xE0, 0xE0)));
    const TextStyle head = style(9, true, Qt::white);
    TableRow h;
    h.background = kBlue;
    h.cells = {cell(QStringLiteral("Nr."), head, Align::Center), cell(QStringLiteral("Variante corecte"), head),
               cell(QStringLiteral("Punctaj"), head, Align::Right)};
    t->header.push_back(h);
    double total = 0;
    for (int i = 0; i < qs.size(); ++i) {
        QStringList letters;
        for (int k = 0; k < qs[i].optiuni.size(); ++k) {
            if (qs[i].optiuni[k].esteCorecta)
                letters << letter(k);
        }
        TableRow r;
        r.background = i % 2 ? kStripe : QColor(Qt::white);
        r.cells = {cell(QString::number(i + 1), style(9), Align::Center),
                   cell(letters.join(QStringLiteral(", ")), style(9, true, kDarkGreen)),
                   cell(_formatPunctaj(qs[i].punctajIntrebare), style(9), Align::Right)};
        t->rows.push_back(r);
        // The raw points are added and only the sum is formatted, so rounding does not pile up:
        // three questions of 1/3 point print 0.33 each and a total of 1.
        total += qs[i].punctajIntrebare;
    }
    TableRow last;
    last.background = kInfoFill;
    const TextStyle ts = style(10, true, kDarkBlue);
    // The empty first cell keeps the total row at three cells, with the label and the sum under
    // their own columns.
    last.cells = {TableCell{}, cell(QStringLiteral("TOTAL"), ts), cell(_formatPunctaj(total), ts, Align::Right)};
    t->rows.push_back(last);
    auto heading = stack({pdf::text(QStringLiteral("CENTRALIZATOR PUNCTAJE"), style(12, true, kDarkBlue)), spacer(2),
                          rule(1, kLine), spacer(8)});
    heading->keepWithNext = true;
    return stack({heading, t});
}

} // namespace

QString _formatPunctaj(double v)
{
    // The finite and size tests come before the conversion to qint64, which is undefined for a
    // value that does not fit. 1e15 itself fails the bound and prints with two decimals.
    if (std::isfinite(v) && v == std::floor(v) && std::abs(v) < 1e15)
        return QString::number(qint64(v));
    return QString::number(v, 'f', 2);
}

// The replacements depend on their order. Scripts go before fractions, since the fraction pattern
// stops at the first closing brace: "\frac{x^{2}}{3}" matches only once the inner braces are gone.
// Fractions in turn go before the general removal of braces.
QString _cleanLatex(QString t)
{
    static const QRegularExpression supBraced(QStringLiteral("\\^\\{([^}]+)\\}"));
    // Without braces only one character is raised, so "x^10" raises the 1 and leaves the 0 on the
    // line. The Unicode option lets this pattern take letters outside ASCII too.
    static const QRegularExpression supChar(QStringLiteral("\\^(\\w)"), QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression subBraced(QStringLiteral("_\\{([^}]+)\\}"));
    static const QRegularExpression subChar(QStringLiteral("_(\\w)"));
    static const QRegularExpression frac(QStringLiteral("\\\\frac\\{([^}]+)\\}\\{([^}]+)\\}"));
    static const QRegularExpression brace(QStringLiteral("(?<!\\\\)[{}]"));
    static const QRegularExpression command(QStringLiteral("\\\\([A-Za-z]+)"));
    const QString r0(kRaise), r1(kRaiseEnd), l0(kLower), l1(kLowerEnd);
    t.replace(supBraced, r0 + QStringLiteral("\\1") + r1);
    t.replace(supChar, r0 + QStringLiteral("\\1") + r1);
    t.replace(subBraced, l0 + QStringLiteral("\\1") + l1);
    t.replace(subChar, l0 + QStringLiteral("\\1") + l1);
    // Known commands must be rewritten before the last pattern runs, because that one deletes a
    // backslash together with all the letters after it.
    const std::pair<const char *, const char *> symbols[] = {{"\\cdot", "*"}, {"\\times", "x"},  {"\\div", "/"},
                                                             {"\\pm", "+/-"}, {"\\leq", "<="},   {"\\geq", ">="},
                                                             {"\\neq", "!="}, {"\\approx", "~"}, {"\\infty", "inf"}};
    for (const auto &[from, to] : symbols)
        t.replace(QLatin1String(from), QLatin1String(to));
    for (const char *name : {"pi", "alpha", "beta", "gamma", "delta", "theta", "lambda", "mu", "omega", "sqrt"})
        t.replace(u'\\' + QLatin1String(name), QLatin1String(name));
    t.replace(frac, QStringLiteral("\\1/\\2"));
    t.replace(QLatin1String("\\left"), QString());
    t.replace(QLatin1String("\\right"), QString());
    t.replace(QLatin1String("\\,"), QStringLiteral(" "));
    t.replace(QLatin1String("\\;"), QStringLiteral(" "));
    t.replace(QLatin1String("\\text{"), QString());
    t.replace(QLatin1String("\\mathrm{"), QString());
    // This also removes the closing braces left over from "\text{" and "\mathrm{". The lookbehind
    // spares a brace written with a backslash in front.
    t.replace(brace, QString());
    t.replace(QLatin1String("\\\\"), QString());
    t.replace(command, QString());
    return t.trimmed();
}

// Lays out the student's section in full before the scheme's section is added. The time is
// formatted once, so both headings show the same minute, and nothing here reads the clock.
QByteArray build(const Input &in, const Imagini &imgs, const QDateTime &generat)
{
    Document doc; // throws when no font is installed
    doc.title = QStringLiteral("Martor: ") + in.titluAntet;
    doc.author = in.profesor;
    const QString when = generat.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    const PageBlock footer = pageNumberFooter(style(8, false, kGrey));

    Section &elev = doc.addSection(PageSetup::a4Portrait(40));
    elev.header = samePage(header(QStringLiteral("CHESTIONAR ELEV"), in, when));
    elev.footer = footer;
    elev.body.push_back(infoBox(in));
    elev.body.push_back(spacer(16));
    // The records carry the correct answers here too; passing false is what keeps them off this
    // section.
    for (int i = 0; i < in.intrebari.size(); ++i)
        elev.body.push_back(question(i + 1, in.intrebari[i], imgs, false));

    Section &barem = doc.addSection(PageSetup::a4Portrait(40));
    barem.header = samePage(header(QStringLiteral("BAREM EVALUARE"), in, when));
    barem.footer = footer;
    BoxStyle bs;
    bs.fill = kBannerFill;
    bs.border = Stroke::solid(1, kRed);
    bs.radius = 4;
    bs.padding = QMarginsF(10, 6, 10, 6);
    barem.body.push_back(box(pdf::text(QStringLiteral("DOCUMENT CONFIDENȚIAL — Răspunsurile corecte sunt marcate cu verde"),
                                       style(10, true, kRed)),
                             bs));
    barem.body.push_back(spacer(12));
    for (int i = 0; i < in.intrebari.size(); ++i)
        barem.body.push_back(question(i + 1, in.intrebari[i], imgs, true));
    barem.body.push_back(spacer(20));
    barem.body.push_back(summary(in.intrebari));
    barem.body.push_back(spacer(20));
    return doc.toPdf();
}

// `in` is held by reference across every wait, so the caller must keep it alive until the task
// ends, as genereazaPdfMartor does with its own copy. A fetch that gives no picture adds no entry,
// and the collection goes on.
QCoro::Task<Imagini> colecteazaImagini(const Input &in, QNetworkAccessManager *nam, QUrl platform)
{
    Imagini out;
    // One at a time, in the order of the document.
    for (const IntrebareDB &q : in.intrebari) {
        // The address callbacks may be left unset; calling an empty std::function would throw, so
        // such pictures are passed over.
        if (q.areImagine && in.imagineIntrebare) {
            auto fetch = ImageFetch::fetch(nam, QUrl(in.imagineIntrebare(q.id)), platform, in.headers);
            const std::optional<ImageFetch::Result> r = co_await std::move(fetch);
            if (r && !r->image.isNull())
                out.intrebari.insert(q.id, Imagine{r->image, r->fromSvg});
        }
        for (const OptiuneDB &o : q.optiuni) {
            if (!o.areImagine || !in.imagineOptiune)
                continue;
            auto fetch = ImageFetch::fetch(nam, QUrl(in.imagineOptiune(o.id)), platform, in.headers);
            const std::optional<ImageFetch::Result> r = co_await std::move(fetch);
            if (r && !r->image.isNull())
                out.optiuni.insert(o.id, Imagine{r->image, r->fromSvg});
        }
    }
    co_return out;
}

// The input is taken by value so that it lives in the coroutine's frame for as long as the
// collection refers to it. The network manager is only pointed to and must outlive the task.
QCoro::Task<QString> genereazaPdfMartor(Input in, QNetworkAccessManager *nam, QUrl platform)
{
    auto collect = colecteazaImagini(in, nam, platform);
    const Imagini imgs = co_await std::move(collect);
    const QByteArray bytes = build(in, imgs, QDateTime::currentDateTime());
    // Base64 text is pure ASCII, so reading it as Latin-1 loses nothing.
    co_return QString::fromLatin1(bytes.toBase64());
}

} // namespace PdfMartorService
