/*
 * Shows one contract in tabs and carries out the actions on its documents. The constructor builds
 * the bar and starts _incarcaTot, which creates the tabs before it first waits, so the widgets
 * that the other methods use exist once construction ends. Work on modules is passed on to the
 * AtasamenteTab, while documents are held here: _incarcaDocumente fills m_documente and
 * showDocumente redraws the whole tab from it and the loading flag. Adding or deleting a document
 * never edits that list directly; both end in a fresh load. Every request runs through
 * LatestRequest::guard, and an empty result ends the coroutine before it touches the screen.
 */
#include "modules/contracte/screens/contract_detail_screen.h"

#include "core/clock.h"
#include "core/session/app_context.h"
#include "core/text/format_ro.h"
#include "modules/contracte/contracte_admin_service.h"
#include "modules/contracte/contracte_services.h"
#include "modules/contracte/contracte_texte.h"
#include "modules/contracte/screens/contracte_widgets.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/router.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/status_view.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace Contracte {

// --- details ---

QList<std::pair<QString, QString>> randuriDetalii(const Contract &c)
{
    // A value that is absent and one that is present but empty both show as "-", so the label
    // column never stands beside a blank cell for the fields passed through orDash.
    const QString dash = QStringLiteral("-");
    auto orDash = [&dash](const OptText &t) { return t && !t->isEmpty() ? *t : dash; };
    QString categorie = c.categorieTip.value_or(dash) + u' ';
    // The space is already in place after the type, so a type "A" with the object "B" reads "A —
    // B". With no type but an object "B" the text is "- — B".
    if (c.categorieObiect)
        categorie += QStringLiteral("— ") + *c.categorieObiect;
    // The order here is the order on the page. The total is tested for presence and not for its
    // amount, and the currency is added only when there is a total, so a contract without one
    // shows a plain "-".
    QList<std::pair<QString, QString>> rows{
        {QStringLiteral("Număr contract"), c.numarContract},
        {QStringLiteral("Client"), orDash(c.clientDenumire)},
        {QStringLiteral("Categorie"), categorie},
        {QStringLiteral("Status"), c.statusLabel()},
        {QStringLiteral("Periodicitate"), c.tipPeriodicitate},
        {QStringLiteral("Regenerare automată"), c.regenerareAutomata ? QStringLiteral("Da") : QStringLiteral("Nu")},
        {QStringLiteral("Data înregistrare"), orDash(c.dataInregistrare)},
        {QStringLiteral("Data început"), c.dataInceput},
        {QStringLiteral("Data sfârșit"), orDash(c.dataSfarsit)},
        {QStringLiteral("Valoare"), c.valoareTotala ? zecimalText(*c.valoareTotala) + u' ' + c.moneda : dash},
    };
    // Notes are the one optional row: without text the row is left out instead of showing a dash.
    if (c.observatii && !c.observatii->isEmpty())
        rows.append({QStringLiteral("Observații"), *c.observatii});
    return rows;
}

// --- the screen ---

namespace {
// Maps the stored document type to an icon name by exact comparison. These keys must stay equal to
// the ones offered in _adaugaDocument; "alt_document" and any unknown type fall through to the
// general document icon.
QString iconForDocument(const QString &tip)
{
    if (tip == QLatin1String("proces_verbal"))
        return QStringLiteral("assignment");
    if (tip == QLatin1String("act_aditional"))
        return QStringLiteral("ctrAddendum");
    if (tip == QLatin1String("declaratie"))
        return QStringLiteral("ctrPen");
    if (tip == QLatin1String("anexa"))
        return QStringLiteral("attach");
    return QStringLiteral("document");
}
} // namespace

