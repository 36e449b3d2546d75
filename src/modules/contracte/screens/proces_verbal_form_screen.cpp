/*
 * Edits one record, new or stored, on a form whose choices come from three lists loaded from the
 * back end. The widgets are built first; `_incarcaDate()` then fetches the lists, rebuilds `m_f`
 * from the record and fills the widgets. The pickers write into `m_f` as soon as something is
 * picked, while the texts, date and combo boxes are collected when `formular()` makes a copy for
 * saving. Picker entries are indexes into `m_clienti`, `m_contracte` and `m_categorii`, so those
 * lists must keep their order while the entries are in use. `_salveaza()` writes only if
 * `salvare()` yields a record.
 */
#include "modules/contracte/screens/proces_verbal_form_screen.h"

#include "core/clock.h"
#include "core/net/latest_request.h"
#include "core/session/app_context.h"
#include "modules/contracte/contracte_admin_service.h"
#include "modules/contracte/contracte_formular.h"
#include "modules/contracte/contracte_services.h"
#include "modules/contracte/contracte_texte.h"
#include "modules/contracte/screens/contracte_widgets.h"
#include "ui/icons.h"
#include "ui/router.h"
#include "ui/theme.h"
#include "ui/widgets/captioned_field.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/growing_text_edit.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/type_ahead_picker.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace Contracte {

using ProceseVerbale::Formular;

namespace {
// The caption names its field for screen readers and Alt keys.
const CaptionStyle kNamed{.name = true};
// One key ties a field to its error line, its object name and its value in `fill()` and
// `readInto()`. The errors from `salvare()` are looked up by key too, so a renamed key must change
// on both sides.
const QString kNumar = QStringLiteral("numar_pv");
const QString kTitlu = QStringLiteral("titlu");
const QString kValoare = QStringLiteral("valoare_totala");
const QString kObservatii = QStringLiteral("observatii");

QLabel *heading(const QString &text)
{
    QLabel *l = plainLabel(text);
    AppTheme::setRole(l, "heading");
    return l;
}

// `findData()` gives -1 for a value that is not offered, which leaves the box with nothing
// selected. `readInto()` depends on this: a stored currency "GBP" selects -1, is not read back,
// and so remains "GBP" in the form.
void select(QComboBox *c, const QVariant &value) { c->setCurrentIndex(c->findData(value)); }

// Shows the record at `key` of `list` chosen in `picker` (none when absent).
template<typename T>
void showChosen(TypeAheadPicker *picker, const QList<T> &list, const std::optional<T> &chosen,
                const std::function<QString(const T &)> &text)
{
    // The picker wants a position, so the record is searched by id in the list just loaded.
    // Without a match the picker is left as it was.
    if (!chosen)
        return;
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).id == chosen->id) {
            picker->setChosen(i, text(*chosen));
            return;
        }
    }
}
} // namespace

// The base class is built before the members, so the title tests `pv` before it is moved into
// `m_pv`.
ProcesVerbalFormScreen::ProcesVerbalFormScreen(AppContext &ctx, ContracteAdminService &admin,
                                               std::optional<ProcesVerbal> pv, QWidget *parent)
    : FormPage(ctx, admin, pv ? QStringLiteral("Editează proces verbal") : QStringLiteral("Proces verbal nou"), parent)
    , m_pv(std::move(pv))
{
    setObjectName(QStringLiteral("pvFormScreen"));
    // A provisional form with empty lists, so that `m_f` is usable before the load.
    // `_incarcaDate()` replaces it once the lists are there.
    m_f = Formular::din(m_pv, {}, {}, {}, Clock::today());
    frame(
        QStringLiteral("pv"), buildForm(), m_pv.has_value(), [this] { return _salveaza(); },
        [this] { return _incarcaDate(); });
}

