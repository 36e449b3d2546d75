// The reports page over the library hub.
#include "modules/biblioteca/screens/biblio_rapoarte_screen.h"

#include "core/clock.h"
#include "core/json/json_read.h"
#include "core/net/api_errors.h"
#include "core/session/app_context.h"
#include "core/text/format_ro.h"
#include "documents/document_output.h"
#include "modules/biblioteca/biblio_fise_catalog_pdf_service.h"
#include "modules/biblioteca/biblio_raport_excel_service.h"
#include "modules/biblioteca/biblio_raport_pdf_service.h"
#include "modules/biblioteca/biblio_records.h"
#include "modules/biblioteca/biblioteca_api.h"
#include "modules/biblioteca/screens/biblio_common.h"
#include "platform/desktop.h"
#include "platform/private_files.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/captioned_field.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/spinner.h"
#include "ui/layouts.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

#include <exception>

using namespace BiblioRapoarte;

namespace {

QWidget *card(QVBoxLayout *&inside, const QString &objectName)
{
    auto *w = new QFrame;
    w->setObjectName(objectName);
    AppTheme::setRole(w, "card");
    inside = Layouts::vbox(w, {12, 10, 12, 12}, 6);
    return w;
}

QWidget *pair(QWidget *a, QWidget *b)
{
    auto *w = new QWidget;
    auto *l = Layouts::hbox(w, {0, 0, 0, 0}, 8);
    l->addWidget(a, 1);
    l->addWidget(b, 1);
    return w;
}

QComboBox *combo(const QString &objectName, const QString &toate, const QList<Optiune> &items)
{
    auto *c = new QComboBox;
    c->setObjectName(objectName);
    c->addItem(toate, QString());
    for (const Optiune &o : items)
        c->addItem(o.eticheta, o.cheie);
    return c;
}

QLineEdit *field(const QString &objectName, bool numeric = false)
{
    auto *e = new QLineEdit;
    e->setObjectName(objectName);
    if (numeric)
        e->setInputMethodHints(Qt::ImhDigitsOnly);
    return e;
}

QString textOf(const std::exception &e) { return errorMessage(e); }

} // namespace

