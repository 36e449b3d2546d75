// The satisfaction centraliser workbook: the value readers, the two lookup
// tables (options by id, the last answer of each work to each question) and
// the five sheets, laid out on the shared workbook engine.
#include "modules/teste/satisfactie_excel_service.h"
#include "core/text/safe_file_name.h"

#include "core/clock.h"
#include "core/json/json_read.h"
#include "core/text/natural_order.h"
#include "documents/xlsx/xlsx_writer.h"
#include "platform/desktop.h"
#include "platform/private_files.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace {

using xlsx::CellRange;
using xlsx::CellStyle;
using xlsx::HAlign;
using xlsx::Sheet;
using xlsx::VAlign;

// The dash that stands for a missing value on every sheet; it is also the name of the group of
// students without a class.
const QString &liniuta()
{
    static const QString t = QStringLiteral("—");
    return t;
}

QColor culoare(const char *hex) { return QColor(QLatin1String(hex)); }

// Halves round away from zero. With two decimals 3.456 becomes 345.6, then 346, then 3.46. The
// result stays a number, so the cell remains numeric, while fix gives text for the dashboard
// cards.
double rotunjit(double x, int zecimale)
{
    const double f = std::pow(10.0, zecimale);
    return std::round(x * f) / f;
}

QString fix(double x, int zecimale) { return QString::number(x, 'f', zecimale); }

// The input, read once: every list as its objects, plus the lookup tables.
struct Date {
    // Only `info` is copied. The lists and both lookup tables point into the JSON object given to
    // citeste, which must therefore outlive this value and stay unchanged.
    json::object info;
    QList<const json::object *> intrebari;
    QList<const json::object *> optiuni;
    QList<const json::object *> elevi;
    QList<const json::object *> raspunsuri;
    QHash<qint64, const json::object *> optiunePeId;
    QHash<QPair<qint64, qint64>, const json::object *> raspunsPe; // (work, question)

    // No score comes back in two cases: the answer's option id is not among the options, or the
    // option has no numeric score. Callers leave such answers out of their means instead of
    // counting them as 0.
    std::optional<double> scor(const json::object &raspuns) const
    {
        const json::object *o = optiunePeId.value(SatisfactieExcelService::_i(jr::member(raspuns, "optiune_id")));
        if (!o)
            return std::nullopt;
        return SatisfactieExcelService::_d(jr::member(*o, "punctaj_satisfactie"));
    }
    const json::object *raspuns(qint64 lucrare, qint64 intrebare) const
    {
        return raspunsPe.value({lucrare, intrebare});
    }
};

// A missing list counts as empty, but an element that is not an object stops the whole workbook,
// so no sheet is built from half-read data.
QList<const json::object *> obiecte(const json::object &data, std::string_view cheie)
{
    QList<const json::object *> out;
    const json::array *a = jr::arrayAt(data, cheie);
    if (!a)
        return out;
    out.reserve(qsizetype(a->size()));
    for (const json::value &v : *a) {
        const json::object *o = v.if_object();
        if (!o)
            throw std::runtime_error(xlsx::Error::generareText().toStdString());
        out << o;
    }
    return out;
}

Date citeste(const json::object &data)
{
    Date d;
    if (const json::object *info = jr::objectAt(data, "info"))
        d.info = *info;
    d.intrebari = obiecte(data, "intrebari");
    d.optiuni = obiecte(data, "optiuni");
    d.elevi = obiecte(data, "elevi");
    d.raspunsuri = obiecte(data, "raspunsuri");
    // Options sharing an id overwrite one another, and the last one in the list is the one found.
    for (const json::object *o : std::as_const(d.optiuni))
        d.optiunePeId.insert(SatisfactieExcelService::_i(jr::member(*o, "id")), o);
    for (const json::object *r : std::as_const(d.raspunsuri)) {
        const qint64 lucrare = SatisfactieExcelService::_i(jr::member(*r, "lucrare_id"));
        const qint64 intrebare = SatisfactieExcelService::_i(jr::member(*r, "intrebare_id"));
        // An id that is missing reads as 0, so this test also keeps answers without a work or a
        // question out of the table.
        if (lucrare >= 1 && intrebare >= 1)
            d.raspunsPe.insert({lucrare, intrebare}, r); // the later answer wins
    }
    return d;
}

