#pragma once
// Texts in the order a reader expects in a list: numbers inside a text by
// their value ("CANT 99" before "CANT 105", "Nr. 9/2024" before "Nr. 10/2024"),
// letters in Romanian order ("Stan" before "Ștefan"), case ignored. Every
// list that shows series, contract or registration numbers sorts with it.
#include <QCollatorSortKey>
#include <QString>

namespace NaturalOrder {
// Negative, zero or positive as `a` comes before, with or after `b`. Texts
// a reader cannot tell apart ("Ana" and "ana", "07" and "7") are then
// ordered by their characters, so a sort is the same on every run.
int compare(const QString &a, const QString &b);
inline bool less(const QString &a, const QString &b) { return compare(a, b) < 0; }

// A text made ready for sorting: keys compare as their texts do above, for
// a fraction of the cost, so a long list makes one key per row instead of
// collating at every comparison.
struct Key {
    QCollatorSortKey sort;
    QString text;
};
Key key(const QString &text);
int compareKeys(const Key &a, const Key &b);
inline bool lessKey(const Key &a, const Key &b) { return compareKeys(a, b) < 0; }

// Class labels by their year of study, then as above: "Preg. A", "V B",
// "a IX-a A", "X B", "XII C" ("IX" before "V" by characters), and "5A"
// before "10A". The year is the label's first word that is a Roman numeral
// in capitals, a number (its leading digits: "10B"), or "pregătitoare"
// ("Preg.", the year before I). Labels without a year come after the others.
int compareClase(const QString &a, const QString &b);
inline bool lessClase(const QString &a, const QString &b) { return compareClase(a, b) < 0; }
} // namespace NaturalOrder
