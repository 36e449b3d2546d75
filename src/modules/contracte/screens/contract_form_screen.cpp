/*
 * Edits a new or an existing contract through a form record, m_f, which is copied to and from the
 * widgets. _incarcaDate fetches clients and categories, rebuilds m_f from the contract and those
 * lists, and fill shows it. Text, dates and drop-downs live in the widgets until readInto collects
 * them, while the client, category and inspected person picked are written to m_f at once.
 * _salveaza takes a combined snapshot with formular, lets the record check itself and sends the
 * resulting contract. Pickers identify their entries by position in m_clienti or m_categorii, so
 * the lists and the chosen entries must be set together.
 */
#include "modules/contracte/screens/contract_form_screen.h"

#include "core/clock.h"
#include "core/net/latest_request.h"
#include "core/session/app_context.h"
#include "modules/contracte/contracte_admin_service.h"
#include "modules/contracte/contracte_services.h"
#include "modules/contracte/screens/contracte_widgets.h"
#include "ui/icons.h"
#include "ui/router.h"
#include "ui/theme.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/growing_text_edit.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/toggle_switch.h"
#include "ui/widgets/type_ahead_picker.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"

#include <QComboBox>
#include <QGridLayout>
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

namespace {
// The pattern the date fields are given, for example 05.03.2030 for 5 March 2030.
const QString kDate = QStringLiteral("dd.MM.yyyy");
const QString kNespecificata = QStringLiteral("— nespecificată —");

// One choice of a drop-down: the label is read as UTF-8, since it may carry diacritics, and the
// value as Latin-1, so values must stay within plain characters.
struct Option {
    const char *label;
    const char *value;
};

// Stores each value as item data. select and readInto work on that data and never on the label, so
// labels can be reworded without touching what is saved.
QComboBox *combo(const QString &name, std::initializer_list<Option> options)
{
    auto *c = new QComboBox;
    c->setObjectName(name);
    for (const Option &o : options)
        c->addItem(QString::fromUtf8(o.label), QString::fromLatin1(o.value));
    return c;
}

// Selects the option of `value`; none selected when it is not offered.
void select(QComboBox *c, const QString &value) { c->setCurrentIndex(c->findData(value)); }

// Turns the chosen item into an enum through the same parser that reads API values. The "—" item
// carries an empty value and gives no enum, and so does a drop-down with nothing selected. E must
// be named by the caller; X is deduced from the parser.
template<typename E, typename X>
std::optional<E> enumOf(QComboBox *c, X fromApi)
{
    const QString v = c->currentData().toString();
    if (v.isEmpty())
        return std::nullopt;
    // The parser takes a pointer to a JSON value, so the text is wrapped in a local that lives
    // until the call returns.
    const json::value j = jr::toJson(v);
    return fromApi(&j);
}

QLabel *heading(const QString &text, const QString &icon = QString())
{
    QLabel *l = plainLabel(text);
    AppTheme::setRole(l, "heading");
    Q_UNUSED(icon);
    return l;
}

// The style is tied to the object name because QLabel is itself a QFrame: a plain QFrame rule
// would draw the border and background around every label inside the section too.
QFrame *section(const QString &name, const QColor &background, const QColor &border)
{
    auto *f = new QFrame;
    f->setObjectName(name);
    f->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: 1px solid %3; border-radius: 10px; }")
                         .arg(name, background.name(), border.name()));
    return f;
}
} // namespace

// The page title is chosen from the parameter before it is moved into m_contract, as the base is
// initialised first. From then on, an empty m_contract means that a new contract is being made.
ContractFormScreen::ContractFormScreen(AppContext &ctx, ContracteAdminService &admin, std::optional<Contract> contract, QWidget *parent)
    : FormPage(ctx, admin, contract ? QStringLiteral("Editează contract") : QStringLiteral("Contract nou"), parent)
    , m_contract(std::move(contract))
{
    setObjectName(QStringLiteral("contractFormScreen"));
    // A first record without clients or categories, so that m_f is usable before the lists arrive.
    // _incarcaDate builds it again once they are there.
    m_f = ContractFormular::din(m_contract, {}, {}, Clock::today());
    frame(
        QStringLiteral("contract"), buildForm(), m_contract.has_value(), [this] { return _salveaza(); },
        [this] { return _incarcaDate(); });
}

