// The payer form (see the header).
#include "modules/cantina/screens/cantina_client_form_screen.h"

#include "core/json/json_read.h"
#include "core/session/app_context.h"
#include "modules/cantina/cantina_nomenclatoare.h"
#include "modules/cantina/screens/cantina_common.h"
#include "modules/cantina/screens/cantina_elev_picker.h"
#include "modules/cantina/screens/cantina_randuri.h"
#include "ui/icons.h"
#include "ui/router.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/velatro_app_bar.h"
#include "modules/cantina/cantina_api.h"
#include "ui/layouts.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using Cantina::heading;
using Cantina::separator;

// Builds the edit form of one payer and sends it to the server as a single JSON body. The
// constructor lays out the PF/PJ switch, the fields of campuriClient() and the linked students,
// then keeps corp() as the baseline in m_incarcat, which hasUnsavedChanges compares with a fresh
// corp(). A stored payer with an id_client then loads its students, and m_eleviLoading and
// m_eleviFailed hold back the save until that succeeds. m_elevi is the one list behind the student
// cards: loading, adding and removing change it first, and redrawElevi rebuilds the cards from it.
CantinaClientFormScreen::CantinaClientFormScreen(AppContext &ctx, std::optional<boost::json::object> client, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_client(std::move(client))
{
    const Cantina::Page page = Cantina::makePage(ctx, this, QStringLiteral("cantinaClientForm"),
                                                 m_client ? QStringLiteral("Editează client") : QStringLiteral("Client nou"));
    m_message = page.message;
    QVBoxLayout *l = page.body;

    auto *sw = Layouts::hbox(nullptr, 0);
    m_switch = new QButtonGroup(this);
    const QList<std::pair<QString, QString>> tipuri{{QStringLiteral("PF"), QStringLiteral("Persoană fizică")},
                                                    {QStringLiteral("PJ"), QStringLiteral("Persoană juridică")}};
    // The loop index becomes the button id, 0 for PF and 1 for PJ; setTip and the idClicked
    // handler rely on this order.
    for (int i = 0; i < tipuri.size(); ++i) {
        auto *b = new QPushButton(Icons::icon(i == 0 ? QStringLiteral("person") : QStringLiteral("building"), AppTheme::primary, 18),
                                  tipuri[i].second);
        b->setObjectName(QStringLiteral("cantinaTip") + tipuri[i].first);
        b->setCheckable(true);
        AppTheme::setRole(b, "secondary");
        // The chosen half filled, as a segmented switch shows it.
        b->setStyleSheet(QStringLiteral("QPushButton:checked { background: %1; color: white; border-color: %1; }")
                             .arg(AppTheme::primary.name()));
        b->setAutoDefault(false);
        m_switch->addButton(b, i);
        sw->addWidget(b, 1);
    }
    l->addLayout(sw);
    // idClicked comes from a user's click only, so the setChecked call inside setTip does not lead
    // back here.
    connect(m_switch, &QButtonGroup::idClicked, this,
            [this](int id) { setTip(id == 1 ? QStringLiteral("PJ") : QStringLiteral("PF")); });

    m_pf = new QWidget;
    m_pj = new QWidget;
    auto *pfl = new QVBoxLayout(m_pf);
    auto *pjl = new QVBoxLayout(m_pj);
    for (QVBoxLayout *x : {pfl, pjl}) {
        x->setContentsMargins(0, 0, 0, 0);
        x->setSpacing(4);
    }
    pfl->addWidget(heading(QStringLiteral("Date plătitor (părinte / tutore)")));
    pjl->addWidget(heading(QStringLiteral("Date plătitor (persoană juridică)")));
    l->addWidget(m_pf);
    l->addWidget(m_pj);
    auto *both = Layouts::vbox(nullptr, 4);
    l->addLayout(both);

    // The fields come from one table; side-by-side pairs share a row.
    QWidget *prevTab = m_switch->button(1);
    QHBoxLayout *pairRow = nullptr;
    QVBoxLayout *pendingCol = nullptr;
    const QList<Cantina::CampClient> &campuri = Cantina::campuriClient();
    // A field with alaturi set joins the row opened by the field before it. For A, B (alaturi), C:
    // A sees pairNext and opens pairRow, B takes a second column in the same row, C goes straight
    // into its own layout. The first field of the table must not have alaturi set, because pairRow
    // is still null there, and both halves of a pair need the same tip, because the row sits in
    // the layout of the field that opened it.
    for (int i = 0; i < campuri.size(); ++i) {
        const Cantina::CampClient &c = campuri[i];
        QVBoxLayout *into = c.tip == Cantina::TipCamp::PF ? pfl : c.tip == Cantina::TipCamp::PJ ? pjl : both;
        if (c.separator)
            into->addWidget(separator());
        const bool pairNext = i + 1 < campuri.size() && campuri[i + 1].alaturi;
        QVBoxLayout *target = into;
        if (pairNext || c.alaturi) {
            if (!c.alaturi) {
                pairRow = new QHBoxLayout;
                into->addLayout(pairRow);
            }
            pendingCol = Layouts::vbox(nullptr, 4);
            pairRow->addLayout(pendingCol, 1);
            target = pendingCol;
        }
        const QString key = QString::fromLatin1(c.key);
        QLineEdit *f = Cantina::labelledField(target, c.label, QStringLiteral("cantinaClient_") + key, c.numeric);
        f->setText(m_client ? jr::text(*m_client, c.key) : QString());
        QLabel *err = plainLabel(QString(), QString(), QStringLiteral("cantinaClientErr_") + key);
        AppTheme::setRole(err, "fieldError");
        err->hide();
        target->addWidget(err);
        // textEdited fires for typing only, so a message goes away once the user corrects the
        // field, while a setText from code would leave it.
        connect(f, &QLineEdit::textEdited, err, &QLabel::hide);
        // valideaza looks up both maps by the table's key without a null test, so each field of
        // campuriClient() has to be entered in both.
        m_fields.insert(key, f);
        m_errors.insert(key, err);
        // The chain runs in table order from the PJ button through the fields, then to the add and
        // save buttons.
        QWidget::setTabOrder(prevTab, f);
        prevTab = f;
    }

    l->addWidget(separator());
    auto *eh = new QHBoxLayout;
    eh->addWidget(heading(QStringLiteral("Elevi legați")), 1);
    auto *add = new QPushButton(Icons::icon(QStringLiteral("cantinaAdd"), AppTheme::primary, 18), QStringLiteral("Adaugă elev"));
    add->setObjectName(QStringLiteral("cantinaAdaugaElev"));
    AppTheme::setRole(add, "text");
    add->setAutoDefault(false);
    eh->addWidget(add);
    l->addLayout(eh);
    QWidget::setTabOrder(prevTab, add);
    connect(add, &QPushButton::clicked, this, [this] { _adaugaElev(); });
    m_eleviProgress = Cantina::thinProgress(QStringLiteral("cantinaEleviProgress"));
    l->addWidget(m_eleviProgress);
    m_eleviError = new QWidget;
    auto *erl = Layouts::hbox(m_eleviError, {0, 0, 0, 0});
    QLabel *errText = plainLabel(QStringLiteral("Elevii legați nu s-au încărcat; salvarea ar șterge legăturile."),
                                 QString(), QStringLiteral("cantinaEleviEroare"));
    errText->setWordWrap(true);
    AppTheme::setRole(errText, "errorText");
    auto *retry = new QPushButton(QStringLiteral("Reîncearcă"));
    retry->setObjectName(QStringLiteral("cantinaEleviReincearca"));
    retry->setAutoDefault(false);
    erl->addWidget(errText, 1);
    erl->addWidget(retry);
    m_eleviError->hide();
    l->addWidget(m_eleviError);
    connect(retry, &QPushButton::clicked, this, [this] { _incarcaElevi(); });
    m_eleviEmpty = plainLabel(QStringLiteral("Niciun elev legat. Apasă „Adaugă elev\" pentru a căuta în catalog."),
                              QString(), QStringLiteral("cantinaEleviEmpty"));
    m_eleviEmpty->setWordWrap(true);
    AppTheme::setRole(m_eleviEmpty, "emptyState");
    l->addWidget(m_eleviEmpty);
    m_eleviLayout = Layouts::vbox(nullptr, 6);
    l->addLayout(m_eleviLayout);

    auto *saveRow = new QHBoxLayout;
    auto *save = new QPushButton(QStringLiteral("Salvează"));
    save->setObjectName(QStringLiteral("cantinaClientSalveaza"));
    m_save = new Cantina::BusyButton(save, QStringLiteral("save"));
    saveRow->addWidget(save);
    saveRow->addStretch();
    l->addLayout(saveRow);
    QWidget::setTabOrder(add, save);
    connect(save, &QPushButton::clicked, this, [this] { _salveaza(); });
    // Enter in any field saves, as on a form of one button.
    for (QLineEdit *f : std::as_const(m_fields))
        connect(f, &QLineEdit::returnPressed, this, [this] { _salveaza(); });

    // The type comes first because corp() reads m_tip; a baseline taken before this call would be
    // built with an empty type.
    setTip(m_client ? Cantina::tipClient(*m_client) : QStringLiteral("PF"));
    redrawElevi();
    m_incarcat = corp();
    if (m_client && m_client->contains("id_client"))
        _incarcaElevi();
}

// m_save gets no parent and is freed here; the body runs before QWidget's destructor deletes the
// child widgets, the wrapped button among them.
CantinaClientFormScreen::~CantinaClientFormScreen() { delete m_save; }

QPushButton *CantinaClientFormScreen::saveButton() const { return m_save->button(); }

// The bodies are compared, not edit events: a text typed and then put back counts as no change.
bool CantinaClientFormScreen::hasUnsavedChanges() const { return !m_salvat && corp() != m_incarcat; }

// Takes the texts of all the fields, those of the hidden type too, and leaves it to clientDeSalvat
// to build the body from them, the type, the links and the stored record, which is null for a new
// payer.
boost::json::object CantinaClientFormScreen::corp() const
{
    QHash<QString, QString> texte;
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it)
        texte.insert(it.key(), it.value()->text());
    return Cantina::clientDeSalvat(m_tip, m_client ? &*m_client : nullptr, texte, m_elevi);
}

