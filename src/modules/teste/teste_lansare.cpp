// The rules of launching tests and questionnaires, kept apart from the
// screens so the wire values and the filters are checked headless.
#include "modules/teste/teste_lansare.h"

#include "core/clock.h"

#include <QSet>
#include <algorithm>

namespace TesteLansare {

namespace {
QDateTime neutral(const QDate &d, const QTime &t) { return QDateTime(d, t, Qt::UTC); }
} // namespace

// The formats are tried in turn and each must match the whole text: "2024-03-05T08:30" fails the
// first three and the fourth reads it as 08:30:00.
QDateTime parseDt(const QString &text)
{
    const QString s = text.trimmed();
    for (const char *f : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-ddTHH:mm"}) {
        const QDateTime dt = QDateTime::fromString(s, QString::fromLatin1(f));
        // fromString() yields a local time; only its date and clock digits go over to the UTC
        // frame, with no conversion between zones.
        if (dt.isValid())
            return neutral(dt.date(), dt.time());
    }
    return {};
}

QDateTime wallNow()
{
    const QDateTime n = Clock::now();
    // Milliseconds are dropped, so the value has the same whole-second precision as the texts
    // wire() writes and parseDt() reads.
    return neutral(n.date(), QTime(n.time().hour(), n.time().minute(), n.time().second()));
}

QString fmtDt(const QDateTime &dt) { return dt.toString(QStringLiteral("dd.MM.yyyy HH:mm")); }

QString fmtDt(const QString &text)
{
    const QDateTime dt = parseDt(text);
    return dt.isValid() ? fmtDt(dt) : text;
}

QString wire(const QDateTime &dt) { return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

QString fmtDate(const QString &text)
{
    const QDateTime dt = parseDt(text);
    // Every format in parseDt() needs a time, so a bare "2024-03-05" fails here and is read by the
    // date-only attempt below, giving "05.03.2024". When both fail, the text goes back untrimmed.
    if (dt.isValid())
        return dt.toString(QStringLiteral("dd.MM.yyyy"));
    const QDate d = QDate::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : text;
}

std::optional<QString> prelungire(const QString &expiraLa, int minute)
{
    const QDateTime end = parseDt(expiraLa);
    if (!end.isValid())
        return std::nullopt;
    // The minutes are widened before the multiplication, so it runs in 64 bits. "2024-03-31
    // 02:50:00" plus 20 gives "2024-03-31 03:10:00", even where the clocks change that night.
    return wire(end.addSecs(qint64(minute) * 60));
}

QString titluAfisat(const Trimitere &t) { return t.titluAfisat.isEmpty() ? t.chestionarTitlu : t.titluAfisat; }

bool treceStare(const Trimitere &t, const QString &stare)
{
    if (stare == QLatin1String("active"))
        return t.esteActiva;
    if (stare == QLatin1String("expirate"))
        return !t.esteActiva;
    // "toate" has no branch of its own: it and an unknown state let the launch through.
    return true;
}

// m_hay[i] holds the lower-cased search text of m_all[i]. filter() relies on the two lists having
// equal indexes, so they are rebuilt together. The spaces keep the end of one field from fusing
// with the start of the next.
void Index::reset(QList<Trimitere> all)
{
    m_all = std::move(all);
    m_hay.clear();
    m_hay.reserve(m_all.size());
    for (const Trimitere &t : m_all)
        m_hay.push_back((t.titluAfisat + QLatin1Char(' ') + t.chestionarTitlu + QLatin1Char(' ') + t.notaProfesor.value_or(QString()))
                            .toLower());
}

// Gives indexes into all(), not copies; they stop being meaningful after the next reset(). An
// empty search passes by itself and leaves the state to decide.
QList<int> Index::filter(const QString &search, const QString &stare) const
{
    const QString q = search.trimmed().toLower();
    QList<int> out;
    for (int i = 0; i < m_all.size(); ++i) {
        if ((q.isEmpty() || m_hay[i].contains(q)) && treceStare(m_all[i], stare))
            out.push_back(i);
    }
    return out;
}

json::array eleviSelectati(const QList<ClasaLansare> &clase, const QHash<qint64, EleviClasa> &elevi)
{
    json::array out;
    QSet<QString> luate;
    for (const ClasaLansare &c : clase) {
        if (!c.selectat)
            continue;
        const auto it = elevi.constFind(c.idClasa);
        // A selected class with no entry in `elevi` adds nobody and raises no error.
        if (it == elevi.constEnd())
            continue;
        for (const json::object &e : it->elevi) {
            if (!jr::isTrue(e.if_contains("selectat")))
                continue;
            const QString cnp = jr::text(e.if_contains("cnp"));
            if (cnp.isEmpty() || luate.contains(cnp))
                continue;
            // The code is marked as taken only after the tick has been checked, so an unticked row
            // in an earlier class does not block the same student ticked in a later one.
            luate.insert(cnp);
            const QString clasa = jr::text(e.if_contains("clasa"));
            json::object m;
            m["cnp"] = jr::toJson(cnp);
            const json::value *nume = e.if_contains("nume_prenume");
            // A missing name is sent as null, so the member is present in each entry; an existing
            // one keeps its JSON value as it came.
            m["nume_prenume"] = nume ? *nume : json::value(nullptr);
            // The student's own class text wins; the name of the class being walked fills in only
            // when that text is empty.
            m["clasa"] = jr::toJson(clasa.isEmpty() ? c.numeClasa : clasa);
            m["anull"] = jr::toJson(QString::number(c.anull));
            out.push_back(std::move(m));
        }
    }
    return out;
}

// The order decides which message shows when several checks fail: with both counts at 0 the
// teacher is told to pick a class, not that no student is selected. A title made of spaces counts
// as empty.
std::optional<QString> verifica(const Formular &f)
{
    if (!f.areChestionar)
        return QStringLiteral("Selectează un chestionar");
    if (f.titlu.trimmed().isEmpty())
        return QStringLiteral("Titlul afișat este obligatoriu");
    if (f.claseSelectate == 0)
        return QStringLiteral("Selectează cel puțin o clasă");
    if (f.eleviSelectati == 0)
        return QStringLiteral("Niciun elev selectat");
    if (f.end < f.start)
        return QStringLiteral("Data expirare trebuie să fie după start");
    return std::nullopt;
}

QString faraExceptie(QString text)
{
    const qsizetype at = text.indexOf(QLatin1String("Exception: "));
    // "Exception: " is 11 characters long, and it is cut wherever it first stands, not just at the
    // start: "Exception: Exception: x" becomes "Exception: x".
    if (at >= 0)
        text.remove(at, 11);
    return text;
}

QStringList disciplineUnice(const QList<Chestionar> &all)
{
    QStringList out;
    for (const Chestionar &c : all) {
        if (!c.disciplina.isEmpty() && !out.contains(c.disciplina))
            out.push_back(c.disciplina);
    }
    // Character codes, not the locale: capitals first, diacritics last.
    std::sort(out.begin(), out.end(),
              [](const QString &a, const QString &b) { return QString::compare(a, b, Qt::CaseSensitive) < 0; });
    return out;
}

// Gives indexes into `all`. The search looks in title, discipline, chapter and description without
// regard to case, while the discipline must match exactly. No `disc` means no limit; an empty
// `disc` is a limit too and keeps only questionnaires without a discipline.
QList<int> filtreazaChestionare(const QList<Chestionar> &all, const QString &search, const std::optional<QString> &disc)
{
    const QString q = search.trimmed().toLower();
    QList<int> out;
    for (int i = 0; i < all.size(); ++i) {
        const Chestionar &c = all[i];
        const QString hay = (c.titlu + QLatin1Char(' ') + c.disciplina + QLatin1Char(' ') + c.capitol + QLatin1Char(' ')
                             + c.descriere.value_or(QString()))
                                .toLower();
        if ((q.isEmpty() || hay.contains(q)) && (!disc || c.disciplina == *disc))
            out.push_back(i);
    }
    return out;
}

} // namespace TesteLansare
