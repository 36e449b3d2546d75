// "Date personale": a student's identity data and, for a student with an
// account, its recovery e-mail and password reset. The password an account
// gets on reset is a setting of the school's, shown here and set here.
#include "modules/administrare/screens/admin_common.h"
#include "modules/administrare/screens/admin_tabs.h"

#include "core/prefs.h"
#include "core/session/app_context.h"
#include "core/text/cnp_validator.h"
#include "modules/administrare/administrare_api.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/dialog_save.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/layouts.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Admin {

namespace {
// Lists the students of a class and edits one at a time in a dialog filled from a fresh read of
// the server. The path is editeaza(), editDialog(), then salveaza() for the fields or reseteaza()
// and sendReset() for the account. The dialog's fields are found again by object name, so the
// names given in editDialog() and those read by fieldText() must agree. The dialog deletes itself
// on closing, which is why the coroutines hold it through a QPointer and test it after each wait.
// Closing it in any way reloads the list.
const QString kQuote = QStringLiteral("\"");

// A missing field reads as empty text: for a student without an account there is no dateEmail
// field, and its value comes out empty.
QString fieldText(QDialog *d, const char *name)
{
    auto *e = d->findChild<QLineEdit *>(QString::fromLatin1(name));
    return e ? e->text() : QString();
}
} // namespace

TabDatePersonale::TabDatePersonale(AppContext &ctx, MessageBar *bar, TabArgs args, QWidget *parent)
    : ClassTab(ctx, bar, std::move(args), QStringLiteral("Alege o clasă pentru a edita datele personale ale elevilor."), parent)
{
    setObjectName(QStringLiteral("tabDatePersonale"));
    if (m_args.idClasa)
        load();
}

// The reset password is read from the preferences at each rendering, so the line above the list is
// current after every reload. That line and its button are drawn for an empty class too.
void TabDatePersonale::render()
{
    QVBoxLayout *l = newContent();
    // The reset password of the school, set on this computer.
    auto *pref = new QHBoxLayout;
    const std::optional<QString> parola = AdministrarePrefs::getParolaReset();
    auto *pl = new Label(QStringLiteral("Parola conturilor după resetare: ") + (parola ? *parola : QStringLiteral("nesetată")));
    pl->setObjectName(QStringLiteral("dateParolaReset"));
    AppTheme::setRole(pl, "secondaryText");
    pref->addWidget(pl, 1);
    QPushButton *setP = outlinedButton(QStringLiteral("gear"), AppTheme::grey,
                                       QStringLiteral("Schimbă parola de resetare"), QStringLiteral("dateParolaResetSet"));
    connect(setP, &QPushButton::clicked, this, [this] { setParolaReset(); });
    pref->addWidget(setP);
    l->addLayout(pref);
    l->addWidget(rowDivider());
    // Null for an empty class; the loop below tests it.
    QVBoxLayout *ll = listArea(l);
    for (int i = 0; ll && i < m_elevi.size(); ++i) {
        const Elev &e = m_elevi.at(i);
        QHBoxLayout *rl = addRow(ll, i, QStringLiteral("dateRow"));
        auto *name = new Label(e.numeComplet());
        name->setObjectName(QStringLiteral("dateNume"));
        name->setTextFormat(Qt::PlainText);
        name->setStyleSheet(e.iesit() ? QStringLiteral("font-size: 12pt; color: %1;").arg(AppTheme::textSecondary.name())
                                      : QStringLiteral("font-size: 12pt;"));
        rl->addWidget(name, 1);
        QPushButton *edit = outlinedButton(QStringLiteral("edit"), AppTheme::primary, QStringLiteral("Editează"),
                                           QStringLiteral("dateEditeaza"));
        // The index is captured, and editeaza() checks it against the list as it is at the time of
        // the click.
        connect(edit, &QPushButton::clicked, this, [this, i] { editeaza(i); });
        rl->addWidget(edit);
    }
}

