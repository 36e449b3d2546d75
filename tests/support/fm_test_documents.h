#pragma once
// Small matriculation-sheet documents for the tests of the records and of the
// sheet's document layer.
#include "modules/foi_matricole/foaie_matricola.h"

#include <QStringList>

// A document of `nivel` whose subject rows hold `values` under `key`.
inline DocumentComplet documentWith(NivelFM nivel, const QString &key, const QStringList &values)
{
    DocumentComplet d;
    d.nivel = nivel;
    for (const QString &v : values) {
        RandDisciplina r;
        for (const QString &k : coloaneMediiBD(nivel))
            r.medii.append({k, k == key ? std::optional<QString>(v) : std::nullopt});
        d.discipline.append(r);
    }
    return d;
}
