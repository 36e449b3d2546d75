// Every secretariat action over real HTTP against the server test double:
// one row per operation with the request it must put on the wire, then the
// reply forms per family and the special forms.
#include "core/net/api_actions_table.h"
#include "core/net/api_errors.h"
#include "core/net/api_service.h"
#include "core/services/cadre_api_service.h"
#include "fake_server.h"
#include "modules/administrare/administrare_api.h"
#include "modules/biblioteca/biblioteca_api.h"
#include "modules/burse/burse_api.h"
#include "modules/cantina/cantina_api.h"
#include "modules/condica/condica_api.h"
#include "modules/elev/elev_api_service.h"
#include "modules/foi_matricole/foi_matricole_api.h"
#include "modules/forum/forum_api_service.h"
#include "modules/portofoliu/portofoliu_api_service.h"
#include "modules/cataloage/cataloage_api.h"
#include "modules/rapoarte/rapoarte_api.h"
#include "modules/scim/scim_api.h"
#include "modules/secretariat/secretariat_api.h"
#include "modules/statistici/statistici_api.h"
#include "modules/teste/chestionare_api_service.h"
#include "modules/teste/satisfactie_api_service.h"
#include "test_env.h"

#include <QSet>
#include <QTest>
#include <functional>

namespace {
// The folder the secretariat scripts share, final slash included. requestLine() cuts it off, which
// lets a row say "api.php" or "burse/burse_api.php", and wire() checks that a request lies under
// it. The teacher's, the student's and the endpoint rows are compared with their full path
// instead.
const QString kBase = QStringLiteral("/cataloage/api/velatro3/");

// Builds an argument from literal JSON text. The parse result is used without a check, so the text
// must be valid and must hold an object; the same goes for arr() and an array.
json::object obj(const char *text) { return jr::parse(QByteArray(text))->as_object(); }
json::array arr(const char *text) { return jr::parse(QByteArray(text))->as_array(); }
// Stays optional because it fills the optional JSON arguments of Burse::bytes, where a missing
// value leaves the member out of the body.
std::optional<json::value> val(const char *text) { return jr::parse(QByteArray(text)); }

// The render() overloads turn each result type into text, so that one expected string can check an
// operation of any kind. They stand before show(), since a template looks up overloads for plain
// types such as qint64 and bool at its own place in the file.
QString render(const json::value &v) { return QString::fromUtf8(jr::serialize(v)); }
QString render(const json::array &v) { return render(json::value(v)); }
QString render(const json::object &v) { return render(json::value(v)); }
// Used for counts and ids: the row "admin write rows" expects "ok:3" for a reply with randuri 3.
QString render(qint64 v) { return QString::number(v); }
// Without an overload of its own a bool would convert to qint64 and print as 1 or 0, and "ok:true"
// could not be told from a count of one.
QString render(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }
QString render(const QString &v) { return v; }
// The bar keeps the elements apart, so "ok:Da|5" is a list of two texts.
QString render(const QStringList &v) { return v.join(u'|'); }
// The prefix marks raw bytes, which makes an empty download "ok:bytes:" differ from an empty text
// or a call without a result, both "ok:". Latin-1 maps each byte to one character, so no byte is
// lost in the comparison.
QString render(const QByteArray &v) { return QStringLiteral("bytes:") + QString::fromLatin1(v); }
// "none" tells an absent object from an empty one, which prints as "{}"; the grid rows of
// certLingCap3Get depend on it.
QString render(const std::optional<json::object> &v) { return v ? render(*v) : QStringLiteral("none"); }
// A download with its file name, for example "bytes:DOCX|Procedura_1.docx".
QString render(const std::pair<QByteArray, QString> &v) { return render(v.first) + u'|' + v.second; }
template<typename R>
QString render(const QList<R> &v)
{
    // Lists of records are compared by their length alone, so such a row shows that the list was
    // found and read, not what its records hold. A QStringList does not come here: the plain
    // overload wins over the template.
    return QStringLiteral("%1 records").arg(v.size());
}
QString render(const AbsenceSummary &v)
{
    // Prints the length of the list and the total separately, because the total is a value of the
    // reply: one absence with "total":3 gives "1 absences, total 3".
    return QStringLiteral("%1 absences, total %2").arg(v.absences.size()).arg(render(v.total));
}
// A student's details are reduced to the full name.
QString render(const DetaliiElev &v) { return QStringLiteral("elev ") + v.numeComplet(); }
// A forum topic is reduced to the number of its answers.
QString render(const ForumTemaDetaliu &v) { return QStringLiteral("tema, %1 raspunsuri").arg(v.raspunsuri.size()); }
// The new id and the message, as in "4|Tema creata", where the reply held no message and the text
// is the service's own.
QString render(const ForumTemaCreata &v) { return render(v.idTema) + u'|' + v.mesaj; }
QString render(const ForumRaspunsPostat &v) { return render(v.idRaspuns) + u'|' + v.mesaj; }

// Runs the call to its end: "ok:<result>", "fail:<message>", "exists:<message>"
// (the already-added refusal), "transport:<status>", "timeout" or "shape".
template<typename T>
QString show(QCoro::Task<T> &&task)
{
    try {
        // A task without a result has nothing to hand to render(). The choice is made at compile
        // time, because a call of render() with void would not compile. Such operations show as a
        // bare "ok:".
        if constexpr (std::is_void_v<T>) {
            await(std::move(task));
            return QStringLiteral("ok:");
        } else {
            return QStringLiteral("ok:") + render(await(std::move(task)));
        }
    } catch (const ApiAdaugaExista &e) {
        // Handlers are tried in order, and this one stands before the general refusal: the 409
        // rows of atestatAdauga must come out as "exists:" and not as "fail:".
        return QStringLiteral("exists:") + e.message();
    } catch (const ApiException &e) {
        return QStringLiteral("fail:") + e.message();
    } catch (const TransportError &e) {
        // A time-out while waiting for the reply is a transport error of its own kind and is
        // reported by name, since receiveTimeouts() must tell it from an error status such as
        // "transport:500".
        if (e.kind() == TransportError::Kind::ReceiveTimeout)
            return QStringLiteral("timeout");
        return QStringLiteral("transport:%1").arg(e.status());
    } catch (const ReplyShapeError &) {
        // The reply arrived but did not have the form the operation needs. An exception of another
        // type is not caught here and fails the test instead of becoming a result.
        return QStringLiteral("shape");
    }
}

using Call = std::function<QString(ApiService &)>;

// One secretariat request as it must leave the client. The part of the name before the slash finds
// the action, so "getRaportBytes/all" and "getRaportBytes/bare" are two checks of one operation.
// Bodies are compared byte by byte, so member order and number form count: a price of 2.5 must
// appear as 2.5E0, while an id stays 5.
struct Row {
    // Full names must be unique, because wire() gets just the name and searches for the row with
    // it.
    const char *name; // operation, "/variant"
    // Makes the module's API object on the service it is given, runs one operation with fixed
    // arguments and returns the text of show().
    Call call;
    QString request; // "METHOD script?query" (script relative to the secretariat folder)
    QByteArray body; // exact JSON body of a POST
    // Time-outs in seconds, compared with the milliseconds of the action row: 180 here asks for
    // 180000 there. With 0 the action must have 0 as well.
    int receiveS;
    // Kept apart from the receive time-out since the two differ for some operations: the diploma
    // PDFs wait 40 s for the reply and have 30 s to send.
    int sendS;
};

// The secretariat table, built once on first use and then shared by wire(), callOf() and
// everyOperationHasARow(). Variants of an operation pair filled arguments with empty ones, to pin
// what is left out: Cantina::facturi sends {} when nothing is given, but Cantina::eleviCauta sends
// "q":"" all the same. Their order matters to callOf(), which takes the first row when it gets an
// operation without a variant.
const std::vector<Row> &rows()
{
    // clang-format off
    static const std::vector<Row> all = {
    {"getRaportBytes/all", [](ApiService &a) { return show(a.getRaportBytes("pdf", 7, 4, 3, qint64(10), qint64(2), "situatie", QString("55"), QStringList{"12", "15"}, QString("1800101040017"), QString("m1"), true)); }, QStringLiteral(R"~(GET catalog_pdf.php?raport=situatie&format=pdf&id_unitate=3&id_an_scolar=7&id_judet=4&output=download&id_clasa_siiir=55&clase=12,15&cnp=1800101040017&momcor=m1&prag_corig=2&prag_abs=10&doar_bursieri=1)~"), QByteArray(R"~()~"), 300, 300},
    {"getRaportBytes/bare", [](ApiService &a) { return show(a.getRaportBytes("xlsx", 7, 4, 3, {}, {}, "r", QString(""), QStringList{}, QString(""), {}, false)); }, QStringLiteral(R"~(GET catalog_pdf.php?raport=r&format=xlsx&id_unitate=3&id_an_scolar=7&id_judet=4&output=download)~"), QByteArray(R"~()~"), 300, 300},
    {"Cataloage::catalogPdf/noformat", [](ApiService &a) { return show(Cataloage::Api(a).catalogPdf(QString(""), 7, "55", 4, 3)); }, QStringLiteral(R"~(GET catalog_pdf.php?id_clasa_siiir=55&id_unitate=3&id_an_scolar=7&id_judet=4&output=inline)~"), QByteArray(R"~()~"), 0, 0},
    {"Cataloage::catalogPdf/format", [](ApiService &a) { return show(Cataloage::Api(a).catalogPdf(QString("pdf"), 7, "55", 4, 3)); }, QStringLiteral(R"~(GET catalog_pdf.php?id_clasa_siiir=55&id_unitate=3&id_an_scolar=7&id_judet=4&output=inline&format=pdf)~"), QByteArray(R"~()~"), 0, 0},
    {"Cataloage::catalogPdfCheck", [](ApiService &a) { return show(Cataloage::Api(a).catalogPdfCheck(7, "55", 4, 3)); }, QStringLiteral(R"~(GET catalog_pdf_check.php?id_clasa_siiir=55&id_unitate=3&id_an_scolar=7&id_judet=4)~"), QByteArray(R"~()~"), 0, 0},
    {"Rapoarte::corigenteClase", [](ApiService &a) { return show(Rapoarte::Api(a).corigenteClase(7, 4, 3)); }, QStringLiteral(R"~(GET catalog_pdf.php?raport=corigente_clase&format=json&id_unitate=3&id_an_scolar=7&id_judet=4)~"), QByteArray(R"~()~"), 180, 0},
    {"Rapoarte::listaCadre", [](ApiService &a) { return show(Rapoarte::Api(a).listaCadre(7, 4, 3)); }, QStringLiteral(R"~(GET catalog_pdf.php?raport=lista_cadre&id_unitate=3&id_an_scolar=7&id_judet=4)~"), QByteArray(R"~()~"), 120, 0},
    {"Rapoarte::absenteScoala", [](ApiService &a) { return show(Rapoarte::Api(a).absenteScoala(QString("2026-09-01"), QString(""), 7, 4, 3)); }, QStringLiteral(R"~(GET catalog_pdf.php?raport=absente_scoala&format=json&id_unitate=3&id_an_scolar=7&id_judet=4&data_start=2026-09-01)~"), QByteArray(R"~()~"), 180, 0},
    {"Rapoarte::carnetMedii", [](ApiService &a) { return show(Rapoarte::Api(a).carnetMedii(7, "", 4, 3)); }, QStringLiteral(R"~(GET catalog_pdf.php?raport=carnet_medii&format=json&id_unitate=3&id_an_scolar=7&id_judet=4&id_clasa_siiir=)~"), QByteArray(R"~()~"), 180, 0},
    {"Rapoarte::carnetNote/empty", [](ApiService &a) { return show(Rapoarte::Api(a).carnetNote(7, QString(""), 4, 3)); }, QStringLiteral(R"~(GET catalog_pdf.php?raport=carnet_note&format=json&id_unitate=3&id_an_scolar=7&id_judet=4)~"), QByteArray(R"~()~"), 180, 0},
    {"Rapoarte::carnetNote/clasa", [](ApiService &a) { return show(Rapoarte::Api(a).carnetNote(7, QString("55"), 4, 3)); }, QStringLiteral(R"~(GET catalog_pdf.php?raport=carnet_note&format=json&id_unitate=3&id_an_scolar=7&id_judet=4&id_clasa_siiir=55)~"), QByteArray(R"~()~"), 180, 0},
    {"Secretariat::portofoliuCadreLista", [](ApiService &a) { return show(Secretariat::Api(a).portofoliuCadreLista("")); }, QStringLiteral(R"~(GET api.php?action=portofoliu_cadre_lista&q=&limit=200)~"), QByteArray(R"~()~"), 0, 0},
    {"Secretariat::portofoliuCadreDocs", [](ApiService &a) { return show(Secretariat::Api(a).portofoliuCadreDocs("1800101040017")); }, QStringLiteral(R"~(GET api.php?action=portofoliu_cadre_docs&cnp_cadru=1800101040017)~"), QByteArray(R"~()~"), 0, 0},
    {"Secretariat::portofoliuCadreZip", [](ApiService &a) { return show(Secretariat::Api(a).portofoliuCadreZip("1800101040017")); }, QStringLiteral(R"~(GET api.php?action=portofoliu_cadre_zip&cnp_cadru=1800101040017)~"), QByteArray(R"~()~"), 180, 0},
    {"Secretariat::portofoliuSecSearchElevi", [](ApiService &a) { return show(Secretariat::Api(a).portofoliuSecSearchElevi("ion")); }, QStringLiteral(R"~(GET api.php?action=portofoliu_sec_search_elevi&q=ion&limit=100)~"), QByteArray(R"~()~"), 0, 0},
    {"Secretariat::portofoliuSecDocsElev", [](ApiService &a) { return show(Secretariat::Api(a).portofoliuSecDocsElev("5090915040039")); }, QStringLiteral(R"~(GET api.php?action=portofoliu_sec_docs_elev&cnp_elev=5090915040039)~"), QByteArray(R"~()~"), 0, 0},
    {"Secretariat::portofoliuSecZipElev", [](ApiService &a) { return show(Secretariat::Api(a).portofoliuSecZipElev("5090915040039")); }, QStringLiteral(R"~(GET api.php?action=portofoliu_sec_zip_elev&cnp_elev=5090915040039)~"), QByteArray(R"~()~"), 180, 0},
    {"Administrare::clase", [](ApiService &a) { return show(Administrare::Api(a).clase(7)); }, QStringLiteral(R"~(GET api.php?action=admin_clase&id_an_scolar=7)~"), QByteArray(R"~()~"), 0, 0},
    {"Administrare::elevi", [](ApiService &a) { return show(Administrare::Api(a).elevi(7, 5)); }, QStringLiteral(R"~(GET api.php?action=admin_elevi&id_an_scolar=7&id_clasa=5)~"), QByteArray(R"~()~"), 0, 0},
    {"Administrare::motiveIesire", [](ApiService &a) { return show(Administrare::Api(a).motiveIesire()); }, QStringLiteral(R"~(GET api.php?action=admin_motive_iesire)~"), QByteArray(R"~()~"), 0, 0},
    {"Administrare::getSetari", [](ApiService &a) { return show(Administrare::Api(a).getSetari()); }, QStringLiteral(R"~(GET api.php?action=admin_get_setari)~"), QByteArray(R"~()~"), 0, 0},
    {"Administrare::elevGet", [](ApiService &a) { return show(Administrare::Api(a).elevGet(9)); }, QStringLiteral(R"~(GET api.php?action=admin_elev_get&id_elevi_siiir=9)~"), QByteArray(R"~()~"), 0, 0},
    {"Administrare::elevIntrare", [](ApiService &a) { return show(Administrare::Api(a).elevIntrare("5090915040039", "2026-09-15", 7, 5, "P", "m", "Pop", "Ana", "", "")); }, QStringLiteral(R"~(POST api.php?action=admin_elev_intrare)~"), QByteArray(R"~({"id_an_scolar":7,"id_clasa":5,"cnp":"5090915040039","nume":"Pop","initiala_tatalui":"P","prenume1":"Ana","prenume2":"","prenume3":"","data_intrarii":"2026-09-15","mentiuni":"m"})~"), 0, 0},
    {"Administrare::elevIesire", [](ApiService &a) { return show(Administrare::Api(a).elevIesire(9, 2, "2026-10-01", "")); }, QStringLiteral(R"~(POST api.php?action=admin_elev_iesire)~"), QByteArray(R"~({"id_elevi_siiir":9,"motivul_iesirii":2,"data_iesirii":"2026-10-01","mentiuni":""})~"), 0, 0},
    {"Administrare::elevDateSet", [](ApiService &a) { return show(Administrare::Api(a).elevDateSet("5090915040039", 9, "P", "Pop", "Ana", "Maria", "")); }, QStringLiteral(R"~(POST api.php?action=admin_elev_date_set)~"), QByteArray(R"~({"id_elevi_siiir":9,"cnp":"5090915040039","nume":"Pop","initiala_tatalui":"P","prenume1":"Ana","prenume2":"Maria","prenume3":""})~"), 0, 0},
    {"Administrare::blocatSet", [](ApiService &a) { return show(Administrare::Api(a).blocatSet(9, true, 7)); }, QStringLiteral(R"~(POST api.php?action=admin_blocat_set)~"), QByteArray(R"~({"id_elevi_siiir":9,"blocat":1,"id_an_scolar":7})~"), 0, 0},
    {"Administrare::blocatClasa", [](ApiService &a) { return show(Administrare::Api(a).blocatClasa(7, 5, false)); }, QStringLiteral(R"~(POST api.php?action=admin_blocat_clasa)~"), QByteArray(R"~({"id_an_scolar":7,"id_clasa":5,"blocat":0})~"), 0, 0},
    {"Administrare::contResetParola", [](ApiService &a) { return show(Administrare::Api(a).contResetParola(9)); }, QStringLiteral(R"~(POST api.php?action=admin_cont_reset_parola)~"), QByteArray(R"~({"id_elevi_siiir":9})~"), 0, 0},
    {"Administrare::contEmailSet", [](ApiService &a) { return show(Administrare::Api(a).contEmailSet(9, "a@b.ro")); }, QStringLiteral(R"~(POST api.php?action=admin_cont_email_set)~"), QByteArray(R"~({"id_elevi_siiir":9,"email":"a@b.ro"})~"), 0, 0},
    {"Administrare::setAbsentOricand", [](ApiService &a) { return show(Administrare::Api(a).setAbsentOricand(false)); }, QStringLiteral(R"~(POST api.php?action=admin_set_absent_oricand)~"), QByteArray(R"~({"valoare":0})~"), 0, 0},
    {"Biblioteca::titluri/all", [](ApiService &a) { return show(Biblioteca::Api(a).titluri("ion", QString("carte"))); }, QStringLiteral(R"~(GET api.php?action=biblio_titluri&q=ion&tip=carte)~"), QByteArray(R"~()~"), 0, 0},
    {"Biblioteca::titluri/empty", [](ApiService &a) { return show(Biblioteca::Api(a).titluri("", QString(""))); }, QStringLiteral(R"~(GET api.php?action=biblio_titluri)~"), QByteArray(R"~()~"), 0, 0},
    {"Biblioteca::titluGet", [](ApiService &a) { return show(Biblioteca::Api(a).titluGet(5)); }, QStringLiteral(R"~(GET api.php?action=biblio_titlu_get&id_titlu=5)~"), QByteArray(R"~()~"), 0, 0},
    {"Biblioteca::exemplarCauta", [](ApiService &a) { return show(Biblioteca::Api(a).exemplarCauta("")); }, QStringLiteral(R"~(GET api.php?action=biblio_exemplar_cauta&q=)~"), QByteArray(R"~()~"), 0, 0},
    {"Biblioteca::nextInventar", [](ApiService &a) { return show(Biblioteca::Api(a).nextInventar()); }, QStringLiteral(R"~(GET api.php?action=biblio_next_inventar)~"), QByteArray(R"~()~"), 0, 0},
    {"Biblioteca::czu/empty", [](ApiService &a) { return show(Biblioteca::Api(a).czu("")); }, QStringLiteral(R"~(GET api.php?action=biblio_czu)~"), QByteArray(R"~()~"), 0, 0},
    {"Biblioteca::czu/q", [](ApiService &a) { return show(Biblioteca::Api(a).czu("82")); }, QStringLiteral(R"~(GET api.php?action=biblio_czu&q=82)~"), QByteArray(R"~()~"), 0, 0},
    {"Biblioteca::exemplareEtichete/all", [](ApiService &a) { return show(Biblioteca::Api(a).exemplareEtichete(qint64(5), qint64(100), qint64(120))); }, QStringLiteral(R"~(GET api.php?action=biblio_exemplare_etichete&id_titlu=5&dela=100&pana_la=120)~"), QByteArray(R"~()~"), 0, 0},
    {"Biblioteca::exemplareEtichete/none", [](ApiService &a) { return show(Biblioteca::Api(a).exemplareEtichete(qint64(0), {}, {})); }, QStringLiteral(R"~(GET api.php?action=biblio_exemplare_etichete)~"), QByteArray(R"~()~"), 0, 0},
    {"Biblioteca::clienti", [](ApiService &a) { return show(Biblioteca::Api(a).clienti("", QString("elev"))); }, QStringLiteral(R"~(GET api.php?action=biblio_clienti&tip=elev)~"), QByteArray(R"~()~"), 0, 0},
    {"Biblioteca::rosterCauta", [](ApiService &a) { return show(Biblioteca::Api(a).rosterCauta("elev", "", 7)); }, QStringLiteral(R"~(GET api.php?action=biblio_roster_cauta&tip=elev&id_an_scolar=7)~"), QByteArray(R"~()~"), 0, 0},
    {"Biblioteca::imprumuturi/stare", [](ApiService &a) { return show(Biblioteca::Api(a).imprumuturi("activ", qint64(0), QString(""))); }, QStringLiteral(R"~(GET api.php?action=biblio_imprumuturi&stare=activ)~"), QByteArray(R"~()~"), 0, 0},
    {"Biblioteca::imprumuturi/client", [](ApiService &a) { return show(Biblioteca::Api(a).imprumuturi("", qint64(5), QString("ion"))); }, QStringLiteral(R"~(GET api.php?action=biblio_imprumuturi&id_client=5&q=ion)~"), QByteArray(R"~()~"), 0, 0},
    {"Biblioteca::rezervari", [](ApiService &a) { return show(Biblioteca::Api(a).rezervari("")); }, QStringLiteral(R"~(GET api.php?action=biblio_rezervari)~"), QByteArray(R"~()~"), 0, 0},
    {"Biblioteca::seturi", [](ApiService &a) { return show(Biblioteca::Api(a).seturi()); }, QStringLiteral(R"~(GET api.php?action=biblio_seturi)~"), QByteArray(R"~()~"), 0, 0},
    {"Biblioteca::setGet", [](ApiService &a) { return show(Biblioteca::Api(a).setGet(2)); }, QStringLiteral(R"~(GET api.php?action=biblio_set_get&id_set=2)~"), QByteArray(R"~()~"), 0, 0},
    {"Biblioteca::gestiuni", [](ApiService &a) { return show(Biblioteca::Api(a).gestiuni()); }, QStringLiteral(R"~(GET api.php?action=biblio_gestiuni)~"), QByteArray(R"~()~"), 0, 0},
    {"Biblioteca::locatii", [](ApiService &a) { return show(Biblioteca::Api(a).locatii()); }, QStringLiteral(R"~(GET api.php?action=biblio_locatii)~"), QByteArray(R"~()~"), 0, 0},
    {"Biblioteca::fisiere", [](ApiService &a) { return show(Biblioteca::Api(a).fisiere(5)); }, QStringLiteral(R"~(GET api.php?action=biblio_fisiere&id_titlu=5)~"), QByteArray(R"~()~"), 0, 0},
    {"Biblioteca::coduriAcces", [](ApiService &a) { return show(Biblioteca::Api(a).coduriAcces(8)); }, QStringLiteral(R"~(GET api.php?action=biblio_coduri_acces&id_fisier=8)~"), QByteArray(R"~()~"), 0, 0},
    {"Biblioteca::raport", [](ApiService &a) { return show(Biblioteca::Api(a).raport(obj(R"({"tip":"imprumuturi","de_la":"2026-09-01","an":2026})"))); }, QStringLiteral(R"~(GET api.php?action=biblio_raport&tip=imprumuturi&de_la=2026-09-01&an=2026)~"), QByteArray(R"~()~"), 0, 0},
    {"Biblioteca::setari", [](ApiService &a) { return show(Biblioteca::Api(a).setari()); }, QStringLiteral(R"~(GET api.php?action=biblio_setari)~"), QByteArray(R"~()~"), 0, 0},
    {"Biblioteca::titluSaveCheck", [](ApiService &a) { return show(Biblioteca::Api(a).titluSaveCheck(obj(R"({"titlu":"Ion","force":1})"))); }, QStringLiteral(R"~(POST api.php?action=biblio_titlu_save)~"), QByteArray(R"~({"titlu":"Ion","force":1})~"), 0, 0},
    {"Biblioteca::exemplarSave", [](ApiService &a) { return show(Biblioteca::Api(a).exemplarSave(obj(R"({"id_titlu":5,"inventar":100})"))); }, QStringLiteral(R"~(POST api.php?action=biblio_exemplar_save)~"), QByteArray(R"~({"id_titlu":5,"inventar":100})~"), 0, 0},
    {"Biblioteca::exemplarDel", [](ApiService &a) { return show(Biblioteca::Api(a).exemplarDel(5)); }, QStringLiteral(R"~(POST api.php?action=biblio_exemplar_del)~"), QByteArray(R"~({"id_exemplar":5})~"), 0, 0},
    {"Biblioteca::clientSave", [](ApiService &a) { return show(Biblioteca::Api(a).clientSave(obj(R"({"nume":"Pop","tip":"elev"})"))); }, QStringLiteral(R"~(POST api.php?action=biblio_client_save)~"), QByteArray(R"~({"nume":"Pop","tip":"elev"})~"), 0, 0},
    {"Biblioteca::clientInroleaza", [](ApiService &a) { return show(Biblioteca::Api(a).clientInroleaza("elev", "5090915040039", 7)); }, QStringLiteral(R"~(POST api.php?action=biblio_client_inroleaza)~"), QByteArray(R"~({"tip":"elev","cnp":"5090915040039","id_an_scolar":7})~"), 0, 0},
    {"Biblioteca::imprumutNou", [](ApiService &a) { return show(Biblioteca::Api(a).imprumutNou(5, 100)); }, QStringLiteral(R"~(POST api.php?action=biblio_imprumut_nou)~"), QByteArray(R"~({"id_client":5,"inventar":100})~"), 0, 0},
    {"Biblioteca::retur/none", [](ApiService &a) { return show(Biblioteca::Api(a).retur({}, {})); }, QStringLiteral(R"~(POST api.php?action=biblio_retur)~"), QByteArray(R"~({})~"), 0, 0},
    {"Biblioteca::retur/inventar", [](ApiService &a) { return show(Biblioteca::Api(a).retur({}, qint64(100))); }, QStringLiteral(R"~(POST api.php?action=biblio_retur)~"), QByteArray(R"~({"inventar":100})~"), 0, 0},
    {"Biblioteca::prelungire", [](ApiService &a) { return show(Biblioteca::Api(a).prelungire(6)); }, QStringLiteral(R"~(POST api.php?action=biblio_prelungire)~"), QByteArray(R"~({"id_imprumut":6})~"), 0, 0},
    {"Biblioteca::imprumutSterge", [](ApiService &a) { return show(Biblioteca::Api(a).imprumutSterge(6)); }, QStringLiteral(R"~(POST api.php?action=biblio_imprumut_sterge)~"), QByteArray(R"~({"id_imprumut":6})~"), 0, 0},
    {"Biblioteca::imprumutSet", [](ApiService &a) { return show(Biblioteca::Api(a).imprumutSet(2, 5)); }, QStringLiteral(R"~(POST api.php?action=biblio_imprumut_set)~"), QByteArray(R"~({"id_set":2,"id_client":5})~"), 0, 0},
    {"Biblioteca::setSave", [](ApiService &a) { return show(Biblioteca::Api(a).setSave(obj(R"({"denumire":"S","titluri":[1,2]})"))); }, QStringLiteral(R"~(POST api.php?action=biblio_set_save)~"), QByteArray(R"~({"denumire":"S","titluri":[1,2]})~"), 0, 0},
    {"Biblioteca::setDel", [](ApiService &a) { return show(Biblioteca::Api(a).setDel(2)); }, QStringLiteral(R"~(POST api.php?action=biblio_set_del)~"), QByteArray(R"~({"id_set":2})~"), 0, 0},
    {"Biblioteca::rezervareNou", [](ApiService &a) { return show(Biblioteca::Api(a).rezervareNou(5, 6)); }, QStringLiteral(R"~(POST api.php?action=biblio_rezervare_nou)~"), QByteArray(R"~({"id_client":5,"id_titlu":6})~"), 0, 0},
    {"Biblioteca::rezervareOnoreaza", [](ApiService &a) { return show(Biblioteca::Api(a).rezervareOnoreaza(3)); }, QStringLiteral(R"~(POST api.php?action=biblio_rezervare_onoreaza)~"), QByteArray(R"~({"id_rezervare":3})~"), 0, 0},
    {"Biblioteca::rezervareAnuleaza", [](ApiService &a) { return show(Biblioteca::Api(a).rezervareAnuleaza(3)); }, QStringLiteral(R"~(POST api.php?action=biblio_rezervare_anuleaza)~"), QByteArray(R"~({"id_rezervare":3})~"), 0, 0},
    {"Biblioteca::gestiuneSave", [](ApiService &a) { return show(Biblioteca::Api(a).gestiuneSave(obj(R"({"denumire":"G"})"))); }, QStringLiteral(R"~(POST api.php?action=biblio_gestiune_save)~"), QByteArray(R"~({"denumire":"G"})~"), 0, 0},
    {"Biblioteca::gestiuneDel", [](ApiService &a) { return show(Biblioteca::Api(a).gestiuneDel(4)); }, QStringLiteral(R"~(POST api.php?action=biblio_gestiune_del)~"), QByteArray(R"~({"id_gestiune":4})~"), 0, 0},
    {"Biblioteca::locatieSave", [](ApiService &a) { return show(Biblioteca::Api(a).locatieSave(obj(R"({"denumire":"Raft 1"})"))); }, QStringLiteral(R"~(POST api.php?action=biblio_locatie_save)~"), QByteArray(R"~({"denumire":"Raft 1"})~"), 0, 0},
    {"Biblioteca::locatieDel", [](ApiService &a) { return show(Biblioteca::Api(a).locatieDel(4)); }, QStringLiteral(R"~(POST api.php?action=biblio_locatie_del)~"), QByteArray(R"~({"id_locatie":4})~"), 0, 0},
    {"Biblioteca::fisierDel", [](ApiService &a) { return show(Biblioteca::Api(a).fisierDel(8)); }, QStringLiteral(R"~(POST api.php?action=biblio_fisier_del)~"), QByteArray(R"~({"id_fisier":8})~"), 0, 0},
    {"Biblioteca::codAccesNou", [](ApiService &a) { return show(Biblioteca::Api(a).codAccesNou(8, {}, qint64(3), 30)); }, QStringLiteral(R"~(POST api.php?action=biblio_cod_acces_nou)~"), QByteArray(R"~({"id_fisier":8,"zile_valabil":30,"max_accesari":3})~"), 0, 0},
    {"Biblioteca::codAccesNou/all", [](ApiService &a) { return show(Biblioteca::Api(a).codAccesNou(8, qint64(45), qint64(3), 30)); }, QStringLiteral(R"~(POST api.php?action=biblio_cod_acces_nou)~"), QByteArray(R"~({"id_fisier":8,"zile_valabil":30,"durata_min":45,"max_accesari":3})~"), 0, 0},
    {"Biblioteca::codAccesRevoke", [](ApiService &a) { return show(Biblioteca::Api(a).codAccesRevoke(2)); }, QStringLiteral(R"~(POST api.php?action=biblio_cod_acces_revoke)~"), QByteArray(R"~({"id_cod":2})~"), 0, 0},
    {"Biblioteca::setariSet", [](ApiService &a) { return show(Biblioteca::Api(a).setariSet(obj(R"({"zile_imprumut":14})"))); }, QStringLiteral(R"~(POST api.php?action=biblio_setari_set)~"), QByteArray(R"~({"zile_imprumut":14})~"), 0, 0},
    {"Cantina::facturi/empty", [](ApiService &a) { return show(Cantina::Api(a).facturi("", {}, QString(""), {}, false)); }, QStringLiteral(R"~(POST api.php?action=cantina_facturi)~"), QByteArray(R"~({})~"), 0, 0},
    {"Cantina::facturi/all", [](ApiService &a) { return show(Cantina::Api(a).facturi("emisa", QString("2026-09-01"), QString("2026-09-30"), QString("x"), true)); }, QStringLiteral(R"~(POST api.php?action=cantina_facturi)~"), QByteArray(R"~({"stare":"emisa","de_la":"2026-09-01","pana_la":"2026-09-30","q":"x","doar_neincasate":true})~"), 0, 0},
    {"Cantina::facturaGet", [](ApiService &a) { return show(Cantina::Api(a).facturaGet(5)); }, QStringLiteral(R"~(POST api.php?action=cantina_factura_get)~"), QByteArray(R"~({"id_factura":5})~"), 0, 0},
    {"Cantina::facturaSave", [](ApiService &a) { return show(Cantina::Api(a).facturaSave(obj(R"({"id_factura":0,"serie":"A","linii":[{"cantitate":2}]})"))); }, QStringLiteral(R"~(POST api.php?action=cantina_factura_save)~"), QByteArray(R"~({"id_factura":0,"serie":"A","linii":[{"cantitate":2}]})~"), 0, 0},
    {"Cantina::facturaSterge", [](ApiService &a) { return show(Cantina::Api(a).facturaSterge(5)); }, QStringLiteral(R"~(POST api.php?action=cantina_factura_sterge)~"), QByteArray(R"~({"id_factura":5})~"), 0, 0},
    {"Cantina::facturaStorno", [](ApiService &a) { return show(Cantina::Api(a).facturaStorno(5)); }, QStringLiteral(R"~(POST api.php?action=cantina_factura_storno)~"), QByteArray(R"~({"id_factura":5})~"), 0, 0},
    {"Cantina::facturaXml", [](ApiService &a) { return show(Cantina::Api(a).facturaXml(5)); }, QStringLiteral(R"~(POST api.php?action=cantina_factura_xml)~"), QByteArray(R"~({"id_factura":5})~"), 0, 0},
    {"Cantina::clienti/none", [](ApiService &a) { return show(Cantina::Api(a).clienti({}, QString(""))); }, QStringLiteral(R"~(POST api.php?action=cantina_clienti)~"), QByteArray(R"~({})~"), 0, 0},
    {"Cantina::clienti/all", [](ApiService &a) { return show(Cantina::Api(a).clienti(QString("ion"), QString("pf"))); }, QStringLiteral(R"~(POST api.php?action=cantina_clienti)~"), QByteArray(R"~({"q":"ion","tip":"pf"})~"), 0, 0},
    {"Cantina::clientGet", [](ApiService &a) { return show(Cantina::Api(a).clientGet(5)); }, QStringLiteral(R"~(POST api.php?action=cantina_client_get)~"), QByteArray(R"~({"id_client":5})~"), 0, 0},
    {"Cantina::clientSave", [](ApiService &a) { return show(Cantina::Api(a).clientSave(obj(R"({"tip":"pf","nume":"Pop"})"))); }, QStringLiteral(R"~(POST api.php?action=cantina_client_save)~"), QByteArray(R"~({"tip":"pf","nume":"Pop"})~"), 0, 0},
    {"Cantina::clientDel", [](ApiService &a) { return show(Cantina::Api(a).clientDel(5)); }, QStringLiteral(R"~(POST api.php?action=cantina_client_del)~"), QByteArray(R"~({"id_client":5})~"), 0, 0},
    {"Cantina::eleviCauta", [](ApiService &a) { return show(Cantina::Api(a).eleviCauta("")); }, QStringLiteral(R"~(POST api.php?action=cantina_elevi_cauta)~"), QByteArray(R"~({"q":""})~"), 0, 0},
    {"Cantina::incasari", [](ApiService &a) { return show(Cantina::Api(a).incasari("numerar", QString(""), QString("2026-09-30"))); }, QStringLiteral(R"~(POST api.php?action=cantina_incasari)~"), QByteArray(R"~({"canal":"numerar","pana_la":"2026-09-30"})~"), 0, 0},
    {"Cantina::incasareSave", [](ApiService &a) { return show(Cantina::Api(a).incasareSave(obj(R"({"suma":10,"canal":"numerar"})"))); }, QStringLiteral(R"~(POST api.php?action=cantina_incasare_save)~"), QByteArray(R"~({"suma":10,"canal":"numerar"})~"), 0, 0},
    {"Cantina::incasareSterge", [](ApiService &a) { return show(Cantina::Api(a).incasareSterge(6)); }, QStringLiteral(R"~(POST api.php?action=cantina_incasare_sterge)~"), QByteArray(R"~({"id_incasare":6})~"), 0, 0},
    {"Cantina::registruCasa", [](ApiService &a) { return show(Cantina::Api(a).registruCasa("", "2026-09-30")); }, QStringLiteral(R"~(POST api.php?action=cantina_registru_casa)~"), QByteArray(R"~({"pana_la":"2026-09-30"})~"), 0, 0},
    {"Cantina::casaPlataSave", [](ApiService &a) { return show(Cantina::Api(a).casaPlataSave(obj(R"({"suma":5,"descriere":"x"})"))); }, QStringLiteral(R"~(POST api.php?action=cantina_casa_plata_save)~"), QByteArray(R"~({"suma":5,"descriere":"x"})~"), 0, 0},
    {"Cantina::meniuri", [](ApiService &a) { return show(Cantina::Api(a).meniuri(QString("2026-09-01"), {})); }, QStringLiteral(R"~(POST api.php?action=cantina_meniuri)~"), QByteArray(R"~({"de_la":"2026-09-01"})~"), 0, 0},
    {"Cantina::meniuGet", [](ApiService &a) { return show(Cantina::Api(a).meniuGet(3)); }, QStringLiteral(R"~(POST api.php?action=cantina_meniu_get)~"), QByteArray(R"~({"id_meniu":3})~"), 0, 0},
    {"Cantina::meniuSave", [](ApiService &a) { return show(Cantina::Api(a).meniuSave(obj(R"({"titlu":"Luni","componente":[1,2]})"))); }, QStringLiteral(R"~(POST api.php?action=cantina_meniu_save)~"), QByteArray(R"~({"titlu":"Luni","componente":[1,2]})~"), 0, 0},
    {"Cantina::meniuSterge", [](ApiService &a) { return show(Cantina::Api(a).meniuSterge(3)); }, QStringLiteral(R"~(POST api.php?action=cantina_meniu_sterge)~"), QByteArray(R"~({"id_meniu":3})~"), 0, 0},
    {"Cantina::meniuAct", [](ApiService &a) { return show(Cantina::Api(a).meniuAct(3)); }, QStringLiteral(R"~(POST api.php?action=cantina_meniu_act)~"), QByteArray(R"~({"id_meniu":3})~"), 0, 0},
    {"Cantina::componente", [](ApiService &a) { return show(Cantina::Api(a).componente()); }, QStringLiteral(R"~(POST api.php?action=cantina_componente)~"), QByteArray(R"~({})~"), 0, 0},
    {"Cantina::componentaSave", [](ApiService &a) { return show(Cantina::Api(a).componentaSave(obj(R"({"denumire":"Supa","um":"l"})"))); }, QStringLiteral(R"~(POST api.php?action=cantina_componenta_save)~"), QByteArray(R"~({"denumire":"Supa","um":"l"})~"), 0, 0},
    {"Cantina::componentaPreturi", [](ApiService &a) { return show(Cantina::Api(a).componentaPreturi(4)); }, QStringLiteral(R"~(POST api.php?action=cantina_componenta_preturi)~"), QByteArray(R"~({"id_componenta":4})~"), 0, 0},
    {"Cantina::componentaPretSave", [](ApiService &a) { return show(Cantina::Api(a).componentaPretSave(obj(R"({"id_componenta":4,"pret":2.5,"data_aplicare":"2026-09-01"})"))); }, QStringLiteral(R"~(POST api.php?action=cantina_componenta_pret_save)~"), QByteArray(R"~({"id_componenta":4,"pret":2.5E0,"data_aplicare":"2026-09-01"})~"), 0, 0},
    {"Cantina::componentaPretSterge", [](ApiService &a) { return show(Cantina::Api(a).componentaPretSterge(7)); }, QStringLiteral(R"~(POST api.php?action=cantina_componenta_pret_sterge)~"), QByteArray(R"~({"id_cpret":7})~"), 0, 0},
    {"Cantina::produse/empty", [](ApiService &a) { return show(Cantina::Api(a).produse("")); }, QStringLiteral(R"~(POST api.php?action=cantina_produse)~"), QByteArray(R"~({})~"), 0, 0},
    {"Cantina::produse/q", [](ApiService &a) { return show(Cantina::Api(a).produse("paine")); }, QStringLiteral(R"~(POST api.php?action=cantina_produse)~"), QByteArray(R"~({"q":"paine"})~"), 0, 0},
    {"Cantina::produsSave", [](ApiService &a) { return show(Cantina::Api(a).produsSave(obj(R"({"denumire":"Paine","cota_tva":9})"))); }, QStringLiteral(R"~(POST api.php?action=cantina_produs_save)~"), QByteArray(R"~({"denumire":"Paine","cota_tva":9})~"), 0, 0},
    {"Cantina::produsSterge", [](ApiService &a) { return show(Cantina::Api(a).produsSterge(2)); }, QStringLiteral(R"~(POST api.php?action=cantina_produs_sterge)~"), QByteArray(R"~({"id_produs":2})~"), 0, 0},
    {"Cantina::serii", [](ApiService &a) { return show(Cantina::Api(a).serii()); }, QStringLiteral(R"~(POST api.php?action=cantina_serii)~"), QByteArray(R"~({})~"), 0, 0},
    {"Cantina::serieSave", [](ApiService &a) { return show(Cantina::Api(a).serieSave(obj(R"({"serie":"A","next_nr":1})"))); }, QStringLiteral(R"~(POST api.php?action=cantina_serie_save)~"), QByteArray(R"~({"serie":"A","next_nr":1})~"), 0, 0},
    {"Cantina::banci", [](ApiService &a) { return show(Cantina::Api(a).banci()); }, QStringLiteral(R"~(POST api.php?action=cantina_banci)~"), QByteArray(R"~({})~"), 0, 0},
    {"Cantina::bancaCerere", [](ApiService &a) { return show(Cantina::Api(a).bancaCerere("BT")); }, QStringLiteral(R"~(POST api.php?action=cantina_banca_cerere)~"), QByteArray(R"~({"banca":"BT"})~"), 0, 0},
    {"Cantina::antet", [](ApiService &a) { return show(Cantina::Api(a).antet()); }, QStringLiteral(R"~(POST api.php?action=cantina_antet)~"), QByteArray(R"~({})~"), 0, 0},
    {"Cantina::setari", [](ApiService &a) { return show(Cantina::Api(a).setari()); }, QStringLiteral(R"~(POST api.php?action=cantina_setari)~"), QByteArray(R"~({})~"), 0, 0},
    {"Cantina::setariSet", [](ApiService &a) { return show(Cantina::Api(a).setariSet(obj(R"({"tva_implicit":9})"))); }, QStringLiteral(R"~(POST api.php?action=cantina_setari_set)~"), QByteArray(R"~({"tva_implicit":9})~"), 0, 0},
    {"Cantina::raportClientiElevi/zero", [](ApiService &a) { return show(Cantina::Api(a).raportClientiElevi(qint64(0))); }, QStringLiteral(R"~(POST api.php?action=cantina_raport_clienti_elevi)~"), QByteArray(R"~({})~"), 0, 0},
    {"Cantina::raportClientiElevi/id", [](ApiService &a) { return show(Cantina::Api(a).raportClientiElevi(qint64(5))); }, QStringLiteral(R"~(POST api.php?action=cantina_raport_clienti_elevi)~"), QByteArray(R"~({"id_client":5})~"), 0, 0},
    {"Cantina::propunere", [](ApiService &a) { return show(Cantina::Api(a).propunere("Idee", "Text")); }, QStringLiteral(R"~(POST api.php?action=cantina_propunere)~"), QByteArray(R"~({"subiect":"Idee","mesaj":"Text"})~"), 0, 0},
    {"FoiMatricole::lista/all", [](ApiService &a) { return show(FoiMatricole::Api(a).lista("gim", 2, QString("ion"), QString("x"))); }, QStringLiteral(R"~(GET api.php?action=fm_lista&nivel=gim&page=2&per_page=50&q=ion&tip=x)~"), QByteArray(R"~()~"), 0, 0},
    {"FoiMatricole::lista/bare", [](ApiService &a) { return show(FoiMatricole::Api(a).lista("gim", 1, QString(""), {})); }, QStringLiteral(R"~(GET api.php?action=fm_lista&nivel=gim&page=1&per_page=50)~"), QByteArray(R"~()~"), 0, 0},
    {"FoiMatricole::listaCombinata", [](ApiService &a) { return show(FoiMatricole::Api(a).listaCombinata(1, {}, QString("t"))); }, QStringLiteral(R"~(GET api.php?action=fm_lista_combinata&page=1&per_page=50&tip=t)~"), QByteArray(R"~()~"), 0, 0},
    {"FoiMatricole::obtine", [](ApiService &a) { return show(FoiMatricole::Api(a).obtine(12, "lic")); }, QStringLiteral(R"~(GET api.php?action=fm_obtine&id=12&nivel=lic)~"), QByteArray(R"~()~"), 0, 0},
    {"FoiMatricole::obtineCombinat", [](ApiService &a) { return show(FoiMatricole::Api(a).obtineCombinat(5090915040039)); }, QStringLiteral(R"~(GET api.php?action=fm_obtine_combinat&cnp=5090915040039)~"), QByteArray(R"~()~"), 0, 0},
    {"FoiMatricole::cautaElev", [](ApiService &a) { return show(FoiMatricole::Api(a).cautaElev("pop")); }, QStringLiteral(R"~(GET api.php?action=fm_cauta_elev&q=pop)~"), QByteArray(R"~()~"), 0, 0},
    {"FoiMatricole::bruteData", [](ApiService &a) { return show(FoiMatricole::Api(a).bruteData(5090915040039)); }, QStringLiteral(R"~(GET api.php?action=fm_brute_data&cnp=5090915040039)~"), QByteArray(R"~()~"), 0, 0},
    {"fmDateSuplimentareGet", [](ApiService &a) { return show(a.fmDateSuplimentareGet()); }, QStringLiteral(R"~(GET api.php?action=fm_date_suplimentare_get)~"), QByteArray(R"~()~"), 0, 0},
    {"FoiMatricole::templateLista/none", [](ApiService &a) { return show(FoiMatricole::Api(a).templateLista({})); }, QStringLiteral(R"~(GET api.php?action=fm_template_lista)~"), QByteArray(R"~()~"), 0, 0},
    {"FoiMatricole::templateLista/empty", [](ApiService &a) { return show(FoiMatricole::Api(a).templateLista(QString(""))); }, QStringLiteral(R"~(GET api.php?action=fm_template_lista&nivel=)~"), QByteArray(R"~()~"), 0, 0},
    {"FoiMatricole::templateObtine", [](ApiService &a) { return show(FoiMatricole::Api(a).templateObtine(3)); }, QStringLiteral(R"~(GET api.php?action=fm_template_obtine&id_template=3)~"), QByteArray(R"~()~"), 0, 0},
    {"FoiMatricole::bazaLista", [](ApiService &a) { return show(FoiMatricole::Api(a).bazaLista(1, QString("ion"))); }, QStringLiteral(R"~(GET api.php?action=fm_baza_lista&page=1&per_page=100&q=ion)~"), QByteArray(R"~()~"), 0, 0},
    {"FoiMatricole::bazaCauta", [](ApiService &a) { return show(FoiMatricole::Api(a).bazaCauta("ion")); }, QStringLiteral(R"~(GET api.php?action=fm_baza_cauta&q=ion)~"), QByteArray(R"~()~"), 0, 0},
    {"FoiMatricole::insertBrut", [](ApiService &a) { return show(FoiMatricole::Api(a).insertBrut(arr(R"([{"d":1}])"), obj(R"({"nume":"Pop"})"), "gim", arr(R"([{"p":1}])"))); }, QStringLiteral(R"~(POST api.php?action=fm_insert_brut)~"), QByteArray(R"~({"nivel":"gim","master":{"nume":"Pop"},"pag1":[{"p":1}],"discipline":[{"d":1}]})~"), 0, 0},
    {"FoiMatricole::actualizeazaMaster", [](ApiService &a) { return show(FoiMatricole::Api(a).actualizeazaMaster(obj(R"({"nume":"Pop","id":99})"), 12, "gim")); }, QStringLiteral(R"~(POST api.php?action=fm_actualizeaza_master)~"), QByteArray(R"~({"id":99,"nivel":"gim","nume":"Pop"})~"), 0, 0},
    {"FoiMatricole::actualizeazaPag1", [](ApiService &a) { return show(FoiMatricole::Api(a).actualizeazaPag1(5090915040039, "gim", arr(R"([{"a":1}])"), arr("[3,4]"))); }, QStringLiteral(R"~(POST api.php?action=fm_actualizeaza_pag1)~"), QByteArray(R"~({"nivel":"gim","cnp":5090915040039,"randuri":[{"a":1}],"sterge_ids":[3,4]})~"), 0, 0},
    {"FoiMatricole::actualizeazaDiscipline", [](ApiService &a) { return show(FoiMatricole::Api(a).actualizeazaDiscipline(5090915040039, "lic", arr("[]"), arr("[7]"))); }, QStringLiteral(R"~(POST api.php?action=fm_actualizeaza_discipline)~"), QByteArray(R"~({"nivel":"lic","cnp":5090915040039,"randuri":[],"sterge_ids":[7]})~"), 0, 0},
    {"FoiMatricole::sterge", [](ApiService &a) { return show(FoiMatricole::Api(a).sterge(12, "gim")); }, QStringLiteral(R"~(POST api.php?action=fm_sterge)~"), QByteArray(R"~({"id":12,"nivel":"gim"})~"), 0, 0},
    {"fmDateSuplimentareSave", [](ApiService &a) { return show(a.fmDateSuplimentareSave("A", "C", "D", "M", "S")); }, QStringLiteral(R"~(POST api.php?action=fm_date_suplimentare_save)~"), QByteArray(R"~({"director":"D","secretar":"S","antet":"A","minister":"M","cif":"C"})~"), 0, 0},
    {"FoiMatricole::templateSalveaza", [](ApiService &a) { return show(FoiMatricole::Api(a).templateSalveaza(obj(R"({"id_template":0,"nume":"T","discipline":["Matematică"]})"))); }, QStringLiteral(R"~(POST api.php?action=fm_template_salveaza)~"), QByteArray(R"~({"id_template":0,"nume":"T","discipline":["Matematică"]})~"), 0, 0},
    {"FoiMatricole::templateSterge", [](ApiService &a) { return show(FoiMatricole::Api(a).templateSterge(3)); }, QStringLiteral(R"~(POST api.php?action=fm_template_sterge)~"), QByteArray(R"~({"id_template":3})~"), 0, 0},
    {"FoiMatricole::bazaCreeaza", [](ApiService &a) { return show(FoiMatricole::Api(a).bazaCreeaza(obj(R"({"cnp":"5090915040039","nume":"Pop"})"))); }, QStringLiteral(R"~(POST api.php?action=fm_baza_creeaza)~"), QByteArray(R"~({"cnp":"5090915040039","nume":"Pop"})~"), 0, 0},
    {"FoiMatricole::bazaEditeaza", [](ApiService &a) { return show(FoiMatricole::Api(a).bazaEditeaza(obj(R"({"id_baza":2,"nume":"Pop"})"))); }, QStringLiteral(R"~(POST api.php?action=fm_baza_editeaza)~"), QByteArray(R"~({"id_baza":2,"nume":"Pop"})~"), 0, 0},
    {"FoiMatricole::bazaSterge", [](ApiService &a) { return show(FoiMatricole::Api(a).bazaSterge(2)); }, QStringLiteral(R"~(POST api.php?action=fm_baza_sterge)~"), QByteArray(R"~({"id_baza":2})~"), 0, 0},
    {"FoiMatricole::bazaImport", [](ApiService &a) { return show(FoiMatricole::Api(a).bazaImport(arr(R"([{"cnp":"1"}])"))); }, QStringLiteral(R"~(POST api.php?action=fm_baza_import)~"), QByteArray(R"~({"elevi":[{"cnp":"1"}]})~"), 0, 0},
    {"FoiMatricole::registruElevi", [](ApiService &a) { return show(FoiMatricole::Api(a).registruElevi(7, 4, 3)); }, QStringLiteral(R"~(GET catalog_pdf.php?raport=registru_elevi&format=json&id_unitate=3&id_an_scolar=7&id_judet=4)~"), QByteArray(R"~()~"), 180, 0},
    {"Burse::get/all", [](ApiService &a) { return show(Burse::Api(a).get("lista", qint64(3), qint64(4), qint64(2), qint64(0), QString(""), QString("2026-10-31"), QString(""), qint64(0))); }, QStringLiteral(R"~(GET burse/burse_api.php?action=lista&judet=vs&id_unitate=3&id_judet=4&id_anul=2&data_stop=2026-10-31)~"), QByteArray(R"~()~"), 120, 0},
    {"Burse::get/bare", [](ApiService &a) { return show(Burse::Api(a).get("ani")); }, QStringLiteral(R"~(GET burse/burse_api.php?action=ani&judet=vs)~"), QByteArray(R"~()~"), 120, 0},
    {"Burse::get/luna", [](ApiService &a) { return show(Burse::Api(a).get("elev_detalii", {}, {}, {}, qint64(11), {}, {}, QString("5090915040039"), qint64(8))); }, QStringLiteral(R"~(GET burse/burse_api.php?action=elev_detalii&judet=vs&id_luna_anul=11&cnp=5090915040039&id_elev_bursier=8)~"), QByteArray(R"~()~"), 120, 0},
    {"Burse::post", [](ApiService &a) { return show(Burse::Api(a).post("acorda", obj(R"({"id_elev_bursier":8,"judet":"xx"})"))); }, QStringLiteral(R"~(POST burse/burse_api.php)~"), QByteArray(R"~({"action":"acorda","judet":"xx","id_elev_bursier":8})~"), 180, 0},
    {"Burse::elevUpdate", [](ApiService &a) { return show(Burse::Api(a).elevUpdate(obj(R"({"iban":"RO1"})"), 8, 4, 3)); }, QStringLiteral(R"~(POST burse/burse_api.php)~"), QByteArray(R"~({"action":"elev_update","judet":"vs","id_unitate":3,"id_judet":4,"id_elev_bursier":8,"iban":"RO1"})~"), 120, 0},
    {"Burse::bytes", [](ApiService &a) { return show(Burse::Api(a).bytes("pdf", 2, 4, 3, "stat_plata", qint64(11), QString(""), {}, val("[1]"), {}, val(R"([{"a":1}])"))); }, QStringLiteral(R"~(POST burse/burse_pdf.php)~"), QByteArray(R"~({"raport":"stat_plata","format":"pdf","output":"download","judet":"vs","id_unitate":3,"id_judet":4,"id_anul":2,"id_luna_anul":11,"elevi":[1],"stat":[{"a":1}]})~"), 300, 300},
    {"Burse::xmlBytes", [](ApiService &a) { return show(Burse::Api(a).xmlBytes(2, 4, 3, 11)); }, QStringLiteral(R"~(GET burse/burse_xml.php?judet=vs&id_unitate=3&id_judet=4&id_anul=2&id_luna_anul=11)~"), QByteArray(R"~()~"), 120, 0},
    {"diplomeLista/none", [](ApiService &a) { return show(a.diplomeLista(7, QString(""))); }, QStringLiteral(R"~(GET diplome/diplome_api.php?action=lista&id_an_scolar=7)~"), QByteArray(R"~()~"), 0, 0},
    {"diplomeLista/sesiune", [](ApiService &a) { return show(a.diplomeLista(7, QString("iunie"))); }, QStringLiteral(R"~(GET diplome/diplome_api.php?action=lista&id_an_scolar=7&sesiunea=iunie)~"), QByteArray(R"~()~"), 0, 0},
    {"diplomeListaVerificata", [](ApiService &a) { return show(a.diplomeListaVerificata(7, QString("iunie"))); }, QStringLiteral(R"~(GET diplome/diplome_api.php?action=lista&id_an_scolar=7&sesiunea=iunie)~"), QByteArray(R"~()~"), 0, 0},
    {"diplomeImport", [](ApiService &a) { return show(a.diplomeImport("QUJD", 7, "iunie")); }, QStringLiteral(R"~(POST diplome/diplome_api.php?action=import)~"), QByteArray(R"~({"id_an_scolar":7,"sesiunea":"iunie","fisier_base64":"QUJD"})~"), 120, 120},
    {"diplomeTemplateGet", [](ApiService &a) { return show(a.diplomeTemplateGet(7)); }, QStringLiteral(R"~(GET diplome/diplome_api.php?action=template_get&id_an_scolar=7)~"), QByteArray(R"~()~"), 0, 0},
    {"diplomeTemplateSet", [](ApiService &a) { return show(a.diplomeTemplateSet(7, obj(R"({"cif":"1","loc_centru":""})"))); }, QStringLiteral(R"~(POST diplome/diplome_api.php?action=template_set)~"), QByteArray(R"~({"id_an_scolar":7,"date":{"cif":"1","loc_centru":""}})~"), 0, 0},
    {"diplomeUpdate", [](ApiService &a) { return show(a.diplomeUpdate(obj(R"({"id":5,"nume":"Pop"})"))); }, QStringLiteral(R"~(POST diplome/diplome_api.php?action=update)~"), QByteArray(R"~({"id":5,"nume":"Pop"})~"), 0, 0},
    {"diplomeCampuriDiploma", [](ApiService &a) { return show(a.diplomeCampuriDiploma(5)); }, QStringLiteral(R"~(GET diplome/diplome_api.php?action=campuri_diploma&id=5)~"), QByteArray(R"~()~"), 0, 0},
    {"diplomeSterge", [](ApiService &a) { return show(a.diplomeSterge(5)); }, QStringLiteral(R"~(POST diplome/diplome_api.php?action=sterge)~"), QByteArray(R"~({"id":5})~"), 0, 0},
    {"diplomeLayoutGet", [](ApiService &a) { return show(a.diplomeLayoutGet(2)); }, QStringLiteral(R"~(GET diplome/diplome_api.php?action=layout_get&fata=2)~"), QByteArray(R"~()~"), 0, 0},
    {"diplomeLayoutGetVerificat", [](ApiService &a) { return show(a.diplomeLayoutGetVerificat(1)); }, QStringLiteral(R"~(GET diplome/diplome_api.php?action=layout_get&fata=1)~"), QByteArray(R"~()~"), 0, 0},
    {"diplomeLayoutSave", [](ApiService &a) { return show(a.diplomeLayoutSave(1, arr(R"([{"camp":"nume","eticheta":"Nume","tip":"boxes","xl":15,"yl":"20.5","size":10,"bold":true,"italic":1,"maxw":null,"pitch":"x","wrap":1.9}])"))); }, QStringLiteral(R"~(POST diplome/diplome_api.php?action=layout_save)~"), QByteArray(R"~({"fata":1,"campuri":[{"camp":"nume","xl":1.5E1,"yl":2.05E1,"size":1E1,"bold":0,"italic":1,"maxw":0E0,"pitch":0E0,"wrap":1}]})~"), 0, 0},
    {"diplomeLayoutReset", [](ApiService &a) { return show(a.diplomeLayoutReset(1)); }, QStringLiteral(R"~(POST diplome/diplome_api.php?action=layout_reset)~"), QByteArray(R"~({"fata":1})~"), 0, 0},
    {"diplomeCalibrareGet", [](ApiService &a) { return show(a.diplomeCalibrareGet()); }, QStringLiteral(R"~(GET diplome/diplome_api.php?action=calibrare_get)~"), QByteArray(R"~()~"), 0, 0},
    {"diplomeCalibrareSet", [](ApiService &a) { return show(a.diplomeCalibrareSet(1.5, -2.0, 0.0, 3.25)); }, QStringLiteral(R"~(POST diplome/diplome_api.php?action=calibrare_set)~"), QByteArray(R"~({"ox1":1.5E0,"oy1":-2E0,"ox2":0E0,"oy2":3.25E0})~"), 0, 0},
    {"diplomaPdfBytes", [](ApiService &a) { return show(a.diplomaPdfBytes(5, 1, 1.5, -2.0, true, false, true)); }, QStringLiteral(R"~(GET diplome/diplome_pdf.php?id=5&fata=1&ox=1.5&oy=-2&bg=1&upper=1)~"), QByteArray(R"~()~"), 40, 30},
    {"atestatLista", [](ApiService &a) { return show(a.atestatLista(7, {})); }, QStringLiteral(R"~(GET atestat_profesional/atestat_profesional_api.php?action=lista&id_an_scolar=7)~"), QByteArray(R"~()~"), 0, 0},
    {"atestatListaVerificata", [](ApiService &a) { return show(a.atestatListaVerificata(7, QString("iunie"))); }, QStringLiteral(R"~(GET atestat_profesional/atestat_profesional_api.php?action=lista&id_an_scolar=7&sesiunea=iunie)~"), QByteArray(R"~()~"), 0, 0},
    {"atestatCautaElev", [](ApiService &a) { return show(a.atestatCautaElev("pop")); }, QStringLiteral(R"~(GET atestat_profesional/atestat_profesional_api.php?action=cauta_elev&q=pop)~"), QByteArray(R"~()~"), 0, 0},
    {"atestatAdauga", [](ApiService &a) { return show(a.atestatAdauga("5090915040039", 7, "")); }, QStringLiteral(R"~(POST atestat_profesional/atestat_profesional_api.php?action=adauga)~"), QByteArray(R"~({"cnp":"5090915040039","id_an_scolar":7,"sesiunea":""})~"), 0, 0},
    {"atestatTemplateGet", [](ApiService &a) { return show(a.atestatTemplateGet(7)); }, QStringLiteral(R"~(GET atestat_profesional/atestat_profesional_api.php?action=template_get&id_an_scolar=7)~"), QByteArray(R"~()~"), 0, 0},
    {"atestatTemplateSet", [](ApiService &a) { return show(a.atestatTemplateSet(7, obj(R"({"scoala":"X"})"))); }, QStringLiteral(R"~(POST atestat_profesional/atestat_profesional_api.php?action=template_set)~"), QByteArray(R"~({"id_an_scolar":7,"date":{"scoala":"X"}})~"), 0, 0},
    {"atestatTemplateApply", [](ApiService &a) { return show(a.atestatTemplateApply(7, QString(""))); }, QStringLiteral(R"~(POST atestat_profesional/atestat_profesional_api.php?action=template_apply)~"), QByteArray(R"~({"id_an_scolar":7})~"), 0, 0},
    {"atestatUpdate", [](ApiService &a) { return show(a.atestatUpdate(obj(R"({"id":5,"nota":"9"})"))); }, QStringLiteral(R"~(POST atestat_profesional/atestat_profesional_api.php?action=update)~"), QByteArray(R"~({"id":5,"nota":"9"})~"), 0, 0},
    {"atestatCampuri", [](ApiService &a) { return show(a.atestatCampuri(5)); }, QStringLiteral(R"~(GET atestat_profesional/atestat_profesional_api.php?action=campuri_diploma&id=5)~"), QByteArray(R"~()~"), 0, 0},
    {"atestatSterge", [](ApiService &a) { return show(a.atestatSterge(5)); }, QStringLiteral(R"~(POST atestat_profesional/atestat_profesional_api.php?action=sterge)~"), QByteArray(R"~({"id":5})~"), 0, 0},
    {"atestatLayoutGet", [](ApiService &a) { return show(a.atestatLayoutGet(1)); }, QStringLiteral(R"~(GET atestat_profesional/atestat_profesional_api.php?action=layout_get&fata=1)~"), QByteArray(R"~()~"), 0, 0},
    {"atestatLayoutGetVerificat", [](ApiService &a) { return show(a.atestatLayoutGetVerificat(2)); }, QStringLiteral(R"~(GET atestat_profesional/atestat_profesional_api.php?action=layout_get&fata=2)~"), QByteArray(R"~()~"), 0, 0},
    {"atestatLayoutSave", [](ApiService &a) { return show(a.atestatLayoutSave(2, arr("[]"))); }, QStringLiteral(R"~(POST atestat_profesional/atestat_profesional_api.php?action=layout_save)~"), QByteArray(R"~({"fata":2,"campuri":[]})~"), 0, 0},
    {"atestatLayoutReset", [](ApiService &a) { return show(a.atestatLayoutReset(2)); }, QStringLiteral(R"~(POST atestat_profesional/atestat_profesional_api.php?action=layout_reset)~"), QByteArray(R"~({"fata":2})~"), 0, 0},
    {"atestatCalibrareGet", [](ApiService &a) { return show(a.atestatCalibrareGet()); }, QStringLiteral(R"~(GET atestat_profesional/atestat_profesional_api.php?action=calibrare_get)~"), QByteArray(R"~()~"), 0, 0},
    {"atestatCalibrareSet", [](ApiService &a) { return show(a.atestatCalibrareSet(0.5, 0.0, 1.0, 2.0)); }, QStringLiteral(R"~(POST atestat_profesional/atestat_profesional_api.php?action=calibrare_set)~"), QByteArray(R"~({"ox1":5E-1,"oy1":0E0,"ox2":1E0,"oy2":2E0})~"), 0, 0},
    {"atestatPdfBytes", [](ApiService &a) { return show(a.atestatPdfBytes(5, 2, 0.0, 0.0, false, true, false)); }, QStringLiteral(R"~(GET atestat_profesional/atestat_profesional_pdf.php?id=5&fata=2&ox=0&oy=0&grid=1)~"), QByteArray(R"~()~"), 40, 30},
    {"certLingLista", [](ApiService &a) { return show(a.certLingLista(7, "digital", QString(""))); }, QStringLiteral(R"~(GET cert_competente_digitale/cert_competente_digitale_api.php?action=lista&subtip=digital&id_an_scolar=7)~"), QByteArray(R"~()~"), 0, 0},
    {"certLingListaVerificata", [](ApiService &a) { return show(a.certLingListaVerificata(7, "strain", QString("iunie"))); }, QStringLiteral(R"~(GET cert_limba_moderna/cert_limba_moderna_api.php?action=lista&subtip=strain&id_an_scolar=7&sesiunea=iunie)~"), QByteArray(R"~()~"), 0, 0},
    {"certLingImport", [](ApiService &a) { return show(a.certLingImport("QUJD", 7, "", "strain")); }, QStringLiteral(R"~(POST cert_limba_moderna/cert_limba_moderna_api.php?action=import&subtip=strain)~"), QByteArray(R"~({"id_an_scolar":7,"subtip":"strain","sesiunea":"","fisier_base64":"QUJD"})~"), 120, 120},
    {"certLingCautaElev", [](ApiService &a) { return show(a.certLingCautaElev("pop", "")); }, QStringLiteral(R"~(GET cert_lingvistic/cert_lingvistic_api.php?action=cauta_elev&subtip=&q=pop)~"), QByteArray(R"~()~"), 0, 0},
    {"certLingResolveMatch", [](ApiService &a) { return show(a.certLingResolveMatch(5, "5090915040039", "oral_ro")); }, QStringLiteral(R"~(POST cert_lingvistic/cert_lingvistic_api.php?action=resolve_match&subtip=oral_ro)~"), QByteArray(R"~({"id":5,"cnp":"5090915040039"})~"), 0, 0},
    {"certLingTemplateGet", [](ApiService &a) { return show(a.certLingTemplateGet(7, "digital")); }, QStringLiteral(R"~(GET cert_competente_digitale/cert_competente_digitale_api.php?action=template_get&subtip=digital&id_an_scolar=7)~"), QByteArray(R"~()~"), 0, 0},
    {"certLingTemplateSet", [](ApiService &a) { return show(a.certLingTemplateSet(7, "digital", obj(R"({"a":"b"})"))); }, QStringLiteral(R"~(POST cert_competente_digitale/cert_competente_digitale_api.php?action=template_set&subtip=digital)~"), QByteArray(R"~({"id_an_scolar":7,"date":{"a":"b"}})~"), 0, 0},
    {"certLingTemplateApply", [](ApiService &a) { return show(a.certLingTemplateApply(7, "digital", QString("mai"))); }, QStringLiteral(R"~(POST cert_competente_digitale/cert_competente_digitale_api.php?action=template_apply&subtip=digital)~"), QByteArray(R"~({"id_an_scolar":7,"sesiunea":"mai"})~"), 0, 0},
    {"certLingUpdate", [](ApiService &a) { return show(a.certLingUpdate(obj(R"({"id":5,"competente_json":{"c1":"A1"}})"), "digital")); }, QStringLiteral(R"~(POST cert_competente_digitale/cert_competente_digitale_api.php?action=update&subtip=digital)~"), QByteArray(R"~({"id":5,"competente_json":{"c1":"A1"}})~"), 0, 0},
    {"certLingSterge", [](ApiService &a) { return show(a.certLingSterge(5, "digital")); }, QStringLiteral(R"~(POST cert_competente_digitale/cert_competente_digitale_api.php?action=sterge&subtip=digital)~"), QByteArray(R"~({"id":5})~"), 0, 0},
    {"certLingSuplimentData", [](ApiService &a) { return show(a.certLingSuplimentData(5, "strain")); }, QStringLiteral(R"~(GET cert_limba_moderna/cert_limba_moderna_api.php?action=supliment_data&subtip=strain&id=5)~"), QByteArray(R"~()~"), 0, 0},
    {"certLingCap3Get", [](ApiService &a) { return show(a.certLingCap3Get("strain")); }, QStringLiteral(R"~(GET cert_limba_moderna/cert_limba_moderna_api.php?action=cap3_get&subtip=strain)~"), QByteArray(R"~()~"), 0, 0},
    {"certLingCap3Set", [](ApiService &a) { return show(a.certLingCap3Set("strain", obj(R"({"titlu":"T","coloane":[],"randuri":[]})"))); }, QStringLiteral(R"~(POST cert_limba_moderna/cert_limba_moderna_api.php?action=cap3_set&subtip=strain)~"), QByteArray(R"~({"grila":{"titlu":"T","coloane":[],"randuri":[]}})~"), 0, 0},
    {"certLingLayoutGet", [](ApiService &a) { return show(a.certLingLayoutGet("digital")); }, QStringLiteral(R"~(GET cert_competente_digitale/cert_competente_digitale_api.php?action=layout_get&subtip=digital)~"), QByteArray(R"~()~"), 0, 0},
    {"certLingLayoutGetVerificat", [](ApiService &a) { return show(a.certLingLayoutGetVerificat("oral_ro")); }, QStringLiteral(R"~(GET cert_lingvistic/cert_lingvistic_api.php?action=layout_get&subtip=oral_ro)~"), QByteArray(R"~()~"), 0, 0},
    {"certLingLayoutSave", [](ApiService &a) { return show(a.certLingLayoutSave("digital", arr(R"([{"camp":"x"}])"))); }, QStringLiteral(R"~(POST cert_competente_digitale/cert_competente_digitale_api.php?action=layout_save&subtip=digital)~"), QByteArray(R"~({"campuri":[{"camp":"x","xl":0E0,"yl":0E0,"size":0E0,"bold":0,"italic":0,"maxw":0E0,"pitch":0E0,"wrap":0}]})~"), 0, 0},
    {"certLingLayoutReset", [](ApiService &a) { return show(a.certLingLayoutReset("digital")); }, QStringLiteral(R"~(POST cert_competente_digitale/cert_competente_digitale_api.php?action=layout_reset&subtip=digital)~"), QByteArray(R"~({})~"), 0, 0},
    {"certLingCalibrareGet", [](ApiService &a) { return show(a.certLingCalibrareGet("digital")); }, QStringLiteral(R"~(GET cert_competente_digitale/cert_competente_digitale_api.php?action=calibrare_get&subtip=digital)~"), QByteArray(R"~()~"), 0, 0},
    {"certLingCalibrareSet", [](ApiService &a) { return show(a.certLingCalibrareSet("oral_ro", 1.5, -2.0)); }, QStringLiteral(R"~(POST cert_lingvistic/cert_lingvistic_api.php?action=calibrare_set&subtip=oral_ro)~"), QByteArray(R"~({"ox1":1.5E0,"oy1":-2E0,"ox2":0,"oy2":0})~"), 0, 0},
    {"certLingPdfBytes", [](ApiService &a) { return show(a.certLingPdfBytes(5, "digital", 1.0, 2.0, false, false, false)); }, QStringLiteral(R"~(GET cert_competente_digitale/cert_competente_digitale_pdf.php?subtip=digital&id=5&ox=1&oy=2)~"), QByteArray(R"~()~"), 40, 30},
    {"Condica::secCadre", [](ApiService &a) { return show(Condica::Api(a).secCadre(7)); }, QStringLiteral(R"~(GET condica_electronica/condica_secretar_api.php?action=cadre_lista&id_an_scolar=7)~"), QByteArray(R"~()~"), 0, 0},
    {"Condica::secCadruOreZi", [](ApiService &a) { return show(Condica::Api(a).secCadruOreZi("1800101040017", "2026-10-01", 7)); }, QStringLiteral(R"~(GET condica_electronica/condica_secretar_api.php?action=cadru_ore_zi&id_an_scolar=7&cnp=1800101040017&data=2026-10-01)~"), QByteArray(R"~()~"), 0, 0},
    {"Condica::secSituatie", [](ApiService &a) { return show(Condica::Api(a).secSituatie("2026-10-01", "2026-10-31", 7)); }, QStringLiteral(R"~(GET condica_electronica/condica_secretar_api.php?action=situatie&id_an_scolar=7&data_start=2026-10-01&data_stop=2026-10-31)~"), QByteArray(R"~()~"), 0, 0},
    {"Condica::secSemnaturaManuala/bare", [](ApiService &a) { return show(Condica::Api(a).secSemnaturaManuala("1800101040017", "2026-10-01", 7, qint64(0), QString(""))); }, QStringLiteral(R"~(POST condica_electronica/condica_secretar_api.php?action=semnatura_manuala)~"), QByteArray(R"~({"id_an_scolar":7,"cnp_cadru":"1800101040017","data":"2026-10-01"})~"), 0, 0},
    {"Condica::secSemnaturaManuala/full", [](ApiService &a) { return show(Condica::Api(a).secSemnaturaManuala("1800101040017", "2026-10-01", 7, qint64(33), QString("uitat"))); }, QStringLiteral(R"~(POST condica_electronica/condica_secretar_api.php?action=semnatura_manuala)~"), QByteArray(R"~({"id_an_scolar":7,"cnp_cadru":"1800101040017","data":"2026-10-01","id_orar":33,"motiv":"uitat"})~"), 0, 0},
    {"Condica::secInterventie", [](ApiService &a) { return show(Condica::Api(a).secInterventie("1800101040017", "2026-10-01", 7, {}, {})); }, QStringLiteral(R"~(POST condica_electronica/condica_secretar_api.php?action=interventie)~"), QByteArray(R"~({"id_an_scolar":7,"cnp_cadru":"1800101040017","data":"2026-10-01"})~"), 0, 0},
    {"Condica::secMotivariBulk/zile", [](ApiService &a) { return show(Condica::Api(a).secMotivariBulk(QStringList{"1", "2"}, {}, {}, 7, "zile", "", "", "concediu_medical", QStringList{"2026-10-01"})); }, QStringLiteral(R"~(POST condica_electronica/condica_secretar_api.php?action=motivari_bulk)~"), QByteArray(R"~({"id_an_scolar":7,"cnps":["1","2"],"tip":"concediu_medical","mod":"zile","zile":["2026-10-01"]})~"), 0, 0},
    {"Condica::secMotivariBulk/perioada", [](ApiService &a) { return show(Condica::Api(a).secMotivariBulk(QStringList{"1"}, QString("2026-10-01"), QString("2026-10-05"), 7, "perioada", "Boală", "12", "concediu_medical", {})); }, QStringLiteral(R"~(POST condica_electronica/condica_secretar_api.php?action=motivari_bulk)~"), QByteArray(R"~({"id_an_scolar":7,"cnps":["1"],"tip":"concediu_medical","mod":"perioada","data_start":"2026-10-01","data_stop":"2026-10-05","nr_document":"12","motivare":"Boală"})~"), 0, 0},
    {"Condica::secSarbatoriLista", [](ApiService &a) { return show(Condica::Api(a).secSarbatoriLista(7)); }, QStringLiteral(R"~(GET condica_electronica/condica_secretar_api.php?action=sarbatori_lista&id_an_scolar=7)~"), QByteArray(R"~()~"), 0, 0},
    {"Condica::secSarbatoareSalveaza", [](ApiService &a) { return show(Condica::Api(a).secSarbatoareSalveaza("2026-12-01", "2026-12-01", "Ziua Națională", 7)); }, QStringLiteral(R"~(POST condica_electronica/condica_secretar_api.php?action=sarbatori_salveaza)~"), QByteArray(R"~({"id_an_scolar":7,"data_start":"2026-12-01","data_stop":"2026-12-01","denumire":"Ziua Națională"})~"), 0, 0},
    {"Condica::secSarbatoareSterge", [](ApiService &a) { return show(Condica::Api(a).secSarbatoareSterge(4)); }, QStringLiteral(R"~(POST condica_electronica/condica_secretar_api.php?action=sarbatori_sterge)~"), QByteArray(R"~({"id":4})~"), 0, 0},
    {"Condica::secPdfBytes", [](ApiService &a) { return show(Condica::Api(a).secPdfBytes("2026-10-01", "2026-10-31", 7)); }, QStringLiteral(R"~(GET condica_electronica/condica_secretar_pdf.php?id_an_scolar=7&data_start=2026-10-01&data_stop=2026-10-31)~"), QByteArray(R"~()~"), 0, 0},
    {"Condica::locatiiWhoami", [](ApiService &a) { return show(Condica::Api(a).locatiiWhoami()); }, QStringLiteral(R"~(GET condica_electronica/condica_admin_api.php?action=whoami)~"), QByteArray(R"~()~"), 0, 0},
    {"Condica::setariGet", [](ApiService &a) { return show(Condica::Api(a).setariGet()); }, QStringLiteral(R"~(GET condica_electronica/condica_admin_api.php?action=setari_get)~"), QByteArray(R"~()~"), 0, 0},
    {"Condica::setariSalveaza", [](ApiService &a) { return show(Condica::Api(a).setariSalveaza(true, 300)); }, QStringLiteral(R"~(POST condica_electronica/condica_admin_api.php?action=setari_salveaza)~"), QByteArray(R"~({"gps_obligatoriu":1,"raza_default":300})~"), 0, 0},
    {"Condica::locatiiLista", [](ApiService &a) { return show(Condica::Api(a).locatiiLista()); }, QStringLiteral(R"~(GET condica_electronica/condica_admin_api.php?action=locatii_lista)~"), QByteArray(R"~()~"), 0, 0},
    {"Condica::locatieSalveaza/new", [](ApiService &a) { return show(Condica::Api(a).locatieSalveaza(false, {}, " 46.5, 26.9 ", "Corp A", {}, 46.5, 26.9, 100)); }, QStringLiteral(R"~(POST condica_electronica/condica_admin_api.php?action=locatii_salveaza)~"), QByteArray(R"~({"denumire":"Corp A","gps_lat":4.65E1,"gps_lng":2.69E1,"coordonate":"46.5, 26.9","raza_metri":100,"activ":0})~"), 0, 0},
    {"Condica::locatieSalveaza/edit", [](ApiService &a) { return show(Condica::Api(a).locatieSalveaza(true, QString("Str. 1"), "", "B", qint64(6), {}, {}, 50)); }, QStringLiteral(R"~(POST condica_electronica/condica_admin_api.php?action=locatii_salveaza)~"), QByteArray(R"~({"id":6,"denumire":"B","adresa":"Str. 1","coordonate":"","raza_metri":50,"activ":1})~"), 0, 0},
    {"Condica::locatieSterge", [](ApiService &a) { return show(Condica::Api(a).locatieSterge(6)); }, QStringLiteral(R"~(POST condica_electronica/condica_admin_api.php?action=locatii_sterge)~"), QByteArray(R"~({"id":6})~"), 0, 0},
    {"Condica::pdfBytes/all", [](ApiService &a) { return show(Condica::Api(a).pdfBytes("2026-10-01", "2026-10-31", "", 7, {}, 3, "gim", "cadre")); }, QStringLiteral(R"~(GET condica_pdf.php?id_an_scolar=7&id_unitate=3&judet=vs&data_start=2026-10-01&data_stop=2026-10-31&nivel=gim&director=&tip=cadre&output=inline)~"), QByteArray(R"~()~"), 0, 0},
    {"Condica::pdfBytes/structura", [](ApiService &a) { return show(Condica::Api(a).pdfBytes("2026-10-01", "2026-10-31", "Ion", 7, qint64(2), 3, "lic", "auxiliar")); }, QStringLiteral(R"~(GET condica_pdf.php?id_an_scolar=7&id_unitate=3&judet=vs&data_start=2026-10-01&data_stop=2026-10-31&nivel=lic&director=Ion&tip=auxiliar&output=inline&id_structura=2)~"), QByteArray(R"~()~"), 0, 0},
    {"Condica::incadrarePdfBytes", [](ApiService &a) { return show(Condica::Api(a).incadrarePdfBytes(7, 3, "incadrare_fisa")); }, QStringLiteral(R"~(GET incadrare_pdf.php?id_an_scolar=7&id_unitate=3&judet=vs&tip=incadrare_fisa&output=inline)~"), QByteArray(R"~()~"), 0, 0},
    {"Statistici::stat400Status", [](ApiService &a) { return show(Statistici::Api(a).stat400Status(7)); }, QStringLiteral(R"~(GET api.php?action=stat400_status&anull=7)~"), QByteArray(R"~()~"), 0, 0},
    {"Statistici::stat400Import", [](ApiService &a) { return show(Statistici::Api(a).stat400Import(7, arr(R"([{"cnp":"1"}])"), "inceput")); }, QStringLiteral(R"~(POST api.php?action=stat400_import)~"), QByteArray(R"~({"anull":7,"moment":"inceput","elevi":[{"cnp":"1"}]})~"), 300, 300},
    {"Statistici::stat400StergeAn/empty", [](ApiService &a) { return show(Statistici::Api(a).stat400StergeAn(7, "")); }, QStringLiteral(R"~(POST api.php?action=stat400_sterge_an)~"), QByteArray(R"~({"anull":7})~"), 0, 0},
    {"Statistici::stat400StergeAn/moment", [](ApiService &a) { return show(Statistici::Api(a).stat400StergeAn(7, "sfarsit")); }, QStringLiteral(R"~(POST api.php?action=stat400_sterge_an)~"), QByteArray(R"~({"anull":7,"moment":"sfarsit"})~"), 0, 0},
    {"Statistici::statBacStatus", [](ApiService &a) { return show(Statistici::Api(a).statBacStatus(7)); }, QStringLiteral(R"~(GET api.php?action=stat_bac_status&anull=7)~"), QByteArray(R"~()~"), 0, 0},
    {"Statistici::statBacImport", [](ApiService &a) { return show(Statistici::Api(a).statBacImport(7, "iulie", arr("[]"))); }, QStringLiteral(R"~(POST api.php?action=stat_bac_import)~"), QByteArray(R"~({"anull":7,"sesiunea":"iulie","elevi":[]})~"), 300, 300},
    {"Statistici::statBacSterge/none", [](ApiService &a) { return show(Statistici::Api(a).statBacSterge(7, {})); }, QStringLiteral(R"~(POST api.php?action=stat_bac_sterge)~"), QByteArray(R"~({"anull":7})~"), 0, 0},
    {"Statistici::statBacSterge/sesiune", [](ApiService &a) { return show(Statistici::Api(a).statBacSterge(7, QString("august"))); }, QStringLiteral(R"~(POST api.php?action=stat_bac_sterge)~"), QByteArray(R"~({"anull":7,"sesiunea":"august"})~"), 0, 0},
    {"Statistici::statDim/none", [](ApiService &a) { return show(Statistici::Api(a).statDim("sex", "", 7, "inceput", "liceal")); }, QStringLiteral(R"~(GET api.php?action=stat_dim&dim=sex&nivel=liceal&id_an_scolar=7&moment=inceput)~"), QByteArray(R"~()~"), 0, 0},
    {"Statistici::statDim/formatiune", [](ApiService &a) { return show(Statistici::Api(a).statDim("sex", "IX A", 7, "inceput", "liceal")); }, QStringLiteral(R"~(GET api.php?action=stat_dim&dim=sex&nivel=liceal&id_an_scolar=7&moment=inceput&formatiune=IX A)~"), QByteArray(R"~()~"), 0, 0},
    {"Statistici::statVarsteNivel", [](ApiService &a) { return show(Statistici::Api(a).statVarsteNivel("", 7, "sfarsit", "primargimn")); }, QStringLiteral(R"~(GET api.php?action=stat_varste_nivel&nivel=primargimn&id_an_scolar=7&moment=sfarsit)~"), QByteArray(R"~()~"), 0, 0},
    {"Statistici::statBacDim", [](ApiService &a) { return show(Statistici::Api(a).statBacDim("medii", "X", 7)); }, QStringLiteral(R"~(GET api.php?action=stat_bac_dim&dim=medii&id_an_scolar=7&formatiune=X)~"), QByteArray(R"~()~"), 0, 0},
    {"Statistici::statBacCap5", [](ApiService &a) { return show(Statistici::Api(a).statBacCap5(7, "")); }, QStringLiteral(R"~(GET api.php?action=stat_bac_cap5&id_an_scolar=7)~"), QByteArray(R"~()~"), 0, 0},
    {"Statistici::statStructuri", [](ApiService &a) { return show(Statistici::Api(a).statStructuri(7)); }, QStringLiteral(R"~(GET api.php?action=stat_structuri&id_an_scolar=7)~"), QByteArray(R"~()~"), 0, 0},
    {"Statistici::statCap1/clase", [](ApiService &a) { return show(Statistici::Api(a).statCap1(QList<qint64>{12, 15}, "", 7, 4, 3, "inceput", "sc42_cap1")); }, QStringLiteral(R"~(GET catalog_pdf.php?raport=sc42_cap1&id_unitate=3&id_an_scolar=7&id_judet=4&clase=12,15&moment=inceput)~"), QByteArray(R"~()~"), 300, 0},
    {"Statistici::statCap1/none", [](ApiService &a) { return show(Statistici::Api(a).statCap1(QList<qint64>{}, "IX", 7, 4, 3, "sfarsit", "sc22_cap1")); }, QStringLiteral(R"~(GET catalog_pdf.php?raport=sc22_cap1&id_unitate=3&id_an_scolar=7&id_judet=4&formatiune=IX&moment=sfarsit)~"), QByteArray(R"~()~"), 300, 0},
    {"Scim::compartimente", [](ApiService &a) { return show(Scim::Api(a).compartimente()); }, QStringLiteral(R"~(GET api.php?action=scim_compartimente)~"), QByteArray(R"~()~"), 0, 0},
    {"Scim::categorii", [](ApiService &a) { return show(Scim::Api(a).categorii(2)); }, QStringLiteral(R"~(GET api.php?action=scim_categorii&compartiment_id=2)~"), QByteArray(R"~()~"), 0, 0},
    {"Scim::templateLista", [](ApiService &a) { return show(Scim::Api(a).templateLista(3)); }, QStringLiteral(R"~(GET api.php?action=scim_template_lista&categorie_id=3)~"), QByteArray(R"~()~"), 0, 0},
    {"Scim::templateSearch", [](ApiService &a) { return show(Scim::Api(a).templateSearch("")); }, QStringLiteral(R"~(GET api.php?action=scim_template_search&q=&status=gata_utilizare)~"), QByteArray(R"~()~"), 0, 0},
    {"Scim::templateDetaliu", [](ApiService &a) { return show(Scim::Api(a).templateDetaliu(7)); }, QStringLiteral(R"~(GET api.php?action=scim_template_detaliu&template_id=7)~"), QByteArray(R"~()~"), 0, 0},
    {"Scim::templateDescarca", [](ApiService &a) { return show(Scim::Api(a).templateDescarca(7)); }, QStringLiteral(R"~(GET api.php?action=scim_template_descarca&template_id=7)~"), QByteArray(R"~()~"), 0, 0},
    {"Statistici::lucrari", [](ApiService &a) { return show(Statistici::Api(a).lucrari(7)); }, QStringLiteral(R"~(GET api.php?action=lucrari&id_an_scolar=7)~"), QByteArray(R"~()~"), 0, 0},
    {"Statistici::lucrareStructura", [](ApiService &a) { return show(Statistici::Api(a).lucrareStructura(9)); }, QStringLiteral(R"~(GET api.php?action=lucrare_structura&id_lucrare=9)~"), QByteArray(R"~()~"), 0, 0},
    {"Statistici::lucrareDate", [](ApiService &a) { return show(Statistici::Api(a).lucrareDate(9, 3)); }, QStringLiteral(R"~(GET api.php?action=lucrare_date&id_lucrare=9&id_unitate=3)~"), QByteArray(R"~()~"), 0, 0},
    {"Statistici::lucrareDateSave", [](ApiService &a) { return show(Statistici::Api(a).lucrareDateSave(9, 3, arr(R"([{"c1":"x"}])"))); }, QStringLiteral(R"~(POST api.php?action=lucrare_date)~"), QByteArray(R"~({"id_lucrare":9,"id_unitate":3,"rows":[{"c1":"x"}]})~"), 0, 0},
    {"Statistici::listele", [](ApiService &a) { return show(Statistici::Api(a).listele(4)); }, QStringLiteral(R"~(GET api.php?action=listele&id_baza0=4)~"), QByteArray(R"~()~"), 0, 0},
    };
    // clang-format on
    return all;
}

// The teacher's and the student's services, on the role endpoint or a
// sibling script of the platform host.
enum class Role { Cadre, Elev };

// A session whose county and token equal those given to setAuth() in init(), so one expected value
// holds wherever a service takes them from. Unit 3 and county number 4 differ, so that a mix-up of
// the two would show.
UserSession signedIn(UserType type, const QString &user)
{
    UserSession s;
    s.cod = QStringLiteral("vs");
    s.utilizator = user;
    s.token = QStringLiteral("tok-7");
    s.userType = type;
    s.idUnitate = 3;
    s.idJudet = 4;
    return s;
}
// This user name is also the value catalogWire() and endpointWire() expect in the X-Cnp header.
UserSession teacher() { return signedIn(UserType::cadre, QStringLiteral("1800101040017")); }
// Used by the Elev rows. None of them goes to a sibling script, so the student's user name is not
// looked for in a header.
UserSession student() { return signedIn(UserType::elev, QStringLiteral("5090915040039")); }
// The numbers are all different, so an argument in the wrong place shows up in the request. The
// rows expect 7 as anull, 3 as id_unit_sc and 4 as judet_id; 55 goes out as numar_clasa for the
// thesis list and as id_clasa for the primary averages.
ClassRoom cls() { return ClassRoom(1, QStringLiteral("IX A"), 3, 7, 4, 55, 20); }

// Like Row, but with the full path and a role, and without time-outs, which catalogWire() does not
// check.
struct CatalogRow {
    // The prefix names the service, which is also the prefix that tables() gives to the service's
    // actions.
    const char *name; // "<Service>::<op>", "/variant"
    // Decides the user type catalogWire() signs in with; the session itself is chosen inside the
    // call, by teacher() or student(), and has to agree with it.
    Role role;
    // The service is a local object of the call and lives until show() has waited for the result.
    Call call;
    // Written in full because these operations go to different folders, the teacher's, the
    // student's and the one for the timetable of the attendance register.
    QString request; // "METHOD path?query" (the full path on the host)
    // Empty for GET and DELETE, whose requests must then carry no body.
    QByteArray body; // exact JSON body of a POST or PUT
};

// The teacher's and the student's table. Many writes get the session's county and token added to
// their body, and the rows pin who wins when the caller brings them too: in saveDiriginteAdresa
// the caller's "cj" stays but the token is replaced by the session's. saveCatalogHeader adds a
// county and no token. An empty date, as in addAbsence/today, is left out rather than sent as "".
const std::vector<CatalogRow> &catalogRows()
{
    // clang-format off
    static const std::vector<CatalogRow> all = {
    {"Cadre::getClasses", Role::Cadre, [](ApiService &a) { const CadreApiService s(a, teacher()); return show(s.getClasses()); }, QStringLiteral(R"~(GET /cataloage/api_cadre/api.php?action=classes&judet=vs)~"), QByteArray(R"~()~")},
    {"Cadre::getSubjects", Role::Cadre, [](ApiService &a) { const CadreApiService s(a, teacher()); return show(s.getSubjects()); }, QStringLiteral(R"~(GET /cataloage/api_cadre/api.php?action=subjects&judet=vs)~"), QByteArray(R"~()~")},
    {"Cadre::getGradeValues", Role::Cadre, [](ApiService &a) { const CadreApiService s(a, teacher()); return show(s.getGradeValues()); }, QStringLiteral(R"~(GET /cataloage/api_cadre/api.php?action=grade_values&judet=vs)~"), QByteArray(R"~()~")},
    {"Cadre::getStudents", Role::Cadre, [](ApiService &a) { const CadreApiService s(a, teacher()); return show(s.getStudents(7, 3, 4, 55)); }, QStringLiteral(R"~(GET /cataloage/api_cadre/api.php?action=students&judet=vs&anull=7&id_unit_sc=3&judet_id=4&numar_clasa=55)~"), QByteArray(R"~()~")},
    {"Cadre::getDiscipline", Role::Cadre, [](ApiService &a) { const CadreApiService s(a, teacher()); return show(s.getDiscipline()); }, QStringLiteral(R"~(GET /cataloage/api_cadre/api.php?action=discipline&judet=vs)~"), QByteArray(R"~()~")},
    {"Cadre::addDisciplina", Role::Cadre, [](ApiService &a) { const CadreApiService s(a, teacher()); return show(s.addDisciplina("Română")); }, QStringLiteral(R"~(POST /cataloage/api_cadre/api.php?action=discipline&judet=vs)~"), QByteArray(R"~({"denumire":"Română","judet":"vs","token":"tok-7"})~")},
    {"Cadre::updateDisciplina/bare", Role::Cadre, [](ApiService &a) { const CadreApiService s(a, teacher()); return show(s.updateDisciplina(8)); }, QStringLiteral(R"~(PUT /cataloage/api_cadre/api.php?action=discipline&judet=vs&id=8)~"), QByteArray(R"~({"judet":"vs","token":"tok-7"})~")},
    {"Cadre::updateDisciplina/all", Role::Cadre, [](ApiService &a) { const CadreApiService s(a, teacher()); return show(s.updateDisciplina(8, QString("Mate"), qint64(1))); }, QStringLiteral(R"~(PUT /cataloage/api_cadre/api.php?action=discipline&judet=vs&id=8)~"), QByteArray(R"~({"judet":"vs","token":"tok-7","denumire":"Mate","valid":1})~")},
    {"Cadre::deleteDisciplina", Role::Cadre, [](ApiService &a) { const CadreApiService s(a, teacher()); return show(s.deleteDisciplina(8)); }, QStringLiteral(R"~(DELETE /cataloage/api_cadre/api.php?action=discipline&judet=vs&id=8)~"), QByteArray(R"~()~")},
    {"Cadre::getGrades", Role::Cadre, [](ApiService &a) { const CadreApiService s(a, teacher()); return show(s.getGrades(9)); }, QStringLiteral(R"~(GET /cataloage/api_cadre/api.php?action=grades&judet=vs&id_elevi_siiir=9)~"), QByteArray(R"~()~")},
    {"Cadre::getGradesRefusing", Role::Cadre, [](ApiService &a) { const CadreApiService s(a, teacher()); return show(s.getGrades(9, CadreApiService::Refusal::Fails)); }, QStringLiteral(R"~(GET /cataloage/api_cadre/api.php?action=grades&judet=vs&id_elevi_siiir=9)~"), QByteArray(R"~()~")},
    {"Cadre::addGrade", Role::Cadre, [](ApiService &a) { const CadreApiService s(a, teacher()); return show(s.addGrade("2026-10-01", 8, 9, 10)); }, QStringLiteral(R"~(POST /cataloage/api_cadre/api.php?action=grades&judet=vs)~"), QByteArray(R"~({"id_elevi_siiir":9,"disciplina":8,"nota":10,"data":"2026-10-01","semestrul":1,"judet":"vs","token":"tok-7"})~")},
    {"Cadre::updateGrade", Role::Cadre, [](ApiService &a) { const CadreApiService s(a, teacher()); return show(s.updateGrade(12, "2026-10-02", 9)); }, QStringLiteral(R"~(PUT /cataloage/api_cadre/api.php?action=grades&judet=vs&id=12)~"), QByteArray(R"~({"judet":"vs","token":"tok-7","nota":9,"data":"2026-10-02"})~")},
    {"Cadre::deleteGrade", Role::Cadre, [](ApiService &a) { const CadreApiService s(a, teacher()); return show(s.deleteGrade(12)); }, QStringLiteral(R"~(DELETE /cataloage/api_cadre/api.php?action=grades&judet=vs&id=12)~"), QByteArray(R"~()~")},
    {"Cadre::getAbsences", Role::Cadre, [](ApiService &a) { const CadreApiService s(a, teacher()); return show(s.getAbsences(9)); }, QStringLiteral(R"~(GET /cataloage/api_cadre/api.php?action=absences&judet=vs&id_elevi_siiir=9)~"), QByteArray(R"~()~")},
    {"Cadre::getAbsencesRefusing", Role::Cadre, [](ApiService &a) { const CadreApiService s(a, teacher()); return show(s.getAbsences(9, CadreApiService::Refusal::Fails)); }, QStringLiteral(R"~(GET /cataloage/api_cadre/api.php?action=absences&judet=vs&id_elevi_siiir=9)~"), QByteArray(R"~()~")},
    {"Cadre::addAbsence/today", Role::Cadre, [](ApiService &a) { const CadreApiService s(a, teacher()); return show(s.addAbsence(QString(""), 8, 9)); }, QStringLiteral(R"~(POST /cataloage/api_cadre/api.php?action=absences&judet=vs)~"), QByteArray(R"~({"id_elevi_siiir":9,"disciplina":8,"semestrul":1,"judet":"vs","token":"tok-7"})~")},
    {"Cadre::addAbsence/date", Role::Cadre, [](ApiService &a) { const CadreApiService s(a, teacher()); return show(s.addAbsence(QString("2026-10-01"), 8, 9)); }, QStringLiteral(R"~(POST /cataloage/api_cadre/api.php?action=absences&judet=vs)~"), QByteArray(R"~({"id_elevi_siiir":9,"disciplina":8,"semestrul":1,"judet":"vs","data":"2026-10-01","token":"tok-7"})~")},
    {"Cadre::deleteAbsence", Role::Cadre, [](ApiService &a) { const CadreApiService s(a, teacher()); return show(s.deleteAbsence(13)); }, QStringLiteral(R"~(DELETE /cataloage/api_cadre/api.php?action=absences&judet=vs&id=13)~"), QByteArray(R"~()~")},
    {"Cadre::getStudentAllGrades", Role::Cadre, [](ApiService &a) { const CadreApiService s(a, teacher()); return show(s.getStudentAllGrades(9)); }, QStringLiteral(R"~(GET /cataloage/api_cadre/api.php?action=student_all_grades&judet=vs&id_elevi_siiir=9)~"), QByteArray(R"~()~")},
    {"Cadre::getStudentProgress", Role::Cadre, [](ApiService &a) { const CadreApiService s(a, teacher()); return show(s.getStudentProgress(9, 8)); }, QStringLiteral(R"~(GET /cataloage/api_cadre/api.php?action=student_progress&judet=vs&id_elevi_siiir=9&id_disciplina=8)~"), QByteArray(R"~()~")},
    {"Cadre::getStatisticiClasa", Role::Cadre, [](ApiService &a) { const CadreApiService s(a, teacher()); return show(s.getStatisticiClasa(7, 8, 3, 4, 55)); }, QStringLiteral(R"~(GET /cataloage/api_cadre/api.php?action=statistici_clasa&judet=vs&anull=7&id_unit_sc=3&judet_id=4&numar_clasa=55&id_disciplina=8)~"), QByteArray(R"~()~")},
    {"Cadre::getProfile", Role::Cadre, [](ApiService &a) { const CadreApiService s(a, teacher()); return show(s.getProfile()); }, QStringLiteral(R"~(GET /cataloage/api_cadre/api.php?action=profile&judet=vs)~"), QByteArray(R"~()~")},
    {"Cadre::updateEmail", Role::Cadre, [](ApiService &a) { const CadreApiService s(a, teacher()); return show(s.updateEmail("a@b.ro")); }, QStringLiteral(R"~(PUT /cataloage/api_cadre/api.php?action=profile&judet=vs)~"), QByteArray(R"~({"email":"a@b.ro","judet":"vs"})~")},
    {"Cadre::changePassword", Role::Cadre, [](ApiService &a) { const CadreApiService s(a, teacher()); return show(s.changePassword("v", "n")); }, QStringLiteral(R"~(POST /cataloage/api_cadre/api.php?action=change_password&judet=vs)~"), QByteArray(R"~({"parola_veche":"v","parola_noua":"n","judet":"vs"})~")},
    {"Cadre::getObservatii", Role::Cadre, [](ApiService &a) { const CadreApiService s(a, teacher()); return show(s.getObservatii("5090915040039")); }, QStringLiteral(R"~(POST /cataloage/api_cadre/observatii.php)~"), QByteArray(R"~({"action":"get_observatii","elev_cnp":"5090915040039"})~")},
    {"Cadre::addObservatie", Role::Cadre, [](ApiService &a) { const CadreApiService s(a, teacher()); return show(s.addObservatie(7, "comportament", "5090915040039", "Pop Ana", 55, 3, ObservatieExtra{"🙂", "pozitiv", {}})); }, QStringLiteral(R"~(POST /cataloage/api_cadre/observatii.php)~"), QByteArray(R"~({"action":"add_observatie","elev_cnp":"5090915040039","elev_nume":"Pop Ana","id_clasa":55,"id_unit_sc":3,"anull":7,"categorie":"comportament","emoji":"🙂","tip":"pozitiv","mesaj":""})~")},
    {"Cadre::deleteObservatie", Role::Cadre, [](ApiService &a) { const CadreApiService s(a, teacher()); return show(s.deleteObservatie(14)); }, QStringLiteral(R"~(POST /cataloage/api_cadre/observatii.php)~"), QByteArray(R"~({"action":"delete_observatie","observatie_id":14})~")},
    {"Cadre::getTezaLista", Role::Cadre, [](ApiService &a) { const CadreApiService s(a, teacher()); return show(s.getTezaLista(cls(), 8)); }, QStringLiteral(R"~(GET /cataloage/api_cadre/nota_teza.php?action=lista&judet=vs&anull=7&id_unit_sc=3&judet_id=4&numar_clasa=55&disciplina=8)~"), QByteArray(R"~()~")},
    {"Cadre::saveTeza/bare", Role::Cadre, [](ApiService &a) { const CadreApiService s(a, teacher()); return show(s.saveTeza("", 8, 9, 10)); }, QStringLiteral(R"~(POST /cataloage/api_cadre/nota_teza.php?action=save&judet=vs)~"), QByteArray(R"~({"id_elevi_siiir":9,"disciplina":8,"nota":10,"judet":"vs","token":"tok-7"})~")},
    {"Cadre::saveTeza/date", Role::Cadre, [](ApiService &a) { const CadreApiService s(a, teacher()); return show(s.saveTeza("2026-10-01", 8, 9, 10)); }, QStringLiteral(R"~(POST /cataloage/api_cadre/nota_teza.php?action=save&judet=vs)~"), QByteArray(R"~({"id_elevi_siiir":9,"disciplina":8,"nota":10,"data":"2026-10-01","judet":"vs","token":"tok-7"})~")},
    {"Cadre::deleteTeza", Role::Cadre, [](ApiService &a) { const CadreApiService s(a, teacher()); return show(s.deleteTeza(8, 9)); }, QStringLiteral(R"~(POST /cataloage/api_cadre/nota_teza.php?action=delete&judet=vs)~"), QByteArray(R"~({"id_elevi_siiir":9,"disciplina":8,"judet":"vs","token":"tok-7"})~")},
    {"Cadre::getMediePrimarClasePrimar", Role::Cadre, [](ApiService &a) { const CadreApiService s(a, teacher()); return show(s.getMediePrimarClasePrimar(7, 3)); }, QStringLiteral(R"~(GET /cataloage/api_cadre/medie_primar.php?action=clase_primar&judet=vs&anull=7&id_unit_sc=3)~"), QByteArray(R"~()~")},
    {"Cadre::getMediePrimarDiscipline", Role::Cadre, [](ApiService &a) { const CadreApiService s(a, teacher()); return show(s.getMediePrimarDiscipline(cls())); }, QStringLiteral(R"~(GET /cataloage/api_cadre/medie_primar.php?action=discipline&judet=vs&anull=7&id_unit_sc=3&id_clasa=55)~"), QByteArray(R"~()~")},
    {"Cadre::getMediePrimarLista", Role::Cadre, [](ApiService &a) { const CadreApiService s(a, teacher()); return show(s.getMediePrimarLista(cls(), 2)); }, QStringLiteral(R"~(GET /cataloage/api_cadre/medie_primar.php?action=lista&judet=vs&anull=7&id_unit_sc=3&id_clasa=55&ordine=2)~"), QByteArray(R"~()~")},
    {"Cadre::saveMediePrimar", Role::Cadre, [](ApiService &a) { const CadreApiService s(a, teacher()); return show(s.saveMediePrimar(cls(), 9, 4, 2)); }, QStringLiteral(R"~(POST /cataloage/api_cadre/medie_primar.php?action=save&judet=vs)~"), QByteArray(R"~({"anull":7,"id_unit_sc":3,"id_clasa":55,"ordine":2,"id_elevi_siiir":9,"medie_calificativ":4,"judet":"vs","token":"tok-7"})~")},
    {"Cadre::deleteMediePrimar", Role::Cadre, [](ApiService &a) { const CadreApiService s(a, teacher()); return show(s.deleteMediePrimar(cls(), 9, 2)); }, QStringLiteral(R"~(POST /cataloage/api_cadre/medie_primar.php?action=delete&judet=vs)~"), QByteArray(R"~({"anull":7,"id_unit_sc":3,"id_clasa":55,"ordine":2,"id_elevi_siiir":9,"judet":"vs","token":"tok-7"})~")},
    {"Cadre::getCorigenteClase", Role::Cadre, [](ApiService &a) { const CadreApiService s(a, teacher()); return show(s.getCorigenteClase(7, 3)); }, QStringLiteral(R"~(GET /cataloage/api_cadre/corigente.php?action=clase&judet=vs&anull=7&id_unit_sc=3)~"), QByteArray(R"~()~")},
    {"Cadre::getCorigenteDiscipline", Role::Cadre, [](ApiService &a) { const CadreApiService s(a, teacher()); return show(s.getCorigenteDiscipline(cls())); }, QStringLiteral(R"~(GET /cataloage/api_cadre/corigente.php?action=discipline&judet=vs&anull=7&id_unit_sc=3&id_clasa=55)~"), QByteArray(R"~()~")},
    {"Cadre::getCorigenteLista", Role::Cadre, [](ApiService &a) { const CadreApiService s(a, teacher()); return show(s.getCorigenteLista(cls(), 2)); }, QStringLiteral(R"~(GET /cataloage/api_cadre/corigente.php?action=lista&judet=vs&anull=7&id_unit_sc=3&id_clasa=55&ordine=2)~"), QByteArray(R"~()~")},
    {"Cadre::saveCorigenta", Role::Cadre, [](ApiService &a) { const CadreApiService s(a, teacher()); return show(s.saveCorigenta(cls(), 9, 2, "7.50")); }, QStringLiteral(R"~(POST /cataloage/api_cadre/corigente.php?action=save&judet=vs)~"), QByteArray(R"~({"anull":7,"id_unit_sc":3,"id_clasa":55,"ordine":2,"id_elevi_siiir":9,"valoare":"7.50","judet":"vs","token":"tok-7"})~")},
    {"Cadre::deleteCorigenta", Role::Cadre, [](ApiService &a) { const CadreApiService s(a, teacher()); return show(s.deleteCorigenta(cls(), 9, 2)); }, QStringLiteral(R"~(POST /cataloage/api_cadre/corigente.php?action=delete&judet=vs)~"), QByteArray(R"~({"anull":7,"id_unit_sc":3,"id_clasa":55,"ordine":2,"id_elevi_siiir":9,"judet":"vs","token":"tok-7"})~")},
    {"Cadre::checkDiriginte", Role::Cadre, [](ApiService &a) { const CadreApiService s(a, teacher()); return show(s.checkDiriginte()); }, QStringLiteral(R"~(GET /cataloage/api_cadre/diriginte.php?judet=vs)~"), QByteArray(R"~()~")},
    {"Cadre::getAbsenteNemotivate", Role::Cadre, [](ApiService &a) { const CadreApiService s(a, teacher()); return show(s.getAbsenteNemotivate()); }, QStringLiteral(R"~(GET /cataloage/api_cadre/absente_nemotivate.php?judet=vs)~"), QByteArray(R"~()~")},
    {"Cadre::motiveazaAbsente", Role::Cadre, [](ApiService &a) { const CadreApiService s(a, teacher()); return show(s.motiveazaAbsente(QList<qint64>{13, 15})); }, QStringLiteral(R"~(PUT /cataloage/api_cadre/motiveaza_absenta.php?judet=vs)~"), QByteArray(R"~({"absente":[13,15]})~")},
    {"Cadre::getCarnetElev", Role::Cadre, [](ApiService &a) { const CadreApiService s(a, teacher()); return show(s.getCarnetElev(9)); }, QStringLiteral(R"~(GET /cataloage/api_cadre/carnet_elev.php?judet=vs&id_elevi_siiir=9)~"), QByteArray(R"~()~")},
    {"Cadre::getEleviClasa", Role::Cadre, [](ApiService &a) { const CadreApiService s(a, teacher()); return show(s.getEleviClasa()); }, QStringLiteral(R"~(GET /cataloage/api_cadre/elevi_clasa.php?judet=vs&all=1)~"), QByteArray(R"~()~")},
    {"Cadre::getDiriginteAdrese", Role::Cadre, [](ApiService &a) { const CadreApiService s(a, teacher()); return show(s.getDiriginteAdrese()); }, QStringLiteral(R"~(GET /cataloage/api_cadre/diriginte_date.php?action=adrese&judet=vs)~"), QByteArray(R"~()~")},
    {"Cadre::saveDiriginteAdresa/own", Role::Cadre, [](ApiService &a) { const CadreApiService s(a, teacher()); return show(s.saveDiriginteAdresa(obj(R"({"id_elevi_siiir":9,"judet":"cj","token":"x"})"))); }, QStringLiteral(R"~(POST /cataloage/api_cadre/diriginte_date.php?action=adresa&judet=vs)~"), QByteArray(R"~({"id_elevi_siiir":9,"judet":"cj","token":"tok-7"})~")},
    {"Cadre::saveDiriginteAdresa/session", Role::Cadre, [](ApiService &a) { const CadreApiService s(a, teacher()); return show(s.saveDiriginteAdresa(obj(R"({"id_elevi_siiir":9})"))); }, QStringLiteral(R"~(POST /cataloage/api_cadre/diriginte_date.php?action=adresa&judet=vs)~"), QByteArray(R"~({"id_elevi_siiir":9,"judet":"vs","token":"tok-7"})~")},
    {"Cadre::getDiriginteRegistru", Role::Cadre, [](ApiService &a) { const CadreApiService s(a, teacher()); return show(s.getDiriginteRegistru()); }, QStringLiteral(R"~(GET /cataloage/api_cadre/diriginte_date.php?action=registru&judet=vs)~"), QByteArray(R"~()~")},
    {"Cadre::saveDiriginteRegistru", Role::Cadre, [](ApiService &a) { const CadreApiService s(a, teacher()); return show(s.saveDiriginteRegistru(obj(R"({"nr":"12"})"))); }, QStringLiteral(R"~(POST /cataloage/api_cadre/diriginte_date.php?action=registru_save&judet=vs)~"), QByteArray(R"~({"nr":"12","judet":"vs","token":"tok-7"})~")},
    {"Cadre::getDiriginteContacte", Role::Cadre, [](ApiService &a) { const CadreApiService s(a, teacher()); return show(s.getDiriginteContacte()); }, QStringLiteral(R"~(GET /cataloage/api_cadre/diriginte_date.php?action=contacte&judet=vs)~"), QByteArray(R"~()~")},
    {"Cadre::saveDiriginteContact", Role::Cadre, [](ApiService &a) { const CadreApiService s(a, teacher()); return show(s.saveDiriginteContact(obj(R"({"telefon":"07"})"))); }, QStringLiteral(R"~(POST /cataloage/api_cadre/diriginte_date.php?action=contact_save&judet=vs)~"), QByteArray(R"~({"telefon":"07","judet":"vs","token":"tok-7"})~")},
    {"Cadre::getCatalogOrdine", Role::Cadre, [](ApiService &a) { const CadreApiService s(a, teacher()); return show(s.getCatalogOrdine()); }, QStringLiteral(R"~(GET /cataloage/api_cadre/catalog_ordine.php?action=get_catalog&judet=vs)~"), QByteArray(R"~()~")},
    {"Cadre::getCatalogOrdineChecked", Role::Cadre, [](ApiService &a) { const CadreApiService s(a, teacher()); return show(s.getCatalogOrdineChecked()); }, QStringLiteral(R"~(GET /cataloage/api_cadre/catalog_ordine.php?action=get_catalog&judet=vs)~"), QByteArray(R"~()~")},
    {"Cadre::getCatalogOrdineLookups", Role::Cadre, [](ApiService &a) { const CadreApiService s(a, teacher()); return show(s.getCatalogOrdineLookups()); }, QStringLiteral(R"~(GET /cataloage/api_cadre/catalog_ordine.php?action=lookups&judet=vs)~"), QByteArray(R"~()~")},
    {"Cadre::getCatalogOrdineCadreDiscipline", Role::Cadre, [](ApiService &a) { const CadreApiService s(a, teacher()); return show(s.getCatalogOrdineCadreDiscipline()); }, QStringLiteral(R"~(GET /cataloage/api_cadre/catalog_ordine.php?action=cadre_discipline&judet=vs)~"), QByteArray(R"~()~")},
    {"Cadre::saveCatalogHeader", Role::Cadre, [](ApiService &a) { const CadreApiService s(a, teacher()); return show(s.saveCatalogHeader(obj(R"({"titlu":"T","judet":"cj"})"))); }, QStringLiteral(R"~(POST /cataloage/api_cadre/catalog_ordine.php?action=save_header&judet=vs)~"), QByteArray(R"~({"titlu":"T","judet":"cj"})~")},
    {"Cadre::saveCatalogProfesor", Role::Cadre, [](ApiService &a) { const CadreApiService s(a, teacher()); return show(s.saveCatalogProfesor(obj(R"({"id":3})"))); }, QStringLiteral(R"~(POST /cataloage/api_cadre/catalog_ordine.php?action=save_profesor&judet=vs)~"), QByteArray(R"~({"id":3,"judet":"vs"})~")},
    {"Cadre::deleteCatalogProfesor", Role::Cadre, [](ApiService &a) { const CadreApiService s(a, teacher()); return show(s.deleteCatalogProfesor(3)); }, QStringLiteral(R"~(POST /cataloage/api_cadre/catalog_ordine.php?action=delete_profesor&judet=vs)~"), QByteArray(R"~({"id":3})~")},
    {"Cadre::getCatalogOrdinePdf", Role::Cadre, [](ApiService &a) { const CadreApiService s(a, teacher()); return show(s.getCatalogOrdinePdf()); }, QStringLiteral(R"~(GET /cataloage/api_cadre/catalog_ordine.php?action=get_pdf&judet=vs)~"), QByteArray(R"~()~")},
    {"Cadre::getMentiuni", Role::Cadre, [](ApiService &a) { const CadreApiService s(a, teacher()); return show(s.getMentiuni()); }, QStringLiteral(R"~(GET /cataloage/api_cadre/mentiuni_elev.php?action=lista&judet=vs)~"), QByteArray(R"~()~")},
    {"Cadre::getSpecCalif", Role::Cadre, [](ApiService &a) { const CadreApiService s(a, teacher()); return show(s.getSpecCalif()); }, QStringLiteral(R"~(GET /cataloage/api_cadre/mentiuni_elev.php?action=spec_lista&judet=vs)~"), QByteArray(R"~()~")},
    {"Cadre::saveMentiune", Role::Cadre, [](ApiService &a) { const CadreApiService s(a, teacher()); return show(s.saveMentiune(obj(R"({"id_elevi_siiir":9,"text":"m"})"))); }, QStringLiteral(R"~(POST /cataloage/api_cadre/mentiuni_elev.php?action=save&judet=vs)~"), QByteArray(R"~({"id_elevi_siiir":9,"text":"m","judet":"vs","token":"tok-7"})~")},
    {"Cadre::getCondicaOrar", Role::Cadre, [](ApiService &a) { const CadreApiService s(a, teacher()); return show(s.getCondicaOrar()); }, QStringLiteral(R"~(GET /cataloage/api/velatro3/condica_electronica/condica_orar_api.php?action=lista&judet=vs)~"), QByteArray(R"~()~")},
    {"Cadre::getCondicaOrarDiscipline", Role::Cadre, [](ApiService &a) { const CadreApiService s(a, teacher()); return show(s.getCondicaOrarDiscipline()); }, QStringLiteral(R"~(GET /cataloage/api/velatro3/condica_electronica/condica_orar_api.php?action=discipline&judet=vs)~"), QByteArray(R"~()~")},
    {"Cadre::getCondicaOrarSetari", Role::Cadre, [](ApiService &a) { const CadreApiService s(a, teacher()); return show(s.getCondicaOrarSetari()); }, QStringLiteral(R"~(GET /cataloage/api/velatro3/condica_electronica/condica_orar_api.php?action=setari&judet=vs)~"), QByteArray(R"~()~")},
    {"Cadre::salveazaCondicaOrarSlot", Role::Cadre, [](ApiService &a) { const CadreApiService s(a, teacher()); return show(s.salveazaCondicaOrarSlot(obj(R"({"zi":1,"ora":2})"))); }, QStringLiteral(R"~(POST /cataloage/api/velatro3/condica_electronica/condica_orar_api.php?action=salveaza&judet=vs)~"), QByteArray(R"~({"zi":1,"ora":2,"judet":"vs","token":"tok-7"})~")},
    {"Cadre::stergeCondicaOrarSlot", Role::Cadre, [](ApiService &a) { const CadreApiService s(a, teacher()); return show(s.stergeCondicaOrarSlot(16)); }, QStringLiteral(R"~(POST /cataloage/api/velatro3/condica_electronica/condica_orar_api.php?action=sterge&judet=vs)~"), QByteArray(R"~({"id":16,"judet":"vs","token":"tok-7"})~")},
    {"Elev::post", Role::Elev, [](ApiService &a) { const ElevApiService s(a, student()); return show(s._post("carnetElev", obj(R"({"judet":"cj","an_scolar":5})"))); }, QStringLiteral(R"~(POST /cataloage/api_elev/api.php)~"), QByteArray(R"~({"action":"carnetElev","judet":"cj","token":"tok-7","an_scolar":5})~")},
    {"Elev::getAniScolari", Role::Elev, [](ApiService &a) { const ElevApiService s(a, student()); return show(s.getAniScolari()); }, QStringLiteral(R"~(POST /cataloage/api_elev/api.php)~"), QByteArray(R"~({"action":"aniScolari","judet":"vs","token":"tok-7"})~")},
    {"Elev::getSituatieAzi", Role::Elev, [](ApiService &a) { const ElevApiService s(a, student()); return show(s.getSituatieAzi()); }, QStringLiteral(R"~(POST /cataloage/api_elev/api.php)~"), QByteArray(R"~({"action":"situatieAzi","judet":"vs","token":"tok-7"})~")},
    {"Elev::getCarnetElev", Role::Elev, [](ApiService &a) { const ElevApiService s(a, student()); return show(s.getCarnetElev(7)); }, QStringLiteral(R"~(POST /cataloage/api_elev/api.php)~"), QByteArray(R"~({"action":"carnetElev","judet":"vs","token":"tok-7","an_scolar":7})~")},
    {"Elev::getDetaliiElev", Role::Elev, [](ApiService &a) { const ElevApiService s(a, student()); return show(s.getDetaliiElev(7)); }, QStringLiteral(R"~(POST /cataloage/api_elev/api.php)~"), QByteArray(R"~({"action":"detaliiElev","judet":"vs","token":"tok-7","an_scolar":7})~")},
    {"Elev::getNoteAbsente", Role::Elev, [](ApiService &a) { const ElevApiService s(a, student()); return show(s.getNoteAbsente(6)); }, QStringLiteral(R"~(POST /cataloage/api_elev/api.php)~"), QByteArray(R"~({"action":"noteAbsente","judet":"vs","token":"tok-7","an_scolar":6})~")},
    {"Elev::getProfile", Role::Elev, [](ApiService &a) { const ElevApiService s(a, student()); return show(s.getProfile()); }, QStringLiteral(R"~(GET /cataloage/api_elev/api.php?action=profile&judet=vs)~"), QByteArray(R"~()~")},
    {"Elev::updateEmail", Role::Elev, [](ApiService &a) { const ElevApiService s(a, student()); return show(s.updateEmail("a@b.ro")); }, QStringLiteral(R"~(PUT /cataloage/api_elev/api.php?action=profile&judet=vs)~"), QByteArray(R"~({"email":"a@b.ro","judet":"vs","token":"tok-7"})~")},
    {"Elev::changePassword", Role::Elev, [](ApiService &a) { const ElevApiService s(a, student()); return show(s.changePassword("v", "n")); }, QStringLiteral(R"~(POST /cataloage/api_elev/api.php?action=change_password&judet=vs)~"), QByteArray(R"~({"parola_veche":"v","parola_noua":"n","judet":"vs","token":"tok-7"})~")},
    };
    // clang-format on
    return all;
}

// The services on a fixed endpoint of their own, with the module identity
// headers.
struct EndpointRow {
    // The name leads to the action row in tables(), as for the other two tables.
    const char *name; // "<Service>::<op>", "/variant"
    // Builds the service with the teacher's session; the table has no student rows.
    Call call;
    // Put together from the endpoint constant of the service, so the row pins which endpoint is
    // used and not how its path is spelt.
    QString request; // "METHOD path?query" (the endpoint on the host)
    // Compared byte for byte, Romanian letters and emoji as UTF-8. The forum's reads leave it
    // empty.
    QByteArray body; // exact JSON body of a POST
    // One number stands for both directions: 180 asks for 180000 ms to receive and the same to
    // send.
    int timeoutS;    // the row's receive and send time-out; 0: the client's
};

// A document request in two sizes. The bare one fills what the body holds in any case; the row for
// it expects the optional members to be missing, except campuri_specifice, which goes out as an
// empty object.
DocumentGenerareCerere cerere(bool all)
{
    DocumentGenerareCerere c;
    c.tipDocument = QStringLiteral("fisa");
    c.numeElev = QStringLiteral("Pop Ana");
    c.clasa = QStringLiteral("IX A");
    c.anulScolar = QStringLiteral("2024-2025");
    c.judetCodElev = QStringLiteral("vs");
    c.idUnitScElev = 3;
    c.perioada = QStringLiteral("S1");
    // The optional half. In the body these members are not appended at the end but stand between
    // the others, for instance cnp_elev before nume_elev, which the exact comparison checks.
    if (all) {
        c.cnpElev = QStringLiteral("5090915040039");
        c.idEleviSiiir = 9;
        c.numarClasa = 55;
        c.idDisciplina = 8;
        c.disciplina = QStringLiteral("Română");
        c.campuriSpecifice = obj(R"({"a":1})");
        c.contextExtra = QStringLiteral("x");
    }
    return c;
}

// Short builders that keep the questionnaire and forum rows on one line; both use the teacher's
// session.
ChestionareApiService C(ApiService &a) { return ChestionareApiService(a, teacher()); }
ForumApiService F(ApiService &a) { return ForumApiService(a, teacher()); }

// The table of the services with their own endpoint. Its rows also pin that a caller's member wins
// over the argument: editTriimitere is called for 12 with "trimitere_id":13 in the changes, and 13
// is sent. An absent option is left out, while a flag becomes 1 or 0.
const std::vector<EndpointRow> &endpointRows()
{
    // These three endpoints take a POST without a query; the operation is named by "action" in the
    // body.
    const QString sat = QStringLiteral("POST ") + SatisfactieApiService::endpointPath;
    const QString port = QStringLiteral("POST ") + PortofoliuApiService::endpointPath;
    const QString ch = QStringLiteral("POST ") + ChestionareApiService::endpointPath;
    // The forum names its operation in the query instead, for reads and writes alike, which is why
    // its bodies hold no "action".
    const QString forum = ForumApiService::endpointPath;
    // The argument may carry more than the action: get("teme_lista&id_categorie=3") gives the
    // whole query after "?action=". The helpers capture by reference, which is enough because they
    // run while the table is being built.
    auto get = [&](const char *query) {
        return QStringLiteral("GET ") + forum + QStringLiteral("?action=") + QString::fromUtf8(query);
    };
    // A forum write has just the action in its query; what it changes is in the body.
    auto post = [&](const char *action) {
        return QStringLiteral("POST ") + forum + QStringLiteral("?action=") + QString::fromUtf8(action);
    };
    // clang-format off
    static const std::vector<EndpointRow> all = {
    {"Satisfactie::post", [](ApiService &a) { return show(SatisfactieApiService(a, teacher())._post(obj(R"({"action":"genereaza_raport","x":1})"))); }, sat, QByteArray(R"~({"action":"genereaza_raport","x":1})~"), 180},
    {"Satisfactie::genereaza", [](ApiService &a) { return show(SatisfactieApiService(a, teacher()).genereaza("Dirigenție", "Clasa a V-a", 5, "Tabăra")); }, sat, QByteArray(R"~({"action":"genereaza","tema":"Tabăra","nivel":"Clasa a V-a","disciplina":"Dirigenție","nr_intrebari":5})~"), 180},
    {"Satisfactie::salveaza", [](ApiService &a) { return show(SatisfactieApiService(a, teacher()).salveaza("C", "D", {}, "T")); }, sat, QByteArray(R"~({"action":"salveaza","disciplina":"D","capitol":"C","titlu":"T","intrebari":[]})~"), 180},
    {"Satisfactie::genereazaRaport", [](ApiService &a) { return show(SatisfactieApiService(a, teacher()).genereazaRaport(3)); }, sat, QByteArray(R"~({"action":"genereaza_raport","trimitere_id":3})~"), 180},
    {"Satisfactie::getDateCentralizator", [](ApiService &a) { return show(SatisfactieApiService(a, teacher()).getDateCentralizator(21)); }, sat, QByteArray(R"~({"action":"get_date_centralizator","trimitere_id":21})~"), 180},
    {"Portofoliu::portofoliuStadiu", [](ApiService &a) { return show(PortofoliuApiService(a, teacher()).portofoliuStadiu()); }, port, QByteArray(R"~({"action":"portofoliu_stadiu"})~"), 30},
    {"Portofoliu::portofoliuStadiuPdf", [](ApiService &a) { return show(PortofoliuApiService(a, teacher()).portofoliuStadiuPdf()); }, port, QByteArray(R"~({"action":"portofoliu_stadiu_pdf"})~"), 30},
    {"Portofoliu::templatesList", [](ApiService &a) { return show(PortofoliuApiService(a, teacher()).templatesList()); }, port, QByteArray(R"~({"action":"templates_list"})~"), 30},
    {"Portofoliu::docsList", [](ApiService &a) { return show(PortofoliuApiService(a, teacher()).docsList()); }, port, QByteArray(R"~({"action":"docs_list","include_sterse":false})~"), 30},
    {"Portofoliu::templateGet", [](ApiService &a) { return show(PortofoliuApiService(a, teacher()).templateGet("proiect_lectie")); }, port, QByteArray(R"~({"action":"template_get","tip_document":"proiect_lectie"})~"), 30},
    {"Portofoliu::docUpload/bare", [](ApiService &a) { return show(PortofoliuApiService(a, teacher()).docUpload(QString(""), std::nullopt, "QQ==", "application/pdf", QString(""), "adeverinta", "A")); }, port, QByteArray(R"~({"action":"doc_upload","tip":"adeverinta","titlu":"A","fisier_base64":"QQ==","mime":"application/pdf"})~"), 30},
    {"Portofoliu::docUpload/all", [](ApiService &a) { return show(PortofoliuApiService(a, teacher()).docUpload(QString("2025-01-10"), QString(""), "QQ==", "application/pdf", QString("12"), "adeverinta", "A")); }, port, QByteArray(R"~({"action":"doc_upload","tip":"adeverinta","titlu":"A","descriere":"","fisier_base64":"QQ==","mime":"application/pdf","nr_inregistrare":"12","data_inregistrare":"2025-01-10"})~"), 30},
    {"Portofoliu::docUpdateMeta", [](ApiService &a) { return show(PortofoliuApiService(a, teacher()).docUpdateMeta("", 15, "")); }, port, QByteArray(R"~({"action":"portofoliu_doc_update_meta","id_doc":15,"nr_inregistrare":"","data_inregistrare":""})~"), 30},
    {"Portofoliu::docDelete", [](ApiService &a) { return show(PortofoliuApiService(a, teacher()).docDelete(4)); }, port, QByteArray(R"~({"action":"doc_delete","id_doc":4})~"), 30},
    {"Portofoliu::documentGenereaza/bare", [](ApiService &a) { return show(PortofoliuApiService(a, teacher()).documentGenereaza(cerere(false))); }, port, QByteArray(R"~({"action":"document_genereaza","tip_document":"fisa","nume_elev":"Pop Ana","clasa":"IX A","anul_scolar":"2024-2025","judet_cod_elev":"vs","id_unit_sc_elev":3,"perioada":"S1","campuri_specifice":{}})~"), 30},
    {"Portofoliu::documentGenereaza/all", [](ApiService &a) { return show(PortofoliuApiService(a, teacher()).documentGenereaza(cerere(true))); }, port, QByteArray(R"~({"action":"document_genereaza","tip_document":"fisa","cnp_elev":"5090915040039","id_elevi_siiir":9,"nume_elev":"Pop Ana","clasa":"IX A","numar_clasa":55,"anul_scolar":"2024-2025","judet_cod_elev":"vs","id_unit_sc_elev":3,"id_disciplina":8,"disciplina":"Română","perioada":"S1","campuri_specifice":{"a":1},"context_extra":"x"})~"), 30},
    {"Portofoliu::opisGenereaza", [](ApiService &a) { return show(PortofoliuApiService(a, teacher()).opisGenereaza()); }, port, QByteArray(R"~({"action":"portofoliu_opis_genereaza"})~"), 30},
    {"Portofoliu::trimiteContact/half", [](ApiService &a) { return show(PortofoliuApiService(a, teacher()).trimiteContact(QString("QQ=="), QString(""), "a@b.ro", "Salut", "Pop", "Ana", "Școala 1")); }, port, QByteArray(R"~({"action":"trimite_contact","nume":"Pop","prenume":"Ana","scoala":"Școala 1","email":"a@b.ro","mesaj":"Salut"})~"), 30},
    {"Portofoliu::trimiteContact/attachment", [](ApiService &a) { return show(PortofoliuApiService(a, teacher()).trimiteContact(QString("QQ=="), QString("a.pdf"), "a@b.ro", "Salut", "Pop", "Ana", "Școala 1")); }, port, QByteArray(R"~({"action":"trimite_contact","nume":"Pop","prenume":"Ana","scoala":"Școala 1","email":"a@b.ro","mesaj":"Salut","atasament_nume":"a.pdf","atasament_base64":"QQ=="})~"), 30},
    {"Chestionare::getDiscipline", [](ApiService &a) { return show(C(a).getDiscipline()); }, ch, QByteArray(R"~({"action":"get_discipline"})~"), 30},
    {"Chestionare::getCapitole", [](ApiService &a) { return show(C(a).getCapitole(4)); }, ch, QByteArray(R"~({"action":"get_capitole","disciplina_id":4})~"), 30},
    {"Chestionare::addDisciplina", [](ApiService &a) { return show(C(a).addDisciplina("Mate")); }, ch, QByteArray(R"~({"action":"add_disciplina","denumire":"Mate"})~"), 30},
    {"Chestionare::updateDisciplina", [](ApiService &a) { return show(C(a).updateDisciplina(4, "Mate")); }, ch, QByteArray(R"~({"action":"update_disciplina","disciplina_id":4,"denumire":"Mate"})~"), 30},
    {"Chestionare::deleteDisciplina", [](ApiService &a) { return show(C(a).deleteDisciplina(4)); }, ch, QByteArray(R"~({"action":"delete_disciplina","disciplina_id":4})~"), 30},
    {"Chestionare::addCapitol", [](ApiService &a) { return show(C(a).addCapitol(4, "C1")); }, ch, QByteArray(R"~({"action":"add_capitol","disciplina_id":4,"denumire":"C1"})~"), 30},
    {"Chestionare::updateCapitol", [](ApiService &a) { return show(C(a).updateCapitol(6, "C1")); }, ch, QByteArray(R"~({"action":"update_capitol","capitol_id":6,"denumire":"C1"})~"), 30},
    {"Chestionare::deleteCapitol", [](ApiService &a) { return show(C(a).deleteCapitol(6)); }, ch, QByteArray(R"~({"action":"delete_capitol","capitol_id":6})~"), 30},
    {"Chestionare::getBiblioteca", [](ApiService &a) { return show(C(a).getBiblioteca()); }, ch, QByteArray(R"~({"action":"get_biblioteca"})~"), 30},
    {"Chestionare::getChestionarDetaliu", [](ApiService &a) { return show(C(a).getChestionarDetaliu(8)); }, ch, QByteArray(R"~({"action":"get_chestionar_detaliu","chestionar_id":8})~"), 30},
    {"Chestionare::updateChestionar", [](ApiService &a) { return show(C(a).updateChestionar(8, "T", "D")); }, ch, QByteArray(R"~({"action":"update_chestionar","chestionar_id":8,"titlu":"T","descriere":"D"})~"), 30},
    {"Chestionare::deleteChestionar", [](ApiService &a) { return show(C(a).deleteChestionar(8)); }, ch, QByteArray(R"~({"action":"delete_chestionar","chestionar_id":8})~"), 30},
    {"Chestionare::exportChestionar", [](ApiService &a) { return show(C(a).exportChestionar(8)); }, ch, QByteArray(R"~({"action":"export_chestionar","chestionar_id":8})~"), 120},
    {"Chestionare::importChestionar/bare", [](ApiService &a) { return show(C(a).importChestionar(std::nullopt, QString(""), std::nullopt, QString(""), obj(R"({"v":3})"), std::nullopt)); }, ch, QByteArray(R"~({"action":"import_chestionar","pachet":{"v":3}})~"), 120},
    {"Chestionare::importChestionar/all", [](ApiService &a) { return show(C(a).importChestionar(qint64(6), QString("C"), qint64(4), QString("D"), obj(R"({"v":3})"), QString("T"))); }, ch, QByteArray(R"~({"action":"import_chestionar","pachet":{"v":3},"disciplina_id":4,"disciplina_noua":"D","capitol_id":6,"capitol_noua":"C","titlu":"T"})~"), 120},
    {"Chestionare::addIntrebare", [](ApiService &a) { return show(C(a).addIntrebare(8, "E", "grila", 2.5)); }, ch, QByteArray(R"~({"action":"add_intrebare","chestionar_id":8,"enunt":"E","tip_intrebare":"grila","punctaj":2.5E0,"obligatorie":1})~"), 30},
    {"Chestionare::updateIntrebare", [](ApiService &a) { return show(C(a).updateIntrebare(9, "E", "grila", 2.5)); }, ch, QByteArray(R"~({"action":"update_intrebare","intrebare_id":9,"enunt":"E","punctaj":2.5E0,"tip_intrebare":"grila","obligatorie":1})~"), 30},
    {"Chestionare::deleteIntrebare", [](ApiService &a) { return show(C(a).deleteIntrebare(9)); }, ch, QByteArray(R"~({"action":"delete_intrebare","intrebare_id":9})~"), 30},
    {"Chestionare::uploadImagineIntrebare", [](ApiService &a) { return show(C(a).uploadImagineIntrebare(9, "QQ==", "image/png", "a.png")); }, ch, QByteArray(R"~({"action":"upload_imagine_intrebare","intrebare_id":9,"imagine_base64":"QQ==","imagine_mime":"image/png","imagine_name":"a.png"})~"), 30},
    {"Chestionare::deleteImagineIntrebare", [](ApiService &a) { return show(C(a).deleteImagineIntrebare(9)); }, ch, QByteArray(R"~({"action":"upload_imagine_intrebare","intrebare_id":9,"delete_imagine":true})~"), 30},
    {"Chestionare::addOptiune/bare", [](ApiService &a) { return show(C(a).addOptiune(9, "A", true, false)); }, ch, QByteArray(R"~({"action":"add_optiune","intrebare_id":9,"eticheta":"A","este_corecta":1,"necesita_text":0})~"), 30},
    {"Chestionare::addOptiune/all", [](ApiService &a) { return show(C(a).addOptiune(9, "A", false, true, 4.0, QString("v"))); }, ch, QByteArray(R"~({"action":"add_optiune","intrebare_id":9,"eticheta":"A","este_corecta":0,"necesita_text":1,"punctaj_satisfactie":4E0,"valoare":"v"})~"), 30},
    {"Chestionare::updateOptiune", [](ApiService &a) { return show(C(a).updateOptiune(11, "A", true, false)); }, ch, QByteArray(R"~({"action":"update_optiune","optiune_id":11,"eticheta":"A","este_corecta":1,"necesita_text":0})~"), 30},
    {"Chestionare::deleteOptiune", [](ApiService &a) { return show(C(a).deleteOptiune(11)); }, ch, QByteArray(R"~({"action":"delete_optiune","optiune_id":11})~"), 30},
    {"Chestionare::uploadImagineOptiune", [](ApiService &a) { return show(C(a).uploadImagineOptiune(11, "QQ==", "image/png", "a.png")); }, ch, QByteArray(R"~({"action":"upload_imagine_optiune","optiune_id":11,"imagine_base64":"QQ==","imagine_mime":"image/png","imagine_name":"a.png"})~"), 30},
    {"Chestionare::deleteImagineOptiune", [](ApiService &a) { return show(C(a).deleteImagineOptiune(11)); }, ch, QByteArray(R"~({"action":"upload_imagine_optiune","optiune_id":11,"delete_imagine":true})~"), 30},
    {"Chestionare::genereaza", [](ApiService &a) { return show(C(a).genereaza("Mate", "V", 5, "Fracții", "grila")); }, ch, QByteArray(R"~({"action":"genereaza","tema":"Fracții","nivel":"V","nr_intrebari":5,"disciplina":"Mate","tip_intrebare":"grila"})~"), 120},
    {"Chestionare::salveaza", [](ApiService &a) { return show(C(a).salveaza("C", "D", {}, "T")); }, ch, QByteArray(R"~({"action":"salveaza","disciplina":"D","capitol":"C","titlu":"T","intrebari":[]})~"), 120},
    {"Chestionare::getTrimiteri", [](ApiService &a) { return show(C(a).getTrimiteri()); }, ch, QByteArray(R"~({"action":"get_trimiteri"})~"), 30},
    {"Chestionare::getClaseLansare", [](ApiService &a) { return show(C(a).getClaseLansare()); }, ch, QByteArray(R"~({"action":"get_clase_lansare"})~"), 30},
    {"Chestionare::getEleviClasa", [](ApiService &a) { return show(C(a).getEleviClasa(7, 55, 4, 3)); }, ch, QByteArray(R"~({"action":"get_elevi_clasa","id_clasa":55,"anull":7,"id_unit_sc":3,"id_judet":4})~"), 30},
    {"Chestionare::lansareChestionar", [](ApiService &a) { return show(C(a).lansareChestionar(8, {}, arr("[1]"), "2026-10-02", "2026-10-01", "N", "p", true, "T")); }, ch, QByteArray(R"~({"action":"lansare_chestionar","chestionar_id":8,"titlu_afisat":"T","nota_profesor":"N","incepe_la":"2026-10-01","expira_la":"2026-10-02","o_singura_incercare":1,"randomizat":1,"parola":"p","clase":[],"elevi_selectati":[1]})~"), 30},
    {"Chestionare::editTriimitere", [](ApiService &a) { return show(C(a).editTriimitere(12, obj(R"({"parola":"x","trimitere_id":13})"))); }, ch, QByteArray(R"~({"action":"edit_trimitere","trimitere_id":13,"parola":"x"})~"), 30},
    {"Chestionare::prelungesteTriimitere", [](ApiService &a) { return show(C(a).prelungesteTriimitere(12, "2026-10-03")); }, ch, QByteArray(R"~({"action":"prelungeste_trimitere","trimitere_id":12,"expira_la":"2026-10-03"})~"), 30},
    {"Chestionare::deleteTriimitere", [](ApiService &a) { return show(C(a).deleteTriimitere(12)); }, ch, QByteArray(R"~({"action":"delete_trimitere","trimitere_id":12})~"), 30},
    {"Chestionare::getRezultateTrimmitere", [](ApiService &a) { return show(C(a).getRezultateTrimmitere(12)); }, ch, QByteArray(R"~({"action":"get_rezultate_trimitere","trimitere_id":12})~"), 30},
    {"Forum::getCategorii", [](ApiService &a) { return show(F(a).getCategorii()); }, get("categorii"), QByteArray(), 0},
    {"Forum::getTeme/categorie", [](ApiService &a) { return show(F(a).getTeme(qint64(3))); }, get("teme_lista&id_categorie=3"), QByteArray(), 0},
    {"Forum::getTeme/toate", [](ApiService &a) { return show(F(a).getTeme(qint64(0))); }, get("teme_lista"), QByteArray(), 0},
    {"Forum::getTemaDetaliu", [](ApiService &a) { return show(F(a).getTemaDetaliu(5)); }, get("tema_detaliu&id=5"), QByteArray(), 0},
    {"Forum::getParticipanti", [](ApiService &a) { return show(F(a).getParticipanti(5)); }, get("participanti_lista&id_tema=5"), QByteArray(), 0},
    {"Forum::getEleviClasa", [](ApiService &a) { return show(F(a).getEleviClasa(55, 7)); }, get("elevi_clasa&id_clasa=55&anull=7"), QByteArray(), 0},
    {"Forum::creareTema", [](ApiService &a) { return show(F(a).creareTema(7, "c", 2, 55, 3, "t")); }, post("tema_creare"), QByteArray(R"~({"id_unit_sc":3,"anull":7,"id_clasa":55,"id_categorie":2,"titlu":"t","continut":"c"})~"), 0},
    {"Forum::editareTema", [](ApiService &a) { return show(F(a).editareTema(5, "t", "c")); }, post("tema_editare"), QByteArray(R"~({"id_tema":5,"titlu":"t","continut":"c"})~"), 0},
    {"Forum::temaControl", [](ApiService &a) { return show(F(a).temaControl(5, "pin")); }, post("tema_control"), QByteArray(R"~({"id_tema":5,"actiune":"pin"})~"), 0},
    {"Forum::postareRaspuns", [](ApiService &a) { return show(F(a).postareRaspuns("c", 5)); }, post("raspuns_postare"), QByteArray(R"~({"id_tema":5,"continut":"c"})~"), 0},
    {"Forum::editareRaspuns", [](ApiService &a) { return show(F(a).editareRaspuns(6, "c")); }, post("raspuns_editare"), QByteArray(R"~({"id_raspuns":6,"continut":"c"})~"), 0},
    {"Forum::stergeFisier", [](ApiService &a) { return show(F(a).stergeFisier(8)); }, post("fisier_sterge"), QByteArray(R"~({"id_fisier":8})~"), 0},
    {"Forum::participantControl", [](ApiService &a) { return show(F(a).participantControl(5, "5090915040039", "blocheaza")); }, post("participant_control"), QByteArray(R"~({"id_tema":5,"cnp_elev":"5090915040039","actiune":"blocheaza"})~"), 0},
    {"Forum::adaugaParticipant", [](ApiService &a) { return show(F(a).adaugaParticipant(5, "5090915040039", "Pop Ana")); }, post("participant_adauga"), QByteArray(R"~({"id_tema":5,"cnp_elev":"5090915040039","nume_elev":"Pop Ana"})~"), 0},
    };
    // clang-format on
    return all;
}

// Cuts the variant off: "Cantina::clienti/none" gives "Cantina::clienti", and a name without a
// slash comes back whole.
QString opOf(const QString &rowName) { return rowName.section(u'/', 0, 0); }

// Every table, one line a module; a module's operations are named "<Module>::<op>".
const std::vector<std::pair<QString, const std::vector<Rows::Action> *>> &tables()
{
    // Pairs each action table of the program with the prefix the test rows use for it. The first
    // three belong to no module, so their operations are named bare, such as diplomeLista. A
    // module that has test rows but no line here makes everyOperationHasARow() fail, and
    // actionOf() throws for its operations. The pointers refer to the modules' own tables; nothing
    // is copied.
    static const std::vector<std::pair<QString, const std::vector<Rows::Action> *>> all = {
        {QString(), &Rows::reportsTable().all()},
        {QString(), &Rows::diplomeTable().all()},
        {QString(), &Rows::sharedTable().all()},
        {QStringLiteral("Cantina::"), &Cantina::Api::rows().all()},
        {QStringLiteral("Condica::"), &Condica::Api::rows().all()},
        {QStringLiteral("FoiMatricole::"), &FoiMatricole::Api::rows().all()},
        {QStringLiteral("Biblioteca::"), &Biblioteca::Api::rows().all()},
        {QStringLiteral("Administrare::"), &Administrare::Api::rows().all()},
        {QStringLiteral("Burse::"), &Burse::Api::rows().all()},
        {QStringLiteral("Statistici::"), &Statistici::Api::rows().all()},
        {QStringLiteral("Scim::"), &Scim::Api::rows().all()},
        {QStringLiteral("Rapoarte::"), &Rapoarte::Api::rows().all()},
        {QStringLiteral("Secretariat::"), &Secretariat::Api::rows().all()},
        {QStringLiteral("Cataloage::"), &Cataloage::Api::rows().all()},
        {QStringLiteral("Cadre::"), &CadreApiService::rows().all()},
        {QStringLiteral("Elev::"), &ElevApiService::rows().all()},
        {QStringLiteral("Satisfactie::"), &SatisfactieApiService::rows().all()},
        {QStringLiteral("Portofoliu::"), &PortofoliuApiService::rows().all()},
        {QStringLiteral("Chestionare::"), &ChestionareApiService::rows().all()},
        {QStringLiteral("Forum::"), &ForumApiService::rows().all()},
    };
    return all;
}

// The row of an operation by its full name.
const Rows::Action &actionOf(const QString &op)
{
    // Compares prefix and operation together, because modules share operation names: Cantina and
    // Condica both have "setari" style actions, and Biblioteca::clienti is not Cantina::clienti.
    for (const auto &[prefix, rowsOf] : tables()) {
        for (const Rows::Action &a : *rowsOf) {
            if (prefix + QString::fromUtf8(a.op) == op)
                return a;
        }
    }
    // A name without an action is a mistake in the test tables, not a result to compare, so it
    // ends the test with the name in the message.
    throw std::logic_error("no action row for " + op.toStdString());
}

// The call of a row: by its full name, or the first row of an operation.
Call callOf(const QString &name)
{
    // The full name is looked for first, in the whole table, so that "Cantina::facturi/empty"
    // gives exactly that variant.
    for (const Row &r : rows()) {
        if (QString::fromUtf8(r.name) == name)
            return r.call;
    }
    // No full name matched, so the first row of the operation serves. It needs a pass of its own:
    // in one pass an earlier variant could be taken before a row whose full name fits.
    for (const Row &r : rows()) {
        if (opOf(QString::fromUtf8(r.name)) == name)
            return r.call;
    }
    // Here one pass does both. "Cadre::addAbsence" has no row of that exact name and gives
    // "Cadre::addAbsence/today", its first variant.
    for (const CatalogRow &r : catalogRows()) {
        if (QString::fromUtf8(r.name) == name || opOf(QString::fromUtf8(r.name)) == name)
            return r.call;
    }
    // Works the same way: "Portofoliu::trimiteContact" gives its "/half" variant, the first of the
    // two.
    for (const EndpointRow &r : endpointRows()) {
        if (QString::fromUtf8(r.name) == name || opOf(QString::fromUtf8(r.name)) == name)
            return r.call;
    }
    // An empty function says that the name is unknown. replies() checks for it before the call,
    // since calling an empty std::function throws without telling which name was wrong.
    return {};
}

// Writes a request in the notation of the tables, "METHOD script?query". The query keeps the order
// in which it arrived, so a row checks the order of parameters too.
QString requestLine(const fake::Request &r)
{
    QString path = r.path;
    // Just a leading folder is removed; a path elsewhere stays whole and then differs visibly from
    // the expected line.
    if (path.startsWith(kBase))
        path.remove(0, kBase.size());
    // Values stand here as text after decoding, which is why the row
    // Statistici::statDim/formatiune expects a plain space in "formatiune=IX A".
    QStringList q;
    for (const auto &[k, v] : r.query)
        q << k + u'=' + v;
    // Without parameters there is no question mark either, so "burse/burse_api.php" stands alone
    // for the scholarship POSTs.
    return QString::fromLatin1(r.method) + u' ' + path + (q.isEmpty() ? QString() : u'?' + q.join(u'&'));
}
} // namespace

