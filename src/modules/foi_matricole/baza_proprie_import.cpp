// See baza_proprie_import.h. Rows are counted as the sheet counts them (the
// first row is 1), so the lines of the report point at what the secretary
// sees in the spreadsheet, title rows included.
#include "modules/foi_matricole/baza_proprie_import.h"

#include "core/net/api_errors.h"
#include "core/text/cnp_validator.h"
#include "documents/xlsx/headered_sheet.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>

namespace BazaProprieImport {

namespace {

// Turns a workbook's bytes into student entries ready to send, and the server's answer into a
// short report. The table in campuri() drives the reading: citeste() finds a column for each of
// its fields, then checks each row and builds an entry in the table's order. A bad row becomes a
// line in eroriClient and the reading goes on, while a fault of the file as a whole throws. chei()
// and antete() expose the same table, so the keys and header texts have one source.
struct Camp {
    const char *cheie;
    QStringList antete;
};

// The order matters twice: it is the order of the keys in an entry, and the Index values point
// into it. Within a field the first header found wins, so a bare "PRENUME" serves as the first
// given name when no numbered column is there.
const QList<Camp> &campuri()
{
    static const QList<Camp> c{
        {"cnp", {"CNP"}},
        {"nume", {"NUME"}},
        {"initiala_tatalui", {"INITIALA TATALUI", "INITIALA"}},
        {"prenume1", {"PRENUME1", "PRENUME 1", "PRENUME"}},
        {"prenume2", {"PRENUME2", "PRENUME 2"}},
        {"prenume3", {"PRENUME3", "PRENUME 3"}},
        {"data_nasterii", {"DATA NASTERE", "DATA NASTERII"}},
        {"localitate_nasterii", {"LOCALITATE NASTERE", "LOCALITATE NASTERII"}},
        {"nationalitate", {"NATIONALITATE"}},
        {"volumul", {"VOL.", "VOLUMUL", "VOL"}},
        {"numarul", {"NR.", "NUMARUL"}},
        {"pagina", {"PAG.", "PAGINA", "PAG"}},
        {"filiera", {"FILIERA"}},
        {"profil", {"PROFIL"}},
        {"specializare_calificare",
         {"SPECIALIZARE/CALIFICARE", "SPECIALIZARE / CALIFICARE", "SPECIALIZARE/CALIFICARE PROFESIONALA", "SPECIALIZARE"}},
        {"domeniu", {"DOMENIU"}},
    };
    return c;
}

// Positions in campuri(), counted from 0. A field inserted before "data_nasterii" shifts them, and
// these numbers must then change too.
enum Index { iCnp = 0, iNume = 1, iPrenume1 = 3, iData = 6 };

[[noreturn]] void esec(const QString &mesaj) { throw ApiException(mesaj); }

} // namespace

// The sheet's headers and the accepted texts both go through this form before they are compared,
// so the two sides must keep using it.
QString norm(const QString &text) { return xlsx::registryHeaderForm(text); }

const QStringList &chei()
{
    static const QStringList k = [] {
        QStringList out;
        for (const Camp &c : campuri())
            out << QLatin1String(c.cheie);
        return out;
    }();
    return k;
}

// Returns a reference into static data, so it stays valid; an unknown key gives a shared empty
// list.
const QStringList &antete(const QString &cheie)
{
    static const QStringList none;
    for (const Camp &c : campuri()) {
        if (cheie == QLatin1String(c.cheie))
            return c.antete;
    }
    return none;
}

std::optional<QString> dataZiLunaAn(const QString &text)
{
    // The \2 asks for the same separator in both places: "5.3.2010" matches and becomes
    // "05-03-2010", while "5.3-2010" does not.
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2})([./-])(\\d{1,2})\\2(\\d{4})$"));
    const QRegularExpressionMatch m = re.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QDate d(m.captured(4).toInt(), m.captured(3).toInt(), m.captured(1).toInt());
    // The pattern checks the form alone; a day such as 31/02/2010 is turned away here.
    if (!d.isValid())
        return std::nullopt;
    return d.toString(QStringLiteral("dd-MM-yyyy"));
}

