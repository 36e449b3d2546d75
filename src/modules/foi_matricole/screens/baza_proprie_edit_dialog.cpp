// The add and edit form of the own student database. The request carries
// the fields in a fixed order with the record's key last: `cnp` (a number)
// when adding, `id_baza` when editing, never both, since a stored student's
// CNP does not change.
#include "modules/foi_matricole/screens/baza_proprie_edit_dialog.h"

#include "core/clock.h"
#include "core/net/api_service.h"
#include "core/session/app_context.h"
#include "core/text/cnp_validator.h"
#include "modules/foi_matricole/fm_document_nou.h"
#include "modules/foi_matricole/foi_matricole_api.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/form_dialog.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/spinner.h"
#include "ui/layouts.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Turns a missing optional into empty text, so a field with no stored value simply shows blank.
QString txt(const std::optional<QString> &s) { return s.value_or(QString()); }

// "yyyy-MM-dd" as "dd-MM-yyyy"; empty for any text that is not three parts.
QString dataInDialog(const std::optional<QString> &stored)
{
    // A stored "2010-05-03" splits into 2010, 05 and 03 and comes out as "03-05-2010". A missing
    // value splits into a single empty part and gives empty text, so the date field stays blank.
    const QStringList p = txt(stored).split(u'-');
    return p.size() == 3 ? p[2] + u'-' + p[1] + u'-' + p[0] : QString();
}

// Puts two or three field widgets side by side with the same stretch. The layout has no parent of
// its own: the caller hands it to the form with addLayout, which takes it over.
QHBoxLayout *rand(QWidget *a, QWidget *b, QWidget *c = nullptr)
{
    auto *l = Layouts::hbox(nullptr, 12);
    l->addWidget(a, 1);
    if (b)
        l->addWidget(b, 1);
    if (c)
        l->addWidget(c, 1);
    return l;
}

QLabel *titluSectiune(const QString &text)
{
    return plainLabel(text, AppTheme::css(QStringLiteral("color: {primaryDark}; font-weight: 600; font-size: 11pt;")));
}

} // namespace

