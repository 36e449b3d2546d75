/*
 * Groups the student service's answers by subject, formats single values for display and opens the
 * sub screens of the home route. Both grouping functions walk a flat list and add each item to the
 * group of its subject, making the group when the subject first occurs. The formatting functions
 * hand back text they don't recognise. Nothing is kept between calls.
 */
#include "modules/elev/screens/elev_common.h"

#include "core/session/app_context.h"
#include "core/session/session_service.h"
#include "ui/router.h"

#include <QDate>
#include <QDateTime>
#include <QVariant>
#include <QVariantMap>
#include <algorithm>

namespace Elev {

std::shared_ptr<const ElevApiService> api(AppContext &ctx) { return SessionService<ElevApiService>::of(ctx); }

namespace Nav {
void openAnScolar(const AnScolar &an)
{
    // install() reads this under the same key and as the same type; if either differs, the
    // "an_scolar" route makes no screen.
    QVariantMap extra;
    extra.insert(QStringLiteral("anScolar"), QVariant::fromValue(an));
    if (Router *r = Router::instance())
        r->pushScreen(baseRoute, QStringLiteral("an_scolar"), extra);
}

void openCarnetPdf(const QByteArray &bytes, const QString &nume)
{
    // The "carnet_pdf" route makes no screen without "bytes", while a missing "nume" only leaves
    // the title and file stem without a name.
    QVariantMap extra;
    extra.insert(QStringLiteral("bytes"), bytes);
    extra.insert(QStringLiteral("nume"), nume);
    if (Router *r = Router::instance())
        r->pushScreen(baseRoute, QStringLiteral("carnet_pdf"), extra);
}
} // namespace Nav

bool isGrade(const json::object &item)
{
    const json::value *v = jr::member(item, "nota");
    return v && !v->is_null();
}

int countOf(const json::object &situatie, std::string_view key)
{
    const json::array *a = jr::arrayAt(situatie, key);
    return a ? int(a->size()) : 0;
}

QList<AziGroup> groupAzi(const json::object &situatie)
{
    QList<json::object> all;
    for (std::string_view key : {std::string_view("note"), std::string_view("absente")}) {
        if (const json::array *a = jr::arrayAt(situatie, key))
            all += jr::objects(*a);
    }
    QList<AziGroup> out;
    for (const json::object &item : all) {
        QString subject = jr::text(item, "disciplina");
        if (subject.isEmpty())
            subject = QStringLiteral("Altele");
        auto it = std::find_if(out.begin(), out.end(), [&](const AziGroup &g) { return g.disciplina == subject; });
        if (it == out.end()) {
            // append() may move the list's storage, so the iterator is taken again before use.
            out.append({subject, {}});
            it = out.end() - 1;
        }
        it->items.append(item);
    }
    return out;
}

QList<SubjectGroup> groupSituatie(const QList<NotaCatalog> &entries)
{
    QList<SubjectGroup> out;
    for (const NotaCatalog &n : entries) {
        const QString subject = n.disciplina.isEmpty() ? QStringLiteral("Necunoscut") : n.disciplina;
        auto it = std::find_if(out.begin(), out.end(), [&](const SubjectGroup &g) { return g.disciplina == subject; });
        if (it == out.end()) {
            out.append({subject, {}, {}, 0});
            it = out.end() - 1;
        }
        if (n.esteNota())
            it->note.append(n);
        // motivate rises only inside this branch, so it never exceeds absente.size(). An entry
        // that is neither a grade nor an absence still creates its subject's group.
        if (n.absenta == 1) {
            it->absente.append(n);
            it->motivate += n.motivata == 1 ? 1 : 0;
        }
    }
    // By UTF-16 code unit: capitals before small letters, diacritics after "z".
    std::stable_sort(out.begin(), out.end(), [](const SubjectGroup &a, const SubjectGroup &b) {
        return QString::compare(a.disciplina, b.disciplina, Qt::CaseSensitive) < 0;
    });
    return out;
}

QString formatDate(const QString &text)
{
    if (text.isEmpty())
        return text;
    const QString t = text.trimmed();
    QDate d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    // A valid d means t has at least 10 characters, so at(10) is read only when an 11th exists.
    if (d.isValid() && (t.size() == 10 || t.at(10) == u' ' || t.at(10) == u'T')) {
        if (t.size() > 10) {
            // Nothing past the 19th character is checked and the day is never shifted by a zone:
            // "2025-03-12T23:30:00Z" gives "12.03.2025". When neither form of the time parses, the
            // text goes back untrimmed.
            const QDateTime dt = QDateTime::fromString(t.left(19).replace(u' ', u'T'), Qt::ISODate);
            const QDateTime dm = QDateTime::fromString(t.left(16).replace(u' ', u'T'), QStringLiteral("yyyy-MM-ddTHH:mm"));
            if (!dt.isValid() && !dm.isValid())
                return text;
        }
        return d.toString(QStringLiteral("dd.MM.yyyy"));
    }
    return text;
}

QString yearBadge(const AnScolar &an)
{
    const QString y = QString::number(an.anull);
    // A year of one or two digits is shown whole: 7 stays "7".
    return y.size() >= 3 ? y.mid(2) : y;
}

QString sexText(const QString &sex)
{
    if (sex == QLatin1String("M"))
        return QStringLiteral("Masculin");
    if (sex == QLatin1String("F"))
        return QStringLiteral("Feminin");
    return sex;
}

QString notaChipText(const NotaCatalog &n)
{
    QString s = n.nota.value_or(QString()) + QStringLiteral(" (") + formatDate(n.data) + u')';
    if (n.tip == QStringLiteral("teza"))
        s += QStringLiteral(" T");
    return s;
}

} // namespace Elev
