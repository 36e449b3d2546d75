// See atestat_profesional_screen.h. Loads go through one request counter
// (the newest list wins) and a refused list is reported, not shown as an
// empty register; a failed read of the common data opens no dialog, since
// saving it empty (or applying it) would blank every certificate.
#include "modules/certificate/screens/atestat_profesional_screen.h"

#include "core/debounce_timer.h"
#include "core/net/api_service.h"
#include "core/net/server_text.h"
#include "core/prefs.h"
#include "core/session/an_scolar_notifier.h"
#include "core/session/app_context.h"
#include "core/text/cnp_validator.h"
#include "documents/overprint/overprint.h"
#include "modules/certificate/screens/cert_competente_hub_screen.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/router.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/velatro_app_bar.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kTitluComune = QStringLiteral("Date comune (șablon)");

qint64 idIntreg(const json::object &row)
{
    bool ok = false;
    const qint64 n = jr::text(row, "id").trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

QString numeComplet(const json::object &row) { return jr::text(row, "nume") + u' ' + jr::text(row, "prenume"); }

QColor culoareProfesional()
{
    for (const Overprint::CertCategorie &c : Overprint::categorii())
        if (QLatin1String(c.id) == QLatin1String("profesional"))
            return QColor::fromRgba(c.culoare);
    return AppTheme::purple;
}

void put(json::object &o, const QString &key, const QString &value)
{
    const QByteArray k = key.toUtf8();
    o[json::string_view(k.constData(), size_t(k.size()))] = jr::toJson(value);
}

QLineEdit *input(QVBoxLayout *form, const QString &label, const QString &value, const QString &name)
{
    form->addWidget(plainLabel(label, AppTheme::css(QStringLiteral("color: {textBody}; font-size: 10pt;"))));
    auto *e = new QLineEdit(value);
    e->setObjectName(name);
    e->setAccessibleName(label);
    form->addWidget(e);
    return e;
}

// A scrolling dialog: a title row, the widgets on top, then the form.
QDialog *formDialog(QWidget *parent, const QString &name, const QString &windowTitle, QWidget *titlu,
                    const QList<QWidget *> &top, QVBoxLayout *&form)
{
    auto *d = new QDialog(parent);
    d->setObjectName(name);
    d->setWindowTitle(windowTitle);
    Dialogs::style(d, 480);
    d->setAttribute(Qt::WA_DeleteOnClose, false);
    auto *l = new QVBoxLayout(d);
    l->addWidget(titlu);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *inner = new QWidget;
    form = new QVBoxLayout(inner);
    form->setContentsMargins(0, 0, 8, 0);
    for (QWidget *w : top)
        form->addWidget(w);
    scroll->setWidget(inner);
    l->addWidget(scroll, 1);
    d->resize(480, 600);
    return d;
}

// A white icon on a disc of the colour (the filled action of a card).
QIcon discIcon(const QString &name, const QColor &color, int size)
{
    QPixmap pm(size * 2, size * 2);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(QRectF(0, 0, size * 2, size * 2));
    const int inner = size * 2 * 6 / 10;
    p.drawPixmap((size * 2 - inner) / 2, (size * 2 - inner) / 2, Icons::pixmap(name, Qt::white, inner));
    p.end();
    pm.setDevicePixelRatio(2);
    return QIcon(pm);
}

QString filledButtonCss(const QColor &c)
{
    return QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 6px; padding: 6px 14px; "
                          "font-weight: bold; } QPushButton:focus { border: 2px solid %2; }")
        .arg(c.name(), c.darker(140).name());
}

} // namespace

// --- the add dialog ---

AtestatAdaugaDialog::AtestatAdaugaDialog(AtestatProfesionalScreen *screen, QString sesiune)
    : QDialog(screen)
    , m_screen(screen)
    , m_sesiune(std::move(sesiune))
    , m_timer(std::make_unique<DebounceTimer>(350))
{
    setObjectName(QStringLiteral("atsAdaugaDialog"));
    const QString titlu = QStringLiteral("Adaugă elev — sesiunea „") + m_sesiune + u'"';
    setWindowTitle(titlu);
    Dialogs::style(this, 500);
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto *l = new QVBoxLayout(this);
    l->addWidget(Dialogs::title(QStringLiteral("certPersonAdd"), AppTheme::success, titlu));
    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("atsCautaElev"));
    m_search->setPlaceholderText(QStringLiteral("Nume sau CNP…"));
    m_search->addAction(Icons::icon(QStringLiteral("search"), AppTheme::grey, 18), QLineEdit::LeadingPosition);
    connect(m_search, &QLineEdit::textChanged, this, [this] { cautaDebounced(); });
    // Enter searches at once and stays in the box (it would otherwise close the dialog).
    m_search->installEventFilter(this);
    l->addWidget(m_search);
    m_spinner = new Spinner(22);
    l->addWidget(m_spinner, 0, Qt::AlignHCenter);
    m_hint = plainLabel(QStringLiteral("Scrie cel puțin 2 litere — căutarea pornește singură."),
                        AppTheme::css(QStringLiteral("color: {grey};")), QStringLiteral("atsCautaIndemn"));
    m_hint->setAlignment(Qt::AlignCenter);
    l->addWidget(m_hint);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *inner = new QWidget;
    m_list = new QVBoxLayout(inner);
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->addStretch();
    scroll->setWidget(inner);
    l->addWidget(scroll, 1);
    auto *buttons = new QDialogButtonBox;
    QPushButton *close = buttons->addButton(QStringLiteral("Închide"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("atsAdaugaInchide"));
    // Enter belongs to the search box; the only button closes.
    close->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    l->addWidget(buttons);
    connect(this, &QDialog::finished, this, [this] { m_timer->cancel(); });
    resize(500, 420);
    m_search->setFocus();
    redraw();
}