// m_elev decides the mode for the whole life of the dialog: with a record it edits, without one it
// adds. It is set in the initialiser list, so isEdit() can be used from the first statement of the
// body.
EditElevDialog::EditElevDialog(AppContext &ctx, std::optional<BazaProprieElev> elev, QWidget *parent)
    : QDialog(parent)
    , m_ctx(ctx)
    , m_elev(std::move(elev))
{
    setObjectName(QStringLiteral("bpEditDialog"));
    setWindowTitle(isEdit() ? QStringLiteral("Editează elev") : QStringLiteral("Adaugă elev manual"));
    setModal(true);
    Dialogs::style(this, 560);

    auto make = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    // The line edits have no default value in the class, so all sixteen are created here, before
    // the fill below and before _camp and refresh use them. Each is named now because _camp builds
    // the name of an error label from it.
    m_cnp = make("bpCnp");
    m_nume = make("bpNume");
    m_initiala = make("bpInitiala");
    m_prenume1 = make("bpPrenume1");
    m_prenume2 = make("bpPrenume2");
    m_prenume3 = make("bpPrenume3");
    m_data = make("bpData");
    m_loc = make("bpLoc");
    m_nat = make("bpNat");
    m_vol = make("bpVol");
    m_nr = make("bpNr");
    m_pag = make("bpPag");
    m_filiera = make("bpFiliera");
    m_profil = make("bpProfil");
    m_spec = make("bpSpec");
    m_domeniu = make("bpDomeniu");

    // Optional columns without a value become empty text; only the nationality falls back to
    // "Română", the same value a new student starts with.
    if (m_elev) {
        const BazaProprieElev &e = *m_elev;
        m_cnp->setText(QString::number(e.cnp));
        m_nume->setText(e.nume);
        m_initiala->setText(txt(e.initialaTatalui));
        m_prenume1->setText(e.prenume1);
        m_prenume2->setText(txt(e.prenume2));
        m_prenume3->setText(txt(e.prenume3));
        m_data->setText(dataInDialog(e.dataNasterii));
        m_loc->setText(txt(e.localitateNasterii));
        m_nat->setText(e.nationalitate.value_or(QStringLiteral("Română")));
        m_vol->setText(txt(e.volumul));
        m_nr->setText(txt(e.numarul));
        m_pag->setText(txt(e.pagina));
        m_filiera->setText(txt(e.filiera));
        m_profil->setText(txt(e.profil));
        m_spec->setText(txt(e.specializareCalificare));
        m_domeniu->setText(txt(e.domeniu));
    } else {
        m_nat->setText(QStringLiteral("Română"));
    }

    auto *root = Layouts::vbox(this, {20, 18, 20, 16}, 10);
    root->addWidget(Dialogs::title(isEdit() ? QStringLiteral("bpEdit") : QStringLiteral("bpPersonAdd"),
                                   AppTheme::primary, windowTitle()));

    auto *form = new QWidget;
    auto *fl = Layouts::vbox(form, {0, 0, 8, 0}, 10);

    // The CNP: digits only, at most 13, checked at every change when adding.
    m_cnp->setMaxLength(13);
    // The pattern accepts an empty text too, so the field can be cleared while typing. Whether the
    // number is a valid CNP is judged separately, at each change and again when saving.
    m_cnp->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), m_cnp));
    m_cnp->setInputMethodHints(Qt::ImhDigitsOnly);
    QWidget *cnpCamp = _camp(m_cnp, QStringLiteral("CNP * (13 cifre)"));
    // The CNP has its own error label and is not passed to _camp as required, because its message
    // varies with what CnpValidator finds, whereas the required fields have one fixed text.
    m_cnpEroare = plainLabel(QString(), QString(), QStringLiteral("bpCnpEroare"));
    AppTheme::setRole(m_cnpEroare, "fieldError");
    m_cnpEroare->hide();
    cnpCamp->layout()->addWidget(m_cnpEroare);
    if (isEdit()) {
        m_cnp->setEnabled(false);
        QLabel *nota = plainLabel(QStringLiteral("CNP-ul nu poate fi modificat"),
                                  AppTheme::css(QStringLiteral("color: {textSecondary}; font-size: 10pt;")),
                                  QStringLiteral("bpCnpNota"));
        cnpCamp->layout()->addWidget(nota);
    } else {
        // An empty field clears the error instead of raising one, so the user is not told off
        // before typing; valideaza reports the missing CNP when saving. A message left by a failed
        // save is also replaced or hidden here at the next keystroke.
        connect(m_cnp, &QLineEdit::textChanged, this, [this](const QString &t) {
            m_eroareCnp = t.isEmpty() ? std::nullopt : CnpValidator::valideaza(t);
            m_cnpEroare->setText(m_eroareCnp.value_or(QString()));
            m_cnpEroare->setVisible(m_eroareCnp.has_value());
        });
    }
    fl->addWidget(cnpCamp);
    fl->addLayout(rand(_camp(m_nume, QStringLiteral("NUME *"), true), _camp(m_initiala, QStringLiteral("INITIALA TATĂLUI"))));
    fl->addWidget(_camp(m_prenume1, QStringLiteral("PRENUME1 *"), true));
    fl->addLayout(rand(_camp(m_prenume2, QStringLiteral("PRENUME2")), _camp(m_prenume3, QStringLiteral("PRENUME3"))));
    fl->addLayout(rand(_campData(), _camp(m_loc, QStringLiteral("Localitatea nașterii"))));
    fl->addWidget(_camp(m_nat, QStringLiteral("Naționalitate")));
    fl->addWidget(titluSectiune(QStringLiteral("Registru matricol")));
    fl->addLayout(rand(_camp(m_nr, QStringLiteral("NUMĂR")), _camp(m_vol, QStringLiteral("VOLUM")),
                       _camp(m_pag, QStringLiteral("PAGINA"))));
    fl->addWidget(titluSectiune(QStringLiteral("Liceal — filieră / profil / specializare (din raportul 400)")));
    fl->addLayout(rand(_camp(m_filiera, QStringLiteral("Filiera")), _camp(m_profil, QStringLiteral("Profil"))));
    fl->addLayout(rand(_camp(m_spec, QStringLiteral("Specializare/Calificare")), _camp(m_domeniu, QStringLiteral("Domeniu"))));
    fl->addStretch();

    // Only the fields scroll. The message bar and the buttons are added to the root layout below,
    // so they stay in view when the form is taller than the dialog.
    root->addWidget(FormDialog::scrollArea(form), 1);

    m_bar = new MessageBar;
    m_bar->setObjectName(QStringLiteral("bpEditBar"));
    root->addWidget(m_bar);

    const FormDialog::SaveButtons b =
        FormDialog::saveButtons(this, root, QStringLiteral("bpRenunta"), QStringLiteral("bpSalveaza"), QStringLiteral("text"),
                                isEdit() ? QStringLiteral("Salvează") : QStringLiteral("Adaugă"), 18);
    m_renunta = b.renunta;
    m_salveaza = b.salveaza;
    m_spinner = b.spinner;
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
    // handle, and _salveaza deals with its own failures.
    connect(m_salveaza, &QPushButton::clicked, this, [this] { _salveaza(); });

    setMaximumSize(640, 700);
    resize(620, 680);
    // Sets the starting state through the same path as a save does: icon on the button, spinner
    // hidden, fields enabled except a locked CNP.
    refresh();
    (isEdit() ? m_nume : m_cnp)->setFocus();
}

