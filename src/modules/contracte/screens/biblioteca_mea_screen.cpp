/*
 * Shows the user's own document templates and, for a school unit, those shared by other schools.
 * One request fills m_templates, and showPage builds both tabs anew from it. Deleting, cloning,
 * saving properties and uploading an edited file lead back to _incarca, so the widgets are
 * replaced instead of updated. That is why the rows' actions hold their own copy of the template
 * and why the coroutines take ids or values, not references into the list.
 */
#include "modules/contracte/screens/biblioteca_mea_screen.h"

#include "core/session/app_context.h"
#include "modules/contracte/contracte_admin_service.h"
#include "modules/contracte/contracte_services.h"
#include "modules/contracte/contracte_templates.h"
#include "modules/contracte/screens/contracte_widgets.h"
#include "modules/contracte/screens/template_look.h"
#include "modules/contracte/screens/word_round_trip.h"
#include "ui/desktop_habits.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/expandable_card.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/toggle_switch.h"
#include "ui/layouts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace Contracte {

namespace {
// The light tone is the background of contract rows, the dark one the colour of their badge, title
// and chip.
const QColor kLightOrange(0xFF, 0xF3, 0xE0);
const QColor kDarkOrange(0xE6, 0x51, 0x00);

// The scroll area takes ownership of the content. Both get the transparent role, since either one
// alone would still paint its own background.
QWidget *scrolled(QWidget *content)
{
    auto *scroll = Layouts::scrollArea();
    AppTheme::setRole(scroll, "transparent");
    AppTheme::setRole(content, "transparent");
    scroll->setWidget(content);
    return scroll;
}

// The subject is the one text that depends on the template; the rest is the same for every round
// trip started by _editeaza.
RoundTripTexts templateTexts(const TemplatePersonal &t)
{
    RoundTripTexts x;
    x.missingText = QStringLiteral("Microsoft Word nu este disponibil pe acest calculator.\n\nAlternativ, poți deschide fișierul cu "
                                   "LibreOffice (dacă e instalat) sau cu app-ul default asociat.");
    x.subject = QStringLiteral("Template: ") + t.denumire;
    x.instructions = {QStringLiteral("1. Editează fișierul în Word"), QStringLiteral("2. Apasă Ctrl+S în Word ca să salvezi"),
                      QStringLiteral("3. Revino aici și apasă \"Salvează în aplicație\""), QStringLiteral("4. Închide Word după")};
    return x;
}
} // namespace

// --- properties ---