// Gives 0 for a missing id; callers treat anything below 1 as "no such record".
qint64 idDe(const json::object &o, std::string_view cheie) { return SatisfactieExcelService::_i(jr::member(o, cheie)); }

// A question's type; a question that names none is a one-choice question.
QString tip(const json::object &intrebare)
{
    return jr::textOpt(intrebare, "tip_intrebare").value_or(QStringLiteral("radio"));
}

QString textSauLiniuta(const json::object &o, std::string_view cheie)
{
    return jr::textOpt(o, cheie).value_or(liniuta());
}

QColor banda(double scor) { return QColor(SatisfactieExcelService::_culoareHexPentruScor(scor)); }

const QColor &antetFill()
{
    static const QColor c = culoare("#E0F2F1");
    return c;
}

// `participare` is a percentage from 0 to 100 and `medie` the mean of the scores, 0 when there are
// none. The two question counts cover choice and text questions only, so they need not add up to
// the whole questionnaire.
struct Cifre {
    int elevi = 0;
    int trimise = 0;
    double participare = 0;
    double medie = 0;
    bool areScor = false;
    int intrebariLikert = 0;
    int intrebariText = 0;
    int raspunsuriText = 0;
    int clase = 0;
};

// Every scored choice of every work, by question (all works, listed or not).
QHash<qint64, QList<double>> scoruriPeIntrebare(const Date &d)
{
    QHash<qint64, QList<double>> out;
    for (const json::object *r : d.raspunsuri) {
        // An answer without a chosen option is free text and has no score to collect. The raw list
        // is walked here, not `raspunsPe`, so a repeated answer to one question adds each of its
        // scores.
        if (idDe(*r, "optiune_id") < 1)
            continue;
        const std::optional<double> s = d.scor(*r);
        if (s)
            out[idDe(*r, "intrebare_id")] << *s;
    }
    return out;
}

// One row per student and one column per question. Rows 0 to 3 hold the questionnaire's details,
// row 4 stays blank, the header is on row 5 and students start on row 6; all indexes count from
// zero.
void foaieRaspunsuri(Sheet &s, const Date &d, const QDateTime &acum)
{
    s.setText(0, 0, QStringLiteral("CHESTIONAR:"));
    s.setText(0, 1, jr::text(d.info, "chestionar_titlu"));
    s.setText(1, 0, QStringLiteral("DISCIPLINA:"));
    s.setText(1, 1, jr::text(d.info, "disciplina"));
    s.setText(2, 0, QStringLiteral("CAPITOL:"));
    s.setText(2, 1, jr::text(d.info, "capitol"));
    s.setText(3, 0, QStringLiteral("GENERAT LA:"));
    s.setText(3, 1, acum.toString(QStringLiteral("dd.MM.yyyy HH:mm")));

    const CellStyle antet{.bold = true, .fill = antetFill(), .hAlign = HAlign::Center, .vAlign = VAlign::Center, .wrap = true};
    const int rAntet = 5;
    const QStringList fixe = {QStringLiteral("Nr."), QStringLiteral("Nume și prenume"), QStringLiteral("Clasa"),
                              QStringLiteral("Status")};
    for (int c = 0; c < fixe.size(); ++c)
        s.setText(rAntet, c, fixe.at(c), antet);
    QList<qint64> idIntrebari;
    for (int q = 0; q < d.intrebari.size(); ++q) {
        QString enunt = jr::text(*d.intrebari.at(q), "enunt").trimmed();
        // Up to 80 characters are kept whole; a longer statement is cut to 77 plus three dots,
        // which makes 80 again.
        if (enunt.size() > 80)
            enunt = enunt.left(77) + QStringLiteral("...");
        s.setText(rAntet, 4 + q, enunt, antet);
        // The position in this list is the column minus 4, and the student rows below rely on that
        // to put each answer under its own question.
        idIntrebari << idDe(*d.intrebari.at(q), "id");
    }
    s.setColumnWidth(0, 6);
    s.setColumnWidth(1, 28);
    s.setColumnWidth(2, 10);
    s.setColumnWidth(3, 14);
    // Without questions the range would end at column 3, before its start at 4.
    if (!d.intrebari.isEmpty())
        s.setColumnWidth(4, 4 + int(d.intrebari.size()) - 1, 20);

    int r = rAntet + 1;
    for (const json::object *e : d.elevi) {
        s.setNumber(r, 0, r - rAntet);
        s.setText(r, 1, textSauLiniuta(*e, "elev_nume_prenume"));
        s.setText(r, 2, textSauLiniuta(*e, "clasa"));
        s.setText(r, 3, SatisfactieExcelService::_statusRo(jr::member(*e, "status")));
        const qint64 lucrare = idDe(*e, "lucrare_id");
        for (int q = 0; q < idIntrebari.size(); ++q) {
            // A student without a work gets a dash under every question, the same as one whose
            // work skipped it.
            const json::object *a = lucrare >= 1 ? d.raspuns(lucrare, idIntrebari.at(q)) : nullptr;
            if (!a) {
                s.setText(r, 4 + q, liniuta());
                continue;
            }
            const qint64 optiune = idDe(*a, "optiune_id");
            // A valid option id makes this a choice; otherwise the free text is shown. A choice
            // whose option is unknown has neither label nor score and leaves an empty text.
            if (optiune >= 1) {
                const json::object *o = d.optiunePeId.value(optiune);
                QString t = o ? jr::text(*o, "eticheta") : QString();
                const std::optional<double> scor = d.scor(*a);
                if (scor) {
                    // The label gets its rounded score, while the colour uses the exact one: 4.4
                    // on "Mult" prints "Mult (4)". The label stays outside arg, so a percent sign
                    // in it is not taken for a placeholder.
                    t += QStringLiteral(" (%1)").arg(qint64(std::round(*scor)));
                    s.setText(r, 4 + q, t, {.fill = banda(*scor)});
                } else {
                    s.setText(r, 4 + q, t);
                }
            } else {
                const QString v = jr::text(*a, "valoare_text");
                s.setText(r, 4 + q, v.isEmpty() ? liniuta() : v);
            }
        }
        ++r;
    }
}

