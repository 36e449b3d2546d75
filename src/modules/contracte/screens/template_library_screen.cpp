/*
 * Shows the global template library as expandable groups by category, with a server search,
 * category chips, a details dialog, and actions to download a template or add it to the user's own
 * library. _incarca fetches the templates matching the search text into m_templates; showChips and
 * showList then rebuild their widgets from that list and from m_categorie. Choosing a chip only
 * filters what is already loaded, whereas Enter, the clear button, refresh and F5 ask the server
 * again. Adding a template also reloads, as does coming back from the administration page.
 */
#include "modules/contracte/screens/template_library_screen.h"

#include "modules/contracte/contracte_admin_service.h"
#include "modules/contracte/contracte_services.h"
#include "modules/contracte/contracte_templates.h"
#include "modules/contracte/screens/contracte_module.h"
#include "modules/contracte/screens/contracte_widgets.h"
#include "modules/contracte/screens/template_look.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/router.h"
#include "ui/theme.h"
#include "ui/widgets/choice_chip.h"
#include "ui/widgets/expandable_card.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/tap_card.h"
#include "ui/layouts.h"

#include <QAction>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace Contracte {

namespace {
// A label that gives way in a narrow row: its width hint is ignored and it may shrink to 40
// pixels, cutting the text off. The tooltip keeps the full text readable.
QLabel *oneLine(const QString &text, const QString &role)
{
    auto *l = plainLabel(text);
    AppTheme::setRole(l, role.toUtf8());
    l->setToolTip(text);
    l->setMinimumWidth(40);
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return l;
}
} // namespace

