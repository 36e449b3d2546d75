// The products screen (see the header).
#include "modules/cantina/screens/cantina_produse_screen.h"

#include "core/json/json_read.h"
#include "core/session/app_context.h"
#include "modules/cantina/cantina_nomenclatoare.h"
#include "modules/cantina/screens/cantina_common.h"
#include "modules/cantina/screens/cantina_randuri.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "modules/cantina/cantina_api.h"
#include "ui/layouts.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

// Lists the canteen's products for the current search text and lets the user add, edit or delete
// one. A change of the text goes through m_q into _load(), which fetches the products into
// m_produse, and redraw() rebuilds the row widgets from that list. The rows and buttons start
// _form() and _sterge(), which do not change the list themselves but call _load() again once the
// server has accepted the change. The constructor builds the widgets before it calls redraw() and
// _load(), since both use them.
CantinaProduseScreen::CantinaProduseScreen(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
{
    const Cantina::Page page = Cantina::makePage(ctx, this, QStringLiteral("cantinaProduseScreen"),
                                                 QStringLiteral("Produse de vânzare"));
    m_message = page.message;
    QVBoxLayout *l = page.body;

    auto *top = new QHBoxLayout;
    m_search = Cantina::searchField(QStringLiteral("cantinaProduseSearch"), QStringLiteral("Caută produs"));
    top->addWidget(m_search, 1);
    auto *nou = new QPushButton(Icons::icon(QStringLiteral("cantinaAdd"), Qt::white, 18), QStringLiteral("Produs"));
    nou->setObjectName(QStringLiteral("cantinaProdusNou"));
    nou->setMinimumHeight(34);
    top->addWidget(nou);
    l->addLayout(top);

    m_progress = Cantina::thinProgress(QStringLiteral("cantinaProduseProgress"));
    l->addWidget(m_progress);

    m_empty = Cantina::emptyState(QStringLiteral("Niciun produs. Apasă „Produs\"."), QStringLiteral("cantinaProduseEmpty"));
    l->addWidget(m_empty);
    m_rows = new QWidget;
    m_rowsLayout = Layouts::vbox(m_rows, {0, 0, 0, 0}, 0);
    l->addWidget(m_rows);
    l->addStretch();

    // The text is trimmed here, so " supă " searches for "supă". Typing just a space still starts
    // a request, since the signal fires on every edit.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &t) {
        m_q = t.trimmed();
        _load();
    });
    connect(nou, &QPushButton::clicked, this, [this] { _form(std::nullopt); });
    m_search->setFocus();
    // Sets the visibility of the empty line and the rows before the first answer: m_produse is
    // still empty, so the line shows and the rows are hidden.
    redraw();
    _load();
}

// Keeps the flag behind loading() and the visible bar in step, so both are changed here and not
// one by one.
void CantinaProduseScreen::setLoading(bool on)
{
    m_loading = on;
    m_progress->setVisible(on);
}

// A failed search puts its text in the message bar and keeps the old m_produse with its rows on
// screen.
QCoro::Task<> CantinaProduseScreen::_load()
{
    setLoading(true);
    // A local copy goes into the request, because m_q may change while the request is out.
    const QString q = m_q;
    // Each change searches at once; only the latest search's answer is shown.
    auto request = Cantina::request(this, &m_loads, [&api = m_ctx.api(), q] { return Cantina::Api(api).produse(q); });
    const auto r = co_await std::move(request);
    // With no result this run leaves the list and the bar as they are; hiding the bar here could
    // end it under a newer search that still runs.
    if (!r)
        co_return;
    if (r->ok()) {
        m_produse = jr::objects(*r->value);
        redraw();
    } else {
        m_message->showError(r->failure);
    }
    setLoading(false);
}

void CantinaProduseScreen::redraw()
{
    // takeAt() hands over the layout item but does not destroy its widget, so both are deleted.
    // Separators go the same way as rows.
    while (QLayoutItem *it = m_rowsLayout->takeAt(0)) {
        delete it->widget();
        delete it;
    }
    m_empty->setVisible(m_produse.isEmpty());
    m_rows->setVisible(!m_produse.isEmpty());
    // Counts products, not widgets: three products give cantinaProdus_0 to cantinaProdus_2 with
    // two separators between them, five widgets in all.
    int i = 0;
    for (const boost::json::object &p : m_produse) {
        const bool locked = Cantina::facturat(p);
        auto *row = new Cantina::Rand(QStringLiteral("cantinaFood"), locked ? AppTheme::grey : Cantina::deepPurple,
                                      jr::text(p, "denumire"), Cantina::produsSubtitlu(p));
        row->setObjectName(QStringLiteral("cantinaProdus_%1").arg(i));
        if (i > 0) {
            m_rowsLayout->addWidget(Cantina::separator());
        }
        if (locked) {
            auto *lock = new Label;
            lock->setObjectName(QStringLiteral("cantinaProdusLock"));
            lock->setPixmap(Icons::pixmap(QStringLiteral("lock"), AppTheme::grey, 20));
            lock->setToolTip(QStringLiteral("Facturat — blocat"));
            row->addTrailing(lock);
            // An inactive row does not emit clicked, and no handler is connected in this branch
            // either.
            row->setActive(false);
        } else {
            QToolButton *edit = Cantina::rowButton(QStringLiteral("cantinaEdit"), QStringLiteral("Editează"),
                                                   QStringLiteral("cantinaProdusEdit"), false);
            QToolButton *del = Cantina::rowButton(QStringLiteral("cantinaDelete"), QStringLiteral("Șterge"),
                                                  QStringLiteral("cantinaProdusSterge"), true);
            row->addTrailing(edit);
            row->addTrailing(del);
            // The handlers hold their own copies of p, because the next load replaces m_produse.
            connect(edit, &QToolButton::clicked, this, [this, p] { _form(p); });
            connect(del, &QToolButton::clicked, this, [this, p] { _sterge(p); });
            connect(row, &Cantina::Rand::clicked, this, [this, p] { _form(p); });
        }
        m_rowsLayout->addWidget(row);
        ++i;
    }
}