// The bar's title is read from m_contract and not from the parameter, which has been moved from by
// then. This relies on m_contract being declared before m_appBar in the class, since members are
// initialised in declaration order.
ContractDetailScreen::ContractDetailScreen(AppContext &ctx, ContracteAdminService &admin, Contract contract, QWidget *parent)
    : DetailPage(ctx, admin, parent)
    , m_contract(std::move(contract))
    , m_appBar(new VelatroAppBar(ctx, m_contract.titlu))
{
    setObjectName(QStringLiteral("contractDetailScreen"));
    auto *l = Layouts::vbox(this, {0, 0, 0, 0}, 0);
    QToolButton *gen = appBarButton(QStringLiteral("ctrTemplate"), QStringLiteral("Generează document din template"),
                                    QStringLiteral("contractGenereaza"));
    QToolButton *preview = appBarButton(QStringLiteral("ctrEye"), QStringLiteral("Vizionare contract"),
                                        QStringLiteral("contractVizionare"));
    QToolButton *edit = appBarButton(QStringLiteral("ctrPen"), QStringLiteral("Editează"), QStringLiteral("contractEditeaza"));
    connect(gen, &QToolButton::clicked, this, [this] { _genereaza(); });
    connect(preview, &QToolButton::clicked, this, [this] {
        // A QCoro task starts running when it is called, and dropping the returned object does not
        // stop it. The local variable only takes the result, so that the click handler can return
        // at once.
        auto t = _previzualizeaza();
        Q_UNUSED(t);
    });
    connect(edit, &QToolButton::clicked, this, [this] { _editeaza(); });
    for (QToolButton *b : {gen, preview, edit})
        m_appBar->addAction(b);
    l->addWidget(m_appBar);
    auto *body = Layouts::vbox(nullptr, {16, 8, 16, 8});
    m_bar->setObjectName(QStringLiteral("contractMesaj"));
    body->addWidget(m_bar);
    m_tabs->setObjectName(QStringLiteral("contractTabs"));
    m_tabs->setDocumentMode(true);
    body->addWidget(m_tabs, 1);
    l->addLayout(body, 1);
    // Runs up to its first wait inside this call, which is why the tabs are already filled when
    // the constructor returns. The tab widget must be in the layout and named before this, but no
    // data has to be there yet.
    auto t = _incarcaTot();
    Q_UNUSED(t);
}

// Adds the tabs in their visible order, then starts the loads. showDocumente can only be called
// after buildDocumente, because it uses the counter and the stack created there. Nothing after the
// waits reads a member, so the screen may be gone by then.
QCoro::Task<void> ContractDetailScreen::_incarcaTot()
{
    m_tabs->addTab(buildDetalii(), QStringLiteral("Detalii"));
    m_module = new AtasamenteTab(m_admin, atasamenteContract(), m_contract.id, m_bar);
    m_tabs->addTab(m_module, QStringLiteral("Module"));
    m_tabs->addTab(buildDocumente(), QStringLiteral("Documente"));
    showDocumente();
    if (!m_contract.id)
        co_return;
    // Both at once; each draws itself when it is done.
    auto docs = _incarcaDocumente();
    // Both tasks are already running before the first co_await, so the waits below only collect
    // them and the modules do not wait for the documents to arrive.
    auto module = m_module->_incarcaModule();
    co_await std::move(docs);
    co_await std::move(module);
}

QWidget *ContractDetailScreen::buildDetalii()
{
    return detailsPage(QStringLiteral("contractDetalii"), randuriDetalii(m_contract), 170, false);
}

// Builds the tab once; later changes go through showDocumente. The pages of the stack are
// addressed by number there, so their order matters: 0 is loading, 1 is the empty text, 2 is the
// scrolled cards.
QWidget *ContractDetailScreen::buildDocumente()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("contractDocumente"));
    auto *l = Layouts::vbox(page, {0, 12, 0, 0});
    auto *header = new QHBoxLayout;
    QPushButton *add = headerButton(QStringLiteral("Adaugă document"), QStringLiteral("contractAdaugaDocument"));
    connect(add, &QPushButton::clicked, this, [this] { _adaugaDocument(); });
    header->addWidget(add);
    header->addStretch();
    m_countDocumente = countLabel(QStringLiteral("contractNumarDocumente"));
    header->addWidget(m_countDocumente);
    l->addLayout(header);
    m_docStack = new QStackedWidget;
    m_docStack->addWidget(loadingPage());
    m_docStack->addWidget(centredLines({QStringLiteral("Niciun document conex")}, QStringLiteral("contractDocumenteGol")));
    auto *scroll = Layouts::scrollArea();
    AppTheme::setRole(scroll, "transparent");
    auto *cards = new QWidget;
    cards->setObjectName(QStringLiteral("contractDocumenteLista"));
    auto *outer = Layouts::vbox(cards, {0, 0, 0, 0});
    // Cards go into an inner layout of their own, with the stretch in the outer one. That way
    // clearing the cards leaves the stretch alone, and a short list stays at the top.
    m_docCards = Layouts::vbox(nullptr, 8);
    outer->addLayout(m_docCards);
    outer->addStretch();
    scroll->setWidget(cards);
    m_docStack->addWidget(scroll);
    l->addWidget(m_docStack, 1);
    return page;
}

