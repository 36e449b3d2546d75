#pragma once
// Subject templates of matriculation sheets: a named, ordered list of
// subject names for one level, applied in the sheet editor to fill a
// document's subject rows in a fixed order.
#include "modules/foi_matricole/foaie_matricola.h"

struct TemplateDisciplineSummary {
    qint64 idTemplate = 0;
    QString denumire;
    NivelFM nivel = NivelFM::gim;
    qint64 nrDiscipline = 0;
    std::optional<QString> dataModificare;
    static TemplateDisciplineSummary fromJson(const json::object &o);
};

struct TemplateDisciplinaItem {
    qint64 ordine = 0;
    QString disciplina;
    static TemplateDisciplinaItem fromJson(const json::object &o);
    json::object toJson() const;
};

struct TemplateDiscipline {
    qint64 idTemplate = 0;
    QString denumire;
    NivelFM nivel = NivelFM::gim;
    // Non-empty names, by ascending `ordine`.
    QList<TemplateDisciplinaItem> discipline;
    std::optional<QString> dataCreare;
    std::optional<QString> dataModificare;

    // Fails (ReplyShapeError) when `discipline` is not a list of objects.
    static TemplateDiscipline fromJson(const json::object &o);
    // A copy under a new name with id 0, so that the next save stores a new template.
    TemplateDiscipline copyWith(const QString &denumireNoua) const;
    // {id_template (only when stored), denumire, nivel, discipline: [{ordine: position, disciplina}]}
    json::object toSavePayload() const;
};