BiblioRapoarteScreen::BiblioRapoarteScreen(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
{
    const Biblio::Page page = Biblio::makePage(m_ctx, this, QStringLiteral("bibRapoarteScreen"), QStringLiteral("Rapoarte"));
    m_message = page.message;

    auto *scroll = Layouts::scrollArea();
    AppTheme::setRole(scroll, "transparent");
    auto *content = new QWidget;
    auto *cl = Layouts::vbox(content, {0, 4, 0, 24}, 10);
    scroll->setWidget(content);
    page.body->addWidget(scroll, 1);

    // The report and its order.
    QVBoxLayout *in = nullptr;
    QWidget *alegere = card(in, QStringLiteral("bibRapCard"));
    m_tip = new QComboBox;
    m_tip->setObjectName(QStringLiteral("bibRapTip"));
    for (const TipRaport &t : tipuri())
        m_tip->addItem(t.eticheta, t.tip);
    m_sort = new QComboBox;
    m_sort->setObjectName(QStringLiteral("bibRapSort"));
    auto *sortBox = captioned(QStringLiteral("Ordonare"), m_sort);
    m_sortLabel = sortBox->findChild<QLabel *>();
    in->addWidget(pair(captioned(QStringLiteral("Raport"), m_tip), sortBox));
    cl->addWidget(alegere);

    // The filters of the chosen type.
    m_filtre = card(in, QStringLiteral("bibRapFiltre"));
    auto *ft = new Label(QStringLiteral("Filtre"));
    AppTheme::setRole(ft, "strong");
    in->addWidget(ft);
    m_czu = field(QStringLiteral("bibRapCzu"));
    m_material = combo(QStringLiteral("bibRapMaterial"), QStringLiteral("Toate"), tipuriMaterial());
    m_grupCzu = captioned(QStringLiteral("Cotă CZU (prefix)"), m_czu);
    m_grupMaterial = captioned(QStringLiteral("Tip material"), m_material);
    in->addWidget(pair(m_grupCzu, m_grupMaterial));
    m_gestiune = combo(QStringLiteral("bibRapGestiune"), QStringLiteral("Toate"), {});
    m_locatie = combo(QStringLiteral("bibRapLocatie"), QStringLiteral("Toate"), {});
    m_grupGestiune = captioned(QStringLiteral("Gestiune"), m_gestiune);
    m_grupLocatie = captioned(QStringLiteral("Locație"), m_locatie);
    in->addWidget(pair(m_grupGestiune, m_grupLocatie));
    m_dela = field(QStringLiteral("bibRapDela"), true);
    m_panaLa = field(QStringLiteral("bibRapPanaLa"), true);
    m_grupInventar = pair(captioned(QStringLiteral("Inventar de la"), m_dela), captioned(QStringLiteral("până la"), m_panaLa));
    in->addWidget(m_grupInventar);
    m_stare = combo(QStringLiteral("bibRapStare"), QStringLiteral("Toate"), stariImprumut());
    m_grupStare = captioned(QStringLiteral("Stare"), m_stare);
    in->addWidget(m_grupStare);
    m_dataDe = field(QStringLiteral("bibRapDataDe"));
    m_dataLa = field(QStringLiteral("bibRapDataLa"));
    m_grupData = pair(captioned(QStringLiteral("Dată de la (AAAA-LL-ZZ)"), m_dataDe),
                      captioned(QStringLiteral("până la (AAAA-LL-ZZ)"), m_dataLa));
    in->addWidget(m_grupData);
    m_tipClient = combo(QStringLiteral("bibRapTipClient"), QStringLiteral("Toți"), tipuriCititor());
    m_grupTipClient = captioned(QStringLiteral("Tip cititor"), m_tipClient);
    in->addWidget(m_grupTipClient);
    cl->addWidget(m_filtre);

    // The three actions.
    auto *buttons = Layouts::hbox(nullptr, 8);
    m_btnPreview = new QPushButton(Icons::icon(QStringLiteral("bibSearch"), Qt::white, 18), QStringLiteral("Previzualizează"));
    m_btnPreview->setObjectName(QStringLiteral("bibRapPreview"));
    m_spinner = new Spinner(16, Qt::white, m_btnPreview);
    m_spinner->move(12, 10);
    m_spinner->hide();
    m_btnPdf = new QPushButton(QStringLiteral("Export PDF"));
    m_btnPdf->setObjectName(QStringLiteral("bibRapPdf"));
    m_btnExcel = new QPushButton(QStringLiteral("Export Excel"));
    m_btnExcel->setObjectName(QStringLiteral("bibRapExcel"));
    for (QPushButton *b : {m_btnPreview, m_btnPdf, m_btnExcel}) {
        b->setMinimumHeight(38);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    cl->addLayout(buttons);

    // The preview.
    m_previewBox = card(in, QStringLiteral("bibRapPreviewBox"));
    m_previewTitlu = new Label;
    m_previewTitlu->setObjectName(QStringLiteral("bibRapPreviewTitlu"));
    m_previewTitlu->setWordWrap(true);
    m_previewTitlu->setTextFormat(Qt::PlainText);
    AppTheme::setRole(m_previewTitlu, "strong");
    in->addWidget(m_previewTitlu);
    m_tabel = new QTableWidget;
    m_tabel->setObjectName(QStringLiteral("bibRapTabel"));
    m_tabel->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tabel->setTextElideMode(Qt::ElideRight);
    m_tabel->setWordWrap(false);
    m_tabel->verticalHeader()->hide();
    m_tabel->setMinimumHeight(320);
    in->addWidget(m_tabel, 1);
    cl->addWidget(m_previewBox, 1);
    m_previewBox->hide();
    cl->addStretch();

    connect(m_tip, &QComboBox::activated, this, [this] {
        m_sort->setCurrentIndex(0);
        m_randuri.clear();
        m_coloane.clear();
        m_loaded = false;
        aplicaTip();
        _preview();
    });
    for (QComboBox *c : {m_sort, m_material, m_gestiune, m_locatie, m_stare, m_tipClient})
        connect(c, &QComboBox::activated, this, [this] {
            m_loaded = false;
            _preview();
        });
    // A typed filter only marks the reply stale: the preview stays until the next redraw.
    for (QLineEdit *e : {m_czu, m_dela, m_panaLa, m_dataDe, m_dataLa})
        connect(e, &QLineEdit::textEdited, this, [this] { m_loaded = false; });
    connect(m_btnPreview, &QPushButton::clicked, this, [this] { _incarca(); });
    connect(m_btnPdf, &QPushButton::clicked, this, [this] { _exportaPdf(); });
    connect(m_btnExcel, &QPushButton::clicked, this, [this] { _exportaExcel(); });

    aplicaTip();
    _init();
}

Alegeri BiblioRapoarteScreen::alegeri() const
{
    Alegeri a;
    a.tip = m_tip->currentData().toString();
    if (a.tip.isEmpty())
        a.tip = QStringLiteral("fise_catalog");
    a.sort = m_sort->currentData().toString();
    if (m_gestiune->currentIndex() > 0)
        a.gestiune = m_gestiune->currentData().toLongLong();
    if (m_locatie->currentIndex() > 0)
        a.locatie = m_locatie->currentData().toLongLong();
    a.tipMaterial = m_material->currentData().toString();
    a.stare = m_stare->currentData().toString();
    a.tipClient = m_tipClient->currentData().toString();
    a.czu = m_czu->text();
    a.dela = m_dela->text();
    a.panaLa = m_panaLa->text();
    a.dataDe = m_dataDe->text();
    a.dataLa = m_dataLa->text();
    return a;
}

void BiblioRapoarteScreen::aplicaTip()
{
    const QString tip = m_tip->currentData().toString();
    const TipRaport &t = tipRaport(tip);
    m_sort->clear();
    m_sort->addItem(QStringLiteral("Implicită"), QString());
    for (const Optiune &o : t.sortari)
        m_sort->addItem(o.eticheta, o.cheie);
    m_sort->setVisible(!t.sortari.isEmpty());
    m_sortLabel->setVisible(!t.sortari.isEmpty());
    m_filtre->setVisible(_areFiltre(tip));
    m_grupCzu->setVisible(_showEx(tip) || _showTitlu(tip));
    m_grupMaterial->setVisible(_showEx(tip) || _showTitlu(tip));
    m_grupGestiune->setVisible(_showEx(tip));
    m_grupLocatie->setVisible(_showEx(tip));
    m_grupInventar->setVisible(_showEx(tip));
    m_grupStare->setVisible(_showStare(tip));
    m_grupData->setVisible(_showData(tip));
    m_grupTipClient->setVisible(_showTipClient(tip));
    const bool fise = _eFise(tip);
    m_btnPdf->setText(fise ? QStringLiteral("Tipărește fișele (PDF)") : QStringLiteral("Export PDF"));
    m_btnPdf->setIcon(Icons::icon(QStringLiteral("bibFile"), Qt::white, 18));
    m_btnExcel->setIcon(Icons::icon(QStringLiteral("bibChart"), Qt::white, 18));
    m_btnExcel->setVisible(!fise);
}

void BiblioRapoarteScreen::umpleListe()
{
    const qint64 g = m_gestiune->currentData().toLongLong();
    const qint64 l = m_locatie->currentData().toLongLong();
    while (m_gestiune->count() > 1)
        m_gestiune->removeItem(1);
    while (m_locatie->count() > 1)
        m_locatie->removeItem(1);
    for (const json::object &o : m_gestiuni)
        m_gestiune->addItem(jr::text(o, "gestiune"), jr::toInt(o, "id_gestiune"));
    for (const json::object &o : m_locatii)
        m_locatie->addItem(Biblio::locatieEticheta(o), jr::toInt(o, "id_locatie"));
    if (g)
        m_gestiune->setCurrentIndex(std::max(0, m_gestiune->findData(g)));
    if (l)
        m_locatie->setCurrentIndex(std::max(0, m_locatie->findData(l)));
}

QCoro::Task<> BiblioRapoarteScreen::_init()
{
    // A failure stops here without a message: that list and the next keep "Toate" alone.
    auto g = Biblio::request(this, nullptr, [&api = m_ctx.api()] { return Biblioteca::Api(api).gestiuni(); });
    const auto rg = co_await std::move(g);
    if (!rg || !rg->ok())
        co_return;
    m_gestiuni = jr::objects(*rg->value);
    umpleListe();
    auto l = Biblio::request(this, nullptr, [&api = m_ctx.api()] { return Biblioteca::Api(api).locatii(); });
    const auto rl = co_await std::move(l);
    if (!rl || !rl->ok())
        co_return;
    m_locatii = jr::objects(*rl->value);
    umpleListe();
}

void BiblioRapoarteScreen::setBusy(bool on)
{
    m_busy = on;
    for (QPushButton *b : {m_btnPreview, m_btnPdf, m_btnExcel})
        b->setEnabled(!on);
    m_spinner->setVisible(on);
    m_btnPreview->setIcon(on ? QIcon() : Icons::icon(QStringLiteral("bibSearch"), Qt::white, 18));
}

QCoro::Task<bool> BiblioRapoarteScreen::_incarcaIntern()
{
    const json::object params = _params(alegeri());
    auto get = Biblio::request(this, &m_loads,
                               [&api = m_ctx.api(), params] { return Biblioteca::Api(api).raport(params); });
    const auto r = co_await std::move(get);
    if (!r)
        co_return false;
    if (!r->ok()) {
        m_message->showError(r->failure);
        co_return false;
    }
    const json::object &d = *r->value;
    const json::array *c = jr::arrayAt(d, "coloane");
    const json::array *rows = jr::arrayAt(d, "randuri");
    m_coloane = c ? *c : json::array();
    m_randuri = rows ? *rows : json::array();
    m_titluRaport = jr::text(d, "titlu_raport");
    m_loaded = true;
    _preview();
    co_return true;
}

QCoro::Task<> BiblioRapoarteScreen::_incarca()
{
    if (m_busy)
        co_return;
    QPointer<BiblioRapoarteScreen> self(this);
    m_message->clear();
    setBusy(true);
    auto t = _incarcaIntern();
    co_await std::move(t);
    if (self)
        setBusy(false);
}

QCoro::Task<bool> BiblioRapoarteScreen::_asiguraDate()
{
    if (m_loaded)
        co_return true;
    auto t = _incarcaIntern();
    const bool ok = co_await std::move(t);
    co_return ok;
}

void BiblioRapoarteScreen::_preview()
{
    m_previewBox->setVisible(m_loaded);
    if (!m_loaded)
        return;
    const QString tip = m_tip->currentData().toString();
    const qsizetype n = qsizetype(m_randuri.size());
    if (_eFise(tip) || n == 0) {
        AppTheme::setRole(m_previewTitlu, "");
        m_previewTitlu->setText(_eFise(tip) ? textFise(n) : QStringLiteral("Nicio înregistrare pentru filtrele alese."));
        m_tabel->hide();
        return;
    }
    AppTheme::setRole(m_previewTitlu, "strong");
    m_previewTitlu->setText(titluPreview(m_titluRaport, n));
    QStringList chei, capete;
    for (const json::value &c : m_coloane) {
        const json::object *o = c.if_object();
        chei << (o ? jr::text(*o, "k") : QString());
        capete << (o ? jr::text(*o, "e") : QString());
    }
    const int rows = int(std::min<qsizetype>(n, 100));
    m_tabel->clear();
    m_tabel->setColumnCount(int(chei.size()));
    m_tabel->setHorizontalHeaderLabels(capete);
    m_tabel->setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        const json::object *o = m_randuri.at(size_t(r)).if_object();
        for (int k = 0; k < chei.size(); ++k) {
            const QString t = o ? jr::text(jr::member(*o, chei[k].toStdString())) : QString();
            auto *item = new QTableWidgetItem(t);
            item->setToolTip(t);
            m_tabel->setItem(r, k, item);
        }
    }
    m_tabel->resizeColumnsToContents();
    for (int k = 0; k < m_tabel->columnCount(); ++k)
        if (m_tabel->columnWidth(k) > 240)
            m_tabel->setColumnWidth(k, 240);
    m_tabel->show();
}

QCoro::Task<> BiblioRapoarteScreen::_exportaExcel()
{
    const QString tip = m_tip->currentData().toString();
    if (_eFise(tip)) {
        m_message->showWarning(QStringLiteral("Fișele de catalog se exportă doar ca PDF (format A5)."));
        co_return;
    }
    if (m_busy)
        co_return;
    QPointer<BiblioRapoarteScreen> self(this);
    setBusy(true);
    auto t = _asiguraDate();
    const bool ok = co_await std::move(t);
    if (!self)
        co_return;
    if (ok) {
        if (m_randuri.empty()) {
            m_message->showWarning(QStringLiteral("Nicio înregistrare pentru filtrele alese."));
        } else {
            try {
                const QByteArray bytes = BiblioRaportExcelService::genereaza(m_coloane, m_randuri, m_titluRaport);
                const std::optional<QString> ales = Dialogs::saveAs(this, QStringLiteral("Salvează raportul Excel"),
                                                                    numeExcel(tip, Clock::today()),
                                                                    QStringLiteral("Registru Excel (*.xlsx)"));
                if (ales) {
                    const QString cale = cuExtensieXlsx(*ales);
                    // Reader lists name people: the user's alone, no link followed.
                    QString motiv;
                    if (!PrivateFiles::writeFile(cale, bytes, &motiv))
                        throw std::runtime_error(QStringLiteral("Nu s-a putut scrie fișierul %1: %2").arg(cale, motiv).toStdString());
                    m_message->showSuccess(QStringLiteral("Salvat: ") + cale);
                    auto open = Desktop::openWithDefault(cale);
                    co_await std::move(open);
                }
            } catch (const std::exception &e) {
                if (self)
                    m_message->showError(textOf(e));
            }
        }
    }
    if (self)
        setBusy(false);
}

QCoro::Task<> BiblioRapoarteScreen::_exportaPdf()
{
    if (m_busy)
        co_return;
    const QString tip = m_tip->currentData().toString();
    QPointer<BiblioRapoarteScreen> self(this);
    setBusy(true);
    auto t = _asiguraDate();
    const bool ok = co_await std::move(t);
    if (!self)
        co_return;
    if (ok) {
        if (m_randuri.empty()) {
            m_message->showWarning(QStringLiteral("Nicio înregistrare pentru filtrele alese."));
        } else {
            try {
                QByteArray bytes;
                if (_eFise(tip)) {
                    bytes = BiblioFiseCatalogPdfService::genereaza(m_randuri);
                } else {
                    const QString sub = QStringLiteral("Generat din VELATRO3 · ")
                                        + FormatRo::count(m_randuri.size(), QStringLiteral("înregistrare"),
                                                          QStringLiteral("înregistrări"));
                    bytes = BiblioRaportPdfService::genereaza(m_coloane, m_randuri, sub, m_titluRaport);
                }
                // Report rows name readers: kept in the application's own folder under
                // Documents (0700), a file of the user's alone made new, never a shared path.
                const QString folder = DocumentOutput::_folderTemporar(QStringLiteral("velatro3_biblioteca"));
                const QString cale = QDir(folder).filePath(numePdf(tip, Clock::now().toMSecsSinceEpoch()));
                QString err;
                if (!PrivateFiles::writeFile(cale, bytes, &err))
                    throw std::runtime_error(QStringLiteral("Nu s-a putut scrie fișierul %1: %2").arg(cale, err).toStdString());
                auto open = Desktop::openWithDefaultOutcome(cale);
                const Desktop::OpenOutcome o = co_await std::move(open);
                if (!o.ok && self)
                    m_message->showWarning(QStringLiteral("PDF generat (%1), dar nu s-a deschis automat: %2").arg(cale, o.error));
            } catch (const std::exception &e) {
                if (self)
                    m_message->showError(textOf(e));
            }
        }
    }
    if (self)
        setBusy(false);
}
