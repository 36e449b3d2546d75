// The cash screen and its collections tab (see the header); the register
// book's tab is in cantina_registru_tab.cpp.
#include "modules/cantina/screens/cantina_casa_screen.h"

#include "core/json/json_read.h"
#include "core/session/app_context.h"
#include "modules/cantina/cantina_casa.h"
#include "modules/cantina/screens/cantina_casa_lista.h"
#include "modules/cantina/screens/cantina_common.h"
#include "modules/cantina/screens/cantina_randuri.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/router.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/screen_frame.h"
#include "ui/widgets/velatro_app_bar.h"
#include "modules/cantina/cantina_api.h"
#include "ui/layouts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QVBoxLayout>

// Shows the collections and the register book as two tabs, of which one exists at a time. In the
// collections tab the list's signals lead to _form or, through a confirmation, to sterge. The
// channel filter, F5, a saved form and a successful deletion all end in _load, which asks the
// server again, so rows are not edited in place. The requests are coroutines: after each wait they
// check for a result before using the tab, and failures go to the tab's own message bar.
CantinaCasaScreen::CantinaCasaScreen(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
{
    setObjectName(QStringLiteral("cantinaCasaScreen"));
    Cantina::numesteGhid(this);
    auto *outer = Layouts::vbox(this, {0, 0, 0, 0});
    // The lists scroll themselves: the frame does not.
    auto *frame = new ScreenFrame(new VelatroAppBar(ctx, QStringLiteral("Casă & încasări")), false, 760);
    outer->addWidget(frame);
    m_tabs = new QTabBar;
    m_tabs->setObjectName(QStringLiteral("cantinaCasaTabs"));
    m_tabs->setExpanding(true);
    m_tabs->setDrawBase(true);
    m_tabs->setIconSize(QSize(20, 20));
    // White marks: the theme draws the tabs on the primary colour.
    m_tabs->addTab(Icons::icon(QStringLiteral("cantinaPayments"), Qt::white, 20), QStringLiteral("Încasări"));
    m_tabs->addTab(Icons::icon(QStringLiteral("cantinaWallet"), Qt::white, 20), QStringLiteral("Registru de casă"));
    frame->body()->addWidget(m_tabs);
    m_holder = Layouts::vbox(nullptr, {0, 0, 0, 0});
    frame->body()->addLayout(m_holder, 1);
    // Connected after the tabs are added, because the first addTab already emits currentChanged;
    // the call below then builds the first tab exactly once.
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int i) { arata(i); });
    arata(0);
}

void CantinaCasaScreen::arata(int index)
{
    // The other tab's state goes with it.
    if (m_tab) {
        // Hidden at once, so that it takes no room in the layout beside its successor, and deleted
        // when control returns to the event loop, after its pending events.
        m_tab->hide();
        m_tab->deleteLater();
    }
    if (index == 1)
        m_tab = new CantinaRegistruTab(m_ctx);
    else
        m_tab = new CantinaIncasariTab(m_ctx);
    m_holder->addWidget(m_tab, 1);
}

CantinaIncasariTab::CantinaIncasariTab(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
{
    QVBoxLayout *l = Cantina::coloanaTab(this, QStringLiteral("cantinaIncasariTab"), &m_message);
    auto *row = new QHBoxLayout;
    QLabel *label = plainLabel(QStringLiteral("Canal: "));
    row->addWidget(label);
    m_filtru = new QComboBox;
    m_filtru->setObjectName(QStringLiteral("cantinaIncasariCanal"));
    m_filtru->addItem(QStringLiteral("Toate"), QString());
    m_filtru->addItem(QStringLiteral("Numerar"), QStringLiteral("numerar"));
    m_filtru->addItem(QStringLiteral("Bancă"), QStringLiteral("banca"));
    label->setBuddy(m_filtru);
    row->addWidget(m_filtru);
    row->addStretch();
    l->addLayout(row);
    // Connected after the items are added: the first addItem changes the current index, and the
    // load it would start uses the progress bar, which is made only below. The item's data is
    // passed on, not its label, so "Bancă" sends "banca".
    connect(m_filtru, &QComboBox::currentIndexChanged, this,
            [this](int i) { setCanal(m_filtru->itemData(i).toString()); });
    m_progress = Cantina::thinProgress(QStringLiteral("cantinaIncasariProgres"));
    l->addWidget(m_progress);
    const Cantina::ListaCasa lista = Cantina::adaugaLista(l, this, true, QStringLiteral("Nicio încasare."),
                                                          QStringLiteral("cantinaIncasari"));
    m_model = lista.model;
    m_list = lista.list;
    m_empty = lista.empty;
    connect(m_list, &CantinaCasaLista::deschide, this, [this](int i) {
        // A double click must not open the form twice.
        QWidget *top = Router::instance()->currentScreen();
        // While the form is the current screen this tab is not inside it, so a second click ends
        // here. The row is compared with the count because the model may have been refilled in the
        // meantime.
        if (i < m_model->rowCount() && top && top->isAncestorOf(this))
            _form(m_model->record(i));
    });
    connect(m_list, &CantinaCasaLista::sterge, this, [this](int i) {
        if (i < m_model->rowCount())
            _sterge(m_model->record(i));
    });
    m_nou = Cantina::butonFlotant(this, QStringLiteral("cantinaAdd"), QStringLiteral("Încasare"),
                                  QStringLiteral("cantinaIncasareNoua"));
    connect(m_nou, &QPushButton::clicked, this, [this] { _form(std::nullopt); });
    auto *reload = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(reload, &QShortcut::activated, this, [this] { _load(); });
    // Comes last, since _load uses the progress bar immediately and the model and list once the
    // answer is in.
    _load();
}

void CantinaIncasariTab::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // The button is in no layout, so nothing else moves it when the tab changes size.
    Cantina::aseazaFlotant(m_nou, this);
}