// Any value other than PJ is taken as PF, so m_tip holds one of these two after the first call.
void CantinaClientFormScreen::setTip(const QString &tip)
{
    // Only which fields show changes: every typed text stays.
    m_tip = tip == QLatin1String("PJ") ? QStringLiteral("PJ") : QStringLiteral("PF");
    const bool pj = m_tip == QLatin1String("PJ");
    m_switch->button(pj ? 1 : 0)->setChecked(true);
    m_pf->setVisible(!pj);
    m_pj->setVisible(pj);
}

void CantinaClientFormScreen::updateSave()
{
    // The busy state is set first and the enabled state after it, so a finished save cannot leave
    // the button enabled while the links are loading or failed.
    m_save->setBusy(m_saving);
    // The links go as a whole list: not before it loaded.
    if (!m_saving)
        m_save->button()->setEnabled(!m_eleviLoading && !m_eleviFailed);
}

// Runs at opening and again from the retry button. It needs m_client to hold a record, which the
// constructor checks before the first call. The flags are set before the first co_await, so the
// save is already blocked when the constructor returns.
QCoro::Task<> CantinaClientFormScreen::_incarcaElevi()
{
    m_eleviLoading = true;
    m_eleviFailed = false;
    m_eleviProgress->show();
    m_eleviError->hide();
    updateSave();
    const qint64 id = jr::toInt(*m_client, "id_client");
    auto request = Cantina::request(this, &m_loads, [&api = m_ctx.api(), id] { return Cantina::Api(api).clientGet(id); });
    const auto r = co_await std::move(request);
    // An empty r carries no reply, so the coroutine ends here without touching a member.
    if (!r)
        co_return;
    m_eleviLoading = false;
    m_eleviProgress->hide();
    if (r->ok()) {
        // The list is replaced, not extended, so a retry cannot double the links.
        m_elevi.clear();
        if (const boost::json::array *a = jr::arrayAt(*r->value, "elevi")) {
            for (const boost::json::object &e : jr::objects(*a))
                m_elevi.push_back(Cantina::elevDinClient(e));
        }
        // Only the "elevi" entry of the baseline is replaced below; a name typed while the
        // students were loading still differs from m_incarcat and counts as unsaved.
        redrawElevi();
        // The stored links are what the form holds, not a change.
        m_incarcat["elevi"] = m_elevi;
    } else {
        // m_elevi is left as it was and this flag keeps the save blocked until a retry succeeds.
        m_eleviFailed = true;
        m_eleviError->show();
        m_message->showError(r->failure);
    }
    updateSave();
}

