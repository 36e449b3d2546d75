// See diplome_bac_screen.h. Every load goes through one request counter so
// that only the newest list is applied; a refused list is reported rather
// than shown as an empty register; a failed read of the common data opens no
// dialog (saving an empty one would blank them on the server).
#include "modules/secretariat/screens/diplome_bac_screen.h"

#include "core/net/api_service.h"
#include "core/net/server_text.h"
#include "core/prefs.h"
#include "core/session/an_scolar_notifier.h"
#include "core/session/app_context.h"
#include "core/text/cnp_validator.h"
#include "documents/overprint/overprint.h"
#include "modules/secretariat/screens/diploma_form_dialog.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/router.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/velatro_app_bar.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kTitluImport = QStringLiteral("Înainte de import");

struct CampComun {
    const char *key;
    const char *label;
};
const CampComun kComune[] = {
    {"loc_nastere", "Localitatea unității (din localitatea …)"},
    {"judet_nastere", "Județul unității"},
    {"loc_centru", "Localitatea centrului de examen"},
    {"judet_eliberare", "Județul eliberării"},
    {"localitate_eliberare", "Localitatea eliberării"},
    {"nume_director", "Director"},
    {"nume_secretar", "Secretar"},
    {"cif", "CIF unitate (se completează cu „-\" în față până la 10 caractere)"},
    {"unitate_emitenta", "Unitatea emitentă („eliberată de\")"},
    {"presedinte_comisie", "Președintele comisiei din centrul de examen"},
};

