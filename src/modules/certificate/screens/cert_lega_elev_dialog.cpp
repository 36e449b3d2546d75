// See cert_lega_elev_dialog.h. A failed search shows an empty result and no
// message, as the user simply searches again.
#include "modules/certificate/screens/cert_lega_elev_dialog.h"

#include "core/net/api_service.h"
#include "core/session/app_context.h"
#include "core/text/format_ro.h"
#include "modules/certificate/cert_competente.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/spinner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace Competente = Certificate::Competente;

CertLegaElevDialog::CertLegaElevDialog(AppContext &ctx, const json::object &record, QString subtip, QWidget *parent)
    : QDialog(parent)
    , m_ctx(ctx)
    , m_subtip(std::move(subtip))
{
    setObjectName(QStringLiteral("clLegaDialog"));
    const QString titlu = QStringLiteral("Leagă elevul: ") + Competente::v(record, "nume") + u' ' + Competente::v(record, "prenume");
    setWindowTitle(titlu);
    Dialogs::style(this, 520);
    auto *l = new QVBoxLayout(this);
    l->addWidget(Dialogs::title(QStringLiteral("clLink"), AppTheme::warningDark, titlu));
    l->addWidget(plainLabel(QStringLiteral("Caută în baza proprie (nume / CNP)"),
                            AppTheme::css(QStringLiteral("color: {textBody}; font-size: 10pt;"))));
    auto *row = new QHBoxLayout;
    // The joining space is trimmed away when a name is absent. With both names empty the field
    // starts empty, and the first automatic search ends at the length check in cauta().
    m_query = new QLineEdit((Competente::v(record, "nume") + u' ' + Competente::v(record, "prenume")).trimmed());
    m_query->setObjectName(QStringLiteral("clLegaCauta"));
    row->addWidget(m_query, 1);
    auto *go = new QPushButton(QStringLiteral("Caută"));
    go->setObjectName(QStringLiteral("clLegaCautaBtn"));
    // Enter in the field searches (it never falls to "Renunță").
    go->setDefault(true);
    connect(go, &QPushButton::clicked, this, [this] { cauta(); });
    row->addWidget(go);
    l->addLayout(row);

    // The order in which the pages are added is what refresh() relies on: 0 is the spinner, 1 the
    // empty text, 2 the list. The fixed height keeps the dialog from jumping as they change.
    m_area = new QStackedWidget;
    m_area->setFixedHeight(300);
    auto *busy = new QWidget;
    auto *bl = new QVBoxLayout(busy);
    bl->addStretch();
    bl->addWidget(new Spinner(28), 0, Qt::AlignHCenter);
    bl->addStretch();
    m_area->addWidget(busy);
    m_empty = plainLabel(QStringLiteral("Niciun rezultat. Caută după nume sau CNP."),
                         AppTheme::css(QStringLiteral("color: {grey};")), QStringLiteral("clLegaGol"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_area->addWidget(m_empty);
    m_list = new QListWidget;
    m_list->setObjectName(QStringLiteral("clLegaRezultate"));
    m_list->setIconSize(QSize(18, 18));
    m_list->setLayoutDirection(Qt::LeftToRight);
    // The offset of 1 keeps the first row apart from a cancelled dialog, because reject() ends
    // with 0. Row 0 gives 1 and row 4 gives 5, so a caller reads rezultate() at the result minus
    // 1.
    connect(m_list, &QListWidget::itemActivated, this, [this](QListWidgetItem *it) { done(1 + m_list->row(it)); });
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *it) { done(1 + m_list->row(it)); });
    m_area->addWidget(m_list);
    l->addWidget(m_area);

    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    auto *cancel = new QPushButton(QStringLiteral("Renunță"));
    cancel->setObjectName(QStringLiteral("clLegaRenunta"));
    // A button with auto-default would take over the default role when it gets the focus.
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    bottom->addWidget(cancel);
    l->addLayout(bottom);
    resize(520, 460);
    refresh();
}

// A show event can come more than once in a dialog's life, so m_first limits the automatic search
// to the first one. The zero timer starts the search from the event loop, after this event is
// handled, and is dropped if the dialog is destroyed before that.
void CertLegaElevDialog::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!m_first)
        return;
    m_first = false;
    QTimer::singleShot(0, this, [this] { cauta(); });
}

// Chooses the page from m_searching and m_rezultate. During a search it returns early and leaves
// the old rows in the hidden list; they are replaced when the answer arrives.
void CertLegaElevDialog::refresh()
{
    if (m_searching) {
        m_area->setCurrentIndex(0);
        return;
    }
    m_list->clear();
    // One item per record, in the same order; skipping or sorting rows here would break the index
    // that done() reports.
    for (const json::object &e : m_rezultate) {
        auto *it = new QListWidgetItem(Icons::icon(QStringLiteral("clLink"), AppTheme::primary, 18),
                                       Competente::v(e, "nume_complet") + u'\n' + QStringLiteral("CNP ")
                                           + Competente::v(e, "cnp") + QStringLiteral(" · ")
                                           + FormatRo::withClasa(QStringLiteral("clasa"), Competente::v(e, "clasa")));
        m_list->addItem(it);
    }
    m_area->setCurrentIndex(m_rezultate.isEmpty() ? 1 : 2);
}

// Each search that starts passes through refresh() twice, first to show the spinner and then to
// show the answer.
QCoro::Task<void> CertLegaElevDialog::cauta()
{
    const QString q = m_query->text().trimmed();
    // A short query leaves everything as it is, including a search under way and the results on
    // screen. "A " trims to one character and sends nothing.
    if (q.size() < 2)
        co_return;
    ++m_searches;
    m_searching = true;
    refresh();
    // The request captures copies and the service pointer, not the dialog, so it does not read
    // members that may have changed or gone.
    ApiService *api = &m_ctx.api();
    const QString subtip = m_subtip;
    auto request = LatestRequest::guard(this, &m_gen, [api, q, subtip] { return api->certLingCautaElev(q, subtip); });
    const auto r = co_await std::move(request);
    // Without an answer for this query no member is touched: a newer search may still be running,
    // and clearing m_searching here would hide its spinner too early.
    if (!r)
        co_return;
    m_searching = false;
    // A failure empties the list, so results of an earlier query are not left under the new text.
    m_rezultate = r->ok() ? jr::objects(*r->value) : QList<json::object>();
    refresh();
}
