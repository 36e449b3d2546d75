// The labels page over the library hub.
#include "modules/biblioteca/screens/biblio_etichete_screen.h"

#include "core/json/json_read.h"
#include "core/session/app_context.h"
#include "core/text/format_ro.h"
#include "modules/biblioteca/biblio_etichete_pdf_service.h"
#include "modules/biblioteca/biblio_records.h"
#include "modules/biblioteca/biblioteca_api.h"
#include "modules/biblioteca/screens/biblio_common.h"
#include "modules/biblioteca/screens/biblio_pick.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/centred_column.h"
#include "ui/widgets/choice_chip.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/system_print.h"
#include "ui/layouts.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// Turns a chosen title or an inventory range into a PDF of labels and hands it to the system
// print. Handlers change the state fields (mode, title, copies, labels per row, loading flag) and
// then call redraw, which brings the widgets in line with them. Copies must be loaded by _incarca
// before _genereaza has anything to print, and a change of mode or title empties them again.
// Picking, loading and printing are coroutines that can resume after the page is gone, so each
// checks its result or a QPointer before going on.
void clearLayout(QHBoxLayout *l)
{
    while (QLayoutItem *it = l->takeAt(0)) {
        // A direct delete could destroy a chip while its own clicked signal is still running,
        // since a chip's handler ends in redraw and so comes back here.
        if (QWidget *w = it->widget())
            w->deleteLater();
        // takeAt passes ownership of the item to the caller, and deleting a QWidgetItem does not
        // delete its widget. A stretch has no widget, so only this line applies to it.
        delete it;
    }
}
} // namespace

