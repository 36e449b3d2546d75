#include "modules/contracte/screens/documente_lista_screen.h"

#include "core/clock.h"
#include "modules/contracte/contracte_admin_service.h"
#include "modules/contracte/contracte_lista.h"
#include "modules/contracte/screens/adrese_screens.h"
#include "modules/contracte/screens/contracte_widgets.h"
#include "modules/contracte/screens/duplicare_dialog.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/router.h"
#include "ui/theme.h"
#include "ui/widgets/choice_chip.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/layouts.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace Contracte {

namespace {
const QString kBase = QStringLiteral("/contracte");

QColor tint(QColor c)
{
    c.setAlpha(36);
    return c;
}

// A card that opens on a click, or on Enter when it has the focus.
class CardDocument : public QFrame {
public:
    std::function<void()> onOpen;
    std::function<void(QKeyEvent *)> onKey;

protected:
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        QFrame::mouseReleaseEvent(e);
        if (onOpen)
            onOpen();
    }
    void keyPressEvent(QKeyEvent *e) override
    {
        if (onKey)
            onKey(e);
        if (!e->isAccepted())
            QFrame::keyPressEvent(e);
    }
};
} // namespace

TipListaDocumente listaAdrese()
{
    TipListaDocumente t;
    t.prefix = QStringLiteral("adrese");
    t.hintCautare = QStringLiteral("Caută adresă...");
    t.gol = QStringLiteral("Nicio adresă");
    t.icon = QStringLiteral("mail");
    t.tooltipAdauga = QStringLiteral("Adresă nouă");
    t.stari = {{QStringLiteral("draft"), QStringLiteral("Ciorne"), QStringLiteral("Ciornă"), AppTheme::warning},
               {QStringLiteral("trimisa"), QStringLiteral("Trimise"), QStringLiteral("Trimisă"), AppTheme::success},
               {QStringLiteral("arhivata"), QStringLiteral("Arhivate"), QStringLiteral("Arhivată"), AppTheme::grey}};
    t.incarca = [](ContracteAdminService &a) -> QCoro::Task<Listing<RandDocument>> {
        auto get = AdreseService(a).getAdrese();
        const Listing<Adresa> l = co_await std::move(get);
        co_return randuriDin(l, &randAdresa);
    };
    t.sterge = [](ContracteAdminService &a, qint64 id) { return AdreseService(a).deleteAdresa(id); };
    t.titluStergere = QStringLiteral("Șterge adresă");
    t.intrebare = [](const RandDocument &r) {
        return QStringLiteral("Sigur doriți să ștergeți adresa \"%1\" (%2)?").arg(r.titlu, r.numar);
    };
    t.mesajSters = QStringLiteral("Adresă ștearsă");
    t.titluDuplicare = QStringLiteral("Duplică adresă");
    t.etichetaNumar = QStringLiteral("Număr adresă nouă *");
    t.etichetaData = QStringLiteral("Data adresă");
    t.copie = [](ContracteAdminService &a, const RandDocument &r, const QString &numar, const QDate &data) {
        Duplicare::CopieDocument c;
        ContracteAdminService *admin = &a;
        const Adresa nou = adresaCopie(r.record.value<Adresa>(), numar, data);
        c.adauga = [admin, nou] { return AdreseService(*admin).addAdresa(nou); };
        if (r.id) {
            const qint64 id = *r.id;
            c.citesteModule = [admin, id] { return AdreseService(*admin).getAdresaModule(id); };
        }
        c.scrieModule = [admin](qint64 id, QList<ModulAtasat> l) {
            return AdreseService(*admin).setAdresaModule(id, std::move(l));
        };
        c.mesajSucces = QStringLiteral("Adresă duplicată");
        c.undeSeAtaseaza = QStringLiteral("detaliile adresei");
        return c;
    };
    t.cheieDetalii = keyAdresa;
    t.cheieFormular = keyAdresaFormular;
    t.extraRecord = QStringLiteral("adresa");
    return t;
}

QColor culoareStare(const TipListaDocumente &tip, const QString &status)
{
    for (const StareLista &s : tip.stari)
        if (s.valoare == status)
            return s.culoare;
    return AppTheme::grey;
}

QString etichetaStare(const TipListaDocumente &tip, const QString &status)
{
    for (const StareLista &s : tip.stari)
        if (s.valoare == status)
            return s.eticheta;
    return status;
}

// --- the duplicate dialog ---

