// "Mișcări elevi": students entering the class and leaving it. After each
// movement the tab reloads, then the screen's class list (the picker's
// counts follow).
#include "modules/administrare/screens/admin_common.h"
#include "modules/administrare/screens/admin_tabs.h"

#include "core/clock.h"
#include "core/session/app_context.h"
#include "core/text/cnp_validator.h"
#include "core/text/format_ro.h"
#include "modules/administrare/administrare_api.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/dialog_save.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/layouts.h"

#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Admin {

namespace {
// Shows the students of one class and runs the two dialogs that add a student or take one out.
// load() fills m_elevi, and m_motive while that is empty; render() then rebuilds the rows, each
// known by its index in m_elevi. intrare() and iesire() build their dialogs from the helpers below
// and name the inputs, and saveIntrare() and saveIesire() find them again by those names. Both
// saves check the input, send the request and wait; a failure goes to refused(), a success closes
// the dialog and goes on to afterMovement().
const QString kQuote = QStringLiteral("\"");
// Format of the dates sent to the API: 5 March 2025 goes out as 2025-03-05, whatever the date
// field shows.
const QString kIso = QStringLiteral("yyyy-MM-dd");

// Builds the common shell: a title above a scroll area, whose inner layout comes back through
// `body` for the caller to fill. The dialog's own layout stays a QVBoxLayout, which addButtons()
// counts on to put its row under the scroll area.
QDialog *movementDialog(QWidget *parent, const QString &name, const QString &title, QVBoxLayout **body)
{
    auto *d = new Admin::EditDialog(parent);
    d->setObjectName(name);
    d->setWindowTitle(title);
    // A closed dialog destroys itself, so the save coroutines hold it by QPointer and test it
    // after their wait.
    d->setAttribute(Qt::WA_DeleteOnClose);
    Dialogs::style(d, 480);
    auto *l = Layouts::vbox(d, {24, 20, 24, 16});
    l->addWidget(Dialogs::title(QString(), QColor(), title));
    auto *scroll = Layouts::scrollArea();
    AppTheme::setRole(scroll, "transparent");
    auto *content = new QWidget;
    *body = new QVBoxLayout(content);
    (*body)->setContentsMargins(0, 0, 4, 0);
    scroll->setWidget(content);
    l->addWidget(scroll, 1);
    return d;
}

// Adds a caption and a line edit under it. `name` is the key that text() looks up later, so a
// rename here has to be made in the matching save method too.
QLineEdit *field(QVBoxLayout *l, const QString &name, const QString &label)
{
    auto *cap = new Label(label);
    AppTheme::setRole(cap, "fieldLabel");
    l->addWidget(cap);
    auto *e = new QLineEdit;
    e->setObjectName(name);
    e->setAccessibleName(label);
    cap->setBuddy(e);
    l->addWidget(e);
    return e;
}

DateField *dateField(QVBoxLayout *l, const QString &name, const QString &label)
{
    // Shown as every date on screen; sent as the wire form (kIso).
    auto *f = new DateField(label, QStringLiteral("dd.MM.yyyy"));
    f->setObjectName(name);
    // Limits the choice to 1 January 2015 up to 1 January 2100; the field then starts on the
    // current day.
    f->setRange(QDate(2015, 1, 1), QDate(2100, 1, 1));
    f->setDate(Clock::today());
    l->addWidget(f);
    return f;
}

QPlainTextEdit *textArea(QVBoxLayout *l, const QString &name, const QString &label, int lines)
{
    auto *cap = new Label(label);
    AppTheme::setRole(cap, "fieldLabel");
    l->addWidget(cap);
    auto *e = new QPlainTextEdit;
    e->setObjectName(name);
    e->setAccessibleName(label);
    // Tab moves to the next control instead of typing a tab character into the remarks.
    e->setTabChangesFocus(true);
    const int line = QFontMetrics(e->font()).lineSpacing();
    // Height follows the font: with a line spacing of 16 pixels, 2 lines give 16 * 2 + 14 = 46
    // pixels and 3 lines give 62.
    e->setFixedHeight(line * lines + 14);
    l->addWidget(e);
    return e;
}

// Adds the cancel and confirm buttons and returns the confirm one, not yet connected: the caller
// attaches its own save. Cancel only rejects the dialog.
QPushButton *addButtons(QDialog *d, const QString &confirm, const QString &name, bool danger)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    auto *cancel = new QPushButton(QStringLiteral("Renunță"));
    cancel->setObjectName(QStringLiteral("movementCancel"));
    AppTheme::setRole(cancel, "text");
    auto *ok = new QPushButton(confirm);
    ok->setObjectName(name);
    if (danger)
        AppTheme::setRole(ok, "danger");
    ok->setDefault(true);
    row->addWidget(cancel);
    row->addWidget(ok);
    // The cast holds because movementDialog() gave the dialog a vertical layout. Outside the
    // scroll area, the buttons stay in view however long the form is.
    static_cast<QVBoxLayout *>(d->layout())->addLayout(row);
    QObject::connect(cancel, &QPushButton::clicked, d, &QDialog::reject);
    return ok;
}

