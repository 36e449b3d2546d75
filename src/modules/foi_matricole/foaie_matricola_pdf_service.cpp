// Layout of the matriculation sheet, the combined I-VIII merge and the
// check of the yearly averages against the archive.
#include "modules/foi_matricole/foaie_matricola_pdf_service.h"

#include "core/net/api_errors.h"
#include "core/text/format_ro.h"
#include "documents/document_output.h"
#include "documents/pdf/pdf_document.h"
#include "modules/foi_matricole/fm_brute_processor.h"

#include <QHash>

#include <algorithm>
#include <cmath>

using namespace pdf;

namespace {

const QColor kNegru(0, 0, 0);
const QColor kGriAntet("#EEEEEE");
const QColor kGriMedie("#F5F5F5");

const QString kFoaieMatricola = QStringLiteral("FOAIE MATRICOLĂ");
const QString kAdeverintaStudii = QStringLiteral("ADEVERINȚĂ DE STUDII");

// Every text passed here is centred across the width its container gives it. Page 1 and the
// signatures build their headings and captions through it.
BlockPtr centrat(const QString &t, qreal size, bool bold = false) { return text(t, style(size, bold), Align::Center); }

Stroke grila() { return Stroke::solid(0.5, kNegru); }

// Both tables, school history and subjects, start from this frame, so they share grid, header
// colour and zero table padding. Cells must therefore come boxed with their own padding, as
// _celula and antetCell make them; a bare text would touch the grid lines.
std::shared_ptr<Table> tabelGrila(std::vector<Column> coloane)
{
    auto t = std::make_shared<Table>();
    t->columns = std::move(coloane);
    t->style.grid(grila());
    t->style.padding = QMarginsF(0, 0, 0, 0); // each cell brings its own padding
    t->style.headerBackground = kGriAntet;
    return t;
}

// None, empty and blank text all print as a dash, so a cell is not left looking forgotten; other
// text comes back trimmed.
QString sauLiniuta(const std::optional<QString> &t)
{
    const QString v = t.value_or(QString()).trimmed();
    return v.isEmpty() ? QStringLiteral("-") : v;
}

// A missing order counts as 0, which puts the row ahead of those numbered from 1. The sorts that
// use this are stable, so rows with equal or missing order stay in the sequence they arrived in.
qint64 ordineDe(const std::optional<qint64> &o) { return o.value_or(0); }

// The two variable parts of the file name: a sheet without a name is named by its CNP.
QString tipFisier(const DocumentComplet &d) { return d.master.adeveMatrico.value_or(QStringLiteral("Document")); }
QString numeElevFisier(const DocumentComplet &d)
{
    return d.master.numelePrenumele.value_or(QString::number(d.master.cnp));
}

} // namespace

// --- numbers and dates ---

qint64 FoaieMatricolaPdfService::_sutimi(double x)
{
    // Rounding to millionths first drops the binary noise of a value like
    // 9.445 (stored as 9.44499…), so that it rounds up as written.
    const double curat = std::round(x * 1e6) / 1e4;
    // For 9.445 the line above gives 9445000 / 10000 = 944.5, and this makes it 945. Printing and
    // the archive check both go through these whole hundredths, so a value cannot be rounded one
    // way on paper and another way in the comparison.
    return qint64(std::llround(curat)); // halves away from zero
}

// The text is cut from the integer hundredths, so a carry reaches the whole part: 9.996 becomes
// 1000 and prints "10,00". The sign is taken off first because integer division would lose it for
// values between -1 and 0: -0.5 gives -50, whose whole part is 0, yet prints "-0,50". The padding
// to two digits keeps 9.05 as "9,05".
QString FoaieMatricolaPdfService::_formatRO(double x)
{
    const qint64 n = _sutimi(x);
    const qint64 a = n < 0 ? -n : n;
    return QStringLiteral("%1%2,%3").arg(n < 0 ? QStringLiteral("-") : QString()).arg(a / 100).arg(a % 100, 2, 10, QLatin1Char('0'));
}

QString FoaieMatricolaPdfService::_inLitere(double x)
{
    static const char *const cuvinte[] = {"zero", "unu",   "doi", "trei", "patru", "cinci",
                                          "șase", "șapte", "opt", "nouă", "zece"};
    const qint64 n = _sutimi(x);
    const qint64 intreg = n / 100;
    const qint64 sutimi = n % 100;
    QString t = (intreg >= 0 && intreg <= 10) ? QString::fromUtf8(cuvinte[intreg]) : QString::number(intreg);
    if (sutimi != 0)
        t += u' ' + QString::number(std::abs(sutimi)) + u'%';
    return t;
}

