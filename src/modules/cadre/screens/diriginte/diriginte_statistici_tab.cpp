// The statistics tab only finds the report's arguments: the class master's
// reply names the class, the teacher's classes give its county (and the
// unit and year when the reply lacks them). A failed class list still opens
// the report, which then falls back to the session's county.
#include "modules/cadre/screens/diriginte/diriginte_tabs.h"

#include "modules/cadre/screens/cadre_common.h"
#include "ui/icons.h"
#include "ui/page_slots.h"
#include "ui/router.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/spinner.h"
#include "ui/layouts.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Diriginte {

namespace {
// clase stays empty both when the teacher is no class master and when the class list could not be
// read. loadTask turns either case into an empty list.
struct Raspuns {
    json::object diriginte;
    std::optional<QList<ClassRoom>> clase;
};

// Asks in two steps, since the class list is of use only to a class master. A failure of the first
// request leaves the coroutine as an exception and becomes the load's failure.
QCoro::Task<Raspuns> cere(const CadreApiService &s)
{
    Raspuns out;
    out.diriginte = co_await s.checkDiriginte();
    if (jr::isTrue(jr::member(out.diriginte, "is_diriginte"))) {
        try {
            // The list is moved into the result only once the reply is complete, so a failed
            // request leaves clase empty and the diriginte reply still goes back.
            QList<ClassRoom> c = co_await s.getClasses();
            out.clase = std::move(c);
        } catch (...) {}
    }
    co_return out;
}
} // namespace

StatisticiTab::StatisticiTab(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
{
    setObjectName(QStringLiteral("statisticiTab"));
    // The layout must be there before _load(): the load puts its spinner into layout() before it
    // waits for the server.
    Layouts::vbox(this, {0, 0, 0, 0});
    _load();
}

void StatisticiTab::show(QWidget *w)
{
    // Spinner, report and message box take turns here. Deleting the old widget also takes it out
    // of the layout, and the QPointer reads as null if the widget is already gone, which delete
    // accepts.
    delete m_content.data();
    m_content = w;
    layout()->addWidget(w);
}

StatisticiTab::Tinta StatisticiTab::tintaDin(const json::object &d, const QList<ClassRoom> &classes)
{
    Tinta t;
    if (const json::value *c = jr::member(d, "clasa_siiir"); c && !c->is_null())
        t.idClasa = jr::text(c);
    t.idUnitate = jr::intOpt(jr::member(d, "id_unit_sc"));
    t.anScolarId = jr::intOpt(jr::member(d, "anull"));
    for (const ClassRoom &c : classes) {
        // The ids are compared as text because idClasa is text: numarClasa 1234 matches "1234". A
        // class without a number never matches.
        if (t.idClasa && c.numarClasa && QString::number(*c.numarClasa) == *t.idClasa) {
            t.idJudet = c.idJudet;
            // The reply's own unit and year win; the class only fills gaps. The county has no
            // source in the reply.
            if (!t.idUnitate)
                t.idUnitate = c.idUnitSc;
            if (!t.anScolarId)
                t.anScolarId = c.anull;
            break;
        }
    }
    // Reached with no county when no class matched or the matching one has none. The first class
    // then stands in, and its county may be empty too.
    if (!t.idJudet && !classes.isEmpty())
        t.idJudet = classes.first().idJudet;
    const QString nume = jr::text(d, "clasa_denumire");
    // Without a name, class id "1234" gives "Clasa 1234".
    t.clasaNume = !nume.isEmpty() ? nume : QStringLiteral("Clasa ") + t.idClasa.value_or(QString());
    return t;
}

QCoro::Task<void> StatisticiTab::loadTask()
{
    m_loading = true;
    m_message.clear();
    auto *busy = spinnerPage(36);
    show(busy);
    auto request = LatestRequest::guard(this, &m_loads, Cadre::api(m_ctx),
                                        [](const CadreApiService &s) { return cere(s); });
    auto r = co_await std::move(request);
    // An empty result ends the task before it touches a member or the widget on show.
    if (!r)
        co_return;
    m_loading = false;
    // An answered request is not enough: cere also succeeds for a teacher who is no class master.
    if (r->ok() && jr::isTrue(jr::member(r->value->diriginte, "is_diriginte"))) {
        m_tinta = tintaDin(r->value->diriginte, r->value->clase.value_or(QList<ClassRoom>()));
        QVariantMap a;
        // Only values that were found go into the map, so a missing key means unknown and no 0 is
        // passed in its place.
        if (m_tinta->idUnitate)
            a.insert(QStringLiteral("idUnitate"), *m_tinta->idUnitate);
        if (m_tinta->anScolarId)
            a.insert(QStringLiteral("anScolarId"), *m_tinta->anScolarId);
        if (m_tinta->idJudet)
            a.insert(QStringLiteral("idJudet"), *m_tinta->idJudet);
        if (m_tinta->idClasa)
            a.insert(QStringLiteral("idClasaSiiir"), *m_tinta->idClasa);
        a.insert(QStringLiteral("clasaNume"), m_tinta->clasaNume);
        // Without a page for the slot the code falls through to the message box, with m_tinta
        // already set.
        if (QWidget *page = Router::makePage(m_ctx, PageSlots::carnetRaport, a)) {
            show(page);
            co_return;
        }
        m_message = QStringLiteral("Raportul carnetului nu este disponibil.");
    } else {
        m_message = r->ok() ? notDiriginte : QStringLiteral("Eroare: ") + r->failure;
    }
    auto *box = new QWidget;
    auto *v = new QVBoxLayout(box);
    v->addStretch();
    auto *icon = Icons::label(QStringLiteral("info"), AppTheme::warning, 48);
    icon->setAlignment(Qt::AlignCenter);
    v->addWidget(icon);
    auto *t = new Label(m_message);
    t->setObjectName(QStringLiteral("statisticiMessage"));
    // The text may carry a failure message, so it is shown literally and not read as markup.
    t->setTextFormat(Qt::PlainText);
    t->setWordWrap(true);
    t->setAlignment(Qt::AlignCenter);
    v->addWidget(t);
    auto *retry = new QPushButton(Icons::icon(QStringLiteral("refresh"), Qt::white), QString::fromUtf8("Reîncearcă"));
    retry->setObjectName(QStringLiteral("retry"));
    connect(retry, &QPushButton::clicked, this, [this] { _load(); });
    v->addWidget(retry, 0, Qt::AlignCenter);
    v->addStretch();
    show(box);
}

} // namespace Diriginte