Rezultat citeste(const QByteArray &bytes)
{
    const xlsx::HeaderedSheet sheet = xlsx::readHeaderedSheet(bytes, norm, {QStringLiteral("CNP"), QStringLiteral("NUME")});
    if (sheet.status == xlsx::HeaderedSheet::Status::NoSheet)
        esec(QStringLiteral("Fișierul Excel e gol sau corupt."));
    if (sheet.status == xlsx::HeaderedSheet::Status::NoData)
        esec(QStringLiteral("Fișierul nu conține rânduri de date (doar antet)."));
    const QHash<QString, int> &harta = sheet.columns;
    QList<int> coloane;
    for (const Camp &camp : campuri()) {
        // A column of -1 marks a field the sheet lacks. It is kept in the list so that coloane and
        // campuri() share their positions.
        int col = -1;
        for (const QString &a : camp.antete) {
            const auto it = harta.constFind(norm(a));
            if (it != harta.cend()) {
                col = *it;
                break;
            }
        }
        coloane << col;
    }
    if (coloane[iCnp] < 0 || coloane[iNume] < 0 || coloane[iPrenume1] < 0)
        esec(QStringLiteral("Antetul fișierului nu conține coloanele necesare (CNP / NUME / PRENUME1). "
                            "Asigură-te că e exportul SIIIR „raport 400\"."));

    Rezultat out;
    for (const xlsx::HeaderedSheet::DataRow &dr : sheet.rows) {
        const xlsx::Row &r = dr.row;
        const int n = dr.number;
        // A missing column reads as an empty text, so optional fields need no test of their own.
        auto cell = [&r](int col) { return col < 0 ? QString() : xlsx::valueText(r.cell(col)).trimmed(); };
        QString cnp = cell(coloane[iCnp]);
        // A number cell can read with a decimal part, as in a text ending in ".0"; cutting at the
        // point leaves the digits for the check below.
        if (const qsizetype p = cnp.indexOf(u'.'); p >= 0)
            cnp.truncate(p);
        // A value here is the reason for refusal; none means the CNP passed.
        if (const std::optional<QString> m = CnpValidator::valideaza(cnp)) {
            out.eroriClient << QStringLiteral("Rând %1: CNP „%2\" — %3").arg(n).arg(cnp, *m);
            continue;
        }
        if (cell(coloane[iNume]).isEmpty() || cell(coloane[iPrenume1]).isEmpty()) {
            out.eroriClient << QStringLiteral("Rând %1 (CNP %2): NUME sau PRENUME1 lipsă").arg(n).arg(cnp);
            continue;
        }
        json::object e;
        for (int k = 0; k < campuri().size(); ++k) {
            const char *cheie = campuri()[k].cheie;
            if (k == iCnp) {
                // The CNP is sent as a number, the other fields as text. The conversion comes
                // after the check above.
                e[cheie] = cnp.toLongLong();
            } else if (k == iData) {
                const xlsx::Cell *c = coloane[k] < 0 ? nullptr : r.cell(coloane[k]);
                QString t = cell(coloane[k]);
                // A real date cell is formatted from its date value. A typed text goes through
                // dataZiLunaAn(), and an empty one is sent without a warning.
                if (c && (c->type == xlsx::CellType::Date || c->type == xlsx::CellType::DateTime)) {
                    t = c->dateTime().date().toString(QStringLiteral("dd-MM-yyyy"));
                } else if (const std::optional<QString> d = dataZiLunaAn(t)) {
                    t = *d;
                } else if (!t.isEmpty()) {
                    out.avertismente << QStringLiteral("Rând %1 (CNP %2): data nașterii „%3\" nu are forma zi-lună-an; "
                                                       "a fost trimisă așa cum este scrisă")
                                            .arg(n)
                                            .arg(cnp, t);
                }
                e[cheie] = jr::toJson(t);
            } else {
                e[cheie] = jr::toJson(cell(coloane[k]));
            }
        }
        out.elevi.push_back(std::move(e));
    }
    // Throws only if there is nothing to report either. When each row was rejected, the result is
    // returned with its error lines so that they can be shown.
    if (out.elevi.empty() && out.eroriClient.isEmpty())
        esec(QStringLiteral("Nu există rânduri valide în fișier."));
    return out;
}

Raport raport(const json::object &data)
{
    Raport r;
    // A count that is absent or no integer reads as 0.
    r.imported = jr::intOpt(jr::member(data, "imported")).value_or(0);
    r.skipped = jr::intOpt(jr::member(data, "skipped")).value_or(0);
    if (const json::array *a = jr::arrayAt(data, "errors")) {
        for (const json::value &v : *a) {
            if (!v.is_object())
                continue;
            const json::object &o = v.as_object();
            r.eroriServer << QStringLiteral("CNP ") + jr::text(o, "cnp") + QStringLiteral(": ") + jr::text(o, "eroare");
        }
    }
    return r;
}

} // namespace BazaProprieImport