// Creates the widgets and their connections but puts no contract data in them; that is left to
// fill. It must run once only, since it also registers the fields in m_texts and m_errors.
QWidget *ContractFormScreen::buildForm()
{
    QVBoxLayout *l = nullptr;
    QScrollArea *scroll = formColumn(&l);

    // A captioned field with its message line under it.
    auto field = [this](const QString &key, const QString &caption, QWidget *w, const QString &hint = QString()) -> QWidget * {
        auto *box = new QWidget;
        auto *bl = Layouts::vbox(box, {0, 0, 0, 0}, 2);
        auto *c = new Label(caption);
        AppTheme::setRole(c, "fieldLabel");
        c->setBuddy(w);
        bl->addWidget(c);
        // The key does several jobs: it forms the object name, it finds the widget and its
        // message, and fill and readInto pass it to the form record. A new field therefore needs a
        // key that ContractFormular knows.
        w->setObjectName(QStringLiteral("contract_") + key);
        w->setAccessibleName(caption);
        if (auto *e = qobject_cast<QLineEdit *>(w))
            e->setPlaceholderText(hint);
        else if (auto *g = qobject_cast<GrowingTextEdit *>(w))
            g->setPlaceholderText(hint);
        bl->addWidget(w);
        auto *err = new Label;
        err->setObjectName(QStringLiteral("contract_") + key + QStringLiteral("_eroare"));
        AppTheme::setRole(err, "fieldError");
        err->hide();
        bl->addWidget(err);
        // A message goes as soon as the field is changed.
        if (auto *e = qobject_cast<QLineEdit *>(w))
            connect(e, &QLineEdit::textEdited, err, &QLabel::hide);
        else if (auto *g = qobject_cast<GrowingTextEdit *>(w))
            connect(g, &GrowingTextEdit::textChanged, err, &QLabel::hide);
        m_texts.insert(key, w);
        m_errors.insert(key, err);
        return box;
    };
    // Holds field by reference, so it may be called only while buildForm is running and must not
    // be kept in a connection.
    auto line = [&field](const QString &key, const QString &caption, const QString &hint = QString()) {
        return field(key, caption, new QLineEdit, hint);
    };
    auto captioned = [](const QString &caption, QWidget *w) -> QWidget * {
        auto *box = new QWidget;
        auto *bl = Layouts::vbox(box, {0, 0, 0, 0}, 2);
        auto *c = new Label(caption);
        AppTheme::setRole(c, "fieldLabel");
        c->setBuddy(w);
        bl->addWidget(c);
        bl->addWidget(w);
        return box;
    };
    auto row = [](std::initializer_list<std::pair<QWidget *, int>> cells) {
        auto *r = Layouts::hbox(nullptr, 12);
        for (const auto &[w, stretch] : cells)
            r->addWidget(w, stretch, Qt::AlignTop);
        return r;
    };

    l->addWidget(heading(QStringLiteral("Date generale")));
    QWidget *numar = line(QStringLiteral("numar_contract"), QStringLiteral("Nr. contract *"));
    numar->setFixedWidth(150);
    l->addLayout(row({{numar, 0},
                      {field(QStringLiteral("titlu"), QStringLiteral("Titlu contract *"), new GrowingTextEdit(nullptr, 1)), 1}}));

    m_client = new TypeAheadPicker(QStringLiteral("Client *"), QStringLiteral("Tastați pentru a căuta..."));
    m_client->setObjectName(QStringLiteral("contractClient"));
    m_client->setSource([this](const QString &q) {
        QList<TypeAheadPicker::Entry> out;
        // The entry carries the position in m_clienti, not the client's id, and the picked signal
        // hands that position back. Empty pieces are skipped in the second line: with a cif "123",
        // no locality and a county "X" it reads "123 • X".
        for (int i = 0; i < m_clienti.size(); ++i) {
            const Client &c = m_clienti.at(i);
            if (!clientPotrivit(c, q))
                continue;
            QStringList sub;
            for (const OptText &t : {c.cif, c.localitate, c.judet})
                if (t && !t->isEmpty())
                    sub << *t;
            out.append({i, c.denumire, sub.join(QStringLiteral(" • "))});
        }
        return out;
    });
    connect(m_client, &TypeAheadPicker::picked, this, [this](int i) {
        // The order matters. Choosing a client changes m_f and fill then rewrites all the fields
        // from it, so what the user has typed must first be read into m_f or it would be replaced
        // by older values.
        readInto(m_f);
        m_f.alegeClient(m_clienti.at(i));
        m_client->setChosen(i, textClient(m_clienti.at(i)));
        fill();
    });
    l->addWidget(m_client);

    m_categorie = new TypeAheadPicker(QStringLiteral("Categorie contract"), QStringLiteral("Tastați pentru a căuta..."));
    m_categorie->setObjectName(QStringLiteral("contractCategorie"));
    m_categorie->setClearable(QStringLiteral("Fără categorie"));
    m_categorie->setSource([this](const QString &q) {
        QList<TypeAheadPicker::Entry> out;
        for (int i = 0; i < m_categorii.size(); ++i) {
            const CategorieContract &c = m_categorii.at(i);
            if (categoriePotrivita(c, q))
                out.append({i, c.tip, c.obiect.value_or(QString())});
        }
        return out;
    });
    connect(m_categorie, &TypeAheadPicker::picked, this, [this](int i) {
        // Unlike the client, a category does not lead to a refill, so the typed text stays in the
        // widgets and need not be read first. The choice decides which of the special sections are
        // visible.
        m_f.alegeCategorie(m_categorii.at(i));
        m_categorie->setChosen(i, m_categorii.at(i).toString());
        updateSections();
    });
    connect(m_categorie, &TypeAheadPicker::cleared, this, [this] {
        m_f.alegeCategorie(std::nullopt);
        updateSections();
    });
    l->addWidget(m_categorie);

    l->addWidget(heading(QStringLiteral("Perioade")));
    // The lower limit is passed in because the register date may go back to 2000, while the
    // contract's own dates start in 2020. The upper limit is the same for all of them.
    auto date = [](const QString &caption, const QString &name, const QDate &min) {
        auto *d = new DateField(caption, kDate);
        d->setObjectName(name);
        d->setRange(min, QDate(2035, 1, 1));
        return d;
    };
    m_inregistrare = date(QStringLiteral("Data înregistrare *"), QStringLiteral("contractDataInregistrare"), QDate(2020, 1, 1));
    m_inceput = date(QStringLiteral("Data început *"), QStringLiteral("contractDataInceput"), QDate(2020, 1, 1));
    m_sfarsit = date(QStringLiteral("Data sfârșit"), QStringLiteral("contractDataSfarsit"), QDate(2020, 1, 1));
    // Clearing the end date is a valid state: readInto then stores no date, and the field shows
    // the given text in its place.
    m_sfarsit->setClearable(kNespecificata, QStringLiteral("Fără dată de sfârșit"));
    // With no end yet, the calendar opens a year after the start.
    connect(m_inceput, &DateField::dateChanged, this,
            [this](const QDate &d) { m_sfarsit->setPickerStart(d.addDays(365)); });
    l->addLayout(row({{m_inregistrare, 1}, {m_inceput, 1}, {m_sfarsit, 1}}));
    m_periodicitate = combo(QStringLiteral("contractPeriodicitate"), {{"Unic", "unic"}, {"Anual", "anual"}, {"Lunar", "lunar"}});
    m_regenerare = new ToggleSwitch;
    m_regenerare->setObjectName(QStringLiteral("contractRegenerare"));
    m_regenerare->setAccessibleName(QStringLiteral("Regenerare automată"));
    auto *regen = new QWidget;
    auto *rl = Layouts::hbox(regen, {0, 16, 0, 0});
    auto *rt = new QVBoxLayout;
    QLabel *rtitle = plainLabel(QStringLiteral("Regenerare automată"));
    QLabel *rsub = plainLabel(QStringLiteral("Generează lunar"));
    AppTheme::setRole(rsub, "hintText");
    rt->addWidget(rtitle);
    rt->addWidget(rsub);
    rl->addLayout(rt, 1);
    rl->addWidget(m_regenerare);
    l->addLayout(row({{captioned(QStringLiteral("Periodicitate"), m_periodicitate), 1}, {regen, 1}}));

    l->addWidget(heading(QStringLiteral("Valoare")));
    m_moneda = combo(QStringLiteral("contractMoneda"), {{"RON", "RON"}, {"EUR", "EUR"}, {"USD", "USD"}});
    // A stored value outside these choices leaves the drop-down unselected, and readInto then
    // keeps the stored one.
    m_status = combo(QStringLiteral("contractStatus"),
                     {{"Ciornă", "draft"}, {"Activ", "activ"}, {"Expirat", "expirat"}, {"Reziliat", "reziliat"}, {"Suspendat", "suspendat"}});
    QWidget *moneda = captioned(QStringLiteral("Moneda"), m_moneda);
    moneda->setFixedWidth(120);
    QWidget *status = captioned(QStringLiteral("Status"), m_status);
    status->setFixedWidth(160);
    l->addLayout(row({{line(QStringLiteral("valoare_totala"), QStringLiteral("Valoare totală"), QStringLiteral("ex: 1500.50")), 2},
                      {moneda, 0},
                      {status, 0}}));
    l->addWidget(field(QStringLiteral("observatii"), QStringLiteral("Observații"), new GrowingTextEdit(nullptr, 3)));

    // The employment contract's section.
    m_cim = section(QStringLiteral("contractSectiuneCIM"), AppTheme::indigoTint, AppTheme::indigo);
    auto *cl = Layouts::vbox(m_cim, {14, 12, 14, 14});
    cl->addWidget(heading(QStringLiteral("Detalii CIM (Contract Individual de Muncă)")));
    QLabel *cimHint = plainLabel(QStringLiteral("Câmpuri specifice CIM — vor înlocui placeholderele din template-ul de contract"));
    AppTheme::setRole(cimHint, "hintText");
    cimHint->setWordWrap(true);
    cl->addWidget(cimHint);
    m_registru = date(QStringLiteral("Data înregistrare registru"), QStringLiteral("contractDataRegistru"), QDate(2000, 1, 1));
    m_registru->setClearable(kNespecificata, QStringLiteral("Fără dată"));
    cl->addLayout(row({{line(QStringLiteral("nr_registru_general"), QStringLiteral("Nr. registru general (REVISAL)")), 2},
                       {m_registru, 3}}));
    // The first item has an empty value and stands for "not set"; select finds it when the record
    // holds no enum, and enumOf turns it back into none.
    m_durata = combo(QStringLiteral("contractDurata"),
                     {{"—", ""}, {"Nedeterminată", "nedeterminata"}, {"Determinată", "determinata"}});
    m_norma = combo(QStringLiteral("contractNorma"),
                    {{"—", ""}, {"Normă întreagă", "integrala"}, {"Fracțiune de normă", "partiala"}});
    cl->addLayout(row({{captioned(QStringLiteral("Durata"), m_durata), 1},
                       {captioned(QStringLiteral("Tip normă"), m_norma), 1},
                       {line(QStringLiteral("ore_saptamana"), QStringLiteral("Ore/săpt")), 1}}));
    cl->addLayout(row({{line(QStringLiteral("salariu_brut"), QStringLiteral("Salariu brut (lei)")), 1},
                       {line(QStringLiteral("spor_rural"), QStringLiteral("Spor rural (lei)")), 1},
                       {line(QStringLiteral("spor_suprasolicitare"), QStringLiteral("Spor suprasolicitare (lei)")), 1}}));
    QWidget *dirig = line(QStringLiteral("indemnizatie_dirigentie_proc"), QStringLiteral("Dirigenție (%)"), QStringLiteral("%"));
    cl->addLayout(row({{dirig, 1},
                       {line(QStringLiteral("norma_hrana"), QStringLiteral("Normă hrană (lei)")), 1},
                       {line(QStringLiteral("concediu_zile"), QStringLiteral("Concediu (zile)")), 1}}));
    cl->addWidget(field(QStringLiteral("loc_munca_secundar"), QStringLiteral("Loc muncă secundar (structură arondată)"),
                        new GrowingTextEdit(nullptr, 1), QStringLiteral("ex: Școala Gimnazială nr. 2, structură arondată")));
    l->addWidget(m_cim);

    // The inspection section.
    m_insp = section(QStringLiteral("contractSectiuneInspectie"), AppTheme::amberTint, AppTheme::amber);
    auto *il = Layouts::vbox(m_insp, {14, 12, 14, 14});
    il->addWidget(heading(QStringLiteral("Detalii inspecție (profesor metodist)")));
    QLabel *inspHint = plainLabel(QStringLiteral("Contractul civil de furnizare servicii — inspecție pentru grad didactic"));
    AppTheme::setRole(inspHint, "hintText");
    il->addWidget(inspHint);
    m_cadru = new TypeAheadPicker(QStringLiteral("Cadru inspectat *"), QStringLiteral("Caută cadru didactic (după nume sau CNP)"));
    m_cadru->setObjectName(QStringLiteral("contractCadru"));
    m_cadru->setClearable(QStringLiteral("Fără cadru inspectat"));
    m_cadru->setSource([this](const QString &q) {
        QList<TypeAheadPicker::Entry> out;
        for (int i = 0; i < m_clienti.size(); ++i) {
            const Client &c = m_clienti.at(i);
            // The persons come from the same client list, narrowed to natural persons with a
            // non-empty CNP. The test must stay ahead of the second line, which reads *c.cnp
            // without asking again.
            if (c.tipPersoana != TipPersoana::pf || !c.cnp || c.cnp->isEmpty() || !cadruPotrivit(c, q))
                continue;
            QString sub = QStringLiteral("CNP ") + *c.cnp;
            if (c.functie && !c.functie->isEmpty())
                sub += QStringLiteral(" · ") + *c.functie;
            out.append({i, c.denumire, sub});
        }
        return out;
    });
    connect(m_cadru, &TypeAheadPicker::picked, this, [this](int i) {
        // The person is kept only in m_f, as readInto does not look at the pickers. Without this
        // assignment the choice would show on screen but not reach the saved contract.
        m_f.cadru = m_clienti.at(i);
        m_cadru->setChosen(i, textCadru(m_clienti.at(i)));
    });
    connect(m_cadru, &TypeAheadPicker::cleared, this, [this] { m_f.cadru.reset(); });
    il->addWidget(m_cadru);
    m_tipInspectie = combo(QStringLiteral("contractTipInspectie"),
                           {{"—", ""},
                            {"Inspecția curentă 1", "curenta_1"},
                            {"Inspecția curentă 2", "curenta_2"},
                            {"Inspecția specială", "speciala"},
                            {"Inspecția specială grad I (doctor)", "speciala_grad_I_doctor"}});
    m_grad = combo(QStringLiteral("contractGradVizat"),
                   {{"—", ""}, {"Gradul II", "II"}, {"Gradul I", "I"}, {"Gradul I (doctor)", "doctor"}});
    il->addLayout(row({{captioned(QStringLiteral("Tip inspecție"), m_tipInspectie), 3},
                       {captioned(QStringLiteral("Grad vizat"), m_grad), 1},
                       {line(QStringLiteral("sesiune_examen"), QStringLiteral("Sesiune"), QStringLiteral("ex: august 2026")), 1}}));
    il->addLayout(row({{line(QStringLiteral("nr_ore_inspectie"), QStringLiteral("Nr. ore inspecție"),
                             QStringLiteral("ex: 5 (curentă) / 7 (specială grad I)")),
                        1},
                       {line(QStringLiteral("tarif_orar"), QStringLiteral("Tarif orar (lei)")), 1}}));
    l->addWidget(m_insp);

    m_saveButton = formSaveButton(l, this, m_contract ? QStringLiteral("Salvează modificările") : QStringLiteral("Creează contractul"),
                                  QStringLiteral("contractFormSalveaza"), [this] { return _salveaza(); });
    m_saveButton->setDefault(true);
    return scroll;
}