TemplateLibraryScreen::TemplateLibraryScreen(AppContext &ctx, ContracteAdminService &admin, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_admin(admin)
    , m_search(new QLineEdit)
    , m_bar(new MessageBar)
    , m_stack(new QStackedWidget)
{
    setObjectName(QStringLiteral("templateLibrary"));
    auto *l = Layouts::vbox(this, {16, 12, 16, 8}, 8);

    auto *info = new QFrame;
    info->setObjectName(QStringLiteral("templateLibraryInfo"));
    // The selector names the object because QLabel is itself a QFrame: a bare QFrame rule would
    // also paint the background and rounded corners on the labels inside.
    info->setStyleSheet(AppTheme::css(QStringLiteral("QFrame#templateLibraryInfo { background: {indigoTint}; border-radius: 8px; }")));
    auto *il = new QHBoxLayout(info);
    auto *icon = Icons::label(QStringLiteral("info"), AppTheme::indigo, 22);
    il->addWidget(icon, 0, Qt::AlignTop);
    auto *it = new QVBoxLayout;
    auto *title = plainLabel(QStringLiteral("Bibliotecă globală de template-uri"));
    AppTheme::setRole(title, "strong");
    it->addWidget(title);
    auto *text = plainLabel(QStringLiteral("Aici găsești toate modelele disponibile. Pentru a folosi unul, apasă pe „Adaugă în "
                                           "biblioteca mea\" — îl găsești apoi în „Biblioteca mea\", unde poți să-l generezi cu "
                                           "antet, director și secretar completate automat."));
    text->setWordWrap(true);
    AppTheme::setRole(text, "secondaryText");
    it->addWidget(text);
    il->addLayout(it, 1);
    l->addWidget(info);

    auto *searchRow = new QHBoxLayout;
    // Must run before the findChild below, which looks for the clear action under the name given
    // here.
    dressSearch(m_search, QStringLiteral("templateCautare"),
                QStringLiteral("Caută în bibliotecă (denumire, tags, descriere)..."), QStringLiteral("templateCautareSterge"));
    // Typing only edits; Enter and the clear button ask the server.
    connect(m_search, &QLineEdit::returnPressed, this, [this] {
        auto t = _incarca();
        Q_UNUSED(t);
    });
    // The connection is queued so that _incarca runs after the current click has been handled. The
    // field is then already empty, whichever handler of the action runs first; a direct call could
    // still search for the old text.
    if (auto *clear = m_search->findChild<QAction *>(QStringLiteral("templateCautareSterge"))) {
        connect(
            clear, &QAction::triggered, this,
            [this] {
                auto t = _incarca();
                Q_UNUSED(t);
            },
            Qt::QueuedConnection);
    }
    searchRow->addWidget(m_search, 1);
    auto *refresh = iconButton(QStringLiteral("templateReincarca"), QStringLiteral("ctrRefresh"), AppTheme::primary,
                               QStringLiteral("Reîncarcă"));
    connect(refresh, &QToolButton::clicked, this, [this] {
        auto t = _incarca();
        Q_UNUSED(t);
    });
    searchRow->addWidget(refresh);
    l->addLayout(searchRow);

    // The chips wrap onto a second line in a narrow window.
    m_chipsArea = new QWidget;
    m_chipsArea->setObjectName(QStringLiteral("templateChips"));
    m_chips = new FlowLayout(m_chipsArea, 6);
    m_chips->setContentsMargins(0, 2, 0, 2);
    // Hidden until showChips has templates to offer, so that no empty strip shows during the first
    // load.
    m_chipsArea->hide();
    l->addWidget(m_chipsArea);
    m_bar->setObjectName(QStringLiteral("templateMesaj"));
    l->addWidget(m_bar);
    auto *line = Layouts::divider();
    l->addWidget(line);

    // Pages are added in the order loading, empty, groups. showList picks the groups by index 2,
    // so a new page belongs after them.
    m_loadingPage = loadingPage();
    m_stack->addWidget(m_loadingPage);
    m_empty = emptyView(QStringLiteral("folder"), QStringLiteral("templateGol"), QStringLiteral("Niciun template în bibliotecă"));
    m_stack->addWidget(m_empty);
    m_groups = cardList(m_stack, 8);
    l->addWidget(m_stack, 1);

    const std::optional<Abonat> abonat = AuthService(m_admin).abonat();
    // Without an account, or for an ordinary one, the button is not created, and other code has to
    // test m_gestionare before using it. It gets this as parent and no layout, because it floats
    // over the list.
    if (abonat && abonat->isSuperadmin) {
        m_gestionare = new QPushButton(Icons::icon(QStringLiteral("gear"), AppTheme::white), QStringLiteral("Gestionare"), this);
        m_gestionare->setObjectName(QStringLiteral("templateGestionare"));
        m_gestionare->setStyleSheet(AppTheme::css(QStringLiteral("QPushButton { background: {deepPurple}; color: white; border-radius: 24px; padding: 12px 20px; font-weight: bold; } "
                                                                 "QPushButton:focus { border: 3px solid {primaryLight}; }")));
        connect(m_gestionare, &QPushButton::clicked, this, &TemplateLibraryScreen::gestionare);
    }
    reloadOnF5(this, [this] {
        auto t = _incarca();
        Q_UNUSED(t);
    });
    // The first load comes last because _incarca reads m_search and switches m_stack. The dropped
    // handle doesn't stop it, since a QCoro task runs on by itself.
    auto t = _incarca();
    Q_UNUSED(t);
}

void TemplateLibraryScreen::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // With no layout to size it, the button is fitted to its text first, and then put 24 pixels
    // from the right and bottom edges: in a 1000 by 700 window a 150 by 44 button goes to (826,
    // 632). raise() keeps it above the list.
    if (m_gestionare) {
        m_gestionare->adjustSize();
        m_gestionare->move(width() - m_gestionare->width() - 24, height() - m_gestionare->height() - 24);
        m_gestionare->raise();
    }
}

QCoro::Task<void> TemplateLibraryScreen::_incarca()
{
    // Only the page is switched here; the chips and old groups stay in place until the reply
    // arrives, and the chosen category survives the reload.
    m_loading = true;
    m_stack->setCurrentWidget(m_loadingPage);
    // Blanks don't count as a search: "  gdpr " asks for "gdpr", while three spaces leave query
    // unset, which requests the list without a search text. The text is read once here, so typing
    // during the request doesn't affect it.
    const QString q = m_search->text().trimmed();
    std::optional<QString> query;
    if (!q.isEmpty())
        query = q;
    ContracteAdminService *admin = &m_admin;
    // Passing m_loads ties this request to the screen's other loads, since searches can follow
    // each other quickly and their replies may arrive out of order.
    auto guarded = LatestRequest::guard(this, &m_loads, [admin, query] { return TemplatesService(*admin).list(query); });
    const auto r = co_await std::move(guarded);
    // With an empty result nothing below may run, because it all touches the screen.
    if (!r)
        co_return;
    // Has to be false before showList, which otherwise stops at the loading page.
    m_loading = false;
    // A reply whose items cannot be read keeps what was shown.
    if (r->ok())
        m_templates = r->value->items;
    showChips();
    showList();
}

