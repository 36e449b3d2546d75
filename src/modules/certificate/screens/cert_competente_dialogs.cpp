// The register's three dialogs: linking a record to a student, editing a
// record's fields (with its competence levels) and the common data of the
// year and subtype. They open without blocking. The edit and the common
// data save from the open dialog: a refusal shows in it with the fields as
// typed, and only a success closes it. A CNP that is not 13 digits is shown as stored and
// marked, and goes back unchanged unless the user edits it (an empty field
// would erase it on the server). "Salvează + aplică la toți" names the
// session it applies to.
#include "core/net/api_service.h"
#include "core/net/server_text.h"
#include "core/text/format_ro.h"
#include "modules/certificate/screens/cert_lega_elev_dialog.h"
#include "modules/certificate/screens/cert_lingvistic_lista_screen.h"
#include "ui/dialogs.h"
#include "ui/overprint/register_forms.h"
#include "ui/theme.h"
#include "ui/widgets/dialog_save.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace Competente = Certificate::Competente;

namespace {

// A scrolling dialog of labelled one-line fields.
QDialog *formDialog(QWidget *parent, const QString &name, const QString &title, const QString &icon, QVBoxLayout *&form)
{
    // Fills the caller's form pointer with the layout that takes the fields. The buttons do not go
    // there: callers add them to the dialog's own layout, which keeps them out of the scrolling
    // part.
    QDialog *d = RegisterForms::scrollingDialog(parent, name, 560, 620, Dialogs::title(icon, AppTheme::primary, title), form);
    d->setWindowTitle(title);
    form->setSpacing(4);
    return d;
}

QLineEdit *field(QVBoxLayout *form, const QString &label, const QString &value, const QString &name)
{
    return RegisterForms::labelledField(form, label, value, name,
                                        AppTheme::css(QStringLiteral("color: {textBody}; font-size: 9pt; margin-top: 4px;")));
}

QPushButton *button(QHBoxLayout *row, const QString &text, const QString &name, const QString &role = QString())
{
    auto *b = new QPushButton(text);
    b->setObjectName(name);
    // Without a role the button keeps the plain look, as the cancel buttons do.
    if (!role.isEmpty())
        AppTheme::setRole(b, role.toLatin1());
    row->addWidget(b);
    return b;
}

} // namespace

QCoro::Task<void> CertLingvisticListaScreen::_legaElev(int row)
{
    // The row comes from the list as it was drawn, so an index outside the current rows is
    // ignored.
    if (row < 0 || row >= m_reg.rows.size())
        co_return;
    // A copy, because the rows may be reloaded while the dialog is open and the index could then
    // mean another record.
    const json::object rec = m_reg.rows[row];
    auto *d = new CertLegaElevDialog(context(), rec, m_subtip, this);
    // The link follows the dialog; a closed screen takes the dialog and the connection with it.
    connect(d, &QDialog::finished, this, [this, d, rec](int code) {
        // The result code is a position counted from 1: code 3 takes rezultate()[2], and 0, a
        // cancelled dialog, takes nothing. Deletion is deferred to the event loop, so the results
        // can still be read after this call.
        d->deleteLater();
        if (code >= 1 && code <= d->rezultate().size())
            _leaga(rec, Competente::v(d->rezultate()[code - 1], "cnp"));
    });
    d->open();
}

// Sends the link, reloads the register, then reports what was linked. The record and the CNP are
// taken by value because the coroutine outlives the handler that started it.
QCoro::Task<void> CertLingvisticListaScreen::_leaga(json::object rec, QString cnp)
{
    setBusy(true);
    // The guard covers only the request. The reload is awaited without it, so this pointer tells
    // whether the screen still exists afterwards.
    QPointer<CertLingvisticListaScreen> self(this);
    const qint64 id = Competente::idOf(rec);
    const QString subtip = m_subtip;
    ApiService *api = &this->api();
    auto link = LatestRequest::guard(this, nullptr,
                                     [api, id, cnp, subtip] { return api->certLingResolveMatch(id, cnp, subtip); });
    const auto r = co_await std::move(link);
    if (!r)
        co_return;
    if (r->ok()) {
        const json::object ans = *r->value;
        auto reload = _load();
        co_await std::move(reload);
        // If the screen went during the reload, the bar and the busy state went with it and must
        // not be touched.
        if (!self)
            co_return;
        // The message grows with what the answer holds: the CNP is always named, while birth date
        // and birth place are added only when not empty, joined by a middle dot.
        QStringList parts{QStringLiteral("CNP ") + Competente::v(ans, "cnp")};
        // An answer without identity data gives an empty object, so the lookups below need no null
        // check.
        const json::object ident = jr::objectAt(ans, "ident") ? *jr::objectAt(ans, "ident") : json::object();
        const QString nascut = Competente::v(ident, "data_nasterii");
        if (!nascut.isEmpty())
            parts << QStringLiteral("născut ") + nascut;
        const QString loc = Competente::v(ident, "loc_nastere");
        if (!loc.isEmpty())
            parts << loc;
        bar()->showSuccess(ServerText::capped(QStringLiteral("Elev legat — ") + parts.join(QStringLiteral(" · "))));
    } else {
        bar()->showError(ServerText::capped(r->failure));
    }
    // Reached after success and after a refusal alike; the early returns skip it only when there
    // is no screen left to release.
    setBusy(false);
}