BiblioEticheteScreen::BiblioEticheteScreen(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
{
    const Biblio::Page page = Biblio::makePage(m_ctx, this, QStringLiteral("bibEticheteScreen"),
                                               QStringLiteral("Etichete cod de bare"));
    m_message = page.message;
    QVBoxLayout *cl = nullptr;
    // cl is filled in through the pointer passed here; nothing can be added to the column before
    // this call.
    auto *scroll = centredColumn(&cl, 560, {0, 8, 0, 24}, 10);
    page.body->addWidget(scroll, 1);

    auto *note = new Label(QStringLiteral("Generează etichete Code128 (titlu + nr. inventar) de tipărit și lipit pe cărți."));
    note->setWordWrap(true);
    AppTheme::setRole(note, "secondaryText");
    cl->addWidget(note);
    m_chipsMod = new QHBoxLayout;
    cl->addLayout(m_chipsMod);

    m_cardTitlu = new QFrame;
    m_cardTitlu->setObjectName(QStringLiteral("bibEtCardTitlu"));
    AppTheme::setRole(m_cardTitlu, "card");
    auto *ct = new QHBoxLayout(m_cardTitlu);
    auto *icon = new Label;
    icon->setPixmap(Icons::icon(QStringLiteral("bibBook"), AppTheme::primary, 24).pixmap(24, 24));
    ct->addWidget(icon);
    auto *texts = new QVBoxLayout;
    m_titluText = new Label;
    m_titluText->setObjectName(QStringLiteral("bibEtTitlu"));
    m_titluText->setWordWrap(true);
    AppTheme::setRole(m_titluText, "strong");
    m_autorText = new Label;
    m_autorText->setObjectName(QStringLiteral("bibEtAutor"));
    texts->addWidget(m_titluText);
    texts->addWidget(m_autorText);
    ct->addLayout(texts, 1);
    m_alege = new QPushButton;
    m_alege->setObjectName(QStringLiteral("bibEtAlege"));
    ct->addWidget(m_alege);
    cl->addWidget(m_cardTitlu);

    // Both range fields and their captions share one widget, so that redraw hides or shows them
    // together.
    m_interval = new QWidget;
    auto *il = Layouts::hbox(m_interval, {0, 0, 0, 0});
    m_dela = new QLineEdit;
    m_dela->setObjectName(QStringLiteral("bibEtDela"));
    m_dela->setPlaceholderText(QStringLiteral("Inventar de la"));
    m_panaLa = new QLineEdit;
    m_panaLa->setObjectName(QStringLiteral("bibEtPanaLa"));
    m_panaLa->setPlaceholderText(QStringLiteral("până la"));
    for (QLineEdit *e : {m_dela, m_panaLa}) {
        // This only suggests a keypad to on-screen keyboards. Letters can still be typed, which is
        // why _incarca parses the text itself.
        e->setInputMethodHints(Qt::ImhDigitsOnly);
        auto *box = Layouts::vbox(nullptr, 2);
        auto *l = new Label(e->placeholderText());
        AppTheme::setRole(l, "fieldLabel");
        l->setBuddy(e);
        box->addWidget(l);
        box->addWidget(e);
        il->addLayout(box, 1);
    }
    cl->addWidget(m_interval);

    m_chipsCol = new QHBoxLayout;
    cl->addLayout(m_chipsCol);
    m_cuTitlu = new QCheckBox(QStringLiteral("Include titlul (prescurtat)"));
    m_cuTitlu->setObjectName(QStringLiteral("bibEtCuTitlu"));
    cl->addWidget(m_cuTitlu);
    auto *sub = new Label(QStringLiteral("Implicit doar nr. inventar — etichetă mai mică, de cotor."));
    sub->setStyleSheet(AppTheme::css(QStringLiteral("color: {textSecondary}; font-size: 9pt;")));
    cl->addWidget(sub);

    m_incarca = new QPushButton(Icons::icon(QStringLiteral("bibSearch"), Qt::white, 18), QStringLiteral("Încarcă exemplarele"));
    m_incarca->setObjectName(QStringLiteral("bibEtIncarca"));
    m_incarca->setMinimumHeight(38);
    // The spinner is a child of the button and is placed by hand, outside any layout. redraw
    // removes the button's icon while it shows.
    m_spinner = new Spinner(16, Qt::white, m_incarca);
    m_spinner->move(12, 11);
    m_spinner->hide();
    cl->addWidget(m_incarca);
    m_count = new Label;
    m_count->setObjectName(QStringLiteral("bibEtCount"));
    AppTheme::setRole(m_count, "strong");
    cl->addWidget(m_count);
    m_genereaza = new QPushButton(Icons::icon(QStringLiteral("bibQr"), Qt::white, 18), QStringLiteral("Generează etichete (PDF)"));
    m_genereaza->setObjectName(QStringLiteral("bibEtGenereaza"));
    m_genereaza->setMinimumHeight(42);
    m_genereaza->setDefault(true);
    cl->addWidget(m_genereaza);
    cl->addStretch();

    connect(m_alege, &QPushButton::clicked, this, [this] { alegeTitlu(); });
    connect(m_incarca, &QPushButton::clicked, this, [this] { _incarca(); });
    connect(m_genereaza, &QPushButton::clicked, this, [this] { _genereaza(); });
    // Has to stay last: redraw writes through the widget pointers set above, and the class gives
    // them no initial value.
    redraw();
}

// The loaded copies belong to the criterion that was active, so they are dropped even when the
// active chip is clicked again. m_titlu is kept, and switching back to title mode finds the
// earlier choice.
void BiblioEticheteScreen::setMod(bool titlu)
{
    m_modTitlu = titlu;
    m_exemplare.clear();
    redraw();
}

// Rebuilds the two chip rows from scratch, because a chip takes its selected state in its
// constructor, and updates the other widgets in place. It leaves m_message alone, so a message
// shown before or after it stays.
void BiblioEticheteScreen::redraw()
{
    clearLayout(m_chipsMod);
    auto *a = new ChoiceChip(QStringLiteral("După titlu"), AppTheme::primary, m_modTitlu);
    a->setObjectName(QStringLiteral("bibEtModTitlu"));
    auto *b = new ChoiceChip(QStringLiteral("După interval inventar"), AppTheme::primary, !m_modTitlu);
    b->setObjectName(QStringLiteral("bibEtModInterval"));
    connect(a, &QPushButton::clicked, this, [this] { setMod(true); });
    connect(b, &QPushButton::clicked, this, [this] { setMod(false); });
    m_chipsMod->addWidget(a);
    m_chipsMod->addWidget(b);
    m_chipsMod->addStretch();

    clearLayout(m_chipsCol);
    m_chipsCol->addWidget(new Label(QStringLiteral("Coloane pe pagină: ")));
    for (int n : {3, 4, 5}) {
        auto *c = new ChoiceChip(QString::number(n), AppTheme::primary, m_perRand == n);
        c->setObjectName(QStringLiteral("bibEtCol%1").arg(n));
        connect(c, &QPushButton::clicked, this, [this, n] {
            // The loaded copies are kept here: the number of columns matters only when the PDF is
            // made.
            m_perRand = n;
            redraw();
        });
        m_chipsCol->addWidget(c);
    }
    m_chipsCol->addStretch();

    m_cardTitlu->setVisible(m_modTitlu);
    m_interval->setVisible(!m_modTitlu);
    m_titluText->setText(m_titlu ? jr::text(*m_titlu, "titlu") : QStringLiteral("Niciun titlu selectat"));
    m_autorText->setText(m_titlu ? jr::text(*m_titlu, "autorul") : QString());
    m_autorText->setVisible(m_titlu.has_value());
    m_alege->setText(m_titlu ? QStringLiteral("Schimbă") : QStringLiteral("Alege"));
    m_incarca->setEnabled(!m_loading);
    m_spinner->setVisible(m_loading);
    m_incarca->setIcon(m_loading ? QIcon() : Icons::icon(QStringLiteral("bibSearch"), Qt::white, 18));
    const qsizetype n = m_exemplare.size();
    m_count->setVisible(n > 0);
    // Both counts use the same n, as one copy gives one label: 12 copies are announced as 12
    // labels.
    m_count->setText(FormatRo::count(n, QStringLiteral("exemplar"), QStringLiteral("exemplare")) + QStringLiteral(" → ")
                     + FormatRo::count(n, QStringLiteral("etichetă"), QStringLiteral("etichete")));
    m_genereaza->setEnabled(n > 0);
}

void BiblioEticheteScreen::_snack(const QString &text, bool error)
{
    if (error)
        m_message->showError(text);
    else
        m_message->showWarning(text);
}

QCoro::Task<> BiblioEticheteScreen::alegeTitlu()
{
    QPointer<BiblioEticheteScreen> self(this);
    auto pick = Biblio::pickTitlu(m_ctx, this);
    const std::optional<json::object> t = co_await std::move(pick);
    // self is tested first, since the page may have been destroyed while the picker was open. An
    // empty t leaves the current title and its copies as they were.
    if (!self || !t)
        co_return;
    m_titlu = *t;
    // These copies were loaded for the previous title and would otherwise be printed under the new
    // one.
    m_exemplare.clear();
    redraw();
}

// Checks the criterion, loads the matching copies and enables the generate button through redraw.
// A call during a running load returns at once.
QCoro::Task<> BiblioEticheteScreen::_incarca()
{
    if (m_loading)
        co_return;
    // Only the active mode fills its values: a title load sends no range ends, and a range load
    // sends no title id.
    std::optional<qint64> idTitlu, dela, panaLa;
    if (m_modTitlu) {
        if (!m_titlu) {
            _snack(QStringLiteral("Alege un titlu."), false);
            co_return;
        }
        idTitlu = jr::toInt(*m_titlu, "id_titlu");
    } else {
        // Ends that are not whole numbers would ask for every copy: refused like blank ones.
        dela = Biblio::intreg(m_dela->text().trimmed());
        panaLa = Biblio::intreg(m_panaLa->text().trimmed());
        // One end is enough. With 100 and a blank, dela is 100, panaLa is empty, badLa is false
        // and the request goes out. With 100 and "abc", badLa is true and the load is refused.
        if (!dela && !panaLa) {
            _snack(QStringLiteral("Completează intervalul de inventar."), false);
            co_return;
        }
        const bool badDe = !m_dela->text().trimmed().isEmpty() && !dela;
        const bool badLa = !m_panaLa->text().trimmed().isEmpty() && !panaLa;
        if (badDe || badLa) {
            _snack(QStringLiteral("Completează intervalul de inventar."), false);
            co_return;
        }
    }
    m_message->clear();
    // Set before the first suspension, so that a second click finds it and the button is already
    // disabled while the request runs.
    m_loading = true;
    redraw();
    // The lambda holds copies of the criteria and does not capture this, so later edits of the
    // fields cannot alter a request under way.
    auto get = Biblio::request(this, &m_loads, [&api = m_ctx.api(), idTitlu, dela, panaLa] {
        return Biblioteca::Api(api).exemplareEtichete(idTitlu, dela, panaLa);
    });
    const auto r = co_await std::move(get);
    if (!r)
        co_return;
    // Cleared before either redraw below; otherwise the button would stay disabled with its
    // spinner showing.
    m_loading = false;
    if (!r->ok()) {
        redraw();
        _snack(r->failure, true);
        co_return;
    }
    m_exemplare = jr::objects(*r->value);
    redraw();
    if (m_exemplare.isEmpty())
        _snack(QStringLiteral("Niciun exemplar găsit."), false);
}

QCoro::Task<> BiblioEticheteScreen::_genereaza()
{
    // redraw already disables the button when there are no copies. This check keeps the rule
    // inside the method as well.
    if (m_exemplare.isEmpty()) {
        _snack(QStringLiteral("Încarcă întâi exemplarele."), false);
        co_return;
    }
    const bool cuTitlu = m_cuTitlu->isChecked();
    QByteArray pdf;
    // The click handler discards the task, so an exception leaving this coroutine would reach
    // nobody. It is turned into a message here.
    try {
        pdf = BiblioEtichetePdfService::genereaza(m_exemplare, m_perRand, cuTitlu, cuTitlu ? 18 : 14);
    } catch (const std::exception &e) {
        _snack(QString::fromUtf8(e.what()), true);
        co_return;
    }
    QPointer<BiblioEticheteScreen> self(this);
    auto print = SystemPrint::printPdf(this, pdf, QStringLiteral("etichete.pdf"), QStringLiteral("Tipărește etichetele"));
    const SystemPrint::Outcome o = co_await std::move(print);
    if (!self)
        co_return;
    // Printed and saved are reported differently because detail is then a destination or a saved
    // location. An outcome of another kind ends without a message.
    if (o.kind == SystemPrint::Outcome::Kind::Failed)
        _snack(o.detail, true);
    else if (o.kind == SystemPrint::Outcome::Kind::Printed)
        m_message->showSuccess(QStringLiteral("Etichetele au fost trimise la %1.").arg(o.detail));
    else if (o.kind == SystemPrint::Outcome::Kind::SavedToFile)
        m_message->showSuccess(QStringLiteral("Salvat: ") + o.detail);
}