QWidget *ProcesVerbalFormScreen::buildForm()
{
    QVBoxLayout *l = nullptr;
    QScrollArea *scroll = formColumn(&l);

    // A text field with its message line under it.
    auto field = [this](const QString &key, const QString &caption, QWidget *w, const QString &hint = QString()) -> QWidget * {
        // The names follow the key: "titlu" gives "pv_titlu" for the field and "pv_titlu_eroare"
        // for its message.
        w->setObjectName(QStringLiteral("pv_") + key);
        QLabel *err = fieldError();
        err->setObjectName(QStringLiteral("pv_") + key + QStringLiteral("_eroare"));
        if (auto *e = qobject_cast<QLineEdit *>(w)) {
            e->setPlaceholderText(hint);
            // A line edit clears its message only on typing, whereas the growing editor also does
            // so when `fill()` sets its text.
            connect(e, &QLineEdit::textEdited, err, &QLabel::hide);
        } else if (auto *g = qobject_cast<GrowingTextEdit *>(w)) {
            g->setPlaceholderText(hint);
            connect(g, &GrowingTextEdit::textChanged, err, &QLabel::hide);
        }
        // Registering the widget here is what makes `fill()` and `readInto()` reach it; a field
        // built without this helper needs its own lines in both.
        m_texts.insert(key, w);
        m_errors.insert(key, err);
        return captioned(caption, w, kNamed, err);
    };
    auto row = [](std::initializer_list<std::pair<QWidget *, int>> cells) {
        auto *r = Layouts::hbox(nullptr, 12);
        for (const auto &[w, stretch] : cells)
            r->addWidget(w, stretch, Qt::AlignTop);
        return r;
    };
    auto combo = [](const QString &name, const QList<std::pair<QString, QVariant>> &options) {
        auto *c = new QComboBox;
        c->setObjectName(name);
        for (const auto &[label, value] : options)
            c->addItem(label, value);
        return c;
    };

    l->addWidget(heading(QStringLiteral("Date generale")));
    QWidget *numar = field(kNumar, QStringLiteral("Nr. PV *"), new QLineEdit);
    numar->setFixedWidth(150);
    l->addLayout(row({{numar, 0}, {field(kTitlu, QStringLiteral("Titlu *"), new GrowingTextEdit(nullptr, 1)), 1}}));

    // The client changes nothing else: a contract already chosen stays.
    m_client = new TypeAheadPicker(QStringLiteral("Client (beneficiar) *"), QStringLiteral("Tastați pentru a căuta..."));
    m_client->setObjectName(QStringLiteral("pvClient"));
    // An entry carries the index in the full list, not its place among the matches. If only
    // clients 2 and 5 match, the entries hold 2 and 5, and picking the second reads
    // `m_clienti.at(5)`.
    m_client->setSource([this](const QString &q) {
        QList<TypeAheadPicker::Entry> out;
        for (int i = 0; i < m_clienti.size(); ++i)
            if (ProceseVerbale::clientPotrivitPv(m_clienti.at(i), q))
                out.append({i, textClient(m_clienti.at(i)), QString()});
        return out;
    });
    // The client's error belongs to the picker and is not in `m_errors`, so it is cleared here by
    // hand.
    connect(m_client, &TypeAheadPicker::picked, this, [this](int i) {
        m_f.client = m_clienti.at(i);
        m_client->setChosen(i, textClient(m_clienti.at(i)));
        m_client->setError(QString());
    });
    l->addWidget(m_client);

    m_contract = new TypeAheadPicker(QStringLiteral("Contract de referință (opțional)"),
                                     QStringLiteral("Tastați numărul sau titlul..."));
    m_contract->setObjectName(QStringLiteral("pvContract"));
    m_contract->setClearable(QStringLiteral("Fără contract"));
    // The suggestions are computed at each query from the client chosen at that moment, so a
    // change of client takes effect at the next search without any signal between the two pickers.
    m_contract->setSource([this](const QString &q) {
        QList<TypeAheadPicker::Entry> out;
        for (int i : ProceseVerbale::contracteSugerate(m_contracte, m_f.client, q))
            out.append({i, ProceseVerbale::textContract(m_contracte.at(i)), QString()});
        return out;
    });
    // Unlike the client, which is assigned directly, the contract goes through `alegeContract()`;
    // clearing calls the same method with no value.
    connect(m_contract, &TypeAheadPicker::picked, this, [this](int i) {
        m_f.alegeContract(m_contracte.at(i));
        m_contract->setChosen(i, ProceseVerbale::textContract(m_contracte.at(i)));
    });
    connect(m_contract, &TypeAheadPicker::cleared, this, [this] { m_f.alegeContract(std::nullopt); });
    l->addWidget(m_contract);

    m_categorie = new TypeAheadPicker(QStringLiteral("Categorie (opțional)"), QStringLiteral("Tastați pentru a căuta..."));
    m_categorie->setObjectName(QStringLiteral("pvCategorie"));
    m_categorie->setClearable(QStringLiteral("Fără categorie"));
    // The query is trimmed first, so " ab " searches like "ab".
    m_categorie->setSource([this](const QString &q) {
        QList<TypeAheadPicker::Entry> out;
        for (int i = 0; i < m_categorii.size(); ++i)
            if (categoriePotrivita(m_categorii.at(i), q.trimmed()))
                out.append({i, m_categorii.at(i).toString(), QString()});
        return out;
    });
    connect(m_categorie, &TypeAheadPicker::picked, this, [this](int i) {
        m_f.alegeCategorie(m_categorii.at(i));
        m_categorie->setChosen(i, m_categorii.at(i).toString());
    });
    connect(m_categorie, &TypeAheadPicker::cleared, this, [this] { m_f.alegeCategorie(std::nullopt); });
    l->addWidget(m_categorie);

    l->addWidget(heading(QStringLiteral("Data & perioadă de referință")));
    m_data = new DateField(QStringLiteral("Data PV *"), QStringLiteral("dd.MM.yyyy"));
    m_data->setObjectName(QStringLiteral("pvData"));
    m_data->setRange(QDate(2020, 1, 1), QDate(2035, 1, 1));
    // The dash carries an invalid variant, which `readInto()` turns into no month. It sits at
    // index 0, so each month's index equals its number: March is index 3 with data 3.
    QList<std::pair<QString, QVariant>> luni{{QStringLiteral("—"), QVariant()}};
    for (int m = 1; m <= 12; ++m)
        luni.append({numeLuna(m), m});
    m_luna = combo(QStringLiteral("pvLuna"), luni);
    m_anField = new QLineEdit;
    m_anField->setObjectName(QStringLiteral("pvAn"));
    m_anField->setMaxLength(6);
    // The year is read at every change: a text that is no whole number means none.
    connect(m_anField, &QLineEdit::textChanged, this, [this](const QString &t) { m_an = ProceseVerbale::citesteAn(t); });
    QWidget *an = captioned(QStringLiteral("Anul ref."), m_anField, kNamed);
    an->setFixedWidth(110);
    l->addLayout(row({{m_data, 2}, {captioned(QStringLiteral("Luna referință"), m_luna, kNamed), 2}, {an, 0}}));

    l->addWidget(heading(QStringLiteral("Valoare")));
    m_moneda = combo(QStringLiteral("pvMoneda"), {{QStringLiteral("RON"), QStringLiteral("RON")},
                                                  {QStringLiteral("EUR"), QStringLiteral("EUR")},
                                                  {QStringLiteral("USD"), QStringLiteral("USD")}});
    // The user sees the first text of each pair, but the second is what the form stores: "Ciornă"
    // is saved as "draft".
    m_status = combo(QStringLiteral("pvStatus"), {{QStringLiteral("Ciornă"), QStringLiteral("draft")},
                                                  {QStringLiteral("Finalizat"), QStringLiteral("finalizat")},
                                                  {QStringLiteral("Trimis"), QStringLiteral("trimis")}});
    QWidget *moneda = captioned(QStringLiteral("Moneda"), m_moneda, kNamed);
    moneda->setFixedWidth(110);
    QWidget *status = captioned(QStringLiteral("Status"), m_status, kNamed);
    status->setFixedWidth(150);
    l->addLayout(row({{field(kValoare, QStringLiteral("Valoare totală"), new QLineEdit, QStringLiteral("ex: 1500.50")), 1},
                      {moneda, 0},
                      {status, 0}}));
    l->addWidget(field(kObservatii, QStringLiteral("Observații"), new GrowingTextEdit(nullptr, 3)));

    m_saveButton = formSaveButton(l, this, m_pv ? QStringLiteral("Salvează modificările") : QStringLiteral("Creează PV"),
                                  QStringLiteral("pvFormSalveaza"), [this] { return _salveaza(); });
    m_saveButton->setDefault(true);
    return scroll;
}