// Headers stand on row 2 and questions start on row 3, hence the number r - 2. Only choice
// questions have figures; any other type shows its own name, a count of 0 and dashes.
void foaieStatistici(Sheet &s, const Date &d, const QHash<qint64, QList<double>> &scoruri)
{
    s.setText(0, 0, QStringLiteral("STATISTICI CHESTIONAR SATISFACȚIE"), {.bold = true, .fontSize = 14});
    const CellStyle antet{.bold = true, .fill = antetFill(), .hAlign = HAlign::Center};
    const QStringList cap = {QStringLiteral("Nr."),         QStringLiteral("Întrebare"), QStringLiteral("Tip"),
                             QStringLiteral("Medie (1-5)"), QStringLiteral("N"),         QStringLiteral("Deloc"),
                             QStringLiteral("Puțin"),       QStringLiteral("Neutru"),    QStringLiteral("Mult"),
                             QStringLiteral("Foarte mult")};
    for (int c = 0; c < cap.size(); ++c)
        s.setText(2, c, cap.at(c), antet);
    s.setColumnWidth(0, 5);
    s.setColumnWidth(1, 40);
    s.setColumnWidth(2, 10);
    s.setColumnWidth(3, 12);
    s.setColumnWidth(4, 6);
    s.setColumnWidth(5, 9, 11);

    int r = 3;
    for (const json::object *q : d.intrebari) {
        s.setNumber(r, 0, r - 2);
        s.setText(r, 1, jr::text(*q, "enunt"));
        const QString t = tip(*q);
        if (t == u"radio") {
            const QList<double> sc = scoruri.value(idDe(*q, "id"));
            double suma = 0;
            int numar[5] = {0, 0, 0, 0, 0};
            for (double v : sc) {
                suma += v;
                // Each score falls in one of five counters: 2.5 rounds to 3 and goes to index 2,
                // and 7 is clamped to 5 and goes to index 4. The clamp keeps the index inside the
                // array; the mean still uses the unclamped score.
                const int k = int(std::clamp<double>(std::round(v), 1, 5));
                ++numar[k - 1];
            }
            const double medie = sc.isEmpty() ? 0 : suma / double(sc.size());
            s.setText(r, 2, QStringLiteral("Likert"));
            // Without scores the cell is a plain 0, since a colour band would present it as a poor
            // result.
            if (sc.isEmpty())
                s.setNumber(r, 3, 0);
            else
                s.setNumber(r, 3, rotunjit(medie, 2), {.bold = true, .fill = banda(medie)});
            s.setNumber(r, 4, double(sc.size()));
            for (int k = 0; k < 5; ++k)
                s.setNumber(r, 5 + k, numar[k]);
        } else {
            s.setText(r, 2, t);
            s.setText(r, 3, liniuta());
            s.setNumber(r, 4, 0);
            for (int k = 0; k < 5; ++k)
                s.setText(r, 5 + k, liniuta());
        }
        ++r;
    }
}

