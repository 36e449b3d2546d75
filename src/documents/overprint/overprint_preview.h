#pragma once
// What a placed field would print for the record the layout editor was
// opened with, computed on the client for the editor's preview only (the
// server renders the document). Two rule sets: the diploma and the
// professional certificate share one, the competence certificates use a
// smaller one. The record is only read; no rule changes the letter case.
#include "core/json/json_read.h"

#include <QString>

namespace OverprintPreview {

enum class Reguli { diplome, certificat };

// The preview text of `camp` for `record`; a key without a rule of its own
// gives the record's value under that key, trimmed.
QString valoareCurenta(const json::object &record, const QString &camp, Reguli reguli);

// The female test of the gender endings: a non-empty `sex` decides alone
// (starts with "F"), else the CNP's first digit (2, 4, 6 or 8).
bool femeie(const json::object &record);
// A CIF of 1 to 9 characters padded in front with dashes to 10.
QString cifCuLiniute(const QString &cif);

} // namespace OverprintPreview
