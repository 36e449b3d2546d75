#pragma once
// The matriculation sheets: the module's operations on the platform server,
// one method a row of its table (api_actions_fm.cpp), run by the platform
// client's row engine. The object holds only the client: make one where it is
// needed, `FoiMatricole::Api(ctx.api()).name(...)`; the tasks it gives do not
// need it to live on. The unit data (fm_date_suplimentare_*) stay with the
// platform client: the UI kit's dialog uses them.
#include "core/net/api_service.h"

namespace FoiMatricole {

class Api {
public:
    explicit Api(const ApiService &service)
        : m_service(service)
    {}
    // The module's rows, by operation name.
    static const Rows::Table &rows();

    // `nivel` is the level's name: "primar", "gim", "lic" or "combinat".
    QCoro::Task<json::object> lista(QString nivel, qint64 page, std::optional<QString> q = {}, std::optional<QString> tip = {}) const;
    QCoro::Task<json::object> listaCombinata(qint64 page, std::optional<QString> q = {}, std::optional<QString> tip = {}) const;
    QCoro::Task<json::object> obtine(qint64 id, QString nivel) const;
    QCoro::Task<json::object> obtineCombinat(qint64 cnp) const;
    QCoro::Task<json::array> cautaElev(QString q) const;
    QCoro::Task<json::object> bruteData(qint64 cnp) const;
    // `nivel` none: no level sent; "" is sent as it is.
    QCoro::Task<json::array> templateLista(std::optional<QString> nivel = {}) const;
    QCoro::Task<json::object> templateObtine(qint64 idTemplate) const;
    QCoro::Task<json::object> bazaLista(qint64 page, std::optional<QString> q = {}) const;
    QCoro::Task<json::array> bazaCauta(QString q) const;
    // Writes fail with the server's message when it refuses (success false or 0).
    QCoro::Task<json::object> insertBrut(json::array discipline, json::object master, QString nivel, json::array pag1) const;
    QCoro::Task<json::object> actualizeazaMaster(json::object master, qint64 id, QString nivel) const;
    QCoro::Task<json::object> actualizeazaPag1(qint64 cnp, QString nivel, json::array randuri, json::array stergeIds) const;
    QCoro::Task<json::object> actualizeazaDiscipline(qint64 cnp, QString nivel, json::array randuri, json::array stergeIds) const;
    QCoro::Task<bool> sterge(qint64 id, QString nivel) const;
    QCoro::Task<json::object> templateSalveaza(json::object templateMap) const;
    QCoro::Task<bool> templateSterge(qint64 idTemplate) const;
    QCoro::Task<json::object> bazaCreeaza(json::object elev) const;
    QCoro::Task<json::object> bazaEditeaza(json::object elev) const;
    QCoro::Task<bool> bazaSterge(qint64 idBaza) const;
    QCoro::Task<json::object> bazaImport(json::array elevi) const;
    // The school's student register (the catalogue report script); a refusal
    // without the list fails with its message.
    QCoro::Task<json::array> registruElevi(qint64 idAnScolar, qint64 idJudet, qint64 idUnitate) const;

private:
    const ApiService &m_service;
};

} // namespace FoiMatricole