QString FoaieMatricolaPdfService::_formatDate(const std::optional<QString> &text)
{
    // A dash stands for every date that cannot be shown: none, blank, "null", a zero date or
    // unreadable text. The caller on page 1 relies on exactly that dash to recognise a missing
    // date.
    if (!text)
        return QStringLiteral("-");
    const QString t = text->trimmed();
    // The zero date is matched by its beginning, so one followed by a time of day is caught too.
    if (t.isEmpty() || t.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0 || t.startsWith(QLatin1String("0000-00-00")))
        return QStringLiteral("-");
    if (const std::optional<QDate> d = FormatRo::parseServerDate(t))
        return FormatRo::displayDate(*d);
    // Second attempt, for text the server date parser did not take: an ISO date and time, of which
    // only the day is printed.
    const QDateTime dt = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (dt.isValid())
        return FormatRo::displayDate(dt.date());
    return QStringLiteral("-");
}

// --- cells ---

qreal FoaieMatricolaPdfService::_marimeCelula(const QString &t, qreal size, bool centratText)
{
    // Picks the font size that lets words fit narrow centred columns. Numbers, dashes, blanks and
    // texts of up to two characters such as "FB" keep the requested size. Longer words drop to 7.5
    // below ten characters and to 6.5 from ten on: "scutit" gets 7.5, "Nr. matricol" gets 6.5.
    // Left-aligned text is not reduced, whatever its length.
    const QString v = t.trimmed();
    const bool numeric = v.isEmpty() || v == QLatin1String("-") || FmRead::number(v).has_value();
    if (centratText && !numeric && v.size() > 2)
        return v.size() < 10 ? 7.5 : 6.5;
    return size;
}

TableCell FoaieMatricolaPdfService::_celula(const QString &t, qreal size, bool bold, bool centratText, double scala)
{
    const qreal marime = _marimeCelula(t, size, centratText);
    // A size other than the requested one means the text was reduced, and then the side padding
    // drops from 4 to 1 as well: a 34 pt class column leaves 32 pt for the word instead of 26. The
    // exact comparison is fine because _marimeCelula hands back the same value when it changes
    // nothing. Only the vertical padding follows the scale.
    const qreal orizontal = marime != size ? 1 : 4;
    BoxStyle st;
    st.padding = QMarginsF(orizontal, 3 * scala, orizontal, 3 * scala);
    TableCell c;
    c.content = box(text(t, style(marime, bold), centratText ? Align::Center : Align::Left), st);
    c.valign = VAlign::Middle;
    return c;
}

// --- page 1 ---

BlockPtr FoaieMatricolaPdfService::_tabelPag1(const DocumentComplet &doc)
{
    // For lic the last column is twice as wide and carries another heading, but its cells come
    // from the same `observatii` field as at the other levels.
    const bool lic = doc.nivel == NivelFM::lic;
    auto t = tabelGrila({Column::share(3), Column::share(1.4), Column::share(1.6), Column::share(1.0),
                         Column::share(lic ? 2.4 : 1.2)});
    const QString ultima = lic ? QStringLiteral("Filieră/Profil/Specializare/\nCalificare profesională")
                               : QStringLiteral("Observații*");
    TableRow antet;
    for (const QString &h : {QStringLiteral("Unitatea de învățământ"), QStringLiteral("Nr. matricol"),
                             QStringLiteral("Anul și forma de învățământ"), QStringLiteral("Anul școlar"), ultima})
        antet.cells.push_back(_celula(h, 9, true, true));
    t->header.push_back(antet);

    // The sort works on a copy, so the document keeps the order it was read in.
    QList<RandPag1> randuri = doc.pag1;
    std::stable_sort(randuri.begin(), randuri.end(),
                     [](const RandPag1 &a, const RandPag1 &b) { return ordineDe(a.ordine) < ordineDe(b.ordine); });
    for (const RandPag1 &r : randuri) {
        TableRow row;
        row.cells.push_back(_celula(sauLiniuta(r.unitatea), 9));
        // The sequence of these fields has to match the headings above, since cells meet their
        // column by position only.
        for (const auto &v : {r.matricol, r.anulForma, r.anulScolar, r.observatii})
            row.cells.push_back(_celula(sauLiniuta(v), 9, false, true));
        t->rows.push_back(row);
    }
    return t;
}

