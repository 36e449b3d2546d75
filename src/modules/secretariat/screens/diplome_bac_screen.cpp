// See diplome_bac_screen.h. The register frame loads the list (the newest
// wins, a refused list is reported rather than shown as an empty register);
// a failed read of the common data opens no dialog (saving an empty one
// would blank them on the server).
#include "modules/secretariat/screens/diplome_bac_screen.h"

#include "core/net/api_service.h"
#include "core/net/server_text.h"
#include "core/prefs.h"
#include "documents/overprint/overprint.h"
#include "modules/secretariat/screens/diploma_form_dialog.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/overprint/register_forms.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct CampComun {
    const char *key;
    const char *label;
};
// Drives the whole dialog of common data: each key reads the stored value, names the input
// ("dipComun_cif") and is written back on save. The order here is the order on screen, and a row
// added here needs no other change in _editTemplate().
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

// What sets this register apart, handed once to the RegisterListScreen constructor. The object
// names given to widgets on this screen begin with the same `dip` as the prefix.
RegisterListScreen::Family family()
{
    return {
        .screenName = QStringLiteral("diplomeBacScreen"),
        .prefix = QStringLiteral("dip"),
        .title = QStringLiteral("Diplome Bacalaureat"),
        .reloadIcon = QStringLiteral("dipRefresh"),
        .rowsKey = QStringLiteral("diplome"),
        .countNoun = QStringLiteral("diplome"),
        .countSingular = QStringLiteral("diplomă"),
        .emptyText = QStringLiteral("Nicio diplomă. Importați exportul .xlsx de la minister."),
        .rowHeight = 78,
        .listCss = AppTheme::css(QStringLiteral("QListView { background: {background}; }")),
        .searchPauseMs = 300,
    };
}

// A dialog of inputs: a title row, the widgets on top, groups of labelled
// line edits, "Renunță" and "Salvează" in the role given.
QDialog *dialogCampuri(QWidget *parent, const QString &name, int width, const QString &windowTitle, QWidget *titlu,
                       const QList<QWidget *> &top, QVBoxLayout *&form, const QString &saveRole)
{
    // `form` is an output: scrollingDialog() sets it to the layout that takes the fields, so
    // callers may pass a null pointer but must add their inputs only after this call.
    QDialog *d = RegisterForms::scrollingDialog(parent, name, width, 560, titlu, form);
    d->setWindowTitle(windowTitle);
    // Added before the function returns, so these widgets stand above the fields the caller adds
    // later.
    for (QWidget *w : top)
        form->addWidget(w);
    auto *buttons = new QDialogButtonBox;
    QPushButton *cancel = buttons->addButton(QStringLiteral("Renunță"), QDialogButtonBox::RejectRole);
    // The button names derive from the dialog's: "dipDateComuneDialog" gives
    // "dipDateComuneDialogRenunta" and "dipDateComuneDialogSalveaza".
    cancel->setObjectName(name + QStringLiteral("Renunta"));
    AppTheme::setRole(cancel, "text");
    QPushButton *save = buttons->addButton(QStringLiteral("Salvează"), QDialogButtonBox::AcceptRole);
    save->setObjectName(name + QStringLiteral("Salveaza"));
    AppTheme::setRole(save, saveRole.toLatin1());
    save->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, d, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, d, &QDialog::reject);
    // The buttons join the dialog's own layout and not `form`; otherwise the fields added
    // afterwards would land below them.
    d->layout()->addWidget(buttons);
    return d;
}

QLineEdit *input(QVBoxLayout *form, const QString &label, const QString &value, const QString &name)
{
    return RegisterForms::labelledField(form, label, value, name,
                                        AppTheme::css(QStringLiteral("color: {textBody}; font-size: 10pt;")));
}

} // namespace