// Copies m_f into the widgets and overwrites what they hold, so unsaved input must have been read
// with readInto beforehand. The pickers and the visibility of the sections are not handled here.
void ContractFormScreen::fill()
{
    for (auto it = m_texts.begin(); it != m_texts.end(); ++it) {
        const QString v = m_f.text(it.key());
        if (auto *e = qobject_cast<QLineEdit *>(it.value()))
            e->setText(v);
        else if (auto *g = qobject_cast<GrowingTextEdit *>(it.value()); g && g->toPlainText() != v)
            g->setPlainText(v);
    }
    m_inregistrare->setDate(m_f.inregistrare);
    m_inceput->setDate(m_f.inceput);
    // Counts 365 days, not a calendar year: a start of 01.03.2025 gives 01.03.2026, but 01.01.2024
    // gives 31.12.2024 because of the leap day. It only sets where the calendar opens, not the end
    // date.
    m_sfarsit->setPickerStart(m_f.inceput.addDays(365));
    if (m_f.sfarsit)
        m_sfarsit->setDate(*m_f.sfarsit);
    else
        m_sfarsit->clearDate();
    if (m_f.dataRegistru)
        m_registru->setDate(*m_f.dataRegistru);
    else
        m_registru->clearDate();
    select(m_periodicitate, m_f.periodicitate);
    m_regenerare->setQuietly(m_f.regenerare);
    select(m_moneda, m_f.moneda);
    select(m_status, m_f.status);
    // No enum becomes an empty text, which matches the "—" item.
    select(m_durata, m_f.durata ? TipDurataX::toApi(*m_f.durata) : QString());
    select(m_norma, m_f.norma ? TipNormaX::toApi(*m_f.norma) : QString());
    select(m_tipInspectie, m_f.tipInspectie ? TipInspectieX::toApi(*m_f.tipInspectie) : QString());
    select(m_grad, m_f.gradVizat ? GradVizatX::toApi(*m_f.gradVizat) : QString());
}