void TemplateLibraryScreen::selecteaza(const std::optional<QString> &categorie)
{
    // Choosing the active category again switches the filter off: with "cerere" active, "cerere"
    // gives no category, while another key replaces it. The "Toate" chip passes no key and so
    // clears it too. The value is stored before showChips removes the clicked chip, whose handler
    // owns the referenced key, and isn't read afterwards.
    m_categorie = (categorie && m_categorie == categorie) ? std::nullopt : categorie;
    showChips();
    showList();
}

void TemplateLibraryScreen::showChips()
{
    // The chips are thrown away and built anew, because both the categories present and the
    // selected one may have changed.
    clearCards(m_chips);
    m_chipsArea->setVisible(!m_templates.isEmpty());
    if (m_templates.isEmpty())
        return;
    // Each handler keeps its own copy of the key. In the property, "Toate" is told apart by an
    // empty string, as a missing key can't be stored there directly.
    auto add = [this](const QString &label, std::optional<QString> key, bool selected) {
        auto *chip = new ChoiceChip(label, AppTheme::indigo, selected);
        chip->setObjectName(QStringLiteral("templateChip"));
        chip->setProperty("categorie", key.value_or(QString()));
        connect(chip, &QPushButton::clicked, this, [this, key] { selecteaza(key); });
        m_chips->addWidget(chip);
    };
    // "Toate" is lit exactly when no category is set. Below, comparing an unset m_categorie with a
    // key gives false, so the two can't be lit together.
    add(QStringLiteral("Toate"), std::nullopt, !m_categorie);
    for (const QString &key : presentCategories(m_templates))
        add(documentKindLabel(key), key, m_categorie == key);
}

void TemplateLibraryScreen::showList()
{
    // Old groups go first, whichever page follows, so a later switch to the groups can't bring
    // back stale rows.
    clearCards(m_groups);
    if (m_loading) {
        m_stack->setCurrentWidget(m_loadingPage);
        return;
    }
    if (m_templates.isEmpty()) {
        m_stack->setCurrentWidget(m_empty);
        return;
    }
    // The groups are a temporary that ends with this loop, so whatever a row needs later has to be
    // copied from the template, as the handlers in row() do.
    for (const TemplateGroup<TemplateGlobal> &g : groupGlobal(m_templates, m_categorie)) {
        const CategoryLook look = categoryLook(g.key);
        auto *card = new ExpandableCard(QString(), g.title, templateCount(g.templates.size()), look.color);
        card->setObjectName(QStringLiteral("templateGrup"));
        card->setProperty("categorie", g.key);
        card->setBadgePixmap(Icons::pixmap(look.icon, AppTheme::white, 22));
        for (const TemplateGlobal &t : g.templates)
            card->body()->addWidget(row(t));
        card->setExpanded(true);
        m_groups->addWidget(card);
    }
    // Shown last, once the groups are complete.
    m_stack->setCurrentIndex(2);
}

