/*
 * Builds a page with one card about the subscriber and a button back to the main menu. The
 * subscriber is read from the session once, during construction, so a later change shows only in a
 * newly built page. The button ends the contracts session first and then navigates. It uses the
 * service reference kept from construction, so the service has to outlive the page.
 */
#include "modules/contracte/screens/contracte_home.h"

#include "modules/contracte/contracte_admin_service.h"
#include "ui/router.h"
#include "ui/theme.h"
#include "ui/widgets/screen_frame.h"
#include "ui/widgets/velatro_app_bar.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace Contracte {

namespace {
// Plain text is forced because names and addresses are data: "A <b>B</b>" shows its tags instead
// of turning bold. The label has no parent until a layout takes it.
QLabel *line(const QString &text, const char *role)
{
    auto *l = new QLabel(text);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    AppTheme::setRole(l, role);
    return l;
}
} // namespace

ContracteHome::ContracteHome(AppContext &ctx, ContracteAdminService &admin, QWidget *parent)
    : QWidget(parent)
    , m_admin(admin)
{
    setObjectName(QStringLiteral("contracteHome"));
    const std::optional<Abonat> abonat = AuthService(admin).abonat();
    // A missing subscriber and an empty name both fall back to the module's title, so the bar and
    // the card have a heading either way.
    const QString name = abonat && !abonat->denumire.isEmpty() ? abonat->denumire : QStringLiteral("Modul Contracte");
    auto *bar = new VelatroAppBar(ctx, name);
    auto *frame = new ScreenFrame(bar, true, 720);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    auto *card = new QFrame;
    AppTheme::setRole(card, "card");
    auto *cl = new QVBoxLayout(card);
    cl->setContentsMargins(20, 18, 20, 18);
    cl->setSpacing(8);
    auto *title = line(name, "title");
    title->setObjectName(QStringLiteral("contracteAbonat"));
    cl->addWidget(title);
    if (abonat) {
        if (!abonat->cif.isEmpty())
            cl->addWidget(line(QStringLiteral("CIF: ") + abonat->cif, "secondaryText"));
        // The address is optional in itself, so its presence is tested before it is dereferenced.
        if (abonat->adresa && !abonat->adresa->isEmpty())
            cl->addWidget(line(*abonat->adresa, "secondaryText"));
        auto *kind = line(abonat->esteUnitateScolara ? QStringLiteral("Unitate școlară") : QStringLiteral("Abonat (nu este unitate școlară)"),
                          "hintText");
        kind->setObjectName(QStringLiteral("contracteTipAbonat"));
        cl->addWidget(kind);
    }
    cl->addWidget(line(QStringLiteral("Conectat la serviciul Contracte."), "bodyText"));
    auto *back = new QPushButton(QStringLiteral("Înapoi la meniu VELATRO3"));
    back->setObjectName(QStringLiteral("contracteInapoiMeniu"));
    AppTheme::setRole(back, "secondary");
    connect(back, &QPushButton::clicked, this, &ContracteHome::backToMenu);
    cl->addWidget(back, 0, Qt::AlignLeft);
    frame->body()->addWidget(card);
    frame->body()->addStretch();
}

void ContracteHome::backToMenu()
{
    // Leaving through the module's own way back ends its session.
    auto ended = AuthService(m_admin).logout();
    // The logout's result is dropped on purpose: the way to the menu does not depend on it.
    Q_UNUSED(ended);
    if (Router *r = Router::instance())
        r->go(Routes::meniu);
}

} // namespace Contracte
