#pragma once
// The one table of Romania's 41 counties and the capital.
#include <QList>
#include <QString>

struct Judet {
    QString cod;      // lower case; "b" for the capital
    QString denumire; // Romanian name with diacritics
    int id;           // the platform's county number

    // Label of the sign-in drop-down: "BC - Bacău".
    QString label() const { return cod.toUpper() + QStringLiteral(" - ") + denumire; }
};

namespace Judete {
// All 42 rows, ascending by code.
const QList<Judet> &all();
// The default county of a fresh sign-in screen ("bc").
const Judet &implicit();
// Exact, case-sensitive lookup; nullptr when no row has the code.
const Judet *byCod(const QString &cod);
// County name for a code, or the code in upper case when no row has it.
QString denumire(const QString &cod);
} // namespace Judete