// An empty `produs` opens the dialog for a new product. It is taken by value so that the coroutine
// still has it after a suspension.
QCoro::Task<> CantinaProduseScreen::_form(std::optional<boost::json::object> produs)
{
    // Locked rows have no handler that leads here, but the method is public, so the lock is tested
    // again.
    if (produs && Cantina::facturat(*produs)) {
        m_message->showWarning(QStringLiteral("Produs facturat — nu mai poate fi modificat. Creează unul nou."));
        co_return;
    }
    const Cantina::ProdusTastat start = Cantina::produsInitial(produs ? &*produs : nullptr);
    auto *d = new SavingDialog(this);
    const QString title = produs ? QStringLiteral("Editează produs") : QStringLiteral("Produs nou");
    QVBoxLayout *l = Cantina::formDialog(d, QStringLiteral("cantinaProdusDialog"), title, 380,
                                         QStringLiteral("cantinaFood"), Cantina::deepPurple);
    QLineEdit *den = Cantina::labelledField(l, QStringLiteral("Denumire *"), QStringLiteral("cantinaProdusDenumire"));
    QLineEdit *um = Cantina::labelledField(l, QStringLiteral("Unitate de măsură (porție/buc/kg)"), QStringLiteral("cantinaProdusUm"));
    // The last argument only gives an input hint and refuses no text; what was typed is judged by
    // produsDeSalvat().
    QLineEdit *pret = Cantina::labelledField(l, QStringLiteral("Preț (RON) *"), QStringLiteral("cantinaProdusPret"), true);
    QLineEdit *tva = Cantina::labelledField(l, QStringLiteral("TVA (%)"), QStringLiteral("cantinaProdusTva"), true);
    den->setText(start.denumire);
    um->setText(start.um);
    pret->setText(start.pret);
    tva->setText(start.cotaTva);
    QPushButton *yes = Cantina::addDialogButtons(d, l, QStringLiteral("Salvează"), QStringLiteral("cantinaProdusSalveaza"));
    // Reads the fields when it is called, not now, so the check and the save each see the current
    // text. The captured product is passed along on an edit, and null for a new one.
    auto typed = [den, um, pret, tva, produs] {
        return Cantina::produsDeSalvat(produs ? &*produs : nullptr, {den->text(), um->text(), pret->text(), tva->text()});
    };
    d->setSave(
        [this, typed] {
            const Cantina::Rezultat save = typed();
            // Without a map nothing is sent and the refusal text becomes the answer. Otherwise the
            // map is copied into the request, since `save` ends with this call.
            if (!save.map)
                return Cantina::raspuns(save.refuz);
            return Cantina::trimite(this, [&api = m_ctx.api(), m = *save.map] { return Cantina::Api(api).produsSave(m); });
        },
        yes);
    den->setFocus();
    // Here an empty result means the input can be saved, and a text is the reason it cannot.
    auto saving = Cantina::salveazaInDialog(this, d, yes, [typed]() -> std::optional<QString> {
        const Cantina::Rezultat save = typed();
        return save.map ? std::nullopt : std::optional<QString>(save.refuz);
    });
    const bool saved = co_await std::move(saving);
    if (saved)
        _load();
}

QCoro::Task<> CantinaProduseScreen::_sterge(boost::json::object produs)
{
    if (Cantina::facturat(produs)) {
        m_message->showWarning(QStringLiteral("Produs facturat — nu poate fi șters."));
        co_return;
    }
    // Asked before the request is built, so a "no" ends here with nothing sent.
    if (!Dialogs::confirm(this, QStringLiteral("Șterge produsul?"), QStringLiteral("„") + jr::text(produs, "denumire") + u'"',
                          QStringLiteral("Șterge"), QStringLiteral("Anulează"), true))
        co_return;
    const qint64 id = jr::toInt(produs, "id_produs");
    // No generation is passed, unlike in _load(), so a deletion does not take part in the count of
    // searches in m_loads.
    auto request = Cantina::request(this, nullptr,
                                    [&api = m_ctx.api(), id] { return Cantina::Api(api).produsSterge(id); });
    const auto r = co_await std::move(request);
    if (!r)
        co_return;
    // A refused deletion (the server's rules) is a warning, not a failure.
    if (!r->ok()) {
        m_message->showWarning(r->failure);
        co_return;
    }
    _load();
}