void CantinaIncasariTab::setCanal(const QString &canal)
{
    m_canal = canal;
    _load();
}

void CantinaIncasariTab::setLoading(bool on)
{
    m_loading = on;
    m_progress->setVisible(on);
}

void CantinaIncasariTab::_msg(const QString &text) { m_message->showError(text); }

QCoro::Task<> CantinaIncasariTab::_load()
{
    setLoading(true);
    // A copy, so the request keeps the channel it was started with even if the filter changes
    // while it runs. The lambda takes this copy and the API, not the tab.
    const QString canal = m_canal;
    auto request = Cantina::request(this, &m_loads,
                                    [&api = m_ctx.api(), canal] { return Cantina::Api(api).incasari(canal); });
    const auto r = co_await std::move(request);
    // No result means that nothing of the tab may be touched any more; this test has to stay
    // before the first use of a member.
    if (!r)
        co_return;
    setLoading(false);
    if (!r->ok()) {
        // On failure the model is not touched, so the rows already loaded stay on screen under the
        // message.
        _msg(r->failure);
        co_return;
    }
    m_model->setIncasari(*r->value);
    // After setIncasari, because it decides by the number of rows now in the model.
    Cantina::ListaCasa{m_model, m_list, m_empty}.arata();
}

void CantinaIncasariTab::_form(std::optional<boost::json::object> record)
{
    QVariantMap extra;
    // The record travels as JSON text, which a QVariantMap holds as a plain string. For a new
    // collection the key is left out.
    if (record)
        extra.insert(QStringLiteral("incasare"), QString::fromUtf8(jr::serialize(*record)));
    // The form may close after this tab was deleted, for example by a switch to the other one; the
    // pointer is then null and the callback does nothing.
    QPointer<CantinaIncasariTab> self(this);
    // A saved form closes with its message; going back gives nothing.
    extra.insert(Router::keyOnClosed, QVariant::fromValue(ScreenClosed{[self](const QVariant &v) {
                     if (!self || v.toString().isEmpty())
                         return;
                     self->m_message->showSuccess(v.toString(), 6000);
                     self->_load();
                 }}));
    Router::instance()->pushScreen(Cantina::hubRoute, QStringLiteral("incasare"), extra);
}

void CantinaIncasariTab::_sterge(const boost::json::object &record)
{
    // Read now, because the answer comes later: the callback keeps only the number and does not
    // depend on `record` still being there.
    const qint64 id = jr::toInt(record, "id_incasare");
    QPointer<CantinaIncasariTab> self(this);
    Dialogs::ask(this, QStringLiteral("cantinaStergeIncasare"), QStringLiteral("Șterge încasarea?"),
                 Cantina::textStergereIncasare(record), QStringLiteral("Șterge"), true, [self, id] {
                     if (self)
                         self->sterge(id);
                 });
}

QCoro::Task<> CantinaIncasariTab::sterge(qint64 id)
{
    // Unlike _load, this passes no `m_loads`, so a deletion is not counted among the list's loads.
    auto request = Cantina::request(this, nullptr,
                                    [&api = m_ctx.api(), id] { return Cantina::Api(api).incasareSterge(id); });
    const auto r = co_await std::move(request);
    if (!r)
        co_return;
    // The row leaves the list through the reload, once the server has confirmed; after a failure
    // it stays where it was.
    if (r->ok())
        _load();
    else
        _msg(r->failure);
}