QString EditElevDialog::mesajSucces() const
{
    return isEdit() ? QStringLiteral("Elev actualizat") : QStringLiteral("Elev adăugat în baza proprie");
}

// Wraps a line edit with its label above it and, when required, a hidden error label below. The
// pair goes into m_obligatorii, which is the list valideaza walks, so passing true here is all a
// new mandatory field needs. The error label of "bpNume" is named "bpNumeEroare".
QWidget *EditElevDialog::_camp(QLineEdit *ctrl, const QString &label, bool required)
{
    auto *w = new QWidget;
    auto *l = Layouts::vbox(w, {0, 0, 0, 0}, 3);
    QLabel *lab = plainLabel(label, QString());
    AppTheme::setRole(lab, "fieldLabel");
    // The buddy and the accessible name tie the label to its field for the keyboard and for screen
    // readers.
    lab->setBuddy(ctrl);
    ctrl->setAccessibleName(label);
    l->addWidget(lab);
    l->addWidget(ctrl);
    if (required) {
        QLabel *err = plainLabel(QString(), QString(), ctrl->objectName() + QStringLiteral("Eroare"));
        AppTheme::setRole(err, "fieldError");
        err->hide();
        l->addWidget(err);
        m_obligatorii.append({ctrl, err});
    }
    return w;
}

QWidget *EditElevDialog::_campData()
{
    // Read-only keeps free text out, so the field holds either the converted stored date or a date
    // picked in the calendar.
    m_data->setReadOnly(true);
    m_data->setPlaceholderText(QStringLiteral("DD-MM-YYYY"));
    // The calendar of the kit does the picking; only its dialog is shown.
    m_calendar = new DateField(QStringLiteral("Data nașterii"), QStringLiteral("dd-MM-yyyy"), this);
    m_calendar->setObjectName(QStringLiteral("bpCalendar"));
    m_calendar->hide();
    m_calendar->setPickerTexts(QStringLiteral("Data nașterii"), QStringLiteral("Alege"));
    QAction *a = m_data->addAction(Icons::icon(QStringLiteral("calendar"), AppTheme::primary, 20), QLineEdit::TrailingPosition);
    a->setObjectName(QStringLiteral("bpDataAlege"));
    a->setToolTip(QStringLiteral("Alege data"));
    connect(a, &QAction::triggered, this, [this] { deschideCalendar(); });
    // The keyboard opens the calendar too (the field itself takes no typing).
    auto *enter = new QAction(m_data);
    enter->setShortcuts({QKeySequence(Qt::Key_Space), QKeySequence(Qt::ALT | Qt::Key_Down)});
    // The shortcuts work only while the date field itself has the focus. With a wider context,
    // Space would open the calendar while the user types a name in another field.
    enter->setShortcutContext(Qt::WidgetShortcut);
    m_data->addAction(enter);
    connect(enter, &QAction::triggered, this, [this] { deschideCalendar(); });
    return _camp(m_data, QStringLiteral("Data nașterii (DD-MM-YYYY)"));
}

QDialog *EditElevDialog::deschideCalendar()
{
    // No date can be picked while a save is running; callers get a null pointer then.
    if (m_salvare)
        return nullptr;
    // Opens on the field's date when it reads as day, month and year.
    QDate initiala(2010, 1, 1);
    const QStringList p = m_data->text().split(u'-');
    // The text "03-05-2010" gives QDate(2010, 5, 3). An empty field has one part, and something
    // like "31-02-2010" is not a valid date, so in both cases the picker opens on 1 January 2010.
    if (p.size() == 3) {
        bool okZ = false, okL = false, okA = false;
        const QDate d(p[2].toInt(&okA), p[1].toInt(&okL), p[0].toInt(&okZ));
        if (okZ && okL && okA && d.isValid())
            initiala = d;
    }
    // The range is set at each opening, so its upper end is the current day even if the dialog
    // stayed open past midnight. It is set before the date, which has to fall inside it.
    m_calendar->setRange(QDate(1950, 1, 1), Clock::today());
    m_calendar->setDate(initiala);
    QDialog *dlg = m_calendar->openPicker();
    // The date is written back in the same day-first form that the parsing above reads, so the
    // next opening starts from it. A cancelled picker leaves the field as it was.
    connect(dlg, &QDialog::accepted, this,
            [this] { m_data->setText(m_calendar->date().toString(QStringLiteral("dd-MM-yyyy"))); });
    return dlg;
}