// Gathers the dashboard's figures in one pass over each list. The scores come in ready from
// scoruriPeIntrebare, the same ones the statistics sheet uses, so the two sheets rest on the same
// data.
Cifre cifre(const Date &d, const QHash<qint64, QList<double>> &scoruri)
{
    Cifre c;
    c.elevi = int(d.elevi.size());
    QSet<QString> clase;
    for (const json::object *e : d.elevi) {
        if (jr::text(*e, "status") == u"trimisa")
            ++c.trimise;
        // Class names are compared exactly as received, without the trimming done in
        // _buildPerClasa, and an empty name is not counted.
        const QString cl = jr::text(*e, "clasa");
        if (!cl.isEmpty())
            clase.insert(cl);
    }
    c.clase = int(clase.size());
    // 18 works sent by 24 students give 75. The 100.0 forces a floating division, and an empty
    // list of students gives 0 instead of dividing by zero.
    c.participare = c.elevi > 0 ? c.trimise * 100.0 / c.elevi : 0;
    double suma = 0;
    qsizetype n = 0;
    // Every score weighs the same, whatever its question: 5, 5, 5 on one question and 1 on another
    // give 4, where the mean of the two question means would be 3.
    for (const QList<double> &l : scoruri) {
        for (double v : l)
            suma += v;
        n += l.size();
    }
    c.areScor = n > 0;
    c.medie = n > 0 ? suma / double(n) : 0;
    for (const json::object *q : d.intrebari) {
        const QString t = tip(*q);
        if (t == u"radio")
            ++c.intrebariLikert;
        else if (t == u"text")
            ++c.intrebariText;
    }
    // Counts every answer with text other than blanks, whatever the type of its question and
    // whether or not the student is listed.
    for (const json::object *r : d.raspunsuri)
        if (!jr::text(*r, "valoare_text").trimmed().isEmpty())
            ++c.raspunsuriText;
    return c;
}

// One key figure: its label over its value, each merged over two columns.
void _kpiCard(Sheet &s, int row, int col, const QString &eticheta, const QString &valoare, const QColor &fill)
{
    // A card takes two rows and two columns from its top left cell. The dashboard therefore places
    // cards at columns 0 and 2 and moves down four rows at a time, which leaves two blank rows
    // between them.
    s.mergeText({row, col, row, col + 1}, eticheta, {.bold = true, .fontSize = 9, .fontColor = culoare("#546E7A"), .fill = fill});
    s.mergeText({row + 1, col, row + 1, col + 1}, valoare,
                {.bold = true, .fontSize = 18, .fontColor = culoare("#263238"), .fill = fill, .hAlign = HAlign::Center});
}

