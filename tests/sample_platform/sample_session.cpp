// Sign-in, recovery, contact, version gate and school structure of the sample school.
#include "sample_platform.h"

#include "build_config.h"

#include <QHash>
#include <memory>

namespace json = boost::json;
using sample::str;

namespace {

// Returns the first entry whose key equals the value, or nullptr. The pointer leads into the state
// itself, so it must not be kept across a change to that list. The list must exist, as at() throws
// otherwise.
const json::object *findAccount(const json::object &state, const char *list, const char *key, const QString &value)
{
    for (const json::value &a : state.at(list).as_array()) {
        if (sample::text(a.as_object().if_contains(key)) == value)
            return &a.as_object();
    }
    return nullptr;
}

// One password, "parola" in the state, serves all the accounts of the three sign-ins, whatever
// their role.
bool passwordOk(const json::object &state, const QString &given)
{
    return sample::text(state.if_contains("parola")) == given;
}

// Students are grouped under the SIIIR id of their class. An unknown class gives an empty list,
// and the result is a copy that callers may loop over directly.
json::array studentsOf(const json::object &state, const QString &siiir)
{
    const json::object &byClass = state.at("elevi_clasa").as_object();
    // Keeps the UTF-8 bytes alive while the string view below points at them.
    const QByteArray k = siiir.toUtf8();
    if (const json::value *v = byClass.if_contains(json::string_view(k.constData(), size_t(k.size()))))
        return v->as_array();
    return {};
}

// The student document data of the secretariat's certificates: the student
// (with the class under its short name), the school, the school year and
// the subjects with marks and absences; excused absences come as true and
// as 1. Radu Ștefan has subjects enough for two pages.
json::object dateDocumentElev(const json::object &e, const QString &siiir)
{
    json::object elev;
    const QString cnp = sample::text(e.if_contains("cnp"));
    // A ready full name wins; otherwise it is put together as surname, space, first name.
    elev["nume_prenume"] =
        e.contains("nume_prenume")
            ? e.at("nume_prenume")
            : json::value(sample::str(sample::text(e.if_contains("nume")) + u' ' + sample::text(e.if_contains("prenume"))));
    elev["cnp_formatat"] = sample::str(cnp);
    elev["cnp"] = sample::str(cnp);
    // Only two ids are told apart: 5011 gives "IX A" and 5012 gives "X B". Any other class, known
    // or not, comes out as "VI A".
    elev["nume_clasa"] = siiir == QLatin1String("5011") ? "IX A" : siiir == QLatin1String("5012") ? "X B" : "VI A";
    elev["unitate_pj"] = "Liceul Teoretic „Vasile Alecsandri” Bacău";
    elev["data_si_locul_nasterii"] = "15.09.2009, Bacău";
    elev["nationalitatea"] = "română";
    elev["tata"] = sample::str(sample::text(e.if_contains("nume")) + QStringLiteral(" Mihai"));
    elev["mama"] = sample::str(sample::text(e.if_contains("nume")) + QStringLiteral(" Elena"));
    json::object unitate{{"minister", "MINISTERUL EDUCAȚIEI"},
                         {"cif", "RO 4353250"},
                         {"antet", "Str. Mihai Eminescu nr. 1, Bacău\nTel. 0234 000 000, secretariat@liceu-demo.ro"},
                         {"director", "Georgescu Mihai"},
                         {"secretar", "Popescu Maria"}};
    static const char *const materii[] = {
        "Limba și literatura română", "Matematică", "Limba engleză", "Fizică", "Chimie", "Biologie", "Istorie", "Geografie", "Informatică", "Educație fizică"};
    // One CNP gets 48 subjects and the others get 10, one for each name in the table. The modulo
    // below relies on the table having exactly ten names.
    const int n = cnp == QLatin1String("5100203040051") ? 48 : 10;
    json::array discipline;
    for (int i = 0; i < n; ++i) {
        json::object d;
        // With 48 subjects the names repeat, so a module number keeps them apart: i = 0 gives the
        // first name with module 1, i = 10 the same name with module 2, and i = 47 the eighth name
        // with module 5.
        d["disciplina"] =
            n > 10 ? sample::str(QStringLiteral("%1 (modulul %2)").arg(QString::fromUtf8(materii[i % 10])).arg(i / 10 + 1))
                   : json::value(materii[i]);
        // The two marks differ in form on purpose of coverage: a number with a plain date, and a
        // string with a date and time. A reader of this reply has to take both.
        d["note"] = json::array{json::object{{"nota", 9}, {"data", "2026-10-05"}},
                                json::object{{"nota", "10"}, {"data", "2026-11-12 08:00:00"}}};
        json::array abs;
        // The remainder of i by 3 picks the excused absence: 0 gives true, 1 gives the number 1, 2
        // gives none. One unexcused absence follows in each case. Ten subjects thus make 17
        // absences, 7 of them excused; 48 make 80, with 32 excused.
        if (i % 3 == 0)
            abs.push_back(json::object{{"data", "2026-10-06"}, {"motivat", true}});
        if (i % 3 == 1)
            abs.push_back(json::object{{"data", "2026-12-01"}, {"motivat", 1}});
        abs.push_back(json::object{{"data", "2027-01-15"}, {"motivat", 0}});
        d["absente"] = abs;
        discipline.push_back(std::move(d));
    }
    return json::object{{"elev", elev}, {"unitate", unitate}, {"an_scolar_label", "2026-2027"}, {"discipline", discipline}};
}

// Registers the routes one by one. Handlers read the state through the platform passed with each
// request, so a change made to it between two requests shows in the next reply. The handlers
// registered with a trailing true do not ask which account sent the request.
void install(SamplePlatform &p)
{
    const QString sec = SamplePlatform::secretariat;

    p.handle(
        sec, QStringLiteral("login"),
        [](const fake::Request &r, SamplePlatform &sp) {
            const QString user = r.bodyText("utilizator");
            const json::object *acc = findAccount(sp.state, "secretariat", "utilizator", user);
            // A wrong user and a wrong password get the same message. The module is checked only
            // after both are right, so its own message appears just for a valid sign-in.
            if (!acc || !passwordOk(sp.state, r.bodyText("parola")))
                return sample::refused(QStringLiteral("Utilizator sau parolă incorectă!"));
            if (sample::text(acc->if_contains("mod")) != r.bodyText("mod"))
                return sample::refused(QStringLiteral("Contul nu are acces la modulul ales."));
            json::object data;
            data["user"] = *acc;
            // The token is issued for a prefix, a colon and the user name. The staff and student
            // sign-ins use the same form with their own prefix.
            data["token"] = str(sp.issueToken(QStringLiteral("velatro3:") + user));
            return sample::ok(data);
        },
        true);

    // Makes one handler for two lists, which differ in the list searched and the prefix of the
    // token. The closure keeps the bare pointers, so the arguments must outlive the registration,
    // as string literals do. These routes read "password" from the body, where the secretariat's
    // reads "parola".
    auto personLogin = [](const char *list, const char *kind) {
        return [list, kind](const fake::Request &r, SamplePlatform &sp) {
            const QString cnp = r.bodyText("cnp");
            const json::object *acc = findAccount(sp.state, list, "cnp", cnp);
            if (!acc || !passwordOk(sp.state, r.bodyText("password")))
                return sample::refused(QStringLiteral("CNP sau parolă incorectă!"));
            json::object data;
            data["user"] = *acc;
            data["token"] = str(sp.issueToken(QString::fromLatin1(kind) + u':' + cnp));
            return sample::ok(data);
        };
    };
    p.handle(SamplePlatform::cadre, QStringLiteral("login"), personLogin("cadre", "cadre"), true);
    p.handle(SamplePlatform::elev, QStringLiteral("login"), personLogin("elevi", "elev"), true);

    // No account is looked up: an address with an @ in it is accepted, and one without is refused,
    // which gives tests both outcomes. The reply is built by hand so that the message stands
    // directly beside "success".
    auto recover = [](const fake::Request &r, SamplePlatform &) {
        if (!r.bodyText("email").contains(u'@'))
            return sample::refused(QStringLiteral("Adresa de e-mail nu este asociată niciunui cont."));
        json::object o;
        o["success"] = true;
        o["message"] = "Codul de resetare a fost trimis pe e-mail.";
        return fake::Reply::json(o);
    };
    // Accepts one fixed code and stores no new password, so the sign-in keeps working with the
    // password in the state.
    auto reset = [](const fake::Request &r, SamplePlatform &) {
        if (r.bodyText("token") != QStringLiteral("123456"))
            return sample::refused(QStringLiteral("Cod de resetare invalid sau expirat."));
        return sample::ok();
    };
    for (const QString &path : {SamplePlatform::cadre, SamplePlatform::elev}) {
        p.handle(path, QStringLiteral("recover_password"), recover, true);
        p.handle(path, QStringLiteral("reset_password"), reset, true);
    }
    p.handle(
        sec, QStringLiteral("parola_recuperare"),
        [](const fake::Request &r, SamplePlatform &sp) {
            // Unlike the recovery for staff and students, this one looks the user up and refuses
            // an unknown name. The masked address in the reply is the same for all users.
            if (!findAccount(sp.state, "secretariat", "utilizator", r.bodyText("utilizator")))
                return sample::refused(QStringLiteral("Utilizatorul nu există."));
            json::object d;
            d["email_mascat"] = "s*******t@liceu-demo.ro";
            return sample::ok(d);
        },
        true);
    p.handle(
        sec, QStringLiteral("parola_reset_token"),
        [](const fake::Request &r, SamplePlatform &) {
            // The code arrives as "cod" here, not as "token" as in the reset for staff and
            // students.
            if (r.bodyText("cod") != QStringLiteral("123456"))
                return sample::refused(QStringLiteral("Cod invalid sau expirat."));
            return sample::ok();
        },
        true);

    // Each role keeps its own recovery address and is named by its mode;
    // the addresses live beside the handlers (a key added to the shared
    // state would move the objects other modules hold on to).
    auto emails = std::make_shared<QHash<QString, QString>>();
    // Both handlers hold a share of the same map, which is how an address set by one is seen by
    // the other. The map is made once per install, so it starts empty for each platform the module
    // is installed on.
    p.handle(sec, QStringLiteral("parola_email"), [emails](const fake::Request &r, SamplePlatform &sp) {
        static const QHash<QString, const char *> etichete{{QStringLiteral("catalog"), "Administrare catalog"},
                                                           {QStringLiteral("biblioteca"), "Bibliotecă"},
                                                           {QStringLiteral("cantina"), "Administrator cantină"}};
        // Takes the part after the last colon, so "x:catalog" gives "catalog"; text without a
        // colon is kept whole. The setter below must cut the name in the same way, or its entries
        // would not be found here.
        const QString account = sp.accountOf(r).section(u':', -1);
        json::object d;
        // Until an address has been set, one made from the account name is returned.
        d["email_recuperare"] = str(emails->value(account, account + QStringLiteral("@liceu-demo.ro")));
        d["email_unitate"] = "office@liceu-demo.ro";
        // The label is chosen by account name; a name not in the table is shown as "Secretariat".
        d["eticheta"] = etichete.value(account, "Secretariat");
        return sample::ok(d);
    });
    p.handle(sec, QStringLiteral("parola_email_set"), [emails](const fake::Request &r, SamplePlatform &sp) {
        // A second address for the same account replaces the first. The text is stored as it came,
        // with no check of its form.
        emails->insert(sp.accountOf(r).section(u':', -1), r.bodyText("email"));
        return sample::ok();
    });
    // Checks the old password and nothing else. The state is left alone, so the old password stays
    // valid after a successful reply.
    p.handle(sec, QStringLiteral("parola_schimba"), [](const fake::Request &r, SamplePlatform &sp) {
        if (!passwordOk(sp.state, r.bodyText("parola_veche")))
            return sample::refused(QStringLiteral("Parola veche nu este corectă."));
        return sample::ok();
    });

    p.handle(
        sec, QStringLiteral("mesaj_contact"),
        [](const fake::Request &r, SamplePlatform &) {
            // Trimmed first, so a message of spaces or line breaks counts as empty.
            if (r.bodyText("mesaj").trimmed().isEmpty())
                return sample::refused(QStringLiteral("Mesajul este gol."));
            json::object o;
            o["success"] = true;
            o["message"] = "Mesajul a fost trimis. Vă mulțumim!";
            return fake::Reply::json(o);
        },
        true);

    p.handle(
        sec, QStringLiteral("check_versiune"),
        [](const fake::Request &, SamplePlatform &sp) {
            json::object d;
            d["needs_update"] = sp.demandUpdate;
            // The flag alone decides: with build number 100 the server reports 100, or 101 when an
            // update is demanded. The "mesaj" key is present only in the second case.
            d["versiune_server"] = VELATRO_BUILD_NUMBER + (sp.demandUpdate ? 1 : 0);
            if (sp.demandUpdate)
                d["mesaj"] = "Este disponibilă o versiune nouă, obligatorie.";
            return sample::ok(d);
        },
        true);
    p.handle(
        sec, QStringLiteral("download_update"),
        [](const fake::Request &, SamplePlatform &) {
            // The sample platform has no signed installer to offer.
            return fake::Reply::text("", 404, "application/octet-stream");
        },
        true);

    p.handle(sec, QStringLiteral("an_scolar"), [](const fake::Request &, SamplePlatform &sp) {
        json::object d;
        d["ani"] = sp.state.at("ani");
        return sample::ok(d);
    });
    p.handle(sec, QStringLiteral("clase"), [](const fake::Request &r, SamplePlatform &sp) {
        json::array out;
        // A missing or unreadable year turns into 0, which normally selects no class and gives an
        // empty list.
        const qint64 an = r.queryValue(QStringLiteral("id_an_scolar")).toLongLong();
        for (const json::value &c : sp.state.at("clase").as_array()) {
            // The class must hold its year id as a number in the fixture; to_number throws on a
            // string.
            if (c.as_object().at("id_an_scolar").to_number<qint64>() == an)
                out.push_back(c);
        }
        json::object d;
        d["clase"] = out;
        return sample::ok(d);
    });
    p.handle(sec, QStringLiteral("structuri"), [](const fake::Request &, SamplePlatform &sp) {
        json::object d;
        d["structuri"] = sp.state.at("structuri");
        return sample::ok(d);
    });
    p.handle(sec, QStringLiteral("niveluri"), [](const fake::Request &, SamplePlatform &sp) {
        json::object d;
        d["niveluri"] = sp.state.at("niveluri");
        return sample::ok(d);
    });
    p.handle(sec, QStringLiteral("elevi"), [](const fake::Request &r, SamplePlatform &sp) {
        json::object d;
        d["elevi"] = studentsOf(sp.state, r.queryValue(QStringLiteral("id_clasa_siiir")));
        return sample::ok(d);
    });
    p.handle(sec, QStringLiteral("sec_date_elev"), [](const fake::Request &r, SamplePlatform &sp) {
        const QString cnp = r.queryValue(QStringLiteral("cnp"));
        // The student is searched only in the class named by the request. A right CNP with the
        // wrong class therefore ends in the empty object below, still sent as a success.
        for (const json::value &e : studentsOf(sp.state, r.queryValue(QStringLiteral("id_clasa_siiir")))) {
            if (sample::text(e.as_object().if_contains("cnp")) == cnp)
                return sample::ok(dateDocumentElev(e.as_object(), r.queryValue(QStringLiteral("id_clasa_siiir"))));
        }
        return sample::ok(json::object());
    });
}

// Constructing this object passes install on under the name "session"; nothing else in the file
// refers to it.
SamplePlatform::Module reg("session", install);

} // namespace