void CantinaClientFormScreen::redrawElevi()
{
    // takeAt hands over the layout item but not its widget, so both are deleted; the loop ends
    // when the layout is empty and takeAt returns null.
    while (QLayoutItem *it = m_eleviLayout->takeAt(0)) {
        delete it->widget();
        delete it;
    }
    m_eleviEmpty->setVisible(m_elevi.empty() && !m_eleviLoading && !m_eleviFailed);
    for (std::size_t i = 0; i < m_elevi.size(); ++i) {
        const boost::json::object &e = m_elevi[i].as_object();
        QString sub = QStringLiteral("CNP ") + jr::text(e, "cnp", QStringLiteral("—"));
        // The dash also stands in for a CNP that is present but empty, so the line reads "CNP —"
        // and not a bare "CNP ".
        if (sub == QLatin1String("CNP "))
            sub += QStringLiteral("—");
        const QString clasa = jr::text(e, "clasa").trimmed();
        if (!clasa.isEmpty())
            sub += QStringLiteral(" · ") + clasa;
        const QString nume = jr::text(e, "nume");
        auto *card = new Cantina::Rand(QStringLiteral("school"), AppTheme::tealBright,
                                       nume.isEmpty() ? QStringLiteral("—") : nume, sub);
        card->setObjectName(QStringLiteral("cantinaElev_%1").arg(i));
        card->setActive(false);
        AppTheme::setRole(card, "card");
        QToolButton *x = Cantina::rowButton(QStringLiteral("close"), QStringLiteral("Scoate elevul"),
                                            QStringLiteral("cantinaElevScoate"), true);
        x->setFocusPolicy(Qt::TabFocus);
        card->addTrailing(x);
        const qint64 id = jr::toInt(e, "id_elev_siiir");
        // Removed at once; the server learns of it only with the next save.
        connect(x, &QToolButton::clicked, this, [this, id] {
            // The student is found again by id, not by the index of the drawing. erase invalidates
            // the iterators, so the loop must stop right after it.
            for (auto it = m_elevi.begin(); it != m_elevi.end(); ++it) {
                if (jr::toInt(it->as_object(), "id_elev_siiir") == id) {
                    m_elevi.erase(it);
                    break;
                }
            }
            // The redraw is queued because redrawElevi deletes this very button, which is still
            // emitting clicked.
            QMetaObject::invokeMethod(
                this, [this] { redrawElevi(); }, Qt::QueuedConnection);
        });
        m_eleviLayout->addWidget(card);
    }
}