// Precondition: the dialog has a QLineEdit of that name, as the result of findChild() is used
// without a null test. Combo boxes, dates and remarks are of other types and are looked up
// separately.
QString text(QDialog *d, const char *name) { return d->findChild<QLineEdit *>(QString::fromLatin1(name))->text(); }

// The refusal inside the dialog; its controls back.
void refused(QDialog *d, QPushButton *button, const QString &message)
{
    DialogSave::setBusy(d, button, false);
    DialogSave::finished(d, message);
}
} // namespace

TabMiscari::TabMiscari(AppContext &ctx, MessageBar *bar, TabArgs args, QWidget *parent)
    : ClassTab(ctx, bar, std::move(args), QStringLiteral("Alege o clasă pentru a gestiona intrările/ieșirile."), parent)
{
    setObjectName(QStringLiteral("tabMiscari"));
    // load() dereferences idClasa, so it may run only when a class is chosen.
    if (m_args.idClasa)
        load();
}

// Fetches the students and, if needed, the exit reasons, then renders once both answers are in.
// The two are taken together: if either fails, the error goes to the message bar and the list
// stays empty.
QCoro::Task<void> TabMiscari::load()
{
    m_loading = true;
    // Emptied before the wait, so a failed reload shows no students rather than the rows from
    // before the movement.
    m_elevi.clear();
    showLoading();
    // Copied to locals so that the request's lambda captures plain values and not the tab.
    const qint64 an = m_args.idAnScolar, clasa = *m_args.idClasa;
    const bool needMotive = m_motive.isEmpty();
    // Both asked at once; the reasons only while none are held.
    auto elevi = Admin::request(this, &m_loads, m_ctx,
                                [an, clasa](ApiService &s) { return Administrare::Api(s).elevi(an, clasa); });
    // A QCoro task starts when it is called, not when it is awaited, so this request is already
    // under way while the students are awaited below. The optional stays empty when the reasons
    // are already held.
    std::optional<QCoro::Task<std::optional<LatestRequest::Outcome<json::array>>>> motive;
    if (needMotive)
        motive.emplace(Admin::request(this, nullptr, m_ctx,
                                      [](ApiService &s) { return Administrare::Api(s).motiveIesire(); }));
    const auto re = co_await std::move(elevi);
    std::optional<LatestRequest::Outcome<json::array>> rm;
    if (motive) {
        auto got = co_await std::move(*motive);
        if (!got)
            co_return;
        rm = std::move(*got);
    }
    // Tested only after the reasons have been awaited too. Without an outcome, neither the records
    // nor the content are touched.
    if (!re)
        co_return;
    m_loading = false;
    if (!re->ok() || (rm && !rm->ok())) {
        // The students' failure takes precedence. rm is read only when the students' answer was
        // good, and then this branch can be reached only through a failed rm, so it holds a value.
        m_bar->showError(QStringLiteral("Eroare: ") + (re->ok() ? rm->failure : re->failure));
    } else {
        m_elevi = records<Elev>(*re->value);
        // rm is empty when the reasons were not asked for; the list already held then stays in use
        // for this load.
        if (rm) {
            m_motive.clear();
            for (const json::object &o : jr::objects(*rm->value))
                m_motive.append(MotivIesire::from(o));
        }
    }
    render();
}