// Creates the bar, the import button and the two chips first, then hands them to addPersonFrame(),
// and only then restores the stored capitals setting and loads the list. The chips' handlers use
// members of this screen, so the widgets and `this` share one lifetime.
DiplomeBacScreen::DiplomeBacScreen(AppContext &ctx, QWidget *parent)
    : RegisterListScreen(ctx, family(), parent)
{
    // The task returned by _editTemplate() is dropped on purpose here: QCoro starts a coroutine at
    // the call and lets it run on without its Task.
    addTitleBar({{"dipDateComune", "dipTune", "Date comune (șablon, înainte de import)", [this] { _editTemplate(); }}});
    m_import = mainButton(QStringLiteral("upload"), QStringLiteral("Importă XLS minister"), QStringLiteral("dipImport"));
    connect(m_import, &QPushButton::clicked, this, [this] { _import(); });
    const QString chipCss = AppTheme::css(QStringLiteral("QPushButton { border: 1px solid {border}; border-radius: 14px; padding: 4px 12px; background: {white}; color: {text}; }"
                                                         "QPushButton:checked { background: {indigo}; color: white; border-color: {indigo}; }"
                                                         "QPushButton:focus { border: 2px solid {primaryLight}; }"));
    m_promovati = chip(QStringLiteral("Doar promovați"), QStringLiteral("dipPromovati"), chipCss);
    // toggled() reports every change of the chip, by mouse or by code. The flag is written before
    // the list is refreshed, because _filtrate() reads it.
    connect(m_promovati, &QPushButton::toggled, this, [this](bool on) {
        m_doarPromovati = on;
        refreshList();
    });
    m_majuscule = chip(QStringLiteral("MAJUSCULE la tipărire"), QStringLiteral("dipMajuscule"), chipCss);
    m_majuscule->setToolTip(QStringLiteral("Tipărește toate textele cu litere mari (față + verso). Se memorează."));
    // clicked() is used, not toggled(), so that the setChecked() which restores the setting at the
    // end of the constructor neither stores it again nor shows the message.
    connect(m_majuscule, &QPushButton::clicked, this, [this](bool on) {
        m_upper = on;
        DiplomePrefs::setMajuscule(on);
        bar()->show(MessageBar::Level::Info,
                    on ? QStringLiteral("MAJUSCULE PORNIT — se aplică la tipărirea diplomelor.") : QStringLiteral("MAJUSCULE OPRIT."),
                    4000);
    });
    addPersonFrame(m_import, QStringLiteral("ex: august 2025"), QStringLiteral("dipSearch"), {m_promovati, m_majuscule});

    // The stored choice goes into both `m_upper` and the chip; setting the chip alone would not
    // update the member, as its handler answers clicks only.
    m_upper = DiplomePrefs::getMajuscule();
    m_majuscule->setChecked(m_upper);
    refresh();
    // Runs last, when the widgets it reports through exist. The dropped task keeps running, so the
    // constructor returns without waiting for the server.
    _load();
}

// The grey line of a card. A missing or null average shows as "-". Series and number are added
// when at least one is present: "AB" and "123" append "  ·  AB 123", while two empty texts append
// nothing.
QString DiplomeBacScreen::subtitlu(const json::object &row)
{
    const json::value *media = jr::member(row, "media_generala");
    QString s = jr::text(row, "cnp") + QStringLiteral(" • media ")
                + (media && !media->is_null() ? jr::text(media) : QStringLiteral("-")) + QStringLiteral(" • ")
                + jr::text(row, "status_final");
    const QString serie = jr::text(row, "serie_diploma");
    const QString numar = jr::text(row, "numar_diploma");
    if (!serie.isEmpty() || !numar.isEmpty())
        s += QStringLiteral("  ·  ") + serie + u' ' + numar;
    return s;
}

// Combines the search text and the "Doar promovați" chip on each call and caches nothing, so the
// result follows the state at the moment of the call.
QList<int> DiplomeBacScreen::_filtrate() const { return Overprint::filtreaza(rows(), searchText(), m_doarPromovati); }

QCoro::Task<json::object> DiplomeBacScreen::listRequest(ApiService &api, qint64 an, const std::optional<QString> &session)
{
    return api.diplomeListaVerificata(an, session);
}

// The import button's look depends on `m_importing` alone: while it is true the button is
// disabled, loses its icon and shows the progress text. _import() asks for a refresh after each
// change of the flag.
void DiplomeBacScreen::refreshTop()
{
    m_import->setEnabled(!m_importing);
    m_import->setIcon(m_importing ? QIcon() : Icons::icon(QStringLiteral("upload"), Qt::white, 18));
    m_import->setText(m_importing ? QStringLiteral("Se importă…") : QStringLiteral("Importă XLS minister"));
}

