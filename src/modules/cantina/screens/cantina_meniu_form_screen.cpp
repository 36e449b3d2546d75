// The menu editor (see the header).
#include "modules/cantina/screens/cantina_meniu_form_screen.h"

#include "core/json/json_read.h"
#include "core/net/api_service.h"
#include "core/session/app_context.h"
#include "documents/server_document.h"
#include "modules/cantina/cantina_componente_model.h"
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
#include "ui/widgets/date_field.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/velatro_app_bar.h"
#include "modules/cantina/cantina_api.h"
#include "ui/layouts.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

// Both date fields of the form take their limits from these two days, through campData.
const QDate kPrima(2020, 1, 1);
const QDate kUltima(2100, 1, 1);

// Every call needs its own objectName. The range is set before the caller shows a date, so the
// first date already falls under the limits.
DateField *campData(const QString &caption, const QString &objectName)
{
    auto *f = new DateField(caption, QStringLiteral("dd.MM.yyyy"));
    f->setObjectName(objectName);
    f->setRange(kPrima, kUltima);
    return f;
}

// Shows the date of an ISO text, or the field's empty state when it reads as none.
void arataData(DateField *f, const QString &text, const QString &gol)
{
    const QDate d = Cantina::dataDin(text);
    if (d.isValid())
        f->setDate(d);
    else
        f->startEmpty(gol);
}

// The stored act, checked before it is written: only a PDF goes to disk.
QCoro::Task<Cantina::Salvat> deschideAct(ApiService &api, qint64 idMeniu, QPointer<QObject> owner)
{
    auto cerere = Cantina::Api(api).meniuAct(idMeniu);
    const json::object act = co_await std::move(cerere);
    const QByteArray text = jr::text(act, "continut_base64").toLatin1();
    // With AbortOnBase64DecodingErrors a single bad character makes the result false, where the
    // default mode would skip it and hand over altered bytes. The test below has to look at
    // decoded before it dereferences it.
    const auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || !ServerDocument::isPdf(*decoded))
        throw std::runtime_error("ACT-ul primit de la server nu este un fișier PDF; nu a fost salvat.");
    auto salvare = Cantina::salveazaSiDeschide(*decoded, Cantina::numeAct(act), Cantina::Tipar::Fisier, owner);
    co_return co_await std::move(salvare);
}

} // namespace