// Asks for the reset password, starting from the stored one, and keeps it on this computer. It
// returns nothing, so a caller that needs the value has to read the preference again.
void TabDatePersonale::setParolaReset()
{
    const std::optional<QString> v = Dialogs::askText(
        this, QStringLiteral("parolaResetDialog"), QStringLiteral("Parola de resetare"), QStringLiteral("Parola (4 cifre)"),
        AdministrarePrefs::getParolaReset().value_or(QString()), QStringLiteral("Salvează"),
        QStringLiteral("Parola pe care o primește contul unui elev după resetare; nu se trimite la server."));
    // No value means the question was cancelled, which leaves the stored password as it was.
    if (!v)
        return;
    // The preference itself refuses a bad value and reports it by returning false. Spaces around
    // the text are dropped first, so " 1234 " is offered as "1234".
    if (!AdministrarePrefs::setParolaReset(v->trimmed())) {
        m_bar->showError(QStringLiteral("Parola de resetare trebuie să aibă exact 4 cifre."));
        return;
    }
    m_bar->showSuccess(QStringLiteral("Parola de resetare a fost salvată."));
    // The label is changed in place, without rebuilding the list. It may be absent, for instance
    // while the spinner is shown; the next render() reads the preference anyway.
    if (auto *l = findChild<QLabel *>(QStringLiteral("dateParolaReset")))
        l->setText(QStringLiteral("Parola conturilor după resetare: ") + v->trimmed());
}

// Opens the dialog for one row, but only after the student's details have arrived; on a failed
// read there is an error and no dialog.
QCoro::Task<void> TabDatePersonale::editeaza(int row)
{
    if (row < 0 || row >= m_elevi.size())
        co_return;
    // Taken before the wait, because the row may stand for another student once the list is
    // reloaded.
    const qint64 id = m_elevi.at(row).id();
    if (id <= 0)
        co_return;
    auto request = Admin::request(
        this, nullptr, m_ctx, [id](ApiService &s) { return Administrare::Api(s).elevGet(id); }, LatestRequest::Texts::Stripped);
    const auto r = co_await std::move(request);
    if (!r)
        co_return;
    if (!r->ok()) {
        m_bar->showError(QStringLiteral("Eroare la citire: ") + r->failure);
        co_return;
    }
    // editDialog() returns while the dialog is open, so finished can still be connected after it.
    QDialog *d = editDialog(id, *r->value);
    // Closed whichever way: the list shows what was saved.
    connect(d, &QDialog::finished, this, [this] { load(); });
}

