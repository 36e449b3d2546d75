// The collection form (see the header).
#include "modules/cantina/screens/cantina_incasare_form.h"

#include "core/session/app_context.h"
#include "modules/cantina/screens/cantina_common.h"
#include "modules/cantina/screens/cantina_factura_picker.h"
#include "modules/cantina/screens/cantina_randuri.h"
#include "ui/icons.h"
#include "ui/router.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "modules/cantina/cantina_api.h"
#include "ui/layouts.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

// Edits one collection, new or existing, and saves it. The state is split: the widgets hold the
// typed texts, while m_form holds the channel and the invoice link. stare merges the two, and
// citeste stores that merge in m_form before an invoice is linked or unlinked and before a save.
// After a link changes, arataFactura redraws the card and the amount from m_form. A snapshot taken
// at the end of construction is what later tells whether anything was changed.
CantinaIncasareForm::CantinaIncasareForm(AppContext &ctx, std::optional<boost::json::object> incasare, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_record(std::move(incasare))
    , m_form(Cantina::incasareInitiala(m_record ? &*m_record : nullptr))
{
    // A set m_record means an existing collection: it picks the title here and is handed to
    // incasareDeSalvat again on saving.
    const Cantina::Page page = Cantina::makePage(ctx, this, QStringLiteral("cantinaIncasareForm"),
                                                 m_record ? QStringLiteral("Încasare") : QStringLiteral("Încasare nouă"));
    m_message = page.message;
    QVBoxLayout *l = page.body;

    // Cash or bank, as a segmented switch.
    auto *sw = Layouts::hbox(nullptr, 0);
    m_canal = new QButtonGroup(this);
    const QList<std::pair<QString, QString>> canale{{QStringLiteral("numerar"), QStringLiteral("Numerar")},
                                                    {QStringLiteral("banca"), QStringLiteral("Bancă")}};
    for (int i = 0; i < canale.size(); ++i) {
        // The chosen half is filled: its mark turns white.
        const QString mark = i == 0 ? QStringLiteral("cantinaPayments") : QStringLiteral("cantinaBank");
        QIcon icon;
        icon.addPixmap(Icons::pixmap(mark, AppTheme::primary, 18), QIcon::Normal, QIcon::Off);
        icon.addPixmap(Icons::pixmap(mark, Qt::white, 18), QIcon::Normal, QIcon::On);
        auto *b = new QPushButton(icon, canale[i].second);
        b->setObjectName(QStringLiteral("cantinaCanal_") + canale[i].first);
        b->setCheckable(true);
        AppTheme::setRole(b, "secondary");
        b->setStyleSheet(QStringLiteral("QPushButton:checked { background: %1; color: white; border-color: %1; }")
                             .arg(AppTheme::primary.name()));
        b->setAutoDefault(false);
        // The loop index becomes the button's id, so 0 is cash and 1 is bank; the click handler
        // and setCanal both rely on this order.
        m_canal->addButton(b, i);
        sw->addWidget(b, 1);
    }
    l->addLayout(sw);
    // idClicked fires for the user's clicks and not for setChecked, so setCanal can check a button
    // without calling itself again.
    connect(m_canal, &QButtonGroup::idClicked, this,
            [this](int id) { setCanal(id == 1 ? QStringLiteral("banca") : QStringLiteral("numerar")); });

    // The invoice card: a click chooses, the close button unlinks.
    m_card = new Cantina::Rand(QStringLiteral("cantinaReceipt"), AppTheme::primary, QString(), QString());
    m_card->setObjectName(QStringLiteral("cantinaIncasareFactura"));
    AppTheme::setRole(m_card, "card");
    m_chevron = Icons::label(QStringLiteral("chevronRight"), AppTheme::grey, 20);
    m_card->addTrailing(m_chevron);
    m_dezleaga = Cantina::rowButton(QStringLiteral("close"), QStringLiteral("Dezleagă factura"),
                                    QStringLiteral("cantinaIncasareDezleaga"), false);
    // Reachable with Tab, but a mouse click does not pull the focus out of the field being edited.
    m_dezleaga->setFocusPolicy(Qt::TabFocus);
    m_card->addTrailing(m_dezleaga);
    l->addWidget(m_card);
    connect(m_card, &Cantina::Rand::clicked, this, [this] { _alegeFactura(); });
    connect(m_dezleaga, &QToolButton::clicked, this, [this] {
        // Must come first: arataFactura writes m_form.suma into the field, so an amount of 150
        // typed over a loaded 100 has to be in m_form before then.
        citeste();
        Cantina::dezleagaFactura(m_form);
        arataFactura();
    });

    m_suma = Cantina::labelledField(l, QStringLiteral("Sumă (RON)"), QStringLiteral("cantinaIncasareSuma"), true);
    m_data = Cantina::labelledField(l, QStringLiteral("Data (AAAA-LL-ZZ)"), QStringLiteral("cantinaIncasareData"));
    // The wrapper holds the label and the field together, so setCanal hides both with one call.
    m_banca = new QWidget;
    auto *bl = Layouts::vbox(m_banca, {0, 0, 0, 0}, 4);
    m_doc = Cantina::labelledField(bl, QStringLiteral("Document bancă (OP / extras)"), QStringLiteral("cantinaIncasareDoc"));
    l->addWidget(m_banca);
    m_nota = plainLabel(QStringLiteral("La salvare se alocă automat un număr de chitanță."), QString(),
                        QStringLiteral("cantinaIncasareNota"));
    AppTheme::setRole(m_nota, "secondaryText");
    l->addWidget(m_nota);
    QLabel *obsLabel = plainLabel(QStringLiteral("Observații"));
    AppTheme::setRole(obsLabel, "fieldLabel");
    m_obs = new QPlainTextEdit;
    m_obs->setObjectName(QStringLiteral("cantinaIncasareObs"));
    m_obs->setTabChangesFocus(true);
    // Two lines of text plus 16 pixels for frame and margins: a line spacing of 18 gives 52.
    m_obs->setFixedHeight(m_obs->fontMetrics().lineSpacing() * 2 + 16);
    obsLabel->setBuddy(m_obs);
    l->addWidget(obsLabel);
    l->addWidget(m_obs);

    auto *saveRow = new QHBoxLayout;
    auto *save = new QPushButton(QStringLiteral("Salvează"));
    save->setObjectName(QStringLiteral("cantinaIncasareSalveaza"));
    m_save = new Cantina::BusyButton(save, QStringLiteral("save"));
    saveRow->addWidget(save);
    saveRow->addStretch();
    l->addLayout(saveRow);
    l->addStretch();
    connect(save, &QPushButton::clicked, this, [this] { _salveaza(); });
    // Enter in a line field saves, as on a form of one button.
    for (QLineEdit *f : {m_suma, m_data, m_doc})
        connect(f, &QLineEdit::returnPressed, this, [this] { _salveaza(); });

    m_suma->setText(m_form.suma);
    m_data->setText(m_form.data);
    m_doc->setText(m_form.docExtern);
    m_obs->setPlainText(m_form.observatii);
    // Also brings the checked button and the visible parts in line with the loaded channel.
    setCanal(m_form.canal);
    arataFactura();
    m_suma->setFocus();
    // Taken last, once setCanal has normalised the channel, so that correction does not count as
    // the user's change.
    m_initial = instantaneu();
}

// Compares what is typed, as text: "10" turned into "10.00" is a change, while typing something
// and undoing it is not. A missing id becomes an empty string, which keeps it distinct from an id
// of 0.
QStringList CantinaIncasareForm::instantaneu() const
{
    const Cantina::IncasareForm f = stare();
    auto id = [](const std::optional<qint64> &v) { return v ? QString::number(*v) : QString(); };
    return {f.suma, f.data, f.docExtern, f.observatii, f.canal, id(f.idClient), id(f.idFactura)};
}

// The snapshot is not renewed after a save, so m_salvat is what makes a saved form count as
// unchanged.
bool CantinaIncasareForm::hasUnsavedChanges() const { return !m_salvat && instantaneu() != m_initial; }

// The body runs before QWidget deletes the children, so the helper goes while the button it was
// given still exists.
CantinaIncasareForm::~CantinaIncasareForm() { delete m_save; }

// Starts from a copy of m_form because the channel and the link have no text field to be read
// from. It changes nothing, so hasUnsavedChanges can call it at any time.
Cantina::IncasareForm CantinaIncasareForm::stare() const
{
    Cantina::IncasareForm f = m_form;
    f.suma = m_suma->text();
    f.data = m_data->text();
    f.docExtern = m_doc->text();
    f.observatii = m_obs->toPlainText();
    return f;
}

void CantinaIncasareForm::citeste() { m_form = stare(); }

// Any value other than "banca", an empty one included, becomes "numerar", so after this call
// m_form.canal is one of the two.
void CantinaIncasareForm::setCanal(const QString &canal)
{
    // The bank document keeps its text when hidden: it is sent for cash too.
    m_form.canal = canal == QLatin1String("banca") ? QStringLiteral("banca") : QStringLiteral("numerar");
    const bool banca = m_form.canal == QLatin1String("banca");
    // The group is exclusive, so checking one button unchecks the other.
    m_canal->button(banca ? 1 : 0)->setChecked(true);
    m_banca->setVisible(banca);
    m_nota->setVisible(!banca);
}

// Overwrites the amount field as well, so callers must have read the typed text into m_form first.
void CantinaIncasareForm::arataFactura()
{
    // Either the number or the id counts as a link. With an id but no number the card keeps its
    // inviting title, yet shows the close button so that the link can be removed.
    const bool legata = !m_form.factura.isEmpty() || m_form.idFactura;
    m_card->titleLabel()->setText(m_form.factura.isEmpty() ? QStringLiteral("Leagă de o factură (opțional)")
                                                           : QStringLiteral("Factura ") + m_form.factura);
    m_card->subtitleLabel()->setText(m_form.clientDenumire);
    m_card->subtitleLabel()->setVisible(!m_form.clientDenumire.isEmpty());
    m_chevron->setVisible(!legata);
    m_dezleaga->setVisible(legata);
    m_suma->setText(m_form.suma);
}

QCoro::Task<> CantinaIncasareForm::_alegeFactura()
{
    // The form may be destroyed while the picker is open, so the guard is checked before any
    // member is touched. Without a chosen invoice the form stays as it was.
    QPointer<CantinaIncasareForm> self(this);
    auto picking = CantinaFacturaPicker::alege(m_ctx, this);
    const std::optional<boost::json::object> factura = co_await std::move(picking);
    if (!self || !factura)
        co_return;
    // Read after the wait, not before it, so the amount and the other texts are those in the
    // fields at this moment.
    citeste();
    Cantina::alegeFactura(m_form, *factura);
    arataFactura();
}

QCoro::Task<> CantinaIncasareForm::_salveaza()
{
    // Enter in a field gets here without going through the button, so the busy button alone would
    // not stop a second save during the request.
    if (m_saving)
        co_return;
    citeste();
    // No record means the amount was refused; m_saving is not set yet, so the user can correct it
    // and save again.
    const std::optional<boost::json::object> record = Cantina::incasareDeSalvat(m_form, m_record ? &*m_record : nullptr);
    if (!record) {
        m_message->showWarning(Cantina::sumaNepozitiva);
        co_return;
    }
    m_saving = true;
    m_save->setBusy(true);
    const boost::json::object body = *record;
    // The callable carries its own copy of the body but only a reference to the API, which has to
    // outlive the request.
    auto request = Cantina::request(this, nullptr,
                                    [&api = m_ctx.api(), body] { return Cantina::Api(api).incasareSave(body); });
    const auto r = co_await std::move(request);
    if (!r)
        co_return;
    // Released before the outcome is examined, so after a failure the typed values are still there
    // and can be sent again.
    m_saving = false;
    m_save->setBusy(false);
    if (!r->ok()) {
        m_message->showError(r->failure);
        co_return;
    }
    // The list under the form shows the message and loads again.
    m_salvat = true;
    // m_salvat is already set when the router closes the form, so hasUnsavedChanges answers false
    // by then. The message is made from the value the request returned, not from the record sent.
    Router::instance()->popWith(Cantina::mesajIncasareSalvata(*r->value));
}