DuplicareDocumentDialog::DuplicareDocumentDialog(const TipListaDocumente &tip, const RandDocument &sursa,
                                                 const QDate &azi, const QStringList &folosite, QWidget *parent)
    : QDialog(parent)
    , m_numar(new QLineEdit(Duplicare::numarLiber(sursa.numar, folosite)))
    , m_data(new DateField(tip.etichetaData, QStringLiteral("dd/MM/yyyy")))
{
    setObjectName(QStringLiteral("duplicareDocumentDialog"));
    QVBoxLayout *l = cadruDuplicare(this, tip.titluDuplicare, QString(), tip.etichetaNumar, m_numar);
    m_data->setObjectName(QStringLiteral("duplicareData"));
    m_data->setRange(QDate(2020, 1, 1), QDate(2040, 1, 1));
    m_data->setDate(tip.dataPropusa ? tip.dataPropusa(sursa, azi) : azi);
    l->addWidget(m_data);
    const QString nota = tip.nota ? tip.nota(sursa) : QString();
    if (!nota.isEmpty()) {
        QLabel *n = plainLabel(nota);
        n->setObjectName(QStringLiteral("duplicareNota"));
        AppTheme::setRole(n, "secondaryText");
        l->addWidget(n);
    }
    butoaneDuplicare(this, l, m_numar);
}

QString DuplicareDocumentDialog::numar() const { return m_numar->text(); }
QDate DuplicareDocumentDialog::data() const { return m_data->date(); }

// --- the list ---

DocumenteListScreen::DocumenteListScreen(ContracteAdminService &admin, TipListaDocumente tip, QWidget *parent)
    : QWidget(parent)
    , m_admin(admin)
    , m_tip(std::move(tip))
    , m_search(new QLineEdit)
    , m_chips(new QWidget)
    , m_chipsLayout(new FlowLayout(m_chips, 6))
    , m_bar(new MessageBar)
{
    setObjectName(m_tip.prefix + QStringLiteral("ListScreen"));
    auto *l = Layouts::vbox(this, {16, 12, 16, 12}, 8);
    auto *top = new QHBoxLayout;
    dressSearch(m_search, m_tip.prefix + QStringLiteral("Cautare"), m_tip.hintCautare,
                m_tip.prefix + QStringLiteral("StergeCautarea"));
    connect(m_search, &QLineEdit::textChanged, this, [this] { rebuild(); });
    top->addWidget(m_search, 1);
    auto *refresh = new QToolButton;
    refresh->setObjectName(m_tip.prefix + QStringLiteral("Reincarca"));
    refresh->setIcon(Icons::icon(QStringLiteral("ctrRefresh"), AppTheme::primary));
    refresh->setIconSize(QSize(22, 22));
    refresh->setToolTip(QStringLiteral("Reîncarcă (F5)"));
    refresh->setAccessibleName(QStringLiteral("Reîncarcă"));
    refresh->setAutoRaise(true);
    connect(refresh, &QToolButton::clicked, this, [this] {
        auto t = _incarca();
        Q_UNUSED(t);
    });
    top->addWidget(refresh);
    l->addLayout(top);
    m_chips->setObjectName(m_tip.prefix + QStringLiteral("Filtre"));
    l->addWidget(m_chips);
    m_bar->setObjectName(m_tip.prefix + QStringLiteral("Mesaj"));
    l->addWidget(m_bar);
    const CardPages pages = cardPages(m_tip.prefix + QStringLiteral("Gol"), m_tip.gol);
    m_stack = pages.stack;
    m_empty = pages.empty;
    m_cards = pages.cards;
    m_stack->widget(2)->setObjectName(m_tip.prefix + QStringLiteral("Lista"));
    l->addWidget(m_stack, 1);
    m_add = floatingAdd(this, m_tip.prefix + QStringLiteral("Adauga"), m_tip.tooltipAdauga);
    connect(m_add, &QPushButton::clicked, this, [this] { adauga(); });
    rebuildChips();
    auto t = _incarca();
    Q_UNUSED(t);
}

void DocumenteListScreen::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    placeFloating(this, m_add);
}

QList<RandDocument> DocumenteListScreen::afisate() const
{
    return randuriFiltrate(m_toate, m_filtru, m_search->text());
}

QCoro::Task<void> DocumenteListScreen::_incarca()
{
    m_loading = true;
    rebuild();
    ContracteAdminService *admin = &m_admin;
    const auto incarca = m_tip.incarca;
    auto guarded = LatestRequest::guard(
        this, &m_loads, [admin, incarca] { return incarca(*admin); }, LatestRequest::Texts::Stripped);
    const auto r = co_await std::move(guarded);
    if (!r)
        co_return;
    m_loading = false;
    if (!r->ok()) {
        // A reply of the wrong shape: the rows shown before stay.
        m_bar->show(MessageBar::Level::Info, QStringLiteral("Eroare: ") + r->failure, 4000);
    } else {
        m_toate = r->value->items;
        // A refused list is said as the back end said it, not as "no letters".
        if (r->value->refused && !r->value->message.isEmpty())
            m_bar->showError(r->value->message);
    }
    rebuild();
}