// `row` is an index into rows() and must be valid, since it is used unchecked. The buttons capture
// this index and not the record; _editForm() and deschidePrint() look the record up again through
// rowAt() and do nothing when there is none.
QWidget *DiplomeBacScreen::card(int row)
{
    const json::object &r = rows()[row];
    const bool prom = Overprint::promovat(r);
    const PersonCard look{
        .css = AppTheme::css(QStringLiteral("QFrame#dipCard { background: {white}; border: 1px solid {divider}; "
                                            "border-radius: 8px; margin: 3px 12px; }")),
        .margins = QMargins(22, 6, 20, 6),
        .icon = prom ? Icons::pixmap(QStringLiteral("award"), AppTheme::amber, 26)
                     : Icons::pixmap(QStringLiteral("cancel"), AppTheme::grey, 26),
        .subtitle = subtitlu(r),
    };
    // "Toate câmpurile" and "Goluri" open the same editor and differ in the flag passed to
    // _editCampuriDiploma(); "Din Excel" and "Manual" likewise share _editForm().
    return personCard(
        row, look,
        {
            {"Tipărește", "printer", "dipTipareste", "Tipărește pe diplomă (overprint)", AppTheme::successDark, false,
             [this, row] { deschidePrint(row); }},
            {"Toate\ncâmpurile", "dipList", "dipToate", "Toate câmpurile de pe diplomă (imagine de ansamblu, editabile)",
             AppTheme::blue, false, [this, row] { _editCampuriDiploma(row, false); }},
            {"Goluri", "dipChecklist", "dipGoluri", "Completează GOLURILE de pe diplomă (câmpuri plasate, dar necompletate)",
             AppTheme::warningDark, true, [this, row] { _editCampuriDiploma(row, true); }},
            {"Din Excel", "table", "dipExcel", "Editare completă (date din Excel)", AppTheme::warning, false,
             [this, row] { _editComplet(row); }},
            {"Manual", "person", "dipManual", "Completare manuală (părinți, naștere, semnături) — nu vine din Excel",
             AppTheme::purple, false, [this, row] { _editManual(row); }},
            {"Șterge", "close", "dipSterge", "Șterge", AppTheme::errorLight, false, [this, row] { _sterge(row); }},
        });
}

// Checks year and session, asks about the common data, picks and reads the file, sends it and
// reloads the list. Each step before the upload can end the import without having changed anything
// on the screen.
QCoro::Task<void> DiplomeBacScreen::_import()
{
    const qint64 an = idAn();
    if (an < 1) {
        bar()->showError(QStringLiteral("Selectați un an școlar."));
        co_return;
    }
    // The session is stored with every imported diploma request, so an empty one stops the import
    // before any question is asked.
    const QString sesiune = sessionToWrite();
    if (sesiune.isEmpty()) {
        bar()->showWarning(QStringLiteral("Completați „Sesiunea\" (ex: august 2025) înainte de import."));
        co_return;
    }
    // The dialogs and the server calls below let events run, and the screen may be destroyed
    // meanwhile. `self` turns null then, and it is tested before members are used again.
    QPointer<DiplomeBacScreen> self(this);
    const std::optional<int> choice = askBeforeImport(
        460,
        QStringLiteral("Datele comune (localitatea/județul unității, centru, eliberare, director, secretar, CIF, unitatea "
                       "emitentă) se vor copia automat în fiecare diplomă.\n\nLe-ai completat în „Date comune\"?"),
        QStringLiteral("Completează acum"));
    if (!self)
        co_return;
    // Answer 0 gives up and 2 goes on to the file. Any other answer opens the common data and ends
    // this run, so after saving them the user starts the import again with the values in place for
    // copying.
    if (choice == 0)
        co_return;
    if (choice != 2) {
        auto tpl = _editTemplate();
        co_await std::move(tpl);
        co_return;
    }
    const std::optional<PickedFile> f = Dialogs::pickFile(this, QStringLiteral("Alege exportul de la minister"),
                                                          QStringLiteral("Excel (*.xlsx)"));
    if (!self || !f)
        co_return;
    const std::optional<QByteArray> bytes = readPicked(*f);
    if (!bytes)
        co_return;
    // Set only once the file has been read, so that a cancelled choice or an unreadable file
    // leaves the import button enabled.
    m_importing = true;
    refresh();
    // The workbook travels as text: base64 makes 4 characters of every 3 bytes, so 300 bytes
    // become 400. Its alphabet is ASCII, which fromLatin1() keeps exactly.
    const QString b64 = QString::fromLatin1(bytes->toBase64());
    const qint64 anAcum = idAn();
    ApiService *api = &this->api();
    // The lambda owns copies of the text, year and session, so the request does not depend on the
    // local variables of this coroutine.
    auto request = LatestRequest::guard(this, nullptr,
                                        [api, b64, anAcum, sesiune] { return api->diplomeImport(b64, anAcum, sesiune); });
    const auto r = co_await std::move(request);
    if (!r)
        co_return;
    if (r->ok()) {
        // The counts may sit in a `data` object or directly in the reply; both shapes are
        // accepted. They are copied out, so `d2` does not refer into the reply.
        const json::object d2 = jr::objectAt(*r->value, "data") ? *jr::objectAt(*r->value, "data") : *r->value;
        bar()->showSuccess(QStringLiteral("Import: %1 adăugate, %2 deja existente, %3 sărite.")
                               .arg(jr::toInt(d2, "inserati"))
                               .arg(jr::toInt(d2, "duplicate"))
                               .arg(jr::toInt(d2, "sarite")));
        // Awaited while `m_importing` is still true: the button stays disabled until the new list
        // has been dealt with, and not just until the upload ends.
        auto reload = _load();
        co_await std::move(reload);
        if (!self)
            co_return;
    } else {
        bar()->showError(ServerText::capped(r->failure));
    }
    // Reached after a success and after a refusal, so a refused import can be tried again at once.
    m_importing = false;
    refresh();
}

