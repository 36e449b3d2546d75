/*
 * Builds the page that lists global templates and the form dialog that creates or changes one.
 * TemplateForm is a plain value that carries the data around: formular opens a dialog with it, the
 * dialog hands back a filled copy, and salveaza turns that into an upload or an update. A
 * successful save leads to _incarca, which refills m_templates and has showList rebuild the cards,
 * while a failed one puts the same value into a new dialog. Deletion asks first, then passes its
 * request and _incarca to a shared helper. Loads share the m_loads counter and the m_loading flag.
 */
#include "modules/contracte/screens/template_admin_screen.h"

#include "core/net/api_errors.h"
#include "core/text/format_ro.h"
#include "modules/contracte/contracte_admin_service.h"
#include "modules/contracte/contracte_templates.h"
#include "modules/contracte/screens/contracte_widgets.h"
#include "modules/contracte/screens/template_look.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace Contracte {

// --- the form's values ---

TemplateForm TemplateForm::of(const TemplateGlobal &t)
{
    // Null texts become empty strings, since the line edits can't show the difference. picked
    // stays unset: editing begins without a new file, and update() then sends none, so the file is
    // only replaced after a pick.
    TemplateForm f;
    f.existing = t;
    f.categorie = t.categorie;
    f.denumire = t.denumire;
    f.descriere = t.descriere.value_or(QString());
    f.sursaOficiala = t.sursaOficiala.value_or(QString());
    f.tags = t.tags.value_or(QString());
    return f;
}

QString TemplateForm::fileButtonText() const
{
    // The qualified name is needed because the member function hides the free function of the same
    // name. With nothing picked and an existing file "a.pdf", the second argument is "Înlocuiește
    // (a.pdf)"; for a new template both arguments are empty.
    return Contracte::fileButtonText(picked ? picked->name : QString(),
                                     existing ? QStringLiteral("Înlocuiește (%1)").arg(existing->fisierNume) : QString());
}

QString TemplateForm::check() const
{
    // A file is demanded only for a new template, hence !existing; an existing one already has its
    // file and may be saved with changed texts alone.
    return fileFormCheck(denumire, QStringLiteral("Denumirea e obligatorie"), !existing, bool(picked));
}

TemplatesService::Upload TemplateForm::upload() const
{
    TemplatesService::Upload u;
    u.categorie = categorie;
    u.denumire = denumire.trimmed();
    u.descriere = descriere.trimmed();
    // Left unset rather than set to "" when there is nothing but blanks, so a new template carries
    // no source. update() differs on purpose, because there an empty text has to overwrite a
    // stored one.
    if (!sursaOficiala.trimmed().isEmpty())
        u.sursaOficiala = sursaOficiala.trimmed();
    if (!tags.trimmed().isEmpty())
        u.tags = tags.trimmed();
    if (picked) {
        u.fisierNume = picked->name;
        u.bytes = picked->bytes;
    }
    return u;
}

TemplatesService::Update TemplateForm::update() const
{
    TemplatesService::Update u;
    // The 0 stands in for a new template, which has no id yet. salveaza builds this struct in both
    // cases but sends it only when existing is set, so the 0 doesn't leave from there.
    u.id = existing ? existing->id : 0;
    u.categorie = categorie;
    u.denumire = denumire.trimmed();
    u.descriere = descriere.trimmed();
    // Leaving an emptied key out would keep the old value behind a success.
    u.sursaOficiala = sursaOficiala.trimmed();
    u.tags = tags.trimmed();
    // Without a pick the file name and bytes keep their defaults, so the request changes the texts
    // only.
    if (picked) {
        u.fisierNume = picked->name;
        u.bytes = picked->bytes;
    }
    return u;
}

// --- the form ---