// Stacks the first page from top to bottom. It takes no scale, so the fitting loop in randeaza
// cannot shrink anything here; if this page alone overflows, rendering again at a smaller scale
// does not shorten it.
BlockPtr FoaieMatricolaPdfService::_pagina1(const DocumentComplet &doc, bool cuXIII)
{
    const DocumentMaster &m = doc.master;
    std::vector<BlockPtr> b;
    b.push_back(centrat(QStringLiteral("ROMÂNIA"), 12, true));
    b.push_back(spacer(2));
    b.push_back(centrat(m.minister.value_or(QStringLiteral("MINISTERUL EDUCAȚIEI ȘI CERCETĂRII")), 12, true));
    b.push_back(spacer(8));
    b.push_back(centrat(m.unitate.value_or(QString()), 12, true));
    b.push_back(centrat(QStringLiteral("(unitatea de învățământ)"), 8));
    b.push_back(spacer(4));
    b.push_back(row({{DocumentOutput::_cifCasete(DocumentOutput::textCif(m.cif.value_or(QString()))), 0, 0}}, Spread::Center));
    b.push_back(spacer(4));
    if (m.antet && !m.antet->isEmpty())
        b.push_back(centrat(*m.antet, 8));

    b.push_back(spacer(14));
    // The dash from _formatDate is the sign for "no date"; on this line it is replaced by a run of
    // underscores, just as a missing register number is.
    const QString data = _formatDate(m.dataRegistru);
    b.push_back(text(QStringLiteral("Nr. ") + (m.nrRegistru ? QString::number(*m.nrRegistru) : QStringLiteral("____"))
                         + QStringLiteral(" din ") + (data == QLatin1String("-") ? QStringLiteral("____________") : data),
                     style(11, true)));

    b.push_back(spacer(16));
    b.push_back(centrat(m.adeveMatrico.value_or(kFoaieMatricola), 22, true));
    b.push_back(spacer(4));
    b.push_back(centrat(subtitluCu(doc.nivel, cuXIII), 13, true));
    b.push_back(spacer(16));

    b.push_back(centrat(m.numelePrenumele.value_or(QString()).toUpper(), 16, true));
    b.push_back(centrat(QStringLiteral("(numele și prenumele)"), 8));
    b.push_back(spacer(14));

    b.push_back(row({{text(QStringLiteral("Cod numeric personal  "), style(11)), 0, 0},
                     {DocumentOutput::_cnpCasete(DocumentOutput::textCnp(m.cnp)), 0, 0}},
                    Spread::Center, VAlign::Middle));
    b.push_back(spacer(14));

    // A value above a dashed line with its small caption under it. A missing value still draws the
    // line and the caption.
    auto jumatate = [](const QString &valoare, const QString &eticheta) -> BlockPtr {
        BoxStyle sub;
        sub.border = Stroke::dash(0.6, kNegru, 3, 3);
        sub.bottomOnly = true;
        sub.padding = QMarginsF(4, 2, 4, 2);
        return stack({box(text(valoare, style(11), Align::Center), sub), spacer(2), text(eticheta, style(8), Align::Center)});
    };
    auto halves = row({{jumatate(m.dataSiLoculNasterii.value_or(QString()), QStringLiteral("Data și locul nașterii")), 1, 0},
                       {jumatate(m.nationalitatea.value_or(QString()), QStringLiteral("naționalitatea")), 1, 0}});
    halves->spacing = 24;
    b.push_back(halves);
    b.push_back(spacer(14));

    auto parinti = std::make_shared<Table>();
    parinti->columns = {Column::share(2), Column::share(1), Column::share(2)};
    parinti->style.grid(grila());
    parinti->style.padding = QMarginsF(6, 6, 6, 6);
    const TextStyle p10 = style(10);
    parinti->rows.push_back({{cell(QStringLiteral("Numele și prenumele"), p10), cell(QStringLiteral("tatălui"), p10, Align::Center),
                              cell(m.tata.value_or(QString()).trimmed(), p10)},
                             {}});
    // The empty first cell keeps three cells in the row, so "mamei" lands under "tatălui" and the
    // mother's name under the father's.
    parinti->rows.push_back(
        {{TableCell{}, cell(QStringLiteral("mamei"), p10, Align::Center), cell(m.mama.value_or(QString()).trimmed(), p10)}, {}});
    b.push_back(parinti);
    b.push_back(spacer(18));

    b.push_back(text(QStringLiteral("a) Situația școlară generală"), style(11, true)));
    b.push_back(spacer(6));
    b.push_back(_tabelPag1(doc));
    b.push_back(spacer(6));
    b.push_back(text(QStringLiteral("*Se va menționa, dacă este cazul tipul de clasă absolvită (învățământ de artă, "
                                    "sportiv, special etc.)"),
                     style(8)));
    return stack(std::move(b));
}

