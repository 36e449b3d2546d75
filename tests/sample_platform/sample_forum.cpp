// The class forum of the sample school: categories, the sample teacher's
// topics of his classes, replies and files (served back with a valid token
// only), participants and the class lists. Who asks is read from the bearer
// token, never from X-Cnp or X-Tip: the teacher moderates his own topics,
// a student sees the topics he takes part in and changes only what he wrote.
#include "sample_platform.h"

#include <QBuffer>
#include <QDateTime>
#include <QImage>
#include <QPainter>

namespace json = boost::json;
using sample::str;

namespace {
// Route paths for the handlers below: kForum is shared by the JSON actions and told apart by
// action name, while kFisier serves downloads and has no action.
const QString kForum = QStringLiteral("/cataloage/api/forum.php");
const QString kFisier = QStringLiteral("/cataloage/api/forum_fisier.php");

// Loads the fixture on first use and then keeps it in the shared state, so what one handler
// changes the next request sees. The reference points into that state, not to a copy.
json::object &forum(SamplePlatform &sp)
{
    if (!sp.state.contains("forum"))
        sp.state["forum"] = SamplePlatform::fixture(QStringLiteral("forum.json"));
    return sp.state["forum"].as_object();
}
// The fixture must hold each key asked for here: operator[] would insert a null for an absent one,
// and as_array throws on a null.
json::array &list(SamplePlatform &sp, const char *key) { return forum(sp)[key].as_array(); }

// The caller as read from his token. A kind other than "cadre" gets the student's rules.
struct Who {
    QString kind; // "cadre" or "elev"
    QString cnp;
    bool teacher() const { return kind == QLatin1String("cadre"); }
};
// The account is text of the form kind:cnp, cut at the first colon: "elev:123" gives kind "elev"
// and cnp "123". An unknown token gives two empty strings.
Who who(const fake::Request &r, SamplePlatform &sp)
{
    const QString a = sp.accountOf(r);
    return {a.section(u':', 0, 0), a.section(u':', 1)};
}

// Goes through text, so that the number 5 and the string "5" compare equal in lookups. Null,
// absent or non-numeric values become 0.
qint64 num(const json::value *v) { return sample::text(v).toLongLong(); }
// One counter serves topics, replies and files, so an id is not repeated across the three lists.
// With next_id at 100, a new topic gets 100 and its first reply 101.
qint64 nextId(SamplePlatform &sp)
{
    json::object &f = forum(sp);
    const qint64 id = num(f.if_contains("next_id"));
    f["next_id"] = id + 1;
    return id;
}
QString now() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

fake::Reply answer(json::object o) { return fake::Reply::json(json::value(std::move(o))); }
// The refusal is told in the body, by success false and a message. The upload handler writes its
// own replies because it uses the key "error" instead.
fake::Reply refuse(const QString &m)
{
    json::object o;
    o["success"] = false;
    o["message"] = str(m);
    return answer(std::move(o));
}
fake::Reply done(const QString &mesaj = QStringLiteral("Salvat."))
{
    json::object o;
    o["success"] = true;
    o["mesaj"] = str(mesaj);
    return answer(std::move(o));
}

// Returns a pointer into the stored array, so writes through it change the topic itself. Adding a
// topic may move the array's elements, so don't keep the pointer across a push to "teme".
json::object *tema(SamplePlatform &sp, qint64 id)
{
    for (json::value &t : list(sp, "teme"))
        if (num(t.as_object().if_contains("id_tema")) == id)
            return &t.as_object();
    return nullptr;
}
// Participants are kept in an object keyed by the topic id as text, 12 under "12". A topic without
// an entry gets an empty one even on a read, so callers first make sure that the topic exists.
// Adding another topic's entry may invalidate the returned reference.
json::array &participanti(SamplePlatform &sp, qint64 idTema)
{
    json::object &p = forum(sp)["participanti"].as_object();
    const std::string k = QString::number(idTema).toStdString();
    if (!p.contains(k))
        p[k] = json::array();
    return p[k].as_array();
}
// A participant switched off stays in the list with activ 0 and counts as not taking part. The
// search goes on past such entries, so one active entry for the cnp is enough.
bool participaActiv(SamplePlatform &sp, qint64 idTema, const QString &cnp)
{
    for (const json::value &p : participanti(sp, idTema))
        if (sample::text(p.as_object().if_contains("elev_cnp")) == cnp && num(p.as_object().if_contains("activ")) == 1)
            return true;
    return false;
}
// The topic when this user may see it.
json::object *vizibila(const Who &w, SamplePlatform &sp, qint64 id)
{
    json::object *t = tema(sp, id);
    if (!t)
        return nullptr;
    // A colleague's topic gives nullptr just like a missing one, so handlers answer both cases
    // alike.
    if (w.teacher())
        return sample::text(t->if_contains("autor_cnp")) == w.cnp ? t : nullptr;
    return participaActiv(sp, id, w.cnp) ? t : nullptr;
}
// After vizibila has let a teacher through this is already true. It is what stops a student, who
// can see a topic without owning it.
bool moderator(const Who &w, const json::object &t)
{
    return w.teacher() && sample::text(t.if_contains("autor_cnp")) == w.cnp;
}
// Counted afresh from the replies rather than stored with the topic, so there is no second number
// to keep in step when a reply is added.
qint64 raspunsuriLa(SamplePlatform &sp, qint64 idTema)
{
    qint64 n = 0;
    for (const json::value &r : list(sp, "raspunsuri"))
        n += num(r.as_object().if_contains("id_tema")) == idTema ? 1 : 0;
    return n;
}

// Draws the picture on demand, so the fixture needs only the word "png" in place of image bytes.
QByteArray samplePng()
{
    QImage img(480, 300, QImage::Format_RGB32);
    img.fill(QColor(0xE3, 0xF2, 0xFD));
    QPainter p(&img);
    p.setBrush(QColor(0x15, 0x65, 0xC0));
    p.drawRect(60, 80, 360, 160);
    p.setBrush(QColor(0xFF, 0xB3, 0x00));
    p.drawEllipse(380, 20, 70, 70);
    // The painter must let go of the image before it is saved.
    p.end();
    QByteArray out;
    // The buffer writes straight into out, which holds the finished PNG once save returns.
    QBuffer b(&out);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return out;
}
// A single blank page of 595 by 842 points, which is A4; the page object has no content stream.
QByteArray samplePdf()
{
    return QByteArray("%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n"
                      "2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n"
                      "3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 595 842]>>endobj\n"
                      "trailer<</Root 1 0 R>>\n%%EOF\n");
}
// The bytes of a stored file (the fixture's named samples, or an upload in Base64).
QByteArray bytesOf(const json::object &f)
{
    // The names can be tested first without mistaking an upload for a sample: toBase64 pads its
    // output to a multiple of four characters, so it never yields a three-letter text.
    const QString c = sample::text(f.if_contains("continut"));
    if (c == QLatin1String("png"))
        return samplePng();
    if (c == QLatin1String("pdf"))
        return samplePdf();
    return QByteArray::fromBase64(c.toLatin1());
}
// Works on a copy, so dropping the content and topic id leaves the stored file whole. The link
// carries only the file id; descarca checks access again when it is followed.
json::object fileOut(const json::object &f)
{
    json::object o = f;
    o.erase("continut");
    o.erase("id_tema");
    // The size is that of the decoded bytes, not of the stored text: a 3-byte upload is kept as 4
    // Base64 characters and reported as 3.
    o["dimensiune"] = bytesOf(f).size();
    o["url_download"] = str(kFisier + QStringLiteral("?id=") + QString::number(num(f.if_contains("id_fisier"))));
    return o;
}

fake::Reply categorii(const fake::Request &, SamplePlatform &sp)
{
    json::object o;
    o["categorii"] = list(sp, "categorii");
    return answer(std::move(o));
}

// Filters the stored topics through vizibila, so teacher and student use the same action and each
// gets his own list.
fake::Reply temeLista(const fake::Request &r, SamplePlatform &sp)
{
    const Who w = who(r, sp);
    // An absent or non-numeric category becomes 0, which the test below takes as no filter.
    const qint64 cat = r.queryValue(QStringLiteral("id_categorie")).toLongLong();
    json::array out;
    for (const json::value &v : list(sp, "teme")) {
        const json::object &t = v.as_object();
        const qint64 id = num(t.if_contains("id_tema"));
        if (!vizibila(w, sp, id) || (cat > 0 && num(t.if_contains("id_categorie")) != cat))
            continue;
        // The count goes into a copy, so the stored topic never carries a number that would grow
        // stale.
        json::object o = t;
        o["nr_raspunsuri"] = raspunsuriLa(sp, id);
        out.push_back(std::move(o));
    }
    json::object o;
    o["teme"] = std::move(out);
    return answer(std::move(o));
}

// Gathers the topic, its replies and its files in one answer, after a single access check that
// covers them all.
fake::Reply temaDetaliu(const fake::Request &r, SamplePlatform &sp)
{
    const Who w = who(r, sp);
    const qint64 id = r.queryValue(QStringLiteral("id")).toLongLong();
    const json::object *t = vizibila(w, sp, id);
    if (!t)
        return fake::Reply::json(R"({"error":"Tema nu există sau nu aveți acces."})", 404);
    json::array rasp;
    for (const json::value &v : list(sp, "raspunsuri"))
        if (num(v.as_object().if_contains("id_tema")) == id)
            rasp.push_back(v);
    // Files are split by id_raspuns: null or absent puts a file in ft, with the topic itself, and
    // a value puts it in fr, with the replies.
    json::array ft, fr;
    for (const json::value &v : list(sp, "fisiere")) {
        const json::object &f = v.as_object();
        if (num(f.if_contains("id_tema")) != id)
            continue;
        (f.if_contains("id_raspuns") && !f.at("id_raspuns").is_null() ? fr : ft).push_back(fileOut(f));
    }
    json::object o;
    json::object tt = *t;
    // Must be read before rasp is moved into the answer below.
    tt["nr_raspunsuri"] = qint64(rasp.size());
    o["tema"] = std::move(tt);
    o["raspunsuri"] = std::move(rasp);
    o["fisiere_tema"] = std::move(ft);
    o["fisiere_raspunsuri"] = std::move(fr);
    // Speaks of ownership only: temaEditare still refuses the owner once the topic has a reply.
    o["poate_edita_tema"] = moderator(w, *t);
    return answer(std::move(o));
}

// Checks everything first, then stores the topic and enrols the pupils of the class as active
// participants. Without that last step no student would see the topic, since vizibila goes by the
// participant list.
fake::Reply temaCreare(const fake::Request &r, SamplePlatform &sp)
{
    const Who w = who(r, sp);
    if (!w.teacher())
        return refuse(QStringLiteral("Doar profesorii pot deschide teme."));
    const QString titlu = r.bodyText("titlu").trimmed();
    if (titlu.isEmpty())
        return refuse(QStringLiteral("Titlul lipsește."));
    const qint64 idClasa = num(r.bodyValue("id_clasa"));
    const qint64 idCat = num(r.bodyValue("id_categorie"));
    QString clasa, categorie;
    // Held in a named value because the loop walks an array inside it; a temporary could be
    // destroyed before the loop ran.
    const json::value cadre = SamplePlatform::fixture(QStringLiteral("cadre.json"));
    for (const json::value &c : cadre.as_object().at("clase").as_array())
        if (num(c.as_object().if_contains("id_clase")) == idClasa)
            clasa = sample::text(c.as_object().if_contains("nume_clasa"));
    // An empty name means that no class in the teacher's fixture matched the id.
    if (clasa.isEmpty())
        return refuse(QStringLiteral("Clasa nu vă aparține."));
    for (const json::value &c : list(sp, "categorii"))
        if (num(c.as_object().if_contains("id_categorie")) == idCat)
            categorie = sample::text(c.as_object().if_contains("denumire"));
    // Taken only after the checks, so a refused request uses up no id.
    const qint64 id = nextId(sp);
    json::object t;
    t["id_tema"] = id;
    t["anull"] = num(r.bodyValue("anull"));
    t["id_clasa"] = idClasa;
    t["id_unit_sc"] = num(r.bodyValue("id_unit_sc"));
    t["id_categorie"] = idCat;
    // An unknown category is not refused; the topic is stored with the id and without the name.
    if (!categorie.isEmpty())
        t["categorie_denumire"] = str(categorie);
    t["titlu"] = str(titlu);
    t["continut"] = str(r.bodyText("continut"));
    t["autor_cnp"] = str(w.cnp);
    t["autor_nume"] = str(QStringLiteral("Georgescu Mihai"));
    t["creat_la"] = str(now());
    t["fixat"] = 0;
    t["blocat"] = 0;
    t["nume_clasa"] = str(clasa);
    list(sp, "teme").push_back(std::move(t));
    // Creates the empty list for the new id and fills it through the reference, so p.size() below
    // is the number enrolled.
    json::array &p = participanti(sp, id);
    const json::object &clase = forum(sp)["elevi_clasa"].as_object();
    // A class without a pupil list leaves the topic with no participants. Pupils without a cnp are
    // skipped, as access is matched by cnp: three pupils, one of them without, give
    // nr_participanti 2.
    if (const json::value *e = clase.if_contains(QString::number(idClasa).toStdString()))
        for (const json::value &s : e->as_array())
            if (!sample::text(s.as_object().if_contains("cnp")).isEmpty()) {
                json::object o;
                o["elev_cnp"] = s.as_object().at("cnp");
                o["elev_nume"] = str(sample::text(s.as_object().if_contains("nume")));
                o["activ"] = 1;
                p.push_back(std::move(o));
            }
    json::object o;
    o["success"] = true;
    o["id_tema"] = id;
    o["nr_participanti"] = qint64(p.size());
    o["mesaj"] = str(QStringLiteral("Tema a fost creată (%1 participanți).").arg(p.size()));
    return answer(std::move(o));
}

// Access is checked before the lock and the lock before the text, so a user outside the topic
// doesn't learn that it is locked.
fake::Reply raspunsPostare(const fake::Request &r, SamplePlatform &sp)
{
    const Who w = who(r, sp);
    const qint64 id = num(r.bodyValue("id_tema"));
    json::object *t = vizibila(w, sp, id);
    if (!t)
        return refuse(QStringLiteral("Nu participați la această temă."));
    // The lock holds for the teacher too; he has to unlock the topic before he can reply.
    if (num(t->if_contains("blocat")) == 1)
        return refuse(QStringLiteral("Tema este blocată."));
    const QString text = r.bodyText("continut").trimmed();
    if (text.isEmpty())
        return refuse(QStringLiteral("Răspunsul este gol."));
    const qint64 rid = nextId(sp);
    json::object o;
    o["id_raspuns"] = rid;
    o["id_tema"] = id;
    o["autor_cnp"] = str(w.cnp);
    o["autor_nume"] = str(w.teacher() ? QStringLiteral("Georgescu Mihai") : QStringLiteral("Vasilescu Ana"));
    o["autor_tip"] = str(w.teacher() ? QStringLiteral("cadru") : QStringLiteral("elev"));
    o["continut"] = str(text);
    o["creat_la"] = str(now());
    list(sp, "raspunsuri").push_back(std::move(o));
    json::object a;
    a["success"] = true;
    a["id_raspuns"] = str(QString::number(rid)); // as text, as the server sends it
    a["mesaj"] = str(QStringLiteral("Răspuns postat"));
    return answer(std::move(a));
}

// Reads the fields from the multipart body, not through bodyValue as the JSON actions do. All
// parts are gathered before any check, so their order in the request doesn't matter.
fake::Reply fisierUpload(const fake::Request &r, SamplePlatform &sp)
{
    const Who w = who(r, sp);
    qint64 idTema = 0;
    // Stays empty when the part is absent and is then stored as null, which marks a file of the
    // topic itself.
    std::optional<qint64> idRaspuns;
    const fake::Part *file = nullptr;
    for (const fake::Part &p : r.parts) {
        if (p.name == "id_tema")
            idTema = p.data.toLongLong();
        else if (p.name == "id_raspuns")
            idRaspuns = p.data.toLongLong();
        else if (p.name == "file")
            file = &p;
    }
    json::object *t = vizibila(w, sp, idTema);
    if (!t || !file)
        return fake::Reply::json(R"({"success":false,"error":"Încărcare refuzată."})");
    if (num(t->if_contains("blocat")) == 1)
        return fake::Reply::json(R"({"success":false,"error":"Tema este blocată."})");
    // The limit is 1.5 MiB (1.5 x 1048576) of raw bytes, before Base64 makes them about a third
    // longer. A file of exactly 1572864 bytes passes.
    if (file->data.size() > 1572864)
        return fake::Reply::json(R"({"success":false,"error":"Fișierul este prea mare."})", 413);
    json::object f;
    f["id_fisier"] = nextId(sp);
    f["id_tema"] = idTema;
    f["id_raspuns"] = idRaspuns ? json::value(*idRaspuns) : json::value(nullptr);
    f["autor_cnp"] = str(w.cnp);
    f["autor_tip"] = str(w.teacher() ? QStringLiteral("cadru") : QStringLiteral("elev"));
    f["nume_original"] = str(QString::fromUtf8(file->fileName));
    f["mime_type"] = str(QString::fromLatin1(file->contentType));
    // JSON strings can't hold arbitrary bytes, so the file is kept as Base64 and bytesOf turns it
    // back.
    f["continut"] = str(QString::fromLatin1(file->data.toBase64()));
    list(sp, "fisiere").push_back(std::move(f));
    return fake::Reply::json(R"({"success":true,"mesaj":"Fișier încărcat"})");
}

// Only the author's cnp counts here: the teacher can't delete a student's file, even in his own
// topic.
fake::Reply fisierSterge(const fake::Request &r, SamplePlatform &sp)
{
    const Who w = who(r, sp);
    json::array &files = list(sp, "fisiere");
    const qint64 id = num(r.bodyValue("id_fisier"));
    for (auto it = files.begin(); it != files.end(); ++it) {
        const json::object &f = it->as_object();
        if (num(f.if_contains("id_fisier")) != id)
            continue;
        if (sample::text(f.if_contains("autor_cnp")) != w.cnp)
            return refuse(QStringLiteral("Puteți șterge doar fișierele proprii."));
        // Erasing invalidates the iterator, so the handler must leave the loop at once.
        files.erase(it);
        return done(QStringLiteral("Fișier șters"));
    }
    return refuse(QStringLiteral("Fișierul nu există."));
}

// Changes the reply in place, so the next temaDetaliu shows the new text. As with files, the
// teacher has no right over the replies of others.
fake::Reply raspunsEditare(const fake::Request &r, SamplePlatform &sp)
{
    const Who w = who(r, sp);
    const qint64 id = num(r.bodyValue("id_raspuns"));
    for (json::value &v : list(sp, "raspunsuri")) {
        json::object &o = v.as_object();
        if (num(o.if_contains("id_raspuns")) != id)
            continue;
        if (sample::text(o.if_contains("autor_cnp")) != w.cnp)
            return refuse(QStringLiteral("Puteți edita doar răspunsurile proprii."));
        o["continut"] = str(r.bodyText("continut"));
        return done();
    }
    return refuse(QStringLiteral("Răspunsul nu există."));
}

fake::Reply temaEditare(const fake::Request &r, SamplePlatform &sp)
{
    const Who w = who(r, sp);
    const qint64 id = num(r.bodyValue("id_tema"));
    json::object *t = vizibila(w, sp, id);
    if (!t || !moderator(w, *t))
        return refuse(QStringLiteral("Nu puteți modifica această temă."));
    // The first reply closes the topic to editing, so the text that people answered stays as it
    // was.
    if (raspunsuriLa(sp, id) > 0)
        return refuse(QStringLiteral("Tema are deja răspunsuri și nu mai poate fi modificată."));
    if (r.bodyText("titlu").trimmed().isEmpty())
        return refuse(QStringLiteral("Titlul nu poate fi gol."));
    (*t)["titlu"] = str(r.bodyText("titlu"));
    (*t)["continut"] = str(r.bodyText("continut"));
    return done();
}

// Pinning and locking are separate flags, so a topic can have both. The blocat flag set here is
// what raspunsPostare and fisierUpload test; an unknown action changes nothing.
fake::Reply temaControl(const fake::Request &r, SamplePlatform &sp)
{
    const Who w = who(r, sp);
    json::object *t = vizibila(w, sp, num(r.bodyValue("id_tema")));
    if (!t || !moderator(w, *t))
        return refuse(QStringLiteral("Nu puteți modera această temă."));
    const QString a = r.bodyText("actiune");
    if (a == QLatin1String("pin") || a == QLatin1String("unpin"))
        (*t)["fixat"] = a == QLatin1String("pin") ? 1 : 0;
    else if (a == QLatin1String("lock") || a == QLatin1String("unlock"))
        (*t)["blocat"] = a == QLatin1String("lock") ? 1 : 0;
    else
        return refuse(QStringLiteral("Acțiune necunoscută."));
    return done();
}

fake::Reply participantiLista(const fake::Request &r, SamplePlatform &sp)
{
    const Who w = who(r, sp);
    const qint64 id = r.queryValue(QStringLiteral("id_tema")).toLongLong();
    json::object o;
    // Without access the answer is an empty list, not a refusal. The condition is tested first, so
    // participanti doesn't create an entry for an unknown topic.
    o["participanti"] = vizibila(w, sp, id) ? json::value(participanti(sp, id)) : json::value(json::array());
    return answer(std::move(o));
}

// Switches a pupil on or off without removing him. Once activ is 0, participaActiv fails and the
// topic drops out of his list.
fake::Reply participantControl(const fake::Request &r, SamplePlatform &sp)
{
    const Who w = who(r, sp);
    const qint64 id = num(r.bodyValue("id_tema"));
    json::object *t = vizibila(w, sp, id);
    if (!t || !moderator(w, *t))
        return refuse(QStringLiteral("Nu puteți modifica participanții."));
    for (json::value &p : participanti(sp, id))
        if (sample::text(p.as_object().if_contains("elev_cnp")) == r.bodyText("cnp_elev")) {
            // Only "activeaza" switches on; other actions switch off.
            p.as_object()["activ"] = r.bodyText("actiune") == QLatin1String("activeaza") ? 1 : 0;
            return done();
        }
    return refuse(QStringLiteral("Elevul nu participă la temă."));
}

// Adds the same kind of record as temaCreare, active from the start, so the pupil sees the topic
// on his next request.
fake::Reply participantAdauga(const fake::Request &r, SamplePlatform &sp)
{
    const Who w = who(r, sp);
    const qint64 id = num(r.bodyValue("id_tema"));
    json::object *t = vizibila(w, sp, id);
    if (!t || !moderator(w, *t))
        return refuse(QStringLiteral("Nu puteți modifica participanții."));
    // Without a cnp the record could never match an account.
    if (r.bodyText("cnp_elev").trimmed().isEmpty())
        return refuse(QStringLiteral("Elevul nu are CNP."));
    json::object o;
    o["elev_cnp"] = str(r.bodyText("cnp_elev"));
    o["elev_nume"] = str(r.bodyText("nume_elev"));
    o["activ"] = 1;
    participanti(sp, id).push_back(std::move(o));
    return done(QStringLiteral("Participant adăugat"));
}

fake::Reply eleviClasa(const fake::Request &r, SamplePlatform &sp)
{
    json::object o;
    const json::object &clase = forum(sp)["elevi_clasa"].as_object();
    // The lists are keyed by class id as text, so the query value serves as the key directly. A
    // student gets the same empty list as a teacher who asks for an unknown class.
    const json::value *e = who(r, sp).teacher() ? clase.if_contains(r.queryValue(QStringLiteral("id_clasa")).toStdString()) : nullptr;
    o["elevi"] = e ? *e : json::value(json::array());
    return answer(std::move(o));
}

// Access follows the topic that the file belongs to, so a file in a topic hidden from the user
// gives the same 404 as one that doesn't exist.
fake::Reply descarca(const fake::Request &r, SamplePlatform &sp)
{
    const Who w = who(r, sp);
    const qint64 id = r.queryValue(QStringLiteral("id")).toLongLong();
    for (const json::value &v : list(sp, "fisiere")) {
        const json::object &f = v.as_object();
        if (num(f.if_contains("id_fisier")) == id && vizibila(w, sp, num(f.if_contains("id_tema"))))
            return fake::Reply::bytes(bytesOf(f), sample::text(f.if_contains("mime_type")).toLatin1());
    }
    return fake::Reply::text("Fișierul nu există.", 404, "text/plain; charset=utf-8");
}

// Built during static initialization, which puts the installer on the list that the SamplePlatform
// constructor runs later.
const SamplePlatform::Module registration("forum", [](SamplePlatform &sp) {
    sp.handle(kForum, QStringLiteral("categorii"), categorii);
    sp.handle(kForum, QStringLiteral("teme_lista"), temeLista);
    sp.handle(kForum, QStringLiteral("tema_detaliu"), temaDetaliu);
    sp.handle(kForum, QStringLiteral("tema_creare"), temaCreare);
    sp.handle(kForum, QStringLiteral("raspuns_postare"), raspunsPostare);
    sp.handle(kForum, QStringLiteral("fisier_upload"), fisierUpload);
    sp.handle(kForum, QStringLiteral("fisier_sterge"), fisierSterge);
    sp.handle(kForum, QStringLiteral("raspuns_editare"), raspunsEditare);
    sp.handle(kForum, QStringLiteral("tema_editare"), temaEditare);
    sp.handle(kForum, QStringLiteral("tema_control"), temaControl);
    sp.handle(kForum, QStringLiteral("participanti_lista"), participantiLista);
    sp.handle(kForum, QStringLiteral("participant_control"), participantControl);
    sp.handle(kForum, QStringLiteral("participant_adauga"), participantAdauga);
    sp.handle(kForum, QStringLiteral("elevi_clasa"), eleviClasa);
    // The empty action makes this the route that dispatch falls back to for the download path.
    sp.handle(kFisier, QString(), descarca);
});
} // namespace