// Writes to the record it is given and not to m_f, so it serves both the snapshot in formular and
// the update of m_f before a client is chosen. Client, category and inspected person are left as
// they are in f.
void ContractFormScreen::readInto(ContractFormular &f) const
{
    for (auto it = m_texts.begin(); it != m_texts.end(); ++it) {
        if (auto *e = qobject_cast<QLineEdit *>(it.value()))
            f.setText(it.key(), e->text());
        else if (auto *g = qobject_cast<GrowingTextEdit *>(it.value()))
            f.setText(it.key(), g->toPlainText());
    }
    f.inregistrare = m_inregistrare->date();
    f.inceput = m_inceput->date();
    f.sfarsit = m_sfarsit->hasDate() ? std::optional<QDate>(m_sfarsit->date()) : std::nullopt;
    f.dataRegistru = m_registru->hasDate() ? std::optional<QDate>(m_registru->date()) : std::nullopt;
    // A stored value that is not offered stays as it was.
    if (m_periodicitate->currentIndex() >= 0)
        f.periodicitate = m_periodicitate->currentData().toString();
    f.regenerare = m_regenerare->isChecked();
    if (m_moneda->currentIndex() >= 0)
        f.moneda = m_moneda->currentData().toString();
    if (m_status->currentIndex() >= 0)
        f.status = m_status->currentData().toString();
    // Here an empty choice is a real answer and clears the value, unlike the three drop-downs
    // above, which have no empty item.
    f.durata = enumOf<TipDurata>(m_durata, TipDurataX::fromApi);
    f.norma = enumOf<TipNorma>(m_norma, TipNormaX::fromApi);
    f.tipInspectie = enumOf<TipInspectie>(m_tipInspectie, TipInspectieX::fromApi);
    f.gradVizat = enumOf<GradVizat>(m_grad, GradVizatX::fromApi);
}