// --- page 2 ---

QString FoaieMatricolaPdfService::_textMedie(const std::optional<QString> &stored)
{
    // Whatever reads as a number is rewritten with a comma and two decimals, so "9.5" and "9,50"
    // both print "9,50" and "10" prints "10,00".
    const QString v = stored.value_or(QString()).trimmed();
    if (v.isEmpty() || v == QLatin1String("-"))
        return QStringLiteral("-");
    if (const std::optional<double> x = FmRead::number(v))
        return _formatRO(*x);
    return v; // a qualifier ("FB") as it is stored
}

BlockPtr FoaieMatricolaPdfService::_tabelDiscipline(const DocumentComplet &doc, bool cuXIII, double scala)
{
    // Two parallel lists: the header walks the labels, the rows walk the keys. They must have the
    // same length and order, or averages would stand under the wrong class. Both are asked with
    // the same level and cuXIII for that reason.
    const QStringList etichete = coloaneClaseCu(doc.nivel, cuXIII);
    const QStringList chei = coloaneMediiBDCu(doc.nivel, cuXIII);
    // The subject name takes what the fixed columns leave. With eight classes these use 8 × 34 +
    // 50 = 322 pt.
    std::vector<Column> coloane{Column::share(1)};
    for (qsizetype i = 0; i < etichete.size(); ++i)
        coloane.push_back(Column::pt(34));
    coloane.push_back(Column::pt(50));
    auto t = tabelGrila(std::move(coloane));

    // Header cells do not go through _celula because that would reduce centred words such as
    // "VIII" or "Diferențe"; here they all stay at 9 pt. Their padding is also untouched by the
    // scale.
    auto antetCell = [](const QString &s) {
        BoxStyle st;
        st.padding = QMarginsF(4, 4, 4, 4);
        TableCell c;
        c.content = box(text(s, style(9, true), Align::Center), st);
        c.valign = VAlign::Middle;
        return c;
    };
    TableRow antet;
    antet.cells.push_back(antetCell(QStringLiteral("DISCIPLINELE DE ÎNVĂȚĂMÂNT")));
    for (const QString &e : etichete)
        antet.cells.push_back(antetCell(e));
    antet.cells.push_back(antetCell(QStringLiteral("Diferențe")));
    t->header.push_back(antet);

    QList<RandDisciplina> randuri = doc.discipline;
    std::stable_sort(randuri.begin(), randuri.end(), [](const RandDisciplina &a, const RandDisciplina &b) {
        return ordineDe(a.ordine) < ordineDe(b.ordine);
    });
    for (const RandDisciplina &r : randuri) {
        TableRow row;
        // The subject rows are the part of the table that grows with the number of subjects, so
        // the scale is passed to them and not to the average row below. It tightens their vertical
        // padding only.
        row.cells.push_back(_celula(r.disciplina.value_or(QStringLiteral("-")), 8, false, false, scala));
        for (const QString &k : chei)
            row.cells.push_back(_celula(_textMedie(r.medie(k)), 8, false, true, scala));
        row.cells.push_back(_celula(sauLiniuta(r.diferente), 8, false, true, scala));
        t->rows.push_back(row);
    }

    // The average row is added after the sort, so it stays last, and it appears even when there
    // are no subjects. Its values are computed from the subject rows, not read from the archive; a
    // class without a numeric average shows a dash. The closing dash fills the differences column.
    TableRow medie;
    medie.background = kGriMedie;
    medie.cells.push_back(_celula(QStringLiteral("MEDIA GENERALĂ"), 9, true));
    for (const QString &k : chei) {
        const std::optional<double> m = doc.mediaGeneralaPeClasa(k);
        medie.cells.push_back(_celula(m ? _formatRO(*m) : QStringLiteral("-"), 9, true, true));
    }
    medie.cells.push_back(_celula(QStringLiteral("-"), 9, true, true));
    t->rows.push_back(medie);
    return t;
}

QString FoaieMatricolaPdfService::_textMedieAniStudii(const DocumentComplet &doc, bool cuXIII)
{
    // The register's form of the average: printed for any kind of document, with a long dash when
    // there is none. 9.45 gives "9,45 (nouă 45%)".
    const std::optional<double> m = doc.mediaGeneralaAniStudii(cuXIII);
    if (!m)
        return QStringLiteral("—");
    return _formatRO(*m) + QStringLiteral(" (") + _inLitere(*m) + QStringLiteral(")");
}