// Lets a fake::Reply be a column of test data. The macro specialises a Qt template and so has to
// stand at global scope, after the unnamed namespace has ended.
Q_DECLARE_METATYPE(fake::Reply)

class TestApiActions : public QObject {
    Q_OBJECT
    fake::Server server;
    // Replaced in init(), so a sign-in changed by one test, as in catalogWire() or
    // countyWhenNoneIsHeld(), does not reach the next.
    std::unique_ptr<ApiService> api;

    // Gives the same reply to whatever is asked, so a test of replies does not depend on the path.
    // The reply is captured by value because the server calls the handler long after this function
    // has returned.
    void answerAll(const fake::Reply &reply)
    {
        server.clearScript();
        server.setHandler([reply](const fake::Request &) { return std::optional<fake::Reply>(reply); });
    }

private Q_SLOTS:
    // Runs once for all tests: the one server keeps its address, and init() connects a new client
    // to it each time.
    void initTestCase()
    {
        TestEnv::init();
        QVERIFY(server.start());
    }

    // Runs before each test and each data row. The request log has to be empty here, because the
    // wire tests demand exactly one request and read the first one.
    void init()
    {
        api = std::make_unique<ApiService>(server.baseUrl());
        // The county and the token return in the expected X-Judet and Authorization headers. The
        // user type is the secretariat's; catalogWire() signs in again for the other roles.
        api->setAuth(QStringLiteral("tok-7"), QStringLiteral("vs"), UserType::velatro3);
        server.clearRequests();
        // A plain success is enough for the wire tests, which look at the request; replies() sets
        // its own answer over it.
        answerAll(fake::Reply::ok());
    }