void _buildDashboard(Sheet &s, const Date &d, const Cifre &c, const QDateTime &acum)
{
    s.mergeText({0, 0, 0, 3}, QStringLiteral("CENTRALIZATOR CHESTIONAR DE SATISFACȚIE"),
                {.bold = true, .fontSize = 18, .fontColor = culoare("#00695C")});
    s.mergeText({1, 0, 1, 3}, jr::text(d.info, "chestionar_titlu"),
                {.italic = true, .fontSize = 11, .fontColor = culoare("#546E7A")});
    s.setText(3, 0, QStringLiteral("KPI-URI PRINCIPALE"), {.bold = true, .fontSize = 12, .fontColor = culoare("#00796B")});

    // Stretches the 1 to 5 scale over 0 to 100: a mean of 3.5 gives 62.5. The test for 0 stands
    // for "no scores", which the formula would turn into -25.
    const double scorGlobal = c.medie > 0 ? (c.medie - 1) / 4 * 100 : 0;
    const QColor fillMedie = banda(c.medie);
    // Both limits belong to the better colour: exactly 70 is green and exactly 40 is yellow.
    const QColor fillParticipare = c.participare >= 70 ? culoare("#DCEDC8")
                                                       : (c.participare >= 40 ? culoare("#FFF9C4") : culoare("#FFCDD2"));
    _kpiCard(s, 5, 0, QStringLiteral("SCOR GLOBAL SATISFACȚIE"), fix(scorGlobal, 1) + u'%', fillMedie);
    _kpiCard(s, 5, 2, QStringLiteral("MEDIE LIKERT"), fix(c.medie, 2) + QStringLiteral(" / 5"), fillMedie);
    _kpiCard(s, 9, 0, QStringLiteral("RATĂ PARTICIPARE"), fix(c.participare, 0) + u'%', fillParticipare);
    _kpiCard(s, 9, 2, QStringLiteral("LUCRĂRI TRIMISE"), QStringLiteral("%1 / %2").arg(c.trimise).arg(c.elevi), culoare("#E1F5FE"));
    _kpiCard(s, 13, 0, QStringLiteral("ÎNTREBĂRI LIKERT"), QString::number(c.intrebariLikert), culoare("#E0F2F1"));
    _kpiCard(s, 13, 2, QStringLiteral("ÎNTREBĂRI TEXT"), QString::number(c.intrebariText), culoare("#F3E5F5"));
    _kpiCard(s, 17, 0, QStringLiteral("RĂSPUNSURI TEXT"), QString::number(c.raspunsuriText), culoare("#F3E5F5"));
    _kpiCard(s, 17, 2, QStringLiteral("CLASE ANALIZATE"), QString::number(c.clase), culoare("#FFF3E0"));

    s.setText(21, 0, QStringLiteral("LEGENDĂ LIKERT (scală 1-5)"), {.bold = true, .fontSize = 11, .fontColor = culoare("#00796B")});
    // These five colours repeat the bands of _culoareHexPentruScor; a change there must be made
    // here as well, or the legend will no longer describe the sheets.
    const std::pair<const char16_t *, const char *> legenda[] = {{u"1 — Deloc", "#FFCDD2"},
                                                                 {u"2 — Puțin", "#FFE0B2"},
                                                                 {u"3 — Neutru / Nu știu", "#FFF9C4"},
                                                                 {u"4 — Mult", "#DCEDC8"},
                                                                 {u"5 — Foarte mult", "#A5D6A7"}};
    // The five entries fill rows 22 to 26, and the closing line sits at the fixed row 28. More
    // entries would run into it.
    int r = 22;
    for (const auto &[text, hex] : legenda) {
        s.mergeText({r, 0, r, 1}, QString::fromUtf16(text), {.fontSize = 11, .fill = culoare(hex)});
        ++r;
    }
    s.setText(28, 0, QStringLiteral("Generat ") + acum.toString(QStringLiteral("dd.MM.yyyy HH:mm")) + QStringLiteral(" • VELATRO SOFTWARE"),
              {.italic = true, .fontSize = 9, .fontColor = culoare("#90A4AE")});
    s.setColumnWidth(0, 24);
    s.setColumnWidth(1, 20);
    s.setColumnWidth(2, 24);
    s.setColumnWidth(3, 20);
}