// Builds one student's entry for a register from the same subject table as the sheet, at full
// scale, since entries flow over pages and are not fitted to one. The keep-together mark sits on
// the outer stack, so the gap after the box belongs to the entry.
BlockPtr FoaieMatricolaPdfService::registruIntrare(const DocumentComplet &doc, bool cuXIII)
{
    const DocumentMaster &m = doc.master;
    std::vector<BlockPtr> parti{
        text(m.numelePrenumele.value_or(QString()), style(11, true)),
        spacer(2),
        text(QStringLiteral("CNP: %1    %2").arg(m.cnp).arg(m.dataSiLoculNasterii.value_or(QString())), style(8)),
        spacer(5),
        _tabelDiscipline(doc, cuXIII, 1.0),
        spacer(5),
        text(QStringLiteral("Media generală a anilor de studii: ") + _textMedieAniStudii(doc, cuXIII), style(10, true)),
    };
    BoxStyle cutie;
    cutie.border = Stroke::solid(0.6, QColor(0, 0, 0));
    cutie.padding = QMarginsF(6, 6, 6, 6);
    auto b = box(stack(parti), cutie);
    // A student's block moves whole to the next page rather than split.
    auto bloc = stack({b, spacer(12)});
    bloc->keepTogether = true;
    return bloc;
}

QString FoaieMatricolaPdfService::_textMedieGenerala(const DocumentComplet &doc, bool cuXIII)
{
    // On the sheet itself the average is printed only under the exact title "FOAIE MATRICOLĂ"; a
    // certificate of studies gets a dash here even when its averages could be computed.
    if (doc.master.adeveMatrico != kFoaieMatricola)
        return QStringLiteral("-");
    const std::optional<double> m = doc.mediaGeneralaAniStudii(cuXIII);
    if (!m)
        return QStringLiteral("-");
    return _formatRO(*m) + QStringLiteral(" (") + _inLitere(*m) + u')';
}

// The scale `s` acts on the gaps between blocks, the padding of the subject rows and the minimum
// height of the remarks box. Font sizes stay as they are, so a fitted sheet is denser but just as
// readable. A new gap on this page should be multiplied by `s` too, or it resists the fitting.
BlockPtr FoaieMatricolaPdfService::_pagina2(const DocumentComplet &doc, bool cuXIII, double s)
{
    const DocumentMaster &m = doc.master;
    std::vector<BlockPtr> b;
    b.push_back(text(QStringLiteral("b) Situația școlară pe discipline de învățământ și pe clase"), style(11, true)));
    b.push_back(spacer(6 * s));
    b.push_back(_tabelDiscipline(doc, cuXIII, s));
    b.push_back(spacer(8 * s));

    BoxStyle cutie;
    cutie.border = grila();
    cutie.padding = QMarginsF(12, 4, 12, 4);
    auto medie = box(text(_textMedieGenerala(doc, cuXIII), style(12, true)), cutie);
    medie->shrinkToContent = true;
    auto randMedie = row({{text(QStringLiteral("Media generală a anilor de studii "), style(11, true)), 0, 0}, {medie, 0, 0}},
                         Spread::Start, VAlign::Middle);
    randMedie->spacing = 12;
    b.push_back(randMedie);

    b.push_back(spacer(14 * s));
    b.push_back(text(QStringLiteral("Mențiuni privind performanțele obținute, anii de repetenție, amânare medicală, "
                                    "respingere la examenul de absolvire etc."),
                     style(9, true)));
    b.push_back(spacer(4 * s));
    BoxStyle mentiuni;
    mentiuni.border = grila();
    mentiuni.padding = QMarginsF(6, 6, 6, 6);
    mentiuni.minHeight = 30 * s;
    b.push_back(box(text(m.mentiuni.value_or(QStringLiteral("-")), style(10)), mentiuni));
    b.push_back(spacer(12 * s));

    // Each document certifies itself by its own name.
    const bool adeverinta = m.adeveMatrico == kAdeverintaStudii;
    b.push_back(text(adeverinta ? QStringLiteral("Se certifică exactitatea datelor din prezenta adeverință de studii.")
                                : QStringLiteral("Se certifică exactitatea datelor din prezenta foaie matricolă."),
                     style(10, true)));
    b.push_back(spacer(16 * s));
    // Without a name the role is still printed, with an empty line under it. Both signatures have
    // equal shares of the width.
    auto semnatura = [](const QString &rol, const std::optional<QString> &nume) -> BlockPtr {
        return stack({centrat(rol, 11, true), spacer(4), centrat(nume.value_or(QString()), 11, true)});
    };
    b.push_back(row({{semnatura(QStringLiteral("DIRECTOR,"), m.director), 1, 0},
                     {semnatura(QStringLiteral("SECRETAR,"), m.secretar), 1, 0}}));
    b.push_back(spacer(18 * s));
    b.push_back(text(QStringLiteral("LS."), style(11, true)));
    return stack(std::move(b));
}