// These methods hand the call to the modules tab, which owns the attached list and the library; no
// copy is kept here. They need m_module, which is set in _incarcaTot.
QCoro::Task<void> ContractDetailScreen::_incarcaModule() { return m_module->_incarcaModule(); }
void ContractDetailScreen::_adaugaModul() { m_module->_adaugaModul(); }
QCoro::Task<void> ContractDetailScreen::_atasazaModul(ModulContract m) { return m_module->_atasazaModul(std::move(m)); }
QCoro::Task<void> ContractDetailScreen::_reordoneazaModule(int from, int to)
{
    return m_module->_reordoneazaModule(from, to);
}
QCoro::Task<void> ContractDetailScreen::_stergeModul(int pos) { return m_module->_stergeModul(pos); }
const ListaAtasamente &ContractDetailScreen::atasate() const { return m_module->atasate(); }
const QList<ModulContract> &ContractDetailScreen::biblioteca() const { return m_module->biblioteca(); }
bool ContractDetailScreen::seIncarcaModule() const { return m_module->seIncarca(); }
AtasamenteView *ContractDetailScreen::listaModule() const { return m_module->lista(); }

// --- documents ---

void ContractDetailScreen::showDocumente()
{
    // The counter is updated before the loading test, so during a reload it still shows the number
    // from the previous list. With no documents it is blank instead of showing a zero.
    const int n = int(m_documente.size());
    m_countDocumente->setText(n > 0 ? FormatRo::count(n, QStringLiteral("document"), QStringLiteral("documente")) : QString());
    if (m_loadingDocumente) {
        m_docStack->setCurrentIndex(0);
        return;
    }
    // The old cards must go before new ones are added, or each redraw would repeat the whole list.
    // While loading, the method returns earlier and the hidden cards stay untouched.
    clearCards(m_docCards);
    if (n == 0) {
        m_docStack->setCurrentIndex(1);
        return;
    }
    for (const DocumentConex &d : m_documente) {
        QHBoxLayout *row = nullptr;
        QFrame *card = cardFrame(QStringLiteral("documentConex"), &row);
        auto *icon = Icons::label(iconForDocument(d.tipDocument), AppTheme::primary, 28);
        row->addWidget(icon);
        auto *texts = Layouts::vbox(nullptr, 2);
        QLabel *title = plainLabel(d.titlu);
        title->setWordWrap(true);
        AppTheme::setRole(title, "itemTitle");
        QLabel *line = plainLabel(d.tipLabel() + QStringLiteral(" • ") + d.numarDocument.value_or(QString())
                                  + QStringLiteral(" • ") + d.dataDocument.value_or(QString()));
        line->setObjectName(QStringLiteral("documentConexLinie"));
        AppTheme::setRole(line, "secondaryText");
        texts->addWidget(title);
        texts->addWidget(line);
        row->addLayout(texts, 1);
        // Only "finalizat" counts as final; every other status, including the "draft" given to a
        // new document, shows the draft chip.
        const bool final = d.status == QLatin1String("finalizat");
        QLabel *chip = plainLabel(final ? QStringLiteral("Finalizat") : QStringLiteral("Ciornă"));
        chip->setObjectName(QStringLiteral("documentConexStatus"));
        chip->setStyleSheet(AppTheme::css(
            final ? QStringLiteral("QLabel { background: {successTint}; color: {success}; border-radius: 10px; padding: 2px 10px; }")
                  : QStringLiteral("QLabel { background: {warningTint}; color: {warning}; border-radius: 10px; padding: 2px 10px; }")));
        row->addWidget(chip);
        QToolButton *del = cardButton(QStringLiteral("documentConexSterge"), QStringLiteral("ctrDelete"),
                                      AppTheme::error, QStringLiteral("Șterge document"));
        // The record is captured by value, because a redraw replaces the cards and a reload
        // replaces m_documente, while the deletion may still be waiting for its answer.
        connect(del, &QToolButton::clicked, this, [this, d] {
            auto t = _stergeDocument(d);
            Q_UNUSED(t);
        });
        row->addWidget(del);
        m_docCards->addWidget(card);
    }
    m_docStack->setCurrentIndex(2);
}