// Builds the whole form, then starts _init, which fills it from the server behind a spinner.
// Without idMeniu the form is a new menu dated today. From then on edits live in three places: the
// line edits, the date texts m_data and m_caData, and the ticks of m_model. corp() gathers them
// into the object that _salveaza sends and that hasUnsavedChanges compares.
CantinaMeniuForm::CantinaMeniuForm(AppContext &ctx, std::optional<qint64> idMeniu, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_idMeniu(idMeniu)
    , m_data(Cantina::azi())
{
    const Cantina::Page page = Cantina::makePage(ctx, this, QStringLiteral("cantinaMeniuForm"),
                                                 idMeniu ? QStringLiteral("Meniu") : QStringLiteral("Meniu nou"), false);
    m_message = page.message;
    // setLoading picks pages by number: the spinner must be added first, as page 0, and the form
    // second, as page 1.
    m_stack = new QStackedWidget;
    page.body->addWidget(m_stack, 1);

    auto *wait = new QWidget;
    auto *wl = new QVBoxLayout(wait);
    auto *spinner = new Spinner(40);
    spinner->setObjectName(QStringLiteral("cantinaMeniuSpinner"));
    wl->addStretch();
    wl->addWidget(spinner, 0, Qt::AlignCenter);
    wl->addStretch();
    m_stack->addWidget(wait);

    auto *form = new QWidget;
    auto *l = Layouts::vbox(form, {0, 0, 0, 0}, 10);
    m_stack->addWidget(form);

    // The title and the menu's day side by side: the catalogue keeps the height.
    auto *sus = Layouts::hbox(nullptr, 12);
    auto *titluCol = Layouts::vbox(nullptr, 4);
    m_titlu = Cantina::labelledField(titluCol, QStringLiteral("Titlu meniu (ex: Meniul zilei)"), QStringLiteral("cantinaMeniuTitlu"));
    m_titlu->setMinimumHeight(36);
    sus->addLayout(titluCol, 3);
    m_dataField = campData(QStringLiteral("Data"), QStringLiteral("cantinaMeniuData"));
    // The field is filled before dateChanged is connected, so showing the starting date does not
    // run the handler.
    arataData(m_dataField, m_data, QString());
    connect(m_dataField, &DateField::dateChanged, this, [this](const QDate &d) {
        // While _init fills the field m_filling is true and the handler stays out, so m_data keeps
        // the text exactly as it was loaded. An invalid date is ignored and the last good one
        // stays.
        if (!m_filling && d.isValid())
            m_data = Cantina::iso(d);
    });
    sus->addWidget(m_dataField, 2, Qt::AlignBottom);
    l->addLayout(sus);

    auto *ca = Layouts::hbox(nullptr, 12);
    auto *caCol = Layouts::vbox(nullptr, 4);
    m_caNr = Cantina::labelledField(caCol, QStringLiteral("Nr. hotărâre CA"), QStringLiteral("cantinaMeniuCaNr"));
    m_caNr->setMinimumHeight(36);
    ca->addLayout(caCol, 1);
    m_caDataField = campData(QStringLiteral("Data hotărârii CA"), QStringLiteral("cantinaMeniuCaData"));
    // m_caData starts as an empty text and stays so until a date is loaded or picked; corp()
    // passes that empty text on as it is.
    m_caDataField->startEmpty(QStringLiteral("Alege data"));
    // Once set, the decision's date can be changed but not cleared.
    connect(m_caDataField, &DateField::dateChanged, this, [this](const QDate &d) {
        if (!m_filling && d.isValid())
            m_caData = Cantina::iso(d);
    });
    ca->addWidget(m_caDataField, 1, Qt::AlignBottom);
    l->addLayout(ca);

    auto *actRow = new QHBoxLayout;
    m_act = new QPushButton(Icons::icon(QStringLiteral("upload"), AppTheme::primary, 18), QString());
    m_act->setObjectName(QStringLiteral("cantinaMeniuAct"));
    AppTheme::setRole(m_act, "secondary");
    m_act->setMinimumHeight(36);
    m_act->setMinimumWidth(120);
    m_act->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(m_act, &QPushButton::clicked, this, &CantinaMeniuForm::_alegeAct);
    actRow->addWidget(m_act, 1);
    m_vezi = new QToolButton;
    m_vezi->setObjectName(QStringLiteral("cantinaMeniuVeziAct"));
    m_vezi->setIcon(Icons::icon(QStringLiteral("eye"), AppTheme::primary, 22));
    m_vezi->setToolTip(QStringLiteral("Vezi ACT"));
    m_vezi->setAccessibleName(QStringLiteral("Vezi ACT"));
    m_vezi->setAutoRaise(true);
    // The lambda starts the coroutine and drops the returned task. The coroutine runs on by itself
    // and reports a failure in the message bar.
    connect(m_vezi, &QToolButton::clicked, this, [this] { _descarcaAct(); });
    actRow->addWidget(m_vezi);
    l->addLayout(actRow);

    auto *head = new QHBoxLayout;
    QLabel *caption = plainLabel(QStringLiteral("Componente (bifează):"));
    AppTheme::setRole(caption, "strong");
    head->addWidget(caption);
    head->addStretch();
    auto *noua = new QPushButton(Icons::icon(QStringLiteral("cantinaAdd"), AppTheme::primary, 18), QStringLiteral("Componentă nouă"));
    noua->setObjectName(QStringLiteral("cantinaComponentaNoua"));
    AppTheme::setRole(noua, "text");
    connect(noua, &QPushButton::clicked, this, [this] { _adaugaComponenta(); });
    head->addWidget(noua);
    l->addLayout(head);

    // Page 0 is the hint for an empty catalogue and page 1 the list; the modelReset handler below
    // chooses between them by these numbers.
    m_listStack = new QStackedWidget;
    QLabel *empty = plainLabel(QStringLiteral("Nicio componentă. Apasă „Componentă nouă\" pentru a adăuga și bifa."),
                               QString(), QStringLiteral("cantinaComponenteGol"));
    empty->setAlignment(Qt::AlignCenter);
    empty->setWordWrap(true);
    AppTheme::setRole(empty, "emptyState");
    m_listStack->addWidget(empty);
    m_model = new CantinaComponenteModel(this);
    QColor tint = AppTheme::tealBright;
    tint.setAlphaF(0.08);
    // RowList calls this with a row number whenever it sizes, paints or hit-tests a row, so it
    // reads the model afresh and keeps nothing. A row the model does not have gets a default look,
    // with no button to press.
    m_list = new Cantina::RowList([this, tint](int row) {
        Cantina::RowLook look;
        const QModelIndex i = m_model->index(row);
        if (!i.isValid())
            return look;
        const bool ticked = i.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        // checked is set for unticked rows too: a look without a value in it would draw no box at
        // all, while false draws an empty one.
        look.checked = ticked;
        look.title = i.data().toString();
        look.titleBold = ticked;
        look.trailing = i.data(CantinaComponenteModel::PriceRole).toString();
        look.trailingBold = false;
        look.button = QStringLiteral("cantinaHistory");
        look.buttonColor = AppTheme::textSecondary;
        look.buttonTip = QStringLiteral("Istoric preț");
        if (ticked)
            look.tint = tint;
        return look;
    });
    m_list->setObjectName(QStringLiteral("cantinaComponenteLista"));
    m_list->setModel(m_model);
    // The view may measure one row and use that height for all. This holds because the look above
    // never sets a subtitle; a row with a second line would need this turned off.
    m_list->setUniformItemSizes(true);
    m_list->setMinimumHeight(110);
    m_listStack->addWidget(m_list);
    l->addWidget(m_listStack, 1);
    // A click on the row toggles its tick and a click on the clock button opens the price history.
    // RowList emits one or the other for a click, so opening the history does not change the tick.
    connect(m_list, &Cantina::RowList::rowClicked, m_model, &CantinaComponenteModel::comuta);
    connect(m_list, &Cantina::RowList::buttonClicked, this, &CantinaMeniuForm::istoric);
    // The same two actions from the keyboard. RowList reports the keypad Enter as Key_Return, so
    // one test covers both keys; Delete arrives here as well and does nothing.
    connect(m_list, &Cantina::RowList::keyOnRow, this, [this](int row, int key) {
        if (key == Qt::Key_Space)
            m_model->comuta(row);
        else if (key == Qt::Key_Return)
            istoric(row);
    });
    // The total follows the model's signal, not the clicks, so ticks set from code while loading
    // can update it too.
    connect(m_model, &CantinaComponenteModel::bifateChanged, this, &CantinaMeniuForm::arataTotal);
    // setComponente runs at load, after a new component and after a visit to the price history;
    // the page is chosen again at each reset of the model, by whether it has rows.
    connect(m_model, &QAbstractItemModel::modelReset, this,
            [this] { m_listStack->setCurrentIndex(m_model->rowCount() > 0 ? 1 : 0); });

    auto *bottom = new QFrame;
    bottom->setObjectName(QStringLiteral("cantinaMeniuBara"));
    AppTheme::setRole(bottom, "card");
    auto *bl = Layouts::hbox(bottom, {14, 8, 10, 8});
    m_total = plainLabel(QString(), QString(), QStringLiteral("cantinaMeniuTotal"));
    AppTheme::setRole(m_total, "title");
    bl->addWidget(m_total, 1);
    auto *salveaza = new QPushButton(QStringLiteral("Salvează"));
    salveaza->setObjectName(QStringLiteral("cantinaMeniuSalveaza"));
    salveaza->setToolTip(QStringLiteral("Salvează meniul (Ctrl+S)"));
    m_salveaza = new Cantina::BusyButton(salveaza, QStringLiteral("save"));
    connect(salveaza, &QPushButton::clicked, this, [this] { _salveaza(); });
    bl->addWidget(salveaza);
    l->addWidget(bottom);
    auto *save = new QShortcut(QKeySequence::Save, this);
    // The button is hidden with its page while the spinner shows, but the shortcut belongs to the
    // whole screen. Without the m_loading test Ctrl+S could send a form that is still half filled.
    connect(save, &QShortcut::activated, this, [this] {
        if (!m_loading)
            _salveaza();
    });

    // These come last because they read m_act, m_vezi, m_total and m_model. _init runs at once up
    // to its first wait, so the stack and the fields must exist before it is called.
    arataAct();
    arataTotal();
    _init();
}

// m_salveaza is a plain pointer created here without a parent, so the form deletes it. The header
// only declares BusyButton; the delete has to stand in this file, where the type is complete.
CantinaMeniuForm::~CantinaMeniuForm() { delete m_salveaza; }

Cantina::Bani CantinaMeniuForm::_total() const { return m_model->total(); }

void CantinaMeniuForm::_err(const QString &text) { m_message->showError(text); }

// Compares what a save would send now with what it would have sent when loading ended. An edit
// that is undone by hand therefore no longer counts as a change. Until _init has run to its end
// there is no starting state, and the answer is false; after a successful save it is false as
// well.
bool CantinaMeniuForm::hasUnsavedChanges() const { return m_incarcat && !m_salvat && corp() != *m_incarcat; }

// The single source for both the save request and the change check: a new editable value has to be
// added here, or it is neither sent nor noticed. m_continut has no field in the form and is passed
// on as loaded. The act's content and name are set when a file was picked in this session, and
// stay without a value otherwise.
json::object CantinaMeniuForm::corp() const
{
    Cantina::MeniuTastat t;
    t.idMeniu = m_idMeniu;
    t.data = m_data;
    t.titlu = m_titlu->text();
    t.continut = m_continut;
    t.caNr = m_caNr->text();
    t.caData = m_caData;
    t.actBase64 = m_actBase64;
    t.actNume = m_actNume;
    t.componente = m_model->bifate().ids();
    return Cantina::meniuDeSalvat(t);
}

// Swaps the spinner and the form, and keeps m_loading in step for the shortcut. When the form
// comes back, focus that is already inside it is left alone; with no focused widget at all,
// isAncestorOf gets null, answers false, and the title is focused.
void CantinaMeniuForm::setLoading(bool on)
{
    m_loading = on;
    m_stack->setCurrentIndex(on ? 0 : 1);
    // The form was hidden behind the spinner: the title takes the keyboard.
    if (!on && !m_stack->currentWidget()->isAncestorOf(QApplication::focusWidget()))
        m_titlu->setFocus();
}

void CantinaMeniuForm::arataTotal()
{
    m_total->setText(QStringLiteral("Total meniu: ") + Cantina::textBani(_total()) + QStringLiteral(" Lei"));
}

// Shows the act's state in order of weight: the name of a file picked now, else an offer to
// replace the stored act, else an offer to attach one. Called again after every change of
// m_actNume or m_areAct, and on resize because the shortened text depends on the button's width.
void CantinaMeniuForm::arataAct()
{
    QString label = QStringLiteral("Atașează ACT (PDF, max 2MB)");
    if (m_actNume)
        label = *m_actNume;
    else if (m_areAct)
        label = QStringLiteral("Înlocuiește ACT");
    // The tooltip and the accessible name get the full label, since the visible text may be cut.
    m_act->setAccessibleName(label);
    m_act->setToolTip(label);
    // A long file name ends in an ellipsis.
    const int room = std::max(60, m_act->width() - 56);
    m_act->setText(m_act->fontMetrics().elidedText(label, Qt::ElideRight, room));
    // The eye opens the act stored on the server. Once another file is picked it is hidden, as it
    // would show a different document from the one named on the button.
    m_vezi->setVisible(m_areAct && !m_actNume);
}

void CantinaMeniuForm::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    arataAct();
}

