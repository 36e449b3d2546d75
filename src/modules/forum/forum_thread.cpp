// The forum's screen-free rules (see the header).
#include "modules/forum/forum_thread.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QTimeZone>
#include <algorithm>

namespace Forum {

// Pure functions over forum records and viewer transforms; they share no state, so a caller may
// use them in whatever order it likes. sortTeme reorders the caller's list in place, while the
// others leave their arguments alone and return a new value. grupeaza does the most work: it
// separates the topic author's own files, collects replies and the remaining files into one group
// per CNP, then sorts the groups by name. The transform functions work on a uniform scale plus a
// shift and leave rotation and shear at zero.
void sortTeme(QList<ForumTema> &teme)
{
    std::stable_sort(teme.begin(), teme.end(), [](const ForumTema &a, const ForumTema &b) {
        if (a.fixat != b.fixat)
            return a.fixat;
        // The dates are compared as text, which follows time only while they share one layout:
        // "2024-01-15" sorts above "2024-01-09".
        return a.creatLa > b.creatLa;
    });
}

QString formatData(const QString &text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return text;
    QDateTime dt;
    // Ten characters is the length of a bare yyyy-MM-dd date, which gets midnight as its time.
    if (t.size() == 10) {
        const QDate d = QDate::fromString(t, Qt::ISODate);
        if (d.isValid())
            dt = QDateTime(d, QTime(0, 0));
    } else {
        // "2024-01-15 09:05" has its blank at index 10, just after the date; with "T" there it
        // reads as ISO.
        if (t.size() > 10 && t.at(10) == u' ')
            t[10] = u'T';
        dt = QDateTime::fromString(t, Qt::ISODateWithMs);
        if (!dt.isValid())
            dt = QDateTime::fromString(t, Qt::ISODate);
        // A time with an offset is a moment: show it on this computer's clock.
        if (dt.isValid() && dt.timeSpec() != Qt::LocalTime)
            dt = dt.toLocalTime();
    }
    if (!dt.isValid())
        return text;
    return dt.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

Grupare grupeaza(const ForumTema &tema, const QList<ForumRaspuns> &raspunsuri, const QList<ForumFisier> &fisiereTema,
                 const QList<ForumFisier> &fisiereRaspunsuri)
{
    Grupare g;
    QList<const ForumFisier *> straine;
    for (const ForumFisier &f : fisiereTema) {
        // A topic file sent by somebody else is credited to its sender's group further down. Only
        // a pointer is kept, which holds because fisiereTema is not changed during the call.
        if (f.autorCnp == tema.autorCnp)
            g.fisiereTema.append(f);
        else
            straine.append(&f);
    }
    QHash<QString, QString> nume;
    nume.reserve(raspunsuri.size());
    for (const ForumRaspuns &r : raspunsuri)
        nume.insert(r.autorCnp, r.autorNume);

    QHash<QString, qsizetype> index;
    // Finds or creates the group of a CNP. index stores positions, not pointers, because an append
    // may move the list's elements; for the same reason the returned reference is good only until
    // the next call.
    auto grup = [&](const QString &cnp, const QString &name, const QString &tip) -> GrupAutor & {
        auto it = index.constFind(cnp);
        if (it != index.constEnd())
            return g.grupuri[*it];
        GrupAutor a;
        a.cnp = cnp;
        // An author with files but no reply is not in nume, so the name arrives empty and the
        // group is called "Autor " plus the CNP.
        a.nume = name.isEmpty() ? QStringLiteral("Autor ") + cnp : name;
        a.tip = tip;
        // Taken before the append, the size is exactly the position the new group will get.
        index.insert(cnp, g.grupuri.size());
        g.grupuri.append(std::move(a));
        return g.grupuri.last();
    };
    // Replies go first, so a replying author's group takes its name and type from the first reply,
    // and the file loops then only add to it.
    for (const ForumRaspuns &r : raspunsuri)
        grup(r.autorCnp, r.autorNume, r.autorTip).raspunsuri.append(r);
    for (const ForumFisier &f : fisiereRaspunsuri)
        grup(f.autorCnp, nume.value(f.autorCnp), f.autorTip).fisiere.append(f);
    for (const ForumFisier *f : straine)
        grup(f->autorCnp, nume.value(f->autorCnp), f->autorTip).fisiere.append(*f);

    // Lower-cased once, then a stable sort: equal names keep their first-seen order.
    QList<QPair<QString, qsizetype>> keys;
    keys.reserve(g.grupuri.size());
    for (qsizetype i = 0; i < g.grupuri.size(); ++i)
        keys.append({g.grupuri[i].nume.toLower(), i});
    std::stable_sort(keys.begin(), keys.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<GrupAutor> sorted;
    sorted.reserve(keys.size());
    // Each position occurs once in keys, so no group is moved from twice.
    for (const auto &k : keys)
        sorted.append(std::move(g.grupuri[k.second]));
    g.grupuri = std::move(sorted);
    return g;
}

QString titluContributii(qsizetype grupuri)
{
    return QStringLiteral("Contribuții (%1 %2)").arg(grupuri).arg(grupuri == 1 ? QStringLiteral("autor") : QStringLiteral("autori"));
}

std::optional<QString> refuzMarime(qint64 size)
{
    // The limit itself is accepted: 1572864 bytes pass, while 1572865 are refused and shown as
    // 1536.0 KB.
    if (size <= maxFisier)
        return std::nullopt;
    return QStringLiteral("Fișierul depășește limita de 1,5 MB (") + QString::number(double(size) / 1024.0, 'f', 1)
           + QStringLiteral(" KB)");
}

QList<ElevClasa> eleviDeAdaugat(const json::array &elevi, const QList<ForumParticipant> &participanti)
{
    QSet<QString> deja;
    for (const ForumParticipant &p : participanti)
        deja.insert(p.elevCnp);
    QList<ElevClasa> out;
    for (const json::value &v : elevi) {
        if (!v.is_object())
            continue;
        const json::object &o = v.get_object();
        // Trimming comes before the empty test and the lookup, so a CNP of blanks counts as
        // missing.
        ElevClasa e{jr::text(jr::member(o, "cnp")).trimmed(), jr::text(jr::member(o, "nume"))};
        if (e.cnp.isEmpty() || deja.contains(e.cnp))
            continue;
        out.append(e);
    }
    return out;
}

// A point inside the view gives a shift between -1.5 times the view's size and 0, which
// clampTransform leaves as it is. For x = 100 the shift is -150, and 100 * 2.5 - 150 is 100 again.
QTransform doubleTapTarget(const QTransform &current, const QPointF &point)
{
    if (!current.isIdentity())
        return QTransform();
    // Translate by -1.5 * p, then scale 2.5: p * 2.5 - 1.5 * p = p.
    return QTransform(2.5, 0, 0, 2.5, -1.5 * point.x(), -1.5 * point.y());
}

QTransform clampTransform(const QTransform &t, const QSizeF &view, qreal maxScale)
{
    // The scale is limited first because the shift's range depends on it. At least 1 keeps the
    // lower bound at or below 0, as std::clamp requires: a width of 400 at scale 2.5 allows dx
    // from -600 to 0.
    const qreal s = std::clamp(t.m11(), 1.0, maxScale);
    // The picture spans [dx, dx + s*w]; keep it over [0, w].
    const qreal dx = std::clamp(t.dx(), view.width() - s * view.width(), 0.0);
    const qreal dy = std::clamp(t.dy(), view.height() - s * view.height(), 0.0);
    // An exact comparison is enough, since std::clamp returns the bound itself. The plain identity
    // is what doubleTapTarget recognises as the fitted view.
    if (s == 1.0)
        return QTransform();
    return QTransform(s, 0, 0, s, dx, dy);
}

QTransform interpolate(const QTransform &from, const QTransform &to, qreal progress)
{
    const qreal p = std::clamp(progress, 0.0, 1.0);
    // Fast at first, slow at the end: halfway through, e is 1 - 0.125 = 0.875.
    const qreal e = 1.0 - (1.0 - p) * (1.0 - p) * (1.0 - p);
    auto mix = [e](qreal a, qreal b) { return a + (b - a) * e; };
    return QTransform(mix(from.m11(), to.m11()), 0, 0, mix(from.m22(), to.m22()), mix(from.dx(), to.dx()),
                      mix(from.dy(), to.dy()));
}

} // namespace Forum
