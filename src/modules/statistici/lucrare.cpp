// See lucrare.h.
#include "modules/statistici/lucrare.h"
#include "core/text/safe_file_name.h"

#include "core/text/cnp_validator.h"
#include "documents/xlsx/xlsx_writer.h"
#include "platform/desktop.h"
#include "platform/private_files.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <array>

namespace Lucrare {

// Text that matches none of the names falls through to `text`. The match ignores case while
// esteCalendar() compares the exact spelling, so "DATA_CALENDARISTICA" gives `data` here but no
// calendar editor.
TipColoana fromString(const QString &tipText)
{
    const QString t = tipText.toLower();
    if (t == QLatin1String("numeric"))
        return TipColoana::numeric;
    if (t == QLatin1String("cnp"))
        return TipColoana::cnp;
    if (t == QLatin1String("data_calendaristica"))
        return TipColoana::data;
    if (t == QLatin1String("lista"))
        return TipColoana::lista;
    if (t == QLatin1String("cont_bancar"))
        return TipColoana::contBancar;
    return TipColoana::text;
}

QList<Coloana> coloane(const json::object &structura)
{
    QList<Coloana> out;
    // Numbers may have gaps: with only D1 and D3 named, the list holds two columns with numar 1
    // and 3. A position in this list is therefore not the column's number.
    for (int n = 1; n <= maxColoane; ++n) {
        const std::string s = std::to_string(n);
        const json::value *d = jr::member(structura, "D" + s);
        const QString nume = jr::text(d);
        // An empty name or a lone "." marks a number as unused, so its "G" (list id) and "T" (type
        // text) members are not read.
        if (nume.isEmpty() || nume == QLatin1String("."))
            continue;
        out.append({n, nume, jr::toInt(structura, "G" + s), jr::text(structura, "T" + s, QStringLiteral("Text"))});
    }
    return out;
}

QList<qint64> listeDeCerut(const QList<Coloana> &coloane)
{
    QList<qint64> out;
    for (const Coloana &c : coloane) {
        // Several columns may share a list: ids 7, 0, 7, 3 give 7, 3, as 0 means the column has no
        // list.
        if (c.esteLista() && !out.contains(c.listaId))
            out.append(c.listaId);
    }
    return out;
}

namespace {
// "d" followed only by digits.
bool cheieMica(std::string_view k)
{
    // At least one digit must follow, so a bare "d" keeps its name in copiazaRand().
    if (k.size() < 2 || k.front() != 'd')
        return false;
    for (char ch : k.substr(1)) {
        if (ch < '0' || ch > '9')
            return false;
    }
    return true;
}
} // namespace

json::object copiazaRand(const json::object &rand)
{
    json::object out;
    out.reserve(rand.size());
    // The test for the upper-case twin looks in the source row, not in `out`, so the result
    // doesn't depend on which key comes first: {"d3": "a", "D3": "b"} gives {"D3": "b"} in either
    // order.
    for (const auto &kv : rand) {
        const std::string_view k = kv.key();
        if (cheieMica(k)) {
            std::string mare(k);
            mare[0] = 'D';
            // The upper-case key of the same column holds the row's value.
            if (rand.contains(mare))
                continue;
            out[mare] = kv.value();
        } else {
            out[k] = kv.value();
        }
    }
    return out;
}

json::object randNou(const QList<Coloana> &coloane)
{
    json::object r;
    r.reserve(size_t(coloane.size()));
    for (const Coloana &c : coloane)
        r[c.cheie()] = "";
    return r;
}

QString valoare(const json::object &rand, const Coloana &c) { return jr::text(jr::member(rand, c.cheie())); }

namespace Validator {

namespace {
// ASCII digits only, unlike QChar::isDigit(), which accepts other scripts' digits too; iban()
// subtracts '0' from what passes here.
bool cifra(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }
// ^-?[0-9]+([.,][0-9]{1,4})?$, read by hand: whole sheets are checked at once.
bool numericValid(const QString &t)
{
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (i < n && t[i] == u'-')
        ++i;
    // Remembers where the digits start after the optional sign, so that "-" alone or ",5" fails
    // for having no whole part.
    const qsizetype whole = i;
    while (i < n && cifra(t[i]))
        ++i;
    if (i == whole)
        return false;
    if (i == n)
        return true;
    if (t[i] != u'.' && t[i] != u',')
        return false;
    // Steps over the separator first, so `frac` is the index of the first decimal. For "-12,5" it
    // is 4 and i ends at 5: one decimal, accepted.
    const qsizetype frac = ++i;
    while (i < n && cifra(t[i]))
        ++i;
    // Reaching the end rejects trailing text such as "1.2.3"; the length test rejects "5." (no
    // decimals) and "1.23456" (five).
    return i == n && i - frac >= 1 && i - frac <= 4;
}
} // namespace

std::optional<QString> numeric(const QString &text)
{
    if (text.isEmpty() || numericValid(text))
        return std::nullopt;
    return QStringLiteral("Numeric invalid (max 4 zecimale, ex: -1234.5678)");
}

std::optional<QString> cnp(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    return CnpValidator::valideaza(text);
}

std::optional<QString> iban(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    // Works on a copy: spaces and lower case are tolerated for the check, but the cell keeps the
    // text as it was typed.
    QString s = text;
    s.remove(u' ');
    s = s.toUpper();
    // ^RO[0-9]{2}[A-Z]{4}[A-Z0-9]{16}$
    auto litera = [](QChar c) { return c.unicode() >= 'A' && c.unicode() <= 'Z'; };
    // The length is tested first, which keeps s[2] and s[3] within the text; the loop below relies
    // on `forma` in the same way and stops at the first wrong character.
    bool forma = s.size() == 24 && s.startsWith(QLatin1String("RO")) && cifra(s[2]) && cifra(s[3]);
    for (qsizetype i = 4; forma && i < 24; ++i)
        forma = i < 8 ? litera(s[i]) : (litera(s[i]) || cifra(s[i]));
    if (!forma)
        return QStringLiteral("IBAN RO invalid (ex: RO49AAAA1B31007593840000)");
    // The standard IBAN check: the country code and check digits move to the end, letters become
    // 10 to 35, and the long number formed must leave remainder 1 when divided by 97.
    const QString mutat = s.mid(4) + s.left(4);
    int r = 0;
    for (const QChar ch : mutat) {
        const char16_t u = ch.unicode();
        if (u >= 'A' && u <= 'Z') {
            // A letter counts as two digits, fed one after the other: 'R' is 27, so 2 and then 7.
            // Reducing at each step keeps r below 97, so the int can't overflow.
            const int v = u - 'A' + 10;
            r = (r * 10 + v / 10) % 97;
            r = (r * 10 + v % 10) % 97;
        } else {
            r = (r * 10 + (u - '0')) % 97;
        }
    }
    if (r == 1)
        return std::nullopt;
    return QStringLiteral("IBAN invalid (cifre control)");
}

} // namespace Validator

std::optional<QString> verifica(TipColoana tip, const QString &text)
{
    switch (tip) {
    case TipColoana::numeric:
        return Validator::numeric(text);
    case TipColoana::cnp:
        return Validator::cnp(text);
    case TipColoana::contBancar:
        return Validator::iban(text);
    // `text`, `data` and `lista` have no check, so any text passes for them.
    default:
        return std::nullopt;
    }
}

Regula regula(TipColoana tip)
{
    switch (tip) {
    case TipColoana::numeric:
        return {0, false, QStringLiteral("lucrare123")};
    case TipColoana::cnp:
        return {13, false, QStringLiteral("badge")};
    case TipColoana::contBancar:
        // 29 leaves room for the 24 characters of the IBAN plus the five spaces between groups of
        // four, which iban() removes before checking.
        return {29, true, QStringLiteral("lucrareBanca")};
    default:
        return {};
    }
}

// This limits characters, not form: "1-2" stays as it is in a numeric cell, and verifica() is what
// reports it.
QString filtreaza(TipColoana tip, const QString &typed)
{
    auto permis = [tip](char16_t u) {
        const bool cifra = u >= '0' && u <= '9';
        switch (tip) {
        case TipColoana::numeric:
            return cifra || u == '-' || u == '.' || u == ',';
        case TipColoana::cnp:
            return cifra;
        case TipColoana::contBancar:
            // Lower-case letters are let through because the upper-casing comes after this filter;
            // refusing them here would lose them.
            return cifra || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == ' ';
        default:
            return true;
        }
    };
    QString out;
    out.reserve(typed.size());
    for (const QChar ch : typed) {
        if (permis(ch.unicode()))
            out += ch;
    }
    const Regula r = regula(tip);
    if (r.majuscule)
        out = out.toUpper();
    // The cut comes last, so dropped characters don't use up the length: a CNP pasted with spaces
    // between its digits still keeps all 13.
    if (r.maxLungime > 0 && out.size() > r.maxLungime)
        out.truncate(r.maxLungime);
    return out;
}

QStringList validateAll(const QList<Coloana> &coloane, const QList<json::object> &randuri)
{
    // Only the columns that have a check are read, their keys made once.
    struct Verificata {
        // Points into the caller's list, which must stay unchanged while the check runs.
        const Coloana *c;
        TipColoana tip;
        std::string cheie;
    };
    std::vector<Verificata> cols;
    for (const Coloana &c : coloane) {
        const TipColoana t = c.tip();
        if (c.listaId < 1 && (t == TipColoana::numeric || t == TipColoana::cnp || t == TipColoana::contBancar))
            cols.push_back({&c, t, c.cheie()});
    }
    QStringList out;
    for (qsizetype i = 0; i < randuri.size(); ++i) {
        for (const Verificata &v : cols) {
            const json::value *val = randuri[i].if_contains(v.cheie);
            // An empty text passes every check.
            if (!val || val->is_null() || (val->is_string() && val->get_string().empty()))
                continue;
            // Rows are counted from 1 in the message. The name and the message go in through one
            // arg() call, so a "%3" inside a column name isn't taken for a placeholder.
            if (const std::optional<QString> m = verifica(v.tip, jr::text(val)))
                out << QStringLiteral("Rândul %1, \"%2\": %3").arg(i + 1).arg(v.c->nume, *m);
        }
    }
    return out;
}

QString mesajCelula(int rand, const QString &coloana, const QString &mesaj)
{
    return QStringLiteral("Rând %1, „%2\": %3").arg(rand).arg(coloana, mesaj);
}

bool esteBlocat(const json::value *blocat)
{
    if (!blocat)
        return false;
    if (blocat->is_bool())
        return blocat->as_bool();
    // Signed and unsigned integers are separate kinds in a JSON value, so each needs its own test.
    // Other numbers, 2 or 1.0 for example, count as not blocked.
    if (blocat->is_int64())
        return blocat->as_int64() == 1;
    if (blocat->is_uint64())
        return blocat->as_uint64() == 1;
    if (blocat->is_string()) {
        const QString t = jr::text(blocat);
        return t == QLatin1String("1") || t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    }
    return false;
}

json::array corpRanduri(const QList<json::object> &randuri)
{
    // One pool for the whole snapshot: thousands of rows copy in one go.
    json::array a(json::make_shared_resource<json::monotonic_resource>());
    a.reserve(size_t(randuri.size()));
    for (const json::object &r : randuri)
        a.emplace_back(r);
    return a;
}

namespace {

// The number n of a "D" + n key as cheie() writes it (no sign, no leading
// zero), 0 for any other key.
int numarCheie(json::string_view k)
{
    // At most three digits are accepted, so n stays below 1000; the caller still has to compare it
    // with maxColoane before using it as an index.
    if (k.size() < 2 || k.size() > 4 || k[0] != 'D' || k[1] == '0')
        return 0;
    int n = 0;
    for (size_t i = 1; i < k.size(); ++i) {
        if (k[i] < '0' || k[i] > '9')
            return 0;
        n = n * 10 + (k[i] - '0');
    }
    return n;
}

} // namespace

QByteArray workbook(const QList<Coloana> &coloane, const QList<json::object> &randuri)
{
    xlsx::Workbook wb;
    xlsx::Sheet &s = wb.addSheet(QStringLiteral("Sheet1"));
    const xlsx::CellStyle bold{.bold = true};
    // The columns' keys made once, not once a cell; and, when every column
    // has a number of its own, the column of each number, so that a row's
    // members are read once in their order instead of each column's key
    // being looked up.
    std::vector<std::string> chei;
    chei.reserve(size_t(coloane.size()));
    // Indexed by column number, giving the position in `coloane`, or -1 when no column has that
    // number. Slot 0 stays unused.
    std::array<int, maxColoane + 1> coloanaNumarului;
    coloanaNumarului.fill(-1);
    bool numereProprii = true;
    for (int c = 0; c < coloane.size(); ++c) {
        s.setText(0, c, coloane[c].nume, bold);
        chei.push_back(coloane[c].cheie());
        const int n = coloane[c].numar;
        // A number out of range or already taken turns the quick path off for the whole sheet: a
        // slot holds one position, so the second of two columns sharing a number would come out
        // empty.
        if (n >= 1 && n <= maxColoane && coloanaNumarului[size_t(n)] < 0)
            coloanaNumarului[size_t(n)] = c;
        else
            numereProprii = false;
    }
    // One pointer per column into the row being written, reused from row to row and null where the
    // row lacks the key.
    std::vector<const json::value *> valori(size_t(coloane.size()));
    for (int r = 0; r < randuri.size(); ++r) {
        const json::object &rand = randuri[r];
        if (numereProprii) {
            // Without this reset, a row lacking a key would repeat the previous row's value in
            // that column.
            std::fill(valori.begin(), valori.end(), nullptr);
            for (const json::key_value_pair &kv : rand) {
                const int n = numarCheie(kv.key());
                if (n > 0 && n <= maxColoane && coloanaNumarului[size_t(n)] >= 0)
                    valori[size_t(coloanaNumarului[size_t(n)])] = &kv.value();
            }
        } else {
            for (int c = 0; c < coloane.size(); ++c)
                valori[size_t(c)] = rand.if_contains(chei[size_t(c)]);
        }
        // Row 0 holds the names, so data row r is written at r + 1.
        for (int c = 0; c < coloane.size(); ++c) {
            const json::value *val = valori[size_t(c)];
            // A text goes to the sheet as the reply's UTF-8; other values
            // as their text form.
            if (val && val->is_string()) {
                const json::string &t = val->get_string();
                if (t.empty())
                    s.setEmptyText(r + 1, c);
                else
                    s.setTextUtf8(r + 1, c, std::string_view(t.data(), t.size()));
                continue;
            }
            const QString v = jr::text(val);
            if (v.isEmpty())
                s.setEmptyText(r + 1, c);
            else
                s.setText(r + 1, c, v);
        }
    }
    return wb.toBytes();
}

QString numeFisier(const QString &titlu, const QDateTime &acum)
{
    // The title is cut before it is cleaned. The time stops at the minute, so two exports of the
    // same title within one minute get the same name.
    const QString out = SafeFileName::part(titlu.left(50), u"_");
    return out + u'_' + acum.toString(QStringLiteral("yyyyMMdd_HHmm")) + QStringLiteral(".xlsx");
}

std::optional<QString> fallbackSavePath(const QString &numeFisier)
{
    // The last resort is the user's private folder, never the shared
    // temporary one: the rows hold personal codes.
    const QString privat = PrivateFiles::folder().value_or(QString());
    for (const QString &folder : {StandardFolders::documents(), StandardFolders::downloads(), privat}) {
        // A folder that couldn't be determined is empty, the private one included; it is skipped,
        // as the path would otherwise start at the root.
        if (folder.isEmpty())
            continue;
        // mkpath() creates the missing parents as well. Only the folder's existence is
        // established; the file itself is neither created nor looked for.
        if (QFileInfo(folder).isDir() || QDir().mkpath(folder))
            return folder + u'/' + numeFisier;
    }
    return std::nullopt;
}

} // namespace Lucrare