// Groups the listed students by class, then adds up for each group the scores found through
// Date::raspuns. Only listed students count here, each with the last answer to a question, so
// these means can differ from those on the statistics sheet.
void _buildPerClasa(Sheet &s, const Date &d)
{
    // Class names are trimmed here, so " IX A" and "IX A" are one class.
    // By year of study ("V B" before "IX A"); "—" names none and comes last.
    std::map<QString, QList<const json::object *>, decltype(&NaturalOrder::lessClase)> grupe(&NaturalOrder::lessClase);
    for (const json::object *e : d.elevi) {
        const std::optional<QString> cl = jr::textOpt(*e, "clasa");
        grupe[cl ? cl->trimmed() : liniuta()] << e;
    }
    // The order of this list sets the columns from 5 on, the positions in the sums below and the
    // legend at the foot of the sheet.
    QList<const json::object *> likert;
    for (const json::object *q : d.intrebari)
        if (tip(*q) == u"radio")
            likert << q;

    s.setText(0, 0, QStringLiteral("STATISTICI PER CLASĂ"), {.bold = true, .fontSize = 14, .fontColor = culoare("#00695C")});
    const CellStyle antet{.bold = true, .fill = antetFill(), .hAlign = HAlign::Center};
    const QStringList cap = {QStringLiteral("Clasa"), QStringLiteral("Nr. elevi"), QStringLiteral("Trimise"),
                             QStringLiteral("Rată %"), QStringLiteral("Medie globală")};
    for (int c = 0; c < cap.size(); ++c)
        s.setText(2, c, cap.at(c), antet);
    // The numbers count choice questions only, so "Î2" need not be the second question of the
    // questionnaire; the legend under the table ties each number to its statement.
    for (int k = 0; k < likert.size(); ++k)
        s.setText(2, 5 + k, QStringLiteral("Î%1").arg(k + 1), antet);
    s.setColumnWidth(0, 14);
    s.setColumnWidth(1, 10);
    s.setColumnWidth(2, 10);
    s.setColumnWidth(3, 10);
    s.setColumnWidth(4, 14);
    if (!likert.isEmpty())
        s.setColumnWidth(5, 5 + int(likert.size()) - 1, 8);

    int r = 3;
    for (auto it = grupe.cbegin(); it != grupe.cend(); ++it, ++r) {
        const QList<const json::object *> &elevi = it->second;
        int trimise = 0;
        double suma = 0;
        int n = 0;
        QList<double> sumaQ(likert.size(), 0.0);
        QList<int> nQ(likert.size(), 0);
        for (const json::object *e : elevi) {
            // A work counts as sent by its status alone, before its id is looked at, so a sent
            // work without an id still raises the rate but adds no scores.
            if (jr::text(*e, "status") == u"trimisa")
                ++trimise;
            const qint64 lucrare = idDe(*e, "lucrare_id");
            if (lucrare < 1)
                continue;
            for (int k = 0; k < likert.size(); ++k) {
                const json::object *a = d.raspuns(lucrare, idDe(*likert.at(k), "id"));
                if (!a)
                    continue;
                const std::optional<double> sc = d.scor(*a);
                if (!sc)
                    continue;
                suma += *sc;
                ++n;
                sumaQ[k] += *sc;
                ++nQ[k];
            }
        }
        s.setText(r, 0, it->first);
        s.setNumber(r, 1, double(elevi.size()));
        s.setNumber(r, 2, trimise);
        // A group exists only because a student was added to it, so its size is at least 1 here.
        // For example, 7 sent out of 9 gives 77.8.
        s.setNumber(r, 3, rotunjit(trimise * 100.0 / double(elevi.size()), 1));
        if (n > 0) {
            const double medie = suma / n;
            s.setNumber(r, 4, rotunjit(medie, 2), {.bold = true, .fill = banda(medie)});
        } else {
            s.setNumber(r, 4, 0);
        }
        for (int k = 0; k < likert.size(); ++k) {
            // A dash marks a question nobody in the class has a score for, which keeps it apart
            // from a real mean.
            if (nQ.at(k) == 0) {
                s.setText(r, 5 + k, liniuta());
                continue;
            }
            const double m = sumaQ.at(k) / nQ.at(k);
            // A mean of 0 or less lies off the scale and is written without a colour band.
            if (m > 0)
                s.setNumber(r, 5 + k, rotunjit(m, 2), {.fill = banda(m)});
            else
                s.setNumber(r, 5 + k, rotunjit(m, 2));
        }
    }
    // The loop has already moved r past the last class, so this step leaves the blank row before
    // the legend.
    ++r; // one blank row
    s.setText(r++, 0, QStringLiteral("Legendă întrebări Likert:"), {.bold = true, .fontColor = culoare("#00796B")});
    for (int k = 0; k < likert.size(); ++k, ++r) {
        s.setText(r, 0, QStringLiteral("Î%1").arg(k + 1));
        s.setText(r, 1, jr::text(*likert.at(k), "enunt"));
    }
}