// Loads in a fixed order: the catalogue into the model, then, for a stored menu, its fields and
// ticks, and last the state that later edits are measured against. A failure at either request
// shows the form with the message and stops there.
QCoro::Task<> CantinaMeniuForm::_init()
{
    setLoading(true);
    auto catalog = Cantina::request(this, &m_catalog, [&api = m_ctx.api()] { return Cantina::Api(api).componente(); });
    const auto c = co_await std::move(catalog);
    // No result at all is different from a failed one: the coroutine ends without touching the
    // form and without a message. The other requests in this file follow the same rule.
    if (!c)
        co_return;
    if (!c->ok()) {
        setLoading(false);
        _err(c->failure);
        co_return;
    }
    // The catalogue goes in before the menu's ticks, which bifeaza places on components by their
    // id.
    m_model->setComponente(*c->value);
    if (m_idMeniu) {
        auto get = Cantina::request(this, nullptr,
                                    [&api = m_ctx.api(), id = *m_idMeniu] { return Cantina::Api(api).meniuGet(id); });
        const auto r = co_await std::move(get);
        if (!r)
            co_return;
        if (!r->ok()) {
            setLoading(false);
            _err(r->failure);
            co_return;
        }
        // A reference needs an object that outlives the expression, so an answer without "meniu"
        // is read through this static empty one; the date then falls back to today.
        static const json::object gol;
        const json::object *m = jr::objectAt(*r->value, "meniu");
        const json::object &meniu = m ? *m : gol;
        // Held true over both date fields, so that filling them does not write back into m_data
        // and m_caData.
        m_filling = true;
        m_titlu->setText(jr::text(meniu, "titlu"));
        m_continut = jr::text(meniu, "continut");
        m_data = jr::text(meniu, "data", Cantina::azi());
        arataData(m_dataField, m_data, QString());
        m_caNr->setText(jr::text(meniu, "ca_nr"));
        m_caData = jr::text(meniu, "ca_data");
        arataData(m_caDataField, m_caData, QStringLiteral("Alege data"));
        m_filling = false;
        m_areAct = jr::flag(meniu, "are_act", {"1", "true"});
        if (const json::array *bifate = jr::arrayAt(*r->value, "componente")) {
            for (const json::object &b : jr::objects(*bifate)) {
                // An entry from which no id can be read is passed over and the remaining ones are
                // still ticked.
                if (const std::optional<qint64> id = Cantina::idDin(b, "id_componenta"))
                    m_model->bifeaza(*id);
            }
        }
        arataAct();
    }
    setLoading(false);
    // Must stay after the last field and tick is filled; taken earlier, the loaded values
    // themselves would count as unsaved changes.
    m_incarcat = corp();
}