// Builds the edit dialog from the record and hands it a save function. After open() returns, the
// work continues in the two lambdas, which hold their own copies of the record and of the field
// lists.
QCoro::Task<void> CertLingvisticListaScreen::_editeaza(int row)
{
    if (row < 0 || row >= m_reg.rows.size())
        co_return;
    const json::object rec = m_reg.rows[row];
    const QString titlu = QStringLiteral("Editează: ") + Competente::v(rec, "nume") + u' ' + Competente::v(rec, "prenume");
    QVBoxLayout *form = nullptr;
    QDialog *d = formDialog(this, QStringLiteral("clEditDialog"), titlu, QStringLiteral("clEdit"), form);
    QLabel *note = plainLabel(QStringLiteral("Datele de identitate (nume, CNP, naștere, naționalitate) au fost aduse din baza "
                                             "proprie la legarea elevului și sunt înghețate în acest certificat. Le poți corecta "
                                             "aici — nu afectează baza proprie."),
                              AppTheme::css(QStringLiteral("background: {primaryTint}; color: {primaryDark}; border-radius: 6px; "
                                                           "padding: 8px; font-size: 9pt;")));
    note->setWordWrap(true);
    form->addWidget(note);
    QList<QPair<QString, QLineEdit *>> inputs;
    // The subtype decides which fields appear. The same keys name the widgets here and the entries
    // of the update, so a field added to the list is shown and sent without further code.
    for (const auto &[k, label] : Competente::campuriEditare(m_subtip)) {
        const std::string key = k.toStdString();
        QString value = Competente::v(rec, key);
        // The date is shown in the Romanian form and turned back into ISO when saving; the two
        // conversions must stay paired.
        if (k == QLatin1String("data_eliberarii"))
            value = Competente::isoToRo(value);
        QLineEdit *e = field(form, label, value, QStringLiteral("clEdit_") + k);
        // An empty CNP fails the check too and gets its own text, which asks for linking or
        // filling in rather than reporting wrong digits.
        if (k == QLatin1String("cnp") && !Competente::cnp13(value)) {
            // Shown as stored and marked; it goes back as it is unless edited.
            e->setProperty("invalid", true);
            e->setStyleSheet(AppTheme::css(QStringLiteral("QLineEdit { border: 1px solid {error}; }")));
            form->addWidget(plainLabel(value.isEmpty() ? QStringLiteral("CNP lipsă — leagă elevul sau completează-l.")
                                                       : QStringLiteral("CNP invalid (nu are 13 cifre) — păstrat așa cum e "
                                                                        "salvat până îl corectezi."),
                                       AppTheme::css(QStringLiteral("color: {error}; font-size: 8pt;")),
                                       QStringLiteral("clEditCnpInvalid")));
        }
        inputs << qMakePair(k, e);
    }
    const QList<QPair<QString, QString>> comp = Competente::competente(rec);
    QList<QPair<QString, QLineEdit *>> compInputs;
    // A record without competences gets no such section, and its update then carries no competence
    // entry.
    if (!comp.isEmpty()) {
        form->addWidget(plainLabel(QStringLiteral("Niveluri pe competențe (supliment)"),
                                   QStringLiteral("font-weight: bold; margin-top: 10px;"), QStringLiteral("clEditCompTitlu")));
        for (const auto &[k, level] : comp)
            compInputs << qMakePair(k, field(form, Competente::etichetaCompetenta(k), level, QStringLiteral("clComp_") + k));
    }
    form->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton *cancel = button(buttons, QStringLiteral("Renunță"), QStringLiteral("clEditRenunta"));
    QPushButton *save = button(buttons, QStringLiteral("Salvează"), QStringLiteral("clEditSalveaza"), QStringLiteral("primary"));
    save->setDefault(true);
    connect(cancel, &QPushButton::clicked, d, &QDialog::reject);
    // Save goes through accept(), where the save function set below comes in; cancel uses reject()
    // and sends nothing.
    connect(save, &QPushButton::clicked, d, &QDialog::accept);
    static_cast<QVBoxLayout *>(d->layout())->addLayout(buttons);

    // The cast is unchecked, so it holds only while scrollingDialog() really creates a
    // SavingDialog.
    auto *saving = static_cast<SavingDialog *>(d);
    saving->setSave(
        [this, rec, inputs, compInputs, comp] {
            // The texts are read when the save runs, not when the dialog is built, so a second try
            // after a refusal sends the corrected values.
            json::object update;
            update["id"] = Competente::idOf(rec);
            // Each listed field is sent, changed or not, so the update replaces the full set of
            // editable values.
            for (const auto &[k, e] : inputs) {
                QString t = e->text().trimmed();
                if (k == QLatin1String("data_eliberarii"))
                    t = Competente::roToIso(t);
                update[jr::toJson(k).c_str()] = jr::toJson(t);
            }
            // The levels travel as one nested object under competente_json, keyed by competence,
            // apart from the record's own fields.
            if (!comp.isEmpty()) {
                json::object c;
                for (const auto &[k, e] : compInputs)
                    c[jr::toJson(k).c_str()] = jr::toJson(e->text().trimmed());
                update["competente_json"] = c;
            }
            return _trimiteEditare(update);
        },
        save);
    // Runs for both endings: the dialog is released either way, but the reload follows only an
    // accepted one, which means the server took the update.
    connect(d, &QDialog::finished, this, [this, d](int code) {
        d->deleteLater();
        if (code == QDialog::Accepted)
            _dupaEditare();
    });
    d->open();
}