// --- the document ---

QByteArray FoaieMatricolaPdfService::randeazaLaScala(const DocumentComplet &doc, bool cuXIII, double scala, int *pagini)
{
    Document d;
    d.title = doc.master.adeveMatrico.value_or(QStringLiteral("Document")) + QStringLiteral(" - ")
              + doc.master.numelePrenumele.value_or(QString());
    PageSetup page = PageSetup::a4Portrait(32);
    page.margins = QMarginsF(32, 28, 32, 28);
    Section &s = d.addSection(page);
    // The forced break makes two pages the least a sheet can have, which is why randeaza takes
    // fewer than three as a fit.
    s.body = {_pagina1(doc, cuXIII), pageBreak(), _pagina2(doc, cuXIII, scala)};
    // The page count is known only once toPdf has laid the document out, so it is read after that
    // call; a caller that does not need it may pass null.
    LayoutSummary summary;
    QByteArray bytes = d.toPdf(&summary);
    if (pagini)
        *pagini = summary.pageCount;
    return bytes;
}

// Renders at full scale, then again with a smaller one while the sheet runs to three pages or
// more. It stops at the first fit, at the smallest scale or at the limit of attempts. The last
// rendering is returned even when it did not fit, so callers that care must look at `pagini`. Each
// attempt is a complete layout, and bytes, page count and scale in the result belong to the same
// one.
FoaieMatricolaPdf FoaieMatricolaPdfService::randeaza(const DocumentComplet &doc, bool cuXIII)
{
    FoaieMatricolaPdf r;
    double scala = 1.0;
    for (int k = 0;; ++k) {
        r.bytes = randeazaLaScala(doc, cuXIII, scala, &r.pagini);
        r.randari = k + 1;
        r.scala = scala;
        // The small tolerance absorbs the binary error of repeated subtraction; without it a scale
        // a hair above the minimum would cost another, practically identical rendering.
        if (k >= randariMaxime - 1 || r.pagini < 3 || scala <= scalaMinima + 1e-9)
            break;
        scala = std::clamp(scala - pasScala, scalaMinima, 1.0);
    }
    return r;
}

// Nothing is awaited inside, so the whole rendering runs on the calling thread and can hold it for
// several layouts.
QCoro::Task<FoaieMatricolaPdf> FoaieMatricolaPdfService::genereaza(DocumentComplet doc, bool cuXIII)
{
    co_return randeaza(doc, cuXIII);
}

// Uses the same type and student parts that genereazaSiPreview hands over, so both name a document
// from the same data.
QString FoaieMatricolaPdfService::numeFisier(const DocumentComplet &doc, const QDateTime &cand)
{
    return DocumentOutput::numeFisier(DocumentOutput::foaieMatricola(), tipFisier(doc), numeElevFisier(doc), cand);
}

// The document comes by value because it is needed again after the first await, when a reference
// to the caller's object could already dangle. The QPointer turns null if the screen is destroyed
// in the meantime.
QCoro::Task<QString> FoaieMatricolaPdfService::genereazaSiPreview(QPointer<QObject> ecran, DocumentComplet doc, bool cuXIII,
                                                                  std::function<void(const QString &)> mesaj, QString holder)
{
    const FoaieMatricolaPdf pdf = co_await genereaza(doc, cuXIII);
    const QString path = co_await DocumentOutput::predaDocument(DocumentOutput::foaieMatricola(), pdf.bytes, tipFisier(doc),
                                                                numeElevFisier(doc), ecran, std::move(mesaj), holder);
    co_return path;
}

// --- the combined I-VIII sheet ---