    // Every operation of the table has a row below, and nothing else does.
    void everyOperationHasARow()
    {
        // One set holds the program's operations, the other those the three test tables name.
        // Variants fall together in the second, since opOf() removes them.
        QSet<QString> table, covered;
        int count = 0;
        for (const auto &[prefix, rowsOf] : tables()) {
            for (const Rows::Action &a : *rowsOf)
                table << prefix + QString::fromUtf8(a.op);
            // Counts rows, while the set holds each name once.
            count += int(rowsOf->size());
        }
        for (const Row &r : rows())
            covered << opOf(QString::fromUtf8(r.name));
        for (const CatalogRow &r : catalogRows())
            covered << opOf(QString::fromUtf8(r.name));
        for (const EndpointRow &r : endpointRows())
            covered << opOf(QString::fromUtf8(r.name));
        // Two actions of the same full name would make the set smaller than the count.
        QCOMPARE(table.size(), count); // no duplicate rows
        // Names tested here that no action has, such as a misspelt one. The difference is compared
        // with an empty set, so a failure is about names and not just about a number.
        QCOMPARE(covered - table, QSet<QString>());
        // Actions that no test row names: a new action without a row fails here.
        QCOMPARE(table - covered, QSet<QString>());
        // A lower limit for the case that actions and their test rows disappear together, which
        // neither difference would notice.
        QVERIFY(table.size() >= 190);
    }