// Builds one row, where the card's own click opens the details and the buttons at the end act
// directly. The handlers capture the template by copy, since the reference is only good during the
// call.
QWidget *TemplateLibraryScreen::row(const TemplateGlobal &t)
{
    auto *card = new TapCard;
    card->setObjectName(QStringLiteral("templateRand"));
    card->setProperty("templateId", t.id);
    card->setAccessibleName(t.denumire);
    auto *l = Layouts::hbox(card, {8, 6, 4, 6});
    const QString ext = t.extensie();
    l->addWidget(roundBadge(ext.toUpper(), extensionColor(ext)));
    auto *texts = Layouts::vbox(nullptr, 2);
    auto *title = plainLabel(t.denumire);
    title->setObjectName(QStringLiteral("templateTitlu"));
    title->setWordWrap(true);
    AppTheme::setRole(title, "itemTitle");
    texts->addWidget(title);
    const QString descriere = t.descriere.value_or(QString());
    // A missing description adds no label at all, so the row is shorter instead of showing a blank
    // line.
    if (!descriere.isEmpty())
        texts->addWidget(oneLine(descriere, QStringLiteral("secondaryText")));
    auto *meta = Layouts::hbox(nullptr, 4);
    auto icon = [meta](const QString &name, const QColor &c) {
        auto *i = Icons::label(name, c, 14);
        meta->addWidget(i);
    };
    icon(QStringLiteral("download"), AppTheme::textSecondary);
    meta->addWidget(oneLine(QString::number(t.downloads), QStringLiteral("hintText")), 0);
    meta->addSpacing(8);
    icon(QStringLiteral("table"), AppTheme::textSecondary);
    auto *size = plainLabel(sizeText(t.fisierDimensiune));
    size->setObjectName(QStringLiteral("templateDimensiune"));
    AppTheme::setRole(size, "hintText");
    meta->addWidget(size);
    // The source takes the width that is left, thanks to its stretch of 1. Without a source an
    // empty stretch does the same job, so the count and size stay at the left in either case.
    if (t.sursaOficiala && !t.sursaOficiala->isEmpty()) {
        meta->addSpacing(8);
        icon(QStringLiteral("verified"), AppTheme::success);
        meta->addWidget(oneLine(*t.sursaOficiala, QStringLiteral("hintText")), 1);
    } else {
        meta->addStretch(1);
    }
    texts->addLayout(meta);
    l->addLayout(texts, 1);
    auto *download = iconButton(QStringLiteral("templateDescarca"), QStringLiteral("download"), AppTheme::primary,
                                QStringLiteral("Descarcă"));
    connect(download, &QToolButton::clicked, this, [this, t] {
        auto task = descarca(t);
        Q_UNUSED(task);
    });
    l->addWidget(download);
    // A template already in the user's library gets a tick in place of the add button, so the row
    // doesn't offer adding it twice. The flag comes from the server, which is why adauga reloads
    // after a success.
    if (t.dejaClonat) {
        auto *done = new Label;
        done->setObjectName(QStringLiteral("templateDejaClonat"));
        done->setPixmap(Icons::pixmap(QStringLiteral("check"), AppTheme::success, 22));
        done->setToolTip(QStringLiteral("Deja în biblioteca ta"));
        done->setContentsMargins(4, 0, 6, 0);
        l->addWidget(done);
    } else {
        auto *add = iconButton(QStringLiteral("templateAdauga"), QStringLiteral("ctrPlus"), AppTheme::deepPurple,
                               QStringLiteral("Adaugă în biblioteca mea (editabil)"));
        connect(add, &QToolButton::clicked, this, [this, t] {
            auto task = adauga(t);
            Q_UNUSED(task);
        });
        l->addWidget(add);
    }
    connect(card, &TapCard::clicked, this, [this, t] { detalii(t); });
    return card;
}