// Starts from m_f because the picked client, category and person exist only there, then lays the
// current widget values over the copy. m_f itself is unchanged, so a failed save leaves nothing
// behind.
ContractFormular ContractFormScreen::formular() const
{
    ContractFormular f = m_f;
    readInto(f);
    return f;
}

// Reads m_f and not the widgets, so it has to be called after each change of category and after
// m_f is rebuilt. It only shows or hides; the values in a hidden section are kept.
void ContractFormScreen::updateSections()
{
    m_cim->setVisible(m_f.sectiuneCIM());
    m_insp->setVisible(m_f.sectiuneInspectie());
}

// The steps build on each other: lists first, then the record that refers to them, then the
// widgets, the pickers, the sections, and only then the form is shown. Running it again discards
// unsaved input, because m_f is rebuilt from m_contract.
QCoro::Task<void> ContractFormScreen::_incarcaDate()
{
    arataIncarcare();
    auto load = incarcaClientiCategorii(this, m_admin);
    std::optional<ClientiCategorii> got = co_await std::move(load);
    if (!got)
        co_return;
    m_clienti = std::move(got->clienti);
    m_categorii = std::move(got->categorii);
    const QStringList errors = got->erori;
    // An error does not stop the form: it opens with whatever lists did arrive, and the messages
    // are joined into one line.
    if (!errors.isEmpty())
        m_bar->show(MessageBar::Level::Info, QStringLiteral("Eroare încărcare date: ") + errors.join(QStringLiteral("; ")), 4000);
    m_f = ContractFormular::din(m_contract, m_clienti, m_categorii, Clock::today());
    fill();
    if (m_f.client) {
        // The picker needs a position while the record holds a client, so the two are matched by
        // id: if the client with id 42 sits at index 3, entry 3 is marked. When the id is not in
        // the list, the picker stays without a choice.
        for (int i = 0; i < m_clienti.size(); ++i)
            if (m_clienti.at(i).id == m_f.client->id) {
                m_client->setChosen(i, textClient(*m_f.client));
                break;
            }
    }
    if (m_f.categorie) {
        for (int i = 0; i < m_categorii.size(); ++i)
            if (m_categorii.at(i).id == m_f.categorie->id)
                m_categorie->setChosen(i, m_f.categorie->toString());
    }
    if (m_f.cadru) {
        for (int i = 0; i < m_clienti.size(); ++i)
            if (m_clienti.at(i).id == m_f.cadru->id)
                m_cadru->setChosen(i, textCadru(*m_f.cadru));
    }
    updateSections();
    arataFormular();
}