// Refreshes names and prices while the user is editing. It goes through m_catalog like the other
// catalogue loads. On failure the list already shown stays and the message appears above it.
QCoro::Task<> CantinaMeniuForm::incarcaComponente()
{
    auto catalog = Cantina::request(this, &m_catalog, [&api = m_ctx.api()] { return Cantina::Api(api).componente(); });
    const auto c = co_await std::move(catalog);
    if (!c)
        co_return;
    if (c->ok())
        m_model->setComponente(*c->value);
    else
        _err(c->failure);
}

void CantinaMeniuForm::istoric(int row)
{
    // The row number comes from a signal of the list, so it is checked against the model's present
    // size before record() is asked for it.
    if (row < 0 || row >= m_model->rowCount())
        return;
    const json::object &c = m_model->record(row);
    QVariantMap extra;
    extra.insert(QStringLiteral("id_componenta"), qlonglong(m_model->id(row).value_or(0)));
    extra.insert(QStringLiteral("denumire"), jr::text(c, "denumire"));
    // The callback is held by the other screen and may run when this form is gone; the guarded
    // pointer is then null and nothing is reloaded.
    QPointer<CantinaMeniuForm> self(this);
    // Prices changed there show here at once; the ticks stay.
    extra.insert(Router::keyOnClosed, QVariant::fromValue(ScreenClosed{[self](const QVariant &) {
                     if (self)
                         self->incarcaComponente();
                 }}));
    Router::instance()->pushScreen(Cantina::hubRoute, QStringLiteral("componenta_preturi"), extra);
}