// Reads the year's common data, lets the user edit them and writes them back. Gives true only when
// the server took the new values; a missing year, a failed read, a cancel and a refused save all
// give false.
QCoro::Task<bool> DiplomeBacScreen::_editTemplate()
{
    const qint64 an = idAn();
    if (an < 1) {
        bar()->showError(QStringLiteral("Selectați un an școlar."));
        co_return false;
    }
    ApiService *api = &this->api();
    auto request = LatestRequest::guard(this, nullptr, [api, an] { return api->diplomeTemplateGet(an); });
    const auto r = co_await std::move(request);
    if (!r)
        co_return false;
    if (!r->ok()) {
        // Saving a dialog opened empty would blank the stored values.
        bar()->showError(ServerText::capped(r->failure));
        co_return false;
    }
    // The pointer refers into the reply `r`, which lives in this coroutine until it ends. A reply
    // without a `date` object leaves it null, and the inputs then start empty.
    const json::object *date = jr::objectAt(*r->value, "date");
    QVBoxLayout *form = nullptr;
    QLabel *note = plainLabel(QStringLiteral("Completează o singură dată. La fiecare import, valorile se scriu automat în "
                                             "fiecare diplomă (rămân editabile individual din creioane)."),
                              AppTheme::css(QStringLiteral("color: {grey}; font-size: 9pt;")));
    note->setWordWrap(true);
    const QString titluComune = QStringLiteral("Date comune (șablon) — se copiază la import");
    QDialog *d = dialogCampuri(this, QStringLiteral("dipDateComuneDialog"), 460, titluComune,
                               Dialogs::title(QStringLiteral("dipTune"), AppTheme::primary, titluComune), {note}, form,
                               QStringLiteral("primary"));
    QList<QPair<QString, QLineEdit *>> inputs;
    for (const CampComun &c : kComune) {
        const QString k = QString::fromLatin1(c.key);
        // The label goes through fromUtf8() because it holds Romanian letters; the keys are plain
        // ASCII, so fromLatin1() is enough for them.
        inputs << qMakePair(k, input(form, QString::fromUtf8(c.label), date ? jr::text(*date, c.key) : QString(),
                                     QStringLiteral("dipComun_") + k));
    }
    form->addStretch();
    QPointer<DiplomeBacScreen> self(this);
    const bool save = Dialogs::confirmDialog(d);
    json::object values;
    // An emptied field is handed to put() like the others, and spaces around a value are cut: "
    // Cluj " is stored as "Cluj".
    for (const auto &[k, e] : inputs)
        RegisterForms::put(values, k, e->text().trimmed());
    d->deleteLater();
    if (!self || !save)
        co_return false;
    const qint64 anAcum = idAn();
    // `values` is copied into the request, which therefore needs nothing from the dialog that has
    // just been closed.
    auto set = LatestRequest::guard(this, nullptr,
                                    [api, anAcum, values] { return api->diplomeTemplateSet(anAcum, values); });
    const auto s = co_await std::move(set);
    if (!s)
        co_return false;
    if (!s->ok()) {
        bar()->showError(ServerText::capped(s->failure));
        co_return false;
    }
    bar()->showSuccess(QStringLiteral("Date comune salvate."));
    co_return true;
}