namespace {

// Reads an optional list of rows. Absent or null gives a null pointer, which the users of the
// result treat as no rows; a value that is not a list, or one element that is not an object, fails
// the whole document. After this check rows can be taken as objects without testing. The pointer
// looks into `o` and lives only as long as it does.
const json::array *randuriCombinat(const json::object &o, std::string_view k)
{
    const json::value *v = jr::member(o, k);
    if (!v || v->is_null())
        return nullptr;
    const QString nume = QString::fromUtf8(k.data(), qsizetype(k.size()));
    if (!v->is_array())
        throw ReplyShapeError(QStringLiteral("%1 nu este o listă").arg(nume));
    for (const json::value &item : v->get_array()) {
        if (!item.is_object())
            throw ReplyShapeError(QStringLiteral("un rând din %1 nu este un obiect").arg(nume));
    }
    return &v->get_array();
}

// Gathers subjects from the primary and gim sheets under one key: the upper-case name after
// _normalizeazaDiacritice, so spellings that it maps to the same text become a single row. `chei`
// keeps the order of first meeting, which settles ties in the later sort, so the primary sheet has
// to be added first.
struct Imbinare {
    QList<QString> chei; // in the order first met
    QHash<QString, QHash<QString, QString>> valori;
    QHash<QString, qint64> ordine;
    QHash<QString, QString> afisare;

    void adauga(const json::array *lista, NivelFM nivel)
    {
        if (!lista)
            return;
        const QStringList coloane = coloaneMediiBD(nivel);
        for (const json::value &item : *lista) {
            const json::object &o = item.get_object();
            const QString nume = jr::text(o, "disciplina").trimmed();
            if (nume.isEmpty())
                continue;
            bool areValori = false;
            // Only the columns of the sheet's own level count here. A dash row with at least one
            // average is kept as a subject.
            for (const QString &c : coloane)
                areValori = areValori || !jr::text(o, c.toStdString()).trimmed().isEmpty();
            if (nume.startsWith(QChar(0x2014)) && !areValori) // an empty "—" placeholder row
                continue;
            const QString upper = nume.toUpper();
            const QString cheie = FmBruteProcessor::_normalizeazaDiacritice(upper);
            const std::optional<qint64> ord = jr::intOpt(jr::member(o, "ordine"));
            // The first spelling met is shown until one with a strictly higher diacritics score
            // turns up; on a tie the earlier one stays. The key itself does not change, so
            // averages gathered so far remain attached.
            if (!valori.contains(cheie)) {
                chei.append(cheie);
                valori.insert(cheie, {});
                afisare.insert(cheie, upper);
            } else if (FmBruteProcessor::_scorDiacritice(upper) > FmBruteProcessor::_scorDiacritice(afisare.value(cheie))) {
                afisare.insert(cheie, upper);
            }
            auto &v = valori[cheie];
            // Blank averages are passed over, so a repeated subject can fill gaps but not erase:
            // if one row has "9" under a column and the next has nothing there, "9" stays. Two
            // filled values for the same column leave the later one.
            for (const QString &c : coloane) {
                const QString t = jr::text(o, c.toStdString()).trimmed();
                if (!t.isEmpty())
                    v.insert(c, t);
            }
            // The primary sheet's order wins for a subject on both sheets.
            if (ord && (nivel == NivelFM::primar || !ordine.contains(cheie)))
                ordine.insert(cheie, *ord);
        }
    }
};

// Place of a subject that had no order on either sheet. It is also written into the merged row,
// because _tabelDiscipline sorts again and there a missing order would count as 0 and move the
// subject to the top.
constexpr qint64 kFaraOrdine = 999;

} // namespace