void DocumenteListScreen::rebuildChips()
{
    clearCards(m_chipsLayout);
    QList<std::pair<QString, QString>> chips{{QStringLiteral("toate"), QStringLiteral("Toate")}};
    for (const StareLista &s : m_tip.stari)
        chips.append({s.valoare, s.chip});
    for (const auto &[value, label] : chips) {
        auto *chip = new ChoiceChip(label, AppTheme::primary, value == m_filtru);
        chip->setObjectName(m_tip.prefix + QStringLiteral("Filtru_") + value);
        const QString v = value;
        connect(chip, &QPushButton::clicked, this, [this, v] {
            // Queued: the chip that was pressed goes with the rebuild.
            QMetaObject::invokeMethod(
                this, [this, v] { setFiltru(v); }, Qt::QueuedConnection);
        });
        m_chipsLayout->addWidget(chip);
        chip->show();
    }
}

void DocumenteListScreen::setFiltru(const QString &filtru)
{
    const bool hadFocus = m_chips->isAncestorOf(QApplication::focusWidget());
    m_filtru = filtru;
    rebuildChips();
    if (hadFocus)
        if (QWidget *w = m_chips->findChild<QWidget *>(m_tip.prefix + QStringLiteral("Filtru_") + filtru))
            w->setFocus();
    rebuild();
}

QWidget *DocumenteListScreen::card(const RandDocument &r, int index)
{
    auto *c = new CardDocument;
    c->setObjectName(m_tip.prefix + QStringLiteral("Card_%1").arg(index));
    AppTheme::setRole(c, "card");
    c->setFocusPolicy(Qt::StrongFocus);
    c->setCursor(Qt::PointingHandCursor);
    c->setToolTip(QStringLiteral("Enter: deschide • Ctrl+D: duplică • Delete: șterge ciorna"));
    c->setAccessibleName(r.titlu);
    auto *row = Layouts::hbox(c, {12, 10, 8, 10});
    const QColor tone = culoareStare(m_tip, r.status);
    auto *badge = new Label;
    badge->setFixedSize(40, 40);
    badge->setAlignment(Qt::AlignCenter);
    badge->setPixmap(Icons::pixmap(m_tip.icon, tone, 22));
    badge->setStyleSheet(QStringLiteral("background: %1; border-radius: 20px;").arg(tint(tone).name(QColor::HexArgb)));
    row->addWidget(badge);
    auto *texts = Layouts::vbox(nullptr, 2);
    QLabel *title = plainLabel(r.titlu);
    title->setObjectName(QStringLiteral("cardTitlu"));
    AppTheme::setRole(title, "itemTitle");
    QLabel *l1 = plainLabel(r.linie1);
    l1->setObjectName(QStringLiteral("cardLinie1"));
    QLabel *l2 = plainLabel(r.linie2);
    l2->setObjectName(QStringLiteral("cardLinie2"));
    for (QLabel *lab : {l1, l2})
        AppTheme::setRole(lab, "secondaryText");
    for (QLabel *lab : {title, l1, l2}) {
        lab->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts->addWidget(lab);
    }
    row->addLayout(texts, 1);
    QToolButton *copy = cardButton(QStringLiteral("cardDuplica"), QStringLiteral("ctrCopy"), AppTheme::primary,
                                   QStringLiteral("Duplică"));
    row->addWidget(copy);
    connect(copy, &QToolButton::clicked, this, [this, r] { duplica(r); });
    if (r.status == QLatin1String("draft")) {
        QToolButton *del = cardButton(QStringLiteral("cardSterge"), QStringLiteral("ctrDelete"), AppTheme::error,
                                      QStringLiteral("Șterge ciornă"));
        row->addWidget(del);
        connect(del, &QToolButton::clicked, this, [this, r] {
            auto t = _sterge(r);
            Q_UNUSED(t);
        });
    }
    auto *label = new Label(etichetaStare(m_tip, r.status));
    label->setObjectName(QStringLiteral("cardStatus"));
    label->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 10px; padding: 2px 10px;")
                             .arg(tone.name(), tint(tone).name(QColor::HexArgb)));
    row->addWidget(label, 0, Qt::AlignVCenter);
    QPointer<DocumenteListScreen> self(this);
    c->onOpen = [self, r] {
        if (self)
            self->deschide(r);
    };
    c->onKey = [self, r](QKeyEvent *k) {
        if (!self)
            return;
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
            self->deschide(r);
        else if (k->key() == Qt::Key_D && (k->modifiers() & Qt::ControlModifier))
            self->duplica(r);
        else if (k->key() == Qt::Key_Delete && r.status == QLatin1String("draft")) {
            auto t = self->_sterge(r);
            Q_UNUSED(t);
        } else {
            k->ignore();
            return;
        }
        k->accept();
    };
    return c;
}