// Writes one block per free-text question: the statement over four columns, a header row, the
// answers in the order of the students, then two blank rows.
void _buildComentarii(Sheet &s, const Date &d)
{
    s.setText(0, 0, QStringLiteral("COMENTARII — răspunsuri text liber"),
              {.bold = true, .fontSize = 14, .fontColor = culoare("#00695C")});
    QList<const json::object *> text;
    for (const json::object *q : d.intrebari)
        if (tip(*q) == u"text")
            text << q;
    // The sheet still exists with a single explanatory line, so the workbook has the same five
    // sheets for any questionnaire.
    if (text.isEmpty()) {
        s.setText(2, 0, QStringLiteral("Nu există întrebări de tip text în acest chestionar."));
        return;
    }
    const CellStyle titlu{.bold = true, .fontSize = 12, .fontColor = culoare("#00796B"), .fill = antetFill()};
    const CellStyle antet{.bold = true, .fontSize = 10, .fill = culoare("#F5F5F5")};
    const QStringList cap = {QStringLiteral("Nr."), QStringLiteral("Elev"), QStringLiteral("Clasa"), QStringLiteral("Răspuns")};
    int r = 2;
    for (const json::object *q : text) {
        s.mergeText({r, 0, r, 3}, jr::text(*q, "enunt"), titlu);
        ++r;
        for (int c = 0; c < cap.size(); ++c)
            s.setText(r, c, cap.at(c), antet);
        ++r;
        const qint64 idQ = idDe(*q, "id");
        // Numbers only the answers that get printed: students without a work, without an answer or
        // with a blank one use up no number. If it is still 0 after the loop, a note takes the
        // place of the rows.
        int nr = 0;
        for (const json::object *e : d.elevi) {
            const qint64 lucrare = idDe(*e, "lucrare_id");
            if (lucrare < 1)
                continue;
            const json::object *a = d.raspuns(lucrare, idQ);
            if (!a)
                continue;
            const QString v = jr::text(*a, "valoare_text").trimmed();
            if (v.isEmpty())
                continue;
            s.setNumber(r, 0, ++nr);
            s.setText(r, 1, textSauLiniuta(*e, "elev_nume_prenume"));
            s.setText(r, 2, textSauLiniuta(*e, "clasa"));
            s.setText(r, 3, v, {.fontSize = 11, .wrap = true});
            ++r;
        }
        if (nr == 0) {
            s.setText(r, 0, liniuta());
            s.setText(r, 1, QStringLiteral("Niciun răspuns primit"), {.italic = true, .fontColor = culoare("#90A4AE")});
            ++r;
        }
        r += 2;
    }
    s.setColumnWidth(0, 5);
    s.setColumnWidth(1, 30);
    s.setColumnWidth(2, 14);
    s.setColumnWidth(3, 70);
}

// Reads the data once and shares it between the sheets. `d` points into `data`, which stays alive
// for the whole call.
void construieste(xlsx::Workbook &wb, const json::object &data, const QDateTime &acum)
{
    const Date d = citeste(data);
    const QHash<qint64, QList<double>> scoruri = scoruriPeIntrebare(d);
    // The dashboard stands first and is the sheet the file opens on.
    Sheet &dashboard = wb.addSheet(QStringLiteral("Dashboard"));
    // Tabs appear in the order they are added, whatever the order they are filled in. The
    // references are used after further sheets have been added, so the workbook must keep earlier
    // sheets in place.
    Sheet &raspunsuri = wb.addSheet(QStringLiteral("Răspunsuri"));
    Sheet &statistici = wb.addSheet(QStringLiteral("Statistici"));
    Sheet &perClasa = wb.addSheet(QStringLiteral("Per clasă"));
    Sheet &comentarii = wb.addSheet(QStringLiteral("Comentarii"));
    wb.setActiveSheet(0);
    foaieRaspunsuri(raspunsuri, d, acum);
    foaieStatistici(statistici, d, scoruri);
    _buildDashboard(dashboard, d, cifre(d, scoruri), acum);
    _buildPerClasa(perClasa, d);
    _buildComentarii(comentarii, d);
}