qint64 idIntreg(const json::object &row)
{
    bool ok = false;
    const qint64 n = jr::text(row, "id").trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

QString numeComplet(const json::object &row) { return jr::text(row, "nume") + u' ' + jr::text(row, "prenume"); }

// A dialog of inputs: a title row, a note, groups of labelled line edits.
QDialog *dialogCampuri(QWidget *parent, const QString &name, int width, QWidget *titlu, const QList<QWidget *> &top,
                       QVBoxLayout *&form, const QString &saveRole)
{
    auto *d = new QDialog(parent);
    d->setObjectName(name);
    Dialogs::style(d, width);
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
    auto *buttons = new QDialogButtonBox;
    QPushButton *cancel = buttons->addButton(QStringLiteral("Renunță"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(name + QStringLiteral("Renunta"));
    QPushButton *save = buttons->addButton(QStringLiteral("Salvează"), QDialogButtonBox::AcceptRole);
    save->setObjectName(name + QStringLiteral("Salveaza"));
    save->setProperty("role", saveRole);
    save->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, d, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, d, &QDialog::reject);
    l->addWidget(buttons);
    d->resize(width, 560);
    return d;
}

QLineEdit *input(QVBoxLayout *form, const QString &label, const QString &value, const QString &name)
{
    form->addWidget(plainLabel(label, AppTheme::css(QStringLiteral("color: {textBody}; font-size: 10pt;"))));
    auto *e = new QLineEdit(value);
    e->setObjectName(name);
    form->addWidget(e);
    return e;
}

QPushButton *chip(const QString &text, const QString &name)
{
    auto *b = new QPushButton(text);
    b->setObjectName(name);
    b->setCheckable(true);
    b->setStyleSheet(AppTheme::css(QStringLiteral(
        "QPushButton { border: 1px solid {border}; border-radius: 14px; padding: 4px 12px; background: {white}; color: {text}; }"
        "QPushButton:checked { background: {indigo}; color: white; border-color: {indigo}; }"
        "QPushButton:focus { border: 2px solid {primaryLight}; }")));
    return b;
}

} // namespace

DiplomeBacScreen::DiplomeBacScreen(QWidget *parent)
    : QWidget(parent)
    , m_model(new QStandardItemModel(this))
{
    setObjectName(QStringLiteral("diplomeBacScreen"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, AppTheme::background);
    setPalette(pal);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto *appBar = new VelatroAppBar(*AppContext::instance(), QStringLiteral("Diplome Bacalaureat"));
    auto *tpl = new QToolButton;
    tpl->setObjectName(QStringLiteral("dipDateComune"));
    tpl->setIcon(Icons::icon(QStringLiteral("dipTune"), Qt::white));
    tpl->setToolTip(QStringLiteral("Date comune (șablon, înainte de import)"));
    connect(tpl, &QToolButton::clicked, this, [this] { _editTemplate(); });
    appBar->addAction(tpl);
    auto *reload = new QToolButton;
    reload->setObjectName(QStringLiteral("dipReincarca"));
    reload->setIcon(Icons::icon(QStringLiteral("dipRefresh"), Qt::white));
    reload->setToolTip(QStringLiteral("Reîncarcă"));
    reload->setShortcut(QKeySequence(Qt::Key_F5));
    connect(reload, &QToolButton::clicked, this, [this] { _load(); });
    appBar->addAction(reload);
    root->addWidget(appBar);
    m_bar = new MessageBar;
    m_bar->setObjectName(QStringLiteral("dipBar"));
    root->addWidget(m_bar);

    auto *top = new QWidget;
    auto *tl = new QVBoxLayout(top);
    tl->setContentsMargins(14, 10, 14, 8);
    tl->setSpacing(8);
    auto *hdr = new QHBoxLayout;
    m_header = plainLabel(QString(), QStringLiteral("font-weight: bold; font-size: 12pt;"), QStringLiteral("dipHeader"));
    hdr->addWidget(m_header, 1);
    auto *sl = new QVBoxLayout;
    sl->setSpacing(0);
    sl->addWidget(plainLabel(QStringLiteral("Sesiunea"), AppTheme::css(QStringLiteral("color: {grey}; font-size: 9pt;"))));
    m_sesiune = new QLineEdit;
    m_sesiune->setObjectName(QStringLiteral("dipSesiune"));
    m_sesiune->setPlaceholderText(QStringLiteral("ex: august 2025"));
    m_sesiune->setFixedWidth(170);
    sl->addWidget(m_sesiune);
    hdr->addLayout(sl);
    m_import = new QPushButton(Icons::icon(QStringLiteral("upload"), Qt::white, 18), QStringLiteral("Importă XLS minister"));
    m_import->setObjectName(QStringLiteral("dipImport"));
    m_import->setProperty("role", QStringLiteral("success"));
    connect(m_import, &QPushButton::clicked, this, [this] { _import(); });
    hdr->addWidget(m_import, 0, Qt::AlignBottom);
    tl->addLayout(hdr);

    auto *filters = new QHBoxLayout;
    m_searchBox = new QLineEdit;
    m_searchBox->setObjectName(QStringLiteral("dipCauta"));
    m_searchBox->setPlaceholderText(QStringLiteral("Caută nume / CNP…"));
    m_searchBox->addAction(Icons::icon(QStringLiteral("dipSearch"), AppTheme::grey, 18), QLineEdit::LeadingPosition);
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
    m_sesiuni->setObjectName(QStringLiteral("dipSesiuni"));
    m_sesiuni->setMinimumWidth(160);
    connect(m_sesiuni, &QComboBox::activated, this, [this](int i) {
        setSessionFilter(i <= 0 ? std::nullopt : std::optional<QString>(m_sesiuni->itemText(i)));
    });
    sb->addWidget(m_sesiuni);
    filters->addWidget(m_sesiuniBox);
    m_promovati = chip(QStringLiteral("Doar promovați"), QStringLiteral("dipPromovati"));
    connect(m_promovati, &QPushButton::toggled, this, [this](bool on) {
        m_doarPromovati = on;
        refreshList();
    });
    filters->addWidget(m_promovati);
    m_majuscule = chip(QStringLiteral("MAJUSCULE la tipărire"), QStringLiteral("dipMajuscule"));
    m_majuscule->setToolTip(QStringLiteral("Tipărește toate textele cu litere mari (față + verso). Se memorează."));
    connect(m_majuscule, &QPushButton::clicked, this, [this](bool on) {
        m_upper = on;
        DiplomePrefs::setMajuscule(on);
        m_bar->show(MessageBar::Level::Info, on ? QStringLiteral("MAJUSCULE PORNIT — se aplică la tipărirea diplomelor.")
                                                : QStringLiteral("MAJUSCULE OPRIT."),
                    4000);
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
                              QStringLiteral("dipEroare"));
    m_errorLabel->setAlignment(Qt::AlignCenter);
    m_errorLabel->setWordWrap(true);
    m_body->addWidget(m_errorLabel);
    m_empty = plainLabel(QStringLiteral("Nicio diplomă. Importați exportul .xlsx de la minister."),
                         AppTheme::css(QStringLiteral("color: {grey}; font-size: 11pt;")), QStringLiteral("dipGol"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_body->addWidget(m_empty);
    m_list = new QListView;
    m_list->setObjectName(QStringLiteral("dipLista"));
    m_list->setModel(m_model);
    m_list->setUniformItemSizes(true);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setStyleSheet(AppTheme::css(QStringLiteral("QListView { background: {background}; }")));
    connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { buildVisibleCards(); });
    m_body->addWidget(m_list);
    root->addWidget(m_body, 1);

    connect(&AppContext::instance()->anScolar(), &AnScolarNotifier::stateChanged, this, [this] { refresh(); });
    m_upper = DiplomePrefs::getMajuscule();
    m_majuscule->setChecked(m_upper);
    refresh();
    _load();
}

qint64 DiplomeBacScreen::idAn() const { return AppContext::instance()->anScolar().state().idSelectat; }

bool DiplomeBacScreen::_cnpValid(const QString &cnp) { return cnp.size() == 13 && CnpValidator::esteValid(cnp); }

QString DiplomeBacScreen::subtitlu(const json::object &row)
{
    const json::value *media = jr::member(row, "media_generala");
    QString s = jr::text(row, "cnp") + QStringLiteral(" • media ") +
                (media && !media->is_null() ? jr::text(media) : QStringLiteral("-")) + QStringLiteral(" • ") +
                jr::text(row, "status_final");
    const QString serie = jr::text(row, "serie_diploma");
    const QString numar = jr::text(row, "numar_diploma");
    if (!serie.isEmpty() || !numar.isEmpty())
        s += QStringLiteral("  ·  ") + serie + u' ' + numar;
    return s;
}

QList<int> DiplomeBacScreen::_filtrate() const { return Overprint::filtreaza(m_rows, m_search, m_doarPromovati); }

void DiplomeBacScreen::refresh()
{
    m_header->setText(QStringLiteral("An școlar ") + AppContext::instance()->anScolar().state().labelSelectat() +
                      QStringLiteral(" • %1 diplome").arg(m_rows.size()));
    m_import->setEnabled(!m_importing);
    m_import->setIcon(m_importing ? QIcon() : Icons::icon(QStringLiteral("upload"), Qt::white, 18));
    m_import->setText(m_importing ? QStringLiteral("Se importă…") : QStringLiteral("Importă XLS minister"));
    m_sesiuniBox->setVisible(!m_sessions.isEmpty());
    m_sesiuni->clear();
    m_sesiuni->addItem(QStringLiteral("Toate sesiunile"));
    m_sesiuni->addItems(m_sessions);
    m_sesiuni->setCurrentIndex(m_sessionFilter ? qMax(0, int(m_sessions.indexOf(*m_sessionFilter)) + 1) : 0);
    refreshList();
}

void DiplomeBacScreen::refreshList()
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
    m_shown = _filtrate();
    if (m_shown.isEmpty()) {
        m_body->setCurrentIndex(2);
        return;
    }
    m_model->clear();
    for (int i = 0; i < m_shown.size(); ++i) {
        auto *item = new QStandardItem;
        item->setSizeHint(QSize(100, 78));
        m_model->appendRow(item);
    }
    m_body->setCurrentIndex(3);
    QTimer::singleShot(0, this, [this] { buildVisibleCards(); });
}

void DiplomeBacScreen::buildVisibleCards()
{
    if (m_body->currentIndex() != 3)
        return;
    const QRect area = m_list->viewport()->rect();
    const QModelIndex first = m_list->indexAt(area.topLeft() + QPoint(1, 1));
    int from = first.isValid() ? first.row() : 0;
    for (int r = from; r < m_model->rowCount(); ++r) {
        const QModelIndex ix = m_model->index(r, 0);
        const QRect rr = m_list->visualRect(ix);
        if (rr.top() > area.bottom() + 80)
            break;
        if (!m_list->indexWidget(ix))
            m_list->setIndexWidget(ix, card(m_shown[r]));
    }
}

QWidget *DiplomeBacScreen::card(int row)
{
    const json::object &r = m_rows[row];
    auto *c = new QFrame;
    c->setObjectName(QStringLiteral("dipCard"));
    c->setProperty("rand", row);
    c->setStyleSheet(AppTheme::css(QStringLiteral("QFrame#dipCard { background: {white}; border: 1px solid {divider}; "
                                                  "border-radius: 8px; margin: 3px 12px; }")));
    auto *l = new QHBoxLayout(c);
    l->setContentsMargins(22, 6, 20, 6);
    auto *icon = new QLabel;
    const bool prom = Overprint::promovat(r);
    icon->setPixmap(prom ? Icons::pixmap(QStringLiteral("award"), AppTheme::amber, 26)
                         : Icons::pixmap(QStringLiteral("cancel"), AppTheme::grey, 26));
    l->addWidget(icon);
    auto *text = new QVBoxLayout;
    text->setSpacing(2);
    text->addWidget(plainLabel(numeComplet(r), QStringLiteral("font-weight: 600; font-size: 11pt;"), QStringLiteral("dipCardTitlu")));
    auto *sub = new QHBoxLayout;
    const bool valid = _cnpValid(jr::text(r, "cnp"));
    auto *mark = new QLabel;
    mark->setObjectName(valid ? QStringLiteral("dipCnpOk") : QStringLiteral("dipCnpRau"));
    mark->setPixmap(valid ? Icons::pixmap(QStringLiteral("check"), AppTheme::success, 14)
                          : Icons::pixmap(QStringLiteral("error"), AppTheme::error, 14));
    sub->addWidget(mark);
    QLabel *st = plainLabel(subtitlu(r),
                            AppTheme::css(valid ? QStringLiteral("color: {textBody}; font-size: 9pt;")
                                                : QStringLiteral("color: {error}; font-size: 9pt;")),
                            QStringLiteral("dipCardSubtitlu"));
    sub->addWidget(st, 1);
    text->addLayout(sub);
    l->addLayout(text, 1);
    struct Act {
        const char *label, *icon, *name, *tip;
        QColor color;
        bool filled, hidden;
        std::function<void()> run;
    };
    const QList<Act> acts = {
        {"Tipărește", "printer", "dipTipareste", "Tipărește pe diplomă (overprint)", AppTheme::successDark, false, false,
         [this, row] { deschidePrint(row); }},
        {"Toate\ncâmpurile", "dipList", "dipToate", "Toate câmpurile de pe diplomă (imagine de ansamblu, editabile)",
         AppTheme::blue, false, false, [this, row] { _editCampuriDiploma(row, false); }},
        {"Goluri", "dipChecklist", "dipGoluri", "Completează GOLURILE de pe diplomă (câmpuri plasate, dar necompletate)",
         AppTheme::warningDark, true, false, [this, row] { _editCampuriDiploma(row, true); }},
        {"Din Excel", "table", "dipExcel", "Editare completă (date din Excel)", AppTheme::warning, false, false,
         [this, row] { _editComplet(row); }},
        {"Manual", "person", "dipManual", "Completare manuală (părinți, naștere, semnături) — nu vine din Excel",
         AppTheme::purple, false, false, [this, row] { _editManual(row); }},
        {"Șterge", "close", "dipSterge", "Șterge", AppTheme::errorLight, false, false, [this, row] { _sterge(row); }},
    };
    for (const Act &a : acts) {
        auto *b = new QToolButton;
        b->setObjectName(QString::fromUtf8(a.name));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setText(QString::fromUtf8(a.label));
        b->setToolTip(QString::fromUtf8(a.tip));
        b->setIcon(Icons::icon(QString::fromUtf8(a.icon), a.color, 19));
        b->setIconSize(QSize(19, 19));
        b->setFixedWidth(58);
        b->setAutoRaise(true);
        b->setStyleSheet(QStringLiteral("QToolButton { color: %1; font-size: 8pt; font-weight: %2; border-radius: 8px; }"
                                        "QToolButton:hover, QToolButton:focus { background: %3; }")
                             .arg(a.color.name(), a.filled ? QStringLiteral("bold") : QStringLiteral("500"),
                                  AppTheme::surfaceMuted.name()));
        b->setVisible(!a.hidden);
        if (a.run)
            connect(b, &QToolButton::clicked, this, a.run);
        l->addWidget(b);
    }
    return c;
}

void DiplomeBacScreen::setSessionFilter(const std::optional<QString> &s)
{
    m_sessionFilter = s;
    _load();
}

QCoro::Task<void> DiplomeBacScreen::_load()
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
    auto request = LatestRequest::guard(this, &m_loads, [api, an, ses] { return api->diplomeListaVerificata(an, ses); });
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
    if (const json::array *a = jr::arrayAt(v, "diplome"))
        m_rows = jr::objects(*a);
    m_sessions.clear();
    if (const json::array *a = jr::arrayAt(v, "sesiuni"))
        for (const json::value &s : *a)
            m_sessions << jr::text(&s);
    if (m_sessionFilter && !m_sessions.contains(*m_sessionFilter)) {
        // The session vanished: the rows asked with it would hide the others, so ask again without it.
        m_sessionFilter.reset();
        refresh();
        _load();
        co_return;
    }
    refresh();
}

QCoro::Task<void> DiplomeBacScreen::_import()
{
    const qint64 an = idAn();
    if (an < 1) {
        m_bar->showError(QStringLiteral("Selectați un an școlar."));
        co_return;
    }
    const QString sesiune = m_sesiune->text().trimmed();
    if (sesiune.isEmpty()) {
        m_bar->showWarning(QStringLiteral("Completați „Sesiunea\" (ex: august 2025) înainte de import."));
        co_return;
    }
    auto *d = new QDialog(this);
    d->setObjectName(QStringLiteral("dipInainteImport"));
    d->setWindowTitle(kTitluImport);
    Dialogs::style(d, 460);
    auto *l = new QVBoxLayout(d);
    l->addWidget(Dialogs::title(QStringLiteral("info"), AppTheme::primary, kTitluImport));
    QLabel *t = plainLabel(QStringLiteral("Datele comune (localitatea/județul unității, centru, eliberare, director, secretar, "
                                          "CIF, unitatea emitentă) se vor copia automat în fiecare diplomă.\n\nLe-ai "
                                          "completat în „Date comune\"?"));
    t->setWordWrap(true);
    l->addWidget(t);
    auto *bl = new QHBoxLayout;
    bl->addStretch();
    const QStringList labels = {QStringLiteral("Renunță"), QStringLiteral("Completează acum"),
                                QStringLiteral("Continuă importul")};
    for (int i = 0; i < labels.size(); ++i) {
        auto *b = new QPushButton(labels[i]);
        b->setObjectName(QStringLiteral("dipImportAlege%1").arg(i));
        if (i == 2) {
            b->setProperty("role", QStringLiteral("primary"));
            b->setDefault(true);
        }
        connect(b, &QPushButton::clicked, d, [d, i] { d->done(1 + i); });
        bl->addWidget(b);
    }
    l->addLayout(bl);
    QPointer<DiplomeBacScreen> self(this);
    const std::optional<int> choice = Dialogs::chooseDialog(d);
    d->deleteLater();
    if (!self)
        co_return;
    if (choice == 0)
        co_return;
    if (choice != 2) {
        auto tpl = _editTemplate();
        co_await std::move(tpl);
        co_return;
    }
    const std::optional<PickedFile> f =
        Dialogs::pickFile(this, QStringLiteral("Alege exportul de la minister"), QStringLiteral("Excel (*.xlsx)"));
    if (!self || !f)
        co_return;
    QByteArray bytes;
    if (f->bytes) {
        bytes = *f->bytes;
    } else {
        QFile file(f->path);
        if (!file.open(QIODevice::ReadOnly)) {
            m_bar->showError(QStringLiteral("Fișierul nu a putut fi citit."));
            co_return;
        }
        bytes = file.readAll();
    }
    m_importing = true;
    refresh();
    const QString b64 = QString::fromLatin1(bytes.toBase64());
    const qint64 anAcum = idAn();
    ApiService *api = &AppContext::instance()->api();
    auto request = LatestRequest::guard(this, nullptr, [api, b64, anAcum, sesiune] { return api->diplomeImport(b64, anAcum, sesiune); });
    const auto r = co_await std::move(request);
    if (!r)
        co_return;
    if (r->ok()) {
        const json::object d2 = jr::objectAt(*r->value, "data") ? *jr::objectAt(*r->value, "data") : *r->value;
        m_bar->showSuccess(QStringLiteral("Import: %1 adăugate, %2 deja existente, %3 sărite.")
                               .arg(jr::toInt(d2, "inserati"))
                               .arg(jr::toInt(d2, "duplicate"))
                               .arg(jr::toInt(d2, "sarite")));
        auto reload = _load();
        co_await std::move(reload);
        if (!self)
            co_return;
    } else {
        m_bar->showError(ServerText::capped(r->failure));
    }
    m_importing = false;
    refresh();
}

QCoro::Task<bool> DiplomeBacScreen::_editTemplate()
{
    const qint64 an = idAn();
    if (an < 1) {
        m_bar->showError(QStringLiteral("Selectați un an școlar."));
        co_return false;
    }
    ApiService *api = &AppContext::instance()->api();
    auto request = LatestRequest::guard(this, nullptr, [api, an] { return api->diplomeTemplateGet(an); });
    const auto r = co_await std::move(request);
    if (!r)
        co_return false;
    if (!r->ok()) {
        // Saving a dialog opened empty would blank the stored values.
        m_bar->showError(ServerText::capped(r->failure));
        co_return false;
    }
    const json::object *date = jr::objectAt(*r->value, "date");
    QVBoxLayout *form = nullptr;
    QLabel *note = plainLabel(QStringLiteral("Completează o singură dată. La fiecare import, valorile se scriu automat în "
                                             "fiecare diplomă (rămân editabile individual din creioane)."),
                              AppTheme::css(QStringLiteral("color: {grey}; font-size: 9pt;")));
    note->setWordWrap(true);
    QDialog *d = dialogCampuri(this, QStringLiteral("dipDateComuneDialog"), 460,
                               Dialogs::title(QStringLiteral("dipTune"), AppTheme::primary,
                                              QStringLiteral("Date comune (șablon) — se copiază la import")),
                               {note}, form, QStringLiteral("primary"));
    QList<QPair<QString, QLineEdit *>> inputs;
    for (const CampComun &c : kComune) {
        const QString k = QString::fromLatin1(c.key);
        inputs << qMakePair(k, input(form, QString::fromUtf8(c.label), date ? jr::text(*date, c.key) : QString(),
                                     QStringLiteral("dipComun_") + k));
    }
    form->addStretch();
    QPointer<DiplomeBacScreen> self(this);
    const bool save = Dialogs::confirmDialog(d);
    json::object values;
    for (const auto &[k, e] : inputs)
        values[jr::toJson(k).c_str()] = jr::toJson(e->text().trimmed());
    d->deleteLater();
    if (!self || !save)
        co_return false;
    const qint64 anAcum = idAn();
    auto set = LatestRequest::guard(this, nullptr, [api, anAcum, values] { return api->diplomeTemplateSet(anAcum, values); });
    const auto s = co_await std::move(set);
    if (!s)
        co_return false;
    if (!s->ok()) {
        m_bar->showError(ServerText::capped(s->failure));
        co_return false;
    }
    m_bar->showSuccess(QStringLiteral("Date comune salvate."));
    co_return true;
}

QCoro::Task<void> DiplomeBacScreen::_editCampuriDiploma(int row, bool doarGoluri)
{
    if (row < 0 || row >= m_rows.size())
        co_return;
    const json::object r = m_rows[row];
    const qint64 id = idIntreg(r);
    ApiService *api = &AppContext::instance()->api();
    auto request = LatestRequest::guard(this, nullptr, [api, id] { return api->diplomeCampuriDiploma(id); });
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
            Dialogs::information(this, QStringLiteral("Goluri pe diplomă"),
                                 QStringLiteral("Nicio poziție goală pe diplomă pentru acest elev. ✅\nToate câmpurile "
                                                "plasate pe față / verso / cotor sunt completate."));
        else
            Dialogs::information(this, QStringLiteral("Câmpuri pe diplomă"), QStringLiteral("Nu există câmpuri plasate pe layout."));
        co_return;
    }
    const QColor color = doarGoluri ? AppTheme::warningDark : AppTheme::blue;
    QLabel *who = plainLabel(numeComplet(r) + QStringLiteral(" — CNP ") + jr::text(r, "cnp"),
                             QStringLiteral("font-weight: bold;"), QStringLiteral("dipCampuriElev"));
    QLabel *note = plainLabel(doarGoluri ? QStringLiteral("Doar pozițiile NECOMPLETATE care apar pe diplomă (față + verso). "
                                                          "Completează ce trebuie; restul rămâne cu liniuțe la tipărire.")
                                         : QStringLiteral("Toate pozițiile de pe diplomă (față + verso + cotor), o singură "
                                                          "dată (cele de pe cotor sunt aceleași cu cele de pe diplomă)."),
                              AppTheme::css(QStringLiteral("color: {grey}; font-size: 9pt;")));
    note->setWordWrap(true);
    QVBoxLayout *form = nullptr;
    QDialog *d = dialogCampuri(this, QStringLiteral("dipCampuriDialog"), 480,
                               Dialogs::title(doarGoluri ? QStringLiteral("dipChecklist") : QStringLiteral("dipList"), color,
                                              doarGoluri ? QStringLiteral("Completează golurile de pe diplomă")
                                                         : QStringLiteral("Toate câmpurile de pe diplomă")),
                               {who, note}, form, doarGoluri ? QStringLiteral("warning") : QStringLiteral("primary"));
    QList<QPair<QString, QLineEdit *>> inputs;
    QStringList headings;
    for (const QString &g : Overprint::grupuri(campuri)) {
        headings << g;
        form->addWidget(plainLabel(g, QStringLiteral("font-weight: bold; color: %1; margin-top: 6px;").arg(color.name()),
                                   QStringLiteral("dipGrup")));
        for (const json::object &c : campuri) {
            if (Overprint::grup(c) != g)
                continue;
            const QString col = jr::text(c, "col");
            const json::value *et = jr::member(c, "eticheta");
            const QString label = et && !et->is_null() ? jr::text(et) : col;
            inputs << qMakePair(col, input(form, label, jr::text(c, "valoare"), QStringLiteral("dipCamp_") + col));
        }
    }
    d->setProperty("grupuri", headings);
    form->addStretch();
    QPointer<DiplomeBacScreen> self(this);
    const bool save = Dialogs::confirmDialog(d);
    json::object map;
    map["id"] = jr::member(r, "id") ? *jr::member(r, "id") : json::value(nullptr);
    for (const auto &[k, e] : inputs)
        map[jr::toJson(k).c_str()] = jr::toJson(e->text().trimmed());
    d->deleteLater();
    if (!self || !save)
        co_return;
    auto upd = LatestRequest::guard(this, nullptr, [api, map] { return api->diplomeUpdate(map); });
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

QCoro::Task<void> DiplomeBacScreen::_sterge(int row)
{
    if (row < 0 || row >= m_rows.size())
        co_return;
    const json::object r = m_rows[row];
    if (!Dialogs::confirm(this, QStringLiteral("Ștergeți diploma?"),
                          numeComplet(r) + QStringLiteral(" (") + jr::text(r, "cnp") + u')', QStringLiteral("Șterge"),
                          QStringLiteral("Renunță")))
        co_return;
    const qint64 id = idIntreg(r);
    ApiService *api = &AppContext::instance()->api();
    auto del = LatestRequest::guard(this, nullptr, [api, id] { return api->diplomeSterge(id); });
    const auto res = co_await std::move(del);
    if (!res)
        co_return;
    if (!res->ok()) {
        m_bar->showError(ServerText::capped(res->failure));
        co_return;
    }
    _load();
}

QDialog *DiplomeBacScreen::_editManual(int row) { return _editForm(row, false); }

QDialog *DiplomeBacScreen::_editComplet(int row) { return _editForm(row, true); }

QDialog *DiplomeBacScreen::_editForm(int row, bool complet)
{
    if (row < 0 || row >= m_rows.size())
        return nullptr;
    auto *d = new DiplomaFormDialog(m_rows[row], complet ? DiplomaForms::complet() : DiplomaForms::manual(), this);
    connect(d, &QDialog::finished, this, [this, d](int result) {
        d->deleteLater();
        if (result == QDialog::Accepted)
            _saveForm(d->saveMap());
    });
    d->open();
    return d;
}

QCoro::Task<void> DiplomeBacScreen::_saveForm(json::object map)
{
    ApiService *api = &AppContext::instance()->api();
    auto upd = LatestRequest::guard(this, nullptr, [api, map] { return api->diplomeUpdate(map); });
    const auto u = co_await std::move(upd);
    if (!u)
        co_return;
    if (!u->ok()) {
        m_bar->showError(ServerText::capped(u->failure));
        co_return;
    }
    m_bar->showSuccess(QStringLiteral("Salvat."));
    auto reload = _load();
    co_await std::move(reload);
}

void DiplomeBacScreen::deschidePrint(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    QVariantMap extra;
    extra.insert(QStringLiteral("row"), jr::serialize(m_rows[row]));
    Router::instance()->pushScreen(route, printKey, extra);
}
