#include "modules/condica/screens/condica_common.h"

#include "ui/widgets/labels.h"
#include "ui/widgets/spinner.h"

#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "ui/router.h"

namespace CondicaUi {

void inapoi()
{
    Router *r = Router::instance();
    if (r->canPop())
        r->pop();
    else
        r->go(Routes::meniu);
}

QString deschidetiManual(const ServerDocument::Saved &saved)
{
    return QStringLiteral("PDF generat (%1 KB). Deschideți manual: %2").arg(ServerDocument::kilobytes(saved.size)).arg(saved.path);
}

QStackedWidget *corpCuIncarcare(const QString &errorName, QLabel **error)
{
    auto *body = new QStackedWidget;
    auto *loading = new QWidget;
    auto *ll = new QVBoxLayout(loading);
    ll->addStretch();
    ll->addWidget(new Spinner, 0, Qt::AlignCenter);
    ll->addStretch();
    body->addWidget(loading);
    *error = plainLabel(QString(), QStringLiteral("color: #B71C1C; font-size: 12pt;"), errorName);
    (*error)->setAlignment(Qt::AlignCenter);
    (*error)->setWordWrap(true);
    body->addWidget(*error);
    return body;
}

} // namespace CondicaUi