    // The name is the one column. It is both the label of the data row and the key by which wire()
    // finds the rest.
    void wire_data()
    {
        QTest::addColumn<QString>("name");
        for (const Row &r : rows())
            QTest::newRow(r.name) << QString::fromUtf8(r.name);
    }

    // Method, script, query (order and omissions), body (member order and
    // JSON types), headers and time-outs of each operation.
    void wire()
    {
        QFETCH(QString, name);
        // Points into the static table, which outlives the test, so nothing has to be copied.
        const Row *row = nullptr;
        for (const Row &r : rows()) {
            if (QString::fromUtf8(r.name) == name)
                row = &r;
        }
        // Stops here when the name was not found, before the pointer is used.
        QVERIFY(row);
        // The returned text is dropped on purpose: the server's plain success may lack what the
        // operation wants to read, and a "shape" or "fail:" result would say nothing about the
        // request.
        row->call(*api);
        // Exactly one: a repeated request or a second, preparing one would fail the row.
        QCOMPARE(server.requests().size(), 1);
        const fake::Request &r = server.requests().first();
        // Checked on its own first, with the path as the message, since requestLine() shortens
        // just paths in this folder.
        QVERIFY2(r.path.startsWith(kBase), qPrintable(r.path));
        // Covers method, script and query in one comparison, so a parameter that is added, missing
        // or moved shows in the two printed lines.
        QCOMPARE(requestLine(r), row->request);
        if (r.method == "POST") {
            // The type is compared whole, so a charset added to it would fail.
            QCOMPARE(r.header("Content-Type"), QByteArray("application/json"));
            // Bytes, not parsed JSON: {"id":5,"nume":"Pop"} with its members swapped is a failure,
            // and so is 5E0 in place of 5.
            QCOMPARE(r.body, row->body);
        } else {
            // A read must not carry a body.
            QVERIFY(r.body.isEmpty());
            // Checks the table itself: a body written into the row of a GET would otherwise never
            // be compared with anything.
            QVERIFY(row->body.isEmpty());
        }
        // The county goes out as a header on each of these requests, also where the query or the
        // body names it again as judet.
        QCOMPARE(r.header("X-Judet"), QByteArray("vs"));
        QCOMPARE(r.header("Authorization"), QByteArray("Bearer tok-7"));
        // Time-outs cannot be seen on the wire, so they are read from the action that the
        // operation runs on. Variants share one action and must therefore state the same
        // time-outs.
        const Rows::Action &a = actionOf(opOf(name));
        // Seconds in the row, milliseconds in the action: 300 must meet 300000.
        QCOMPARE(a.receiveMs, row->receiveS * 1000);
        QCOMPARE(a.sendMs, row->sendS * 1000);
    }