void ProcesVerbalFormScreen::fill()
{
    // The map must hold each key registered in `m_texts`; one that is left out would blank its
    // field.
    const QMap<QString, QString> values{{kNumar, m_f.numar}, {kTitlu, m_f.titlu}, {kValoare, m_f.valoare}, {kObservatii, m_f.observatii}};
    for (auto it = m_texts.begin(); it != m_texts.end(); ++it) {
        if (auto *e = qobject_cast<QLineEdit *>(it.value()))
            e->setText(values.value(it.key()));
        else if (auto *g = qobject_cast<GrowingTextEdit *>(it.value()))
            g->setPlainText(values.value(it.key()));
    }
    m_data->setDate(m_f.data);
    // No month, or one the box lacks, falls back to the dash: a stored 13 gives -1, raised to 0.
    // The next read then returns no month, unlike currency and status, which keep a value that is
    // not offered.
    m_luna->setCurrentIndex(m_f.luna ? std::max(0, m_luna->findData(int(*m_f.luna))) : 0);
    // Setting the text also fires `textChanged`, so `m_an` follows the loaded year.
    m_anField->setText(m_f.an);
    select(m_moneda, m_f.moneda);
    select(m_status, m_f.status);
}

void ProcesVerbalFormScreen::readInto(Formular &f) const
{
    // A key that was never registered yields a null widget, both casts fail, and the text comes
    // back empty.
    auto text = [this](const QString &key) {
        QWidget *w = m_texts.value(key);
        if (auto *e = qobject_cast<QLineEdit *>(w))
            return e->text();
        if (auto *g = qobject_cast<GrowingTextEdit *>(w))
            return g->toPlainText();
        return QString();
    };
    f.numar = text(kNumar);
    f.titlu = text(kTitlu);
    f.valoare = text(kValoare);
    f.observatii = text(kObservatii);
    // The form gets the year as typed, not the number parsed into `m_an`.
    f.an = m_anField->text();
    f.data = m_data->date();
    const QVariant luna = m_luna->currentData();
    f.luna = luna.isValid() ? OptInt(luna.toInt()) : OptInt();
    // A stored value that is not offered stays as it was.
    if (m_moneda->currentIndex() >= 0)
        f.moneda = m_moneda->currentData().toString();
    if (m_status->currentIndex() >= 0)
        f.status = m_status->currentData().toString();
}

