// The matriculation-sheet actions of the sample school, for the secretariat
// account only: the catalogue search (a complete gim history, a transferred
// student, a gim student without primary history, a high-school student and
// names with diacritics) with each hit's raw history, the own student base's
// search, the storing of new sheets (one CNP is refused with status 500) and
// the unit data.
#include "fm_brute_fixtures.h"
#include "sample_platform.h"

namespace json = boost::json;
using sample::str;

namespace {

const QString kSecretar = QStringLiteral("velatro3:secretar");

json::object &fm(SamplePlatform &sp)
{
    if (!sp.state.contains("fm"))
        sp.state["fm"] = SamplePlatform::fixture(QStringLiteral("fm.json"));
    return sp.state["fm"].as_object();
}

// Letters without their diacritics, lower case: how the server's collation compares names.
QString fold(const QString &s)
{
    QString out;
    for (QChar c : s.normalized(QString::NormalizationForm_D)) {
        if (c.category() != QChar::Mark_NonSpacing)
            out += c.toLower();
    }
    return out;
}

bool matches(const json::object &o, const QString &q, std::initializer_list<const char *> keys)
{
    const QString needle = fold(q.trimmed());
    QStringList hay;
    for (const char *k : keys)
        hay << sample::text(o.if_contains(k));
    return fold(hay.join(u' ')).contains(needle);
}

// The raw history of a hit, in the processor's fixture shapes.
json::object brute(SamplePlatform &sp, const QString &cnp)
{
    if (cnp == QString::number(FmFixtures::kCnp))
        return FmFixtures::istoricGim();
    if (cnp == QStringLiteral("6100203040012"))
        return FmFixtures::istoricTransfer();
    if (cnp == QStringLiteral("6090512040021")) {
        // The complete gim history of another student, without its primary year.
        json::object b = FmFixtures::istoricGim();
        b["cnp"] = 6090512040021;
        b["nume_actualizat"] = json::object{{"nume_prenume", "Dumitrescu Ana-Maria"}};
        json::array &ist = b["istoric_clase"].as_array();
        ist.erase(ist.begin());
        return b;
    }
    const QByteArray k = cnp.toUtf8();
    if (const json::value *v = fm(sp)["brute"].as_object().if_contains(json::string_view(k.constData(), size_t(k.size()))))
        return v->as_object();
    return {};
}

QString checkInsert(const fake::Request &r)
{
    if (!r.json || !r.json->is_object())
        return QStringLiteral("Cererea nu are un corp JSON.");
    const json::object &b = r.json->as_object();
    static const QStringList niveluri{"primar", "gim", "lic", "combinat"};
    if (!niveluri.contains(sample::text(b.if_contains("nivel"))))
        return QStringLiteral("Nivel necunoscut.");
    const json::value *m = b.if_contains("master");
    if (!m || !m->is_object() || !m->as_object().contains("cnp") || !m->as_object().at("cnp").is_int64() ||
        m->as_object().at("cnp").as_int64() <= 0)
        return QStringLiteral("master.cnp lipsește.");
    for (const char *k : {"pag1", "discipline"}) {
        const json::value *v = b.if_contains(k);
        if (!v || !v->is_array())
            return QStringLiteral("%1 trebuie să fie o listă.").arg(QLatin1String(k));
        for (const json::value &row : v->as_array()) {
            if (!row.is_object())
                return QStringLiteral("Un rând din %1 nu este un obiect.").arg(QLatin1String(k));
        }
    }
    return {};
}

void install(SamplePlatform &p)
{
    const QString ep = SamplePlatform::secretariat;
    auto secretarOnly = [](SamplePlatform::Handler h) {
        return [h](const fake::Request &r, SamplePlatform &sp) {
            if (sp.accountOf(r) != kSecretar)
                return sample::refused(QStringLiteral("Acces permis doar secretariatului."));
            return h(r, sp);
        };
    };

    p.handle(ep, QStringLiteral("fm_cauta_elev"), secretarOnly([](const fake::Request &r, SamplePlatform &sp) {
        const QString q = r.queryValue(QStringLiteral("q"));
        json::array out;
        for (const json::value &h : fm(sp)["cauta"].as_array()) {
            if (matches(h.as_object(), q, {"nume", "initiala_tatalui", "prenume1", "prenume2", "prenume3", "cnp"}))
                out.push_back(h);
        }
        return sample::ok(out);
    }));
    p.handle(ep, QStringLiteral("fm_brute_data"), secretarOnly([](const fake::Request &r, SamplePlatform &sp) {
        const json::object b = brute(sp, r.queryValue(QStringLiteral("cnp")));
        if (b.empty())
            return sample::ok(nullptr);
        return sample::ok(b);
    }));
    p.handle(ep, QStringLiteral("fm_baza_cauta"), secretarOnly([](const fake::Request &r, SamplePlatform &sp) {
        const QString q = r.queryValue(QStringLiteral("q"));
        json::array rows;
        for (const json::value &e : fm(sp)["baza"].as_array()) {
            if (matches(e.as_object(), q, {"nume", "prenume1", "prenume2", "prenume3", "cnp"}))
                rows.push_back(e);
        }
        return sample::ok(json::object{{"rows", rows}});
    }));
    p.handle(ep, QStringLiteral("fm_insert_brut"), secretarOnly([](const fake::Request &r, SamplePlatform &sp) {
        const QString problem = checkInsert(r);
        if (!problem.isEmpty())
            return sample::refused(problem);
        json::object &state = fm(sp);
        const json::object &b = r.json->as_object();
        const QString cnp = QString::number(b.at("master").as_object().at("cnp").as_int64());
        if (cnp == sample::text(state.if_contains("cnp_refuzat"))) {
            json::object o;
            o["success"] = false;
            o["message"] = str(sample::text(state.if_contains("mesaj_refuz")));
            return fake::Reply::json(o, 500);
        }
        json::value &foi = state["foi"];
        if (!foi.is_array())
            foi = json::array();
        const qint64 id = qint64(foi.as_array().size()) + 1;
        json::object stored = b;
        stored["id"] = id;
        foi.as_array().push_back(std::move(stored));
        return sample::ok(json::object{{"id", id}, {"nivel", b.at("nivel")}});
    }));
    p.handle(ep, QStringLiteral("fm_date_suplimentare_get"), secretarOnly([](const fake::Request &, SamplePlatform &sp) {
        // A school that never saved its data answers without any.
        if (const json::value *d = fm(sp).if_contains("date_unitate"))
            return sample::ok(*d);
        return sample::ok(nullptr);
    }));
    p.handle(ep, QStringLiteral("fm_date_suplimentare_save"), secretarOnly([](const fake::Request &r, SamplePlatform &sp) {
        json::object d;
        for (const char *k : {"director", "secretar", "antet", "minister", "cif"})
            d[k] = str(r.bodyText(k));
        json::object &state = fm(sp);
        const bool inserted = !state.contains("date_unitate");
        state["date_unitate"] = d;
        return sample::ok(json::object{{"mod", inserted ? "insert" : "update"}});
    }));
}

SamplePlatform::Module reg("fm", install);

} // namespace