// Builds the dialog, opens it and returns it without waiting for the user. All the fields are
// filled before open(), since EditDialog takes its baseline on the first showing and would take
// later values for edits.
QDialog *TabDatePersonale::editDialog(qint64 id, const json::object &detaliu)
{
    const ContElev cont = ContElev::from(detaliu);
    auto *d = new Admin::EditDialog(this);
    d->setObjectName(QStringLiteral("dateDialog"));
    d->setWindowTitle(QStringLiteral("Date personale elev"));
    // The dialog is destroyed after closing, so nobody may keep a bare pointer to it across a
    // wait.
    d->setAttribute(Qt::WA_DeleteOnClose);
    Dialogs::style(d, 480);
    auto *outer = Layouts::vbox(d, {24, 20, 24, 16});
    outer->addWidget(Dialogs::title(QStringLiteral("badge"), AppTheme::primary, QStringLiteral("Date personale elev")));
    auto *scroll = Layouts::scrollArea();
    AppTheme::setRole(scroll, "transparent");
    auto *content = new QWidget;
    auto *l = Layouts::vbox(content, {0, 0, 4, 0});
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);
    auto *note = new Label(QStringLiteral("elevi_siiir — corecțiile în alte tabele se fac automat (trigger)."));
    AppTheme::setRole(note, "hintText");
    note->setWordWrap(true);
    l->addWidget(note);
    // Adds a caption and its input and returns the input for further settings. The name becomes
    // the key by which salveaza() and reseteaza() read the field.
    auto field = [l](const QString &name, const QString &label, const QString &value) {
        auto *cap = new Label(label);
        AppTheme::setRole(cap, "fieldLabel");
        l->addWidget(cap);
        auto *e = new QLineEdit(value);
        e->setObjectName(name);
        e->setAccessibleName(label);
        cap->setBuddy(e);
        l->addWidget(e);
        return e;
    };
    // The hint only steers on-screen keyboards and does not restrict what can be typed; the CNP is
    // checked in salveaza().
    field(QStringLiteral("dateCnp"), QStringLiteral("CNP *"), jr::text(detaliu, "cnp"))->setInputMethodHints(Qt::ImhDigitsOnly);
    field(QStringLiteral("dateNumeField"), QStringLiteral("Nume *"), jr::text(detaliu, "nume"));
    field(QStringLiteral("dateInitiala"), QStringLiteral("Inițiala tatălui"), jr::text(detaliu, "initiala_tatalui"));
    field(QStringLiteral("datePrenume1"), QStringLiteral("Prenume 1 *"), jr::text(detaliu, "prenume1"));
    field(QStringLiteral("datePrenume2"), QStringLiteral("Prenume 2"), jr::text(detaliu, "prenume2"));
    field(QStringLiteral("datePrenume3"), QStringLiteral("Prenume 3"), jr::text(detaliu, "prenume3"));
    l->addWidget(rowDivider());
    l->addWidget(Dialogs::title(QStringLiteral("person"), AppTheme::primary, QStringLiteral("Cont elev")));
    // The e-mail field and the reset button exist only for a student with an account; the other
    // branch puts a notice in their place.
    if (cont.exista) {
        field(QStringLiteral("dateEmail"), QStringLiteral("Email recuperare (gol = șters)"), cont.email)->setInputMethodHints(Qt::ImhEmailCharactersOnly);
        const std::optional<QString> parola = AdministrarePrefs::getParolaReset();
        QPushButton *reset = outlinedButton(QStringLiteral("lockReset"), AppTheme::warning,
                                            parola ? QStringLiteral("Resetează parola la ") + *parola : QStringLiteral("Resetează parola"),
                                            QStringLiteral("dateReset"));
        // Push buttons in a dialog are auto-default, so Enter would press this one while it has
        // the focus. Enter is meant for saving.
        reset->setAutoDefault(false);
        // The dialog is the context of the connection, so the connection ends with it.
        connect(reset, &QPushButton::clicked, d, [this, d, id] { reseteaza(d, id); });
        auto *rr = new QHBoxLayout;
        rr->addWidget(reset);
        rr->addStretch();
        l->addLayout(rr);
    } else {
        auto *no = new Label(QStringLiteral("Elevul nu are cont (cont_elev) pentru acest CNP."));
        no->setObjectName(QStringLiteral("dateFaraCont"));
        no->setStyleSheet(QStringLiteral("font-size: 10pt; color: %1;").arg(AppTheme::warning.name()));
        l->addWidget(no);
    }
    l->addStretch();
    auto *row = new QHBoxLayout;
    row->addStretch();
    auto *close = new QPushButton(QStringLiteral("Închide"));
    close->setObjectName(QStringLiteral("dateInchide"));
    AppTheme::setRole(close, "text");
    auto *save = new QPushButton(QStringLiteral("Salvează"));
    save->setObjectName(QStringLiteral("dateSalveaza"));
    save->setDefault(true);
    row->addWidget(close);
    row->addWidget(save);
    outer->addLayout(row);
    // reject() is virtual, so this runs EditDialog's version and asks about unsaved changes.
    connect(close, &QPushButton::clicked, d, &QDialog::reject);
    const bool exista = cont.exista;
    // Only the id and the account flag are carried along; the field values are read when the
    // button is pressed.
    connect(save, &QPushButton::clicked, d, [this, d, id, exista] { salveaza(d, id, exista); });
    // Comes after the last field, because the height is measured from the finished content.
    fitScrollingDialog(d);
    d->open();
    return d;
}

// Saves in two steps, first the identity data and then, for a student with an account, the
// recovery e-mail. The second step is reached only if the first succeeds.
QCoro::Task<void> TabDatePersonale::salveaza(QPointer<QDialog> d, qint64 id, bool cont)
{
    auto *save = d->findChild<QPushButton *>(QStringLiteral("dateSalveaza"));
    // Read and trimmed before the first wait, so both requests carry the values as they were when
    // the button was pressed, even if the dialog goes away meanwhile.
    const QString cnp = fieldText(d, "dateCnp").trimmed(), nume = fieldText(d, "dateNumeField").trimmed(),
                  initiala = fieldText(d, "dateInitiala").trimmed(), p1 = fieldText(d, "datePrenume1").trimmed(),
                  p2 = fieldText(d, "datePrenume2").trimmed(), p3 = fieldText(d, "datePrenume3").trimmed(),
                  email = fieldText(d, "dateEmail").trimmed();
    // The three fields marked with a star; a value made only of spaces counts as empty after
    // trimming.
    if (cnp.isEmpty() || nume.isEmpty() || p1.isEmpty()) {
        DialogSave::bar(d)->showError(QStringLiteral("Completați CNP, numele și primul prenume."));
        co_return;
    }
    // The validator returns the text of the problem, or nothing when the CNP is accepted. Neither
    // check sends a request, and the dialog stays open.
    if (const std::optional<QString> problem = CnpValidator::valideaza(cnp)) {
        DialogSave::bar(d)->showError(*problem);
        co_return;
    }
    DialogSave::started(d, save);
    DialogSave::setBusy(d, save, true);
    // The argument order is that of elevDateSet(), with the CNP before the id and the initial
    // before the surname. The names are all QString, so the compiler would not notice two of them
    // swapped.
    auto identity = Admin::request(
        this, nullptr, m_ctx,
        [=](ApiService &s) { return Administrare::Api(s).elevDateSet(cnp, id, initiala, nume, p1, p2, p3); },
        LatestRequest::Texts::Stripped);
    const auto r = co_await std::move(identity);
    // The dialog may have been closed and destroyed during the wait; neither it nor its save
    // button may be touched then.
    if (!r || !d)
        co_return;
    std::optional<QString> failure;
    if (!r->ok()) {
        failure = r->failure;
    } else if (cont) {
        // Sent even when the address is empty, which is how the user removes it.
        auto mail = Admin::request(
            this, nullptr, m_ctx, [=](ApiService &s) { return Administrare::Api(s).contEmailSet(id, email); },
            LatestRequest::Texts::Stripped);
        const auto rm = co_await std::move(mail);
        if (!rm || !d)
            co_return;
        // The identity data is already saved at this point. The dialog stays open with the error,
        // and another press of the button sends both steps again.
        if (!rm->ok())
            failure = rm->failure;
    }
    // Released on both outcomes, before the failure is shown or the dialog is closed.
    DialogSave::setBusy(d, save, false);
    if (failure) {
        DialogSave::finished(d, failure);
        co_return;
    }
    // Emits finished, which starts the reload of the list, and does not ask about unsaved changes.
    d->accept();
    m_bar->showSuccess(QStringLiteral("Date personale salvate."));
}