// Rebuilds the content from m_elevi. Row indexes are captured by the buttons, so the rows have to
// be rebuilt whenever the list changes.
void TabMiscari::render()
{
    QVBoxLayout *l = newContent();
    auto *head = new QHBoxLayout;
    // Counts the whole of m_elevi, students who have left included: 20 present and 2 gone give 22.
    auto *count = new Label(FormatRo::count(qint64(m_elevi.size()), QStringLiteral("elev"), QStringLiteral("elevi"))
                            + QStringLiteral(" în „") + m_args.clasa + kQuote);
    count->setObjectName(QStringLiteral("miscariHeader"));
    // The class name is data: as plain text, a "<" or "&" in it is shown as it is and not read as
    // markup. The student labels below do the same.
    count->setTextFormat(Qt::PlainText);
    count->setStyleSheet(QStringLiteral("font-weight: bold; color: %1;").arg(AppTheme::textBody.name()));
    head->addWidget(count, 1);
    auto *add = new QPushButton(Icons::icon(QStringLiteral("personAdd"), AppTheme::white, 18), QStringLiteral("Adaugă elev"));
    add->setObjectName(QStringLiteral("miscariAdauga"));
    connect(add, &QPushButton::clicked, this, [this] { intrare(); });
    head->addWidget(add);
    l->addLayout(head);
    l->addWidget(rowDivider());
    QVBoxLayout *ll = listArea(l);
    // listArea() gives null when there are no students, and the loop is then skipped.
    for (int i = 0; ll && i < m_elevi.size(); ++i) {
        const Elev &e = m_elevi.at(i);
        QHBoxLayout *rl = addRow(ll, i, QStringLiteral("miscariRow"));
        auto *names = Layouts::vbox(nullptr, 0);
        auto *name = new Label(e.numeComplet());
        name->setTextFormat(Qt::PlainText);
        name->setStyleSheet(e.iesit() ? QStringLiteral("font-size: 12pt; color: %1;").arg(AppTheme::textSecondary.name())
                                      : QStringLiteral("font-size: 12pt;"));
        names->addWidget(name);
        if (e.iesit()) {
            auto *left = new Label(e.descriereIesire());
            left->setObjectName(QStringLiteral("miscariIesire"));
            left->setTextFormat(Qt::PlainText);
            left->setStyleSheet(QStringLiteral("font-size: 10pt; color: %1;").arg(AppTheme::darkRed.name()));
            names->addWidget(left);
        }
        rl->addLayout(names, 1);
        // A student who has left gets a chip in place of the button, so the exit dialog is offered
        // only for those still in the class.
        if (e.iesit()) {
            auto *chip = new Label(QStringLiteral("Ieșit"));
            chip->setObjectName(QStringLiteral("miscariChip"));
            chip->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 10px; padding: 2px 10px; font-size: 10pt;")
                                    .arg(AppTheme::errorTint.name(), AppTheme::darkRed.name()));
            rl->addWidget(chip);
        } else {
            QPushButton *out = outlinedButton(QStringLiteral("exitRun"), AppTheme::darkRed, QStringLiteral("Scoate"),
                                              QStringLiteral("miscariScoate"));
            connect(out, &QPushButton::clicked, this, [this, i] { iesire(i); });
            rl->addWidget(out);
        }
    }
}