Formular ProcesVerbalFormScreen::formular() const
{
    // Reading into a copy brings along what the pickers put in `m_f` and leaves `m_f` unchanged,
    // so a refused save alters nothing.
    Formular f = m_f;
    readInto(f);
    return f;
}

QCoro::Task<void> ProcesVerbalFormScreen::_incarcaDate()
{
    arataIncarcare();
    ContracteAdminService *admin = &m_admin;
    // The three lists at once.
    auto clientsCall = LatestRequest::guard(
        this, nullptr, [admin] { return ContracteService(*admin).getClienti(); }, LatestRequest::Texts::Stripped);
    auto categoriesCall = LatestRequest::guard(
        this, nullptr, [admin] { return ContracteService(*admin).getCategorii(); }, LatestRequest::Texts::Stripped);
    auto contractsCall = LatestRequest::guard(
        this, nullptr, [admin] { return ContracteService(*admin).getContracte(); }, LatestRequest::Texts::Stripped);
    // The calls are already running, so waiting for them in turn takes about as long as the
    // slowest: 1, 2 and 3 seconds give 3, not 6.
    const auto clients = co_await std::move(clientsCall);
    // With no result the coroutine ends here and updates no member, and the same holds for the
    // next two lists.
    if (!clients)
        co_return;
    const auto categories = co_await std::move(categoriesCall);
    if (!categories)
        co_return;
    const auto contracts = co_await std::move(contractsCall);
    if (!contracts)
        co_return;
    QStringList errors;
    // A failed call keeps the list as it was. A refused reply still hands over its items, and its
    // message joins the errors.
    auto take = [&errors](const auto &r, auto &into) {
        if (!r->ok()) {
            errors << r->failure;
            return;
        }
        into = r->value->items;
        if (r->value->refused)
            errors << (r->value->message.isEmpty() ? QStringLiteral("Eroare") : r->value->message);
    };
    take(clients, m_clienti);
    take(categories, m_categorii);
    take(contracts, m_contracte);
    // Errors do not stop the load: they are shown on one line, and the form opens with whatever
    // lists arrived.
    if (!errors.isEmpty())
        m_bar->show(MessageBar::Level::Info, QStringLiteral("Eroare încărcare date: ") + errors.join(QStringLiteral("; ")), 4000);
    // The form is rebuilt from the stored record, so loading again replaces what was typed or
    // picked before.
    m_f = Formular::din(m_pv, m_clienti, m_categorii, m_contracte, Clock::today());
    fill();
    // This has to follow the rebuild of `m_f`, since the chosen records come from it and their
    // positions from the new lists.
    showChosen<Client>(m_client, m_clienti, m_f.client, [](const Client &c) { return textClient(c); });
    showChosen<Contract>(m_contract, m_contracte, m_f.contract,
                         [](const Contract &c) { return ProceseVerbale::textContract(c); });
    showChosen<CategorieContract>(m_categorie, m_categorii, m_f.categorie,
                                  [](const CategorieContract &c) { return c.toString(); });
    // A stored contract or category the lists lack is kept: the empty field says which.
    if (m_pv && m_pv->contractId && !m_f.contract && m_pv->contractNumar)
        m_contract->field()->setPlaceholderText(QStringLiteral("Se păstrează contractul ") + *m_pv->contractNumar
                                                + QStringLiteral(" — ") + m_pv->contractTitlu.value_or(QString()));
    // The note is a placeholder and not a choice, so the picker still has nothing chosen. It needs
    // the stored type to name the category.
    if (m_pv && m_pv->categorieId && !m_f.categorie && m_pv->categorieTip)
        m_categorie->field()->setPlaceholderText(QStringLiteral("Se păstrează categoria ") + *m_pv->categorieTip);
    arataFormular();
}

