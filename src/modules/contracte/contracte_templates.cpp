/*
 * Prepares template lists for display: it filters them, gathers them into titled groups, sorts
 * them and supplies labels for their kinds. Both library views pass through the same gather step,
 * keyed by category, type or source, and the global and own views are then sorted by name and
 * title. The functions work on copies and leave the caller's lists unchanged.
 */
#include "modules/contracte/contracte_templates.h"

#include "core/text/format_ro.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace Contracte {

// Compares by character code after lower-casing, not by the language's alphabet: "Contract" comes
// before "decizie", but a word starting with "ș" comes after one starting with "z".
bool lowerLess(const QString &a, const QString &b)
{
    return QString::compare(a.toLower(), b.toLower(), Qt::CaseSensitive) < 0;
}

QString templateCount(qsizetype n)
{
    return FormatRo::count(n, QStringLiteral("template"), QStringLiteral("template-uri"));
}

// One decimal, with a point whatever the locale, and no larger unit: 1536 gives "1.5 KB" and
// 1048576 gives "1024.0 KB".
QString kilobytesText(qint64 bytes) { return QString::number(double(bytes) / 1024.0, 'f', 1) + QStringLiteral(" KB"); }

namespace {
bool inKinds(const QString &key)
{
    for (const DocumentKind &k : documentKinds()) {
        if (key == QLatin1String(k.key))
            return true;
    }
    return false;
}

// Groups in first-appearance order; `titleOf` names a group by its key.
template<typename T, typename KeyOf, typename TitleOf>
QList<TemplateGroup<T>> gather(const QList<T> &items, KeyOf keyOf, TitleOf titleOf)
{
    QList<TemplateGroup<T>> groups;
    // Maps a key to its group's index, since a pointer into `groups` could be left dangling when
    // the list grows. Keys b, a, b give group b with two items, then a with one.
    QHash<QString, qsizetype> at;
    for (const T &t : items) {
        const QString key = keyOf(t);
        auto it = at.constFind(key);
        if (it == at.constEnd()) {
            // The size is taken before the append, so it is the index the new group is about to
            // get; the two steps must stay in this order.
            it = at.insert(key, groups.size());
            groups.append({key, titleOf(key), {}});
        }
        groups[*it].templates.append(t);
    }
    return groups;
}

// Each group by name, then the groups by title; stable, so equal names keep the list's order.
template<typename T>
void sortGroups(QList<TemplateGroup<T>> &groups)
{
    for (TemplateGroup<T> &g : groups) {
        // Lower-casing once per row keeps a thousand rows well inside a frame.
        QList<std::pair<QString, T>> keyed;
        keyed.reserve(g.templates.size());
        for (T &t : g.templates)
            keyed.append({t.denumire.toLower(), std::move(t)});
        // Only the lower-cased names are compared, so records need no ordering of their own.
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        g.templates.clear();
        for (auto &k : keyed)
            g.templates.append(std::move(k.second));
    }
    std::stable_sort(groups.begin(), groups.end(),
                     [](const TemplateGroup<T> &a, const TemplateGroup<T> &b) { return lowerLess(a.title, b.title); });
}
} // namespace

QList<TemplateGroup<TemplateGlobal>> groupGlobal(const QList<TemplateGlobal> &templates, const std::optional<QString> &categorie)
{
    QList<TemplateGlobal> shown;
    for (const TemplateGlobal &t : templates) {
        // No category given means all templates; otherwise the match is exact, including case.
        if (!categorie || t.categorie == *categorie)
            shown.append(t);
    }
    auto groups = gather(
        shown, [](const TemplateGlobal &t) { return t.categorie; },
        [](const QString &key) { return documentKindLabel(key); });
    sortGroups(groups);
    return groups;
}

QStringList presentCategories(const QList<TemplateGlobal> &templates)
{
    QList<std::pair<QString, QString>> found; // label, key
    QSet<QString> seen;
    for (const TemplateGlobal &t : templates) {
        // A category outside the known kinds is not offered as a filter, though its templates
        // still appear in groupGlobal when no filter is set.
        if (seen.contains(t.categorie) || !inKinds(t.categorie))
            continue;
        seen.insert(t.categorie);
        found.append({documentKindLabel(t.categorie), t.categorie});
    }
    // Sorted by the label the user reads, while the result holds the keys, ready to pass to
    // groupGlobal.
    std::stable_sort(found.begin(), found.end(), [](const auto &a, const auto &b) { return lowerLess(a.first, b.first); });
    QStringList out;
    for (const auto &f : found)
        out << f.second;
    return out;
}

const QList<DocumentKind> &ownTemplateTypes()
{
    // The kinds of the shared table, in the order of a user's own pickers.
    static const QList<DocumentKind> types = [] {
        // Built once, on the first call, so the labels are fixed from then on.
        QList<DocumentKind> out;
        for (const char *key : {"contract", "proces_verbal", "act_aditional", "declaratie", "anexa", "adeverinta",
                                "cerere", "decizie", "fisa_post", "conventie", "nota_interna", "raport", "adresa",
                                "instiintare", "borderou", "catalog", "regulament"})
            out << DocumentKind{key, documentKindLabel(QLatin1String(key))};
        return out;
    }();
    return types;
}

QString ownTypeLabel(const QString &tip) { return kindLabel(ownTemplateTypes(), tip); }

bool isContractType(const QString &tip)
{
    return tip == QLatin1String("contract") || tip == QLatin1String("act_aditional");
}

QList<TemplateGroup<TemplatePersonal>> groupOwnByType(const QList<TemplatePersonal> &templates)
{
    QList<TemplatePersonal> own;
    for (const TemplatePersonal &t : templates) {
        if (t.estePropriu())
            own.append(t);
    }
    auto groups = gather(
        own, [](const TemplatePersonal &t) { return t.tip; }, [](const QString &k) { return ownTypeLabel(k); });
    sortGroups(groups);
    return groups;
}

QList<TemplateGroup<TemplatePersonal>> groupSharedBySchool(const QList<TemplatePersonal> &templates)
{
    QList<TemplatePersonal> shared;
    for (const TemplatePersonal &t : templates) {
        if (t.estePartajat())
            shared.append(t);
    }
    // Not sorted afterwards, so sources and their templates keep the order of the incoming list.
    return gather(
        shared,
        [](const TemplatePersonal &t) {
            // A missing and an empty source name fall into one group. The name is also the key, so
            // sources with equal names are merged.
            const QString s = t.sursaDenumire.value_or(QString());
            return s.isEmpty() ? QStringLiteral("Sursă necunoscută") : s;
        },
        [](const QString &k) { return k; });
}

} // namespace Contracte