// Opens the entry dialog and returns it, or null without a class. saveIntrare() dereferences
// idClasa and relies on this check.
QDialog *TabMiscari::intrare()
{
    if (!m_args.idClasa)
        return nullptr;
    QVBoxLayout *b = nullptr;
    QDialog *d = movementDialog(this, QStringLiteral("intrareDialog"),
                                QStringLiteral("Adaugă elev în „") + m_args.clasa + kQuote, &b);
    auto *note = new Label(QStringLiteral("Datele comune ale clasei se preiau automat din clasă."));
    AppTheme::setRole(note, "hintText");
    b->addWidget(note);
    QLineEdit *cnp = field(b, QStringLiteral("intrareCnp"), QStringLiteral("CNP *"));
    // Only a hint for input methods such as on-screen keyboards; letters can still be typed, and
    // saveIntrare() does the checking.
    cnp->setInputMethodHints(Qt::ImhDigitsOnly);
    field(b, QStringLiteral("intrareNume"), QStringLiteral("Nume *"));
    field(b, QStringLiteral("intrareInitiala"), QStringLiteral("Inițiala tatălui"));
    field(b, QStringLiteral("intrarePrenume1"), QStringLiteral("Prenume 1 *"));
    field(b, QStringLiteral("intrarePrenume2"), QStringLiteral("Prenume 2"));
    field(b, QStringLiteral("intrarePrenume3"), QStringLiteral("Prenume 3"));
    dateField(b, QStringLiteral("intrareData"), QStringLiteral("Data intrării"));
    textArea(b, QStringLiteral("intrareMentiuni"), QStringLiteral("Mențiuni"), 2);
    QPushButton *ok = addButtons(d, QStringLiteral("Adaugă"), QStringLiteral("intrareAdauga"), false);
    // With d as the context object, the connection ends with the dialog. The raw pointer becomes a
    // QPointer on the call.
    connect(ok, &QPushButton::clicked, d, [this, d] { saveIntrare(d); });
    fitScrollingDialog(d);
    // open() returns at once and does not wait for an answer; the outcome arrives through
    // saveIntrare().
    d->open();
    return d;
}

// Checks the form, sends it and waits. Refused input ends the method before the dialog is marked
// busy, so the user can correct it and press again.
QCoro::Task<void> TabMiscari::saveIntrare(QPointer<QDialog> d)
{
    auto *ok = d->findChild<QPushButton *>(QStringLiteral("intrareAdauga"));
    // Everything is read before the wait, since the dialog and its fields may be gone afterwards.
    // Trimming makes a field of blanks count as empty in the check below.
    const QString cnp = text(d, "intrareCnp").trimmed(), nume = text(d, "intrareNume").trimmed(),
                  initiala = text(d, "intrareInitiala").trimmed(), p1 = text(d, "intrarePrenume1").trimmed(),
                  p2 = text(d, "intrarePrenume2").trimmed(), p3 = text(d, "intrarePrenume3").trimmed();
    // Remarks go as typed.
    const QString mentiuni = d->findChild<QPlainTextEdit *>(QStringLiteral("intrareMentiuni"))->toPlainText();
    const QString data = d->findChild<DateField *>(QStringLiteral("intrareData"))->date().toString(kIso);
    // Comes before the CNP check, so an empty CNP gets the message about required fields. The
    // father's initial and the other two first names may be empty.
    if (cnp.isEmpty() || nume.isEmpty() || p1.isEmpty()) {
        DialogSave::bar(d)->showError(QStringLiteral("Completați CNP, numele și primul prenume."));
        co_return;
    }
    if (const std::optional<QString> problem = CnpValidator::valideaza(cnp)) {
        DialogSave::bar(d)->showError(*problem);
        co_return;
    }
    DialogSave::started(d, ok);
    DialogSave::setBusy(d, ok, true);
    const qint64 an = m_args.idAnScolar, clasa = *m_args.idClasa;
    // The lambda uses only locals, so [=] copies the texts and ids and leaves out the tab and the
    // dialog's widgets.
    auto request = Admin::request(
        this, nullptr, m_ctx,
        [=](ApiService &s) {
            return Administrare::Api(s).elevIntrare(cnp, data, an, clasa, initiala, mentiuni, nume, p1, p2, p3);
        },
        LatestRequest::Texts::Stripped);
    const auto r = co_await std::move(request);
    // d is null if the dialog was destroyed during the wait. `ok` is its child and goes with it,
    // so neither may be used before this test.
    if (!r || !d)
        co_return;
    if (!r->ok()) {
        refused(d, ok, r->failure);
        co_return;
    }
    d->accept();
    afterMovement(QStringLiteral("Elev adăugat în clasă."));
}

