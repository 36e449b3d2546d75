// The module's request methods: each hands its arguments to its row in the
// row's parameter order.
#include "modules/secretariat/secretariat_api.h"

using Rows::arg;

// A plain function, not a coroutine: it passes on the task of runMap(), so no frame of its own
// keeps `this` during the wait. The string key must be spelled as in the table.
QCoro::Task<json::object> Secretariat::Api::portofoliuCadreLista(QString q) const
{
    return m_service.runMap(rows()["portofoliuCadreLista"], {arg(q)});
}
QCoro::Task<json::object> Secretariat::Api::portofoliuCadreDocs(QString cnpCadru) const
{
    return m_service.runMap(rows()["portofoliuCadreDocs"], {arg(cnpCadru)});
}
// The archive request, too, answers with a JSON object through runMap(), as the list and the
// documents do.
QCoro::Task<json::object> Secretariat::Api::portofoliuCadreZip(QString cnpCadru) const
{
    return m_service.runMap(rows()["portofoliuCadreZip"], {arg(cnpCadru)});
}
QCoro::Task<json::object> Secretariat::Api::portofoliuSecSearchElevi(QString q) const
{
    return m_service.runMap(rows()["portofoliuSecSearchElevi"], {arg(q)});
}
QCoro::Task<json::object> Secretariat::Api::portofoliuSecDocsElev(QString cnpElev) const
{
    return m_service.runMap(rows()["portofoliuSecDocsElev"], {arg(cnpElev)});
}
QCoro::Task<json::object> Secretariat::Api::portofoliuSecZipElev(QString cnpElev) const
{
    return m_service.runMap(rows()["portofoliuSecZipElev"], {arg(cnpElev)});
}