AtestatAdaugaDialog::~AtestatAdaugaDialog() = default;

bool AtestatAdaugaDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_search && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cauta();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void AtestatAdaugaDialog::cautaDebounced()
{
    m_timer->start([this] { cauta(); });
}

QCoro::Task<void> AtestatAdaugaDialog::cauta()
{
    m_timer->cancel();
    const QString q = m_search->text().trimmed();
    if (q.size() < 2) {
        // An answer still on its way belongs to a longer text: it must not fill the list.
        m_searches.invalidate();
        m_results.clear();
        m_searching = false;
        redraw();
        co_return;
    }
    m_searching = true;
    redraw();
    ApiService *api = &AppContext::instance()->api();
    auto request = LatestRequest::guard(this, &m_searches, [api, q] { return api->atestatCautaElev(q); });
    const auto r = co_await std::move(request);
    if (!r)
        co_return;
    if (r->ok())
        m_results = jr::objects(*r->value);
    else
        m_screen->bar()->showError(ServerText::capped(r->failure));
    m_searching = false;
    redraw();
}

QCoro::Task<void> AtestatAdaugaDialog::adauga(json::object elev)
{
    const QString numeMesaj = jr::textOpt(elev, "nume_complet").value_or(QStringLiteral("Elevul"));
    const QString cnp = jr::text(elev, "cnp");
    const qint64 an = m_screen->idAn();
    const QString ses = m_sesiune;
    ApiService *api = &AppContext::instance()->api();
    // 0 added, 1 already on the list.
    auto call = [api, cnp, an, ses]() -> QCoro::Task<int> {
        try {
            auto add = api->atestatAdauga(cnp, an, ses);
            co_await std::move(add);
        } catch (const ApiAdaugaExista &) {
            co_return 1;
        }
        co_return 0;
    };
    auto request = LatestRequest::guard(this, nullptr, call, LatestRequest::Texts::Stripped);
    const auto r = co_await std::move(request);
    if (!r)
        co_return;
    MessageBar *bar = m_screen->bar();
    if (!r->ok()) {
        bar->showError(QStringLiteral("Nu am putut adăuga ") + numeMesaj + QStringLiteral(": ") + ServerText::capped(r->failure));
        co_return;
    }
    if (*r->value == 0) {
        ++m_added;
        bar->showSuccess(QStringLiteral("Adăugat: ") + numeMesaj);
    } else {
        bar->showWarning(numeMesaj + QStringLiteral(" este deja pe lista atestatelor pentru acest an."));
    }
    m_results.removeIf([&](const json::object &e) { return jr::text(e, "cnp") == cnp; });
    redraw();
}

void AtestatAdaugaDialog::redraw()
{
    m_spinner->setVisible(m_searching);
    m_hint->setVisible(m_results.isEmpty());
    while (m_list->count() > 1) {
        QLayoutItem *it = m_list->takeAt(0);
        if (QWidget *w = it->widget())
            w->deleteLater();
        delete it;
    }
    int i = 0;
    for (const json::object &e : m_results) {
        auto *c = new QFrame;
        c->setObjectName(QStringLiteral("atsRezultat"));
        c->setStyleSheet(AppTheme::css(QStringLiteral("QFrame#atsRezultat { background: {white}; border: 1px solid {divider}; "
                                                      "border-radius: 8px; }")));
        auto *row = new QHBoxLayout(c);
        auto *t = new QVBoxLayout;
        t->setSpacing(0);
        t->addWidget(plainLabel(jr::text(e, "nume_complet"), QStringLiteral("font-weight: 600;"), QStringLiteral("atsRezultatNume")));
        t->addWidget(plainLabel(QStringLiteral("CNP ") + jr::text(e, "cnp"), AppTheme::css(QStringLiteral("color: {textBody}; font-size: 9pt;"))));
        row->addLayout(t, 1);
        auto *add = new QPushButton(Icons::icon(QStringLiteral("certPlus"), Qt::white, 16), QStringLiteral("Adaugă"));
        add->setObjectName(QStringLiteral("atsAdauga"));
        add->setProperty("role", QStringLiteral("success"));
        add->setAutoDefault(false);
        connect(add, &QPushButton::clicked, this, [this, e] { adauga(e); });
        row->addWidget(add);
        m_list->insertWidget(i++, c);
    }
}