QCoro::Task<> CantinaClientFormScreen::_adaugaElev()
{
    // The sheet deletes itself when it closes: its choice is taken before.
    auto *picker = new _ElevPicker(m_ctx, this);
    // The choice is shared by the accepted handler and this coroutine, so it outlives the picker.
    auto chosen = std::make_shared<std::optional<boost::json::object>>();
    connect(picker, &QDialog::accepted, this, [picker, chosen] { *chosen = picker->ales(); });
    QPointer<CantinaClientFormScreen> self(this);
    // The form may be closed while the sheet is open, so self is tested before any member is used.
    const int answer = co_await Cantina::awaitDialog(picker);
    if (!self || answer != QDialog::Accepted || !*chosen)
        co_return;
    const boost::json::object ales = **chosen;
    // A record without a usable id is ignored: both the duplicate test and the removal go by
    // id_elev_siiir.
    const std::optional<qint64> id = jr::intOpt(jr::member(ales, "id_elev_siiir"));
    if (!id)
        co_return;
    // One student can be linked once: with ids 5 and 8 in the list, choosing 8 again only shows
    // the message.
    for (const boost::json::value &v : m_elevi) {
        if (jr::toInt(v.as_object(), "id_elev_siiir") == *id) {
            m_message->show(MessageBar::Level::Muted, QStringLiteral("Elevul este deja legat de acest client."), 5000);
            co_return;
        }
    }
    m_elevi.push_back(Cantina::elevDinCautare(ales));
    redrawElevi();
}

// Checks each field with mesajCamp, shows all the messages at once and puts the focus on the first
// bad field in table order. Old messages are hidden even for the other type, so none is left over
// after a switch.
bool CantinaClientFormScreen::valideaza()
{
    const Cantina::TipCamp shown = m_tip == QLatin1String("PJ") ? Cantina::TipCamp::PJ : Cantina::TipCamp::PF;
    bool ok = true;
    QLineEdit *first = nullptr;
    for (const Cantina::CampClient &c : Cantina::campuriClient()) {
        const QString key = QString::fromLatin1(c.key);
        QLabel *err = m_errors.value(key);
        err->hide();
        // Only the shown type's fields count.
        if (c.tip != Cantina::TipCamp::Ambele && c.tip != shown)
            continue;
        if (const std::optional<QString> m = Cantina::mesajCamp(c, m_fields.value(key)->text())) {
            err->setText(*m);
            err->show();
            if (!first)
                first = m_fields.value(key);
            ok = false;
        }
    }
    if (first)
        first->setFocus();
    return ok;
}

QCoro::Task<> CantinaClientFormScreen::_salveaza()
{
    // Enter in a field calls this method directly, past the disabled button, so the same
    // conditions are tested again here.
    if (m_saving || m_eleviLoading || m_eleviFailed)
        co_return;
    if (!valideaza())
        co_return;
    // The body is fixed before the wait and copied into the request, so what is typed meanwhile
    // does not alter what is sent.
    const boost::json::object body = corp();
    m_saving = true;
    updateSave();
    auto request = Cantina::request(this, nullptr,
                                    [&api = m_ctx.api(), body] { return Cantina::Api(api).clientSave(body); });
    const auto r = co_await std::move(request);
    if (!r)
        co_return;
    // The busy state ends for both outcomes; after a failure the form stays open with its texts
    // and can be saved again.
    m_saving = false;
    updateSave();
    if (!r->ok()) {
        m_message->showError(r->failure);
        co_return;
    }
    // Set before the pop, so hasUnsavedChanges already answers false when the form closes. The
    // true handed to popWith is what the payers list tests before it reloads.
    m_salvat = true;
    Router::instance()->popWith(true);
}
