#pragma once
// The teacher's library of tests and questionnaires without its widgets: the
// state of each entry from its launches, the search and the chips that
// filter it, and the rules of the import destination. The launches are
// indexed once per load, so a filter pass per keystroke stays cheap with
// thousands of entries.
#include "core/text/list_filter_texts.h"
#include "modules/teste/test_records.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace TesteBiblioteca {

struct Stare {
    QString code;  // "nelansat", "fara_raspunsuri", "activ", "cu_raspunsuri"
    QString chip;  // the filter chip's label
    QString badge; // the card's badge
    QColor color;  // the badge's colour
    QColor tint;   // the card's background
};
// In the order of the filter chips.
const QList<Stare> &stari();
// The entry of a code; the first ("nelansat") for an unknown one.
const Stare &stare(const QString &code);

// The state of one questionnaire from all the teacher's launches.
QString stareChestionar(qint64 chestionarId, const QList<Trimitere> &trimiteri);

// One load of the library: the entries, their states and their lower-cased
// search texts, made once.
class Index {
public:
    Index() = default;
    Index(QList<Chestionar> chestionare, const QList<Trimitere> &trimiteri);

    const QList<Chestionar> &chestionare() const { return m_chestionare; }
    QString stareOf(int row) const { return m_stari.value(row); }
    // The distinct non-empty disciplines of all entries, by character code.
    const QStringList &disciplineUnice() const { return m_discipline; }
    // Rows that pass: the search text lower-cased then trimmed found in the
    // title, discipline, chapter or description; the discipline exactly; the state.
    QList<int> filter(const QString &search, const std::optional<QString> &disciplina, const std::optional<QString> &stare) const;

private:
    QList<Chestionar> m_chestionare;
    QStringList m_stari;
    ListFilterTexts m_haystacks; // per entry: the four fields, lower-cased, joined by a separator
    QStringList m_discipline;
};

// --- where an imported questionnaire goes ---
inline constexpr qint64 nou = -1; // "➕ Disciplină nouă" / "➕ Capitol nou"

struct Destinatie {
    std::optional<qint64> disciplinaId;
    std::optional<QString> disciplinaNoua;
    std::optional<qint64> capitolId;
    std::optional<QString> capitolNoua;
    QString titlu; // trimmed; empty is left out of the request
};
// The destination, or none while it is incomplete. `disciplina`: none not
// chosen, `nou`, or an existing id; `capitol` likewise (only read for an
// existing discipline).
std::optional<Destinatie> destinatie(std::optional<qint64> disciplina, const QString &disciplinaNoua,
                                     std::optional<qint64> capitol, const QString &capitolNoua, const QString &titlu);

// The grey line of the import dialog: "Din: d / c  ·  n întrebări".
QString dinText(const json::object &pachet);
// The proposed title: chestionar.titlu, else "Chestionar importat".
QString titluPropus(const json::object &pachet);

} // namespace TesteBiblioteca
