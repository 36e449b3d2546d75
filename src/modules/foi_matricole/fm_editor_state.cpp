// The sheet editor's state: filling from a loaded sheet, the row edits,
// the queued deletions, the save payloads and the edited document.
#include "modules/foi_matricole/fm_editor_state.h"

#include <QDateTime>

#include <algorithm>

namespace {

// The stored register date: "2023-06-30" or an ISO date-time; none otherwise.
std::optional<QDate> dataDin(const std::optional<QString> &text)
{
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    const QString t = text->trimmed();
    QDate d = QDate::fromString(t.left(10), Qt::ISODate);
    // Text beyond the date must form a valid date-time, or the whole value is refused. The
    // separator is overwritten first, so "2023-06-30 10:15:00" is checked as
    // "2023-06-30T10:15:00". The result still comes from the first ten characters, so no time or
    // zone can shift the day.
    if (t.size() > 10 && d.isValid()) {
        QString iso = t;
        iso[10] = u'T';
        const QDateTime dt = QDateTime::fromString(iso, Qt::ISODate);
        if (!dt.isValid())
            d = QDate();
    }
    if (!d.isValid())
        return std::nullopt;
    return d;
}

QString sauGol(const std::optional<QString> &t) { return t.value_or(QString()); }

} // namespace

// The names are matched to Camp by position, so a change in the order of the enumerators must be
// repeated here, or a field would be saved under another's name.
const char *FmEditorState::cheie(Camp c)
{
    static const char *const chei[NumarCampuri] = {"nr_registru",
                                                   "director",
                                                   "secretar",
                                                   "antet",
                                                   "numele_prenumele",
                                                   "unitate",
                                                   "minister",
                                                   "nationalitatea",
                                                   "data_si_locul_nasterii",
                                                   "tata",
                                                   "mama",
                                                   "mentiuni",
                                                   "cif"};
    return chei[c];
}

FmEditorState::FmEditorState(NivelFM nivel)
    : m_nivel(nivel)
{}

// --- filling ---

void FmEditorState::hidrateaza(const DocumentComplet &doc)
{
    hidrateazaMaster(doc);
    hidrateazaPag1(doc);
    hidrateazaDiscipline(doc);
    // The baseline is taken last, from the filled state and not from `doc`, so what loading itself
    // changes, such as renumbered subject lines, does not count as an edit.
    m_citit = deSalvat();
}

json::array FmEditorState::deSalvat() const { return json::array{masterPayload(), pag1Payload(), discPayload()}; }

bool FmEditorState::areModificari() const
{
    // Nothing read yet: nothing typed either.
    if (m_citit.empty())
        return false;
    // The comparison is by content: a text typed and then restored is no change, nor is a row
    // added and removed before saving, since a row without a stored id is never queued.
    return !m_sterseIdsPag1.isEmpty() || !m_sterseIdsDisc.isEmpty() || deSalvat() != m_citit;
}

void FmEditorState::hidrateazaMaster(const DocumentComplet &doc)
{
    const DocumentMaster &m = doc.master;
    m_campuri[NrRegistru] = m.nrRegistru ? QString::number(*m.nrRegistru) : QString();
    m_campuri[Director] = sauGol(m.director);
    m_campuri[Secretar] = sauGol(m.secretar);
    m_campuri[Antet] = sauGol(m.antet);
    m_campuri[Nume] = sauGol(m.numelePrenumele);
    m_campuri[Unitate] = sauGol(m.unitate);
    m_campuri[Minister] = sauGol(m.minister);
    m_campuri[Nationalitate] = sauGol(m.nationalitatea);
    m_campuri[DataLocNasterii] = sauGol(m.dataSiLoculNasterii);
    m_campuri[Tata] = sauGol(m.tata);
    m_campuri[Mama] = sauGol(m.mama);
    m_campuri[Mentiuni] = sauGol(m.mentiuni);
    m_campuri[Cif] = sauGol(m.cif);
    // Unset texts have become empty strings above; only the document type falls back to a real
    // value.
    m_tipDocument = m.adeveMatrico.value_or(tipFoaie);
    // An unreadable stored date leaves the one already held.
    if (const std::optional<QDate> d = dataDin(m.dataRegistru))
        m_dataRegistru = d;
    m_cnp = m.cnp;
}