DocumentComplet FoaieMatricolaPdfService::_construiesteDocumentCombinat(const json::object &data)
{
    DocumentComplet d;
    d.nivel = NivelFM::combinat;
    const json::value *mv = jr::member(data, "master");
    if (mv && !mv->is_null() && !mv->is_object())
        throw ReplyShapeError(QStringLiteral("master nu este un obiect"));
    // A missing or null master gives a record read from an empty object, whereas a master of
    // another type was refused above. The combined document reads it with the id key of gim.
    d.master = DocumentMaster::fromJson(mv && mv->is_object() ? mv->get_object() : json::object(), NivelFM::gim);

    auto citestePag1 = [](const json::array *lista, NivelFM nivel) {
        QList<RandPag1> out;
        if (lista) {
            for (const json::value &r : *lista)
                out.append(RandPag1::fromJson(r.get_object(), nivel));
        }
        std::stable_sort(out.begin(), out.end(),
                         [](const RandPag1 &a, const RandPag1 &b) { return ordineDe(a.ordine) < ordineDe(b.ordine); });
        return out;
    };
    const QList<RandPag1> prim = citestePag1(randuriCombinat(data, "pag1_prim"), NivelFM::primar);
    const QList<RandPag1> gim = citestePag1(randuriCombinat(data, "pag1_gim"), NivelFM::gim);
    // Each sheet numbers its own years, so the rows are renumbered in one run: primary 1 to 4
    // followed by gim 1 to 4 becomes 1 to 8. With the old numbers the sort in _tabelPag1 would
    // interleave the two sheets.
    qint64 nr = 0;
    for (const QList<RandPag1> *lista : {&prim, &gim}) {
        for (RandPag1 r : *lista) {
            r.ordine = ++nr;
            d.pag1.append(r);
        }
    }

    const json::array *discPrim = randuriCombinat(data, "disc_prim");
    const json::array *discGim = randuriCombinat(data, "disc_gim");
    Imbinare im;
    im.adauga(discPrim, NivelFM::primar);
    im.adauga(discGim, NivelFM::gim);
    QList<QString> chei = im.chei;
    std::stable_sort(chei.begin(), chei.end(), [&](const QString &a, const QString &b) {
        return im.ordine.value(a, kFaraOrdine) < im.ordine.value(b, kFaraOrdine);
    });
    for (const QString &cheie : chei) {
        // A merged row may come from two stored rows, so its id stays 0 and names neither of them.
        RandDisciplina r;
        r.cnp = d.master.cnp;
        r.ordine = im.ordine.value(cheie, kFaraOrdine);
        r.disciplina = im.afisare.value(cheie);
        const QHash<QString, QString> &v = im.valori[cheie];
        // Every column of the combined level gets an entry, in column order, with none where no
        // sheet had a value. A subject taught only in the primary years thus still has its later
        // classes, printed as dashes.
        for (const QString &k : coloaneMediiBD(NivelFM::combinat)) {
            const auto it = v.constFind(k);
            r.medii.append({k, it != v.constEnd() ? std::optional<QString>(*it) : std::nullopt});
        }
        d.discipline.append(r);
    }

    // Unlike the row lists, the archive averages are read leniently: a key that is not a decimal
    // year or a value that is not an object is passed over and the rest is kept.
    if (const json::object *ref = jr::objectAt(data, "medii_ref")) {
        for (const auto &kv : *ref) {
            bool ok = false;
            const int an = jr::fromJson(kv.key()).toInt(&ok, 10);
            if (ok && kv.value().is_object())
                d.mediiRef[an] = MediaReferinta::fromJson(kv.value().get_object());
        }
    }
    return d;
}

// --- the check against the archive ---

QList<DiferentaMedie> FoaieMatricolaPdfService::verificaDiferenteMedii(const DocumentComplet &doc)
{
    // Indexed by class year, so position 9 holds "IX"; the empty first entry only makes the
    // positions line up.
    static const char *const romane[] = {"",    "I",    "II", "III", "IV", "V",   "VI",
                                         "VII", "VIII", "IX", "X",   "XI", "XII", "XIII"};
    QList<DiferentaMedie> out;
    const QStringList chei = coloaneMediiBD(doc.nivel); // lic with XIII whatever the print says
    // The map is ordered by year, so the differences come out from the lowest class to the
    // highest.
    for (const auto &[an, ref] : doc.mediiRef) {
        // Only years V to XIII are compared. The bounds also keep the index into the numeral table
        // valid, as the years come from the keys of the reply.
        if (an < 5 || an > 13)
            continue;
        if (!ref.areMedia) // the archive kept no average for that year: nothing to compare
            continue;
        // Builds the column key of the year, for example "9_media_numeric" for 9. A year that the
        // document's level has no column for is skipped just below.
        const QString cheie = QString::number(an) + QStringLiteral("_media_numeric");
        if (!chei.contains(cheie))
            continue;
        const std::optional<double> c = doc.mediaGeneralaPeClasa(cheie);
        if (!c)
            continue;
        // Whole hundredths on both sides: a gap of one hundredth is rounding, more is a difference.
        const qint64 calc = _sutimi(*c);
        // Example: a computed 9.445 becomes 945; against an archived 9.44, which is 944, the gap
        // is 1 and nothing is reported, while against 9.43 it is 2 and the year is listed. The
        // entry carries the computed average rounded to hundredths and the archived one as it was
        // received.
        const qint64 arh = _sutimi(ref.media);
        if (std::llabs(calc - arh) <= 1)
            continue;
        out.append({QString::fromLatin1(romane[an]), double(calc) / 100.0, ref.media, ref.status});
    }
    return out;
}