// Keeps the picked file in memory as base64 text; it travels with the next save. Cancelling, a
// file without bytes or one over the limit leaves an earlier choice as it was.
void CantinaMeniuForm::_alegeAct()
{
    const std::optional<PickedFile> f = Dialogs::pickFile(this, QStringLiteral("Alege ACT-ul (hotărârea CA)"),
                                                          QStringLiteral("Documente PDF (*.pdf)"));
    if (!f || !f->bytes)
        return;
    // The limit is tested on the raw bytes, before encoding makes them a third longer: 2,097,152
    // bytes become 2,796,204 characters.
    if (!Cantina::actPrimit(f->bytes->size())) {
        _err(QStringLiteral("ACT peste 2 MB."));
        return;
    }
    m_actNume = f->name;
    m_actBase64 = QString::fromLatin1(f->bytes->toBase64());
    arataAct();
}

QCoro::Task<> CantinaMeniuForm::_descarcaAct()
{
    // A menu not yet stored has no id to ask an act for.
    if (!m_idMeniu)
        co_return;
    // The id is copied and the form passed as a guarded pointer, so the work does not reach into
    // the form while it is waiting for the server.
    auto request = Cantina::request(this, nullptr, [&api = m_ctx.api(), id = *m_idMeniu, owner = QPointer<QObject>(this)] {
        return deschideAct(api, id, owner);
    });
    const auto r = co_await std::move(request);
    if (r && !r->ok())
        _err(r->failure);
}