void FmEditorState::hidrateazaPag1(const DocumentComplet &doc) { m_pag1 = doc.pag1; }

void FmEditorState::hidrateazaDiscipline(const DocumentComplet &doc)
{
    m_disc = doc.discipline;
    // A line without an order number counts as 0 and comes first, and equal numbers keep their
    // loaded order. Orders 3, none, 1 become none, 1, 3 and are then renumbered 1, 2, 3. The sort
    // has to come before the renumbering, which would otherwise fix the loaded order.
    std::stable_sort(m_disc.begin(), m_disc.end(), [](const RandDisciplina &a, const RandDisciplina &b) {
        return a.ordine.value_or(0) < b.ordine.value_or(0);
    });
    regenDiscUid();
    resyncOrdine();
    m_cnp = doc.master.cnp;
}

// Blank text, text that is not a whole number and a number too large for 64 bits all give none.
std::optional<qint64> FmEditorState::nrRegistruDinText(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

// --- page-1 rows ---

void FmEditorState::adaugaRandPag1()
{
    // Page-1 rows are not renumbered on deletion, so the next number comes from the highest one
    // and not from the row count: rows 1, 2 and 5 are followed by 6. An empty page starts at 1.
    qint64 maxim = 0;
    for (const RandPag1 &r : m_pag1)
        maxim = std::max(maxim, r.ordine.value_or(0));
    RandPag1 r;
    r.cnp = m_cnp;
    r.ordine = maxim + 1;
    r.unitatea = QString();
    r.matricol = QString();
    r.anulForma = QString();
    r.anulScolar = QString();
    r.observatii = QString();
    m_pag1.append(r);
}

void FmEditorState::stergeRandPag1(int index)
{
    if (index < 0 || index >= m_pag1.size())
        return;
    // The id has to be read before the row goes. Only stored rows, with an id above 0, are queued
    // for deletion.
    if (m_pag1[index].id > 0)
        m_sterseIdsPag1.append(m_pag1[index].id);
    m_pag1.removeAt(index);
}

void FmEditorState::setPag1Camp(int index, CampPag1 c, const QString &text)
{
    if (index < 0 || index >= m_pag1.size())
        return;
    RandPag1 &r = m_pag1[index];
    // copyWith picks the field by argument position: the order number, then the five texts in the
    // order of these cases. The texts share one type, so a misplaced argument would compile and
    // change the wrong column.
    switch (c) {
    case Unitatea:
        r = r.copyWith({}, text);
        break;
    case Matricol:
        r = r.copyWith({}, {}, text);
        break;
    case AnulForma:
        r = r.copyWith({}, {}, {}, text);
        break;
    case AnulScolar:
        r = r.copyWith({}, {}, {}, {}, text);
        break;
    case Observatii:
        r = r.copyWith({}, {}, {}, {}, {}, text);
        break;
    }
}

void FmEditorState::setPag1Ordine(int index, const QString &text)
{
    if (index < 0 || index >= m_pag1.size())
        return;
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    // Text that is no number leaves the old order in place. Rows are neither sorted nor checked
    // for duplicate numbers here.
    if (ok)
        m_pag1[index] = m_pag1[index].copyWith(n);
}

// --- subject lines ---

int FmEditorState::discCols() const { return int(coloaneMediiBD(m_nivel).size()) + 2; }

QString FmEditorState::textCelula(int linie, int celula) const
{
    if (linie < 0 || linie >= m_disc.size())
        return QString();
    const RandDisciplina &r = m_disc[linie];
    const QStringList k = chei();
    if (celula == 0)
        return sauGol(r.disciplina);
    if (celula >= 1 && celula <= k.size())
        return sauGol(r.medie(k[celula - 1]));
    if (celula == k.size() + 1)
        return sauGol(r.diferente);
    return QString();
}

void FmEditorState::setCelula(int linie, int celula, const QString &text)
{
    if (linie < 0 || linie >= m_disc.size())
        return;
    // The edit is made on a copy that is written back at the end, so an unknown cell leaves the
    // line untouched.
    RandDisciplina r = m_disc[linie];
    const QStringList k = chei();
    if (celula == 0) {
        r.disciplina = text;
    } else if (celula >= 1 && celula <= k.size()) {
        const QString &key = k[celula - 1];
        // An emptied average is stored as no value, while an emptied name or differences cell
        // stays an empty string.
        const std::optional<QString> v = text.isEmpty() ? std::nullopt : std::optional<QString>(text);
        bool gasit = false;
        for (auto &[name, value] : r.medii) {
            if (name == key) {
                value = v;
                gasit = true;
            }
        }
        if (!gasit)
            r.medii.append({key, v});
    } else if (celula == k.size() + 1) {
        r.diferente = text;
    } else {
        return;
    }
    m_disc[linie] = r;
}

// Returns the index of the new last line. Its averages are listed at once without values, so every
// column key is present before anything is typed.
int FmEditorState::adaugaDisciplina()
{
    RandDisciplina r;
    r.cnp = m_disc.isEmpty() ? m_cnp : m_disc.first().cnp;
    r.ordine = m_disc.size() + 1;
    r.disciplina = QString();
    for (const QString &k : chei())
        r.medii.append({k, std::nullopt});
    m_disc.append(r);
    m_uids.append(nextUid());
    resyncOrdine();
    return int(m_disc.size()) - 1;
}

void FmEditorState::stergeRandDisciplina(int index)
{
    if (index < 0 || index >= m_disc.size())
        return;
    if (m_disc[index].id > 0)
        m_sterseIdsDisc.append(m_disc[index].id);
    // m_disc and m_uids run in parallel: a removal must hit the same index in both, or the later
    // lines would take over their neighbours' identifiers.
    m_disc.removeAt(index);
    if (index < m_uids.size())
        m_uids.removeAt(index);
    resyncOrdine();
}

void FmEditorState::onReorderDisc(int vechi, int nou)
{
    if (vechi < 0 || vechi >= m_disc.size())
        return;
    // `nou` is an insertion point counted while the line is still in the list, so a move down
    // loses one place once the line is taken out. In A, B, C, D, moving 0 to 3 inserts at 2 and
    // gives B, C, A, D; moving 3 to 1 needs no shift and gives A, D, B, C.
    if (vechi < nou)
        nou -= 1;
    const RandDisciplina r = m_disc.takeAt(vechi);
    m_disc.insert(std::clamp(nou, 0, int(m_disc.size())), r);
    if (vechi < m_uids.size()) {
        const int uid = m_uids.takeAt(vechi);
        m_uids.insert(std::clamp(nou, 0, int(m_uids.size())), uid);
    }
    resyncOrdine();
}

// Blank names and the placeholder name do not count.
bool FmEditorState::areDisciplineNumite() const
{
    return std::any_of(m_disc.begin(), m_disc.end(), [](const RandDisciplina &r) {
        const QString n = r.disciplina.value_or(QString()).trimmed();
        return !n.isEmpty() && n != disciplinaNoua;
    });
}

// Replaces all lines, along with the averages typed in them. Stored ones are queued for deletion
// first, while their ids are still at hand.
void FmEditorState::aplicaTemplate(const TemplateDiscipline &t)
{
    for (const RandDisciplina &r : m_disc) {
        if (r.id > 0)
            m_sterseIdsDisc.append(r.id);
    }
    QList<RandDisciplina> noi;
    for (const TemplateDisciplinaItem &item : t.discipline) {
        RandDisciplina r;
        r.cnp = m_cnp;
        r.ordine = item.ordine;
        r.disciplina = item.disciplina;
        for (const QString &k : chei())
            r.medii.append({k, std::nullopt});
        noi.append(r);
    }
    m_disc = noi;
    regenDiscUid();
    // The template's own numbers give way to list positions: items numbered 10 and 20 end up as 1
    // and 2, and items out of order are not sorted.
    resyncOrdine();
}

void FmEditorState::resyncOrdine()
{
    for (int i = 0; i < m_disc.size(); ++i)
        m_disc[i].ordine = i + 1;
}

// Needed whenever the whole list is replaced; edits of single lines keep the other identifiers.
void FmEditorState::regenDiscUid()
{
    m_uids.clear();
    for (int i = 0; i < m_disc.size(); ++i)
        m_uids.append(nextUid());
}

// --- saving ---

json::object FmEditorState::masterPayload() const
{
    json::object o;
    if (const std::optional<qint64> n = nrRegistruDinText(m_campuri[NrRegistru]))
        o["nr_registru"] = *n;
    else
        o["nr_registru"] = nullptr;
    if (m_dataRegistru)
        o["data_registru"] = jr::toJson(m_dataRegistru->toString(QStringLiteral("yyyy-MM-dd")));
    else
        o["data_registru"] = nullptr;
    for (Camp c : {Director, Secretar, Antet, Nume, Unitate, Minister, Nationalitate, DataLocNasterii, Tata, Mama})
        o[cheie(c)] = jr::toJson(m_campuri[c]);
    o["adeve_matrico"] = jr::toJson(tipDocument());
    o["mentiuni"] = jr::toJson(m_campuri[Mentiuni]);
    o["cif"] = jr::toJson(m_campuri[Cif]);
    return o;
}

json::array FmEditorState::pag1Payload() const
{
    json::array a;
    for (const RandPag1 &r : m_pag1)
        a.push_back(r.toUpdatePayload());
    return a;
}

json::array FmEditorState::discPayload() const
{
    json::array a;
    for (const RandDisciplina &r : m_disc)
        a.push_back(r.toUpdatePayload(m_nivel));
    return a;
}

// The identity and status members, which the editor does not hold as fields, come from the loaded
// sheet, and the rest from the current state. A text that was unset when loaded is an empty string
// in the result.
DocumentComplet FmEditorState::construiesteDocumentEditat(const DocumentComplet &incarcat) const
{
    DocumentComplet d;
    d.nivel = incarcat.nivel;
    d.mediiRef = incarcat.mediiRef;
    const DocumentMaster &l = incarcat.master;
    DocumentMaster &m = d.master;
    m.id = l.id;
    m.idJudet = l.idJudet;
    m.idUnitSc = l.idUnitSc;
    m.cnp = l.cnp;
    m.cnpUnitate = l.cnpUnitate;
    m.statCp = l.statCp;
    m.stat1 = l.stat1;
    m.stat2 = l.stat2;
    m.stat3 = l.stat3;
    m.stat4 = l.stat4;
    m.nrRegistru = nrRegistruDinText(m_campuri[NrRegistru]);
    if (m_dataRegistru)
        m.dataRegistru = m_dataRegistru->toString(QStringLiteral("yyyy-MM-dd"));
    m.adeveMatrico = tipDocument();
    m.director = m_campuri[Director];
    m.secretar = m_campuri[Secretar];
    m.antet = m_campuri[Antet];
    m.numelePrenumele = m_campuri[Nume];
    m.unitate = m_campuri[Unitate];
    m.minister = m_campuri[Minister];
    m.nationalitatea = m_campuri[Nationalitate];
    m.dataSiLoculNasterii = m_campuri[DataLocNasterii];
    m.tata = m_campuri[Tata];
    m.mama = m_campuri[Mama];
    m.mentiuni = m_campuri[Mentiuni];
    m.cif = m_campuri[Cif];
    d.pag1 = m_pag1;
    d.discipline = m_disc;
    return d;
}

// --- arrow keys ---

namespace FmNavigare {

// True means the key stays inside the cell. Up and down leave it only when no line break lies on
// that side of the caret: in "ab\ncd", down at caret 1 stays and at caret 4 leaves. Left and right
// leave only from the text's edge with nothing selected.
bool celulaPastreaza(Tasta t, const QString &text, int caret, bool selectie)
{
    caret = std::clamp(caret, 0, int(text.size()));
    switch (t) {
    case Tasta::Jos:
        return text.mid(caret).contains(u'\n');
    case Tasta::Sus:
        return text.left(caret).contains(u'\n');
    case Tasta::Dreapta:
        return selectie || caret != text.size();
    case Tasta::Stanga:
        return selectie || caret != 0;
    }
    return true;
}

std::optional<std::pair<int, int>> tinta(Tasta t, int linie, int celula, int coloane, int linii)
{
    switch (t) {
    case Tasta::Jos:
        ++linie;
        break;
    case Tasta::Sus:
        --linie;
        break;
    case Tasta::Dreapta:
        ++celula;
        break;
    case Tasta::Stanga:
        --celula;
        break;
    }
    if (celula < 0) {
        celula = coloane - 1;
        --linie;
    } else if (celula >= coloane) {
        celula = 0;
        ++linie;
    }
    if (linie < 0 || linie >= linii)
        return std::nullopt;
    return std::pair{linie, celula};
}

} // namespace FmNavigare