// Shows the loading page, asks for the documents and redraws. On a failure or a refusal only the
// message bar changes: m_documente keeps its previous content, so an earlier list comes back into
// view under the error.
QCoro::Task<void> ContractDetailScreen::_incarcaDocumente()
{
    m_loadingDocumente = true;
    showDocumente();
    if (m_contract.id) {
        ContracteAdminService *admin = &m_admin;
        const qint64 id = *m_contract.id;
        // The request captures the service pointer and the id by value instead of reading them
        // through the screen, so the call itself does not depend on the screen's members.
        auto guarded = LatestRequest::guard(
            this, &m_docLoads, [admin, id] { return ContracteService(*admin).getDocumente(id); }, LatestRequest::Texts::Stripped);
        const auto r = co_await std::move(guarded);
        // An empty result changes nothing, not even the loading flag, and leaves the screen as it
        // is.
        if (!r)
            co_return;
        if (!r->ok())
            m_bar->showError(QStringLiteral("Eroare: ") + r->failure);
        else if (r->value->refused)
            m_bar->showError(r->value->message.isEmpty() ? QStringLiteral("Documentele nu au putut fi încărcate.")
                                                         : r->value->message);
        else
            m_documente = r->value->items;
    }
    m_loadingDocumente = false;
    showDocumente();
}