void ProcesVerbalFormScreen::showErrors(const QMap<QString, QString> &errors)
{
    // The client's message is set apart because the picker shows it itself. A missing key gives an
    // empty text, which also clears an earlier message.
    showFieldErrors(m_errors, errors);
    m_client->setError(errors.value(QStringLiteral("client")));
}

QCoro::Task<void> ProcesVerbalFormScreen::_salveaza()
{
    // Saving before the lists have arrived would read a form not yet filled from them, and a
    // second press during a write would send the record twice.
    if (m_loading || m_saving)
        co_return;
    const Formular::Salvare s = formular().salvare();
    // This runs even when there are no errors, so messages from an earlier attempt disappear.
    showErrors(s.erori);
    if (!s.mesaj.isEmpty())
        m_bar->show(MessageBar::Level::Info, s.mesaj, 4000);
    // The record alone decides whether to write; the message and the field errors are only for
    // display.
    if (!s.pv)
        co_return;
    ContracteAdminService *admin = &m_admin;
    const ProcesVerbal pv = *s.pv;
    const bool nou = !m_pv;
    // The lambda holds its own copy of the record, so edits made while the write runs do not reach
    // it. The second argument is the text for a new or an updated record.
    auto write = scrie(
        [admin, pv, nou] {
            const ProceseVerbaleService svc(*admin);
            return nou ? svc.addProcesVerbal(pv) : svc.updateProcesVerbal(pv);
        },
        nou ? QStringLiteral("PV creat") : QStringLiteral("PV actualizat"));
    co_await std::move(write);
}

} // namespace Contracte
