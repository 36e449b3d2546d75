// The cash register book's tab and its cash payment (see
// cantina_casa_screen.h).
#include "core/json/json_read.h"
#include "core/session/app_context.h"
#include "modules/cantina/cantina_casa.h"
#include "modules/cantina/cantina_valori.h"
#include "modules/cantina/screens/cantina_casa_lista.h"
#include "modules/cantina/screens/cantina_casa_screen.h"
#include "modules/cantina/screens/cantina_common.h"
#include "modules/cantina/screens/cantina_randuri.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "modules/cantina/cantina_api.h"
#include "ui/layouts.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// "Plată din casă (ieșire numerar)": stays open while it saves, and with
// what was typed when the amount is refused or the server refuses.
class PlataDialog : public QDialog {
public:
    // The save button starts salveaza() instead of accepting the dialog directly. That is what
    // keeps the dialog open with its texts after a refusal: salveaza() calls accept() itself once
    // the server has taken the payment.
    PlataDialog(AppContext &ctx, QWidget *parent)
        : QDialog(parent)
        , m_ctx(ctx)
    {
        setObjectName(QStringLiteral("cantinaPlataCasa"));
        setWindowTitle(QStringLiteral("Plată din casă (ieșire numerar)"));
        Dialogs::style(this);
        auto *l = new QVBoxLayout(this);
        l->addWidget(Dialogs::title(QStringLiteral("cantinaMinusCircle"), AppTheme::error,
                                    QStringLiteral("Plată din casă (ieșire numerar)")));
        m_message = new MessageBar;
        m_message->setObjectName(QStringLiteral("cantinaPlataMesaj"));
        l->addWidget(m_message);
        m_descriere = Cantina::labelledField(l, QStringLiteral("Descriere"), QStringLiteral("cantinaPlataDescriere"));
        m_suma = Cantina::labelledField(l, QStringLiteral("Sumă (RON)"), QStringLiteral("cantinaPlataSuma"), true);
        m_beneficiar = Cantina::labelledField(l, QStringLiteral("Beneficiar (opțional)"), QStringLiteral("cantinaPlataBeneficiar"));
        m_data = Cantina::labelledField(l, QStringLiteral("Data (AAAA-LL-ZZ)"), QStringLiteral("cantinaPlataData"));
        // The date starts at today and can be edited. It is sent as the text in the field, after
        // plataDeSalvat has built the record.
        m_data->setText(Cantina::azi());
        QPushButton *ok = Cantina::addDialogButtons(this, l, QStringLiteral("Salvează"), QStringLiteral("cantinaPlataSalveaza"));
        m_save = std::make_unique<Cantina::BusyButton>(ok, QStringLiteral("save"));
        // The returned task is dropped on purpose. A QCoro task starts at once and runs on without
        // being awaited.
        connect(ok, &QPushButton::clicked, this, [this] { salveaza(); });
        m_descriere->setFocus();
    }
    // True once the server has accepted the payment. The tab reads it from the accepted signal,
    // while the dialog still exists.
    bool saved() const { return m_saved; }

private:
    QCoro::Task<> salveaza()
    {
        // A second trigger during a running save would otherwise send the same payment twice.
        if (m_saving)
            co_return;
        const std::optional<json::object> plata = Cantina::plataDeSalvat(m_descriere->text(), m_suma->text(),
                                                                         m_beneficiar->text(), m_data->text());
        // No record means a refused input: nothing is sent, the texts stay, and focus goes to the
        // amount the message is about. m_saving has not been set yet, so the next try is not
        // blocked.
        if (!plata) {
            m_message->showWarning(Cantina::sumaNepozitiva);
            m_suma->setFocus();
            co_return;
        }
        // Set before the first suspension, so the guard at the top already holds when control
        // returns to the event loop.
        m_saving = true;
        m_save->setBusy(true);
        // The request carries its own copy of the record. Edits made in the fields while it runs
        // do not change what is sent.
        const json::object body = *plata;
        auto request = Cantina::request(this, nullptr,
                                        [&api = m_ctx.api(), body] { return Cantina::Api(api).casaPlataSave(body); });
        const auto r = co_await std::move(request);
        // An empty result means the dialog is gone, so not even the flags may be reset.
        if (!r)
            co_return;
        // The flag and the button are released before the outcome is examined, so after a server
        // refusal the user can correct the input and save again.
        m_saving = false;
        m_save->setBusy(false);
        if (!r->ok()) {
            m_message->showError(r->failure);
            co_return;
        }
        // This has to come before accept(), which emits accepted straight away: the tab's handler
        // reads saved() during that call.
        m_saved = true;
        accept();
    }
    AppContext &m_ctx;
    MessageBar *m_message;
    QLineEdit *m_descriere, *m_suma, *m_beneficiar, *m_data;
    std::unique_ptr<Cantina::BusyButton> m_save;
    bool m_saving = false;
    bool m_saved = false;
};

} // namespace