// Checks every rule without stopping at the first failure, so one press on save marks all the
// fields that need attention. A field holding only spaces counts as empty.
bool EditElevDialog::valideaza()
{
    bool ok = true;
    for (const auto &[ctrl, err] : m_obligatorii) {
        const bool gol = ctrl->text().trimmed().isEmpty();
        err->setText(gol ? QStringLiteral("Câmp obligatoriu") : QString());
        err->setVisible(gol);
        ok = ok && !gol;
    }
    // When editing, the CNP is locked and is not part of the request, so it is not checked again
    // and cannot block a save.
    if (!isEdit()) {
        const QString cnp = m_cnp->text();
        const std::optional<QString> m = cnp.isEmpty() ? std::optional<QString>(QStringLiteral("CNP obligatoriu"))
                                                       : CnpValidator::valideaza(cnp);
        if (m) {
            m_cnpEroare->setText(*m);
            m_cnpEroare->show();
            ok = false;
        }
    }
    return ok;
}

void EditElevDialog::refresh()
{
    // The second condition keeps the CNP locked in edit mode. Without it, the refresh after a
    // failed save would unlock it together with the other fields.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        e->setEnabled(!m_salvare && !(e == m_cnp && isEdit()));
    m_renunta->setEnabled(!m_salvare);
    m_salveaza->setEnabled(!m_salvare);
    m_salveaza->setIcon(m_salvare ? QIcon() : Icons::icon(QStringLiteral("save"), Qt::white, 20));
    m_spinner->setVisible(m_salvare);
    // Centres an 18 pixel spinner vertically in the button: with a height of 38 it sits at y = 10.
    // It takes the place of the icon, which is removed above.
    if (m_salvare)
        m_spinner->move(10, (m_salveaza->height() - 18) / 2);
}

QCoro::Task<void> EditElevDialog::_salveaza()
{
    // A second trigger while a request is under way is ignored, so one form cannot send the same
    // student twice.
    if (m_salvare)
        co_return;
    if (!valideaza() || (!isEdit() && m_eroareCnp))
        co_return;
    // The flag goes up before refresh, which reads it to lock the fields and show the spinner. The
    // old error is cleared so that it does not stand beside a new attempt.
    m_salvare = true;
    m_bar->clear();
    refresh();
    // The order of this table is the order of the keys in the request, and the strings are the
    // names the server receives; moving or renaming an entry changes the request.
    const std::pair<const char *, QLineEdit *> campuri[] = {
        {"nume", m_nume},
        {"initiala_tatalui", m_initiala},
        {"prenume1", m_prenume1},
        {"prenume2", m_prenume2},
        {"prenume3", m_prenume3},
        {"data_nasterii", m_data},
        {"localitate_nasterii", m_loc},
        {"nationalitate", m_nat},
        {"volumul", m_vol},
        {"numarul", m_nr},
        {"pagina", m_pag},
        {"filiera", m_filiera},
        {"profil", m_profil},
        {"specializare_calificare", m_spec},
        {"domeniu", m_domeniu},
    };
    json::object map;
    // A blank field still gets its key, so clearing a value in the form reaches the request. The
    // birth date goes out as the field shows it, day first.
    for (const auto &[cheie, ctrl] : campuri)
        map[cheie] = jr::toJson(ctrl->text().trimmed());
    const bool edit = isEdit();
    if (edit)
        map["id_baza"] = m_elev->idBaza;
    else
        map["cnp"] = m_cnp->text().trimmed().toLongLong();

    QPointer<EditElevDialog> self(this);
    ApiService *api = &m_ctx.api();
    std::exception_ptr failure;
    try {
        if (edit) {
            auto task = FoiMatricole::Api(*api).bazaEditeaza(std::move(map));
            co_await std::move(task);
        } else {
            auto task = FoiMatricole::Api(*api).bazaCreeaza(std::move(map));
            co_await std::move(task);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // The dialog may have been closed or destroyed while the request ran. The pointer is tested
    // first, because isVisible() may only be called on a dialog that still exists.
    if (!self || !isVisible())
        co_return;
    // The lock is lifted before the outcome is looked at, so after a failure the user can correct
    // the fields and try again.
    m_salvare = false;
    refresh();
    if (!failure) {
        // accept() is reached only once the server call ended without an exception; the screen
        // listens to the resulting signal to reload its list.
        accept();
        co_return;
    }
    m_bar->showError(QStringLiteral("Eroare salvare: ") + FmDocumentNou::textEroare(failure));
}