    // Built like wire_data(), from the table of the two roles.
    void catalogWire_data()
    {
        QTest::addColumn<QString>("name");
        for (const CatalogRow &r : catalogRows())
            QTest::newRow(r.name) << QString::fromUtf8(r.name);
    }

    // The teacher's and the student's operations: method, path, query (order
    // and omissions), body (member order and JSON types) and the headers of
    // the role client or of a sibling script's client.
    void catalogWire()
    {
        QFETCH(QString, name);
        // Found again by its full name, so variants such as "Cadre::saveTeza/bare" and
        // "Cadre::saveTeza/date" are told apart.
        const CatalogRow *row = nullptr;
        for (const CatalogRow &r : catalogRows()) {
            if (QString::fromUtf8(r.name) == name)
                row = &r;
        }
        QVERIFY(row);
        // Signs in again over what init() did, with the user type that belongs to the row.
        api->setAuth(QStringLiteral("tok-7"), QStringLiteral("vs"), row->role == Role::Cadre ? UserType::cadre : UserType::elev);
        row->call(*api);
        // The service made inside the call must not ask the server anything on its own account.
        QCOMPARE(server.requests().size(), 1);
        const fake::Request &r = server.requests().first();
        // The line is put together here and not by requestLine(): the timetable rows lie under the
        // secretariat folder, and that helper would cut the folder their rows spell out.
        QStringList q;
        for (const auto &[k, v] : r.query)
            q << k + u'=' + v;
        QCOMPARE(QString::fromLatin1(r.method) + u' ' + r.path + (q.isEmpty() ? QString() : u'?' + q.join(u'&')), row->request);
        // Compared for each method, so a GET or DELETE with a body fails against the empty one of
        // its row.
        QCOMPARE(r.body, row->body);
        // The type matters just where something is sent; requests without a body are not asked for
        // it.
        if (!row->body.isEmpty())
            QCOMPARE(r.header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(r.header("X-Judet"), QByteArray("vs"));
        QCOMPARE(r.header("Authorization"), QByteArray("Bearer tok-7"));
        const Rows::Action &a = actionOf(opOf(name));
        // An action that names no script of its own goes to the api.php of the role, and one that
        // does goes elsewhere. The slash is part of the test: "condica_orar_api.php" ends with
        // "api.php" but not with "/api.php", and it is a sibling script.
        QCOMPARE(r.path.endsWith(QStringLiteral("/api.php")), !a.script);
        // Requests to a sibling script must name the user in a header. The value is the teacher's,
        // as the student's rows all use the role's api.php.
        if (a.script)
            QCOMPARE(r.header("X-Cnp"), QByteArray("1800101040017"));
    }

    // Built like wire_data(), from the table of the services with their own endpoint.
    void endpointWire_data()
    {
        QTest::addColumn<QString>("name");
        for (const EndpointRow &r : endpointRows())
            QTest::newRow(r.name) << QString::fromUtf8(r.name);
    }

    // The services on an endpoint of their own: one request to it (method,
    // query, body with its member order, omissions and JSON types), the
    // identity headers and the time-outs of the row.
    void endpointWire()
    {
        QFETCH(QString, name);
        // A pointer into the static table, checked for null before the row is used.
        const EndpointRow *row = nullptr;
        for (const EndpointRow &r : endpointRows()) {
            if (QString::fromUtf8(r.name) == name)
                row = &r;
        }
        QVERIFY(row);
        // As in wire(), just the request counts; what the service makes of the plain success is
        // left to replies().
        row->call(*api);
        QCOMPARE(server.requests().size(), 1);
        const fake::Request &r = server.requests().first();
        QStringList q;
        for (const auto &[k, v] : r.query)
            q << k + u'=' + v;
        // The full path is kept, because the expected line is made from the endpoint constants,
        // which are full paths too.
        QCOMPARE(QString::fromLatin1(r.method) + u' ' + r.path + (q.isEmpty() ? QString() : u'?' + q.join(u'&')), row->request);
        // Also pins what stays out: Portofoliu::docUpload/bare has empty optional texts and sends
        // none of them, while a description that is given but empty is sent as "".
        QCOMPARE(r.body, row->body);
        // Demanded of the forum's reads as well, although they send no body.
        QCOMPARE(r.header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(r.header("X-Judet"), QByteArray("vs"));
        // The identity comes with each of these requests, unlike in catalogWire(), where it is
        // asked for on sibling scripts alone.
        QCOMPARE(r.header("X-Cnp"), QByteArray("1800101040017"));
        QCOMPARE(r.header("Authorization"), QByteArray("Bearer tok-7"));
        const Rows::Action &a = actionOf(opOf(name));
        // Both limits must equal the one number of the row. For the forum that is 0 in both
        // directions.
        QCOMPARE(a.receiveMs, row->timeoutS * 1000);
        QCOMPARE(a.sendMs, row->timeoutS * 1000);
    }

    // How replies are read. A row names a call, the reply the server gives and the text that
    // show() must return. The operations differ on purpose in what they forgive, so neighbouring
    // rows often give the same reply to two of them and expect different results.
    void replies_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<fake::Reply>("reply");
        QTest::addColumn<QString>("expected");
        // Builders for the three kinds of reply: J is declared as JSON, H is other text, B is a
        // file. The choice is part of a case, because JSON text can also arrive through H,
        // undeclared.
        auto J = [](const char *text, int status = 200) { return fake::Reply::json(text, status); };
        // For pages, PHP output and empty bodies; some rows put JSON in it to see whether the body
        // is read in spite of its declared type.
        auto H = [](const QByteArray &text, int status = 200) { return fake::Reply::text(text, status); };
        // The type is that of a PDF even when the bytes are something else, so a row can tell
        // whether the bytes or the header are believed.
        auto B = [](const QByteArray &bytes, int status = 200) {
            return fake::Reply::bytes(bytes, "application/pdf", status);
        };
        // 12 + 400 + 14 = 426 characters, more than the 250 that a layout message quotes, so the
        // cut can be seen.
        const QByteArray page = "<html><body>" + QByteArray(400, 'x') + "</body></html>";
        // 1000 characters, well over the 300 that the library's message keeps.
        const QByteArray longText = QByteArray(1000, 'e');
        // Fills the columns in the order in which they were added above. The first argument is
        // just the label in the test output.
        auto row = [](const char *name, const QString &call, const fake::Reply &reply, const QString &expected) {
            QTest::newRow(name) << call << reply << expected;
        };

        // Report scripts: no envelope, never fail on content.
        row("reports list", "Rapoarte::corigenteClase", J(R"({"clase":[{"cod":1}]})"), R"(ok:[{"cod":1}])");
        // A list at the top cannot hold the "clase" key, and the result is an empty list, not an
        // error.
        row("reports list reply is a list", "Rapoarte::corigenteClase", J("[1,2]"), "ok:[]");
        // The register reads the "elevi" key. When it is missing and nothing says that the request
        // was refused, the list is empty.
        row("reports list key missing", "FoiMatricole::registruElevi", J(R"({"x":1})"), "ok:[]");
        // The register's list: a refusal is its message, not "0 students".
        row("register refusal", "FoiMatricole::registruElevi",
            J(R"({"success":false,"message":"Anul nu este închis."})"), "fail:Anul nu este închis.");
        // A success of 0 refuses just as false does, and without a message the operation supplies
        // its own.
        row("register refusal without message", "FoiMatricole::registruElevi", J(R"({"success":0})"),
            "fail:Lista elevilor nu a putut fi încărcată.");
        // The list decides before the flag: once "elevi" is there, a success of false is not taken
        // as a refusal.
        row("register list with a false flag", "FoiMatricole::registruElevi",
            J(R"({"success":false,"elevi":[{"cnp":"1"}]})"), R"(ok:[{"cnp":"1"}])");
        // A page in place of the report is read as an empty object, so the caller sees a report
        // without data.
        row("reports object from html", "Rapoarte::absenteScoala", H(page), "ok:{}");
        // An error status ends in a transport error; the message in the body is not looked at.
        row("reports http error", "Rapoarte::corigenteClase", J(R"({"message":"x"})", 500), "transport:500");
        // Bytes are handed on without a test of their length, so an empty file is a success with
        // nothing after the prefix.
        row("reports bytes empty", "getRaportBytes/bare", B(""), "ok:bytes:");
        // The refusal and its message are lost here: the caller gets an empty object.
        row("portfolio refusal read as data", "Secretariat::portofoliuCadreLista", J(R"({"success":false,"message":"Nu"})"), "ok:{}");
        // With success true the data must be an object; a list is a wrong form and not an empty
        // result.
        row("portfolio data list", "Secretariat::portofoliuCadreLista", J(R"({"success":true,"data":[1]})"), "shape");
        // The same reply as in the row before, but this operation takes the list for no data.
        row("portfolio docs data list", "Secretariat::portofoliuSecDocsElev", J(R"({"success":true,"data":[1]})"), "ok:{}");
        // The file name is cut down to its last component, "../../etc/Portofoliu.zip" becoming
        // "Portofoliu.zip", so the server cannot choose a folder. The content passes through
        // unchanged.
        row("portfolio zip name made safe", "Secretariat::portofoliuCadreZip",
            J(R"({"success":true,"data":{"nume_fisier":"../../etc/Portofoliu.zip","base64":"QQ=="}})"),
            R"(ok:{"nume_fisier":"Portofoliu.zip","base64":"QQ=="})");

        // Catalogue administration.
        row("admin strict list without data", "Administrare::clase", J(R"({"success":true})"), "shape");
        // The same reply gives "shape" for the classes in the row before; the list of leaving
        // reasons is allowed to be missing.
        row("admin lenient list without data", "Administrare::motiveIesire", J(R"({"success":true})"), "ok:[]");
        // The setting comes back as a whole number, so 1.0 prints as 1.
        row("admin setting real", "Administrare::getSetari", J(R"({"data":{"intro_absent_oricand":1.0}})"), "ok:1");
        // The flag is not consulted: without data the setting is 0, also when the server refused.
        row("admin setting without data", "Administrare::getSetari", J(R"({"success":false})"), "ok:0");
        // A write returns the number of changed records from "randuri".
        row("admin write rows", "Administrare::blocatSet", J(R"({"success":true,"data":{"randuri":3}})"), "ok:3");
        // A success without a count is still a success, with 0 records reported.
        row("admin write without rows", "Administrare::blocatSet", J(R"({"success":true})"), "ok:0");
        // Writes accept nothing but the literal true. The number 1 is a refusal, and its message
        // is what the user gets.
        row("admin success 1 is refusal", "Administrare::blocatSet", J(R"({"success":1,"message":"Blocat deja"})"), "fail:Blocat deja");
        // Each operation has its own text for a refusal without a message; this one belongs to
        // blocking a whole class.
        row("admin refusal fallback", "Administrare::blocatClasa", J(R"({"success":false})"), "fail:Eroare blocaj clasă.");
        // A student's record cannot be replaced by an empty one, so a success without data counts
        // as a wrong form.
        row("admin checked read without data", "Administrare::elevGet", J(R"({"success":true})"), "shape");
        // A page with status 200 is not JSON, and for a write that is a wrong form rather than a
        // refusal.
        row("admin html page", "Administrare::elevIntrare", H(page), "shape");
        // The status is looked at before the body, so "x" does not appear in the result.
        row("admin http error", "Administrare::elevIntrare", J(R"({"success":false,"message":"x"})", 500), "transport:500");

        // Library: tolerant reply.
        row("biblio next inventory default", "Biblioteca::nextInventar", J(R"({"success":true,"data":{}})"), "ok:1");
        // A missing id reads as 0, whereas the next inventory number in the row before starts at
        // 1.
        row("biblio id default", "Biblioteca::exemplarSave", J(R"({"success":true,"data":{}})"), "ok:0");
        // An access code is text to the caller, also when the server writes it as a number.
        row("biblio code number as text", "Biblioteca::codAccesNou", J(R"({"success":true,"data":{"cod":4711}})"), "ok:4711");
        // PHP may print a warning ahead of the JSON. The reader goes on to the object behind it,
        // so the list is found although the body as a whole is not valid JSON.
        row("biblio php warning before json", "Biblioteca::titluri",
            H("<br /><b>Warning</b>: Undefined index in x.php on line 3<br />\n"
              R"({"success":true,"data":{"titluri":[{"id_titlu":1}]}})"),
            R"(ok:[{"id_titlu":1}])");
        // Unlike the administration, the library reads the body of an error status: the server's
        // message comes through, not "transport:500".
        row("biblio refusal at 500", "Biblioteca::exemplarDel",
            J(R"({"success":false,"message":"Exemplar împrumutat"})", 500), "fail:Exemplar împrumutat");
        // The text used when a refusal brings no message.
        row("biblio refusal without message", "Biblioteca::seturi", J(R"({"success":false})"), "fail:Eroare server");
        // A body that is no JSON is quoted in the message, cut to its first 300 characters.
        row("biblio long text", "Biblioteca::seturi", H(longText, 500), "fail:Eroare server: " + QString(300, u'e'));
        // With nothing to quote, the message gives the status instead.
        row("biblio empty error", "Biblioteca::seturi", H("", 502), "fail:Eroare server (HTTP 502).");
        // A success of 0 is a refusal, never the settings it came with.
        row("biblio success 0 is a refusal", "Biblioteca::setari", J(R"({"success":0,"data":{"setari":{"zile":14}}})"),
            "fail:Eroare server");
        // The message of the refusal is used, and the settings that came along are dropped as in
        // the row before.
        row("biblio success 0 with message", "Biblioteca::setari",
            J(R"({"success":0,"message":"Fără drept","data":{"setari":{"zile":14}}})"), "fail:Fără drept");
        // Saving follows the same rule as reading: 0 refuses, and the message is passed on.
        row("biblio save refused with success 0", "Biblioteca::setariSet",
            J(R"({"success":0,"message":"Setări respinse"})"), "fail:Setări respinse");
        // After a success the settings must be an object; a list is not converted.
        row("biblio settings not an object", "Biblioteca::setari", J(R"({"success":true,"data":{"setari":[1]}})"), "shape");
        // A key that is present with the wrong type is an error of form, unlike a missing count or
        // id, which gets a default.
        row("biblio list not a list", "Biblioteca::seturi", J(R"({"success":true,"data":{"seturi":{}}})"), "shape");

        // Canteen: tolerant POSTs.
        row("cantina map missing", "Cantina::setari", J(R"({"success":true,"data":{}})"), "ok:{}");
        // The client was saved, but no id came back, and 0 stands for that.
        row("cantina id missing", "Cantina::clientSave", J(R"({"success":true})"), "ok:0");
        // The canteen also reads the message from the body of a 500. The call is named with its
        // variant, because the operation has two.
        row("cantina read refused at 500", "Cantina::facturi/empty",
            J(R"({"success":false,"message":"Eroare DB"})", 500), "fail:Eroare DB");
        // The JSON holds C:\tmp\..\F-12.xml, and backslashes count as separators too, so
        // "F-12.xml" is left. The encoded content stays as it came.
        row("cantina xml file name made safe", "Cantina::facturaXml",
            J(R"({"success":true,"data":{"fisier":"C:\\tmp\\..\\F-12.xml","xml_base64":"PD94"}})"),
            R"(ok:{"fisier":"F-12.xml","xml_base64":"PD94"})");
        // A page at status 200 is a failure whose message names the status, not a wrong form.
        row("cantina html page", "Cantina::meniuri", H(page, 200), "fail:Eroare server (HTTP 200).");

        // Matriculation sheets: reads lenient, writes refuse.
        row("fm read refusal read as data", "FoiMatricole::lista/bare",
            J(R"({"success":false,"data":{"rows":[],"total":0}})"), R"(ok:{"rows":[],"total":0})");
        // For the search the data is itself the list, without a key in between.
        row("fm data list", "FoiMatricole::cautaElev", J(R"({"success":true,"data":[{"cnp":"1"}]})"), R"(ok:[{"cnp":"1"}])");
        // Missing data reads as no matches.
        row("fm data list missing", "FoiMatricole::cautaElev", J(R"({"success":true})"), "ok:[]");
        // The reads of this module do not look at the success flag, so a refusal here is an empty
        // list of templates.
        row("fm templates without data", "FoiMatricole::templateLista/none", J(R"({"success":false})"), "ok:[]");
        // Deleting returns whether it was confirmed: without a success flag the answer is false,
        // and no exception is raised.
        row("fm delete without success", "FoiMatricole::sterge", J(R"({"data":{}})"), "ok:false");
        // The other half of the pair: a confirmed deletion is true.
        row("fm delete success", "FoiMatricole::sterge", J(R"({"success":true})"), "ok:true");
        // Writes do refuse, with the server's words, where the reads above would have returned
        // something empty.
        row("fm insert refused", "FoiMatricole::insertBrut", J(R"({"success":false,"message":"Foaie duplicat"})"), "fail:Foaie duplicat");
        // The number 0 refuses a write as false does; the fallback speaks of saving the sheet.
        row("fm master refused with 0", "FoiMatricole::actualizeazaMaster", J(R"({"success":0})"),
            "fail:Eroare la salvarea foii matricole.");
        // Each part of a sheet is saved by its own request, and each has to report a refusal by
        // itself.
        row("fm pag1 refused", "FoiMatricole::actualizeazaPag1", J(R"({"success":false,"message":"CNP inexistent"})"),
            "fail:CNP inexistent");
        // Without a message the subjects share the fallback of the sheet's main record.
        row("fm subjects refused", "FoiMatricole::actualizeazaDiscipline", J(R"({"success":false})"),
            "fail:Eroare la salvarea foii matricole.");
        // The normal case for the unit's data: the object under "data" is returned as it is.
        row("fm unit data saved", "fmDateSuplimentareSave", J(R"({"success":true,"data":{"mod":"update"}})"), R"(ok:{"mod":"update"})");
        // This save wants the data object as its confirmation; a bare success is treated as a
        // failure.
        row("fm unit data saved without data", "fmDateSuplimentareSave", J(R"({"success":true})"),
            "fail:Eroare la salvarea datelor suplimentare.");
        // A null is not an object and counts the same as missing data.
        row("fm unit data saved with data null", "fmDateSuplimentareSave", J(R"({"success":true,"data":null})"),
            "fail:Eroare la salvarea datelor suplimentare.");
        // A list does not confirm the save either, and here no success flag is present to blame.
        row("fm unit data saved with data a list", "fmDateSuplimentareSave", J(R"({"data":[]})"),
            "fail:Eroare la salvarea datelor suplimentare.");
        // With an explicit refusal the server's message comes before the fallback.
        row("fm unit data refused", "fmDateSuplimentareSave", J(R"({"success":false,"message":"Fără drept"})"), "fail:Fără drept");
        // The message reaches the caller, who can then say that the name is taken.
        row("fm template save refused", "FoiMatricole::templateSalveaza",
            J(R"({"success":false,"message":"Nume folosit"})"), "fail:Nume folosit");
        // A new student in the unit's own base can be turned down, and the reason is kept.
        row("fm own base create refused", "FoiMatricole::bazaCreeaza",
            J(R"({"success":false,"message":"CNP existent"})"), "fail:CNP existent");
        // Editing without a message has a fallback that speaks of the student, not of the sheet.
        row("fm own base edit refused", "FoiMatricole::bazaEditeaza", J(R"({"success":false})"), "fail:Eroare la salvarea elevului.");
        // A refused deletion here raises the message, while a sheet's deletion returns false for a
        // missing confirmation.
        row("fm own base delete refused", "FoiMatricole::bazaSterge", J(R"({"success":false,"message":"Are foi"})"), "fail:Are foi");
        // The import has its own fallback text.
        row("fm own base import refused", "FoiMatricole::bazaImport", J(R"({"success":false})"), "fail:Eroare la import.");
        // The refusal with a message again, checked with other words, so the text is the server's
        // and not a fixed one.
        row("fm extra data refused", "fmDateSuplimentareSave", J(R"({"success":false,"message":"Interzis"})"), "fail:Interzis");
        // An accepted write returns its data, here the number of imported students, unchanged.
        row("fm write saved", "FoiMatricole::bazaImport", J(R"({"success":true,"data":{"imported":2}})"), R"(ok:{"imported":2})");
        // A missing success flag is no refusal as long as the data object is there. Together with
        // the rows about missing data this shows that a save needs the object and must not carry a
        // refusing flag.
        row("fm write without success", "fmDateSuplimentareSave", J(R"({"data":{"mod":"update"}})"), R"(ok:{"mod":"update"})");
        // A page is a wrong form for a write; it is not read as an empty result as the lenient
        // reads would do.
        row("fm write html", "FoiMatricole::templateSalveaza", H(page), "shape");
        // The status decides before the body, so the refusal inside it stays unread, in contrast
        // to the library and the canteen.
        row("fm write http error", "FoiMatricole::insertBrut", J(R"({"success":false})", 500), "transport:500");

        // Scholarships.
        row("burse data", "Burse::get/bare", J(R"({"success":true,"data":{"ani":[]}})"), R"(ok:{"ani":[]})");
        // The scholarship scripts must answer with the literal true; 1 is a refusal and its
        // message is shown.
        row("burse success 1", "Burse::get/bare", J(R"({"success":1,"message":"Sesiune"})"), "fail:Sesiune");
        // The fallback when the refusal says nothing.
        row("burse success 1 no message", "Burse::get/bare", J(R"({"success":1})"), "fail:Eroare necunoscută");
        // Data that is not an object is reported as a failure with that same text and not as
        // "shape".
        row("burse data not an object", "Burse::get/bare", J(R"({"success":true,"data":[1]})"), "fail:Eroare necunoscută");
        // A page ends in the same message, so for this family each unusable reply looks alike to
        // the caller.
        row("burse html", "Burse::get/bare", H(page), "fail:Eroare necunoscută");
        // The general POST is more tolerant than the read: a list becomes an empty object.
        row("burse post data list", "Burse::post", J(R"({"success":true,"data":[1]})"), "ok:{}");
        // Updating a student returns nothing, so a success without data is complete.
        row("burse update no data", "Burse::elevUpdate", J(R"({"success":true})"), "ok:");
        // The update has a fallback of its own.
        row("burse update refused", "Burse::elevUpdate", J(R"({"success":false})"), "fail:Eroare salvare");
        // For files an error status is a transport error; the bytes that came with it are not
        // returned.
        row("burse bytes http error", "Burse::bytes", B("x", 500), "transport:500");

        // Diplomas and certificates.
        row("pdf four bytes", "diplomaPdfBytes", B("%PDF"), "fail:%PDF");
        // Status 404 does not matter when the bytes begin like a PDF: they are handed on.
        row("pdf at 404", "atestatPdfBytes", B("%PDF-1", 404), "ok:bytes:%PDF-1");
        // A page is not quoted but replaced by a fixed sentence, since its markup would mean
        // nothing to a user.
        row("pdf html", "certLingPdfBytes", H(page), "fail:Răspuns invalid de la server (nu este PDF).");
        // A JSON refusal in place of the PDF: its message, never the JSON text.
        row("pdf json error text", "diplomaPdfBytes", J(R"({"success":false,"message":"Lipsă"})"), "fail:Lipsă");
        // A refusal that has no message gets the sentence used for a page, not its own JSON text.
        row("pdf json without message", "diplomaPdfBytes", J(R"({"success":false})"), "fail:Răspuns invalid de la server (nu este PDF).");
        // From the server's side of the error range it is the status that counts: 503 fails even
        // with bytes that look like a PDF, unlike 404 above.
        row("pdf 503", "diplomaPdfBytes", B("%PDF-1", 503), "transport:503");
        // Status 409 means that the student is already on the list and is reported apart from
        // other refusals, with the operation's text when the body is empty.
        row("add 409 no body", "atestatAdauga", H("", 409), "exists:Eroare la adăugare.");
        // The same with a message in the body, which then replaces that text.
        row("add 409 message", "atestatAdauga", J(R"({"success":false,"message":"Elevul există deja"})", 409),
            "exists:Elevul există deja");
        // The same refusal at status 200 is an ordinary one: it is the 409 that makes "exists:".
        row("add refused at 200", "atestatAdauga", J(R"({"success":false})"), "fail:Eroare la adăugare.");
        // The record that was added comes back, with its id.
        row("add ok", "atestatAdauga", J(R"({"success":true,"data":{"id":4}})"), R"(ok:{"id":4})");
        // Other error statuses stay transport errors, although the 409 was read.
        row("add 500", "atestatAdauga", J(R"({"success":false})", 500), "transport:500");
        // Saving a layout reads the body of a 500, so the name of the offending field can reach
        // the user.
        row("layout save message at 500", "diplomeLayoutSave",
            J(R"({"success":false,"message":"Câmp necunoscut"})", 500), "fail:Câmp necunoscut");
        // A page at 500 is quoted up to 250 characters after the status. The expected text is cut
        // from the same page: 12 characters of tags and 238 of its filling.
        row("layout save page at 500", "certLingLayoutSave", H(page, 500),
            "fail:Răspuns invalid (HTTP 500): " + QString::fromLatin1(page.left(250)));
        // The same page for the professional certificates gives a short fixed text; the three
        // families do not share one wording.
        row("layout save short", "atestatLayoutSave", H(page, 500), "fail:Eroare salvare layout.");
        // Saving a layout returns nothing, so the result is bare.
        row("layout save ok", "diplomeLayoutSave", J(R"({"success":true})"), "ok:");
        // The checked variants exist to report refusals that the plain reads turn into something
        // empty.
        row("checked layout refused", "diplomeLayoutGetVerificat", J(R"({"success":false,"message":"Fără drept"})"), "fail:Fără drept");
        // A success of 0 refuses here too, with the text for reading a layout.
        row("checked layout refused with 0", "certLingLayoutGetVerificat", J(R"({"success":0})"), "fail:Eroare la citirea așezării.");
        // Of the two lists just "tipuri" was sent; the missing "instante" is added as an empty
        // list, so callers find both keys.
        row("checked layout", "atestatLayoutGetVerificat", J(R"({"success":true,"data":{"tipuri":[{"camp":"cnp"}]}})"),
            R"(ok:{"tipuri":[{"camp":"cnp"}],"instante":[]})");
        // A missing flag is not a refusal, even for the checked variant. The empty data gives both
        // lists empty.
        row("layout without success", "diplomeLayoutGetVerificat", J(R"({"data":{}})"), R"(ok:{"tipuri":[],"instante":[]})");
        // Numbers become reals, 2 turning into 2E0, and the text "3" is not read as a number but
        // gives 0. The keys come out in a fixed order, whatever the order of the reply.
        row("calibration coerced", "diplomeCalibrareGet", J(R"({"data":{"oy1":2,"ox1":"3"}})"),
            R"(ok:{"ox1":0E0,"oy1":2E0,"ox2":0E0,"oy2":0E0})");
        // A refused read yields a calibration of zeros, that is no offset.
        row("calibration without data", "certLingCalibrareGet", J(R"({"success":false})"),
            R"(ok:{"ox1":0E0,"oy1":0E0,"ox2":0E0,"oy2":0E0})");
        // The server calls the list "diplome" and the result calls it "atestate". Sessions become
        // texts, so the number 2026 turns into "2026".
        row("professional list renamed", "atestatLista",
            J(R"({"success":true,"data":{"diplome":[{"id":1}],"sesiuni":["iunie",2026]}})"),
            R"(ok:{"atestate":[{"id":1}],"sesiuni":["iunie","2026"]})");
        // The checked list reports a success of 0, with its own fallback.
        row("checked professional list refused", "atestatListaVerificata", J(R"({"success":0})"),
            "fail:Eroare la încărcarea atestatelor.");
        // The renaming applies to the checked list as well.
        row("checked professional list", "atestatListaVerificata",
            J(R"({"success":true,"data":{"diplome":[{"id":1}],"sesiuni":["iunie"]}})"),
            R"(ok:{"atestate":[{"id":1}],"sesiuni":["iunie"]})");
        // Checked and plain lists send the same request, as their rows in the table show; they
        // differ in what they do with a refusal.
        row("checked diploma list refused", "diplomeListaVerificata",
            J(R"({"success":false,"message":"Acces interzis"})"), "fail:Acces interzis");
        // The fallback names diplomas, where the list of professional certificates names those.
        row("checked diploma list refused with 0", "diplomeListaVerificata", J(R"({"success":0})"),
            "fail:Eroare la încărcarea diplomelor.");
        // The missing list of sessions is filled in as empty.
        row("checked diploma list", "diplomeListaVerificata", J(R"({"success":true,"data":{"diplome":[{"id":1}]}})"),
            R"(ok:{"diplome":[{"id":1}],"sesiuni":[]})");
        // A success without data is an empty list for the plain read, with both keys present.
        row("diploma list empty", "diplomeLista/none", J(R"({"success":true})"), R"(ok:{"diplome":[],"sesiuni":[]})");
        // Three keys here, and the list keeps its name "certificate". No success flag is needed.
        row("competence list", "certLingLista", J(R"({"data":{"certificate":[{"id":2}],"campuri_print":["nume"],"sesiuni":[]}})"),
            R"(ok:{"certificate":[{"id":2}],"campuri_print":["nume"],"sesiuni":[]})");
        // The message is trimmed, so the blanks around "Fără drept" are gone.
        row("checked competence list refused", "certLingListaVerificata",
            J(R"({"success":0,"message":" Fără drept "})"), "fail:Fără drept");
        // The third fallback text of the checked lists, for competence certificates.
        row("checked competence list refused without message", "certLingListaVerificata", J(R"({"success":false})"),
            "fail:Eroare la încărcarea certificatelor.");
        // Of the three keys two are missing and are filled with empty lists.
        row("checked competence list", "certLingListaVerificata", J(R"({"success":true,"data":{"certificate":[{"id":2}]}})"),
            R"(ok:{"certificate":[{"id":2}],"campuri_print":[],"sesiuni":[]})");
        // The count arrives as 3.0 and is returned as the whole number 3.
        row("apply real rows", "atestatTemplateApply", J(R"({"success":true,"data":{"randuri":3.0}})"), "ok:3");
        // The grid must be an object. An empty list in its place is read as no grid at all.
        row("cap3 list is none", "certLingCap3Get", J(R"({"success":true,"data":{"grila":[]}})"), "ok:none");
        // With an object the grid is returned as it came, without filling in columns or rows.
        row("cap3 grid", "certLingCap3Get", J(R"({"success":true,"data":{"grila":{"titlu":"T"}}})"), R"(ok:{"titlu":"T"})");
        // The fields are not returned for a success of 1, although the list is there: the literal
        // true is required.
        row("fields success 1", "diplomeCampuriDiploma", J(R"({"success":1,"data":{"campuri":[]}})"),
            "fail:Eroare la citirea câmpurilor.");
        // The professional certificates use the same reading, and the list under "campuri" is the
        // result.
        row("fields", "atestatCampuri", J(R"({"success":true,"data":{"campuri":[{"col":"nume"}]}})"), R"(ok:[{"col":"nume"}])");
        // The result has four keys whatever the reply holds: missing skills become an empty list,
        // a missing unit an empty object, and a chapter that is a list becomes null.
        row("supplement", "certLingSuplimentData", J(R"({"success":true,"data":{"certificat":{"id":5},"cap3":[]}})"),
            R"(ok:{"certificat":{"id":5},"competente":[],"unitate":{},"cap3":null})");
        // A refusal is reported and not turned into four empty keys.
        row("supplement refused", "certLingSuplimentData", J(R"({"success":false})"), "fail:Eroare supliment.");
        // A list in place of the "date" object reads as an empty object, and the field 1 becomes
        // the text "1".
        row("competence template lenient date", "certLingTemplateGet", J(R"({"data":{"date":[],"campuri":["a",1]}})"),
            R"(ok:{"date":{},"campuri":["a","1"]})");
        // The diploma template has the same two keys; the missing list of fields is added empty.
        row("diploma template", "diplomeTemplateGet", J(R"({"data":{"date":{"cif":"1"}}})"), R"(ok:{"date":{"cif":"1"},"campuri":[]})");

        // Attendance register.
        row("condica count missing", "Condica::secInterventie", J(R"({"success":true})"), "ok:0");
        // The message explains why the day cannot be signed and must not be replaced by the
        // fallback.
        row("condica refused", "Condica::secSemnaturaManuala/bare", J(R"({"success":false,"message":"Zi blocată"})"), "fail:Zi blocată");
        // The number 1 does not confirm a signature; the literal true does.
        row("condica success 1", "Condica::secSemnaturaManuala/bare", J(R"({"success":1})"), "fail:Eroare la semnătură manuală.");
        // The list of locations does not look at the flag, so a refusal is an empty list.
        row("condica list without data", "Condica::locatiiLista", J(R"({"success":false})"), "ok:[]");
        // The bytes are not checked for the PDF mark: a text in their place is handed on as if it
        // were the file, in contrast to the diploma PDFs.
        row("condica pdf not examined", "Condica::pdfBytes/all", H("Eroare"), "ok:bytes:Eroare");
        // Saving a location reports its refusal, although reading the list does not.
        row("condica location refused", "Condica::locatieSalveaza/new", J(R"({"success":false})"), "fail:Eroare la salvarea locației.");

        // Statistics, internal control, worksheets.
        const QString fileMessage =
            QStringLiteral("fail:Serverul a întors un fișier, nu date. Probabil „catalog_rapoarte.php\" nu e încă urcat pe server.");
        // The tables report a refusal in the server's words, here that an import is missing.
        row("table refused", "Statistici::statDim/none", J(R"({"success":false,"message":"Lipsă import"})"), "fail:Lipsă import");
        // A text page becomes a sentence about missing exam data, since the caller expects a table
        // that may not exist yet.
        row("table text page", "Statistici::statBacDim", H("Not found"), "fail:Nu există date bac importate.");
        // A success of 1 is refused even with data, and the fallback names the other source of
        // data, report 400.
        row("table success 1", "Statistici::statVarsteNivel", J(R"({"success":1,"data":{}})"),
            "fail:Nu există date importate (raport 400).");
        // A confirmed table without data is a wrong form and not an empty table.
        row("table without data", "Statistici::statBacCap5", J(R"({"success":true})"), "shape");
        // The plain case: the object under "data" is the table.
        row("table ok", "Statistici::statDim/none", J(R"({"success":true,"data":{"r":1}})"), R"(ok:{"r":1})");
        // The reply is screened before it is parsed. Blanks and a line break ahead of the PDF mark
        // do not hide the file.
        row("screened pdf", "Statistici::statCap1/clase", H("  \n%PDF-1.4"), fileMessage);
        // The leading bytes of a ZIP archive lead to the same message as a PDF.
        row("screened zip", "Statistici::statCap1/clase", B("PK\x03\x04"), fileMessage);
        // This is valid JSON, so the screening lets it through, but the report has to be an
        // object.
        row("screened list", "Statistici::statCap1/clase", H("[1,2]"), "shape");
        // JSON sent as text and with a leading blank is still read: the content decides and not
        // the declared type.
        row("screened json in text", "Statistici::statCap1/clase", H(R"( {"a":1})"), R"(ok:{"a":1})");
        // The object is returned whole, flag included, and a success of false is left to the
        // caller.
        row("screened object whole", "Statistici::statCap1/clase", J(R"({"success":false,"rows":[]})"),
            R"(ok:{"success":false,"rows":[]})");
        // Neither a file nor JSON: a third message, different from the one about a file.
        row("screened html", "Statistici::statCap1/clase", H(page), "fail:Răspuns neașteptat de la server (nu e JSON).");
        // A download needs status 200 and some bytes; here the status is named in the message.
        row("docx 204", "Scim::templateDescarca", B("", 204), "fail:Descărcare eșuată: status 204");
        // Status 200 is not enough when the body is empty, so no empty document is saved.
        row("docx empty 200", "Scim::templateDescarca", B(""), "fail:Descărcare eșuată: status 200");
        // The name is taken from the header without its quotation marks.
        row("docx quoted name", "Scim::templateDescarca",
            B("DOCX").withHeader("Content-Disposition", "attachment; filename=\"Procedura_1.docx\""),
            "ok:bytes:DOCX|Procedura_1.docx");
        // Without quotation marks the name reads the same.
        row("docx bare name", "Scim::templateDescarca",
            B("DOCX").withHeader("Content-Disposition", "attachment; filename=Procedura_1.docx"), "ok:bytes:DOCX|Procedura_1.docx");
        // The name is the document's, to be shown; the copy on disk makes a safe one of it.
        row("docx name as written", "Scim::templateDescarca",
            B("DOCX").withHeader("Content-Disposition", "attachment; filename=\"PO 01/2024: Arhivare.docx\""),
            "ok:bytes:DOCX|PO 01/2024: Arhivare.docx");
        // The tab and the byte 0x7f are dropped from the name and nothing is put in their place,
        // which joins "Plan" and "2025".
        row("docx name without controls", "Scim::templateDescarca",
            B("DOCX").withHeader("Content-Disposition", "attachment; filename=\"Plan\t2025\x7f.docx\""),
            "ok:bytes:DOCX|Plan2025.docx");
        // Without the header the name is made from the template's id, the 7 of the call.
        row("docx no header", "Scim::templateDescarca", B("DOCX"), "ok:bytes:DOCX|template_7.docx");
        // Choices are trimmed, and the number 5 becomes a text.
        row("choices trimmed", "Statistici::listele", J(R"({"data":{"items":[{"lista":" Da "},{"lista":5}]}})"), "ok:Da|5");
        // A missing list of choices is a wrong form, so it cannot pass for a question without
        // choices.
        row("choices without data", "Statistici::listele", J(R"({"success":true})"), "shape");
        // The same strictness holds for the list of worksheets.
        row("worksheets without data", "Statistici::lucrari", J(R"({"success":true})"), "shape");
        // The flag is not needed when the rows are there.
        row("worksheet rows", "Statistici::lucrareDate", J(R"({"data":{"rows":[{"c1":"x"}]}})"), R"(ok:[{"c1":"x"}])");
        // A save that is refused keeps the server's reason.
        row("worksheet save refused", "Statistici::lucrareDateSave",
            J(R"({"success":false,"message":"Lucrare blocată"})"), "fail:Lucrare blocată");
        // A success of 0 refuses, with the save's own text.
        row("worksheet save refused no message", "Statistici::lucrareDateSave", J(R"({"success":0})"), "fail:Eroare la salvare.");
        // Saving a worksheet has no result of its own.
        row("worksheet saved", "Statistici::lucrareDateSave", J(R"({"success":true})"), "ok:");
        // An import must report what it did; a success without data is a wrong form.
        row("import without data", "Statistici::stat400Import", J(R"({"success":true})"), "shape");
        // The exam import has a fallback that names it.
        row("import refused", "Statistici::statBacImport", J(R"({"success":false})"), "fail:Eroare la import bac.");
        // The status is tolerant: a list in place of the object is an empty status.
        row("status lenient", "Statistici::stat400Status", J(R"({"success":true,"data":[]})"), "ok:{}");
        // Structure names are texts, so the number 10 is converted and the list stays usable.
        row("structures as texts", "Statistici::statStructuri", J(R"({"data":{"structuri":["IX A",10]}})"), "ok:IX A|10");
        // The list is the data itself, and no flag is asked for.
        row("scim list", "Scim::categorii", J(R"({"data":[{"id":1}]})"), R"(ok:[{"id":1}])");
        // The teacher's and the student's reply families.
        row("strict data", "Cadre::getCondicaOrar", J(R"({"success":true,"data":{"a":1}})"), R"(ok:{"a":1})");
        // The strict family raises a refusal with its message.
        row("strict refused", "Cadre::getCondicaOrar", J(R"({"success":false,"message":"Nu"})"), "fail:Nu");
        // Nothing but the literal true passes; 1 with valid data is refused with the shortest
        // fallback.
        row("strict only true", "Cadre::getCondicaOrar", J(R"({"success":1,"data":{}})"), "fail:Eroare");
        // A page is treated as a refusal here and not as a wrong form.
        row("strict page", "Cadre::getCondicaOrar", H(page), "fail:Eroare");
        // An operation that returns a message supplies "Salvat" when the server sent none.
        row("strict default message", "Cadre::saveTeza/bare", J(R"({"success":true})"), "ok:Salvat");
        // A message from the server takes the place of the default.
        row("strict message", "Cadre::deleteTeza", J(R"({"success":true,"message":"Gata"})"), "ok:Gata");
        // The rows lie under "elevi" inside the data.
        row("strict rows", "Cadre::getMentiuni", J(R"({"success":true,"data":{"elevi":[{"a":1}]}})"), R"(ok:[{"a":1}])");
        // A missing key means no rows.
        row("strict rows missing", "Cadre::getSpecCalif", J(R"({"success":true,"data":{}})"), "ok:[]");
        // A key that is there with something other than a list is an error, in contrast to the
        // missing key before.
        row("strict rows not a list", "Cadre::getMentiuni", J(R"({"success":true,"data":{"elevi":5}})"), "shape");
        // The elements are checked too: a number among the rows is a wrong form.
        row("strict rows not objects", "Cadre::getMentiuni", J(R"({"success":true,"data":{"elevi":[5]}})"), "shape");
        // A refusal empties the result even when data came along, so {"x":1} is not shown.
        row("lenient refused", "Cadre::getCatalogOrdine", J(R"({"success":false,"data":{"x":1}})"), "ok:{}");
        // The lenient family takes a page for an empty object as well.
        row("lenient page", "Cadre::getCondicaOrarSetari", H(page), "ok:{}");
        // With a success the data passes through.
        row("lenient data", "Cadre::getCatalogOrdine", J(R"({"success":true,"data":{"x":1}})"), R"(ok:{"x":1})");
        // A success of 0 gives an empty list, not an error. The result is printed as a count
        // because the elements are records.
        row("lenient list refused", "Cadre::getObservatii", J(R"({"success":0})"), "ok:0 records");
        // Leniency ends at the type: after a success the data must be a list.
        row("lenient list not a list", "Cadre::getObservatii", J(R"({"success":true,"data":{}})"), "shape");
        // The rows are taken from the key "discipline" within the data.
        row("lenient rows", "Cadre::getCondicaOrarDiscipline",
            J(R"({"success":true,"data":{"discipline":[{"id":2}]}})"), R"(ok:[{"id":2}])");
        // This family returns the whole reply, and an empty body counts as an empty object.
        row("whole empty", "Cadre::checkDiriginte", H(""), "ok:{}");
        // A body that is not empty and not JSON is a wrong form, so just the empty one is
        // forgiven.
        row("whole not an object", "Cadre::getCarnetElev", H("oops"), "shape");
        // The refusal is part of the returned object, and the caller has to look at "success"
        // itself.
        row("whole refusal kept", "Cadre::getAbsenteNemotivate", J(R"({"success":false,"a":1})"), R"(ok:{"success":false,"a":1})");
        // The guarded variant of the same family looks at the flag and raises the message.
        row("whole guarded refused", "Cadre::motiveazaAbsente", J(R"({"success":0,"message":"Nu"})"), "fail:Nu");
        // The guarded variant's fallback.
        row("whole guarded no message", "Cadre::motiveazaAbsente", J(R"({"success":false})"), "fail:Eroare");
        // An empty body carries no refusal, so the excusing of absences counts as done.
        row("whole guarded empty", "Cadre::motiveazaAbsente", H(""), "ok:{}");
        // A write is done unless the reply says otherwise: "OK" is no JSON, and the result is an
        // empty object.
        row("write done page", "Cadre::addGrade", H("OK"), "ok:{}");
        // A readable refusal is raised even though unreadable bodies are accepted.
        row("write done refused", "Cadre::addGrade", J(R"({"success":false,"message":"Blocat"})"), "fail:Blocat");
        // The JSON is not declared as such, and the refusal in it is found all the same; otherwise
        // a rejected absence would pass as recorded.
        row("write done undeclared", "Cadre::addAbsence", H(R"({"success":0})"), "fail:Eroare adăugare absență");
        // When the write returns data, for instance the new grade's id, it reaches the caller.
        row("write done data", "Cadre::addGrade", J(R"({"success":true,"data":{"id":5}})"), R"(ok:{"id":5})");
        // A message alone is no refusal; the flag would have to be there and refuse.
        row("write done no success", "Cadre::deleteObservatie", J(R"({"message":"x"})"), "ok:");
        // This family uses the data just on a success; a refusal gives an empty object and its
        // message is dropped.
        row("on success refused", "Cadre::getStudentAllGrades", J(R"({"success":false,"message":"x"})"), "ok:{}");
        // The success case of the same operation.
        row("on success data", "Cadre::getStudentAllGrades", J(R"({"success":true,"data":{"a":1}})"), R"(ok:{"a":1})");
        // A page is not excused here, unlike in the lenient family, where it is an empty object.
        row("on success page", "Cadre::getStudentAllGrades", H(page), "shape");
        // Elements that are no objects are skipped, so the 2 disappears, while the strict rows
        // fail on such an element.
        row("on success keeps objects", "Cadre::getDiscipline",
            J(R"({"success":true,"data":{"discipline":[{"id":1},2]}})"), R"(ok:[{"id":1}])");
        // The same request as getGrades, but asked to fail on a refusal instead of returning
        // nothing.
        row("on success guarded refused", "Cadre::getGradesRefusing", J(R"({"success":false,"message":"Nu"})"), "fail:Nu");
        // Without a flag there is no refusal to raise, and the list is empty.
        row("on success guarded no success", "Cadre::getGradesRefusing", J(R"({"message":"x"})"), "ok:0 records");
        // The total is the server's number and is not counted from the list, which holds one
        // absence here.
        row("on success summary", "Cadre::getAbsences", J(R"({"success":true,"data":{"absences":[{}],"total":3}})"),
            "ok:1 absences, total 3");
        // The default message for saving the catalogue's header.
        row("message text default", "Cadre::saveCatalogHeader", J(R"({"success":true})"), "ok:Salvat");
        // The message must be text when it is present; a number is not converted.
        row("message text not text", "Cadre::saveCatalogProfesor", J(R"({"success":true,"message":5})"), "shape");
        // A success of 0 refuses, and its message is raised instead of being returned as the
        // result.
        row("message text refused", "Cadre::deleteCatalogProfesor", J(R"({"success":0,"message":"Nu"})"), "fail:Nu");
        // These rows stand at the top of the reply, not inside "data".
        row("rows at the top", "Cadre::getEleviClasa", J(R"({"elevi":[{"a":1}]})"), R"(ok:[{"a":1}])");
        // The check of the elements is as strict as for rows inside the data.
        row("rows at the top not objects", "Cadre::getEleviClasa", J(R"({"elevi":[1]})"), "shape");
        // With rows in both places those inside "data" are taken; the empty list at the top is
        // not.
        row("class-master rows in data", "Cadre::getDiriginteAdrese", J(R"({"data":{"elevi":[{"a":1}]},"elevi":[]})"), R"(ok:[{"a":1}])");
        // Without the key inside "data" the rows at the top are used, so both forms of the
        // server's reply work.
        row("class-master rows at the top", "Cadre::getDiriginteContacte", J(R"({"data":{},"elevi":[{"b":2}]})"), R"(ok:[{"b":2}])");
        // The nested data is flattened into one object with a fixed set of keys: the missing date
        // becomes null and the missing message an empty text.
        row("catalogue pdf", "Cadre::getCatalogOrdinePdf", J(R"({"success":true,"data":{"url":"u","exista_fisier":true}})"),
            R"(ok:{"success":true,"url":"u","exista_fisier":true,"data_generare":null,"message":""})");
        // The whole reply is returned, refusal and data together, for the caller to judge.
        row("lookups refused", "Cadre::getCatalogOrdineLookups", J(R"({"success":false,"data":{"x":1}})"),
            R"(ok:{"success":false,"data":{"x":1}})");
        // Changing the address supplies its own default message.
        row("checked message", "Cadre::updateEmail", J(R"({"success":true})"), "ok:Email actualizat");
        // The student's generic call returns the data without demanding an object, so a list
        // passes.
        row("student data as it is", "Elev::post", J(R"({"success":true,"data":[1]})"), "ok:[1]");
        // A refusal is raised with the student service's fallback.
        row("student refused", "Elev::getAniScolari", J(R"({"success":false})"), "fail:Eroare necunoscută");
        // The typed calls do demand an object: a list cannot become a student's details.
        row("student details not an object", "Elev::getDetaliiElev", J(R"({"success":true,"data":[]})"), "shape");

        // The services on an endpoint of their own read failures their own way.
        row("satisfaction page", "Satisfactie::genereazaRaport", H("<html>x</html>"),
            "fail:Endpointul de satisfacție nu răspunde. Verifică dacă fișierul ai_chestionar_satisfactie.php e publicat pe server.");
        // A refusal in valid JSON gets a general text, not the long hint that the endpoint may be
        // missing.
        row("satisfaction refusal", "Satisfactie::genereazaRaport", J(R"({"success":false})"), "fail:Eroare server");
        // With an error status the number is added to the text.
        row("satisfaction error body", "Satisfactie::genereazaRaport", J(R"({"success":false})", 500), "fail:Eroare server (500)");
        // The figures for the summary must be an object.
        row("satisfaction data not an object", "Satisfactie::getDateCentralizator", J(R"({"success":true,"data":[]})"), "shape");
        // The questions are read into records, of which just the number is compared.
        row("satisfaction questions", "Satisfactie::genereaza",
            J(R"({"success":true,"data":{"intrebari":[{"enunt":"E"}]}})"), "ok:1 records");
        // The message is meant for whoever maintains the server: it gives the status, the start of
        // the body and the likely causes.
        row("portfolio not JSON", "Portofoliu::portofoliuStadiu", H("oops"),
            "fail:Răspuns server invalid (NU e JSON). Cod HTTP: 200. Primele caractere: oops. Cauze posibile: PHP NU e "
            "actualizat pe server / eroare fatală PHP / endpoint inexistent.");
        // An error status with JSON but no message names the status and the kind of failure in
        // brackets.
        row("portfolio error body", "Portofoliu::portofoliuStadiu", J(R"({"success":false})", 500),
            "fail:Eroare server (500) [badResponse]");
        // An error page is quoted behind its status, since it holds no JSON to take a message
        // from.
        row("portfolio error page", "Portofoliu::docDelete", H("<p>x</p>", 500), "fail:Eroare HTTP 500: <p>x</p>");
        // A missing list is empty.
        row("portfolio list missing", "Portofoliu::templatesList", J(R"({"success":true})"), "ok:[]");
        // A list that is present but is an object is a wrong form.
        row("portfolio list not a list", "Portofoliu::docsList", J(R"({"success":true,"data":{}})"), "shape");
        // For the questionnaires a blank body is a failure with the general text, where the
        // teacher's whole-reply family accepts it.
        row("questionnaire blank body", "Chestionare::deleteOptiune", H(""), "fail:Eroare server");
        // A body that is not blank and not JSON is a wrong form.
        row("questionnaire not JSON", "Chestionare::deleteOptiune", H("<html>x</html>"), "shape");
        // The message inside the body of a 500 is used, and the status is not mentioned.
        row("questionnaire error body", "Chestionare::getDiscipline", J(R"({"message":"Nu"})", 500), "fail:Nu");
        // After a success the library of questionnaires has to be a list.
        row("questionnaire list not a list", "Chestionare::getBiblioteca", J(R"({"success":true,"data":{}})"), "shape");
        // Missing results still give both keys: null for the information and an empty list.
        row("questionnaire results missing", "Chestionare::getRezultateTrimmitere", J(R"({"success":true})"),
            R"(ok:{"info":null,"rezultate":[]})");
        // Forum reads go by the key alone, so a refusal that brings its list is read as a normal
        // answer.
        row("forum read ignores success", "Forum::getCategorii", J(R"({"success":false,"categorii":[{"id":1}]})"), "ok:1 records");
        // The forum's reply must be an object at the top, as the keys are looked up there.
        row("forum read not an object", "Forum::getCategorii", J("[1]"), "shape");
        // The key is there with the wrong type, and that is not taken for an empty class.
        row("forum list not a list", "Forum::getEleviClasa", J(R"({"elevi":{}})"), "shape");
        // Forum writes take the text of a refusal from "error", where the other services use
        // "message".
        row("forum refusal by error", "Forum::temaControl", J(R"({"success":0,"error":"Nu ai voie"})"), "fail:Nu ai voie");
        // Without either text the general one is used.
        row("forum refusal without text", "Forum::editareTema", J(R"({"success":false})"), "fail:Eroare server");
        // A write without a flag succeeds and returns the whole reply.
        row("forum write without success", "Forum::stergeFisier", J(R"({"sters":1})"), R"(ok:{"sters":1})");
        // The id is read from the top of the reply, and the missing message is filled in by the
        // service.
        row("forum topic made", "Forum::creareTema", J(R"({"success":true,"id_tema":4})"), "ok:4|Tema creata");
        // Answers without the topic they belong to cannot be shown, so the missing topic is a
        // wrong form.
        row("forum topic without its topic", "Forum::getTemaDetaliu", J(R"({"raspunsuri":[]})"), "shape");
        // The contact form returns the whole envelope, so that the caller has the flag and the
        // message. The call is the "/half" variant, the first of its operation.
        row("portfolio contact envelope", "Portofoliu::trimiteContact", J(R"({"success":true,"message":"Trimis"})"),
            R"(ok:{"success":true,"message":"Trimis"})");
    }

    void replies()
    {
        QFETCH(QString, call);
        QFETCH(fake::Reply, reply);
        QFETCH(QString, expected);
        // Takes the place of the plain success that init() set, before the call is made.
        answerAll(reply);
        const Call c = callOf(call);
        // A name that callOf() does not know gives an empty function; the check prints the name
        // instead of letting the call throw.
        QVERIFY2(c, qPrintable(call));
        // Runs against the real client over HTTP, so status, headers and body are all interpreted
        // by the code the program uses.
        QCOMPARE(c(*api), expected);
    }

    // The library upload is the one multipart request.
    void libraryUpload()
    {
        // Builds a success whose data holds the id; the first upload expects exactly that object
        // back.
        answerAll(fake::Reply::ok(json::object{{"id_fisier", 12}}));
        // The length is given because the bytes end in 0x00 0x01 and a plain literal would stop at
        // the zero: 8 + 2 + 16 + 2 + 2 = 30. The middle line begins with two hyphens like a part
        // separator, to show that the content is not mistaken for one.
        const QByteArray file("%PDF-1.4\r\n--not-a-boundary\r\n\x00\x01", 30);
        // The name with quotation marks is chosen for the header, where they would otherwise end
        // the file name early.
        const QString out = show(Biblioteca::Api(*api).fisierUpload(file, QStringLiteral("Manual de română"),
                                                                    QStringLiteral("manual \"nou\".pdf"), 5));
        QCOMPARE(out, QStringLiteral(R"(ok:{"id_fisier":12})"));
        const fake::Request &r = server.requests().last();
        // The action stands in the query as for the library's other writes; the rest travels as
        // parts.
        QCOMPARE(requestLine(r), QStringLiteral("POST api.php?action=biblio_fisier_upload"));
        // Just the beginning is compared, as the boundary is not fixed by the test.
        QVERIFY(r.header("Content-Type").startsWith("multipart/form-data; boundary="));
        QCOMPARE(r.header("Authorization"), QByteArray("Bearer tok-7"));
        // Exactly three parts, whose order the following lines fix: the two fields first, then the
        // file.
        QCOMPARE(r.parts.size(), 3);
        QCOMPARE(r.parts[0].name, QByteArray("id_titlu"));
        // Form fields are text, so the id arrives as the character 5.
        QCOMPARE(r.parts[0].data, QByteArray("5"));
        QCOMPARE(r.parts[1].name, QByteArray("denumire"));
        // The title is sent as UTF-8; it is decoded for the comparison because it has a Romanian
        // letter.
        QCOMPARE(QString::fromUtf8(r.parts[1].data), QStringLiteral("Manual de română"));
        QCOMPARE(r.parts[2].name, QByteArray("fisier"));
        // A quotation mark within the file name is written as %22, so it cannot close the quoted
        // value of the header.
        QCOMPARE(r.parts[2].fileName, QByteArray("manual %22nou%22.pdf"));
        // The file arrives byte for byte, line breaks, the hyphen line and the zero included.
        QCOMPARE(r.parts[2].data, file);

        // The upload wants the literal true. With 1 it is refused, and the fallback for uploads
        // appears because no message came.
        answerAll(fake::Reply::json(R"({"success":1})"));
        QCOMPARE(show(Biblioteca::Api(*api).fisierUpload(file, QStringLiteral("x"), QStringLiteral("x.pdf"), 5)),
                 QStringLiteral("fail:Eroare la încărcare."));
        // A refusal with a message at status 200 passes the message on.
        answerAll(fake::Reply::refused(QStringLiteral("Fișier prea mare")));
        QCOMPARE(show(Biblioteca::Api(*api).fisierUpload(file, QStringLiteral("x"), QStringLiteral("x.pdf"), 5)),
                 QStringLiteral("fail:Fișier prea mare"));
        // Unlike the other library actions, an error status is a transport error here.
        answerAll(fake::Reply::json(R"({"success":false,"message":"x"})", 500));
        // The status is reported and the "x" in the body is not, whereas the library row for a 500
        // expects the server's message.
        QCOMPARE(show(Biblioteca::Api(*api).fisierUpload(file, QStringLiteral("x"), QStringLiteral("x.pdf"), 5)),
                 QStringLiteral("transport:500"));
    }

    // Without a county code: the scholarship scripts send no `judet`, the
    // register and staffing PDFs send "bc", and no request has "X-Judet".
    void countyWhenNoneIsHeld()
    {
        // Undoes the sign-in from init(), so neither a county nor a token is held for the five
        // calls that follow.
        api->clearAuth();
        // The rows of the tables are reused for their arguments; just their expected requests do
        // not apply here. The order of these calls is the order of the indices below.
        callOf(QStringLiteral("Burse::get/bare"))(*api);
        callOf(QStringLiteral("Burse::post"))(*api);
        callOf(QStringLiteral("Burse::xmlBytes"))(*api);
        callOf(QStringLiteral("Condica::pdfBytes/all"))(*api);
        callOf(QStringLiteral("Condica::incadrarePdfBytes"))(*api);
        const QList<fake::Request> &r = server.requests();
        // All five are sent even without a sign-in; nothing is stopped in the client.
        QCOMPARE(r.size(), 5);
        // The same call is expected with "&judet=vs" in the table; here the parameter is left out
        // and not sent empty.
        QCOMPARE(requestLine(r[0]), QStringLiteral("GET burse/burse_api.php?action=ani"));
        // The body has no county of the client's own. The "judet" that is left was in the caller's
        // data.
        QCOMPARE(r[1].bodyKeys(), QStringList({"action", "id_elev_bursier", "judet"}));
        QCOMPARE(r[1].bodyText("judet"), QStringLiteral("xx")); // the caller's own value
        // The XML download leaves the county out of its query as well and keeps the four ids.
        QCOMPARE(requestLine(r[2]), QStringLiteral("GET burse/burse_xml.php?id_unitate=3&id_judet=4&id_anul=2&id_luna_anul=11"));
        // The register's PDF is different: it needs a county and falls back to "bc".
        QCOMPARE(r[3].queryValue(QStringLiteral("judet")), QStringLiteral("bc"));
        // The staffing PDF has the same fallback.
        QCOMPARE(r[4].queryValue(QStringLiteral("judet")), QStringLiteral("bc"));
        // The fallback stays in the query; the header is left out for each of the five, those with
        // "bc" included.
        for (const fake::Request &each : r) {
            QVERIFY(!each.hasHeader("X-Judet"));
            QVERIFY(!each.hasHeader("Authorization"));
        }
    }

    void receiveTimeouts_data()
    {
        // A name for callOf(), given with its variant where the operation has more than one.
        QTest::addColumn<QString>("call");
        // The delay is written in the seconds the client believes in; receiveTimeouts() turns it
        // into real time.
        QTest::addColumn<int>("delayMs"); // the server's, on the client's clock
        // Real time per unit of the client's time: at 0.008 a second of the client lasts 8 ms.
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("timesOut");
        // The client's time runs fast, each row as fast as leaves over 100 ms
        // between an answer in time and its time-out, and the 15 s connect
        // time-out above that: 30 s are 240 ms at 1/125.
        QTest::newRow("default 30 s") << "FoiMatricole::lista/bare" << 45000 << 0.008 << true;
        // Answer after 32.5 s, which is 520 ms, with a limit of 40 s, which is 640 ms. The default
        // of 30 s would end at 480 ms, so success shows that the operation's own limit is in
        // force.
        QTest::newRow("pdf 40 s in time") << "diplomaPdfBytes" << 32500 << 0.016 << false;
        // The same operation past its limit: the answer comes at 520 ms and the limit is at 320
        // ms, so the longer limit is still a limit.
        QTest::newRow("pdf 40 s late") << "diplomaPdfBytes" << 65000 << 0.008 << true;
        // The answer after 65 s, in fact 520 ms, is far beyond the default's 240 ms and within the
        // 960 ms that 120 s become.
        QTest::newRow("staff report 120 s") << "Rapoarte::listaCadre" << 65000 << 0.008 << false;
        // 140 s are 1120 ms. That is later than a limit of 120 s would allow, at 960 ms, and
        // earlier than 180 s, at 1440 ms, so the two longer limits are told apart.
        QTest::newRow("re-examinations 180 s") << "Rapoarte::corigenteClase" << 140000 << 0.008 << false;
        // The scholarship scripts have their limit of 120 s for reads too; with the default this
        // answer would be too late.
        QTest::newRow("scholarships 120 s") << "Burse::get/bare" << 65000 << 0.008 << false;
    }

    void receiveTimeouts()
    {
        QFETCH(QString, call);
        QFETCH(int, delayMs);
        QFETCH(double, scale);
        QFETCH(bool, timesOut);
        // The server waits in real time, so its delay is scaled by the same factor as the client's
        // limits: 45000 at 0.008 is 360 ms.
        const int after = int(delayMs * scale);
        // This operation accepts just bytes that look like a PDF. The plain JSON success would end
        // in "fail:" and say nothing about time.
        if (call == QStringLiteral("diplomaPdfBytes"))
            answerAll(fake::Reply::bytes("%PDF-1.4", "application/pdf").after(after));
        else
            answerAll(fake::Reply::ok().after(after));
        // The scale belongs to the client class and not to one object, so it must be set before
        // the call and put back after it.
        HttpClient::setTimeScaleForTests(scale);
        const QString out = callOf(call)(*api);
        // Put back before the checks, because a failed check returns from the function at once and
        // would leave the fast clock to the tests that follow. show() turns time-outs into text,
        // so this line is reached in both cases.
        HttpClient::setTimeScaleForTests(1.0);
        if (timesOut)
            QCOMPARE(out, QStringLiteral("timeout"));
        else
            QVERIFY2(out.startsWith(QStringLiteral("ok:")), qPrintable(out));
    }
};

// Runs on a core application: the client and the server double need an event loop but no display.
QTEST_GUILESS_MAIN(TestApiActions)
#include "test_api_actions.moc"