// _sumar() and _load() come last because they use the labels, the model, the list and the progress
// bar created above them. Later reloads come from the button, Enter in a period field, F5 or a
// saved payment.
CantinaRegistruTab::CantinaRegistruTab(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
{
    QVBoxLayout *l = Cantina::coloanaTab(this, QStringLiteral("cantinaRegistruTab"), &m_message);

    auto *perioada = new QHBoxLayout;
    // One line: label, field, label, field, the button.
    auto field = [&](const QString &label, const char *name, const QString &value) {
        QLabel *lab = plainLabel(label);
        AppTheme::setRole(lab, "fieldLabel");
        auto *e = new QLineEdit(value);
        e->setObjectName(QString::fromLatin1(name));
        lab->setBuddy(e);
        perioada->addWidget(lab);
        perioada->addWidget(e, 1);
        return e;
    };
    m_deLa = field(QStringLiteral("De la"), "cantinaRegistruDeLa", Cantina::primaZiLuna());
    m_panaLa = field(QStringLiteral("Până la"), "cantinaRegistruPanaLa", Cantina::azi());
    auto *refresh = new QPushButton(Icons::icon(QStringLiteral("cantinaRefresh"), Qt::white, 20), QString());
    refresh->setObjectName(QStringLiteral("cantinaRegistruReincarca"));
    refresh->setToolTip(QStringLiteral("Reîncarcă"));
    refresh->setAccessibleName(QStringLiteral("Reîncarcă"));
    // A square of its own, not the theme's wide button.
    refresh->setStyleSheet(QStringLiteral("QPushButton { min-width: 40px; max-width: 40px; padding: 0; }"));
    refresh->setFixedSize(40, 36);
    perioada->addWidget(refresh);
    l->addLayout(perioada);
    connect(refresh, &QPushButton::clicked, this, [this] { _load(); });
    // Enter in a period field reloads, as the button does; typing alone does not.
    for (QLineEdit *e : {m_deLa, m_panaLa})
        connect(e, &QLineEdit::returnPressed, this, [this] { _load(); });

    m_progress = Cantina::thinProgress(QStringLiteral("cantinaRegistruProgres"));
    l->addWidget(m_progress);

    // The summary: light teal, label left and amount right, the final
    // balance in bold under a divider.
    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("cantinaRegistruSumar"));
    card->setStyleSheet(
        QStringLiteral("#cantinaRegistruSumar { background: %1; border-radius: 8px; }").arg(AppTheme::tealTint.name()));
    auto *grid = Layouts::grid(card, {14, 10, 14, 10});
    grid->setVerticalSpacing(4);
    for (int i = 0; i < 4; ++i) {
        QLabel *eticheta = plainLabel(QString(), QString(), QStringLiteral("cantinaSumarEticheta_%1").arg(i));
        QLabel *suma = plainLabel(QString(), QString(), QStringLiteral("cantinaSumarSuma_%1").arg(i));
        suma->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        const int row = i == 3 ? 4 : i;
        if (i == 3) {
            grid->addWidget(Cantina::separator(), 3, 0, 1, 2);
            AppTheme::setRole(eticheta, "strong");
            AppTheme::setRole(suma, "strong");
        }
        grid->addWidget(eticheta, row, 0);
        grid->addWidget(suma, row, 1);
        // _sumar() relies on this pairing: line i has its label at 2*i and its amount at 2*i+1, so
        // the final balance is at 6 and 7.
        m_sumar << eticheta << suma;
    }
    l->addWidget(card);

    // The three parts are kept as separate members, and _sumar() puts them together again when it
    // refreshes the list.
    const Cantina::ListaCasa lista = Cantina::adaugaLista(l, this, false, QStringLiteral("Nicio mișcare de casă în interval."),
                                                          QStringLiteral("cantinaRegistru"));
    m_model = lista.model;
    m_list = lista.list;
    m_empty = lista.empty;

    // No layout here places this button; resizeEvent does.
    m_plata = Cantina::butonFlotant(this, QStringLiteral("cantinaMinus"), QStringLiteral("Plată casă"),
                                    QStringLiteral("cantinaPlataCasaButon"));
    AppTheme::setRole(m_plata, "danger");
    connect(m_plata, &QPushButton::clicked, this, [this] { _adaugaPlata(); });
    auto *reload = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(reload, &QShortcut::activated, this, [this] { _load(); });
    // Fills the summary from the still empty book, so the labels do not depend on the first answer
    // from the server.
    _sumar();
    _load();
}

