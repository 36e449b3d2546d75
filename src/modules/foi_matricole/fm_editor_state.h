#pragma once
// The edit state of one matriculation sheet in the sheet editor, without
// widgets: the master texts, the register date and document type, the rows
// of table a) and the subject lines of table b), a uid per subject line
// (the screen keys each line's cells by it, so cells move with their line),
// the server ids of deleted rows waiting for the next save, and the
// rebuilding of the edited document that the PDF prints. Every structural
// change of the subject lines renumbers them 1..n in display order.
#include "core/json/json_read.h"
#include "modules/foi_matricole/foaie_matricola.h"
#include "modules/foi_matricole/template_discipline.h"

#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <optional>

class FmEditorState {
public:
    // The master fields typed as free text, in the order of the save payload
    // (the register number first).
    enum Camp {
        NrRegistru,
        Director,
        Secretar,
        Antet,
        Nume,
        Unitate,
        Minister,
        Nationalitate,
        DataLocNasterii,
        Tata,
        Mama,
        Mentiuni,
        Cif,
        NumarCampuri
    };
    // The wire key of a master field ("nr_registru", "director", ...).
    static const char *cheie(Camp c);

    // The text fields of a page-1 row, in column order after "Ord.".
    enum CampPag1 { Unitatea, Matricol, AnulForma, AnulScolar, Observatii };

    static inline const QString tipFoaie = QStringLiteral("FOAIE MATRICOLĂ");
    static inline const QString tipAdeverinta = QStringLiteral("ADEVERINȚĂ DE STUDII");
    // The name a new line gets in some stored sheets; it counts as blank.
    static inline const QString disciplinaNoua = QStringLiteral("— DISCIPLINĂ NOUĂ —");

    explicit FmEditorState(NivelFM nivel = NivelFM::gim);

    NivelFM nivel() const { return m_nivel; }

    // --- filling from a loaded document ---
    // Everything: master, both row lists (subjects by order, fresh uids), the CNP.
    void hidrateaza(const DocumentComplet &doc);
    // One section only, for a save that stopped after storing some of them.
    void hidrateazaMaster(const DocumentComplet &doc);
    void hidrateazaPag1(const DocumentComplet &doc);
    void hidrateazaDiscipline(const DocumentComplet &doc);

    // --- master ---
    QString camp(Camp c) const { return m_campuri[size_t(c)]; }
    void setCamp(Camp c, const QString &text) { m_campuri[size_t(c)] = text; }
    std::optional<QDate> dataRegistru() const { return m_dataRegistru; }
    void setDataRegistru(std::optional<QDate> d) { m_dataRegistru = d; }
    // "FOAIE MATRICOLĂ" while none was chosen.
    QString tipDocument() const { return m_tipDocument.value_or(tipFoaie); }
    void setTipDocument(const QString &t) { m_tipDocument = t; }
    qint64 cnp() const { return m_cnp; }
    // The trimmed decimal number; none when empty or not a whole number that fits.
    static std::optional<qint64> nrRegistruDinText(const QString &text);

    // --- page-1 rows (table a) ---
    const QList<RandPag1> &randuriPag1() const { return m_pag1; }
    // Order 1 + the highest present (a missing order counts as 0).
    void adaugaRandPag1();
    // A stored row's id waits for the next save.
    void stergeRandPag1(int index);
    void setPag1Camp(int index, CampPag1 c, const QString &text);
    // The number of the text; an empty or unreadable text keeps the order.
    void setPag1Ordine(int index, const QString &text);
    const QList<qint64> &sterseIdsPag1() const { return m_sterseIdsPag1; }

    // --- subject lines (table b) ---
    const QList<RandDisciplina> &randuriDisc() const { return m_disc; }
    const QList<int> &discUids() const { return m_uids; }
    // Cells of a line: the name, one per average column of the level, the differences.
    int discCols() const;
    QStringList chei() const { return coloaneMediiBD(m_nivel); }
    // The text a cell starts with (empty for none).
    QString textCelula(int linie, int celula) const;
    // Stores a keystroke's text untrimmed; an empty average becomes none.
    void setCelula(int linie, int celula, const QString &text);
    // Appends an empty line (cnp of the first line, else the sheet's); its index.
    int adaugaDisciplina();
    void stergeRandDisciplina(int index);
    // `nou` counts positions before the line is taken out.
    void onReorderDisc(int vechi, int nou);
    // A line has a name other than blank or the new-line placeholder.
    bool areDisciplineNumite() const;
    // Replaces every line by the template's subjects (all stored lines queued for deletion).
    void aplicaTemplate(const TemplateDiscipline &t);
    const QList<qint64> &sterseIdsDisc() const { return m_sterseIdsDisc; }

    void resyncOrdine();
    void regenDiscUid();

    // --- saving ---
    // nr_registru (integer or null), data_registru, the texts as typed, adeve_matrico, mentiuni, cif.
    json::object masterPayload() const;
    json::array pag1Payload() const;
    json::array discPayload() const;
    // The queued ids once their step was stored.
    void golesteSterseIdsPag1() { m_sterseIdsPag1.clear(); }
    void golesteSterseIdsDisc() { m_sterseIdsDisc.clear(); }

    // The document as edited, over the loaded one's ids, level and archived averages.
    DocumentComplet construiesteDocumentEditat(const DocumentComplet &incarcat) const;

    // Whether the sheet differs from the one last read in full (what the
    // three writes would send), or deleted rows wait for a save.
    bool areModificari() const;

private:
    json::array deSalvat() const;
    json::array m_citit;
    int nextUid() { return m_nextUid++; }
    NivelFM m_nivel;
    std::array<QString, NumarCampuri> m_campuri;
    std::optional<QDate> m_dataRegistru;
    std::optional<QString> m_tipDocument;
    QList<RandPag1> m_pag1;
    QList<RandDisciplina> m_disc;
    QList<int> m_uids;
    int m_nextUid = 0;
    QList<qint64> m_sterseIdsPag1;
    QList<qint64> m_sterseIdsDisc;
    qint64 m_cnp = 0;
};

// The arrow keys of the subject grid: a key first moves inside its own cell
// (between the cell's lines, or through its text); at the cell's edge it
// moves the focus to the neighbouring cell, wrapping between lines.
namespace FmNavigare {
enum class Tasta { Sus, Jos, Stanga, Dreapta };
// True when the cell keeps the key. `caret`: the caret's offset; `selectie`: a range is selected.
bool celulaPastreaza(Tasta t, const QString &text, int caret, bool selectie);
// Where focus goes from (linie, celula); none at the edges of the grid
// (the key is still consumed there).
std::optional<std::pair<int, int>> tinta(Tasta t, int linie, int celula, int coloane, int linii);
} // namespace FmNavigare