// Replaces an engine error with the one general text shown to the user. Being noreturn, it lets
// genereazaBytes end in its catch block without returning a value.
[[noreturn]] void eroareGenerare() { throw std::runtime_error(xlsx::Error::generareText().toStdString()); }

} // namespace

// Falls back to 0, a value the lookups treat as no id at all.
qint64 SatisfactieExcelService::_i(const json::value *v) { return jr::toInt(v, 0); }

// Unlike _i it has no fallback number, so a missing score stays distinct from a score of 0.
std::optional<double> SatisfactieExcelService::_d(const json::value *v) { return jr::numberOpt(v); }

// A status not known here is shown as the server sent it. An empty one means the student took no
// part.
QString SatisfactieExcelService::_statusRo(const json::value *v)
{
    const QString s = jr::text(v);
    if (s == u"trimisa")
        return QStringLiteral("Trimisă");
    if (s == u"in_desfasurare")
        return QStringLiteral("În desfășurare");
    if (s == u"noua")
        return QStringLiteral("Neîncepută");
    if (s == u"anulata")
        return QStringLiteral("Anulată");
    if (s.isEmpty())
        return QStringLiteral("Neparticipat");
    return s;
}

// Each band starts at a half and includes it: 2.49 is still orange and 2.5 is yellow. Scores under
// 1.5, including the 0 used when there are none, take the first colour, and 4.5 or more takes the
// last.
QString SatisfactieExcelService::_culoareHexPentruScor(double scor)
{
    if (scor < 1.5)
        return QStringLiteral("#FFCDD2");
    if (scor < 2.5)
        return QStringLiteral("#FFE0B2");
    if (scor < 3.5)
        return QStringLiteral("#FFF9C4");
    if (scor < 4.5)
        return QStringLiteral("#DCEDC8");
    return QStringLiteral("#A5D6A7");
}

// The time runs to the second, as in "_20300131_090500.xlsx" after the base name, so two workbooks
// of the same name differ unless made within one second.
QString SatisfactieExcelService::numeFisier(const QString &numeBaza, const QDateTime &acum)
{
    const QString baza = SafeFileName::part(numeBaza, u"_-", true);
    return baza + u'_' + acum.toString(QStringLiteral("yyyyMMdd_HHmmss")) + QStringLiteral(".xlsx");
}

// Builds the workbook in memory with a time chosen by the caller and touches no disk. Only engine
// errors are replaced; the error thrown for a malformed list already has the same text and passes
// through.
QByteArray SatisfactieExcelService::genereazaBytes(const json::object &data, const QDateTime &acum)
{
    try {
        xlsx::Workbook wb;
        construieste(wb, data, acum);
        return wb.toBytes();
    } catch (const xlsx::Error &) {
        eroareGenerare();
    }
}

QString SatisfactieExcelService::genereaza(const json::object &data, const QString &numeBaza)
{
    // One reading of the clock serves both the sheets and the file name, so they cannot disagree.
    const QDateTime acum = Clock::now();
    xlsx::Workbook wb;
    QByteArray bytes;
    // The bytes are complete before the folder is touched, so a failed build creates no folder and
    // no file.
    try {
        construieste(wb, data, acum);
        bytes = wb.toBytes();
    } catch (const xlsx::Error &) {
        eroareGenerare();
    }
    // The workbook lists students and their answers: it goes beside the
    // report PDFs, in the application's own folder, as a file of the user's
    // alone, no link followed.
    const QString folder = QDir(StandardFolders::documents()).filePath(QStringLiteral("Rapoarte"));
    QString motiv;
    if (!PrivateFiles::ownFolder(folder, &motiv))
        throw std::runtime_error(motiv.toStdString());
    const QString cale = QDir(folder).filePath(numeFisier(numeBaza, acum));
    // The message names the file without its folder and adds the reason left in `motiv`.
    if (!PrivateFiles::writeFile(cale, bytes, &motiv))
        throw std::runtime_error(
            QStringLiteral("Fișierul „%1” nu a putut fi scris: %2").arg(QFileInfo(cale).fileName(), motiv).toStdString());
    return cale;
}