// Opens the exit dialog for the student at `row`; null for a row outside the list or a record
// without a positive id.
QDialog *TabMiscari::iesire(int row)
{
    if (row < 0 || row >= m_elevi.size())
        return nullptr;
    const Elev &e = m_elevi.at(row);
    // Taken by value for the save: `e` refers into m_elevi, which a reload replaces, while the id
    // stays right.
    const qint64 id = e.id();
    if (id <= 0)
        return nullptr;
    QVBoxLayout *b = nullptr;
    QDialog *d = movementDialog(this, QStringLiteral("iesireDialog"), QStringLiteral("Ieșire: ") + e.numeComplet(), &b);
    auto *note = new Label(QStringLiteral("Elevul rămâne în catalogul PDF, dar iese de la notare."));
    AppTheme::setRole(note, "hintText");
    b->addWidget(note);
    auto *cap = new Label(QStringLiteral("Motivul ieșirii"));
    AppTheme::setRole(cap, "fieldLabel");
    b->addWidget(cap);
    auto *motiv = new QComboBox;
    motiv->setObjectName(QStringLiteral("iesireMotiv"));
    motiv->setAccessibleName(QStringLiteral("Motivul ieșirii"));
    cap->setBuddy(motiv);
    // The text is for the user; the id stored with it is what saveIesire() sends.
    for (const MotivIesire &m : m_motive)
        motiv->addItem(m.denumire, m.id);
    // Preselects the reason already on record. With none recorded, or one missing from the list,
    // the index is -1 and nothing is chosen, so the user must pick.
    motiv->setCurrentIndex(e.motivulIesirii() ? motiv->findData(*e.motivulIesirii()) : -1);
    b->addWidget(motiv);
    dateField(b, QStringLiteral("iesireData"), QStringLiteral("Data ieșirii"));
    QPlainTextEdit *m = textArea(b, QStringLiteral("iesireMentiuni"), QStringLiteral("Mențiuni"), 3);
    m->setPlaceholderText(QStringLiteral("Text liber (poate continua mențiunile existente)"));
    m->setPlainText(e.mentiuni());
    QPushButton *ok = addButtons(d, QStringLiteral("Scoate din clasă"), QStringLiteral("iesireScoate"), true);
    connect(ok, &QPushButton::clicked, d, [this, d, id] { saveIesire(d, id); });
    fitScrollingDialog(d);
    d->open();
    return d;
}

// Same course as saveIntrare(), but the reason is the only input checked; the remarks may be empty
// and go untrimmed.
QCoro::Task<void> TabMiscari::saveIesire(QPointer<QDialog> d, qint64 idElev)
{
    auto *ok = d->findChild<QPushButton *>(QStringLiteral("iesireScoate"));
    auto *motiv = d->findChild<QComboBox *>(QStringLiteral("iesireMotiv"));
    if (motiv->currentIndex() < 0) {
        DialogSave::bar(d)->showError(QStringLiteral("Alegeți motivul ieșirii."));
        co_return;
    }
    const qint64 idMotiv = motiv->currentData().toLongLong();
    const QString data = d->findChild<DateField *>(QStringLiteral("iesireData"))->date().toString(kIso);
    const QString mentiuni = d->findChild<QPlainTextEdit *>(QStringLiteral("iesireMentiuni"))->toPlainText();
    DialogSave::started(d, ok);
    DialogSave::setBusy(d, ok, true);
    auto request = Admin::request(
        this, nullptr, m_ctx,
        [=](ApiService &s) { return Administrare::Api(s).elevIesire(idElev, idMotiv, data, mentiuni); },
        LatestRequest::Texts::Stripped);
    const auto r = co_await std::move(request);
    if (!r || !d)
        co_return;
    if (!r->ok()) {
        refused(d, ok, r->failure);
        co_return;
    }
    d->accept();
    afterMovement(QStringLiteral("Elev scos din clasă."));
}

// Takes the message by value, so the coroutine keeps its own copy across the wait.
QCoro::Task<void> TabMiscari::afterMovement(QString message)
{
    m_bar->showSuccess(message);
    // The tab can be destroyed while the reload runs; m_args may be read only if it still exists.
    QPointer<TabMiscari> self(this);
    auto reload = load();
    co_await std::move(reload);
    // Runs even if the reload failed, as the movement itself was saved. It comes last, so nothing
    // here uses the tab after the screen's callback.
    if (self && m_args.reloadClase)
        m_args.reloadClase();
}

} // namespace Admin