TemplateFormDialog::TemplateFormDialog(TemplateForm form, QWidget *parent)
    : QDialog(parent)
    , m_form(std::move(form))
    , m_categorie(new QComboBox)
    , m_denumire(new QLineEdit)
    , m_sursa(new QLineEdit)
    , m_tags(new QLineEdit)
    , m_descriere(new QPlainTextEdit)
    , m_file(new QPushButton)
    , m_size(plainLabel(QString()))
    , m_bar(new MessageBar)
{
    setObjectName(QStringLiteral("templateForm"));
    const QString title = m_form.existing ? QStringLiteral("Editează template") : QStringLiteral("Template nou");
    setWindowTitle(title);
    Dialogs::style(this, 520);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(Dialogs::title(QStringLiteral("document"), AppTheme::deepPurple, title));
    outer->addWidget(m_bar);
    QScrollArea *scroll = nullptr;
    QVBoxLayout *l = fieldColumn(outer, &scroll);
    auto field = [l](const QString &caption, QWidget *w) { addField(l, caption, w); };
    m_categorie->setObjectName(QStringLiteral("templateFormCategorie"));
    // The label is what the user sees and the key travels as item data; form() reads the data
    // back, so labels can be reworded without changing what is sent.
    for (const DocumentKind &k : documentKinds())
        m_categorie->addItem(k.label, QString::fromLatin1(k.key));
    // findData gives -1 for an unknown key, which max turns into the first entry for the moment.
    // The block below then appends the unknown key and selects it: with 5 known kinds it lands at
    // index 5, and form() returns it unchanged.
    m_categorie->setCurrentIndex(std::max(0, m_categorie->findData(m_form.categorie)));
    if (m_categorie->findData(m_form.categorie) < 0) {
        // A key the table lacks stays as it is unless another is chosen.
        m_categorie->addItem(m_form.categorie, m_form.categorie);
        m_categorie->setCurrentIndex(m_categorie->count() - 1);
    }
    field(QStringLiteral("Categorie *"), m_categorie);
    m_denumire->setObjectName(QStringLiteral("templateFormDenumire"));
    m_denumire->setText(m_form.denumire);
    field(QStringLiteral("Denumire *"), m_denumire);
    m_descriere->setObjectName(QStringLiteral("templateFormDescriere"));
    m_descriere->setPlainText(m_form.descriere);
    // Tab moves on to the next field instead of typing a tab character, so the form can be filled
    // from the keyboard.
    m_descriere->setTabChangesFocus(true);
    // Between three and five text lines plus 16 pixels for the frame and margins: at a line
    // spacing of 20 the box is 76 to 116 pixels high. It follows the font, so a larger font still
    // shows whole lines.
    m_descriere->setMinimumHeight(QFontMetrics(font()).lineSpacing() * 3 + 16);
    m_descriere->setMaximumHeight(QFontMetrics(font()).lineSpacing() * 5 + 16);
    field(QStringLiteral("Descriere"), m_descriere);
    m_sursa->setObjectName(QStringLiteral("templateFormSursa"));
    m_sursa->setText(m_form.sursaOficiala);
    m_sursa->setPlaceholderText(QStringLiteral("ex: edu.ro — Ordinul 3844/2016"));
    field(QStringLiteral("Sursă oficială"), m_sursa);
    m_tags->setObjectName(QStringLiteral("templateFormTags"));
    m_tags->setText(m_form.tags);
    m_tags->setPlaceholderText(QStringLiteral("ex: elev, adeverinta, gdpr"));
    field(QStringLiteral("Etichete (separate prin virgulă)"), m_tags);
    m_file->setObjectName(QStringLiteral("templateFormFisier"));
    m_file->setIcon(Icons::icon(QStringLiteral("upload"), AppTheme::primary));
    AppTheme::setRole(m_file, "secondary");
    connect(m_file, &QPushButton::clicked, this, &TemplateFormDialog::pickFile);
    l->addSpacing(6);
    l->addWidget(m_file);
    m_size->setObjectName(QStringLiteral("templateFormDimensiune"));
    AppTheme::setRole(m_size, "hintText");
    l->addWidget(m_size);
    l->addStretch();
    scroll->setMinimumHeight(360);
    // Must come after m_file and m_size are set up. When the form returns after a failed save,
    // this shows the file picked earlier, with its size.
    refreshFile();

    // The two checks keep the form open.
    formButtons(this, outer, QStringLiteral("templateForm"), m_bar, [this] { return this->form().check(); });
    // Typing starts in the name, although the category stands above it.
    m_denumire->setFocus();
}

