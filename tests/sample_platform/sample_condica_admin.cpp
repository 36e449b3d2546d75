// The register administration of the sample school: thirty staff (one
// without a name), their timetable hours per day (none at weekends, one
// staff member whose hours come late), and every write kept for the run:
// the absence reasons count staff × days, interventions and assisted
// signatures count the hours they touch, the holidays are listed and
// deleted. The situation is made from what was written; the period's
// register is a real PDF naming the period and what it holds.
#include "sample_platform.h"

#include "documents/pdf/pdf_document.h"

#include <QDate>

#include <memory>

namespace json = boost::json;
using sample::text;

namespace {

// Builds a fake register back end whose answers come from one State object per platform, held by a
// shared pointer in every handler. Write requests are checked first and then appended to that
// state, and the situation and the PDF read it back, so an answer depends on the writes before it.
// The hours of a day are not stored: they are computed from a staff member's position in the list
// and the weekday. The constant at the end hands the set-up function over, which seeds the state
// and attaches the handlers to the two paths.
const QString kApi = QStringLiteral("/cataloage/api/velatro3/condica_electronica/condica_secretar_api.php");
const QString kPdf = QStringLiteral("/cataloage/api/velatro3/condica_electronica/condica_secretar_pdf.php");
// Parses and writes every day here. QDate::fromString needs the whole text to match, so a value
// with a time behind the day gives an invalid date unless it is cut to ten characters first.
const QString kIso = QStringLiteral("yyyy-MM-dd");

// The module's own state, beside its handlers.
struct State {
    // The position of a record is the index that oreZi computes hours from, so reordering this
    // list changes everyone's timetable.
    json::array cadre;
    // One entry per accepted call of ore. Repeating a call appends a second entry, as nothing here
    // looks for an earlier one.
    json::array inregistrari;
    json::array motivari;
    json::array sarbatori;
    // Next holiday id. The seeded holiday takes 1, so the first saved one gets 2, and a deleted id
    // is not handed out again.
    qint64 urmatorul = 1;
};

// Makes a 13-character number that depends on the index alone, so it is the same in every run:
// index 0 gives 1970010104400 and index 1 gives 1970010204407.
QString cnpAt(int i)
{
    return QStringLiteral("19%1%2").arg(700101 + i, 6, 10, QChar(u'0')).arg(4400 + i * 7, 5, 10, QChar(u'0'));
}

json::array cadre()
{
    static const char *nume[] = {
        "Popescu Ana",   "Ionescu Mihai", "Georgescu Elena", "Dumitrescu Radu", "Stan Maria",       "Matei Andrei",
        "Lungu Ioana",   "Ene Cristian",  "Marin Daniela",   "Tudor Paul",      "Constantin Irina", "Dobre Vlad",
        "Nistor Carmen", "Barbu Sorin",   "Florea Alina",    "Munteanu Dan",    "Preda Oana",       "Rusu Gabriel",
        "Toma Laura",    "Coman Bogdan",  "Sandu Roxana",    "Ilie Marius",     "Voicu Simona",     "Oprea Lucian",
        "Neagu Diana",   "Șerban Ștefan", "Anghel Bianca",   "Zamfir Tudor",    "Mocanu Raluca"};
    json::array out;
    // The name table has 29 entries for 30 records, so the test on index 29 also keeps the read
    // inside the table.
    for (int i = 0; i < 30; ++i) {
        json::object c;
        c["cnp"] = cnpAt(i).toStdString();
        if (i != 29) // the last one has no name: the CNP stands for it
            c["nume"] = nume[i];
        out.push_back(c);
    }
    return out;
}

// Gives the position in the staff list, or -1 for an unknown CNP. Callers either refuse on -1 or
// pass it to oreZi, which answers it with no hours.
int indexOf(const State &st, const QString &cnp)
{
    for (int i = 0; i < int(st.cadre.size()); ++i)
        if (text(st.cadre[i].as_object().if_contains("cnp")) == cnp)
            return i;
    return -1;
}

// A staff member's hours of a day: weekdays only, two to four of them.
json::array oreZi(int idx, const QDate &zi)
{
    json::array out;
    // Qt numbers the days from Monday 1 to Sunday 7, so 6 and 7 are the weekend. An unknown staff
    // member or an invalid date also ends in an empty list, not an error.
    if (idx < 0 || !zi.isValid() || zi.dayOfWeek() > 5)
        return out;
    static const char *discipline[] = {"Matematică", "Limba română", "Fizică", "Istorie", "Biologie", "Chimie"};
    // Index 0 has 2 + 1 % 3 = 3 hours on Monday, 4 on Tuesday and 2 on Wednesday.
    const int n = 2 + (idx + zi.dayOfWeek()) % 3;
    for (int h = 0; h < n; ++h) {
        json::object o;
        // Index 3 on Thursday starts at 341. With at most four hours a day the ids do not collide
        // within a week, but the same weekday of another week repeats them. They are above zero,
        // which ore relies on.
        o["id"] = qint64(idx * 100 + zi.dayOfWeek() * 10 + h + 1);
        o["ora_start"] = QStringLiteral("%1:00:00").arg(8 + h, 2, 10, QChar(u'0')).toStdString();
        o["ora_stop"] = QStringLiteral("%1:50:00").arg(8 + h, 2, 10, QChar(u'0')).toStdString();
        o["disciplina"] = discipline[(idx + h) % 6];
        // The hour gives the grade and the index the letter: the third hour of index 4 is 9 + 2
        // and B, so "11B".
        o["id_clasa"] = QStringLiteral("%1%2").arg(9 + h % 4).arg(QChar(u'A' + idx % 3)).toStdString();
        out.push_back(o);
    }
    return out;
}

// A null pointer and text that is not a whole number both give 0, which the callers treat as "no
// id given".
qint64 toI(const json::value *v) { return v ? text(v).toLongLong() : 0; }

json::object nrReply(qint64 n)
{
    json::object d;
    d["nr"] = n;
    return d;
}

// Interventions and assisted signatures: one entry per staff member and day,
// counting the hours touched (one hour, or every hour of the day).
fake::Reply ore(const fake::Request &r, State &st, bool interventie)
{
    const QString cnp = r.bodyText("cnp_cadru");
    const QDate zi = QDate::fromString(r.bodyText("data"), kIso);
    const int idx = indexOf(st, cnp);
    // An unknown CNP and an unreadable date share one refusal, given before anything is written.
    if (idx < 0 || !zi.isValid())
        return sample::refused(QStringLiteral("Cadrul nu există în unitate."));
    const json::array zile = oreZi(idx, zi);
    const qint64 idOrar = toI(r.bodyValue("id_orar"));
    qint64 n = 0;
    // Without a positive id_orar every hour of the day counts. Index 0 on a Monday has the hours
    // 11, 12 and 13: id_orar 12 gives 1, no id_orar gives 3.
    for (const json::value &o : zile)
        n += (idOrar <= 0 || toI(o.as_object().if_contains("id")) == idOrar) ? 1 : 0;
    // Has to come before the fallback below, which would otherwise turn an hour of another day or
    // person into a count of 1.
    if (idOrar > 0 && n == 0)
        return sample::refused(QStringLiteral("Ora nu aparține cadrului în această zi."));
    if (n == 0)
        n = 1; // a day without hours is marked as a whole
    json::object e;
    e["cnp_cadru"] = cnp.toStdString();
    // Stored with a time behind the day, so readers must cut it to ten characters, as inPerioada
    // does.
    e["data"] = (zi.toString(kIso) + QStringLiteral(" 08:00:00")).toStdString();
    e["nr"] = n;
    if (interventie) {
        e["status"] = "absent";
        e["blocat_admin"] = 1;
    } else {
        e["status"] = "semnat asistat";
    }
    st.inregistrari.push_back(e);
    return sample::ok(nrReply(n));
}

// Checks the whole request before the first write, so a refused one leaves the state as it was.
// The answer counts staff times days, which can be more than the number of records stored.
fake::Reply motivariBulk(const fake::Request &r, State &st)
{
    const json::value *cnps = r.bodyValue("cnps");
    if (!cnps || !cnps->is_array() || cnps->as_array().empty())
        return sample::refused(QStringLiteral("Niciun cadru selectat."));
    const QString mod = r.bodyText("mod");
    // The stretches to store, with both ends included: a single one for a period, or a one-day
    // stretch for each listed day.
    QList<QPair<QDate, QDate>> bucati;
    qint64 zile = 0;
    // Any other value of mod, an empty one too, is handled as a list of days.
    if (mod == QLatin1String("perioada")) {
        const QDate a = QDate::fromString(r.bodyText("data_start"), kIso);
        const QDate b = QDate::fromString(r.bodyText("data_stop"), kIso);
        if (!a.isValid() || !b.isValid() || b < a)
            return sample::refused(QStringLiteral("Perioadă invalidă."));
        bucati.append({a, b});
        // Both ends count: 2 to 6 March is daysTo 4 plus 1, so 5 days. Weekend days inside the
        // period are counted as well.
        zile = a.daysTo(b) + 1;
    } else {
        const json::value *z = r.bodyValue("zile");
        if (!z || !z->is_array() || z->as_array().empty())
            return sample::refused(QStringLiteral("Nicio zi aleasă."));
        // Days are taken as sent, so a date listed twice makes two stretches and counts twice.
        for (const json::value &d : z->as_array()) {
            const QDate day = QDate::fromString(text(&d), kIso);
            if (!day.isValid())
                return sample::refused(QStringLiteral("Zi invalidă."));
            bucati.append({day, day});
        }
        zile = qint64(bucati.size());
    }
    // A pass of its own: checking inside the writing loop would leave records for the staff before
    // an unknown CNP.
    for (const json::value &c : cnps->as_array()) {
        if (indexOf(st, text(&c)) < 0)
            return sample::refused(QStringLiteral("CNP necunoscut: ") + text(&c));
    }
    for (const json::value &c : cnps->as_array()) {
        // Three staff over a five-day period store 3 records and answer 15, while three staff with
        // two listed days store 6 and answer 6.
        for (const auto &[a, b] : bucati) {
            json::object m;
            m["cnp_cadru"] = c;
            m["tip"] = r.bodyText("tip").toStdString();
            m["data_start"] = a.toString(kIso).toStdString();
            m["data_stop"] = b.toString(kIso).toStdString();
            if (const json::value *mot = r.bodyValue("motivare"))
                m["motivare"] = *mot;
            st.motivari.push_back(m);
        }
    }
    return sample::ok(nrReply(qint64(cnps->as_array().size()) * zile));
}

// True when the stretch a to b shares at least one day with start to stop. An absence from 2 to 6
// March is inside a window from 6 to 10 March. The cut to ten characters drops a time if there is
// one.
bool inPerioada(const QString &a, const QString &b, const QDate &start, const QDate &stop)
{
    const QDate x = QDate::fromString(a.left(10), kIso);
    const QDate y = QDate::fromString(b.left(10), kIso);
    return x.isValid() && y.isValid() && x <= stop && y >= start;
}

// Collects the entries, absences and holidays that touch the period. A record that reaches over
// the edge is returned whole, not trimmed to the period.
fake::Reply situatie(const fake::Request &r, State &st)
{
    const QDate start = QDate::fromString(r.queryValue(QStringLiteral("data_start")), kIso);
    const QDate stop = QDate::fromString(r.queryValue(QStringLiteral("data_stop")), kIso);
    json::array inreg, mot;
    json::object nume;
    for (const json::value &v : st.inregistrari) {
        const QString d = text(v.as_object().if_contains("data"));
        if (inPerioada(d, d, start, stop))
            inreg.push_back(v);
    }
    for (const json::value &v : st.motivari)
        if (inPerioada(text(v.as_object().if_contains("data_start")), text(v.as_object().if_contains("data_stop")), start, stop))
            mot.push_back(v);
    // Holidays are turned into absence records with "*" in place of a CNP, so the reader gets them
    // in the same list. The keys read with at() must exist, and both places that add a holiday set
    // them.
    for (const json::value &v : st.sarbatori) {
        const json::object &s = v.as_object();
        if (!inPerioada(text(s.if_contains("data_start")), text(s.if_contains("data_stop")), start, stop))
            continue;
        json::object m;
        m["cnp_cadru"] = "*";
        m["tip"] = "altele"; // a key of the register's reasons; the name says which holiday
        m["data_start"] = s.at("data_start");
        m["data_stop"] = s.at("data_stop");
        m["motivare"] = s.at("motivare");
        mot.push_back(m);
    }
    // Maps CNP to name. A staff member without a name gets no key here, so a reader has to fall
    // back to the CNP.
    for (const json::value &c : st.cadre)
        if (const json::value *n = c.as_object().if_contains("nume"))
            nume[c.as_object().at("cnp").as_string()] = *n;
    json::object d;
    d["inregistrari"] = inreg;
    d["motivari"] = mot;
    d["nume"] = nume;
    return sample::ok(d);
}

fake::Reply pdf(const fake::Request &r, State &st)
{
    const QDate start = QDate::fromString(r.queryValue(QStringLiteral("data_start")), kIso);
    const QDate stop = QDate::fromString(r.queryValue(QStringLiteral("data_stop")), kIso);
    // The refusal is plain text with status 200, so a caller has to tell it from the register by
    // its content type.
    if (!start.isValid() || !stop.isValid())
        return fake::Reply::text("Perioadă invalidă.", 200, "text/plain; charset=utf-8");
    pdf::Document doc;
    doc.title = QStringLiteral("Condică electronică");
    pdf::Section &sec = doc.addSection(pdf::PageSetup::a4Landscape(36));
    sec.body = {pdf::text(QStringLiteral("Condică electronică de prezență"), pdf::style(15, true)),
                pdf::text(QStringLiteral("Perioada: %1 – %2").arg(start.toString(QStringLiteral("dd.MM.yyyy")), stop.toString(QStringLiteral("dd.MM.yyyy"))),
                          pdf::style(10)),
                pdf::text(QStringLiteral("Cadre: %1 · Înregistrări: %2 · Motivări: %3")
                              .arg(st.cadre.size())
                              .arg(st.inregistrari.size())
                              .arg(st.motivari.size()),
                          pdf::style(10)),
                pdf::spacer(8)};
    for (const json::value &c : st.cadre)
        sec.body.push_back(pdf::text(text(c.as_object().if_contains("nume")).isEmpty() ? text(c.as_object().if_contains("cnp"))
                                                                                       : text(c.as_object().if_contains("nume")),
                                     pdf::style(9)));
    return fake::Reply::bytes(doc.toPdf(), "application/pdf");
}

// Constants of one file are initialised in order, so the two paths above are ready before this one
// is built.
const SamplePlatform::Module registration("condica_admin", [](SamplePlatform &platform) {
    auto st = std::make_shared<State>();
    st->cadre = cadre();
    {
        json::object s;
        s["id"] = st->urmatorul++;
        s["data_start"] = "2026-12-01 00:00:00";
        s["data_stop"] = "2026-12-01 00:00:00";
        s["motivare"] = "Ziua Națională";
        st->sarbatori.push_back(s);
    }
    // Adapter that lets each handler take the State directly instead of the platform.
    struct On {
        SamplePlatform &platform;
        std::shared_ptr<State> st;
        void handle(const QString &path, const QString &action, std::function<fake::Reply(const fake::Request &, State &)> fn)
        {
            // The pointer is copied into the handler, which keeps the state alive after this local
            // adapter is gone. Capturing the adapter itself would leave a dangling reference.
            platform.handle(path, action, [st = st, fn = std::move(fn)](const fake::Request &r, SamplePlatform &) {
                return fn(r, *st);
            });
        }
    } sp{platform, st};
    sp.handle(kApi, QStringLiteral("cadre_lista"), [](const fake::Request &, State &s) {
        json::object d;
        d["cadre"] = s.cadre;
        return sample::ok(d);
    });
    sp.handle(kApi, QStringLiteral("cadru_ore_zi"), [](const fake::Request &r, State &s) {
        // An unknown CNP gives -1 and so a successful answer with an empty list.
        const int idx = indexOf(s, r.queryValue(QStringLiteral("cnp")));
        json::object d;
        d["ore"] = oreZi(idx, QDate::fromString(r.queryValue(QStringLiteral("data")), kIso));
        fake::Reply reply = sample::ok(d);
        if (idx == 1)
            reply.after(1500); // this staff member's timetable answers late
        return reply;
    });
    sp.handle(kApi, QStringLiteral("interventie"), [](const fake::Request &r, State &s) { return ore(r, s, true); });
    sp.handle(kApi, QStringLiteral("semnatura_manuala"),
              [](const fake::Request &r, State &s) { return ore(r, s, false); });
    sp.handle(kApi, QStringLiteral("motivari_bulk"), motivariBulk);
    sp.handle(kApi, QStringLiteral("situatie"), situatie);
    sp.handle(kApi, QStringLiteral("sarbatori_lista"), [](const fake::Request &, State &s) {
        json::object d;
        d["sarbatori"] = s.sarbatori;
        return sample::ok(d);
    });
    sp.handle(kApi, QStringLiteral("sarbatori_salveaza"), [](const fake::Request &r, State &s) {
        const QDate a = QDate::fromString(r.bodyText("data_start"), kIso);
        const QDate b = QDate::fromString(r.bodyText("data_stop"), kIso);
        if (!a.isValid() || !b.isValid() || b < a)
            return sample::refused(QStringLiteral("Perioadă invalidă."));
        json::object x;
        // The id is taken after the checks, so a refused request uses none up.
        x["id"] = s.urmatorul++;
        // Midnight is added to match the shape of the seeded holiday. The name arrives as denumire
        // but is kept as motivare, the key that situatie reads.
        x["data_start"] = (a.toString(kIso) + QStringLiteral(" 00:00:00")).toStdString();
        x["data_stop"] = (b.toString(kIso) + QStringLiteral(" 00:00:00")).toStdString();
        x["motivare"] = r.bodyText("denumire").toStdString();
        s.sarbatori.push_back(x);
        return sample::ok();
    });
    sp.handle(kApi, QStringLiteral("sarbatori_sterge"), [](const fake::Request &r, State &s) {
        // A request without an id gives 0, which matches no holiday because ids start at 1.
        const qint64 id = toI(r.bodyValue("id"));
        for (auto it = s.sarbatori.begin(); it != s.sarbatori.end(); ++it) {
            if (toI(it->as_object().if_contains("id")) == id) {
                // Erasing invalidates the iterator, so the loop has to be left at once.
                s.sarbatori.erase(it);
                return sample::ok();
            }
        }
        return sample::refused(QStringLiteral("Sărbătoarea nu există."));
    });
    sp.handle(kPdf, QString(), pdf);
});

} // namespace
