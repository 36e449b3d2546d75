// Administration of the online class catalogue (the admin_* actions).
#include "core/net/api_actions_table.h"
#include "core/net/api_service.h"

using Rows::arg;

const std::vector<Rows::Action> &Rows::adminTable()
{
    using enum Method;
    using enum Form;
    using enum Result;
    static const std::vector<Action> rows = {
        {.op = "adminClase", .family = "admin", .method = Get, .action = "admin_clase", .params = {p("id_an_scolar")},
         .result = ListStrict, .key = "clase"},
        {.op = "adminElevi", .family = "admin", .method = Get, .action = "admin_elevi",
         .params = {p("id_an_scolar"), p("id_clasa")}, .result = ListStrict, .key = "elevi"},
        {.op = "adminMotiveIesire", .family = "admin", .method = Get, .action = "admin_motive_iesire", .result = List,
         .key = "motive"},
        {.op = "adminGetSetari", .family = "admin", .method = Get, .action = "admin_get_setari", .result = Int,
         .key = "intro_absent_oricand"},
        {.op = "adminElevGet", .family = "admin", .method = Get, .action = "admin_elev_get",
         .params = {p("id_elevi_siiir")}, .form = Checked, .result = DataStrict, .fallback = "Eroare la citire."},
        {.op = "adminElevIntrare", .family = "admin", .method = Post, .action = "admin_elev_intrare",
         .params = {p("id_an_scolar"), p("id_clasa"), p("cnp"), p("nume"), p("initiala_tatalui"), p("prenume1"),
                    p("prenume2"), p("prenume3"), p("data_intrarii"), p("mentiuni")},
         .form = Checked, .result = Int, .key = "id_elevi_siiir", .fallback = "Eroare la adăugare elev."},
        {.op = "adminElevIesire", .family = "admin", .method = Post, .action = "admin_elev_iesire",
         .params = {p("id_elevi_siiir"), p("motivul_iesirii"), p("data_iesirii"), p("mentiuni")}, .form = Checked,
         .result = None, .fallback = "Eroare la ieșire elev."},
        {.op = "adminElevDateSet", .family = "admin", .method = Post, .action = "admin_elev_date_set",
         .params = {p("id_elevi_siiir"), p("cnp"), p("nume"), p("initiala_tatalui"), p("prenume1"), p("prenume2"),
                    p("prenume3")},
         .form = Checked, .result = None, .fallback = "Eroare la salvare date."},
        {.op = "adminBlocatSet", .family = "admin", .method = Post, .action = "admin_blocat_set",
         .params = {p("id_elevi_siiir"), flag01("blocat"), p("id_an_scolar")}, .form = Checked, .result = Int,
         .key = "randuri", .fallback = "Eroare blocaj."},
        {.op = "adminBlocatClasa", .family = "admin", .method = Post, .action = "admin_blocat_clasa",
         .params = {p("id_an_scolar"), p("id_clasa"), flag01("blocat")}, .form = Checked, .result = Int,
         .key = "randuri", .fallback = "Eroare blocaj clasă."},
        {.op = "adminContResetParola", .family = "admin", .method = Post, .action = "admin_cont_reset_parola",
         .params = {p("id_elevi_siiir")}, .form = Checked, .result = None, .fallback = "Eroare la resetare parolă."},
        {.op = "adminContEmailSet", .family = "admin", .method = Post, .action = "admin_cont_email_set",
         .params = {p("id_elevi_siiir"), p("email")}, .form = Checked, .result = None,
         .fallback = "Eroare la salvare email."},
        {.op = "adminSetAbsentOricand", .family = "admin", .method = Post, .action = "admin_set_absent_oricand",
         .params = {flag01("valoare")}, .form = Checked, .result = None, .fallback = "Eroare la salvare."},
    };
    return rows;
}

QCoro::Task<json::array> ApiService::adminClase(qint64 idAnScolar)
{ return runList(Rows::op("adminClase"), {arg(idAnScolar)}); }
QCoro::Task<json::array> ApiService::adminElevi(qint64 idAnScolar, qint64 idClasa)
{ return runList(Rows::op("adminElevi"), {arg(idAnScolar), arg(idClasa)}); }
QCoro::Task<json::array> ApiService::adminMotiveIesire()
{ return runList(Rows::op("adminMotiveIesire"), {}); }
QCoro::Task<qint64> ApiService::adminGetSetari()
{ return runInt(Rows::op("adminGetSetari"), {}); }
QCoro::Task<json::object> ApiService::adminElevGet(qint64 idEleviSiiir)
{ return runMap(Rows::op("adminElevGet"), {arg(idEleviSiiir)}); }
QCoro::Task<qint64> ApiService::adminElevIntrare(QString cnp, QString dataIntrarii, qint64 idAnScolar, qint64 idClasa,
                                                 QString initialaTatalui, QString mentiuni, QString nume, QString prenume1,
                                                 QString prenume2, QString prenume3)
{
    return runInt(Rows::op("adminElevIntrare"), {arg(idAnScolar), arg(idClasa), arg(cnp), arg(nume), arg(initialaTatalui),
                                                arg(prenume1), arg(prenume2), arg(prenume3), arg(dataIntrarii),
                                                arg(mentiuni)});
}
QCoro::Task<void> ApiService::adminElevIesire(qint64 idEleviSiiir, qint64 motivulIesirii, QString dataIesirii, QString mentiuni)
{ return runVoid(Rows::op("adminElevIesire"), {arg(idEleviSiiir), arg(motivulIesirii), arg(dataIesirii), arg(mentiuni)}); }
QCoro::Task<void> ApiService::adminElevDateSet(QString cnp, qint64 idEleviSiiir, QString initialaTatalui, QString nume,
                                               QString prenume1, QString prenume2, QString prenume3)
{
    return runVoid(Rows::op("adminElevDateSet"), {arg(idEleviSiiir), arg(cnp), arg(nume), arg(initialaTatalui),
                                                 arg(prenume1), arg(prenume2), arg(prenume3)});
}
QCoro::Task<qint64> ApiService::adminBlocatSet(qint64 idEleviSiiir, bool blocat, qint64 idAnScolar)
{ return runInt(Rows::op("adminBlocatSet"), {arg(idEleviSiiir), arg(blocat), arg(idAnScolar)}); }
QCoro::Task<qint64> ApiService::adminBlocatClasa(qint64 idAnScolar, qint64 idClasa, bool blocat)
{ return runInt(Rows::op("adminBlocatClasa"), {arg(idAnScolar), arg(idClasa), arg(blocat)}); }
QCoro::Task<void> ApiService::adminContResetParola(qint64 idEleviSiiir)
{ return runVoid(Rows::op("adminContResetParola"), {arg(idEleviSiiir)}); }
QCoro::Task<void> ApiService::adminContEmailSet(qint64 idEleviSiiir, QString email)
{ return runVoid(Rows::op("adminContEmailSet"), {arg(idEleviSiiir), arg(email)}); }
QCoro::Task<void> ApiService::adminSetAbsentOricand(bool valoare)
{ return runVoid(Rows::op("adminSetAbsentOricand"), {arg(valoare)}); }
