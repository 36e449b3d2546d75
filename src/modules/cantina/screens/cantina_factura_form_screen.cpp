// The canteen invoice editor (see the header).
#include "modules/cantina/screens/cantina_factura_form_screen.h"

#include "core/json/json_read.h"
#include "core/session/app_context.h"
#include "modules/cantina/cantina_factura_pdf.h"
#include "modules/cantina/cantina_facturi.h"
#include "modules/cantina/cantina_salvare.h"
#include "modules/cantina/cantina_valori.h"
#include "modules/cantina/screens/cantina_common.h"
#include "modules/cantina/screens/cantina_pickers.h"
#include "platform/private_files.h"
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

#include <QComboBox>
#include <QDir>
#include <QDoubleValidator>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Edits one canteen invoice, new or stored, saves it as a draft or issues it, and exports a stored
// one as PDF or XML. The constructor builds a hidden form and starts _load, which fetches
// settings, series and then the invoice before showing it. User edits go straight into the members
// and m_linii; refreshState, rebuildLines and refreshTotals carry those values back to the
// widgets. corp turns the same values into the request body, which serves both for saving and for
// detecting unsaved changes. When blocat says the state is locked, the form becomes read-only.
QLabel *fieldLabel(const QString &text)
{
    QLabel *l = plainLabel(text);
    AppTheme::setRole(l, "fieldLabel");
    return l;
}

QToolButton *iconButton(const QString &name, const QString &icon, const QColor &colour, const QString &tip)
{
    auto *b = new QToolButton;
    b->setObjectName(name);
    b->setIcon(Icons::icon(icon, colour, 20));
    b->setToolTip(tip);
    // The button has no text, so the tip doubles as its name for screen readers.
    b->setAccessibleName(tip);
    b->setAutoRaise(true);
    // A tool button takes focus by Tab alone by default; this adds focus by click.
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

QString rateLabel(double c) { return Cantina::cotaText(c) + QLatin1Char('%'); }

} // namespace

// The rates offered for an invoice, in the order the selector lists them. The list is static, so
// the returned reference stays valid. A rate missing here can still occur on an invoice;
// refreshSerii then adds it to the selector.
const QList<double> &CantinaFacturaFormScreen::cote()
{
    static const QList<double> c{21, 11, 9, 5, 0};
    return c;
}