// Asks for a component in a dialog, has it written by adaugaComponenta while the dialog is open,
// then reloads the catalogue and ticks the new entry. The menu itself is not saved by this; the
// tick is one more unsaved change.
QCoro::Task<> CantinaMeniuForm::_adaugaComponenta()
{
    auto *d = new SavingDialog(this);
    QVBoxLayout *l = Cantina::formDialog(d, QStringLiteral("cantinaComponentaDialog"), QStringLiteral("Componentă nouă"),
                                         400, QStringLiteral("cantinaFood"), AppTheme::tealBright);
    QLineEdit *den = Cantina::labelledField(l, QStringLiteral("Denumire (ex: Supă de legume)"),
                                            QStringLiteral("cantinaComponentaDenumire"));
    QLineEdit *um = Cantina::labelledField(l, QStringLiteral("Unitate de măsură (porție/buc)"), QStringLiteral("cantinaComponentaUm"));
    QLineEdit *pret = Cantina::labelledField(l, QStringLiteral("Preț (Lei)"), QStringLiteral("cantinaComponentaPret"), true);
    auto *bar = new MessageBar;
    bar->setObjectName(QStringLiteral("cantinaComponentaMesaj"));
    l->addWidget(bar);
    QPushButton *yes = Cantina::addDialogButtons(d, l, QStringLiteral("Adaugă"), QStringLiteral("cantinaComponentaAdauga"));
    // Shared by the click handler, which fills it, and the save function, which reads it, so what
    // is written is what was last checked.
    auto typed = std::make_shared<Cantina::ComponentaNoua>();
    // A refused field keeps the dialog open with what was typed.
    connect(yes, &QPushButton::clicked, d, [d, den, um, pret, bar, typed] {
        *typed = Cantina::componentaNoua(den->text(), um->text(), pret->text());
        if (!typed->componenta) {
            // An empty name is shown as an error, any other refusal as a warning; the text comes
            // from componentaNoua in both cases.
            bar->show(den->text().trimmed().isEmpty() ? MessageBar::Level::Error : MessageBar::Level::Warning, typed->refuz);
            return;
        }
        bar->clear();
        d->accept();
    });
    // The dialog waits for both writes; the component made before a refused
    // first price is not made twice when the user tries again.
    auto facuta = std::make_shared<std::optional<qint64>>();
    d->setSave([this, typed, facuta] { return adaugaComponenta(*typed, facuta); }, yes);
    den->setFocus();
    auto answer = Cantina::accepted(this, d);
    const bool saved = co_await std::move(answer);
    QPointer<CantinaMeniuForm> self(this);
    if (!saved && self && *facuta)
        incarcaComponente(); // made, its price refused, then the dialog left
    if (!saved || !self)
        co_return;
    const qint64 id = facuta->value_or(0);
    auto catalog = Cantina::request(this, &m_catalog, [&api = m_ctx.api()] { return Cantina::Api(api).componente(); });
    const auto c = co_await std::move(catalog);
    if (!c)
        co_return;
    if (!c->ok()) {
        _err(c->failure);
        co_return;
    }
    // The reloaded catalogue holds the new component, so its row must be in the model before it is
    // ticked.
    m_model->setComponente(*c->value);
    if (id > 0)
        m_model->bifeaza(id);
}

