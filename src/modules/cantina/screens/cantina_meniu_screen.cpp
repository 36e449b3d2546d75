// The menus list and its notice board (see the header).
#include "modules/cantina/screens/cantina_meniu_screen.h"

#include "core/json/json_read.h"
#include "core/net/api_service.h"
#include "core/session/app_context.h"
#include "modules/cantina/cantina_avizier_pdf.h"
#include "modules/cantina/cantina_meniu.h"
#include "modules/cantina/cantina_salvare.h"
#include "modules/cantina/cantina_valori.h"
#include "modules/cantina/screens/cantina_common.h"
#include "modules/cantina/screens/cantina_meniu_lista.h"
#include "modules/cantina/screens/cantina_randuri.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/router.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/velatro_app_bar.h"
#include "modules/cantina/cantina_api.h"

#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

// Today's menus with their components, the heading, the layout, then the
// file: nothing is written before the last step.
QCoro::Task<Cantina::Salvat> avizier(ApiService &api, QPointer<QObject> owner)
{
    // The day is read once, so the query, the heading and the file name agree even when the
    // requests run past midnight.
    const QString azi = Cantina::azi();
    // Today is passed as both ends of the interval, which leaves a single day.
    auto lista = Cantina::Api(api).meniuri(azi, azi);
    const json::array meniuri = co_await std::move(lista);
    auto antetCerut = Cantina::Api(api).antet();
    const json::object antet = co_await std::move(antetCerut);
    auto setariCerute = Cantina::Api(api).setari();
    const json::object setari = co_await std::move(setariCerute);
    QList<json::object> zi;
    for (const json::object &m : jr::objects(meniuri)) {
        // The details are fetched one after another, so `zi` keeps the order of the list. Three
        // menus take six requests in all: the list, the heading, the layout and three details. A
        // menu without a readable id is still asked for, with id 0.
        auto detaliu = Cantina::Api(api).meniuGet(Cantina::idDin(m, "id_meniu").value_or(0));
        zi << co_await std::move(detaliu);
    }
    const QByteArray pdf = CantinaAvizierPdf::genereaza(azi, zi, CantinaAvizierPdf::antet(antet, setari));
    // The owner travels as a QPointer because the button may be destroyed during the requests
    // above; a raw pointer would then dangle.
    auto salvare = Cantina::salveazaSiDeschide(pdf, QStringLiteral("Avizier_") + azi + QStringLiteral(".pdf"),
                                               Cantina::Tipar::Fisier, owner);
    co_return co_await std::move(salvare);
}

} // namespace

_AvizierButton::_AvizierButton(AppContext &ctx, MessageBar *message, QWidget *parent)
    : QToolButton(parent)
    , m_ctx(ctx)
    , m_message(message)
{
    setObjectName(QStringLiteral("cantinaAvizier"));
    setIcon(Icons::icon(QStringLiteral("pdf"), Qt::white, 22));
    setToolTip(QStringLiteral("Avizier PDF (azi)"));
    setAccessibleName(toolTip());
    setAutoRaise(true);
    connect(this, &QToolButton::clicked, this, [this] { _genereaza(); });
}

// Runs avizier() on behalf of the button and puts the button back in use when the answer comes. It
// is public, so the busy flag guards direct calls too, while disabling the button stops clicks.
QCoro::Task<> _AvizierButton::_genereaza()
{
    // One notice board at a time: the button waits for the file.
    if (m_busy)
        co_return;
    // Both are set before the first suspension, so a second call made during the requests returns
    // at once.
    m_busy = true;
    setEnabled(false);
    auto request = Cantina::request(this, nullptr,
                                    [&api = m_ctx.api(), owner = QPointer<QObject>(this)] { return avizier(api, owner); });
    const auto r = co_await std::move(request);
    // An empty result means the answer no longer has a button to go to. Members must not be
    // touched on this path.
    if (!r)
        co_return;
    // The button is released before the outcome is looked at, so a failed run can be tried again.
    m_busy = false;
    setEnabled(true);
    if (!r->ok())
        m_message->showError(r->failure);
}