TemplateForm TemplateFormDialog::form() const
{
    // Starts from m_form because the existing template and the picked file have no widget to be
    // read from. The texts are taken as typed; trimming is left to upload() and update(), so a
    // reopened form shows exactly what was entered.
    TemplateForm f = m_form;
    f.categorie = m_categorie->currentData().toString();
    f.denumire = m_denumire->text();
    f.descriere = m_descriere->toPlainText();
    f.sursaOficiala = m_sursa->text();
    f.tags = m_tags->text();
    return f;
}

void TemplateFormDialog::pickFile()
{
    // The pick goes straight into m_form and not into a widget, so form() carries it along. An
    // empty result changes nothing: a file chosen earlier stays chosen, and so does a message in
    // the bar.
    try {
        const auto picked = FilePickerHelper::pickDocument(
            this,
            {QStringLiteral("doc"), QStringLiteral("docx"), QStringLiteral("pdf"), QStringLiteral("xls"),
             QStringLiteral("xlsx"), QStringLiteral("rtf"), QStringLiteral("odt"), QStringLiteral("txt")},
            QStringLiteral("Selectează fișierul template"));
        if (picked) {
            m_form.picked = picked;
            m_bar->clear();
            refreshFile();
        }
    } catch (const ApiException &e) {
        // This handler stands first so that the exception's own message is shown; the general one
        // below has only a fixed text.
        m_bar->showError(e.message());
    } catch (const std::exception &) {
        // Whatever the pick meets (memory too), the form stays as typed.
        m_bar->showError(QStringLiteral("Fișierul ales nu a putut fi citit."));
    }
}

void TemplateFormDialog::refreshFile()
{
    m_file->setText(m_form.fileButtonText());
    // The size line is hidden without a pick, so the text it may still hold doesn't matter.
    m_size->setVisible(bool(m_form.picked));
    if (m_form.picked)
        m_size->setText(kilobytesText(m_form.picked->bytes.size()));
}

// --- the page ---

TemplateAdminScreen::TemplateAdminScreen(AppContext &ctx, ContracteAdminService &admin, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_admin(admin)
    , m_bar(new MessageBar)
    , m_stack(new QStackedWidget)
{
    setObjectName(QStringLiteral("templateAdmin"));
    auto *outer = Layouts::vbox(this, {0, 0, 0, 0}, 0);
    auto *bar = new VelatroAppBar(ctx, QStringLiteral("Gestionare bibliotecă template-uri"));
    AppTheme::setRole(bar, "deepPurpleBar");
    outer->addWidget(bar);
    auto *body = new QWidget;
    auto *l = Layouts::vbox(body, {16, 12, 16, 8});
    m_bar->setObjectName(QStringLiteral("templateAdminMesaj"));
    l->addWidget(m_bar);
    // The order in which pages enter m_stack matters: loading is 0, empty is 1 and the card list
    // is 2, and showList selects the last one by its number.
    m_loadingPage = loadingPage();
    m_stack->addWidget(m_loadingPage);
    m_empty = emptyView(QStringLiteral("calendarOff"), QStringLiteral("templateAdminGol"),
                        QStringLiteral("Nu există template-uri globale"));
    // The cast is unchecked and relies on emptyView giving its widget a QVBoxLayout; if that
    // changes, this line has to change with it.
    auto *el = static_cast<QVBoxLayout *>(m_empty->layout());
    auto *first = new QPushButton(Icons::icon(QStringLiteral("ctrPlus"), AppTheme::white), QStringLiteral("Adaugă primul template"));
    first->setObjectName(QStringLiteral("templateAdminPrimul"));
    connect(first, &QPushButton::clicked, this, [this] { formular(TemplateForm{}); });
    // Inserted before the layout's last item instead of appended: with 4 items the button gets
    // index 3 and the old last item moves to 4.
    el->insertWidget(el->count() - 1, first, 0, Qt::AlignCenter);
    m_stack->addWidget(m_empty);
    m_cards = cardList(m_stack, 6);
    l->addWidget(m_stack, 1);
    outer->addWidget(body, 1);

    // The button belongs to no layout, so it floats above the list and resizeEvent has to place
    // it.
    m_add = floatingAdd(this, QStringLiteral("templateAdminAdauga"), QStringLiteral("Template nou"));
    // The braces around deepPurple and primaryLight are placeholders for theme colours. A radius
    // of 28 is half of the fixed 56, which makes the button a circle; change both together.
    m_add->setStyleSheet(AppTheme::css(QStringLiteral(
        "QPushButton { background: {deepPurple}; border-radius: 28px; min-width: 56px; max-width: 56px; min-height: 56px; "
        "max-height: 56px; padding: 0; } QPushButton:focus { border: 3px solid {primaryLight}; }")));
    connect(m_add, &QPushButton::clicked, this, [this] { formular(TemplateForm{}); });
    // A QCoro task starts at once and goes on after its handle is dropped, so the constructor
    // doesn't wait for the reply. The widgets that showList uses must all exist by this point.
    auto t = _incarca();
    Q_UNUSED(t);
}

void TemplateAdminScreen::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    placeFloating(this, m_add);
}