// Supplies what is particular to diplomas (the two server calls, the texts and the dialog) while
// editPlacedFields() runs the sequence. It is no coroutine itself: it returns the task of that
// call. `doarGoluri` chooses between the empty positions only and all of them.
QCoro::Task<void> DiplomeBacScreen::_editCampuriDiploma(int row, bool doarGoluri)
{
    return editPlacedFields(
        row, doarGoluri,
        {
            .get = [](ApiService &api, qint64 id) { return api.diplomeCampuriDiploma(id); },
            .update = [](ApiService &api, json::object record) { return api.diplomeUpdate(std::move(record)); },
            .gapsTitle = QStringLiteral("Goluri pe diplomă"),
            .gapsNone = QStringLiteral("Nicio poziție goală pe diplomă pentru acest elev. ✅\nToate câmpurile plasate pe "
                                       "față / verso / cotor sunt completate."),
            .allTitle = QStringLiteral("Câmpuri pe diplomă"),
            .allNone = QStringLiteral("Nu există câmpuri plasate pe layout."),
            .dialog =
                [this](bool doarGoluri, const QColor &color, QWidget *who, const std::function<void(QVBoxLayout *)> &fill) {
                    // The wording follows the callback's own `doarGoluri` argument; the lambda
                    // captures only `this`, not the outer parameter of the same name.
                    QLabel *note =
                        plainLabel(doarGoluri ? QStringLiteral("Doar pozițiile NECOMPLETATE care apar pe diplomă (față + verso). "
                                                               "Completează ce trebuie; restul rămâne cu liniuțe la tipărire.")
                                              : QStringLiteral("Toate pozițiile de pe diplomă (față + verso + cotor), o singură dată "
                                                               "(cele de pe cotor sunt aceleași cu cele de pe diplomă)."),
                                   AppTheme::css(QStringLiteral("color: {grey}; font-size: 9pt;")));
                    note->setWordWrap(true);
                    QVBoxLayout *form = nullptr;
                    const QString titlu = doarGoluri ? QStringLiteral("Completează golurile de pe diplomă")
                                                     : QStringLiteral("Toate câmpurile de pe diplomă");
                    QDialog *d = dialogCampuri(
                        this, QStringLiteral("dipCampuriDialog"), 480, titlu,
                        Dialogs::title(doarGoluri ? QStringLiteral("dipChecklist") : QStringLiteral("dipList"), color, titlu),
                        {who, note}, form, doarGoluri ? QStringLiteral("warning") : QStringLiteral("primary"));
                    // Has to come after dialogCampuri(), which sets `form`; before that it is
                    // null. The person's line and the note are already in the layout, so the
                    // fields follow them.
                    fill(form);
                    return d;
                },
        });
}

// removeRecord() gets the question to ask and the server call for one id; nothing else about the
// removal is specific to this screen.
QCoro::Task<void> DiplomeBacScreen::_sterge(int row)
{
    return removeRecord(row, QStringLiteral("Ștergeți diploma?"),
                        [](ApiService &api, qint64 id) { return api.diplomeSterge(id); });
}

QDialog *DiplomeBacScreen::_editManual(int row) { return _editForm(row, false); }

QDialog *DiplomeBacScreen::_editComplet(int row) { return _editForm(row, true); }

// Opens the complete or the manual form for a record and returns the dialog while it is still
// open, or nullptr when the row does not exist. The returned pointer is valid only until the
// dialog has finished, because it then deletes itself through the handler below.
QDialog *DiplomeBacScreen::_editForm(int row, bool complet)
{
    const json::object *r = rowAt(row);
    if (!r)
        return nullptr;
    // The record is copied into the dialog, so a reload of the list does not alter a form that is
    // being filled in.
    auto *d = new DiplomaFormDialog(*r, complet ? DiplomaForms::complet() : DiplomaForms::manual(), this);
    // A refusal stays in the dialog with what was typed; only a save the
    // server took closes it.
    d->setSave([this, d] { return _saveForm(d->saveMap()); });
    // The dialog is released after a cancel too, but only an accepted one reports success and
    // reloads the list. deleteLater() defers the deletion until this signal has been fully
    // handled.
    connect(d, &QDialog::finished, this, [this, d](int result) {
        d->deleteLater();
        if (result == QDialog::Accepted) {
            bar()->showSuccess(QStringLiteral("Salvat."));
            _load();
        }
    });
    // open() shows the dialog as modal and returns at once, unlike exec(), so the save function
    // and the finished handler have to be set before it.
    d->open();
    return d;
}

// The answer is a refusal text for the dialog to show, or nullopt when there is none. `map` is
// taken by value, because the coroutine outlives the caller's temporary object while it waits for
// the server.
QCoro::Task<std::optional<QString>> DiplomeBacScreen::_saveForm(json::object map)
{
    ApiService *api = &this->api();
    auto upd = LatestRequest::guard(this, nullptr, [api, map] { return api->diplomeUpdate(map); });
    const auto u = co_await std::move(upd);
    if (!u || u->ok())
        co_return std::nullopt;
    co_return ServerText::capped(u->failure);
}

// The record is looked up at the moment of the click; a row that no longer exists opens nothing.
void DiplomeBacScreen::deschidePrint(int row)
{
    if (const json::object *r = rowAt(row))
        pushPrint(route, printKey, *r);
}