// The result speaks to the dialog: nullopt means saved, a text is the refusal to show, and an
// empty text ends the attempt without a message.
QCoro::Task<std::optional<QString>> CertLingvisticListaScreen::_trimiteEditare(json::object map)
{
    const QString subtip = m_subtip;
    ApiService *api = &this->api();
    auto upd = LatestRequest::guard(this, nullptr, [api, map, subtip] { return api->certLingUpdate(map, subtip); });
    const auto u = co_await std::move(upd);
    if (!u)
        co_return QString(); // the screen, and its dialog with it, went
    if (!u->ok())
        co_return ServerText::capped(u->failure);
    co_return std::nullopt;
}

// Reloads first, so the success message appears over a list that already holds the new values; it
// is skipped if the screen closed meanwhile.
QCoro::Task<void> CertLingvisticListaScreen::_dupaEditare()
{
    QPointer<CertLingvisticListaScreen> self(this);
    auto reload = _load();
    co_await std::move(reload);
    if (self)
        bar()->showSuccess(QStringLiteral("Salvat."), 4000);
}

// Reads the stored common data before building anything, since the dialog needs both the values
// and the list of fields from the server.
QCoro::Task<void> CertLingvisticListaScreen::_dateComune()
{
    setBusy(true);
    QPointer<CertLingvisticListaScreen> self(this);
    const qint64 an = idAn();
    const QString subtip = m_subtip;
    ApiService *api = &this->api();
    auto get = LatestRequest::guard(this, nullptr, [api, an, subtip] { return api->certLingTemplateGet(an, subtip); });
    const auto r = co_await std::move(get);
    if (!r)
        co_return;
    // Released before the outcome is examined, so neither the failure path nor the open dialog
    // leaves the screen busy.
    setBusy(false);
    if (!r->ok()) {
        // Saving a dialog opened empty would blank the stored values.
        bar()->show(MessageBar::Level::Info, ServerText::capped(r->failure));
        co_return;
    }
    const json::object date = jr::objectAt(*r->value, "date") ? *jr::objectAt(*r->value, "date") : json::object();
    // The server's list settles which fields appear and in what order; the values are then looked
    // up in date by the same keys.
    QStringList keys;
    if (const json::array *a = jr::arrayAt(*r->value, "campuri"))
        for (const json::value &k : *a)
            keys << jr::text(&k);

    QVBoxLayout *form = nullptr;
    QDialog *d = formDialog(this, QStringLiteral("clComuneDialog"), QStringLiteral("Date comune (șablon import)"),
                            QStringLiteral("clTune"), form);
    QLabel *note = plainLabel(QStringLiteral("Câmpuri comune tuturor elevilor. Restul (școală, sediu, CIF, CNP, naștere) se "
                                             "completează automat din unitate / baza proprie la import și la legare."),
                              AppTheme::css(QStringLiteral("color: {grey}; font-size: 9pt;")));
    note->setWordWrap(true);
    form->addWidget(note);
    QList<QPair<QString, QLineEdit *>> inputs;
    for (const QString &k : keys)
        inputs << qMakePair(k, field(form, Competente::etichetaComuna(k), jr::text(date, k.toStdString()),
                                     QStringLiteral("clComun_") + k));
    form->addStretch();
    // The session filter is read once, here. The button names this value and the finished handler
    // passes on the same one, so a filter changed later does not alter which session the request
    // covers.
    const std::optional<QString> sesiune = sessionFilter();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton *cancel = button(buttons, QStringLiteral("Renunță"), QStringLiteral("clComuneRenunta"));
    QPushButton *save = button(buttons, QStringLiteral("Salvează"), QStringLiteral("clComuneSalveaza"), QStringLiteral("primary"));
    QPushButton *apply = button(buttons,
                                sesiune ? QStringLiteral("Salvează + aplică la toți (sesiunea ") + *sesiune + u')'
                                        : QStringLiteral("Salvează + aplică la toți"),
                                QStringLiteral("clComuneAplica"), QStringLiteral("success"));
    save->setDefault(true);
    // Both confirming buttons save the typed values first; the second then
    // applies them to the records already in the register.
    auto *saving = static_cast<SavingDialog *>(d);
    // Shared by the two click handlers, which set it, and the finished handler, which reads it. It
    // lives on the heap because this coroutine ends right after open(), long before any of them
    // runs.
    auto aplica = std::make_shared<bool>(false);
    // Collects the texts at the moment of saving; both buttons use it, so they store exactly the
    // same values and differ only in what follows.
    const auto saveValues = [this, inputs] {
        json::object values;
        for (const auto &[k, e] : inputs)
            values[jr::toJson(k).c_str()] = jr::toJson(e->text().trimmed());
        return _salveazaComune(values);
    };
    // A save is in place before any click, with the flag still false, so an accept that comes by
    // another way would store the values without applying them.
    saving->setSave(saveValues, save);
    connect(cancel, &QPushButton::clicked, d, &QDialog::reject);
    // The flag is set anew on each click. If "apply" was refused and the user then chooses the
    // plain save, the earlier choice is forgotten and nothing is applied.
    connect(save, &QPushButton::clicked, d, [saving, save, aplica, saveValues] {
        *aplica = false;
        saving->setSave(saveValues, save);
        saving->accept();
    });
    // Same path as the plain save, but registered with this button and with the flag raised for
    // the finished handler.
    connect(apply, &QPushButton::clicked, d, [saving, apply, aplica, saveValues] {
        *aplica = true;
        saving->setSave(saveValues, apply);
        saving->accept();
    });
    static_cast<QVBoxLayout *>(d->layout())->addLayout(buttons);
    // An accepted dialog means the values are already stored, so applying them to the records can
    // start; a cancelled one is only released.
    connect(d, &QDialog::finished, this, [this, d, aplica, sesiune](int code) {
        d->deleteLater();
        if (code == QDialog::Accepted)
            _aplicaComune(*aplica, sesiune);
    });
    d->open();
}