QCoro::Task<void> TemplateAdminScreen::_incarca()
{
    // The flag is set before showList so that the loading page appears while the request runs.
    m_loading = true;
    showList();
    // The request captures the service pointer instead of the screen, so it doesn't reach through
    // this.
    ContracteAdminService *admin = &m_admin;
    auto guarded = LatestRequest::guard(this, &m_loads, [admin] { return TemplatesService(*admin).list(); });
    const auto r = co_await std::move(guarded);
    // An empty result ends the coroutine before it touches a member, m_loading included. Keep it
    // the first thing after the wait.
    if (!r)
        co_return;
    // Cleared before showList, which would otherwise show the loading page again. If the reply
    // failed, m_templates keeps the previous items and these are shown once more.
    m_loading = false;
    if (r->ok())
        m_templates = r->value->items;
    showList();
}

void TemplateAdminScreen::showList()
{
    // Cards are rebuilt from m_templates each time and never patched, so old ones go first, even
    // when only the loading or empty page follows.
    clearCards(m_cards);
    if (m_loading) {
        m_stack->setCurrentWidget(m_loadingPage);
        return;
    }
    if (m_templates.isEmpty()) {
        m_stack->setCurrentWidget(m_empty);
        return;
    }
    for (const TemplateGlobal &t : m_templates) {
        auto *card = new QFrame;
        card->setObjectName(QStringLiteral("templateAdminCard"));
        card->setProperty("templateId", t.id);
        AppTheme::setRole(card, "card");
        auto *row = Layouts::hbox(card, {12, 8, 6, 8});
        // The chips in a column of their own, so the titles line up.
        auto *chipBox = new QWidget;
        chipBox->setFixedWidth(124);
        auto *cb = Layouts::hbox(chipBox, {0, 0, 0, 0});
        cb->addWidget(smallChip(QString(), t.categorieLabel(), categoryLook(t.categorie).color));
        cb->addStretch();
        row->addWidget(chipBox, 0, Qt::AlignVCenter);
        auto *texts = Layouts::vbox(nullptr, 2);
        auto *title = plainLabel(t.denumire);
        title->setObjectName(QStringLiteral("templateAdminTitlu"));
        title->setWordWrap(true);
        AppTheme::setRole(title, "itemTitle");
        texts->addWidget(title);
        QString sub = t.fisierNume + QStringLiteral(" · ") + sizeText(t.fisierDimensiune) + QStringLiteral(" · ")
                      + FormatRo::count(t.downloads, QStringLiteral("descărcare"), QStringLiteral("descărcări"));
        // Null and empty are treated alike, so the line doesn't end in a lone separator.
        if (t.sursaOficiala && !t.sursaOficiala->isEmpty())
            sub += QStringLiteral(" · ") + *t.sursaOficiala;
        auto *subtitle = plainLabel(sub);
        subtitle->setObjectName(QStringLiteral("templateAdminSubtitlu"));
        subtitle->setToolTip(sub);
        // With an ignored width hint, a long file name or source can't widen the card and push the
        // buttons out; the tooltip holds the full text.
        subtitle->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        AppTheme::setRole(subtitle, "secondaryText");
        texts->addWidget(subtitle);
        row->addLayout(texts, 1);
        QToolButton *edit = toolButton(QStringLiteral("templateAdminEditeaza"), QStringLiteral("ctrPen"),
                                       AppTheme::primary, QStringLiteral("Editează"));
        // The template is captured by copy because a reload replaces m_templates while this
        // handler may still exist. Each click builds a fresh form, so edits dropped in one dialog
        // don't turn up in the next.
        connect(edit, &QToolButton::clicked, this, [this, t] { formular(TemplateForm::of(t)); });
        row->addWidget(edit);
        QToolButton *del = toolButton(QStringLiteral("templateAdminSterge"), QStringLiteral("ctrDelete"),
                                      AppTheme::error, QStringLiteral("Șterge"));
        connect(del, &QToolButton::clicked, this, [this, t] { sterge(t); });
        row->addWidget(del);
        m_cards->addWidget(card);
    }
    m_stack->setCurrentIndex(2);
}

