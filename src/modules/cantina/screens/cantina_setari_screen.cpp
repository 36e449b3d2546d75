// The supplier settings and the invoice series (see the header).
#include "modules/cantina/screens/cantina_setari_screen.h"

#include "core/json/json_read.h"
#include "core/session/app_context.h"
#include "modules/cantina/cantina_nomenclatoare.h"
#include "modules/cantina/cantina_valori.h"
#include "modules/cantina/screens/cantina_common.h"
#include "modules/cantina/screens/cantina_pickers.h"
#include "modules/cantina/screens/cantina_randuri.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/toggle_switch.h"
#include "modules/cantina/cantina_api.h"
#include "ui/layouts.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

using Cantina::heading;
using Cantina::separator;

// The stack gets its pages in a fixed order: 0 is the spinner, 1 the error with its retry button,
// 2 the form. showState() and eventFilter() use these numbers directly, so a page added or moved
// here must be matched there.
CantinaSetariScreen::CantinaSetariScreen(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
{
    const Cantina::Page page = Cantina::makePage(ctx, this, QStringLiteral("cantinaSetariScreen"),
                                                 QStringLiteral("Setări furnizor & serii"));
    m_message = page.message;
    m_stack = new QStackedWidget;
    page.body->addWidget(m_stack);
    page.body->addStretch();

    auto *busy = new QWidget;
    auto *bl = new QVBoxLayout(busy);
    bl->addWidget(new Spinner(36), 0, Qt::AlignCenter);
    m_stack->addWidget(busy);

    auto *failed = new QWidget;
    auto *fl = new QVBoxLayout(failed);
    m_error = plainLabel(QString(), QString(), QStringLiteral("cantinaSetariEroare"));
    m_error->setWordWrap(true);
    m_error->setAlignment(Qt::AlignCenter);
    AppTheme::setRole(m_error, "errorState");
    fl->addWidget(m_error);
    m_retry = new QPushButton(QStringLiteral("Reîncearcă"));
    m_retry->setObjectName(QStringLiteral("cantinaSetariReincearca"));
    fl->addWidget(m_retry, 0, Qt::AlignCenter);
    m_stack->addWidget(failed);
    // Retry runs the same full load as the constructor does, so both the settings and the series
    // are asked for again.
    connect(m_retry, &QPushButton::clicked, this, [this] { _load(); });

    auto *form = new QWidget;
    auto *l = Layouts::vbox(form, {0, 0, 0, 0}, 6);
    l->addWidget(heading(QStringLiteral("Datele unității (apar pe factură și în e-Factura)")));
    // One key ties the field to its setting: it names the widget, indexes m_fields and is the JSON
    // name _load() reads. The key furnizor_cui, for example, gives the widget name
    // cantina_furnizor_cui and takes its text from furnizor_cui. A field added through this helper
    // is loaded and passed to setariDeSalvat without further code.
    auto field = [this](QVBoxLayout *into, const char *key, const QString &label, bool numeric = false) {
        QLineEdit *f = Cantina::labelledField(into, label, QStringLiteral("cantina_") + QString::fromLatin1(key), numeric);
        m_fields.insert(QString::fromLatin1(key), f);
        return f;
    };
    field(l, "furnizor_denumire", QStringLiteral("Denumire unitate"));
    field(l, "furnizor_cui", QStringLiteral("CUI / CIF"));
    field(l, "furnizor_adresa", QStringLiteral("Adresă"));
    auto *pair = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    auto *right = new QVBoxLayout;
    field(left, "furnizor_judet", QStringLiteral("Județ"));
    field(right, "furnizor_oras", QStringLiteral("Oraș / localitate"));
    pair->addLayout(left, 1);
    pair->addLayout(right, 1);
    l->addLayout(pair);
    QLineEdit *iban = field(l, "furnizor_iban", QStringLiteral("IBAN (cont bancar / Trezorerie)"));
    m_trezorerie = plainLabel(QStringLiteral("Cont de Trezorerie a Statului"), QString(), QStringLiteral("cantinaTrezorerie"));
    m_trezorerie->setStyleSheet(QStringLiteral("color: %1; font-size: 11pt;").arg(AppTheme::indigo.name()));
    // Hidden at first; the handler below shows it once the account in the field is recognised as a
    // Treasury one.
    m_trezorerie->hide();
    l->addWidget(m_trezorerie);
    // textChanged also fires for setText, so the note is right after a load and after a save
    // rewrites the account, not just while typing.
    connect(iban, &QLineEdit::textChanged, this,
            [this](const QString &t) { m_trezorerie->setVisible(CantinaValidators::esteTrezorerie(t)); });

    QLabel *bancaLabel = plainLabel(QStringLiteral("Banca"));
    AppTheme::setRole(bancaLabel, "fieldLabel");
    l->addWidget(bancaLabel);
    auto *bancaRow = new QHBoxLayout;
    // Not part of m_fields: the bank is picked, not typed, so _load() fills it and _salveaza()
    // reads it separately.
    m_banca = new QLineEdit;
    m_banca->setObjectName(QStringLiteral("cantina_furnizor_banca"));
    m_banca->setReadOnly(true);
    m_banca->setCursor(Qt::PointingHandCursor);
    // QLineEdit has no clicked signal. The filter lets a click or a key in the field open the
    // picker, as the button beside it does.
    m_banca->installEventFilter(this);
    bancaLabel->setBuddy(m_banca);
    auto *bancaBtn = new QToolButton;
    bancaBtn->setObjectName(QStringLiteral("cantinaAlegeBanca"));
    bancaBtn->setIcon(Icons::icon(QStringLiteral("cantinaDropDown"), AppTheme::textSecondary, 20));
    bancaBtn->setToolTip(QStringLiteral("Alege banca"));
    bancaRow->addWidget(m_banca, 1);
    bancaRow->addWidget(bancaBtn);
    l->addLayout(bancaRow);
    connect(bancaBtn, &QToolButton::clicked, this, [this] { _alegeBanca(); });

    l->addWidget(separator());
    auto *seriiHead = new QHBoxLayout;
    seriiHead->addWidget(heading(QStringLiteral("Serii de facturare")), 1);
    auto *serieNoua = new QPushButton(Icons::icon(QStringLiteral("cantinaAdd"), AppTheme::primary, 18), QStringLiteral("Serie nouă"));
    serieNoua->setObjectName(QStringLiteral("cantinaSerieNoua"));
    AppTheme::setRole(serieNoua, "text");
    seriiHead->addWidget(serieNoua);
    l->addLayout(seriiHead);
    // No record means a new series. The cards made in redrawSerii() pass their own record to the
    // same dialog.
    connect(serieNoua, &QPushButton::clicked, this, [this] { _editSerie(std::nullopt); });
    QLabel *nota = plainLabel(QStringLiteral("Fiecare serie are numerotare și continuitate (dată) proprii."));
    AppTheme::setRole(nota, "hintText");
    l->addWidget(nota);
    m_seriiEmpty = plainLabel(QStringLiteral("Nicio serie încă."), QString(), QStringLiteral("cantinaSeriiEmpty"));
    AppTheme::setRole(m_seriiEmpty, "emptyState");
    l->addWidget(m_seriiEmpty);
    m_seriiLayout = Layouts::vbox(nullptr, 6);
    l->addLayout(m_seriiLayout);

    l->addWidget(separator());
    field(l, "tva_implicit", QStringLiteral("TVA implicit (%)"), true);
    auto *saveRow = new QHBoxLayout;
    auto *save = new QPushButton(QStringLiteral("Salvează setările"));
    save->setObjectName(QStringLiteral("cantinaSetariSalveaza"));
    // Created without a parent, so the destructor deletes it.
    m_save = new Cantina::BusyButton(save, QStringLiteral("save"));
    saveRow->addWidget(save);
    saveRow->addStretch();
    l->addLayout(saveRow);
    connect(save, &QPushButton::clicked, this, [this] { _salveaza(); });
    m_stack->addWidget(form);

    // Draws the still empty list first. _load() then switches to the spinner before its first
    // await, so the form is not what the user sees at opening.
    redrawSerii();
    _load();
}

CantinaSetariScreen::~CantinaSetariScreen() { delete m_save; }

bool CantinaSetariScreen::eventFilter(QObject *o, QEvent *e)
{
    // Index 2 is the form. During a load or after a failed one the picker must not open.
    if (o == m_banca && m_stack->currentIndex() == 2) {
        const bool click = e->type() == QEvent::MouseButtonRelease;
        // The type is tested first, because the cast to QKeyEvent is valid for key events alone.
        // Keys other than Space and F4 go on to the base class, so Tab still moves the focus.
        const bool key = e->type() == QEvent::KeyPress
                         && (static_cast<QKeyEvent *>(e)->key() == Qt::Key_Space || static_cast<QKeyEvent *>(e)->key() == Qt::Key_F4);
        if (click || key) {
            _alegeBanca();
            // The event ends here, and the line edit does not handle it a second time.
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

// Loading wins over everything else. After that, m_loaded chooses between the form and the error
// page: a first load that fails leaves both flags false and shows page 1.
void CantinaSetariScreen::showState()
{
    if (m_loading)
        m_stack->setCurrentIndex(0);
    else
        m_stack->setCurrentIndex(m_loaded ? 2 : 1);
}

// Asks for the settings, then the series. m_loading stays true until both answers are in, so the
// form does not appear half filled. Failed settings end the load, while failed series still open
// the form.
QCoro::Task<> CantinaSetariScreen::_load()
{
    m_loading = true;
    showState();
    auto request = Cantina::request(this, &m_loads, [&api = m_ctx.api()] { return Cantina::Api(api).setari(); });
    const auto r = co_await std::move(request);
    if (!r)
        co_return;
    if (!r->ok()) {
        // Without the stored settings a save would send blanks over them:
        // the form stays away until a load succeeds.
        m_loading = false;
        m_error->setText(r->failure);
        m_message->showError(r->failure);
        showState();
        co_return;
    }
    const boost::json::object &s = *r->value;
    // The stored settings replace the text of each registered field, so edits that were not saved
    // are lost in a full load.
    for (auto it = m_fields.begin(); it != m_fields.end(); ++it)
        it.value()->setText(jr::text(s, it.key().toStdString()));
    m_banca->setText(jr::text(s, "furnizor_banca"));
    auto serii = Cantina::request(this, &m_loads, [&api = m_ctx.api()] { return Cantina::Api(api).serii(); });
    const auto rs = co_await std::move(serii);
    if (!rs)
        co_return;
    // If the series fail, m_serii keeps what it had; the form still opens, because the settings
    // alone are enough for a save.
    if (rs->ok())
        m_serii = jr::objects(*rs->value);
    redrawSerii();
    m_loading = false;
    // Set once the settings have been read. _salveaza() refuses to run before that.
    m_loaded = true;
    // Removes the message of an earlier failed load. It has to come before the series error below,
    // which it would otherwise wipe.
    m_message->clear();
    if (!rs->ok())
        m_message->showError(rs->failure);
    showState();
}

void CantinaSetariScreen::redrawSerii()
{
    // takeAt hands over the layout item but not its widget, so both are deleted. The cards go at
    // once, not through deleteLater, so this method must not run directly inside a card's own
    // signal.
    while (QLayoutItem *it = m_seriiLayout->takeAt(0)) {
        delete it->widget();
        delete it;
    }
    m_seriiEmpty->setVisible(m_serii.isEmpty());
    int i = 0;
    for (const boost::json::object &s : m_serii) {
        // An inactive series stays in the list, grey and struck through, and can still be opened,
        // for instance to make it active again.
        const bool activ = Cantina::serieActiva(s);
        auto *card = new Cantina::Rand(QStringLiteral("cantinaTag"), activ ? AppTheme::indigo : AppTheme::grey,
                                       jr::text(s, "serie"), Cantina::serieSubtitlu(s));
        // The number is the position in the list, counted from 0 at each redraw, so it does not
        // identify a series across reloads.
        card->setObjectName(QStringLiteral("cantinaSerie_%1").arg(i++));
        AppTheme::setRole(card, "card");
        // The role's style would reset a font set on the label.
        if (!activ)
            card->titleLabel()->setStyleSheet(QStringLiteral("text-decoration: line-through;"));
        auto *edit = Icons::label(QStringLiteral("cantinaEdit"), AppTheme::textSecondary, 20);
        card->addTrailing(edit);
        // The record is captured by value: reloadSerii() replaces m_serii, and a reference into
        // the old list would dangle.
        connect(card, &Cantina::Rand::clicked, this, [this, s] { _editSerie(s); });
        m_seriiLayout->addWidget(card);
    }
}

QCoro::Task<> CantinaSetariScreen::_alegeBanca()
{
    // The banks the server lists; a missing one can be asked for, and the
    // screen's bar then says the request went.
    QPointer<CantinaSetariScreen> self(this);
    auto picking = CantinaBancaPicker::alege(m_ctx, this, m_message);
    // No choice leaves the field as it was. A chosen bank is just text in the form until
    // _salveaza() sends it.
    const std::optional<QString> banca = co_await std::move(picking);
    if (self && banca)
        m_banca->setText(*banca);
}

// One dialog serves both new and existing series. A save passes two steps that both call typed():
// the check given to salveazaInDialog, and the sender given to setSave. The record is taken by
// value, because the card it came from may be gone before the dialog closes.
QCoro::Task<> CantinaSetariScreen::_editSerie(std::optional<boost::json::object> serie)
{
    const QString title = serie ? QStringLiteral("Editează seria") : QStringLiteral("Serie nouă");
    auto *d = new SavingDialog(this);
    QVBoxLayout *l = Cantina::formDialog(d, QStringLiteral("cantinaSerieDialog"), title, 360,
                                         QStringLiteral("cantinaTag"), AppTheme::indigo);
    QLineEdit *text = Cantina::labelledField(l, QStringLiteral("Serie (ex: CANT, A, B)"), QStringLiteral("cantinaSerieText"));
    QLineEdit *nr = Cantina::labelledField(l, QStringLiteral("Următorul număr"), QStringLiteral("cantinaSerieNr"), true);
    text->setText(serie ? jr::text(*serie, "serie") : QString());
    // A new series starts at 1, and so does a stored one without a next number.
    nr->setText(serie ? jr::text(*serie, "next_nr", QStringLiteral("1")) : QStringLiteral("1"));
    auto *activRow = new QHBoxLayout;
    QLabel *activLabel = plainLabel(QStringLiteral("Activă"));
    auto *activ = new ToggleSwitch;
    activ->setObjectName(QStringLiteral("cantinaSerieActiva"));
    activ->setQuietly(serie ? Cantina::serieActiva(*serie) : true);
    activLabel->setBuddy(activ);
    activRow->addWidget(activLabel);
    activRow->addStretch();
    activRow->addWidget(activ);
    l->addLayout(activRow);
    QPushButton *yes = Cantina::addDialogButtons(d, l, QStringLiteral("Salvează"), QStringLiteral("cantinaSerieSalveaza"));
    // Builds the record from the fields at each call, so the check and the sender see the current
    // text. The pointer to serie refers to the lambda's own copy, and is null for a new series.
    auto typed = [text, nr, activ, serie] {
        return Cantina::serieDeSalvat(serie ? &*serie : nullptr, text->text(), nr->text(), activ->isChecked());
    };
    d->setSave(
        [this, typed] {
            const Cantina::SerieRezultat save = typed();
            // An input without a record is answered locally with its refusal, and no request is
            // made.
            if (!save.map)
                return Cantina::raspuns(save.refuz);
            // The record is copied into the request, which therefore does not depend on the
            // dialog's fields or on the local result.
            return Cantina::trimite(this, [&api = m_ctx.api(), m = *save.map] { return Cantina::Api(api).serieSave(m); });
        },
        yes);
    text->setFocus();
    // The answer nullopt means there is no objection to saving; any other value stops short of
    // that, whether it is a refusal or a declined confirmation.
    auto saving = Cantina::salveazaInDialog(this, d, yes, [d, typed, nr, serie]() -> std::optional<QString> {
        const Cantina::SerieRezultat save = typed();
        if (!save.map)
            return save.refuz;
        // Lowering the next number can hand out numbers already on invoices.
        if (save.coboara
            && !Dialogs::confirm(d, QStringLiteral("Coborâți numerotarea?"),
                                 QStringLiteral("Următorul număr al seriei %1 scade de la %2 la %3. Numerele dintre ele "
                                                "pot fi deja pe facturi emise. Continuați?")
                                     .arg(jr::text(*serie, "serie"), jr::text(*serie, "next_nr"), nr->text().trimmed()),
                                 QStringLiteral("Salvează"), QStringLiteral("Anulează"), true))
            return QString();
        return std::nullopt;
    });
    const bool saved = co_await std::move(saving);
    // The list is fetched again after a save, so the cards show what the server holds. A cancelled
    // dialog changes nothing.
    if (saved)
        reloadSerii();
}

// Asks for the series alone. A full _load() would overwrite settings typed in the form but not
// saved yet.
QCoro::Task<> CantinaSetariScreen::reloadSerii()
{
    auto request = Cantina::requestShown(this, &m_loads, m_message,
                                         [&api = m_ctx.api()] { return Cantina::Api(api).serii(); });
    const auto r = co_await std::move(request);
    // Without a value the list stays as it is. requestShown was given the message bar, so there is
    // no failure branch here.
    if (!r)
        co_return;
    m_serii = jr::objects(*r);
    redrawSerii();
}

QCoro::Task<> CantinaSetariScreen::_salveaza()
{
    // The m_loaded test keeps blank fields from being sent over stored settings; m_saving turns
    // away a second click while a save is running.
    if (m_saving || !m_loaded)
        co_return;
    // The account is checked before anything is sent, and a bad one leaves the form as typed for
    // correction.
    if (const std::optional<QString> bad = CantinaValidators::iban(m_fields.value(QStringLiteral("furnizor_iban"))->text())) {
        m_message->showWarning(*bad);
        co_return;
    }
    // The texts are gathered under the same keys _load() reads; the bank is added separately, as
    // it is not in m_fields.
    QHash<QString, QString> texte;
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it)
        texte.insert(it.key(), it.value()->text());
    // Kept in a local beyond the request, because the saved form of the account is read back from
    // it after success.
    const boost::json::object body = Cantina::setariDeSalvat(texte, m_banca->text());
    m_saving = true;
    m_save->setBusy(true);
    auto request = Cantina::request(this, nullptr,
                                    [&api = m_ctx.api(), body] { return Cantina::Api(api).setariSet(body); });
    const auto r = co_await std::move(request);
    // The screen is gone, so neither the flag nor the button may be touched.
    if (!r)
        co_return;
    if (r->ok()) {
        m_message->showSuccess(QStringLiteral("Setări salvate."), 5000);
        // The field shows the account as it was saved.
        m_fields.value(QStringLiteral("furnizor_iban"))->setText(jr::text(body, "furnizor_iban"));
    } else {
        m_message->showError(r->failure);
    }
    // Both outcomes come through here. After a failure the fields still hold what was typed, and
    // the button works again for another try.
    m_saving = false;
    m_save->setBusy(false);
}