void ContractFormScreen::showErrors(const QMap<QString, QString> &errors) { showFieldErrors(m_errors, errors); }

// Checks the form, then writes it. There are two ways to be turned back: messages beside the
// fields, or, when no field is at fault but no contract could be built, one message in the bar.
QCoro::Task<void> ContractFormScreen::_salveaza()
{
    // Ends at once while the lists are loading, when m_f is not yet complete, and while an earlier
    // save is running, so that a second click does not write the contract twice.
    if (m_loading || m_saving)
        co_return;
    const ContractFormular f = formular();
    const ContractFormular::Salvare s = f.contract();
    // Called before the test, so that a try without field errors passes its empty map as well. The
    // client's message is set separately because the picker is not among the fields in m_errors.
    showErrors(s.erori);
    m_client->setError(f.client ? QString() : QStringLiteral("Selectați un client"));
    if (!s.erori.isEmpty())
        co_return;
    if (!s.contract) {
        m_bar->show(MessageBar::Level::Info, s.mesaj, 4000);
        co_return;
    }
    ContracteAdminService *admin = &m_admin;
    const Contract c = *s.contract;
    // Whether to add or update depends on how the screen was opened, not on the contents of the
    // form.
    const bool nou = !m_contract;
    auto write = scrie(
        [admin, c, nou] {
            const ContracteService svc(*admin);
            return nou ? svc.addContract(c) : svc.updateContract(c);
        },
        nou ? QStringLiteral("Contract creat") : QStringLiteral("Contract actualizat"));
    co_await std::move(write);
}

} // namespace Contracte