// Stores the values for the year and subtype without touching the register's records; the answer
// follows the same convention as _trimiteEditare().
QCoro::Task<std::optional<QString>> CertLingvisticListaScreen::_salveazaComune(json::object vals)
{
    const QString subtip = m_subtip;
    ApiService *api = &this->api();
    const qint64 anAcum = idAn();
    auto set = LatestRequest::guard(this, nullptr, [api, anAcum, subtip, vals] {
        return api->certLingTemplateSet(anAcum, subtip, vals);
    });
    const auto s = co_await std::move(set);
    if (!s)
        co_return QString(); // the screen, and its dialog with it, went
    if (!s->ok())
        co_return ServerText::capped(s->failure);
    co_return std::nullopt;
}

// The second step after the common data were stored. Without the flag it only confirms the save
// and says the values count from the next import; with it, the records are updated on the server.
QCoro::Task<void> CertLingvisticListaScreen::_aplicaComune(bool aplica, std::optional<QString> sesiune)
{
    if (!aplica) {
        bar()->showSuccess(QStringLiteral("Date comune salvate (se aplică la următorul import)."), 4000);
        co_return;
    }
    setBusy(true);
    QPointer<CertLingvisticListaScreen> self(this);
    const QString subtip = m_subtip;
    const qint64 anAcum = idAn();
    // An empty session means no filter is passed on; otherwise the request is limited to the
    // session the button named.
    auto apply = applyCommonData(
        [anAcum, subtip, sesiune](ApiService &api) { return api.certLingTemplateApply(anAcum, subtip, sesiune); },
        LatestRequest::Texts::KeepPrefix);
    const std::optional<qint64> n = co_await std::move(apply);
    // Checked before the count, because a missing count alone does not tell a closed screen from a
    // request that gave no result.
    if (!self)
        co_return;
    // The count is the number of certificates reported in the success message; without one, no
    // success is claimed here.
    if (n)
        bar()->showSuccess(ServerText::capped(
            QStringLiteral("Date comune salvate și aplicate la ")
            + FormatRo::count(*n, QStringLiteral("certificat"), QStringLiteral("certificate"))
            + (sessionFilter() ? QStringLiteral(" (sesiunea ") + *sessionFilter() + u')' : QString()) + u'.'));
    setBusy(false);
}
