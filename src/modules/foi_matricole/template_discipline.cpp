/*
 * Reads subject templates from the server's JSON and writes them back for saving. A list entry
 * carries just the number of subjects, while the full template holds the rows themselves, trimmed,
 * without blanks and sorted. Saving builds a fresh payload in which list position replaces the
 * stored order numbers, and the id decides whether one is sent at all.
 */
#include "modules/foi_matricole/template_discipline.h"

#include "core/net/api_errors.h"

#include <algorithm>

TemplateDisciplineSummary TemplateDisciplineSummary::fromJson(const json::object &o)
{
    TemplateDisciplineSummary s;
    s.idTemplate = jr::toInt(o, "id_template");
    s.denumire = jr::text(o, "denumire");
    s.nivel = nivelFromJson(jr::member(o, "nivel"));
    s.nrDiscipline = jr::toInt(o, "nr_discipline");
    s.dataModificare = jr::textOpt(o, "data_modificare");
    return s;
}

TemplateDisciplinaItem TemplateDisciplinaItem::fromJson(const json::object &o)
{
    TemplateDisciplinaItem i;
    i.ordine = jr::toInt(o, "ordine");
    i.disciplina = jr::text(o, "disciplina").trimmed();
    return i;
}

json::object TemplateDisciplinaItem::toJson() const
{
    json::object o;
    o["ordine"] = ordine;
    o["disciplina"] = jr::toJson(disciplina);
    return o;
}

TemplateDiscipline TemplateDiscipline::fromJson(const json::object &o)
{
    TemplateDiscipline t;
    t.idTemplate = jr::toInt(o, "id_template");
    t.denumire = jr::text(o, "denumire");
    t.nivel = nivelFromJson(jr::member(o, "nivel"));
    const json::value *d = jr::member(o, "discipline");
    // An absent or null list leaves the template without subjects; any other value that is not a
    // list fails the whole read.
    if (d && !d->is_null()) {
        if (!d->is_array())
            throw ReplyShapeError(QStringLiteral("discipline nu este o listă"));
        for (const json::value &item : d->get_array()) {
            if (!item.is_object())
                throw ReplyShapeError(QStringLiteral("o disciplină a șablonului nu este un obiect"));
            TemplateDisciplinaItem i = TemplateDisciplinaItem::fromJson(item.get_object());
            if (!i.disciplina.isEmpty())
                t.discipline.append(std::move(i));
        }
        // Stable, so rows with an equal `ordine` keep the order of the reply.
        std::stable_sort(t.discipline.begin(), t.discipline.end(),
                         [](const TemplateDisciplinaItem &a, const TemplateDisciplinaItem &b) {
                             return a.ordine < b.ordine;
                         });
    }
    t.dataCreare = jr::textOpt(o, "data_creare");
    t.dataModificare = jr::textOpt(o, "data_modificare");
    return t;
}

// Level, subjects and both dates are carried over unchanged.
TemplateDiscipline TemplateDiscipline::copyWith(const QString &denumireNoua) const
{
    TemplateDiscipline t = *this;
    t.idTemplate = 0;
    t.denumire = denumireNoua;
    return t;
}

json::object TemplateDiscipline::toSavePayload() const
{
    json::object o;
    if (idTemplate > 0)
        o["id_template"] = idTemplate;
    o["denumire"] = jr::toJson(denumire.trimmed());
    o["nivel"] = jr::toJson(nivelName(nivel));
    json::array list;
    qint64 pos = 0;
    for (const TemplateDisciplinaItem &i : discipline) {
        // Counted before blanks are skipped, so the rows "A", "", "B" are sent with `ordine` 1 and
        // 3: the order holds, the numbers may have gaps.
        ++pos;
        const QString name = i.disciplina.trimmed();
        if (name.isEmpty())
            continue;
        json::object item;
        item["ordine"] = pos;
        item["disciplina"] = jr::toJson(name);
        list.push_back(std::move(item));
    }
    o["discipline"] = std::move(list);
    return o;
}