void TemplateAdminScreen::formular(TemplateForm form)
{
    auto *d = new TemplateFormDialog(std::move(form), this);
    // form() is read inside the callback, at saving time, and its result is moved into the
    // coroutine. salveaza therefore owns its values and doesn't need the dialog afterwards.
    openDialog(d, this, [this, d] {
        auto t = salveaza(d->form());
        Q_UNUSED(t);
    });
}

QCoro::Task<void> TemplateAdminScreen::salveaza(TemplateForm form)
{
    ContracteAdminService *admin = &m_admin;
    // The presence of existing is the only thing that tells an upload from an update. Both
    // requests are built here and captured by copy, which leaves form whole for the retry at the
    // end.
    const bool nou = !form.existing;
    const TemplatesService::Upload up = form.upload();
    const TemplatesService::Update upd = form.update();
    auto sent = sendAndShow(this, m_bar, [admin, nou, up, upd] {
        const TemplatesService svc(*admin);
        return nou ? svc.upload(up) : svc.update(upd);
    });
    const std::optional<bool> ok = co_await std::move(sent);
    // Three outcomes: empty means stop without touching the screen, true means saved, and false
    // means the form is opened again.
    if (!ok)
        co_return;
    if (*ok) {
        // The list is fetched again instead of patched, so the card shows the server's own values
        // for the name, size and file.
        auto reload = _incarca();
        co_await std::move(reload);
        co_return;
    }
    // What was typed, and the picked file, come back for another try.
    formular(std::move(form));
}

void TemplateAdminScreen::sterge(const TemplateGlobal &t)
{
    // The question comes before any request, and a refusal leaves everything as it is. Only the id
    // goes on to deleteNow, since a coroutine that kept the reference could outlive the template
    // behind it.
    if (!confirmDelete(this, QStringLiteral("Ștergi template-ul \"%1\"?\nAceastă acțiune nu poate fi anulată.").arg(t.denumire)))
        return;
    auto task = deleteNow(t.id);
    Q_UNUSED(task);
}

QCoro::Task<void> TemplateAdminScreen::deleteNow(qint64 id)
{
    ContracteAdminService *admin = &m_admin;
    // The helper gets two callbacks, the deletion and the reload, so the card isn't removed by
    // hand here: it goes when _incarca brings a list without it.
    auto sent = sendThenReload(
        this, m_bar, [admin, id] { return TemplatesService(*admin).deleteTemplate(id); }, [this] { return _incarca(); });
    co_await std::move(sent);
}

} // namespace Contracte