_MeniuriTab::_MeniuriTab(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
{
    const Cantina::Page page = Cantina::makePage(ctx, this, QStringLiteral("cantinaMeniuScreen"), QStringLiteral("Meniuri & avizier"));
    m_message = page.message;
    m_avizier = new _AvizierButton(ctx, m_message);
    page.bar->addAction(m_avizier);
    QVBoxLayout *l = page.body;

    m_progress = Cantina::thinProgress(QStringLiteral("cantinaMeniuriProgres"));
    l->addWidget(m_progress);

    m_empty = Cantina::emptyState(QStringLiteral("Niciun meniu."), QStringLiteral("cantinaMeniuriGol"));
    l->addWidget(m_empty, 1);

    m_model = new QStandardItemModel(this);
    // The list asks for the look of a row by its index in m_meniuri; the model itself holds just
    // one item per menu with its title and accessible text. Rows and m_meniuri must therefore stay
    // in step, which fill() sees to.
    m_list = new Cantina::RowList([this](int row) {
        Cantina::RowLook look;
        // A row outside the list gets an empty look instead of an out-of-range read.
        if (row < 0 || row >= m_meniuri.size())
            return look;
        const json::object &m = m_meniuri.at(row);
        look.icon = QStringLiteral("cantinaMenu");
        look.iconColor = AppTheme::primary;
        look.title = Cantina::meniuTitlu(m);
        look.subtitle = Cantina::meniuSubtitlu(m);
        look.trailing = Cantina::meniuTotal(m);
        look.button = QStringLiteral("cantinaDelete");
        look.buttonColor = AppTheme::error;
        look.buttonTip = QStringLiteral("Șterge meniul");
        return look;
    });
    m_list->setObjectName(QStringLiteral("cantinaMeniuriLista"));
    m_list->setModel(m_model);
    m_list->setMinimumHeight(200);
    l->addWidget(m_list, 1);
    // Room under the last row for the floating button.
    l->addSpacing(56);
    connect(m_list, &Cantina::RowList::rowClicked, this, [this](int row) { _form(m_meniuri.value(row)); });
    connect(m_list, &Cantina::RowList::buttonClicked, this, [this](int row) { _sterge(m_meniuri.value(row)); });
    connect(m_list, &Cantina::RowList::keyOnRow, this, [this](int row, int key) {
        if (key == Qt::Key_Delete)
            _sterge(m_meniuri.value(row));
        else if (key == Qt::Key_Return || key == Qt::Key_Space)
            _form(m_meniuri.value(row));
    });

    m_nou = Cantina::floatingButton(this, QStringLiteral("Meniu"), QStringLiteral("cantinaMeniuNou"),
                                    QStringLiteral("Meniu nou (Ctrl+N)"));
    // No menu means no id in the extras, which the editor's route takes as a new menu.
    connect(m_nou, &QPushButton::clicked, this, [this] { _form(std::nullopt); });
    auto *reload = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(reload, &QShortcut::activated, this, [this] { _load(); });
    // Run after the widgets exist, because fill() uses the model, the empty label and the list.
    // With no menus yet it shows the empty label and hides the list until the first answer.
    fill();
    _load();
}

void _MeniuriTab::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // The extended button floats at the lower right, over the list.
    Cantina::placeFloating(this, m_nou);
}

// Rebuilds the model from m_meniuri, one item per menu in the same order. It must follow every
// change of m_meniuri, since clicks and painting look menus up by row number.
void _MeniuriTab::fill()
{
    m_model->clear();
    for (const json::object &m : m_meniuri) {
        auto *it = new QStandardItem(Cantina::meniuTitlu(m));
        // The subtitle and the total are painted from the look and are not in the item's own text,
        // so a screen reader gets them here as "title, subtitle, total".
        it->setData(Cantina::meniuTitlu(m) + QStringLiteral(", ") + Cantina::meniuSubtitlu(m) + QStringLiteral(", ")
                        + Cantina::meniuTotal(m),
                    Qt::AccessibleTextRole);
        m_model->appendRow(it);
    }
    // Exactly one of the two is visible, so they share the same place in the layout.
    m_empty->setVisible(m_meniuri.isEmpty());
    m_list->setVisible(!m_meniuri.isEmpty());
}

QCoro::Task<> _MeniuriTab::_load()
{
    m_loading = true;
    m_progress->show();
    // m_loads numbers the loads: when F5 starts a second one before the first has answered, the
    // first comes back empty.
    auto request = Cantina::request(this, &m_loads, [&api = m_ctx.api()] { return Cantina::Api(api).meniuri(); });
    const auto r = co_await std::move(request);
    // An overtaken load leaves the progress bar alone, because the newer one still needs it and
    // will hide it.
    if (!r)
        co_return;
    m_loading = false;
    m_progress->hide();
    // The rows are replaced on success alone; after a failure the previous list stays on screen
    // under the message.
    if (r->ok()) {
        m_meniuri = jr::objects(*r->value);
        fill();
    } else {
        m_message->showError(r->failure);
    }
}

// Opens the editor with nothing but the menu's id. A menu without a readable id adds no entry.
void _MeniuriTab::_form(std::optional<boost::json::object> meniu)
{
    QVariantMap extra;
    if (meniu) {
        if (const std::optional<qint64> id = Cantina::idDin(*meniu, "id_meniu"))
            extra.insert(QStringLiteral("id_meniu"), qlonglong(*id));
    }
    // The tab can be destroyed while the editor is open, so the closing callback checks it before
    // the reload.
    QPointer<_MeniuriTab> self(this);
    // The list is loaded again when the editor closes with a true value; closing without one
    // converts to false and costs no request.
    extra.insert(Router::keyOnClosed, QVariant::fromValue(ScreenClosed{[self](const QVariant &saved) {
                     if (self && saved.toBool())
                         self->_load();
                 }}));
    Router::instance()->pushScreen(Cantina::hubRoute, QStringLiteral("meniu_form"), extra);
}

void _MeniuriTab::_sterge(const boost::json::object &meniu)
{
    // The id is copied out now: the reference need not outlive this call, while the answer to the
    // question comes later.
    const qint64 id = Cantina::idDin(meniu, "id_meniu").value_or(0);
    QPointer<_MeniuriTab> self(this);
    Dialogs::ask(
        this, QStringLiteral("cantinaMeniuSterge"), QStringLiteral("ȘTERGERE MENIU — DEFINITIVĂ"),
        Cantina::textStergere(Cantina::etichetaStergere(meniu)), QStringLiteral("Șterge definitiv"), true,
        [self, id] {
            if (self)
                self->sterge(id);
        },
        QStringLiteral("Renunță"), QStringLiteral("error"), AppTheme::error);
}

// Runs after the question is confirmed. m_message is handed to the request, so there is no failure
// branch here; an empty result skips the reload.
QCoro::Task<> _MeniuriTab::sterge(qint64 id)
{
    auto request = Cantina::requestShown(this, nullptr, m_message,
                                         [&api = m_ctx.api(), id] { return Cantina::Api(api).meniuSterge(id); });
    const auto r = co_await std::move(request);
    if (!r)
        co_return;
    // The list comes from the server again instead of dropping the row locally, which keeps
    // m_meniuri and the model in step. The reload is not awaited.
    _load();
}
