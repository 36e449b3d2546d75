#pragma once
// The display rules of the matriculation-sheet list, without widgets: the
// register date of a row, the range and page texts of the pagination bar,
// which paging buttons work, and the texts of an empty list.
#include "modules/foi_matricole/foaie_matricola.h"

#include <QString>
#include <optional>

namespace FmListaReguli {
// Trimmed; empty for none, "null" in any case, a zero date or an unreadable
// text; otherwise the ISO date (or date-time) as "dd.MM.yyyy".
QString dataAfisata(const std::optional<QString> &text);

// A modification time "2026-01-05 14:03:00" as "05.01.2026 14:03"; empty
// when absent, blank or unreadable.
QString dataOraAfisata(const std::optional<QString> &text);

struct Paginare {
    qint64 offset = 0;    // rows before the page
    qint64 pagini = 1;    // page count, 1 when nothing matches
    qint64 primul = 0;    // number of the first row shown
    qint64 ultimul = 0;   // number of the last row shown
    bool inapoi = false;  // first and previous work
    bool inainte = false; // next and last work
    QString interval;     // "101-137 din 137"
    QString pagina;       // "Pagina 3 / 3"
};
Paginare paginare(qint64 page, qint64 total, qint64 randuri, qint64 perPage = 50);

// "Niciun document nu corespunde căutării." with a search, else
// "Nu există documente pentru nivelul <label in lower case>."
QString textGol(NivelFM nivel, const QString &query);
// The smaller line under it; empty while a search is applied.
QString indiciuGol(NivelFM nivel, const QString &query);
} // namespace FmListaReguli
