#pragma once
// How the two template libraries arrange what the back end lists: the
// global library's groups by category and its category chips, the own
// library's groups by type and the shared templates' groups by school.
// Sorting compares lower-cased texts code unit by code unit, with no locale
// collation, so a label that starts with a diacritic ("Înștiințare") comes
// after every plain letter, as the back end's users know it.
#include "modules/contracte/contracte_records.h"

#include <QList>
#include <QString>
#include <optional>

namespace Contracte {

// a before b, both lower-cased, by code unit.
bool lowerLess(const QString &a, const QString &b);

// "1 template", "n template-uri".
QString templateCount(qsizetype n);
// A file's size in kilobytes with one decimal: "1.5 KB".
QString kilobytesText(qint64 bytes);

template<typename T>
struct TemplateGroup {
    QString key;   // the category, type or school name
    QString title; // what the group's header shows
    QList<T> templates;
};

// The global library's groups: the templates of `categorie` (all when
// none), by category; each group by name, the groups by label (a key
// outside the kinds' table is its own label).
QList<TemplateGroup<TemplateGlobal>> groupGlobal(const QList<TemplateGlobal> &templates, const std::optional<QString> &categorie);
// The chips after "Toate": the kinds of the table that occur among the
// templates, ordered by label.
QStringList presentCategories(const QList<TemplateGlobal> &templates);

// The seventeen types of the own library, in the properties list's order.
const QList<DocumentKind> &ownTemplateTypes();
// The own library's label of a type; the key itself when it has none.
QString ownTypeLabel(const QString &tip);
// Contract and additional-act templates need a client to be generated.
bool isContractType(const QString &tip);
// The own templates by type: each group by name, the groups by label.
QList<TemplateGroup<TemplatePersonal>> groupOwnByType(const QList<TemplatePersonal> &templates);
// The shared templates by school, in the order each school first appears;
// the rows keep the list's order. A template without a school name goes
// under "Sursă necunoscută".
QList<TemplateGroup<TemplatePersonal>> groupSharedBySchool(const QList<TemplatePersonal> &templates);

} // namespace Contracte