// Without an id the screen starts a new invoice. With one it loads and edits that invoice, and the
// id goes back with the save so the server knows which one is meant.
CantinaFacturaFormScreen::CantinaFacturaFormScreen(AppContext &ctx, std::optional<qint64> idFactura, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_id(idFactura)
{
    const Cantina::Page page = Cantina::makePage(ctx, this, QStringLiteral("cantinaFacturaFormScreen"),
                                                 m_id ? QStringLiteral("Factură") : QStringLiteral("Factură nouă"));
    m_message = page.message;
    m_pdf = iconButton(QStringLiteral("cantinaFacturaPdf"), QStringLiteral("pdf"), Qt::white, QStringLiteral("Export PDF (tipărire)"));
    m_xml = iconButton(QStringLiteral("cantinaFacturaXml"), QStringLiteral("download"), Qt::white,
                       QStringLiteral("Descarcă e-Factura XML"));
    page.bar->addAction(m_pdf);
    page.bar->addAction(m_xml);
    // The PDF needs no more than a stored invoice, so its button is settled here. The XML also
    // depends on the state, so it stays hidden until refreshState knows it.
    m_pdf->setVisible(bool(m_id));
    m_xml->setVisible(false);
    connect(m_pdf, &QToolButton::clicked, this, [this] { exportPdf(); });
    connect(m_xml, &QToolButton::clicked, this, [this] { descarcaXml(); });

    m_loadingView = new QWidget;
    auto *lv = new QHBoxLayout(m_loadingView);
    lv->addStretch();
    lv->addWidget(new Spinner(32, AppTheme::primary));
    lv->addStretch();
    page.body->addWidget(m_loadingView);
    m_form = new QWidget;
    m_form->setObjectName(QStringLiteral("cantinaFacturaForm"));
    m_form->hide();
    page.body->addWidget(m_form);
    // Must come before _load, which runs at once up to its first wait and later fills the widgets
    // created here.
    build();
    _load();
}

// Creates the widgets and their connections once. Texts, selector entries and the enabled state
// are left to refreshState, and the line cards to rebuildLines, both of which run at the end of
// _load.
void CantinaFacturaFormScreen::build()
{
    auto *l = Layouts::vbox(m_form, {0, 0, 0, 0}, 10);

    m_banner = plainLabel(QString(), QString(), QStringLiteral("cantinaFacturaEmisa"));
    m_banner->setWordWrap(true);
    m_banner->setStyleSheet(AppTheme::css(QStringLiteral("QLabel { background: {successTint}; color: {successDark}; padding: 10px; "
                                                         "border-radius: 8px; }")));
    l->addWidget(m_banner);

    m_client = new QPushButton;
    m_client->setObjectName(QStringLiteral("cantinaFacturaClient"));
    m_client->setIcon(Icons::icon(QStringLiteral("person"), AppTheme::primary, 22));
    m_client->setMinimumHeight(48);
    m_client->setStyleSheet(AppTheme::css(QStringLiteral("QPushButton { text-align: left; padding: 8px 12px; background: white; color: {text}; "
                                                         "border: 1px solid {divider}; border-radius: 8px; }"
                                                         "QPushButton:focus { border: 2px solid {primary}; }")));
    l->addWidget(m_client);
    connect(m_client, &QPushButton::clicked, this, [this] { alegeClient(); });

    auto *dates = new QGridLayout;
    dates->setHorizontalSpacing(12);
    // Builds one date field bound to the member behind `store`. The handler copies that pointer,
    // so it does not depend on this helper's locals after build returns. Clearing the field gives
    // an invalid date, stored as an empty string.
    auto date = [&](const QString &caption, QString *store, int col, const char *name) {
        auto *f = new DateField(caption, QStringLiteral("dd.MM.yyyy"));
        f->setObjectName(QString::fromLatin1(name));
        f->setRange(QDate(2020, 1, 1), QDate(2100, 1, 1));
        f->setClearable(QStringLiteral("Alege data"), QStringLiteral("Golește data"));
        connect(f, &DateField::dateChanged, this,
                [store](const QDate &d) { *store = d.isValid() ? Cantina::iso(d) : QString(); });
        dates->addWidget(f, 0, col);
        return f;
    };
    m_data = date(QStringLiteral("Data factură"), &m_dataFactura, 0, "cantinaFacturaData");
    m_scadenta = date(QStringLiteral("Scadență"), &m_dataScadenta, 1, "cantinaFacturaScadenta");
    l->addLayout(dates);

    auto *sel = new QGridLayout;
    sel->setHorizontalSpacing(12);
    QLabel *sl = fieldLabel(QStringLiteral("Serie"));
    m_serii = new QComboBox;
    m_serii->setObjectName(QStringLiteral("cantinaFacturaSerie"));
    m_serii->setPlaceholderText(QStringLiteral("—"));
    sl->setBuddy(m_serii);
    QLabel *tl = fieldLabel(QStringLiteral("TVA factură"));
    m_cota = new QComboBox;
    m_cota->setObjectName(QStringLiteral("cantinaFacturaCota"));
    tl->setBuddy(m_cota);
    sel->addWidget(sl, 0, 0);
    sel->addWidget(tl, 0, 1);
    sel->addWidget(m_serii, 1, 0);
    sel->addWidget(m_cota, 1, 1);
    l->addLayout(sel);
    // activated fires for the user's choice alone. refreshSerii clears and refills both selectors,
    // and a signal for every index change would let that overwrite m_serie and the lines' rates.
    connect(m_serii, &QComboBox::activated, this, [this](int i) { m_serie = m_serii->itemData(i).toString(); });
    connect(m_cota, &QComboBox::activated, this, [this](int i) {
        // One rate for the whole invoice: every line takes it.
        m_linii.setCota(m_cota->itemData(i).toDouble());
        // The cards need no rebuild for a new rate: this renews each line's text as well as the
        // totals.
        refreshTotals();
    });

    QLabel *h = plainLabel(QStringLiteral("Linii"));
    AppTheme::setRole(h, "heading");
    l->addWidget(h);
    m_linesBox = Layouts::vbox(nullptr, 8);
    l->addLayout(m_linesBox);
    m_adauga = new QPushButton(Icons::icon(QStringLiteral("cantinaAdd"), AppTheme::primary, 18), QStringLiteral("Adaugă linie"));
    m_adauga->setObjectName(QStringLiteral("cantinaFacturaAdaugaLinie"));
    AppTheme::setRole(m_adauga, "text");
    auto *addRow = new QHBoxLayout;
    addRow->addWidget(m_adauga);
    addRow->addStretch();
    l->addLayout(addRow);
    connect(m_adauga, &QPushButton::clicked, this, [this] {
        m_linii.adauga();
        rebuildLines();
        // The new card exists only after rebuildLines, and its fields are found by their numbered
        // names. With three lines after the addition, the last one's name field is
        // cantinaLinieDenumire2.
        if (auto *f = m_form->findChild<QLineEdit *>(QStringLiteral("cantinaLinieDenumire%1").arg(m_linii.count() - 1)))
            f->setFocus();
    });

    auto *div = Layouts::divider();
    l->addWidget(div);
    auto *tot = new QGridLayout;
    // Adds one caption and amount row and returns the amount's label, which stays empty until
    // refreshTotals fills it.
    auto total = [&](const QString &label, int row, const char *name, bool bold) {
        QLabel *a = plainLabel(label);
        QLabel *b = plainLabel(QString(), QString(), QString::fromLatin1(name));
        b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (bold) {
            AppTheme::setRole(a, "strong");
            AppTheme::setRole(b, "strong");
        }
        tot->addWidget(a, row, 0);
        tot->addWidget(b, row, 1);
        return b;
    };
    m_totalFara = total(QStringLiteral("Total fără TVA"), 0, "cantinaFacturaTotalFara", false);
    m_totalTva = total(QStringLiteral("TVA"), 1, "cantinaFacturaTotalTva", false);
    m_total = total(QStringLiteral("TOTAL"), 2, "cantinaFacturaTotal", true);
    l->addLayout(tot);

    QLabel *ol = fieldLabel(QStringLiteral("Observații"));
    l->addWidget(ol);
    m_observatii = new QPlainTextEdit;
    m_observatii->setObjectName(QStringLiteral("cantinaFacturaObservatii"));
    m_observatii->setTabChangesFocus(true);
    const QFontMetrics fm(m_observatii->font());
    // Room for two lines of text plus the document's margin above and below and 8 for the frame.
    // With a line spacing of 16 and a margin of 4 that is 32 + 8 + 8 = 48.
    m_observatii->setFixedHeight(fm.lineSpacing() * 2 + 2 * int(m_observatii->document()->documentMargin()) + 8);
    ol->setBuddy(m_observatii);
    l->addWidget(m_observatii);

    auto *buttons = new QHBoxLayout;
    m_ciorna = new QPushButton(Icons::icon(QStringLiteral("save"), AppTheme::primary, 18), QStringLiteral("Salvează ciornă"));
    m_ciorna->setObjectName(QStringLiteral("cantinaFacturaCiorna"));
    AppTheme::setRole(m_ciorna, "secondary");
    m_emite = new QPushButton(Icons::icon(QStringLiteral("check"), Qt::white, 18), QStringLiteral("Emite factura"));
    m_emite->setObjectName(QStringLiteral("cantinaFacturaEmite"));
    for (QPushButton *b : {m_ciorna, m_emite}) {
        b->setMinimumHeight(40);
        buttons->addWidget(b, 1);
    }
    l->addLayout(buttons);
    // Both buttons run the same save; the state passed along is what decides whether the user is
    // asked first.
    connect(m_ciorna, &QPushButton::clicked, this, [this] { salveaza(QStringLiteral("ciorna")); });
    connect(m_emite, &QPushButton::clicked, this, [this] { salveaza(QStringLiteral("emisa")); });
}

// The lock follows the state read by _load, not what the user is editing. It decides what
// refreshState enables, how rebuildLines draws the cards and whether salveaza may run.
bool CantinaFacturaFormScreen::blocat() const { return Cantina::facturaBlocata(m_stare); }

// Compares the body as it would be sent now with the one taken when loading ended. Changing a
// price from 10 to 12 and back gives equal bodies, so nothing counts as unsaved. Before a
// successful load m_incarcat is empty and the answer is false. The empty state passed here matches
// the one used for the snapshot.
bool CantinaFacturaFormScreen::hasUnsavedChanges() const
{
    return m_incarcat && !m_salvat && !blocat() && corp(QString()) != *m_incarcat;
}

// Builds the request body from the members and the notes field, without checking anything. The
// checks belong to salveaza and have to run before this is sent.
json::object CantinaFacturaFormScreen::corp(const QString &stare) const
{
    Cantina::CorpFactura c;
    c.idFactura = m_id;
    // 0 stands for no client yet. It can appear in the comparison for unsaved changes, while
    // salveaza refuses to go on before a client is chosen.
    c.idClient = m_idClient.value_or(0);
    c.stare = stare;
    c.serie = m_serie;
    c.dataFactura = m_dataFactura;
    c.dataScadenta = m_dataScadenta;
    c.observatii = m_observatii->toPlainText();
    c.linii = m_linii.spreServer();
    return Cantina::corpFactura(c);
}

// Fetches settings, series and the invoice one after another, each step running only if the one
// before succeeded. The first failure skips the rest and its text is shown at the end. A missing
// result, unlike a failure, leaves at once without touching the members. Whether or not a step
// failed, the spinner then gives way to the form.
QCoro::Task<> CantinaFacturaFormScreen::_load()
{
    m_loading = true;
    // A new invoice is dated today until another day is picked.
    if (!m_id)
        m_dataFactura = Cantina::azi();
    auto setari = Cantina::request(this, nullptr, [&api = m_ctx.api()] { return Cantina::Api(api).setari(); });
    const auto s = co_await std::move(setari);
    if (!s)
        co_return;
    bool ok = s->ok();
    QString failure = s->failure;
    // The rate from the settings comes first; a stored invoice replaces it further down with the
    // rate of its first line.
    if (ok)
        m_linii.setCotaImplicita(Cantina::cotaImplicita(*s->value));
    if (ok) {
        auto serii = Cantina::request(this, nullptr, [&api = m_ctx.api()] { return Cantina::Api(api).serii(); });
        const auto r = co_await std::move(serii);
        if (!r)
            co_return;
        ok = r->ok();
        failure = r->failure;
        if (ok) {
            m_seriiList = *r->value;
            // A new invoice never starts on a series that is no longer used.
            m_serie = Cantina::primaSerieActiva(m_seriiList);
        }
    }
    if (ok && m_id) {
        const qint64 id = *m_id;
        auto get = Cantina::request(this, nullptr, [&api = m_ctx.api(), id] { return Cantina::Api(api).facturaGet(id); });
        const auto r = co_await std::move(get);
        if (!r)
            co_return;
        ok = r->ok();
        failure = r->failure;
        if (ok) {
            const json::object *f = jr::objectAt(*r->value, "factura");
            // A reply without "factura" is read as an empty object, so the lines below need no
            // null checks.
            const json::object fact = f ? *f : json::object();
            m_idClient = jr::intOpt(jr::member(fact, "id_client"));
            m_numeClient = jr::text(fact, "client_denumire");
            m_stare = Cantina::stareFactura(fact);
            m_numar = Cantina::numarFactura(fact);
            m_nota = Cantina::notaFactura(fact);
            // An invoice stored without a series keeps the first active one, chosen above.
            if (const QString serie = jr::text(fact, "serie"); !serie.isEmpty())
                m_serie = serie;
            m_dataFactura = jr::text(fact, "data_factura");
            m_dataScadenta = jr::text(fact, "data_scadenta");
            m_observatii->setPlainText(jr::text(fact, "observatii"));
            const json::array *linii = jr::arrayAt(*r->value, "linii");
            // Declared as a named local because `ls` refers to it when the reply has no lines; a
            // temporary would not be certain to live long enough.
            const json::array gol;
            const json::array &ls = linii ? *linii : gol;
            // The selector shows the first line's rate; each line keeps its own.
            if (!ls.empty() && ls.front().is_object()) {
                // With lines at 11 and 21 the selector shows 11. If the first line has no readable
                // rate, the one from the settings stays.
                if (auto c = Cantina::sumaServer(ls.front().as_object(), "cota_tva"))
                    m_linii.setCotaImplicita(*c);
            }
            m_linii.incarca(ls);
        }
    }
    if (ok)
        m_linii.asiguraUna();
    else
        m_message->showError(failure);
    m_loading = false;
    m_loadingView->hide();
    m_form->show();
    // An empty date shows "Alege data"; an unreadable stored one is kept as sent.
    for (auto [field, text] : {std::pair{m_data, m_dataFactura}, std::pair{m_scadenta, m_dataScadenta}}) {
        // Setting or clearing the field can fire dateChanged, whose handler writes to the same
        // member. The text is kept aside and put back below, so merely showing a date does not
        // alter it or count as an edit. The pairs hold copies of both texts, so handling the first
        // field cannot disturb the second.
        const QString keep = text;
        if (const QDate d = Cantina::dataDin(keep); d.isValid())
            field->setDate(d);
        else
            field->clearDate();
        if (field == m_data)
            m_dataFactura = keep;
        else
            m_dataScadenta = keep;
    }
    // Runs after the state, client, series and dates are known, since it copies them into the
    // widgets and applies the lock.
    refreshState();
    rebuildLines();
    // Taken last, once the lines and dates have settled, so that what loading itself filled in
    // does not count as a change. After a failed load there is no snapshot.
    if (ok)
        m_incarcat = corp(QString());
}

// Refills the series and rate selectors from the members. It reads m_serie and the current rate
// but changes neither, so it can run again at any time after loading.
void CantinaFacturaFormScreen::refreshSerii()
{
    m_serii->clear();
    // A numbered invoice shows its own number, not the series' next one.
    if (blocat() && !m_numar.isEmpty())
        m_serii->addItem(m_numar, m_serie);
    else
        for (const Cantina::IntrareSerie &e : Cantina::intrariSerii(m_seriiList, m_serie))
            m_serii->addItem(e.eticheta, e.serie);
    // A series that is not among the entries gives -1, and the box then shows its "—" placeholder.
    m_serii->setCurrentIndex(m_serii->findData(m_serie));

    m_cota->clear();
    for (double c : cote())
        m_cota->addItem(rateLabel(c), c);
    // A rate outside the five (a free-text setting, a stored line) shows as itself.
    int i = m_cota->findData(m_linii.cota());
    // A rate of 19, for example, is not found among 21, 11, 9, 5 and 0, so it is appended as the
    // sixth entry and selected at index 5. Without this the selector would show no rate while the
    // lines still carried one.
    if (i < 0) {
        m_cota->addItem(rateLabel(m_linii.cota()), m_linii.cota());
        i = m_cota->count() - 1;
    }
    m_cota->setCurrentIndex(i);
}

// Applies the loaded state to the widgets above and below the lines. The line cards read the lock
// themselves when they are built, so a change of state needs rebuildLines as well.
void CantinaFacturaFormScreen::refreshState()
{
    const bool locked = blocat();
    m_banner->setText(m_nota);
    m_banner->setVisible(locked && !m_nota.isEmpty());
    // Offered for a stored invoice whose state is exactly "emisa"; drafts have no XML button.
    m_xml->setVisible(bool(m_id) && m_stare == QLatin1String("emisa"));
    m_client->setText(m_numeClient.isEmpty() ? QStringLiteral("Alege client") : m_numeClient);
    refreshSerii();
    for (QWidget *w : std::initializer_list<QWidget *>{m_client, m_data, m_scadenta, m_serii, m_cota})
        w->setEnabled(!locked);
    // Read-only and not disabled, so the notes of a locked invoice can still be selected, copied
    // and scrolled.
    m_observatii->setReadOnly(locked);
    m_adauga->setVisible(!locked);
    m_ciorna->setVisible(!locked);
    m_emite->setVisible(!locked);
}

void CantinaFacturaFormScreen::rebuildLines()
{
    while (QLayoutItem *it = m_linesBox->takeAt(0)) {
        delete it->widget();
        delete it;
    }
    // The labels were destroyed along with their cards, so these pointers must go before
    // refreshTotals runs again.
    m_lineTexts.clear();
    const bool locked = blocat();
    for (int i = 0; i < m_linii.count(); ++i) {
        const Cantina::Linie &ln = m_linii.linii().at(i);
        auto *card = new QFrame;
        card->setObjectName(QStringLiteral("cantinaLinie%1").arg(i));
        AppTheme::setRole(card, "card");
        auto *v = Layouts::vbox(card, {12, 10, 12, 10}, 6);
        // Makes one field of line i, named by its prefix and the index, which is how the focus
        // code finds it later. A field is read-only when the invoice is locked or when its value
        // comes from a linked product; the second case also gets a grey background.
        auto edit = [&](const char *name, const QString &placeholder, const QString &value, bool linked) {
            auto *e = new QLineEdit(value);
            e->setObjectName(QString::fromLatin1(name) + QString::number(i));
            e->setPlaceholderText(placeholder);
            e->setAccessibleName(placeholder);
            e->setReadOnly(locked || linked);
            if (linked)
                e->setStyleSheet(AppTheme::css(QStringLiteral("QLineEdit { background: {surfaceGrey}; }")));
            return e;
        };
        // A line with a product id takes its name, unit and price from that product, so those
        // three are fixed. The quantity stays editable.
        const bool linked = bool(ln.idProdus);
        auto *r1 = new QHBoxLayout;
        QLineEdit *den = edit("cantinaLinieDenumire", QStringLiteral("Denumire"), ln.denumire, linked);
        r1->addWidget(den, 1);
        if (!locked) {
            if (linked) {
                QToolButton *det = iconButton(QStringLiteral("cantinaLinieDetaseaza%1").arg(i), QStringLiteral("cantinaLinkOff"),
                                              AppTheme::grey, QStringLiteral("Detașează produsul (editare manuală)"));
                connect(det, &QToolButton::clicked, this, [this, i] {
                    // Only the link is dropped: name, unit and price keep their values and become
                    // editable when the cards are rebuilt.
                    m_linii.linie(i).idProdus.reset();
                    rebuildLines();
                });
                r1->addWidget(det);
            }
            QToolButton *alege = iconButton(QStringLiteral("cantinaLinieAlege%1").arg(i), QStringLiteral("cantinaList"),
                                            AppTheme::primary, QStringLiteral("Alege din produse"));
            connect(alege, &QToolButton::clicked, this, [this, i] { alegeProdus(i); });
            r1->addWidget(alege);
            QToolButton *del = iconButton(QStringLiteral("cantinaLinieSterge%1").arg(i), QStringLiteral("cantinaDelete"),
                                          AppTheme::error, QStringLiteral("Șterge linia"));
            connect(del, &QToolButton::clicked, this, [this, i] {
                m_linii.sterge(i);
                rebuildLines();
            });
            r1->addWidget(del);
        }
        v->addLayout(r1);
        auto *r2 = new QHBoxLayout;
        QLineEdit *cant = edit("cantinaLinieCantitate", QStringLiteral("Cant."), ln.cantitate, false);
        QLineEdit *um = edit("cantinaLinieUm", QStringLiteral("UM"), ln.um, linked);
        QLineEdit *pret = edit("cantinaLiniePret", QStringLiteral("Preț"), ln.pret, linked);
        // A hint for on-screen keyboards that does not restrict typing; text that is not a number
        // is caught by refuz() when saving.
        for (QLineEdit *e : {cant, pret})
            e->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        r2->addWidget(cant, 1);
        r2->addWidget(um, 1);
        r2->addWidget(pret, 1);
        v->addLayout(r2);
        QLabel *text = plainLabel(ln.text(), QString(), QStringLiteral("cantinaLinieText%1").arg(i));
        text->setAlignment(Qt::AlignRight);
        AppTheme::setRole(text, "hintText");
        v->addWidget(text);
        // Appended in line order, so refreshTotals can match label i with line i.
        m_lineTexts.append(text);
        // Every keystroke reaches the line, its text and the totals.
        connect(den, &QLineEdit::textEdited, this, [this, i](const QString &t) { m_linii.linie(i).denumire = t; });
        connect(um, &QLineEdit::textEdited, this, [this, i](const QString &t) { m_linii.linie(i).um = t; });
        connect(cant, &QLineEdit::textEdited, this, [this, i](const QString &t) {
            m_linii.linie(i).cantitate = t;
            refreshTotals();
        });
        connect(pret, &QLineEdit::textEdited, this, [this, i](const QString &t) {
            m_linii.linie(i).pret = t;
            refreshTotals();
        });
        m_linesBox->addWidget(card);
    }
    // The new total labels would otherwise still show the sums from before a line was added,
    // removed or replaced.
    refreshTotals();
}

// Updates texts in place without rebuilding the cards, so the field being typed in keeps its focus
// and cursor. The sums come from m_linii, not from the displayed texts.
void CantinaFacturaFormScreen::refreshTotals()
{
    // Bounded by both counts, since the labels and the lines can differ in number between a change
    // to m_linii and the next rebuild.
    for (int i = 0; i < m_lineTexts.size() && i < m_linii.count(); ++i)
        m_lineTexts.at(i)->setText(m_linii.linii().at(i).text());
    const Cantina::Totaluri t = m_linii.totaluri();
    const QString ron = QStringLiteral(" RON");
    m_totalFara->setText(Cantina::textBani(t.faraTva) + ron);
    m_totalTva->setText(Cantina::textBani(t.tva) + ron);
    m_total->setText(Cantina::textBani(t.total()) + ron);
}

// Lets the user pick the payer. The picker stays open across a wait, during which this screen may
// be destroyed, so `self` is tested before a member is used. Closing it without a choice leaves
// the earlier client in place.
QCoro::Task<> CantinaFacturaFormScreen::alegeClient()
{
    QPointer<CantinaFacturaFormScreen> self(this);
    auto picking = CantinaClientPicker::alege(m_ctx, this);
    const std::optional<json::object> c = co_await std::move(picking);
    if (!self || !c)
        co_return;
    m_idClient = jr::intOpt(jr::member(*c, "id_client"));
    m_numeClient = CantinaClientPicker::nume(*c);
    m_client->setText(m_numeClient.isEmpty() ? QStringLiteral("Alege client") : m_numeClient);
    m_client->setFocus();
}

QCoro::Task<> CantinaFacturaFormScreen::alegeProdus(int linie)
{
    QPointer<CantinaFacturaFormScreen> self(this);
    auto picking = CantinaProdusPicker::alege(m_ctx, this);
    const std::optional<json::object> p = co_await std::move(picking);
    // The index was taken before the picker opened, so it is checked against the lines as they are
    // now.
    if (!self || !p || linie >= m_linii.count())
        co_return;
    m_linii.linie(linie).alegeProdus(*p);
    // Picking a product changes which fields are read-only, not just their values, so the cards
    // are built again.
    rebuildLines();
    // The quantity is the field a linked line leaves open, so the typing continues there. The
    // lookup comes after the rebuild, which replaced the old field.
    if (auto *f = m_form->findChild<QLineEdit *>(QStringLiteral("cantinaLinieCantitate%1").arg(linie)))
        f->setFocus();
}

// Checks the form, asks before issuing, then sends it. The checks run from cheapest to most
// intrusive, so the question appears only for an invoice that could be sent. The state is taken by
// value because the coroutine reads it after the caller's temporary string may be gone.
QCoro::Task<> CantinaFacturaFormScreen::salveaza(QString stare)
{
    // Nothing is sent during another save, before loading has ended or for a locked invoice, even
    // if a click still arrives.
    if (m_saving || m_loading || blocat())
        co_return;
    if (!m_idClient) {
        m_message->showWarning(QStringLiteral("Selectează un client."));
        co_return;
    }
    if (m_serie.isEmpty()) {
        m_message->showWarning(QStringLiteral("Selectează o serie de facturare (Setări furnizor)."));
        co_return;
    }
    // A quantity or price that is not a number would reach the invoice as
    // typed: refused here, the form kept.
    if (const std::optional<QString> refuz = m_linii.refuz()) {
        m_message->showWarning(*refuz);
        co_return;
    }
    if (stare == QLatin1String("emisa")) {
        QPointer<CantinaFacturaFormScreen> self(this);
        const bool da = Dialogs::confirm(this, QStringLiteral("Emite factura?"), Cantina::intrebareEmitere(m_seriiList, m_serie),
                                         QStringLiteral("Emite"), QStringLiteral("Anulează"));
        // The answer comes after a dialog that may have outlasted the screen, hence the test of
        // `self` along with it.
        if (!self || !da)
            co_return;
    }
    // Blocks a second save while this one is under way. The flag and the buttons are restored
    // after a failure alone; after a success the screen is leaving, and they stay blocked so that
    // the invoice is not sent twice.
    m_saving = true;
    m_ciorna->setEnabled(false);
    m_emite->setEnabled(false);
    // Built once and copied into the call, so edits made while the request runs do not change what
    // is sent.
    const json::object body = corp(stare);
    auto request = Cantina::request(this, nullptr,
                                    [&api = m_ctx.api(), body] { return Cantina::Api(api).facturaSave(body); });
    const auto r = co_await std::move(request);
    if (!r)
        co_return;
    if (r->ok()) {
        const QString mesaj = Cantina::mesajSalvata(*r->value);
        m_message->showSuccess(mesaj);
        // Set before popWith, so that hasUnsavedChanges already answers false while the screen is
        // being left.
        m_salvat = true;
        // The list shows the message and reloads.
        Router::instance()->popWith(mesaj);
        co_return;
    }
    // The form keeps what was typed, so the user can correct it and try again.
    m_message->showError(r->failure);
    m_saving = false;
    m_ciorna->setEnabled(true);
    m_emite->setEnabled(true);
}

// Fetches the invoice and the settings again and prints what the server holds. Edits not yet saved
// in the form therefore do not appear in the PDF.
QCoro::Task<> CantinaFacturaFormScreen::exportPdf()
{
    if (!m_id)
        co_return;
    const qint64 id = *m_id;
    const std::optional<UserSession> session = m_ctx.auth().session();
    // Without a session the name is left empty and the PDF is still made.
    const QString nume = session ? session->numePrenume : QString();
    // The callback given to the saving step may run after the screen and its bar are gone, so it
    // holds a guarded pointer and tests it.
    QPointer<MessageBar> bar(m_message);
    auto request = Cantina::request(this, nullptr, [&api = m_ctx.api(), id, nume, bar]() -> QCoro::Task<Cantina::Salvat> {
        auto get = Cantina::Api(api).facturaGet(id);
        const json::object fact = co_await std::move(get);
        auto set = Cantina::Api(api).setari();
        const json::object setari = co_await std::move(set);
        const json::object *f = jr::objectAt(fact, "factura");
        const json::array *l = jr::arrayAt(fact, "linii");
        const json::object factura = f ? *f : json::object();
        const QByteArray bytes = CantinaFacturaPdf::genereaza(factura, nume, l ? *l : json::array(), setari);
        auto saving = Cantina::salveazaSiDeschide(bytes, Cantina::numeFactura(factura), Cantina::Tipar::Factura,
                                                  QPointer<QObject>(bar.data()), [bar](const QString &path) {
                                                      if (bar)
                                                          bar->showSuccess(QStringLiteral("PDF salvat: ") + path, 6000);
                                                  });
        const Cantina::Salvat s = co_await std::move(saving);
        co_return s;
    });
    const auto r = co_await std::move(request);
    if (!r)
        co_return;
    // Either the export failed and the reason is shown, or the file was written but not opened and
    // the folder is named so the user can find it. A file that did open needs no further message
    // here.
    if (!r->ok())
        m_message->showError(r->failure);
    else if (!r->value->deschis)
        m_message->show(MessageBar::Level::Muted, QStringLiteral("Salvat în ") + r->value->folder);
}

// Downloads the e-Factura of a stored invoice and writes it where the user chooses. A failed
// request is reported by requestShown itself, so an empty result just ends the work here.
QCoro::Task<> CantinaFacturaFormScreen::descarcaXml()
{
    if (!m_id)
        co_return;
    const qint64 id = *m_id;
    auto request = Cantina::requestShown(this, nullptr, m_message,
                                         [&api = m_ctx.api(), id] { return Cantina::Api(api).facturaXml(id); });
    const auto r = co_await std::move(request);
    if (!r)
        co_return;
    // The XML travels as base64 text inside the JSON reply. It is kept as raw bytes and never
    // turned into a QString, so its own encoding reaches the file unchanged.
    const QByteArray xml = QByteArray::fromBase64(jr::text(*r, "xml_base64").toLatin1());
    const QString folder = Cantina::folderSalvare();
    const QString suggested = QDir(folder).filePath(Cantina::numeXmlSugerat(*r));
    const std::optional<QString> chosen = Dialogs::saveAs(this, QStringLiteral("Salvează e-Factura XML"), suggested,
                                                          QStringLiteral("e-Factura XML (*.xml)"));
    // No path means the user cancelled, so nothing is written and no message appears.
    if (!chosen)
        co_return;
    const QString path = Cantina::cuExtensieXml(*chosen);
    QString reason;
    // The XML names the payer (a CNP for a person): written for the user only.
    if (!PrivateFiles::writeFile(path, xml, &reason)) {
        m_message->showError(QStringLiteral("Fișierul nu a putut fi scris: ") + reason);
        co_return;
    }
    // Gets the path actually written, which cuExtensieXml may have made different from the chosen
    // one.
    Cantina::anuntaSalvat(this, m_message, QStringLiteral("e-Factura"), path);
}
