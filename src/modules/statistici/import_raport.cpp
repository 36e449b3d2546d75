// See import_raport.h.
#include "modules/statistici/import_raport.h"

#include "core/net/api_errors.h"
#include "core/text/cnp_validator.h"
#include "documents/xlsx/headered_sheet.h"

#include <QLocale>
#include <QSet>

#include <algorithm>

namespace StatImport {

namespace {

// Marked noreturn so that callers can use it as the end of a branch without returning a value.
[[noreturn]] void esec(const QString &mesaj) { throw ApiException(mesaj); }

const QSet<QString> &coloaneData400()
{
    // These are record keys, the first half of the pairs in coloane400(), not the headers of the
    // sheet. A key renamed there must be renamed here too, or its column would be read as plain
    // text.
    static const QSet<QString> s{QStringLiteral("data_nastere"), QStringLiteral("data_inceput_asoc_formatiune"),
                                 QStringLiteral("data_sfarsit_asoc_formatiune"),
                                 QStringLiteral("data_inceput_asoc_unitate"), QStringLiteral("data_sfarsit_asoc_unitate")};
    return s;
}

QString textCelula(const xlsx::Row &r, int col) { return xlsx::valueText(r.cell(col)).trimmed(); }

// A date cell's day as "yyyy-MM-dd", "" (null) for anything else.
QString dataCelula(const xlsx::Cell *c)
{
    // The null text for a cell without a day becomes id 0 in Elevi::text() and so null in the
    // record.
    const std::optional<QDate> d = xlsx::cellDay(c);
    return d ? d->toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString cnpTaiat(QString t)
{
    // Cuts at the first dot, so a number cell that reads "123.0" gives "123". Text without a dot
    // is returned unchanged.
    if (const qsizetype p = t.indexOf(u'.'); p >= 0)
        t.truncate(p);
    return t;
}

// The ids of the texts cells give, kept by the workbook's shared text (and a
// date cell's day), so a value repeated down a column is made, trimmed and
// looked up once. Ids come from the same calls in the same order as without.
class Memo {
public:
    explicit Memo(Elevi &elevi)
        : m_elevi(elevi)
    {}
    // The value's text, trimmed.
    quint32 text(const xlsx::Cell *c)
    {
        // A cell without a shared index goes straight to the table, which still finds repeated
        // texts, but after making and trimming the string.
        const int k = shared(c);
        if (k < 0)
            return m_elevi.text(xlsx::valueText(c).trimmed());
        quint32 &id = slot(m_texte, k);
        // The empty mark can't be 0, because 0 is a real answer: a blank text seen before.
        if (id == kNone)
            id = m_elevi.text(xlsx::valueText(c).trimmed());
        return id;
    }
    // The cell's day as dataCelula gives it.
    quint32 data(const xlsx::Cell *c)
    {
        const int k = shared(c);
        if (k >= 0) {
            // Days have their own cache: the same shared text can stand in a text column and in a
            // date column, and the two readings may give different ids.
            quint32 &id = slot(m_date, k);
            if (id == kNone)
                id = m_elevi.text(dataCelula(c));
            return id;
        }
        // Missing cells and cells of other types have no cheap key, so they take the uncached
        // path.
        if (!c || (c->type != xlsx::CellType::Date && c->type != xlsx::CellType::DateTime))
            return m_elevi.text(dataCelula(c));
        const std::optional<QDate> d = xlsx::cellDay(c);
        if (!d)
            return 0;
        // Keyed by the day number, so date-time cells of one day share an entry and the date is
        // formatted once.
        const auto it = m_zile.constFind(d->toJulianDay());
        if (it != m_zile.cend())
            return *it;
        const quint32 id = m_elevi.text(d->toString(QStringLiteral("yyyy-MM-dd")));
        m_zile.insert(d->toJulianDay(), id);
        return id;
    }

private:
    // Marks a slot not filled yet. Real ids count up from 1, with 0 for empty text.
    static constexpr quint32 kNone = 0xFFFFFFFFu;
    static int shared(const xlsx::Cell *c) { return c && c->type == xlsx::CellType::Text ? c->sharedIndex() : -1; }
    // The reference holds until the next call on the same vector, which may move its contents.
    // Filling it through m_elevi is fine, as that changes other storage.
    static quint32 &slot(std::vector<quint32> &v, int k)
    {
        // Grows to at least double, so rising indexes don't resize each time: with 100 slots,
        // index 100 gives 200 and index 250 gives 251. New slots hold the empty mark.
        if (size_t(k) >= v.size())
            v.resize(std::max(size_t(k) + 1, v.size() * 2), kNone);
        return v[size_t(k)];
    }

    Elevi &m_elevi;
    std::vector<quint32> m_texte;
    std::vector<quint32> m_date;
    QHash<qint64, quint32> m_zile;
};

// A row's cells by column, the leftmost of a column kept as Row::cell does.
void peColoane(const xlsx::Row &r, std::vector<const xlsx::Cell *> &out)
{
    // The vector is reused from row to row; without this, a gap in the row would show the cell of
    // an earlier one.
    std::fill(out.begin(), out.end(), nullptr);
    for (const xlsx::Cell &c : r.cells)
        if (c.col >= 0 && size_t(c.col) < out.size() && !out[size_t(c.col)])
            out[size_t(c.col)] = &c;
}

// Turns the two statuses that mean nothing was read into messages; for other statuses it returns
// and the caller goes on.
void esecCitire(xlsx::HeaderedSheet::Status status)
{
    if (status == xlsx::HeaderedSheet::Status::NoSheet)
        esec(QStringLiteral("Fișier Excel gol sau corupt."));
    if (status == xlsx::HeaderedSheet::Status::NoData)
        esec(QStringLiteral("Fișierul nu conține date."));
}

// Counts the data rows, refuses one past the limit and reports every few
// thousand rows (where the caller may stop the reading).
class Numarator {
public:
    explicit Numarator(const Optiuni &o)
        : m_o(o)
    {}
    void rand()
    {
        // The count rises before the test, so a limit of 3 accepts three rows and throws on the
        // fourth. Rows dropped later for a bad CNP count as well.
        if (++m_n > m_o.limita)
            esec(mesajLimita(m_o.limita));
        // Calls back at rows 2000, 4000 and so on, if a callback is set. When it returns false,
        // the exception unwinds the whole reading and no partial result comes out.
        if (m_n % 2000 == 0 && m_o.pas && !m_o.pas(m_n))
            throw Anulat();
    }

private:
    const Optiuni &m_o;
    qint64 m_n = 0;
};

} // namespace

// The number of keys is also the width of a record in m_celule, so it must be settled before the
// first adauga().
Elevi::Elevi(std::vector<std::string> chei)
    : m_chei(std::move(chei))
{}

std::string_view Elevi::textul(quint32 id) const
{
    // Texts lie end to end, and m_sfarsit holds where each one stops. After "AB" and "CDE" the
    // ends are 2 and 5, so id 2 starts at 2 and has 3 bytes. Id 0 has no entry and must be handled
    // by the caller, as umple() does. The view is valid until m_texte changes.
    const quint32 inceput = id > 1 ? m_sfarsit[id - 2] : 0;
    return std::string_view(m_texte).substr(inceput, m_sfarsit[id - 1] - inceput);
}

void Elevi::umple(json::object &rec, size_t i) const
{
    rec.reserve(m_chei.size());
    // Records lie one after another without separators: with 3 keys, record 2 starts at cell 6.
    const quint32 *v = m_celule.data() + i * m_chei.size();
    for (size_t k = 0; k < m_chei.size(); ++k) {
        if (v[k] == 0)
            rec[m_chei[k]] = nullptr;
        else
            rec[m_chei[k]] = textul(v[k]);
    }
}

json::object Elevi::operator[](size_t i) const
{
    json::object rec;
    umple(rec, i);
    return rec;
}

json::array Elevi::toJson() const
{
    // One pool for the whole array: a county's records are millions of
    // small keys and texts, made and freed together.
    json::array out(json::make_shared_resource<json::monotonic_resource>());
    out.reserve(size());
    for (size_t i = 0; i < size(); ++i) {
        // The record uses the array's storage, so moving it in passes on its memory; with
        // different storage the move would be a deep copy.
        json::object rec(out.storage());
        umple(rec, i);
        out.emplace_back(std::move(rec));
    }
    return out;
}

quint32 Elevi::text(const QString &t)
{
    // Empty and null texts share id 0 and take no space in the pool.
    if (t.isEmpty())
        return 0;
    const auto it = m_numere.constFind(t);
    if (it != m_numere.cend())
        return *it;
    const QByteArray u = t.toUtf8();
    m_texte.append(u.constData(), size_t(u.size()));
    // The end is a byte offset in UTF-8, not a count of characters. It is pushed before the id is
    // taken, so the first text gets id 1.
    m_sfarsit.push_back(quint32(m_texte.size()));
    const quint32 id = quint32(m_sfarsit.size());
    m_numere.insert(t, id);
    return id;
}

// Expects one id for each key, in the order of the keys. The length isn't checked here; a short or
// long row would shift the records after it.
void Elevi::adauga(const std::vector<quint32> &valori)
{
    m_celule.insert(m_celule.end(), valori.begin(), valori.end());
}

// Call it after the last text(): the lookup is dropped here, so a text added later would get a new
// id even if it is already stored. Reading records doesn't need the lookup.
void Elevi::inchide()
{
    m_numere = {};
    m_texte.shrink_to_fit();
    m_sfarsit.shrink_to_fit();
    m_celule.shrink_to_fit();
}

QString mesajLimita(qint64 limita)
{
    // Romanian grouping writes 50000 as "50.000". The single arg() fills both places marked %1.
    const QString n = QLocale(QLocale::Romanian).toString(limita);
    return QStringLiteral("Fișierul are peste %1 de rânduri de date; un import primește cel mult %1 de rânduri "
                          "(elevii unui județ întreg). Împărțiți fișierul.")
        .arg(n);
}

// Headers of raport 400 are compared in this form, so the second half of the pairs in coloane400()
// must be spelled the same way.
QString _norm(const QString &text) { return xlsx::registryHeaderForm(text); }

std::optional<QString> _toIso(const QString &text)
{
    const std::optional<QDate> d = xlsx::textDay(text);
    if (!d)
        return std::nullopt;
    return d->toString(QStringLiteral("yyyy-MM-dd"));
}

const QList<std::pair<const char *, const char *>> &coloane400()
{
    // Pairs of record key and header. Their order is the order of keys in a record, whatever the
    // order in the file, and a header the file lacks gives no key at all.
    static const QList<std::pair<const char *, const char *>> t{
        {"cnp", "CNP"},
        {"nume", "NUME"},
        {"initiala_tatalui", "INITIALA TATALUI"},
        {"prenume1", "PRENUME1"},
        {"prenume2", "PRENUME2"},
        {"prenume3", "PRENUME3"},
        {"cod_unitate_pj", "COD UNITATE PJ"},
        {"denumire_unitate_pj", "DENUMIRE UNITATE PJ"},
        {"cod_unitate_formatiune", "COD UNITATE FORMATIUNE"},
        {"denumire_unitate_formatiune", "DENUMIRE UNITATE FORMATIUNE"},
        {"statut_unitate_formatiune", "STATUT UNITATE FORMATIUNE"},
        {"tip_formatiune", "TIP FORMATIUNE"},
        {"nume_clasa", "NUME CLASA"},
        {"nr_identificare_strain", "NR. IDENTIFICARE STRAIN"},
        {"sex", "SEX"},
        {"data_nastere", "DATA NASTERE"},
        {"varsta", "VARSTA"},
        {"localitate_nastere", "LOCALITATE NASTERE"},
        {"mediu_loc_nastere", "MEDIU LOC. NASTERE"},
        {"judet_nastere", "JUDET NASTERE"},
        {"cetatenie", "CETATENIE"},
        {"nationalitate", "NATIONALITATE"},
        {"limba_materna", "LIMBA MATERNA"},
        {"tara_origine", "TARA DE ORIGINE"},
        {"judet_unitate_pj", "JUDET UNITATE PJ"},
        {"localitate_unitate_pj", "LOCALITATE UNITATE PJ"},
        {"mediu_unitate_pj", "MEDIU UNITATE PJ"},
        {"judet_unitate_formatiune", "JUDET UNITATE FORMATIUNE"},
        {"localitate_unitate_formatiune", "LOCALITATE UNITATE FORMATIUNE"},
        {"mediu_unitate_formatiune", "MEDIU UNITATE FORMATIUNE"},
        {"tip_unitate", "TIP UNITATE"},
        {"mod_functionare_unit", "MOD FUNCTIONARE UNIT."},
        {"forma_proprietate_unit", "FORMA PROPRIETATE UNIT."},
        {"forma_finantare_unit", "FORMA FINANTARE UNIT."},
        {"id_school_plan", "ID_SCHOOL_PLAN"},
        {"id_study_formation", "ID_STUDY_FORMATION"},
        {"nivel_invatamant", "NIVEL INVATAMANT"},
        {"schimb", "SCHIMB"},
        {"status_elev_siiir", "STATUS ELEV"},
        {"data_inceput_asoc_formatiune", "DATA INCEPUT ASOC. FORMATIUNE"},
        {"data_sfarsit_asoc_formatiune", "DATA SFARSIT ASOC. FORMATIUNE"},
        {"limba_moderna_1", "LIMBA MODERNA 1"},
        {"nivel_limba_moderna_1", "NIVEL LIMBA MODERNA 1"},
        {"limba_moderna_2", "LIMBA MODERNA 2"},
        {"nivel_limba_moderna_2", "NIVEL LIMBA MODERNA 2"},
        {"limba_predare", "LIMBA PREDARE"},
        {"forma_finantare_formatiune", "FORMA FINANTARE"},
        {"tip_invatamant", "TIP INVATAMANT"},
        {"alternativa_educationala", "ALTERNATIVA EDUCATIONALA"},
        {"forma_invatamant", "FORMA INVATAMANT"},
        {"tip_predare", "TIP PREDARE"},
        {"ruta", "RUTA"},
        {"intensiv", "INTENSIV"},
        {"bilingv", "BILINGV"},
        {"integrat_suplimentar", "INTEGRAT/SUPLIMENTAR"},
        {"disciplina_sportiva", "DISCIPLINA SPORTIVA"},
        {"filiera", "FILIERA"},
        {"profil", "PROFIL"},
        {"specializare_calificare", "SPECIALIZARE/CALIFICARE"},
        {"domeniu", "DOMENIU"},
        {"domeniu_de_baza", "DOMENIU DE BAZA"},
        {"nivel_performanta", "NIVEL PERFORMANTA"},
        {"a_doua_sansa", "A DOUA SANSA"},
        {"an_de_inceput", "AN DE INCEPUT"},
        {"stagiu_practica", "STAGIU PRACTICA"},
        {"dual", "DUAL"},
        {"scoala_maistri", "SCOALA MAISTRI"},
        {"deficiente", "DEFICIENTE"},
        {"grad_deficiente", "GRAD DEFICIENTE"},
        {"grupa_speciala", "GRUPA SPECIALA"},
        {"grupa_mixta", "GRUPA MIXTA"},
        {"simultan", "SIMULTAN"},
        {"integrat", "INTEGRAT"},
        {"suplimentar", "SUPLIMENTAR"},
        {"id_building", "ID_BUILDING"},
        {"cod_cladire", "COD CLADIRE"},
        {"descriere_cladire", "DESCRIERE CLADIRE"},
        {"asoc_activa_unit_curenta", "ASOC. ACTIVA UNIT. CURENTA"},
        {"asoc_activa_alta_unitate", "ASOC. ACTIVA ALTA UNITATE"},
        {"status_asoc_unitate", "STATUS ASOC.UNITATE"},
        {"judet_asoc_unitate", "JUDET ASOC.UNITATE"},
        {"localitate_asoc_unitate", "LOCALITATE ASOC.UNITATE"},
        {"mediu_asoc_unitate", "MEDIU ASOC.UNITATE"},
        {"cod_asoc_unitate", "COD ASOC.UNITATE"},
        {"denumire_asoc_unitate", "DENUMIRE ASOC.UNITATE"},
        {"numar_matricol", "NUMAR MATRICOL"},
        {"matricol_vol", "VOL."},
        {"matricol_nr", "NR."},
        {"matricol_pag", "PAG."},
        {"data_inceput_asoc_unitate", "DATA INCEPUT ASOC.UNITATE"},
        {"data_sfarsit_asoc_unitate", "DATA SFARSIT ASOC.UNITATE"},
        {"id_student", "ID_STUDENT"},
    };
    return t;
}

Citire citesteRaport400(const QByteArray &bytes, const Optiuni &o)
{
    const QString cnp = QStringLiteral("CNP");
    const QString nume = QStringLiteral("NUME");
    Citire out;
    Numarator numarator(o);

    // The table's columns present in this file, resolved once, in the order
    // of their keys.
    struct Col {
        int col;
        bool data;
    };
    // Filled in step with the keys, so entry i here describes key i.
    std::vector<Col> cols;
    int limbaFormatiune = -1;
    size_t locCnp = 0;
    // Runs on the header and prepares what the row function needs: the columns, the place of the
    // CNP and an Elevi with the final keys.
    const auto antet = [&](const xlsx::HeaderedSheet &sheet) {
        if (!sheet.columns.contains(cnp) || !sheet.columns.contains(nume))
            esec(QStringLiteral("Antetul nu conține CNP/NUME — nu pare exportul SIIIR „raport 400\"."));
        std::vector<std::string> chei;
        for (const auto &[cheie, antet] : coloane400()) {
            const auto it = sheet.columns.constFind(QLatin1String(antet));
            if (it == sheet.columns.cend())
                continue;
            const QString k = QLatin1String(cheie);
            // Noted before the key is added, so the current size is its index. The pair is in
            // coloane400() and its header was checked above, so this is reached.
            if (k == QLatin1String("cnp"))
                locCnp = chei.size();
            chei.emplace_back(cheie);
            cols.push_back({*it, coloaneData400().contains(k)});
        }
        // Registry exports may repeat the mother tongue for the class's formation.
        int limbi = 0;
        // The lookup by header gives one column for a name, so the repeat is found by walking the
        // headers. With the name at columns 22 and 45 this keeps 45; a third one is ignored.
        for (const xlsx::HeaderedSheet::Header &h : sheet.headers) {
            if (h.form == QLatin1String("LIMBA MATERNA") && ++limbi == 2)
                limbaFormatiune = h.col;
        }
        // Added after the other keys; the row function pushes its value last to match.
        if (limbaFormatiune >= 0)
            chei.emplace_back("limba_materna_formatiune");
        out.elevi = Elevi(std::move(chei));
    };
    std::vector<quint32> valori;
    std::vector<const xlsx::Cell *> celule;
    // Keeps a reference to out.elevi. The header function assigns a new table into that same
    // object before ids are cached, so the reference stays right.
    Memo memo(out.elevi);
    const auto rand = [&](xlsx::HeaderedSheet::DataRow &&dr) {
        numarator.rand();
        const xlsx::Row &r = dr.row;
        // Sized on the first row, when the columns are known, to reach the rightmost one in use.
        // Cells further right are skipped by peColoane().
        if (celule.empty()) {
            int ultima = limbaFormatiune;
            for (const Col &c : cols)
                ultima = std::max(ultima, c.col);
            celule.resize(size_t(ultima) + 1);
        }
        peColoane(r, celule);
        valori.clear();
        QString cnpText;
        for (size_t i = 0; i < cols.size(); ++i) {
            const Col &c = cols[i];
            const xlsx::Cell *cell = celule[size_t(c.col)];
            if (c.data) {
                valori.push_back(memo.data(cell));
            } else if (i == locCnp) {
                // Goes round the memo because the text itself is needed below, cut at the dot, for
                // the validity check.
                cnpText = cnpTaiat(xlsx::valueText(cell).trimmed());
                valori.push_back(out.elevi.text(cnpText));
            } else {
                valori.push_back(memo.text(cell));
            }
        }
        if (limbaFormatiune >= 0)
            valori.push_back(memo.text(celule[size_t(limbaFormatiune)]));
        // A row with an invalid CNP is counted but not stored. Its texts are already in the pool,
        // where no record points to them.
        if (!CnpValidator::esteValid(cnpText))
            ++out.sarite;
        else
            out.elevi.adauga(valori);
        return true;
    };
    // The status is checked before the test for no students, so an empty or unreadable file gets
    // its own message.
    esecCitire(xlsx::readHeaderedRows(bytes, _norm, {cnp, nume}, antet, rand));
    out.elevi.inchide();
    if (out.elevi.empty())
        esec(QStringLiteral("Niciun elev valid în fișier (verifică CNP-urile)."));
    return out;
}

Citire citesteBac(const QByteArray &bytes, const Optiuni &o)
{
    // This file's headers are matched trimmed and in capitals, not in the form raport 400 uses.
    const auto forma = [](const QString &t) { return t.trimmed().toUpper(); };
    // Each column with the place of its key; of two columns with one key
    // the key keeps its first place and the later column's value.
    enum class Fel { text, cnp, data };
    struct Col {
        size_t loc;
        int col;
        Fel fel;
    };
    std::vector<Col> cols;
    size_t nrChei = 0;
    Citire out;
    const auto antet = [&](const xlsx::HeaderedSheet &sheet) {
        bool areCnp = false;
        bool areNume = false;
        std::vector<std::string> chei;
        for (const xlsx::HeaderedSheet::Header &h : sheet.headers) {
            // The keys come from the sheet itself in lower case, so the records carry whatever
            // columns the file has, with no fixed list.
            const QString k = h.text.toLower();
            areCnp = areCnp || k == QLatin1String("cnp");
            areNume = areNume || k == QLatin1String("nume");
            const std::string cheie = k.toStdString();
            // A new key gets the next place, a repeated one its first: CNP, NUME, MEDIE, NUME
            // gives three keys and the places 0, 1, 2, 1.
            const auto it = std::find(chei.begin(), chei.end(), cheie);
            const size_t loc = size_t(it - chei.begin());
            if (it == chei.end())
                chei.push_back(cheie);
            cols.push_back({loc, h.col, cheie == "data_nasterii" ? Fel::data : cheie == "cnp" ? Fel::cnp : Fel::text});
        }
        if (!areCnp || !areNume)
            esec(QStringLiteral("Antetul nu conține CNP/NUME — nu pare fișierul cu rezultatele la bac."));
        nrChei = chei.size();
        out.elevi = Elevi(std::move(chei));
    };
    Numarator numarator(o);
    std::vector<quint32> valori;
    const auto rand = [&](xlsx::HeaderedSheet::DataRow &&dr) {
        numarator.rand();
        const xlsx::Row &r = dr.row;
        // Values are written by place, not appended, so the row starts as blanks at full width.
        // When two columns share a place the later one overwrites the earlier, even with a blank.
        valori.assign(nrChei, 0);
        QString cnpText;
        for (const Col &c : cols) {
            switch (c.fel) {
            case Fel::data:
                valori[c.loc] = out.elevi.text(dataCelula(r.cell(c.col)));
                break;
            case Fel::cnp:
                // The cut text is kept for the check below, so what is validated is the same text
                // that is stored.
                cnpText = cnpTaiat(textCelula(r, c.col));
                valori[c.loc] = out.elevi.text(cnpText);
                break;
            case Fel::text:
                // Repeated texts are found by the table itself here; there is no cache by shared
                // text as in raport 400.
                valori[c.loc] = out.elevi.text(textCelula(r, c.col));
                break;
            }
        }
        if (!CnpValidator::esteValid(cnpText))
            ++out.sarite;
        else
            out.elevi.adauga(valori);
        return true;
    };
    esecCitire(xlsx::readHeaderedRows(bytes, forma, {QStringLiteral("CNP"), QStringLiteral("NUME")}, antet, rand));
    // After the last row, since it drops the lookup the row function uses. The test that follows
    // catches a file whose rows were all left out.
    out.elevi.inchide();
    if (out.elevi.empty())
        esec(QStringLiteral("Niciun candidat valid în fișier."));
    return out;
}

} // namespace StatImport