// --- the register ---

AtestatProfesionalScreen::AtestatProfesionalScreen(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("atestatProfesionalScreen"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, AppTheme::background);
    setPalette(pal);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto *appBar = new VelatroAppBar(*AppContext::instance(), QStringLiteral("Atestate competențe profesionale"));
    auto *tpl = new QToolButton;
    tpl->setObjectName(QStringLiteral("atsDateComune"));
    tpl->setIcon(Icons::icon(QStringLiteral("dipTune"), Qt::white));
    tpl->setToolTip(kTitluComune);
    tpl->setAccessibleName(kTitluComune);
    connect(tpl, &QToolButton::clicked, this, [this] { _editTemplate(); });
    appBar->addAction(tpl);
    auto *reload = new QToolButton;
    reload->setObjectName(QStringLiteral("atsReincarca"));
    reload->setIcon(Icons::icon(QStringLiteral("dipRefresh"), Qt::white));
    reload->setToolTip(QStringLiteral("Reîncarcă"));
    reload->setAccessibleName(QStringLiteral("Reîncarcă"));
    reload->setShortcut(QKeySequence(Qt::Key_F5));
    connect(reload, &QToolButton::clicked, this, [this] { _load(); });
    appBar->addAction(reload);
    root->addWidget(appBar);
    m_bar = new MessageBar;
    m_bar->setObjectName(QStringLiteral("atsBar"));
    root->addWidget(m_bar);

    auto *top = new QWidget;
    auto *tl = new QVBoxLayout(top);
    tl->setContentsMargins(14, 10, 14, 8);
    tl->setSpacing(8);
    auto *hdr = new QHBoxLayout;
    m_header = plainLabel(QString(), QStringLiteral("font-weight: bold; font-size: 12pt;"), QStringLiteral("atsHeader"));
    hdr->addWidget(m_header, 1);
    auto *sl = new QVBoxLayout;
    sl->setSpacing(0);
    sl->addWidget(plainLabel(QStringLiteral("Sesiunea"), AppTheme::css(QStringLiteral("color: {grey}; font-size: 9pt;"))));
    m_sesiune = new QLineEdit;
    m_sesiune->setObjectName(QStringLiteral("atsSesiune"));
    m_sesiune->setPlaceholderText(QStringLiteral("ex: iunie 2026"));
    m_sesiune->setAccessibleName(QStringLiteral("Sesiunea"));
    m_sesiune->setFixedWidth(170);
    sl->addWidget(m_sesiune);
    hdr->addLayout(sl);
    auto *add = new QPushButton(Icons::icon(QStringLiteral("certPersonAdd"), Qt::white, 18), QStringLiteral("Adaugă elev"));
    add->setObjectName(QStringLiteral("atsAdaugaElev"));
    add->setProperty("role", QStringLiteral("success"));
    connect(add, &QPushButton::clicked, this, [this] { _adaugaElev(); });
    hdr->addWidget(add, 0, Qt::AlignBottom);
    tl->addLayout(hdr);

    auto *filters = new QHBoxLayout;
    m_searchBox = new QLineEdit;
    m_searchBox->setObjectName(QStringLiteral("atsCauta"));
    m_searchBox->setPlaceholderText(QStringLiteral("Caută nume / CNP…"));
    m_searchBox->addAction(Icons::icon(QStringLiteral("search"), AppTheme::grey, 18), QLineEdit::LeadingPosition);
    m_searchBox->setClearButtonEnabled(true);
    connect(m_searchBox, &QLineEdit::textChanged, this, [this](const QString &t) {
        m_search = t;
        refreshList();
    });
    filters->addWidget(m_searchBox, 1);
    m_sesiuniBox = new QWidget;
    auto *sb = new QHBoxLayout(m_sesiuniBox);
    sb->setContentsMargins(0, 0, 0, 0);
    auto *cal = new QLabel;
    cal->setPixmap(Icons::pixmap(QStringLiteral("calendar"), AppTheme::grey, 18));
    sb->addWidget(cal);
    m_sesiuni = new QComboBox;
    m_sesiuni->setObjectName(QStringLiteral("atsSesiuni"));
    m_sesiuni->setMinimumWidth(160);
    connect(m_sesiuni, &QComboBox::activated, this, [this](int i) {
        setSessionFilter(i <= 0 ? std::nullopt : std::optional<QString>(m_sesiuni->itemText(i)));
    });
    sb->addWidget(m_sesiuni);
    filters->addWidget(m_sesiuniBox);
    m_majuscule = new QPushButton(Icons::icon(QStringLiteral("certTextFields"), AppTheme::indigo, 16),
                                  QStringLiteral("MAJUSCULE la tipărire"));
    m_majuscule->setObjectName(QStringLiteral("atsMajuscule"));
    m_majuscule->setCheckable(true);
    m_majuscule->setStyleSheet(AppTheme::css(QStringLiteral(
        "QPushButton { border: 1px solid {border}; border-radius: 14px; padding: 4px 12px; background: {white}; color: {indigo}; }"
        "QPushButton:checked { background: {indigo}; color: white; border-color: {indigo}; }"
        "QPushButton:focus { border: 2px solid {primaryLight}; }")));
    connect(m_majuscule, &QPushButton::toggled, this, [this](bool on) {
        m_majuscule->setIcon(Icons::icon(QStringLiteral("certTextFields"), on ? Qt::white : AppTheme::indigo, 16));
    });
    connect(m_majuscule, &QPushButton::clicked, this, [this](bool on) {
        m_upper = on;
        DiplomePrefs::setMajuscule(on);
    });
    filters->addWidget(m_majuscule);
    tl->addLayout(filters);
    root->addWidget(top);
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(AppTheme::css(QStringLiteral("color: {divider};")));
    root->addWidget(line);

    m_body = new QStackedWidget;
    auto *busy = new QWidget;
    auto *bl = new QVBoxLayout(busy);
    bl->addStretch();
    bl->addWidget(new Spinner(32), 0, Qt::AlignHCenter);
    bl->addStretch();
    m_body->addWidget(busy);
    m_errorLabel = plainLabel(QString(), AppTheme::css(QStringLiteral("color: {darkRed}; font-size: 11pt;")),
                              QStringLiteral("atsEroare"));
    m_errorLabel->setAlignment(Qt::AlignCenter);
    m_errorLabel->setWordWrap(true);
    m_body->addWidget(m_errorLabel);
    m_empty = plainLabel(QStringLiteral("Niciun atestat. Completează „Sesiunea\", apoi „Adaugă elev\" din baza proprie."),
                         AppTheme::css(QStringLiteral("color: {grey}; font-size: 11pt;")), QStringLiteral("atsGol"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    m_body->addWidget(m_empty);
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("atsLista"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_cards = new QWidget;
    m_cards->setObjectName(QStringLiteral("atsCarduri"));
    m_cardsLayout = new QVBoxLayout(m_cards);
    m_cardsLayout->setContentsMargins(12, 6, 12, 12);
    m_cardsLayout->setSpacing(6);
    m_cardsLayout->addStretch();
    scroll->setWidget(m_cards);
    m_body->addWidget(scroll);
    root->addWidget(m_body, 1);

    connect(&AppContext::instance()->anScolar(), &AnScolarNotifier::stateChanged, this, [this] { refresh(); });
    m_upper = DiplomePrefs::getMajuscule();
    m_majuscule->setChecked(m_upper);
    refresh();
    _load();
}

qint64 AtestatProfesionalScreen::idAn() const { return AppContext::instance()->anScolar().state().idSelectat; }

bool AtestatProfesionalScreen::_cnpValid(const QString &cnp) { return cnp.size() == 13 && CnpValidator::esteValid(cnp); }

QString AtestatProfesionalScreen::subtitlu(const json::object &row)
{
    const QString sep = QStringLiteral("  ·  ");
    QString s = jr::text(row, "cnp");
    const QString ses = jr::text(row, "sesiunea");
    if (!ses.isEmpty())
        s += sep + ses;
    const QString spec = jr::text(row, "specializare");
    if (!spec.isEmpty())
        s += sep + spec;
    const QString serie = jr::text(row, "serie_atestat");
    const QString numar = jr::text(row, "numar_atestat");
    if (!serie.isEmpty() || !numar.isEmpty())
        s += sep + serie + u' ' + numar;
    return s;
}

QString AtestatProfesionalScreen::applyLabel(const std::optional<QString> &filter)
{
    if (filter && !filter->isEmpty())
        return QStringLiteral("Salvează + aplică (sesiunea ") + *filter + u')';
    return QStringLiteral("Salvează + aplică la toți");
}

const QList<QPair<QString, QString>> &AtestatProfesionalScreen::campuriImplicite()
{
    static const QList<QPair<QString, QString>> c = {
        {QStringLiteral("scoala"), QStringLiteral("Unitatea (absolvent al …)")},
        {QStringLiteral("localitate_studii"), QStringLiteral("Din localitatea (studii)")},
        {QStringLiteral("judet_studii"), QStringLiteral("Județul (studii)")},
        {QStringLiteral("cif"), QStringLiteral("CIF unitate (căsuțe)")},
        {QStringLiteral("filiera"), QStringLiteral("Filiera")},
        {QStringLiteral("profil"), QStringLiteral("Profilul")},
        {QStringLiteral("specializare"), QStringLiteral("Specializarea / Calificarea")},
        {QStringLiteral("unitate_emitenta"), QStringLiteral("Eliberat de (unitatea emitentă)")},
        {QStringLiteral("sesiunea"), QStringLiteral("Sesiunea (ex: iunie 2026)")},
        {QStringLiteral("an_examen"), QStringLiteral("Anul examenului (ex: 26)")},
        {QStringLiteral("loc_evaluare"), QStringLiteral("Organizat la (unitatea evaluării)")},
        {QStringLiteral("localitate_eval"), QStringLiteral("Din localitatea (evaluare)")},
        {QStringLiteral("judet_eval"), QStringLiteral("Județul (evaluare)")},
        {QStringLiteral("dobandind"), QStringLiteral("Dobândind (calificarea — comună tuturor)")},
        {QStringLiteral("presedinte_comisie"), QStringLiteral("Președintele comisiei")},
        {QStringLiteral("nume_secretar"), QStringLiteral("Secretar")},
        {QStringLiteral("nume_director"), QStringLiteral("Director")},
    };
    return c;
}

QList<int> AtestatProfesionalScreen::_filtrate() const
{
    const QString q = m_search.toLower();
    QList<int> out;
    for (int i = 0; i < m_rows.size(); ++i) {
        const json::object &r = m_rows[i];
        const QString hay = (jr::text(r, "nume_prenume") + u' ' + jr::text(r, "nume") + u' ' + jr::text(r, "prenume") + u' ' +
                             jr::text(r, "cnp"))
                                .toLower();
        if (q.isEmpty() || hay.contains(q))
            out << i;
    }
    return out;
}

void AtestatProfesionalScreen::refresh()
{
    m_header->setText(QStringLiteral("An școlar ") + AppContext::instance()->anScolar().state().labelSelectat() +
                      QStringLiteral(" • %1 atestate").arg(m_rows.size()));
    m_sesiuniBox->setVisible(!m_sessions.isEmpty());
    m_sesiuni->clear();
    m_sesiuni->addItem(QStringLiteral("Toate sesiunile"));
    m_sesiuni->addItems(m_sessions);
    m_sesiuni->setCurrentIndex(m_sessionFilter ? qMax(0, int(m_sessions.indexOf(*m_sessionFilter)) + 1) : 0);
    refreshList();
}

void AtestatProfesionalScreen::refreshList()
{
    if (m_loading) {
        m_body->setCurrentIndex(0);
        return;
    }
    if (m_error) {
        m_errorLabel->setText(ServerText::capped(*m_error));
        m_body->setCurrentIndex(1);
        return;
    }
    const QList<int> shown = _filtrate();
    while (m_cardsLayout->count() > 1) {
        QLayoutItem *it = m_cardsLayout->takeAt(0);
        if (QWidget *w = it->widget())
            w->deleteLater();
        delete it;
    }
    if (shown.isEmpty()) {
        m_body->setCurrentIndex(2);
        return;
    }
    int at = 0;
    for (int i : shown)
        m_cardsLayout->insertWidget(at++, card(i));
    m_body->setCurrentIndex(3);
}

QWidget *AtestatProfesionalScreen::card(int row)
{
    const json::object &r = m_rows[row];
    auto *c = new QFrame;
    c->setObjectName(QStringLiteral("atsCard"));
    c->setProperty("rand", row);
    c->setStyleSheet(AppTheme::css(QStringLiteral("QFrame#atsCard { background: {white}; border: 1px solid {divider}; "
                                                  "border-radius: 8px; }")));
    auto *l = new QHBoxLayout(c);
    l->setContentsMargins(14, 6, 10, 6);
    auto *icon = new QLabel;
    icon->setPixmap(Icons::pixmap(QStringLiteral("certEngineer"), culoareProfesional(), 26));
    l->addWidget(icon);
    auto *text = new QVBoxLayout;
    text->setSpacing(2);
    text->addWidget(plainLabel(numeComplet(r), QStringLiteral("font-weight: 600; font-size: 11pt;"), QStringLiteral("atsCardTitlu")));
    auto *sub = new QHBoxLayout;
    const bool valid = _cnpValid(jr::text(r, "cnp"));
    auto *mark = new QLabel;
    mark->setObjectName(valid ? QStringLiteral("atsCnpOk") : QStringLiteral("atsCnpRau"));
    mark->setPixmap(valid ? Icons::pixmap(QStringLiteral("check"), AppTheme::success, 14)
                          : Icons::pixmap(QStringLiteral("error"), AppTheme::error, 14));
    sub->addWidget(mark);
    QLabel *st = plainLabel(subtitlu(r),
                            AppTheme::css(valid ? QStringLiteral("color: {textBody}; font-size: 9pt;")
                                                : QStringLiteral("color: {error}; font-size: 9pt;")),
                            QStringLiteral("atsCardSubtitlu"));
    // A long line is cut on narrow windows rather than widening the page; the tooltip keeps it whole.
    st->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    st->setToolTip(st->text());
    sub->addWidget(st, 1);
    text->addLayout(sub);
    l->addLayout(text, 1);
    struct Act {
        const char *label, *icon, *name, *tip;
        QColor color;
        bool filled;
        std::function<void()> run;
    };
    const QList<Act> acts = {
        {"Tipărește", "printer", "atsTipareste", "Tipărește pe atestat (overprint, 2 fețe)", AppTheme::successDark, false,
         [this, row] { deschidePrint(row); }},
        {"Toate\ncâmpurile", "dipList", "atsToate", "Toate câmpurile de pe atestat (editabile)", AppTheme::blue, false,
         [this, row] { _editCampuri(row, false); }},
        {"Goluri", "dipChecklist", "atsGoluri", "Completează GOLURILE de pe atestat", AppTheme::warningDark, true,
         [this, row] { _editCampuri(row, true); }},
        {"Șterge", "close", "atsSterge", "Șterge", AppTheme::errorLight, false, [this, row] { _sterge(row); }},
    };
    for (const Act &a : acts) {
        auto *b = new QToolButton;
        b->setObjectName(QString::fromUtf8(a.name));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setText(QString::fromUtf8(a.label));
        b->setToolTip(QString::fromUtf8(a.tip));
        b->setAccessibleName(QString::fromUtf8(a.tip));
        b->setIcon(a.filled ? discIcon(QString::fromUtf8(a.icon), a.color, 22)
                            : Icons::icon(QString::fromUtf8(a.icon), a.color, 19));
        b->setIconSize(QSize(22, 22));
        b->setFixedWidth(62);
        b->setAutoRaise(true);
        b->setStyleSheet(QStringLiteral("QToolButton { color: %1; font-size: 8pt; font-weight: %2; border-radius: 8px; }"
                                        "QToolButton:hover, QToolButton:focus { background: %3; }")
                             .arg(a.color.name(), a.filled ? QStringLiteral("bold") : QStringLiteral("500"),
                                  AppTheme::surfaceMuted.name()));
        connect(b, &QToolButton::clicked, this, a.run);
        l->addWidget(b);
    }
    return c;
}

void AtestatProfesionalScreen::setSessionFilter(const std::optional<QString> &s)
{
    m_sessionFilter = s;
    _load();
}

QCoro::Task<void> AtestatProfesionalScreen::_load()
{
    m_loading = true;
    m_error.reset();
    refresh();
    const qint64 an = idAn();
    if (an < 1) {
        m_loading = false;
        m_error = QStringLiteral("Selectați un an școlar din meniul principal.");
        m_loads.invalidate();
        refresh();
        co_return;
    }
    ApiService *api = &AppContext::instance()->api();
    const std::optional<QString> ses = m_sessionFilter;
    auto request = LatestRequest::guard(this, &m_loads, [api, an, ses] { return api->atestatListaVerificata(an, ses); });
    const auto r = co_await std::move(request);
    if (!r)
        co_return;
    m_loading = false;
    if (!r->ok()) {
        m_error = r->failure;
        refresh();
        co_return;
    }
    const json::object &v = *r->value;
    m_rows.clear();
    if (const json::array *a = jr::arrayAt(v, "atestate"))
        m_rows = jr::objects(*a);
    m_sessions.clear();
    if (const json::array *a = jr::arrayAt(v, "sesiuni"))
        for (const json::value &s : *a)
            m_sessions << jr::text(&s);
    if (m_sessionFilter && !m_sessions.contains(*m_sessionFilter)) {
        // The session is gone: its rows would hide the others under "Toate sesiunile".
        m_sessionFilter.reset();
        refresh();
        auto again = _load();
        co_await std::move(again);
        co_return;
    }
    refresh();
}

AtestatAdaugaDialog *AtestatProfesionalScreen::_adaugaElev()
{
    if (idAn() < 1) {
        m_bar->showError(QStringLiteral("Selectați un an școlar."));
        return nullptr;
    }
    const QString sesiune = m_sesiune->text().trimmed();
    if (sesiune.isEmpty()) {
        m_bar->showWarning(QStringLiteral("Completați „Sesiunea\" (sus) înainte de a adăuga elevi."));
        return nullptr;
    }
    auto *d = new AtestatAdaugaDialog(this, sesiune);
    connect(d, &QDialog::finished, this, [this, d] {
        const bool reload = d->added() > 0;
        d->deleteLater();
        if (reload)
            _load();
    });
    d->open();
    d->searchBox()->setFocus();
    return d;
}

QCoro::Task<void> AtestatProfesionalScreen::_editTemplate()
{
    if (idAn() < 1) {
        m_bar->showError(QStringLiteral("Selectați un an școlar."));
        co_return;
    }
    const qint64 an = idAn();
    ApiService *api = &AppContext::instance()->api();
    auto request = LatestRequest::guard(this, nullptr, [api, an] { return api->atestatTemplateGet(an); },
                                        LatestRequest::Texts::Stripped);
    const auto r = co_await std::move(request);
    if (!r)
        co_return;
    if (!r->ok()) {
        // An empty dialog saved (or applied) would blank the common data of every certificate.
        m_bar->showError(ServerText::capped(r->failure));
        co_return;
    }
    const json::object *date = jr::objectAt(*r->value, "date");
    QList<QPair<QString, QString>> campuri = campuriImplicite();
    if (const json::array *a = jr::arrayAt(*r->value, "campuri"); a && !a->empty()) {
        campuri.clear();
        for (const json::value &k : *a) {
            const QString key = jr::text(&k);
            QString label = key;
            for (const auto &[dk, dl] : campuriImplicite())
                if (dk == key)
                    label = dl;
            campuri << qMakePair(key, label);
        }
    }
    const std::optional<QString> filtru = m_sessionFilter;
    QLabel *note = plainLabel(
        QStringLiteral("Completează o singură dată. La fiecare elev adăugat, valorile se scriu automat în atestat (rămân "
                       "editabile individual). „Dobândind\" = calificarea, comună tuturor.\n„Salvează + aplică\" suprascrie "
                       "aceste câmpuri la atestatele DEJA adăugate (sesiunea selectată, sau toate dacă nu e filtru)."),
        AppTheme::css(QStringLiteral("color: {grey}; font-size: 9pt;")), QStringLiteral("atsComuneNota"));
    note->setWordWrap(true);
    QVBoxLayout *form = nullptr;
    QDialog *d = formDialog(this, QStringLiteral("atsDateComuneDialog"), kTitluComune,
                            Dialogs::title(QStringLiteral("dipTune"), AppTheme::primary, kTitluComune), {note}, form);
    QList<QPair<QString, QLineEdit *>> inputs;
    for (const auto &[k, label] : campuri) {
        const QByteArray kb = k.toUtf8();
        const QString v = date ? jr::text(*date, std::string_view(kb.constData(), size_t(kb.size()))) : QString();
        inputs << qMakePair(k, input(form, label, v, QStringLiteral("atsComun_") + k));
    }
    form->addStretch();
    auto *bl = new QHBoxLayout;
    bl->addStretch();
    const QStringList labels = {QStringLiteral("Renunță"), QStringLiteral("Salvează"), applyLabel(filtru)};
    for (int i = 0; i < labels.size(); ++i) {
        auto *b = new QPushButton(labels[i]);
        b->setObjectName(QStringLiteral("atsComuneAlege%1").arg(i));
        if (i == 2) {
            b->setIcon(Icons::icon(QStringLiteral("certDoubleCheck"), Qt::white, 18));
            b->setStyleSheet(filledButtonCss(AppTheme::primary));
        }
        if (i == 0)
            b->setProperty("role", QStringLiteral("text"));
        if (i == 1)
            b->setDefault(true);
        connect(b, &QPushButton::clicked, d, [d, i] { d->done(1 + i); });
        bl->addWidget(b);
    }
    qobject_cast<QVBoxLayout *>(d->layout())->addLayout(bl);
    // The apply button's label grows with the session's name: the row must not be cut.
    d->setMinimumWidth(qMax(480, d->minimumSizeHint().width()));
    QPointer<AtestatProfesionalScreen> self(this);
    const std::optional<int> choice = Dialogs::chooseDialog(d);
    json::object values;
    for (const auto &[k, e] : inputs)
        put(values, k, e->text().trimmed());
    d->deleteLater();
    if (!self || !choice || *choice == 0)
        co_return;
    const qint64 anAcum = idAn();
    auto set = LatestRequest::guard(this, nullptr, [api, anAcum, values] { return api->atestatTemplateSet(anAcum, values); },
                                    LatestRequest::Texts::Stripped);
    const auto s = co_await std::move(set);
    if (!s)
        co_return;
    if (!s->ok()) {
        m_bar->showError(ServerText::capped(s->failure));
        co_return;
    }
    if (*choice != 2) {
        m_bar->showSuccess(QStringLiteral("Date comune salvate (se aplică la următorul elev adăugat)."));
        co_return;
    }
    const std::optional<QString> ses = m_sessionFilter;
    auto apply = LatestRequest::guard(this, nullptr, [api, anAcum, ses] { return api->atestatTemplateApply(anAcum, ses); },
                                      LatestRequest::Texts::Stripped);
    const auto a = co_await std::move(apply);
    if (!a)
        co_return;
    if (!a->ok()) {
        m_bar->showError(ServerText::capped(a->failure));
        co_return;
    }
    const qint64 n = *a->value;
    auto reload = _load();
    co_await std::move(reload);
    if (!self)
        co_return;
    m_bar->showSuccess(QStringLiteral("Date comune salvate și aplicate la %1 atestate").arg(n) +
                       (ses && !ses->isEmpty() ? QStringLiteral(" (sesiunea ") + *ses + u')' : QString()) + u'.');
}

QCoro::Task<void> AtestatProfesionalScreen::_editCampuri(int row, bool doarGoluri)
{
    if (row < 0 || row >= m_rows.size())
        co_return;
    const json::object r = m_rows[row];
    const qint64 id = idIntreg(r);
    ApiService *api = &AppContext::instance()->api();
    auto request = LatestRequest::guard(this, nullptr, [api, id] { return api->atestatCampuri(id); });
    const auto res = co_await std::move(request);
    if (!res)
        co_return;
    if (!res->ok()) {
        m_bar->showError(ServerText::capped(res->failure));
        co_return;
    }
    QList<json::object> campuri;
    for (const json::object &c : jr::objects(*res->value))
        if (!doarGoluri || jr::isTrue(jr::member(c, "gol")))
            campuri << c;
    if (campuri.isEmpty()) {
        if (doarGoluri)
            Dialogs::information(this, QStringLiteral("Goluri pe atestat"),
                                 QStringLiteral("Nicio poziție goală pe atestat pentru acest elev. ✅"));
        else
            Dialogs::information(this, QStringLiteral("Câmpuri pe atestat"),
                                 QStringLiteral("Nu există câmpuri plasate pe layout. Folosește editorul de așezare."));
        co_return;
    }
    const QColor color = doarGoluri ? AppTheme::warningDark : AppTheme::blue;
    const QString titlu = doarGoluri ? QStringLiteral("Completează golurile") : QStringLiteral("Toate câmpurile de pe atestat");
    QLabel *who = plainLabel(numeComplet(r) + QStringLiteral(" — CNP ") + jr::text(r, "cnp"), QStringLiteral("font-weight: bold;"),
                             QStringLiteral("atsCampuriElev"));
    QVBoxLayout *form = nullptr;
    QDialog *d = formDialog(this, QStringLiteral("atsCampuriDialog"), titlu,
                            Dialogs::title(doarGoluri ? QStringLiteral("dipChecklist") : QStringLiteral("dipList"), color, titlu),
                            {who}, form);
    // Groups in the order the server lists them: a group stands where its first field stands.
    QStringList grupuri;
    auto grupOf = [](const json::object &c) {
        const json::value *g = jr::member(c, "grup");
        return g && !g->is_null() ? jr::text(g) : QStringLiteral("Alte câmpuri");
    };
    for (const json::object &c : campuri)
        if (!grupuri.contains(grupOf(c)))
            grupuri << grupOf(c);
    QList<QPair<QString, QLineEdit *>> inputs;
    for (const QString &g : grupuri) {
        form->addWidget(plainLabel(g, QStringLiteral("font-weight: bold; color: %1; margin-top: 6px;").arg(color.name()),
                                   QStringLiteral("atsGrup")));
        for (const json::object &c : campuri) {
            if (grupOf(c) != g)
                continue;
            const QString col = jr::text(c, "col");
            const json::value *et = jr::member(c, "eticheta");
            const QString label = et && !et->is_null() ? jr::text(et) : col;
            inputs << qMakePair(col, input(form, label, jr::text(c, "valoare"), QStringLiteral("atsCamp_") + col));
        }
    }
    d->setProperty("grupuri", grupuri);
    form->addStretch();
    auto *buttons = new QDialogButtonBox;
    QPushButton *cancel = buttons->addButton(QStringLiteral("Renunță"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("atsCampuriRenunta"));
    cancel->setProperty("role", QStringLiteral("text"));
    QPushButton *save = buttons->addButton(QStringLiteral("Salvează"), QDialogButtonBox::AcceptRole);
    save->setObjectName(QStringLiteral("atsCampuriSalveaza"));
    save->setDefault(true);
    save->setStyleSheet(filledButtonCss(color));
    QObject::connect(buttons, &QDialogButtonBox::accepted, d, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, d, &QDialog::reject);
    qobject_cast<QVBoxLayout *>(d->layout())->addWidget(buttons);
    QPointer<AtestatProfesionalScreen> self(this);
    const bool ok = Dialogs::confirmDialog(d);
    json::object map;
    map["id"] = jr::member(r, "id") ? *jr::member(r, "id") : json::value(nullptr);
    for (const auto &[k, e] : inputs)
        put(map, k, e->text().trimmed());
    d->deleteLater();
    if (!self || !ok)
        co_return;
    auto upd = LatestRequest::guard(this, nullptr, [api, map] { return api->atestatUpdate(map); });
    const auto u = co_await std::move(upd);
    if (!u)
        co_return;
    if (!u->ok()) {
        m_bar->showError(ServerText::capped(u->failure));
        co_return;
    }
    m_bar->showSuccess(QStringLiteral("Salvat."));
    _load();
}

QCoro::Task<void> AtestatProfesionalScreen::_sterge(int row)
{
    if (row < 0 || row >= m_rows.size())
        co_return;
    const json::object r = m_rows[row];
    if (!Dialogs::confirm(this, QStringLiteral("Ștergeți atestatul?"),
                          numeComplet(r) + QStringLiteral(" (") + jr::text(r, "cnp") + u')', QStringLiteral("Șterge"),
                          QStringLiteral("Renunță")))
        co_return;
    const qint64 id = idIntreg(r);
    ApiService *api = &AppContext::instance()->api();
    auto del = LatestRequest::guard(this, nullptr, [api, id] { return api->atestatSterge(id); });
    const auto res = co_await std::move(del);
    if (!res)
        co_return;
    if (!res->ok()) {
        m_bar->showError(ServerText::capped(res->failure));
        co_return;
    }
    _load();
}

void AtestatProfesionalScreen::deschidePrint(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    QVariantMap extra;
    extra.insert(QStringLiteral("row"), jr::serialize(m_rows[row]));
    Router::instance()->pushScreen(CertCompetenteHubScreen::route, QStringLiteral("atestat_print"), extra);
}