// Confirms a password reset. The stored password is used only for the texts; the request itself
// carries just the student's id.
void TabDatePersonale::reseteaza(QDialog *d, qint64 id)
{
    std::optional<QString> parola = AdministrarePrefs::getParolaReset();
    if (!parola) {
        // Asked for while unset: the texts below name it.
        setParolaReset();
        // Read again to learn whether one was really saved; after a cancelled question or a
        // refused value it is still unset and the reset stops here.
        parola = AdministrarePrefs::getParolaReset();
        if (!parola)
            return;
        // The button was built while no password was set, so its text is completed now.
        if (auto *b = d->findChild<QPushButton *>(QStringLiteral("dateReset")))
            b->setText(QStringLiteral("Resetează parola la ") + *parola);
    }
    // The name comes from the dialog's fields as they stand, unsaved edits included.
    const QString text = QStringLiteral("Resetezi parola elevului „") + fieldText(d, "dateNumeField") + u' '
                         + fieldText(d, "datePrenume1") + kQuote + QStringLiteral(" la „") + *parola + kQuote
                         + QStringLiteral("? Elevul se va putea loga cu CNP + ") + *parola
                         + QStringLiteral(" și își va putea schimba parola.");
    // The question belongs to the dialog, not to the tab. Both may be gone when it is answered, so
    // the callback tests both pointers before it sends anything.
    Dialogs::ask(
        d, QStringLiteral("resetDialog"), QStringLiteral("Resetare parolă"), text, QStringLiteral("Resetează"), true,
        [self = QPointer<TabDatePersonale>(this), dlg = QPointer<QDialog>(d), id] {
            if (self && dlg)
                self->sendReset(dlg, id);
        },
        QStringLiteral("Renunță"));
}

// Sends the reset and leaves the dialog open whatever the answer, so edits not yet saved stay in
// the fields.
QCoro::Task<void> TabDatePersonale::sendReset(QPointer<QDialog> d, qint64 id)
{
    auto *save = d->findChild<QPushButton *>(QStringLiteral("dateSalveaza"));
    DialogSave::started(d, nullptr);
    // The save button is passed here although it was not the one pressed: the dialog is marked
    // busy so that a save and a reset do not overlap.
    DialogSave::setBusy(d, save, true);
    auto request = Admin::request(
        this, nullptr, m_ctx, [id](ApiService &s) { return Administrare::Api(s).contResetParola(id); }, LatestRequest::Texts::Stripped);
    const auto r = co_await std::move(request);
    // Without a result, or with the dialog gone, there is nothing left to release or to report on.
    if (!r || !d)
        co_return;
    // Done before the outcome is looked at, so a failed reset does not leave the dialog busy.
    // Success is then told on the tab's bar, a failure on the dialog's own.
    DialogSave::setBusy(d, save, false);
    // The server gives the account its password and does not say which: the
    // local setting may differ from it, so the message names none.
    if (r->ok())
        m_bar->showSuccess(QStringLiteral("Parola a fost resetată."));
    else
        DialogSave::bar(d)->showError(r->failure);
}

} // namespace Admin