// The floating button does not follow the tab's size by itself, so it is placed anew after each
// resize, once the base class has handled the event.
void CantinaRegistruTab::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    Cantina::aseazaFlotant(m_plata, this);
}

void CantinaRegistruTab::setLoading(bool on)
{
    m_loading = on;
    m_progress->setVisible(on);
}

void CantinaRegistruTab::_msg(const QString &text) { m_message->showError(text); }

// Draws both the summary and the list of movements from m_registru, so that member has to be
// replaced before this is called.
void CantinaRegistruTab::_sumar()
{
    const QList<Cantina::LinieSumar> linii = Cantina::sumarRegistru(m_registru);
    for (int i = 0; i < linii.size() && 2 * i + 1 < m_sumar.size(); ++i) {
        m_sumar[2 * i]->setText(linii[i].eticheta);
        m_sumar[2 * i + 1]->setText(linii[i].suma);
    }
    const json::array *miscari = jr::arrayAt(m_registru, "miscari");
    // A book without movements sets an empty array, which removes the rows of the period shown
    // before.
    m_model->setMiscari(miscari ? *miscari : json::array());
    Cantina::ListaCasa{m_model, m_list, m_empty}.arata();
}

// Each trigger starts a request at once, even while another is under way; all of them pass the
// tab's m_loads. The summary and the list change after a successful answer, not at the start.
QCoro::Task<> CantinaRegistruTab::_load()
{
    setLoading(true);
    // Read before the await, so the request uses the period as it stood at the trigger. Apart from
    // trimming, the text goes to the server as typed, without a check of its format here.
    const QString deLa = m_deLa->text().trimmed(), panaLa = m_panaLa->text().trimmed();
    auto request = Cantina::request(this, &m_loads, [&api = m_ctx.api(), deLa, panaLa] {
        return Cantina::Api(api).registruCasa(deLa, panaLa);
    });
    const auto r = co_await std::move(request);
    if (!r)
        co_return;
    setLoading(false);
    // On failure m_registru is left alone, so the last book that was loaded stays visible beneath
    // the error.
    if (!r->ok()) {
        _msg(r->failure);
        co_return;
    }
    m_registru = *r->value;
    _sumar();
}

QCoro::Task<> CantinaRegistruTab::_adaugaPlata()
{
    auto *d = new PlataDialog(m_ctx, this);
    d->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog deletes itself on closing and cannot be asked afterwards. The outcome therefore
    // goes into a shared flag that outlives it, and that the handler and this coroutine both hold.
    auto saved = std::make_shared<bool>(false);
    // The raw pointer is valid here because the dialog itself is emitting the signal. Cancelling
    // does not emit accepted, so the flag then stays false.
    connect(d, &QDialog::accepted, this, [d, saved] { *saved = d->saved(); });
    // The tab can also disappear while the dialog is open, so it is tested before the book is
    // loaded again.
    QPointer<CantinaRegistruTab> self(this);
    auto waiting = Cantina::awaitDialog(d);
    co_await std::move(waiting);
    // The book of the period in the fields, again; no message.
    if (self && *saved)
        _load();
}