TemplatePropertiesDialog::TemplatePropertiesDialog(const TemplatePersonal &t, TemplateProperties values, bool scoala, QWidget *parent)
    : QDialog(parent)
    , m_start(std::move(values))
    , m_tip(new QComboBox)
    , m_denumire(new QLineEdit)
    , m_descriere(new QPlainTextEdit)
{
    // The fields are filled from m_start alone. After a refused save it holds what the user typed,
    // which differs from the stored template.
    Q_UNUSED(t);
    setObjectName(QStringLiteral("templateProprietati"));
    const QString title = QStringLiteral("Proprietățile generale ale documentului");
    setWindowTitle(title);
    Dialogs::style(this, 480);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(Dialogs::title(QStringLiteral("document"), AppTheme::primary, title));
    QVBoxLayout *l = fieldColumn(outer);
    auto field = [l](const QString &caption, QWidget *w) { addField(l, caption, w); };
    m_tip->setObjectName(QStringLiteral("proprietatiTip"));
    // The label is what the user sees; the key travels as the item's data, and both findData below
    // and values() work with it.
    for (const DocumentKind &k : ownTemplateTypes())
        m_tip->addItem(k.label, QString::fromLatin1(k.key));
    // A type the list lacks shows no choice.
    m_tip->setCurrentIndex(m_tip->findData(m_start.tip));
    field(QStringLiteral("Tip"), m_tip);
    m_denumire->setObjectName(QStringLiteral("proprietatiDenumire"));
    m_denumire->setText(m_start.denumire);
    field(QStringLiteral("Denumire"), m_denumire);
    m_descriere->setObjectName(QStringLiteral("proprietatiDescriere"));
    m_descriere->setPlainText(m_start.descriere);
    // Tab goes on to the next field instead of being typed into the description.
    m_descriere->setTabChangesFocus(true);
    // Room for three lines of text, with 16 px for the frame and margins.
    m_descriere->setFixedHeight(QFontMetrics(font()).lineSpacing() * 3 + 16);
    field(QStringLiteral("Descriere"), m_descriere);
    // Only a school unit gets the switch. Without it m_partajat isn't set, and values() tells by
    // that to leave the flag alone.
    if (scoala) {
        auto *line = Layouts::divider();
        l->addWidget(line);
        auto *row = new QHBoxLayout;
        auto *icon = Icons::label(QStringLiteral("school"), AppTheme::primary, 20);
        row->addWidget(icon, 0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        auto *label = plainLabel(QStringLiteral("Partajat cu alte unități școlare"));
        AppTheme::setRole(label, "strong");
        texts->addWidget(label);
        auto *why = plainLabel(QStringLiteral("Implicit DEZACTIVAT. Activează doar dacă vrei ca alte școli abonate să vadă acest "
                                              "template (îl pot clona, dar nu-l pot modifica)."));
        why->setWordWrap(true);
        AppTheme::setRole(why, "hintText");
        texts->addWidget(why);
        row->addLayout(texts, 1);
        m_partajat = new ToggleSwitch;
        m_partajat->setObjectName(QStringLiteral("proprietatiPartajat"));
        m_partajat->setAccessibleName(QStringLiteral("Partajat cu alte unități școlare"));
        // The switch starts from the stored or previously typed state, so opening the dialog
        // changes nothing by itself.
        m_partajat->setQuietly(m_start.partajat);
        row->addWidget(m_partajat, 0, Qt::AlignTop);
        l->addLayout(row);
    }
    l->addStretch();
    formButtons(this, outer, QStringLiteral("proprietati"), nullptr, {});
    m_denumire->setFocus();
}

// Begins with the starting values and overwrites what the dialog can show. With no type chosen the
// original one is kept, so a type missing from the list survives an edit of the name. Texts are
// given as typed; saveMeta trims them.
TemplateProperties TemplatePropertiesDialog::values() const
{
    TemplateProperties v = m_start;
    if (m_tip->currentIndex() >= 0)
        v.tip = m_tip->currentData().toString();
    v.denumire = m_denumire->text();
    v.descriere = m_descriere->toPlainText();
    if (m_partajat)
        v.partajat = m_partajat->isChecked();
    return v;
}

// --- the page ---

BibliotecaMeaScreen::BibliotecaMeaScreen(AppContext &ctx, ContracteAdminService &admin, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_admin(admin)
    , m_bar(new MessageBar)
    , m_stack(new QStackedWidget)
    , m_tabs(new QTabWidget)
{
    setObjectName(QStringLiteral("bibliotecaMea"));
    // The subscriber stays the same for the whole contracts session.
    const std::optional<Abonat> abonat = AuthService(m_admin).abonat();
    // Without a subscriber this is false, and both the schools' tab and the sharing switch are
    // left out.
    m_scoala = abonat && abonat->esteUnitateScolara;
    auto *l = Layouts::vbox(this, {0, 0, 0, 0}, 0);
    m_bar->setObjectName(QStringLiteral("bibliotecaMesaj"));
    m_loadingPage = loadingPage();
    m_stack->addWidget(m_loadingPage);
    m_tabs->setObjectName(QStringLiteral("bibliotecaTaburi"));
    m_tabs->setDocumentMode(true);
    // The pages are empty placeholders. showPage swaps them for real ones and carries over the
    // icon and text given here, so the tabs are described in this one place.
    m_tabs->addTab(new QWidget, Icons::icon(QStringLiteral("folder"), AppTheme::white), QStringLiteral("Biblioteca mea"));
    if (m_scoala)
        m_tabs->addTab(new QWidget, Icons::icon(QStringLiteral("school"), AppTheme::white), QStringLiteral("Bibliotecă școli"));
    auto *refresh = iconButton(QStringLiteral("bibliotecaReincarca"), QStringLiteral("ctrRefresh"), AppTheme::primary,
                               QStringLiteral("Reîncarcă"));
    connect(refresh, &QToolButton::clicked, this, [this] {
        auto t = _incarca();
        Q_UNUSED(t);
    });
    // Belongs to the tab widget and not to a page, so it survives the rebuilding in showPage.
    m_tabs->setCornerWidget(refresh, Qt::TopRightCorner);
    m_stack->addWidget(m_tabs);
    l->addWidget(m_stack, 1);
    l->addWidget(m_bar);
    // F5 does the same as the refresh button. In both the task isn't awaited; a QCoro task runs on
    // after its handle is dropped.
    reloadOnF5(this, [this] {
        auto t = _incarca();
        Q_UNUSED(t);
    });
    auto t = _incarca();
    Q_UNUSED(t);
}

QCoro::Task<void> BibliotecaMeaScreen::_incarca()
{
    // Every reload shows only the progress circle until the list is here.
    m_loading = true;
    m_stack->setCurrentWidget(m_loadingPage);
    // The request captures this pointer and not the screen, so it doesn't depend on the screen's
    // members while it runs.
    ContracteAdminService *admin = &m_admin;
    auto guarded = LatestRequest::guard(this, &m_loads, [admin] { return TemplateUriService(*admin).list(); });
    const auto r = co_await std::move(guarded);
    // An empty result ends the coroutine before any member is touched; m_loading and the progress
    // page then stay as they are.
    if (!r)
        co_return;
    m_loading = false;
    // After a failure m_templates keeps what the last good load brought, and the page is built
    // from that instead of staying on the progress circle.
    if (r->ok())
        m_templates = r->value->items;
    showPage();
}

// Replaces every page with one built from m_templates. The chosen tab is noted first, because
// taking tabs out moves the current index.
void BibliotecaMeaScreen::showPage()
{
    const int current = m_tabs->currentIndex();
    // The order matches the tabs made in the constructor. Without the schools' tab the second
    // entry is null, but count() is then 1 and the loop never reads it.
    const QList<QWidget *> pages{tabPropriu(), m_scoala ? tabScoli() : nullptr};
    for (int i = 0; i < m_tabs->count(); ++i) {
        QWidget *old = m_tabs->widget(i);
        const QIcon icon = m_tabs->tabIcon(i);
        const QString text = m_tabs->tabText(i);
        // Each page is taken out and its successor put in at the same index, so the number of tabs
        // is the same again at the end of each step.
        m_tabs->removeTab(i);
        m_tabs->insertTab(i, pages[i], icon, text);
        // removeTab doesn't delete the page. Deleting later lets a handler that belongs to a
        // widget on the old page finish first.
        old->deleteLater();
    }
    // currentIndex is -1 when no tab is current, and the first one is taken then.
    m_tabs->setCurrentIndex(std::max(0, current));
    m_stack->setCurrentWidget(m_tabs);
}

// Uses the same m_templates as tabScoli; the grouping function decides which entries belong here
// and puts them together by type. With no group the user is told how to get templates.
QWidget *BibliotecaMeaScreen::tabPropriu()
{
    const auto groups = groupOwnByType(m_templates);
    if (groups.isEmpty())
        return emptyView(QStringLiteral("sharedFolder"), QStringLiteral("bibliotecaGoala"),
                         QStringLiteral("Mergi la „Bibliotecă\" și apasă „Adaugă în biblioteca mea\" pe template-urile care îți "
                                        "trebuie.\n\nPentru template-uri noi care lipsesc, trimite o solicitare prin formularul de "
                                        "contact din meniul principal VELATRO3."),
                         QStringLiteral("Biblioteca ta e goală"));
    return groupsPage(groups, true);
}

// The groups here are schools, not types. The rows are built with propriu false, which offers
// cloning in place of editing and deleting.
QWidget *BibliotecaMeaScreen::tabScoli()
{
    const auto groups = groupSharedBySchool(m_templates);
    if (groups.isEmpty())
        return emptyView(QStringLiteral("school"), QStringLiteral("scoliGoala"),
                         QStringLiteral("Când alte unități școlare abonate vor bifa „Partajat cu alte școli\" pe template-urile "
                                        "lor, le vei vedea aici."),
                         QStringLiteral("Nicio școală nu a partajat încă template-uri"));
    return groupsPage(groups, false);
}

// Builds one card per group for either tab; propriu selects the tone, the icon, the wording and
// the object names, and goes on to each row.
QWidget *BibliotecaMeaScreen::groupsPage(const QList<TemplateGroup<TemplatePersonal>> &groups, bool propriu)
{
    auto *content = new QWidget;
    auto *l = Layouts::vbox(content, {16, 12, 16, 16}, 8);
    const QColor tone = propriu ? AppTheme::primary : AppTheme::amber;
    for (const auto &g : groups) {
        // Three templates read "3 template-uri" in the own library and "3 template-uri partajate"
        // in the schools' one.
        const QString count = QStringLiteral("%1 ").arg(g.templates.size())
                              + (propriu ? QStringLiteral("template-uri") : QStringLiteral("template-uri partajate"));
        auto *card = new ExpandableCard(QString(), g.title, count, tone);
        card->setObjectName(propriu ? QStringLiteral("bibliotecaGrup") : QStringLiteral("scoliGrup"));
        card->setProperty("cheie", g.key);
        card->setBadgePixmap(Icons::pixmap(propriu ? QStringLiteral("folder") : QStringLiteral("school"), AppTheme::white, 22));
        for (const TemplatePersonal &t : g.templates)
            card->body()->addWidget(row(t, propriu));
        // The cards are new after each load, so a card the user has closed comes back open.
        card->setExpanded(true);
        l->addWidget(card);
    }
    l->addStretch();
    return scrolled(content);
}

// Builds one template's line: badge, texts, then the buttons. Contract types stand out in orange
// because they need a client to be chosen; propriu decides which actions are offered.
QWidget *BibliotecaMeaScreen::row(const TemplatePersonal &t, bool propriu)
{
    const bool contract = isContractType(t.tip);
    auto *w = new QFrame;
    w->setObjectName(QStringLiteral("bibliotecaRand"));
    w->setProperty("templateId", t.id);
    // The selector names the frame itself, so the orange background isn't passed on to the labels
    // and buttons inside it. It has to match the object name set above.
    if (contract)
        w->setStyleSheet(
            QStringLiteral("QFrame#bibliotecaRand { background: %1; border-radius: 6px; }").arg(kLightOrange.name()));
    auto *l = Layouts::hbox(w, {8, 6, 4, 6});
    if (contract) {
        QLabel *badge = roundBadge(QStringLiteral("📋"), kDarkOrange);
        // The pictogram takes the colour emoji font, not the badge's letters.
        badge->setStyleSheet(badge->styleSheet().remove(QStringLiteral(" font-size: 8pt;")));
        // A font size in the style sheet would win over setFont, so this works only after the size
        // has been taken out.
        badge->setFont(emojiFont(badge->font(), 14));
        l->addWidget(badge);
    } else {
        // Other templates carry their file extension on the badge, in capitals, with a colour
        // chosen by that extension.
        const QString ext = t.extensie();
        l->addWidget(roundBadge(ext.toUpper(), ownExtensionColor(ext)));
    }
    auto *texts = Layouts::vbox(nullptr, 2);
    auto *top = Layouts::hbox(nullptr, 6);
    auto *title = plainLabel(t.denumire);
    title->setObjectName(QStringLiteral("bibliotecaTitlu"));
    title->setWordWrap(true);
    AppTheme::setRole(title, "itemTitle");
    if (contract)
        title->setStyleSheet(QStringLiteral("color: %1;").arg(kDarkOrange.name()));
    top->addWidget(title);
    if (contract) {
        // Among the contract types only "contract" itself is labelled as such; whatever else
        // isContractType accepts is shown as an addendum.
        QWidget *chip =
            smallChip(QStringLiteral("search"),
                      t.tip == QLatin1String("contract") ? QStringLiteral("CONTRACT") : QStringLiteral("ACT ADIȚIONAL"), kDarkOrange,
                      QStringLiteral("Generarea acestui template necesită SELECȚIA unui client/cadru din lista Clienți"));
        chip->setObjectName(QStringLiteral("bibliotecaChipContract"));
        top->addWidget(chip);
    }
    // Marks the user's own shared templates. On the schools' tab the chip would tell nothing new,
    // as the cards there already say "partajate".
    if (propriu && t.partajatUnitatiScolare) {
        QWidget *chip = smallChip(QStringLiteral("school"), QStringLiteral("Partajat"), AppTheme::success,
                                  QStringLiteral("Acest template e vizibil tuturor unităților școlare abonate"));
        chip->setObjectName(QStringLiteral("bibliotecaChipPartajat"));
        top->addWidget(chip);
    }
    top->addStretch(1);
    texts->addLayout(top);
    const QString descriere = t.descriere.value_or(QString());
    if (!descriere.isEmpty()) {
        auto *d = plainLabel(descriere);
        d->setObjectName(QStringLiteral("bibliotecaDescriere"));
        d->setToolTip(descriere);
        // The width hint is ignored, so a long description is cut off instead of widening the
        // page. The tooltip has the whole text. The file line below does the same.
        d->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        AppTheme::setRole(d, "secondaryText");
        texts->addWidget(d);
    }
    // Without a file name the whole line is left out, including the size and the name of the
    // global template it came from.
    if (t.fisierNume) {
        QString file = *t.fisierNume + QStringLiteral(" · ") + sizeText(t.fisierDimensiune);
        if (t.templateGlobalDenumire)
            file += QStringLiteral(" · din \"%1\"").arg(*t.templateGlobalDenumire);
        auto *f = plainLabel(file);
        f->setObjectName(QStringLiteral("bibliotecaFisier"));
        f->setToolTip(file);
        f->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        AppTheme::setRole(f, "hintText");
        texts->addWidget(f);
    }
    l->addLayout(texts, 1);

    auto *use = iconButton(QStringLiteral("bibliotecaFoloseste"), QStringLiteral("document"), AppTheme::success,
                           QStringLiteral("Folosește (creează document)"));
    TemplateGeneration *gen = m_ctx.find<TemplateGeneration>();
    // Generating documents is offered through the context. When nothing is registered there, or it
    // has no run function, the button stays visible but disabled.
    use->setEnabled(gen && gen->run);
    // Looked up again at the click, as what was found while building the row may have changed by
    // then. The template is captured by copy, since a reload replaces m_templates.
    connect(use, &QToolButton::clicked, this, [this, t] {
        if (TemplateGeneration *g = m_ctx.find<TemplateGeneration>(); g && g->run)
            g->run(this, m_ctx, m_admin, t);
    });
    l->addWidget(use);
    auto *download = iconButton(QStringLiteral("bibliotecaDescarca"), QStringLiteral("download"), AppTheme::primary,
                                QStringLiteral("Descarcă"));
    connect(download, &QToolButton::clicked, this, [this, t] {
        auto task = _descarca(t);
        Q_UNUSED(task);
    });
    // Own templates get edit, download and a menu with properties and delete. Shared ones get
    // download and clone, so they can be changed only as a copy.
    if (propriu) {
        auto *edit = iconButton(QStringLiteral("bibliotecaEditeazaWord"), QStringLiteral("ctrPen"), AppTheme::primary,
                                QStringLiteral("Editează în Word"));
        connect(edit, &QToolButton::clicked, this, [this, t] {
            auto task = _editeaza(t);
            Q_UNUSED(task);
        });
        l->addWidget(edit);
        l->addWidget(download);
        auto *more = iconButton(QStringLiteral("bibliotecaMeniu"), QStringLiteral("ctrMore"), AppTheme::grey,
                                QStringLiteral("Mai multe"));
        // The button has no action of its own, so a plain click opens the menu.
        more->setPopupMode(QToolButton::InstantPopup);
        AppTheme::setRole(more, "moreButton");
        // setMenu doesn't take ownership; with the button as its parent the menu goes away
        // together with the row.
        auto *menu = new QMenu(more);
        QAction *meta = menu->addAction(Icons::icon(QStringLiteral("ctrPen"), AppTheme::primary),
                                        QStringLiteral("Proprietăți generale"));
        meta->setObjectName(QStringLiteral("meta"));
        QAction *del = menu->addAction(Icons::icon(QStringLiteral("ctrDelete"), AppTheme::error), QStringLiteral("Șterge"));
        del->setObjectName(QStringLiteral("delete"));
        DesktopHabits::markDanger(menu, del);
        connect(meta, &QAction::triggered, this, [this, t] { _editeazaMeta(t); });
        connect(del, &QAction::triggered, this, [this, t] { _sterge(t); });
        more->setMenu(menu);
        l->addWidget(more);
    } else {
        l->addWidget(download);
        auto *clone = iconButton(QStringLiteral("bibliotecaCloneaza"), QStringLiteral("sharedFolder"),
                                 AppTheme::deepPurple, QStringLiteral("Clonează în biblioteca mea (pentru editare)"));
        connect(clone, &QToolButton::clicked, this, [this, t] { _cloneaza(t); });
        l->addWidget(clone);
    }
    return w;
}

// Asks first and hands just the id to deleteNow, which does the sending without any question.
void BibliotecaMeaScreen::_sterge(const TemplatePersonal &t)
{
    if (!confirmDelete(this, QStringLiteral("Ștergi template-ul \"%1\" din biblioteca ta?").arg(t.denumire)))
        return;
    auto task = deleteNow(t.id);
    Q_UNUSED(task);
}

QCoro::Task<void> BibliotecaMeaScreen::deleteNow(qint64 id)
{
    ContracteAdminService *admin = &m_admin;
    // The deletion and the reload are passed as two functions. The first needs the service and the
    // id alone, the second goes back to the screen.
    auto sent = sendThenReload(
        this, m_bar, [admin, id] { return TemplateUriService(*admin).deleteTemplate(id); }, [this] { return _incarca(); });
    co_await std::move(sent);
}

// Called from the menu without typed, so the dialog starts with the stored values, and from
// saveMeta after a refusal with what the user had entered. A missing description becomes an empty
// text.
void BibliotecaMeaScreen::_editeazaMeta(const TemplatePersonal &t, std::optional<TemplateProperties> typed)
{
    const TemplateProperties start =
        typed.value_or(TemplateProperties{t.tip, t.denumire, t.descriere.value_or(QString()), t.partajatUnitatiScolare});
    auto *d = new TemplatePropertiesDialog(t, start, m_scoala, this);
    // The values are read from the dialog when it reports back and passed on by value, so saving
    // doesn't need the dialog to stay alive.
    openDialog(d, this, [this, d, t] {
        auto task = saveMeta(t, d->values());
        Q_UNUSED(task);
    });
}

// Both arguments are copies because they are used again after the wait, when the row that started
// this may have been rebuilt.
QCoro::Task<void> BibliotecaMeaScreen::saveMeta(TemplatePersonal t, TemplateProperties v)
{
    ContracteAdminService *admin = &m_admin;
    const qint64 id = t.id;
    std::optional<bool> partajat;
    // Only a school unit shares; for others the key is not sent.
    if (m_scoala)
        partajat = v.partajat;
    // Only what is sent is trimmed. " Cerere " goes out as "Cerere", but after a refusal the
    // dialog shows it again just as it was typed.
    const QString tip = v.tip, denumire = v.denumire.trimmed(), descriere = v.descriere.trimmed();
    auto sent = sendAndShow(this, m_bar, [admin, id, tip, denumire, descriere, partajat] {
        return TemplateUriService(*admin).update(id, tip, denumire, descriere, partajat);
    });
    // Three answers: none means there is nothing more to do here, false means the save was
    // refused, and true leads to a reload.
    const std::optional<bool> ok = co_await std::move(sent);
    if (!ok)
        co_return;
    if (!*ok) {
        // The typed values come back for another try.
        _editeazaMeta(t, v);
        co_return;
    }
    auto reload = _incarca();
    co_await std::move(reload);
}

QCoro::Task<void> BibliotecaMeaScreen::_descarca(TemplatePersonal t)
{
    ContracteAdminService *admin = &m_admin;
    const qint64 id = t.id;
    SavedDownload d;
    d.fetch = [admin, id] { return TemplateUriService(*admin).download(id); };
    // A missing name and an empty one are treated alike, so the save dialog has a usable
    // suggestion in both cases.
    d.suggested = t.fisierNume && !t.fisierNume->isEmpty() ? *t.fisierNume : QStringLiteral("template.docx");
    d.prompt = QStringLiteral("Salvează template-ul");
    auto task = downloadAndSave(this, m_bar, std::move(d));
    co_await std::move(task);
}

// Explains that a copy is made, and names the school it comes from when that is known. Nothing is
// sent unless the user agrees.
void BibliotecaMeaScreen::_cloneaza(const TemplatePersonal &t)
{
    QString text = QStringLiteral("Vei face o copie locală a template-ului \"%1\"").arg(t.denumire);
    if (t.sursaDenumire)
        text += QStringLiteral(" (partajat de \"%1\")").arg(*t.sursaDenumire);
    text += QStringLiteral(".\n\nDupă clonare îl poți edita liber în biblioteca ta. Modificările NU afectează originalul.");
    const bool yes = Dialogs::confirm(this, QStringLiteral("Clonează template"), text, QStringLiteral("Clonează"),
                                      QStringLiteral("Anulează"));
    if (!yes)
        return;
    auto task = cloneNow(t.id);
    Q_UNUSED(task);
}

QCoro::Task<void> BibliotecaMeaScreen::cloneNow(qint64 id)
{
    ContracteAdminService *admin = &m_admin;
    // The index is changed before the reload starts, because showPage reads the current tab and
    // restores it after rebuilding; set that way, the first tab is still in front when the new
    // list is there.
    auto sent = sendThenReload(
        this, m_bar, [admin, id] { return TemplateUriService(*admin).cloneShared(id); },
        [this] {
            // The clone is in the user's own library: its tab comes forward.
            m_tabs->setCurrentIndex(0);
            return _incarca();
        });
    co_await std::move(sent);
}

// Sets up the trip of the file to the word processor and back: how to fetch it, how to store it
// and what to do afterwards. editInWordProcessor runs it.
QCoro::Task<void> BibliotecaMeaScreen::_editeaza(TemplatePersonal t)
{
    ContracteAdminService *admin = &m_admin;
    RoundTrip trip;
    trip.id = t.id;
    trip.fileName = t.fisierNume && !t.fisierNume->isEmpty() ? *t.fisierNume : QStringLiteral("template.docx");
    trip.texts = templateTexts(t);
    const qint64 id = t.id;
    // Kept apart because trip is moved away below. The edited file is uploaded under the name it
    // was given for editing, including the fallback name.
    const QString name = trip.fileName;
    trip.download = [admin, id] { return TemplateUriService(*admin).download(id); };
    trip.upload = [admin, id, name](QByteArray bytes) { return TemplateUriService(*admin).uploadBlob(id, name, bytes); };
    // The uploaded callback may come after the page has been closed. It holds this pointer instead
    // of the screen and reloads only if the screen still exists.
    QPointer<BibliotecaMeaScreen> self(this);
    trip.uploaded = [self] {
        if (self) {
            auto reload = self->_incarca();
            Q_UNUSED(reload);
        }
    };
    auto task = editInWordProcessor(this, m_bar, std::move(trip));
    co_await std::move(task);
}

} // namespace Contracte