void DocumenteListScreen::rebuild()
{
    if (m_loading) {
        m_stack->setCurrentIndex(0);
        return;
    }
    clearCards(m_cards);
    const QList<RandDocument> shown = afisate();
    if (shown.isEmpty()) {
        m_stack->setCurrentWidget(m_empty);
        return;
    }
    for (int i = 0; i < shown.size(); ++i)
        m_cards->addWidget(card(shown.at(i), i));
    m_stack->setCurrentIndex(2);
}

void DocumenteListScreen::deschide(const RandDocument &r)
{
    Router *router = Router::instance();
    if (!router || m_tip.cheieDetalii.isEmpty())
        return;
    QPointer<DocumenteListScreen> self(this);
    // Back from the details, whatever they answer: the list reloads.
    const ScreenClosed closed{[self](const QVariant &) {
        if (self) {
            auto t = self->_incarca();
            Q_UNUSED(t);
        }
    }};
    router->pushScreen(kBase, m_tip.cheieDetalii,
                       {{m_tip.extraRecord, r.record}, {Router::keyOnClosed, QVariant::fromValue(closed)}});
}

void DocumenteListScreen::adauga()
{
    Router *router = Router::instance();
    if (!router || m_tip.cheieFormular.isEmpty())
        return;
    QPointer<DocumenteListScreen> self(this);
    const ScreenClosed closed{[self](const QVariant &v) {
        if (self && v.toBool()) {
            auto t = self->_incarca();
            Q_UNUSED(t);
        }
    }};
    router->pushScreen(kBase, m_tip.cheieFormular, {{Router::keyOnClosed, QVariant::fromValue(closed)}});
}

DuplicareDocumentDialog *DocumenteListScreen::duplica(const RandDocument &r)
{
    QStringList folosite;
    for (const RandDocument &x : m_toate)
        folosite << x.numar;
    auto *d = new DuplicareDocumentDialog(m_tip, r, Clock::now().date(), folosite, this);
    d->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<DocumenteListScreen> self(this);
    connect(d, &QDialog::accepted, d, [self, d, r] {
        if (!self)
            return;
        auto t = self->_copiaza(r, d->numar(), d->data());
        Q_UNUSED(t);
    });
    d->open();
    return d;
}

QCoro::Task<void> DocumenteListScreen::_copiaza(RandDocument sursa, QString numar, QDate data)
{
    QPointer<DocumenteListScreen> self(this);
    Duplicare::Rezultat rez;
    try {
        auto t = Duplicare::copiaza(m_tip.copie(m_admin, sursa, numar, data), [self] { return !self.isNull(); });
        rez = co_await std::move(t);
    } catch (const std::exception &e) {
        if (self)
            m_bar->showError(QStringLiteral("Eroare: ") + QString::fromUtf8(e.what()));
        co_return;
    }
    if (!self || rez.mesaj.isEmpty())
        co_return;
    using Nivel = Duplicare::Rezultat::Nivel;
    if (rez.nivel == Nivel::eroare)
        m_bar->showError(rez.mesaj);
    else if (rez.nivel == Nivel::avertisment)
        m_bar->showWarning(rez.mesaj, 8000);
    else
        m_bar->showSuccess(rez.mesaj, 4000);
    if (rez.creat) {
        auto t = _incarca();
        co_await std::move(t);
    }
}

QCoro::Task<void> DocumenteListScreen::_sterge(RandDocument r)
{
    QPointer<DocumenteListScreen> self(this);
    const bool yes = Dialogs::confirm(this, m_tip.titluStergere, m_tip.intrebare(r), QStringLiteral("Da, șterge"),
                                      QStringLiteral("Nu"), true);
    if (!self || !yes || !r.id)
        co_return;
    ContracteAdminService *admin = &m_admin;
    const qint64 id = *r.id;
    const auto sterge = m_tip.sterge;
    auto guarded = LatestRequest::guard(
        this, nullptr, [admin, id, sterge] { return sterge(*admin, id); }, LatestRequest::Texts::Stripped);
    const auto res = co_await std::move(guarded);
    if (!res)
        co_return;
    if (writeAccepted(m_bar, *res)) {
        m_bar->showSuccess(m_tip.mesajSters, 4000);
        auto t = _incarca();
        co_await std::move(t);
    }
}

} // namespace Contracte
