/*
 * Works out the state of each library entry from its launches and filters the entries by text,
 * discipline and state. Index folds all launches into flag bits per questionnaire, then fills its
 * entries, states and search texts in the same order, so one row number addresses all three in
 * filter. stareChestionar reaches the same state for a single questionnaire by walking the
 * launches itself. The import functions share no data with the index: destinatie checks the
 * choices made, while dinText and titluPropus read the package.
 */
#include "modules/teste/teste_biblioteca.h"

#include "core/text/format_ro.h"

#include <QSet>

#include <algorithm>

namespace TesteBiblioteca {

const QList<Stare> &stari()
{
    // Built on the first call and kept until the program ends, so the references that stare()
    // hands out stay valid.
    static const QList<Stare> list{
        {QStringLiteral("nelansat"), QStringLiteral("Nelansat"), QStringLiteral("○ NELANSAT"), QColor(0x9E, 0x9E, 0x9E),
         QColor(0xF5, 0xF5, 0xF5)},
        {QStringLiteral("fara_raspunsuri"), QStringLiteral("Fără răspunsuri"), QStringLiteral("◐ FĂRĂ RĂSPUNSURI"),
         QColor(0xFF, 0x98, 0x00), QColor(0xFF, 0xF3, 0xE0)},
        {QStringLiteral("activ"), QStringLiteral("Activ"), QStringLiteral("● ACTIV"), QColor(0x4C, 0xAF, 0x50),
         QColor(0xE8, 0xF5, 0xE9)},
        {QStringLiteral("cu_raspunsuri"), QStringLiteral("Cu răspunsuri"), QStringLiteral("● CU RĂSPUNSURI"),
         QColor(0x38, 0x8E, 0x3C), QColor(0xE8, 0xF5, 0xE9)},
    };
    return list;
}

const Stare &stare(const QString &code)
{
    for (const Stare &s : stari()) {
        if (s.code == code)
            return s;
    }
    // Relies on the list not being empty and on "nelansat" staying first.
    return stari().first();
}

namespace {
// One bit per fact, so the launches of a questionnaire can be merged with a plain OR in any order.
enum Flags : quint8 { Launched = 1, Active = 2, WithWorks = 4 };

// The order of the tests sets the precedence: an active launch wins over received works. Flags 7
// give "activ", 5 give "cu_raspunsuri", 1 gives "fara_raspunsuri".
QString fromFlags(quint8 f)
{
    if (!(f & Launched))
        return QStringLiteral("nelansat");
    if (f & Active)
        return QStringLiteral("activ");
    if (f & WithWorks)
        return QStringLiteral("cu_raspunsuri");
    return QStringLiteral("fara_raspunsuri");
}

quint8 flagsOf(const Trimitere &t)
{
    return quint8(Launched | (t.esteActiva ? Active : 0) | (t.nrLucrariTrimise > 0 ? WithWorks : 0));
}
} // namespace

QString stareChestionar(qint64 chestionarId, const QList<Trimitere> &trimiteri)
{
    quint8 f = 0;
    // The facts may come from different launches: an active one without works (3) and a closed one
    // with works (5) merge to 7, which is "activ".
    for (const Trimitere &t : trimiteri) {
        if (t.chestionarId == chestionarId)
            f |= flagsOf(t);
    }
    return fromFlags(f);
}

Index::Index(QList<Chestionar> chestionare, const QList<Trimitere> &trimiteri)
    : m_chestionare(std::move(chestionare))
{
    QHash<qint64, quint8> byId;
    byId.reserve(trimiteri.size());
    // operator[] starts an unseen id at 0, so the OR needs no separate insert.
    for (const Trimitere &t : trimiteri)
        byId[t.chestionarId] |= flagsOf(t);
    m_stari.reserve(m_chestionare.size());
    m_haystacks.reserve(m_chestionare.size(), 64);
    QSet<QString> disc;
    QString joined;
    // Reads the member, because the parameter was moved from in the initialiser list.
    for (const Chestionar &c : std::as_const(m_chestionare)) {
        m_stari.append(fromFlags(byId.value(c.id)));
        // A separator no query holds (it is trimmed away) keeps a match
        // from spanning two fields.
        joined.resize(0);
        joined.append(c.titlu).append(u'\n').append(c.disciplina).append(u'\n').append(c.capitol).append(u'\n');
        if (c.descriere)
            joined.append(*c.descriere);
        // A row is begun for each entry, even one with no text, because filter looks up the
        // matches by entry position.
        m_haystacks.beginRow();
        m_haystacks.addLower(joined);
        if (!c.disciplina.isEmpty())
            disc.insert(c.disciplina);
    }
    m_discipline = QStringList(disc.begin(), disc.end());
    // QSet has no fixed order, so the names must be sorted. Plain code comparison puts "Științe"
    // after "Zoologie".
    std::sort(m_discipline.begin(), m_discipline.end(), [](const QString &a, const QString &b) { return a < b; });
}

QList<int> Index::filter(const QString &search, const std::optional<QString> &disciplina, const std::optional<QString> &stareCode) const
{
    const QString q = search.toLower().trimmed();
    const QList<bool> found = m_haystacks.matching(q);
    QList<int> rows;
    rows.reserve(m_chestionare.size());
    for (int i = 0; i < m_chestionare.size(); ++i) {
        if (!found.at(i))
            continue;
        // No value lets every discipline pass, while an empty string selects just the entries that
        // have none.
        if (disciplina && m_chestionare[i].disciplina != *disciplina)
            continue;
        if (stareCode && m_stari[i] != *stareCode)
            continue;
        rows.append(i);
    }
    return rows;
}

std::optional<Destinatie> destinatie(std::optional<qint64> disciplina, const QString &disciplinaNoua,
                                     std::optional<qint64> capitol, const QString &capitolNoua, const QString &titlu)
{
    if (!disciplina)
        return std::nullopt;
    // `nou` is -1, so it has to be recognised before the check that refuses ids below 1.
    const bool discNoua = *disciplina == nou;
    if (!discNoua && *disciplina < 1)
        return std::nullopt;
    if (discNoua && disciplinaNoua.trimmed().isEmpty())
        return std::nullopt;
    // A new discipline forces a new chapter whatever `capitol` holds: with disciplina -1 and
    // capitol 7, the 7 is ignored and capitolNoua must be filled in.
    const bool capNou = discNoua || (capitol && *capitol == nou);
    if (capNou) {
        if (capitolNoua.trimmed().isEmpty())
            return std::nullopt;
    } else if (!capitol || *capitol < 1) {
        return std::nullopt;
    }
    // Exactly one of id and name gets set for the discipline, and likewise for the chapter. The
    // title may be blank without making the destination incomplete.
    Destinatie d;
    if (discNoua)
        d.disciplinaNoua = disciplinaNoua.trimmed();
    else
        d.disciplinaId = *disciplina;
    if (capNou)
        d.capitolNoua = capitolNoua.trimmed();
    else
        d.capitolId = *capitol;
    d.titlu = titlu.trimmed();
    return d;
}

QString dinText(const json::object &pachet)
{
    const auto name = [&](std::string_view key) {
        const json::value *v = jr::member(pachet, key);
        return v && !v->is_null() ? jr::text(v) : QStringLiteral("?");
    };
    // A package without the list is shown with a count of 0 instead of failing.
    const json::array *q = jr::arrayAt(pachet, "intrebari");
    return QStringLiteral("Din: ") + name("disciplina_sursa") + QStringLiteral(" / ") + name("capitol_sursa")
           + QStringLiteral("  ·  ")
           + FormatRo::count(q ? qint64(q->size()) : 0, QStringLiteral("întrebare"), QStringLiteral("întrebări"));
}

QString titluPropus(const json::object &pachet)
{
    const json::object *c = jr::objectAt(pachet, "chestionar");
    const json::value *t = c ? jr::member(*c, "titlu") : nullptr;
    // Only a missing or null title gets the default; an empty one is returned as it is.
    return t && !t->is_null() ? jr::text(t) : QStringLiteral("Chestionar importat");
}

} // namespace TesteBiblioteca