void TemplateLibraryScreen::detalii(const TemplateGlobal &t)
{
    QDialog d(this);
    d.setObjectName(QStringLiteral("templateDetalii"));
    d.setWindowTitle(t.denumire);
    Dialogs::style(&d, 500);
    auto *l = new QVBoxLayout(&d);
    const CategoryLook look = categoryLook(t.categorie);
    l->addWidget(Dialogs::title(look.icon, look.color, t.denumire));
    auto line = [l](const QString &label, const QString &value) {
        // The label is rich text, so both parts are escaped: a file name with "<b>" in it shows as
        // typed. The two-argument arg() fills both places in one pass, so a "%2" inside the first
        // text isn't replaced.
        auto *r = new Label(QStringLiteral("<b>%1:</b> %2").arg(label.toHtmlEscaped(), value.toHtmlEscaped()));
        r->setObjectName(QStringLiteral("templateDetaliu"));
        r->setTextFormat(Qt::RichText);
        r->setWordWrap(true);
        r->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // The fixed width lets the dialog work out how tall the wrapped text will be.
        r->setFixedWidth(500);
        l->addWidget(r);
    };
    line(QStringLiteral("Categorie"), t.categorieLabel());
    line(QStringLiteral("Fișier"), t.fisierNume);
    line(QStringLiteral("Dimensiune"), sizeText(t.fisierDimensiune));
    if (t.sursaOficiala)
        line(QStringLiteral("Sursă oficială"), *t.sursaOficiala);
    if (t.tags && !t.tags->isEmpty())
        line(QStringLiteral("Etichete"), *t.tags);
    line(QStringLiteral("Descărcări"), QString::number(t.downloads));
    const QString descriere = t.descriere.value_or(QString());
    if (!descriere.isEmpty()) {
        auto *h = plainLabel(QStringLiteral("Descriere:"));
        AppTheme::setRole(h, "strong");
        l->addSpacing(6);
        l->addWidget(h);
        auto *body = plainLabel(descriere);
        body->setObjectName(QStringLiteral("templateDetaliuDescriere"));
        body->setWordWrap(true);
        body->setFixedWidth(500);
        l->addWidget(body);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    // Answer 3, the add button, keeps the filled look with a white icon; the others are drawn as
    // plain text buttons with an icon in the primary colour, if they have one.
    auto button = [&d, buttons](const QString &name, const QString &icon, const QString &text, int answer) {
        auto *b = new QPushButton(text);
        b->setObjectName(name);
        if (!icon.isEmpty())
            b->setIcon(Icons::icon(icon, answer == 3 ? AppTheme::white : AppTheme::primary));
        if (answer != 3)
            AppTheme::setRole(b, "text");
        QObject::connect(b, &QPushButton::clicked, &d, [&d, answer] { d.done(answer); });
        buttons->addWidget(b);
        return b;
    };
    button(QStringLiteral("templateDetaliiInchide"), QString(), QStringLiteral("Închide"), 1);
    QPushButton *dl = button(QStringLiteral("templateDetaliiDescarca"), QStringLiteral("download"), QStringLiteral("Descarcă"), 2);
    // Enter takes the most useful step: adding, or downloading when the template has been added
    // already and the add button is left out.
    if (!t.dejaClonat)
        button(QStringLiteral("templateDetaliiAdauga"), QStringLiteral("ctrPlus"), QStringLiteral("Adaugă în biblioteca mea"), 3)
            ->setDefault(true);
    else
        dl->setDefault(true);
    l->addLayout(buttons);
    // The dialog runs its own event loop, during which the screen may be destroyed. The guarded
    // pointer turns null in that case, and it is tested before any member is used.
    QPointer<TemplateLibraryScreen> self(this);
    const std::optional<int> choice = Dialogs::chooseDialog(&d);
    if (!self || !choice)
        return;
    if (*choice == 1) {
        auto task = descarca(t);
        Q_UNUSED(task);
    } else if (*choice == 2) {
        auto task = adauga(t);
        Q_UNUSED(task);
    }
}

// The template is taken by value because a coroutine's reference parameter could dangle once the
// caller returns at the first wait.
QCoro::Task<void> TemplateLibraryScreen::adauga(TemplateGlobal t)
{
    ContracteAdminService *admin = &m_admin;
    const qint64 id = t.id;
    // No counter is passed, unlike in _incarca: adding one template has no reason to overtake
    // adding another.
    auto guarded = LatestRequest::guard(this, nullptr, [admin, id] { return TemplatesService(*admin).clone(id); });
    const auto r = co_await std::move(guarded);
    if (!r)
        co_return;
    // Failure has two levels. This one is the request itself; below, a reply did arrive but counts
    // as a refusal unless its "success" is true, and its own message is shown, or "Eroare" when
    // that is empty.
    if (!r->ok()) {
        m_bar->show(MessageBar::Level::Error, QStringLiteral("Eroare: ") + r->failure, 3000);
        co_return;
    }
    if (!jr::isTrue(r->value->if_contains("success"))) {
        const QString m = jr::text(r->value->if_contains("message"));
        m_bar->show(MessageBar::Level::Error, m.isEmpty() ? QStringLiteral("Eroare") : m, 3000);
        co_return;
    }
    m_bar->show(MessageBar::Level::Success, QStringLiteral("Adăugat — vezi în \"Biblioteca mea\" și poți edita în Word"), 3000);
    // Fetches the list again so that the row swaps its add button for the tick.
    auto reload = _incarca();
    co_await std::move(reload);
}

QCoro::Task<void> TemplateLibraryScreen::descarca(TemplateGlobal t)
{
    ContracteAdminService *admin = &m_admin;
    const qint64 id = t.id;
    // The work is described as data and handed to the shared download helper, together with the
    // bar for its messages. The file's own name is offered as the suggestion. Nothing is reloaded
    // afterwards, so the row's download count stays as it was until the next load.
    SavedDownload d;
    d.fetch = [admin, id] { return TemplatesService(*admin).download(id); };
    d.suggested = t.fisierNume;
    d.prompt = QStringLiteral("Salvează template-ul");
    d.announce = true;
    d.savedMs = 2000;
    auto task = downloadAndSave(this, m_bar, std::move(d));
    co_await std::move(task);
}

void TemplateLibraryScreen::gestionare()
{
    Router *r = Router::instance();
    // Without a router, or when it opens no page, the click simply does nothing.
    if (!r)
        return;
    QWidget *page = r->pushScreen(QStringLiteral("/contracte"), keyTemplateAdmin);
    if (!page)
        return;
    QPointer<TemplateLibraryScreen> self(this);
    // The administration page may have added, changed or removed templates, so the list is fetched
    // again when that page ends. The guarded pointer covers the case where this screen is gone by
    // then.
    r->whenEnded(page, this, [self] {
        if (self) {
            auto t = self->_incarca();
            Q_UNUSED(t);
        }
    });
}

} // namespace Contracte
