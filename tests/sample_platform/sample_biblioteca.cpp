// The school library of the sample school, for the library account only:
// titles of every material type with their copies, the classification
// tree, funds, shelf locations, settings, digital files with their access
// codes; searches by text and type, the check for a similar title unless
// forced, the next free inventory number, uploads kept in memory, codes
// issued and revoked.
#include "sample_platform.h"

#include <QRandomGenerator>

namespace json = boost::json;
using sample::str;

namespace {

const QString kBiblioteca = QStringLiteral("velatro3:biblioteca");

json::object &bib(SamplePlatform &sp)
{
    if (!sp.state.contains("biblioteca"))
        sp.state["biblioteca"] = SamplePlatform::fixture(QStringLiteral("biblioteca.json"));
    return sp.state["biblioteca"].as_object();
}

json::array &list(SamplePlatform &sp, const char *key) { return bib(sp)[key].as_array(); }

QString fold(const QString &s)
{
    QString out;
    for (QChar c : s.normalized(QString::NormalizationForm_D)) {
        if (c.category() != QChar::Mark_NonSpacing)
            out += c.toLower();
    }
    return out;
}

qint64 idOf(const json::object &o, const char *key)
{
    bool ok = false;
    const qint64 n = sample::text(o.if_contains(key)).toLongLong(&ok);
    return ok ? n : 0;
}

qint64 nextId(const json::array &a, const char *key)
{
    qint64 m = 0;
    for (const json::value &v : a)
        m = qMax(m, idOf(v.as_object(), key));
    return m + 1;
}

json::object *find(json::array &a, const char *key, qint64 id)
{
    for (json::value &v : a) {
        if (idOf(v.as_object(), key) == id)
            return &v.as_object();
    }
    return nullptr;
}

void erase(json::array &a, const char *key, qint64 id)
{
    for (auto it = a.begin(); it != a.end(); ++it) {
        if (idOf(it->as_object(), key) == id) {
            a.erase(it);
            return;
        }
    }
}

json::object body(const fake::Request &r) { return r.json && r.json->is_object() ? r.json->as_object() : json::object(); }

qint64 bodyId(const fake::Request &r, const char *key)
{
    bool ok = false;
    const qint64 n = r.bodyText(key).toLongLong(&ok);
    return ok ? n : 0;
}

json::object titleRow(SamplePlatform &sp, const json::object &t)
{
    const qint64 id = idOf(t, "id_titlu");
    qint64 total = 0;
    qint64 free = 0;
    for (const json::value &v : list(sp, "exemplare")) {
        const json::object &e = v.as_object();
        if (idOf(e, "id_titlu") != id)
            continue;
        ++total;
        if (sample::text(e.if_contains("stare")) == QLatin1String("disponibil"))
            ++free;
    }
    json::object row;
    for (const char *k : {"id_titlu", "titlu", "autorul", "cota", "tip"}) {
        if (const json::value *v = t.if_contains(k))
            row[k] = *v;
    }
    row["nr_exemplare"] = total;
    row["nr_disponibile"] = free;
    return row;
}

// The copies of a title as the editor reads them.
json::array copiesOf(SamplePlatform &sp, qint64 idTitlu)
{
    json::array out;
    for (const json::value &v : list(sp, "exemplare")) {
        if (idOf(v.as_object(), "id_titlu") == idTitlu)
            out.push_back(v);
    }
    return out;
}

void install(SamplePlatform &p)
{
    const QString ep = SamplePlatform::secretariat;
    auto only = [&p, ep](const char *action, SamplePlatform::Handler h) {
        p.handle(ep, QString::fromLatin1(action), [h](const fake::Request &r, SamplePlatform &sp) {
            if (sp.accountOf(r) != kBiblioteca)
                return sample::refused(QStringLiteral("Acces permis doar bibliotecii."));
            return h(r, sp);
        });
    };

    // --- catalogue ---
    only("biblio_titluri", [](const fake::Request &r, SamplePlatform &sp) {
        const QString q = fold(r.queryValue(QStringLiteral("q")).trimmed());
        const QString tip = r.queryValue(QStringLiteral("tip"));
        json::array rows;
        for (const json::value &v : list(sp, "titluri")) {
            const json::object &t = v.as_object();
            const QString tipT = t.contains("tip") ? sample::text(t.if_contains("tip")) : QStringLiteral("carte");
            if (!tip.isEmpty() && tipT != tip)
                continue;
            QStringList hay;
            for (const char *k : {"titlu", "autorul", "isbn", "cota"})
                hay << sample::text(t.if_contains(k));
            if (!q.isEmpty() && !fold(hay.join(u' ')).contains(q))
                continue;
            rows.push_back(titleRow(sp, t));
        }
        return sample::ok(json::object{{"titluri", rows}});
    });
    only("biblio_titlu_get", [](const fake::Request &r, SamplePlatform &sp) {
        const qint64 id = r.queryValue(QStringLiteral("id_titlu")).toLongLong();
        json::object *t = find(list(sp, "titluri"), "id_titlu", id);
        if (!t)
            return sample::refused(QStringLiteral("Titlul nu există."));
        return sample::ok(json::object{{"titlu", *t}, {"exemplare", copiesOf(sp, id)}});
    });
    only("biblio_titlu_save", [](const fake::Request &r, SamplePlatform &sp) {
        json::object b = body(r);
        json::array &titluri = list(sp, "titluri");
        const qint64 id = bodyId(r, "id_titlu");
        const QString titlu = r.bodyText("titlu").trimmed();
        if (titlu.isEmpty())
            return sample::refused(QStringLiteral("Titlul lipsește."));
        if (id <= 0 && bodyId(r, "force") != 1) {
            for (const json::value &v : titluri) {
                const json::object &t = v.as_object();
                if (fold(sample::text(t.if_contains("titlu"))) == fold(titlu)) {
                    return sample::ok(json::object{{"duplicat", true},
                                                   {"titlu_existent", t.at("titlu")},
                                                   {"autor_existent", t.contains("autorul") ? t.at("autorul") : json::value("")},
                                                   {"id_existent", t.at("id_titlu")}});
                }
            }
        }
        b.erase("force");
        if (id > 0) {
            json::object *t = find(titluri, "id_titlu", id);
            if (!t)
                return sample::refused(QStringLiteral("Titlul nu există."));
            for (auto &kv : b)
                (*t)[kv.key()] = kv.value();
            return sample::ok(json::object{{"id_titlu", id}});
        }
        const qint64 nou = nextId(titluri, "id_titlu");
        b["id_titlu"] = nou;
        titluri.push_back(b);
        return sample::ok(json::object{{"id_titlu", nou}});
    });
    only("biblio_next_inventar", [](const fake::Request &, SamplePlatform &sp) {
        qint64 m = 0;
        for (const json::value &v : list(sp, "exemplare"))
            m = qMax(m, sample::text(v.as_object().if_contains("inventar")).toLongLong());
        return sample::ok(json::object{{"inventar", m + 1}});
    });
    only("biblio_exemplar_save", [](const fake::Request &r, SamplePlatform &sp) {
        json::object b = body(r);
        json::array &ex = list(sp, "exemplare");
        const qint64 id = bodyId(r, "id_exemplar");
        QString inv = r.bodyText("inventar");
        if (inv.isEmpty()) {
            qint64 m = 0;
            for (const json::value &v : ex)
                m = qMax(m, sample::text(v.as_object().if_contains("inventar")).toLongLong());
            inv = QString::number(m + 1);
            b["inventar"] = str(inv);
        }
        for (const json::value &v : ex) {
            const json::object &e = v.as_object();
            if (sample::text(e.if_contains("inventar")) == inv && idOf(e, "id_exemplar") != id)
                return sample::refused(QStringLiteral("Numărul de inventar %1 există deja.").arg(inv));
        }
        if (r.bodyText("cod_bare").isEmpty())
            b["cod_bare"] = str(inv);
        b["casat"] = r.bodyText("stare") == QLatin1String("casat") ? 1 : 0;
        if (id > 0) {
            json::object *e = find(ex, "id_exemplar", id);
            if (!e)
                return sample::refused(QStringLiteral("Exemplarul nu există."));
            for (auto &kv : b)
                (*e)[kv.key()] = kv.value();
            return sample::ok(json::object{{"id_exemplar", id}});
        }
        const qint64 nou = nextId(ex, "id_exemplar");
        b["id_exemplar"] = nou;
        ex.push_back(b);
        return sample::ok(json::object{{"id_exemplar", nou}});
    });
    only("biblio_exemplar_del", [](const fake::Request &r, SamplePlatform &sp) {
        erase(list(sp, "exemplare"), "id_exemplar", bodyId(r, "id_exemplar"));
        return sample::ok();
    });
    only("biblio_czu", [](const fake::Request &r, SamplePlatform &sp) {
        const QString q = fold(r.queryValue(QStringLiteral("q")).trimmed());
        json::array rows;
        for (const json::value &v : list(sp, "czu")) {
            const json::object &c = v.as_object();
            const QString hay = fold(sample::text(c.if_contains("cod")) + u' ' + sample::text(c.if_contains("denumire")));
            if (q.isEmpty() || hay.contains(q))
                rows.push_back(c);
        }
        return sample::ok(json::object{{"czu", rows}});
    });

    // --- funds and locations ---
    struct Lista {
        const char *list;
        const char *idKey;
        const char *listAction;
        const char *saveAction;
        const char *delAction;
        QList<const char *> keys;
    };
    static const QList<Lista> liste{
        {"gestiuni", "id_gestiune", "biblio_gestiuni", "biblio_gestiune_save", "biblio_gestiune_del", {"gestiune", "responsabil"}},
        {"locatii", "id_locatie", "biblio_locatii", "biblio_locatie_save", "biblio_locatie_del",
         {"camera", "raft", "polita", "fata", "obs"}},
    };
    for (const Lista &l : liste) {
        only(l.listAction, [l](const fake::Request &, SamplePlatform &sp) {
            return sample::ok(json::object{{l.list, list(sp, l.list)}});
        });
        only(l.saveAction, [l](const fake::Request &r, SamplePlatform &sp) {
            json::array &a = list(sp, l.list);
            if (QString::fromLatin1(l.list) == QLatin1String("gestiuni") && r.bodyText("gestiune").trimmed().isEmpty())
                return sample::refused(QStringLiteral("Denumirea gestiunii lipsește."));
            json::object rec;
            for (const char *k : l.keys)
                rec[k] = str(r.bodyText(k));
            const qint64 id = bodyId(r, l.idKey);
            if (id > 0) {
                json::object *o = find(a, l.idKey, id);
                if (!o)
                    return sample::refused(QStringLiteral("Înregistrarea nu există."));
                for (auto &kv : rec)
                    (*o)[kv.key()] = kv.value();
                return sample::ok(json::object{{l.idKey, id}});
            }
            const qint64 nou = nextId(a, l.idKey);
            rec[l.idKey] = nou;
            a.push_back(rec);
            return sample::ok(json::object{{l.idKey, nou}});
        });
        only(l.delAction, [l](const fake::Request &r, SamplePlatform &sp) {
            const qint64 id = bodyId(r, l.idKey);
            for (const json::value &v : list(sp, "exemplare")) {
                if (idOf(v.as_object(), l.idKey) == id)
                    return sample::refused(QStringLiteral("Există exemplare care o folosesc."));
            }
            erase(list(sp, l.list), l.idKey, id);
            return sample::ok();
        });
    }

    // --- digital files and access codes ---
    only("biblio_fisiere", [](const fake::Request &r, SamplePlatform &sp) {
        const qint64 id = r.queryValue(QStringLiteral("id_titlu")).toLongLong();
        json::array rows;
        for (const json::value &v : list(sp, "fisiere")) {
            json::object f = v.as_object();
            if (idOf(f, "id_titlu") != id)
                continue;
            qint64 n = 0;
            for (const json::value &c : list(sp, "coduri"))
                n += idOf(c.as_object(), "id_fisier") == idOf(f, "id_fisier") ? 1 : 0;
            f["nr_coduri"] = n;
            rows.push_back(f);
        }
        return sample::ok(json::object{{"fisiere", rows}});
    });
    only("biblio_fisier_upload", [](const fake::Request &r, SamplePlatform &sp) {
        QString idText, denumire;
        const fake::Part *file = nullptr;
        for (const fake::Part &part : r.parts) {
            if (part.name == "id_titlu")
                idText = QString::fromUtf8(part.data);
            else if (part.name == "denumire")
                denumire = QString::fromUtf8(part.data);
            else if (part.name == "fisier")
                file = &part;
        }
        if (!file || file->data.isEmpty())
            return sample::refused(QStringLiteral("Fișierul lipsește sau e gol."));
        json::array &a = list(sp, "fisiere");
        const qint64 id = nextId(a, "id_fisier");
        const QString name = QString::fromUtf8(file->fileName);
        const int dot = name.lastIndexOf(u'.');
        a.push_back(json::object{{"id_fisier", id}, {"id_titlu", idText.toLongLong()}, {"denumire", str(denumire)},
                                 {"extensie", str(dot >= 0 ? name.mid(dot + 1) : QString())},
                                 {"marime_bytes", qint64(file->data.size())}});
        return sample::ok(json::object{{"id_fisier", id}});
    });
    only("biblio_fisier_del", [](const fake::Request &r, SamplePlatform &sp) {
        erase(list(sp, "fisiere"), "id_fisier", bodyId(r, "id_fisier"));
        return sample::ok();
    });
    only("biblio_coduri_acces", [](const fake::Request &r, SamplePlatform &sp) {
        const qint64 id = r.queryValue(QStringLiteral("id_fisier")).toLongLong();
        json::array rows;
        for (const json::value &v : list(sp, "coduri")) {
            if (idOf(v.as_object(), "id_fisier") == id)
                rows.push_back(v);
        }
        return sample::ok(json::object{{"coduri", rows}});
    });
    only("biblio_cod_acces_nou", [](const fake::Request &r, SamplePlatform &sp) {
        const qint64 zile = bodyId(r, "zile_valabil");
        if (zile <= 0)
            return sample::refused(QStringLiteral("Valabilitatea trebuie să fie de cel puțin o zi."));
        json::array &a = list(sp, "coduri");
        static const char letters[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
        QString cod;
        for (int i = 0; i < 8; ++i) {
            if (i == 4)
                cod += u'-';
            cod += QChar::fromLatin1(letters[QRandomGenerator::global()->bounded(int(sizeof(letters) - 1))]);
        }
        json::object c{{"id_cod", nextId(a, "id_cod")}, {"id_fisier", bodyId(r, "id_fisier")}, {"cod", str(cod)},
                       {"valabil_pana", str(QDate::currentDate().addDays(zile).toString(QStringLiteral("yyyy-MM-dd")))},
                       {"nr_accesari", 0}};
        if (const json::value *m = r.bodyValue("max_accesari"))
            c["max_accesari"] = *m;
        if (const json::value *d = r.bodyValue("durata_min"))
            c["durata_min"] = *d;
        a.push_back(c);
        return sample::ok(json::object{{"cod", str(cod)}});
    });
    only("biblio_cod_acces_revoke", [](const fake::Request &r, SamplePlatform &sp) {
        erase(list(sp, "coduri"), "id_cod", bodyId(r, "id_cod"));
        return sample::ok();
    });

    // --- settings ---
    only("biblio_setari", [](const fake::Request &, SamplePlatform &sp) {
        return sample::ok(json::object{{"setari", bib(sp)["setari"]}});
    });
    only("biblio_setari_set", [](const fake::Request &r, SamplePlatform &sp) {
        bib(sp)["setari"] = body(r);
        return sample::ok();
    });
}

SamplePlatform::Module reg("biblioteca", install);

} // namespace