// Opens a window-modal dialog and returns at once; the work happens in the handler of the add
// button. The dialog deletes itself when closed, so its fields must be read before it is accepted.
void ContractDetailScreen::_adaugaDocument()
{
    auto *d = new QDialog(this);
    d->setObjectName(QStringLiteral("documentConexDialog"));
    d->setWindowTitle(QStringLiteral("Document conex nou"));
    d->setAttribute(Qt::WA_DeleteOnClose);
    Dialogs::style(d, 420);
    auto *l = new QVBoxLayout(d);
    l->addWidget(Dialogs::title(QStringLiteral("document"), AppTheme::primary, QStringLiteral("Document conex nou")));
    auto caption = [l](const QString &text, QWidget *field) {
        auto *c = new Label(text);
        AppTheme::setRole(c, "fieldLabel");
        c->setBuddy(field);
        l->addWidget(c);
        l->addWidget(field);
    };
    auto *tip = new QComboBox;
    tip->setObjectName(QStringLiteral("documentConexTip"));
    for (const char *key : {"proces_verbal", "act_aditional", "declaratie", "anexa", "alt_document"}) {
        // A throwaway record supplies the label, so the choices use the same wording as the cards.
        // The key travels as item data and is what gets stored.
        DocumentConex probe;
        probe.tipDocument = QString::fromLatin1(key);
        tip->addItem(probe.tipLabel(), probe.tipDocument);
    }
    caption(QStringLiteral("Tip document"), tip);
    auto *titlu = new QLineEdit;
    titlu->setObjectName(QStringLiteral("documentConexTitlu"));
    caption(QStringLiteral("Titlu *"), titlu);
    auto *eroare = new Label;
    eroare->setObjectName(QStringLiteral("documentConexEroare"));
    AppTheme::setRole(eroare, "fieldError");
    eroare->hide();
    l->addWidget(eroare);
    auto *numar = new QLineEdit;
    numar->setObjectName(QStringLiteral("documentConexNumar"));
    caption(QStringLiteral("Număr document"), numar);
    auto *box = new QDialogButtonBox;
    QPushButton *cancel = box->addButton(QStringLiteral("Anulează"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("documentConexAnuleaza"));
    QPushButton *ok = box->addButton(QStringLiteral("Adaugă"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("documentConexAdauga"));
    ok->setDefault(true);
    connect(cancel, &QPushButton::clicked, d, &QDialog::reject);
    QPointer<ContractDetailScreen> self(this);
    connect(ok, &QPushButton::clicked, d, [self, d, tip, titlu, numar, eroare] {
        // A title made only of spaces counts as empty. The dialog stays open with the message
        // shown and the focus back on the title.
        if (titlu->text().trimmed().isEmpty()) {
            eroare->setText(QStringLiteral("Titlul este obligatoriu"));
            eroare->show();
            titlu->setFocus();
            return;
        }
        // Without a contract id there is nothing to attach the document to, so the dialog closes
        // and no request is made.
        if (!self || !self->m_contract.id)
            return d->reject();
        DocumentConex doc;
        doc.contractId = *self->m_contract.id;
        doc.tipDocument = tip->currentData().toString();
        doc.titlu = titlu->text().trimmed();
        // The number is set even when the field was left blank, so it holds an empty text and not
        // an absent value. The date is today in ISO form, for example 2030-03-05 for 5 March 2030.
        doc.numarDocument.emplace(numar->text().trimmed());
        doc.dataDocument.emplace(Clock::today().toString(Qt::ISODate));
        doc.status = QStringLiteral("draft");
        d->accept();
        ContracteAdminService *admin = &self->m_admin;
        // This coroutine lambda captures nothing on purpose. Its parameters are copied into the
        // coroutine's frame and live across the waits, while captures would belong to the
        // temporary lambda object, which is destroyed at the end of this statement.
        [](QPointer<ContractDetailScreen> screen, ContracteAdminService *admin, DocumentConex doc) -> QCoro::Task<void> {
            auto guarded = LatestRequest::guard(
                screen.data(), nullptr, [admin, doc] { return ContracteService(*admin).addDocument(doc); },
                LatestRequest::Texts::Stripped);
            const auto r = co_await std::move(guarded);
            if (!r || !screen)
                co_return;
            if (!r->ok())
                screen->m_bar->showError(QStringLiteral("Eroare: ") + r->failure);
            else if (!jr::isTrue(r->value->if_contains("success")))
                screen->m_bar->showError(mesajRaspuns(*r->value, QStringLiteral("Documentul nu a fost adăugat.")));
            // The list is loaded again even after an error, so that it shows what the back end
            // holds and not what this screen assumes.
            auto reload = screen->_incarcaDocumente();
            co_await std::move(reload);
        }(self, admin, std::move(doc));
    });
    l->addWidget(box);
    titlu->setFocus();
    d->open();
}

// The record is taken by value because the coroutine outlives the click that started it.
QCoro::Task<void> ContractDetailScreen::_stergeDocument(DocumentConex d)
{
    QPointer<ContractDetailScreen> self(this);
    const bool yes = Dialogs::confirm(this, QStringLiteral("Șterge document"),
                                      QStringLiteral("Sigur doriți să ștergeți \"%1\"?").arg(d.titlu),
                                      QStringLiteral("Da, șterge"), QStringLiteral("Nu"), true);
    // The question is answered while events keep running, so the screen may have been closed
    // meanwhile; self is tested before any member is used. A record without an id cannot be named
    // to the service and is left alone.
    if (!self || !yes || !d.id)
        co_return;
    ContracteAdminService *admin = &m_admin;
    const qint64 id = *d.id;
    auto guarded = LatestRequest::guard(
        this, nullptr, [admin, id] { return ContracteService(*admin).deleteDocument(id); }, LatestRequest::Texts::Stripped);
    const auto r = co_await std::move(guarded);
    if (!r)
        co_return;
    if (!r->ok())
        m_bar->showError(QStringLiteral("Eroare: ") + r->failure);
    else if (!jr::isTrue(r->value->if_contains("success")))
        m_bar->showError(mesajRaspuns(*r->value, QStringLiteral("Documentul nu a fost șters.")));
    auto reload = _incarcaDocumente();
    co_await std::move(reload);
}

// --- the title bar's actions ---

QCoro::Task<void> ContractDetailScreen::_previzualizeaza()
{
    if (m_module->atasate().isEmpty()) {
        m_bar->showWarning(QStringLiteral("Adăugați module pentru a previzualiza contractul"), 4000);
        co_return;
    }
    ContracteAdminService *admin = &m_admin;
    auto guarded = LatestRequest::guard(this, nullptr, [admin] { return ContracteService(*admin).getClienti(); });
    const auto r = co_await std::move(guarded);
    if (!r)
        co_return;
    PrevizualizareArgs args{m_contract, m_module->atasate().items(), std::nullopt};
    if (r->ok()) {
        for (const Client &c : r->value->items) {
            if (c.id == m_contract.clientId) {
                args.client = c;
                break;
            }
        }
    }
    // Without a router nothing opens. The arguments travel as a QVariant, which is why the header
    // declares their metatypes.
    if (Router *router = Router::instance())
        router->pushScreen(QStringLiteral("/contracte"), keyContractPrevizualizare,
                           {{QStringLiteral("previzualizare"), QVariant::fromValue(args)}});
}

void ContractDetailScreen::_editeaza()
{
    editThenClose(this, keyContractFormular, QStringLiteral("contract"), QVariant::fromValue(m_contract));
}

void ContractDetailScreen::_genereaza()
{
    if (Router *router = Router::instance())
        router->pushScreen(QStringLiteral("/contracte"), keyGenereazaDocument,
                           {{QStringLiteral("contract"), QVariant::fromValue(m_contract)}});
}

// Registers drawings by name; the names must match those used by the screens. They use the
// painter's pen as it stands and ignore the colour argument.
void addContractIcons()
{
    Icons::add(QStringLiteral("ctrEye"), [](QPainter &p, const QColor &) {
        // The control points lie beyond the visible curve: from y 12 with a control at 2, the
        // upper lid peaks at 0.25·12 + 0.5·2 + 0.25·12 = 7, and the lower one at 17. The pupil,
        // from 8.8 to 15.2, fits between them.
        QPainterPath eye;
        eye.moveTo(2, 12);
        eye.quadTo(12, 2, 22, 12);
        eye.quadTo(12, 22, 2, 12);
        p.drawPath(eye);
        p.drawEllipse(QPointF(12, 12), 3.2, 3.2);
    });
    Icons::add(QStringLiteral("ctrTemplate"), [](QPainter &p, const QColor &) {
        p.drawPolyline(QPolygonF({QPointF(14, 3), QPointF(6, 3), QPointF(6, 21), QPointF(18, 21), QPointF(18, 7), QPointF(14, 3)}));
        p.drawLine(QPointF(9, 11), QPointF(15, 11));
        p.drawLine(QPointF(9, 15), QPointF(15, 15));
        p.drawLine(QPointF(12, 8), QPointF(12, 18));
    });
    Icons::add(QStringLiteral("ctrCopy"), [](QPainter &p, const QColor &) {
        p.drawRoundedRect(QRectF(8, 8, 12, 13), 2, 2);
        p.drawPolyline(QPolygonF({QPointF(5, 16), QPointF(4, 16), QPointF(4, 3), QPointF(15, 3), QPointF(15, 5)}));
    });
    Icons::add(QStringLiteral("ctrAddendum"), [](QPainter &p, const QColor &) {
        p.drawPolyline(QPolygonF({QPointF(14, 3), QPointF(5, 3), QPointF(5, 21), QPointF(19, 21), QPointF(19, 8), QPointF(14, 3)}));
        // Both strokes are 7 units long and cross at (12, 13.5), which gives an even plus sign on
        // the page.
        p.drawLine(QPointF(12, 10), QPointF(12, 17));
        p.drawLine(QPointF(8.5, 13.5), QPointF(15.5, 13.5));
    });
}

} // namespace Contracte