// Writes the component, then its price, and returns no value on success, a message on refusal, or
// an empty text when a request gave no result. Both parameters are taken by value: the coroutine
// keeps its own copies across the waits, where a reference could outlive its object.
QCoro::Task<std::optional<QString>> CantinaMeniuForm::adaugaComponenta(Cantina::ComponentaNoua n,
                                                                       std::shared_ptr<std::optional<qint64>> facuta)
{
    if (!n.componenta)
        co_return n.refuz;
    // Filled by an earlier try. If component 57 was created and its price refused, the next try
    // finds 57 here, skips the creation and sends the price alone. Changes made to the name in
    // between are not sent.
    if (!*facuta) {
        auto save = Cantina::request(this, nullptr, [&api = m_ctx.api(), c = *n.componenta] {
            return Cantina::Api(api).componentaSave(c);
        });
        const auto s = co_await std::move(save);
        if (!s)
            co_return QString();
        if (!s->ok())
            co_return s->failure;
        *facuta = *s->value;
    }
    // The price is optional; without one the component is stored alone. With one, it is recorded
    // for the id just obtained and starting today.
    if (n.pret) {
        auto price = Cantina::request(this, nullptr,
                                      [&api = m_ctx.api(), p = Cantina::pretInitial(**facuta, *n.pret, Cantina::azi())] {
                                          return Cantina::Api(api).componentaPretSave(p);
                                      });
        const auto p = co_await std::move(price);
        if (!p)
            co_return QString();
        if (!p->ok())
            co_return p->failure;
    }
    co_return std::nullopt;
}

// Sends corp() and, on success, closes the screen with true as its result. A failure gives the
// button back and leaves the fields as typed.
QCoro::Task<> CantinaMeniuForm::_salveaza()
{
    // The button and Ctrl+S both lead here, and a second call while the first still waits would
    // send the menu twice.
    if (m_saving)
        co_return;
    m_saving = true;
    m_salveaza->setBusy(true);
    // corp() is evaluated as the lambda is built, so the request carries the form as it was at the
    // press, whatever is typed while it runs.
    auto request = Cantina::request(this, nullptr,
                                    [&api = m_ctx.api(), m = corp()] { return Cantina::Api(api).meniuSave(m); });
    const auto r = co_await std::move(request);
    if (!r)
        co_return;
    // Set before the screen is popped, so hasUnsavedChanges already answers false when the form is
    // being left.
    if (r->ok())
        m_salvat = true;
    // popWith acts on the router, not on this form. If the user has moved on to another screen
    // during the save, popping would close that one, so the form stays where it is.
    if (r->ok() && Router::instance()->currentScreen() == this) {
        Router::instance()->popWith(true);
        co_return;
    }
    m_saving = false;
    m_salveaza->setBusy(false);
    if (!r->ok())
        _err(r->failure);
}
