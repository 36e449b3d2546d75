// The slot form. Its state is set once as it opens and follows the controls;
// the times change only through the picker. Whether a slot is acceptable
// (start before stop, a clash with another slot) is the server's decision,
// reported through the save's failure.
#include "modules/condica/screens/slot_form.h"

#include "core/net/latest_request.h"
#include "core/session/app_context.h"
#include "modules/condica/screens/condica_common.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/teacher/teacher_nav.h"
#include "ui/theme.h"
#include "ui/widgets/captioned_field.h"
#include "ui/widgets/dialog_save.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/toggle_switch.h"
#include "ui/layouts.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// Explains the current position of the switch; used both for the first text and on each toggle, so
// the two cannot drift apart.
QString textObligatorie(bool on)
{
    return on ? QStringLiteral("Oră normală — toți elevii trebuie să participe.")
              : QStringLiteral("Oră opțională (religie, opțional, club) — nu contează la „elev absent toată ziua\".");
}
} // namespace

// Builds the form from m_stare and connects each control to write back into it. The order of the
// members matters: m_stare is computed from m_existing, not from the parameter already moved from,
// and m_deschis then copies m_stare as the state that hasUnsavedChanges compares with.
SlotForm::SlotForm(AppContext &ctx, std::optional<CondicaSlot> existing, QString ziuaInitiala,
                   QList<DisciplinaOrar> discipline, std::function<void()> onSaved, QWidget *parent)
    : QDialog(parent)
    , m_ctx(ctx)
    , m_existing(std::move(existing))
    , m_discipline(std::move(discipline))
    , m_onSaved(std::move(onSaved))
    , m_stare(CondicaOrarForm::initiala(m_existing, ziuaInitiala))
    , m_deschis(m_stare)
{
    setObjectName(QStringLiteral("slotForm"));
    Dialogs::style(this, 520);
    const QString titlu = m_existing ? QStringLiteral("Editează ora") : QStringLiteral("Adaugă oră");
    setWindowTitle(titlu);

    auto *outer = Layouts::vbox(this, {0, 0, 0, 12}, 8);
    auto *scroll = Layouts::scrollArea();
    AppTheme::setRole(scroll, "transparentArea");
    auto *content = new QWidget;
    auto *l = Layouts::vbox(content, {20, 16, 20, 4}, 12);
    scroll->setWidget(content);
    // Only the fields scroll; the buttons are added to the outer layout and stay in view.
    outer->addWidget(scroll, 1);

    QLabel *heading = plainLabel(titlu, QString(), QStringLiteral("slotTitlu"));
    AppTheme::setRole(heading, "title");
    l->addWidget(heading);

    m_ziua = new QComboBox;
    m_ziua->setObjectName(QStringLiteral("slotZiua"));
    for (const CondicaOrarZile::Eticheta &z : CondicaOrarZile::zile())
        m_ziua->addItem(z.label, z.key);
    // findData gives -1 when no day matches, which std::max turns into the first entry.
    m_ziua->setCurrentIndex(std::max(0, m_ziua->findData(m_stare.ziua)));
    // Connected after the preset, so that opening the form does not itself count as a change.
    connect(m_ziua, &QComboBox::currentIndexChanged, this, [this] { m_stare.ziua = m_ziua->currentData().toString(); });
    l->addWidget(captioned(QStringLiteral("Ziua"), m_ziua, {.spacing = 3}));

    // Makes one of the two time fields. They are read-only, and the picker opens from the clock
    // icon or from the clicks and keys caught in eventFilter.
    auto timeField = [this](const QString &name, const QString &text, bool start) {
        auto *e = new QLineEdit(text);
        e->setObjectName(name);
        e->setReadOnly(true);
        e->setCursor(Qt::PointingHandCursor);
        e->setToolTip(QStringLiteral("Alegeți ora (clic, Spațiu sau F4)"));
        QAction *clock = e->addAction(Icons::icon(QStringLiteral("condicaClock"), AppTheme::grey), QLineEdit::TrailingPosition);
        // `start` is captured by value, as the handler outlives this call.
        connect(clock, &QAction::triggered, this, [this, start] { _pickTime(start); });
        // QLineEdit has no clicked signal, so the form watches the field's events itself.
        e->installEventFilter(this);
        return e;
    };
    m_start = timeField(QStringLiteral("slotOraStart"), m_stare.oraStart, true);
    m_stop = timeField(QStringLiteral("slotOraStop"), m_stare.oraStop, false);
    auto *times = Layouts::hbox(nullptr, 12);
    times->addWidget(captioned(QStringLiteral("Ora început"), m_start, {.spacing = 3}), 1);
    times->addWidget(captioned(QStringLiteral("Ora sfârșit"), m_stop, {.spacing = 3}), 1);
    l->addLayout(times);

    m_disciplina = new QComboBox;
    m_disciplina->setObjectName(QStringLiteral("slotDisciplina"));
    // Long names are cut with an ellipsis instead of widening the form.
    m_disciplina->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_disciplina->setMinimumContentsLength(24);
    m_disciplina->view()->setTextElideMode(Qt::ElideRight);
    int preset = -1;
    for (int i = 0; i < m_discipline.size(); ++i) {
        const DisciplinaOrar &d = m_discipline.at(i);
        // Row i of the list is entry i of m_discipline, and the handler below relies on it:
        // sorting or inserting rows here alone would pick the wrong subject.
        m_disciplina->addItem(d.text(), i);
        m_disciplina->setItemData(i, d.text(), Qt::ToolTipRole);
        // The first match wins if a subject appears more than once. The test that m_stare has an
        // id is needed because two empty optionals compare equal, and an entry without an id would
        // otherwise be preselected for a slot without a subject.
        if (preset < 0 && m_stare.idDisciplina && d.idDisciplina == m_stare.idDisciplina)
            preset = i;
    }
    // A slot whose subject is no longer offered keeps it; the list shows its name.
    if (preset < 0 && m_existing && m_stare.idDisciplina)
        m_disciplina->setPlaceholderText(m_existing->disciplina.value_or(QStringLiteral("(disciplină necunoscută)")));
    // With no match this is -1, which undoes the selection of the first row that QComboBox makes
    // by itself and lets the placeholder show.
    m_disciplina->setCurrentIndex(preset);
    // activated comes only from the user's choice, so the preset above leaves m_stare alone,
    // including a subject that is no longer offered.
    connect(m_disciplina, &QComboBox::activated, this, [this](int index) {
        const DisciplinaOrar &d = m_discipline.at(index);
        m_stare.idDisciplina = d.idDisciplina;
        // The teacher is looked up again with each choice and cleared when the subject has no id,
        // so the teacher of the previous subject does not stay behind.
        m_stare.cnpProfesor = d.idDisciplina ? CondicaOrarForm::cnpPentru(m_discipline, *d.idDisciplina) : std::nullopt;
    });
    l->addWidget(captioned(QStringLiteral("Disciplina (cu profesorul)"), m_disciplina, {.spacing = 3}));
    // Nothing can be chosen from an empty list, so a form opened without a subject stops at the
    // check in saveTask; this text tells the user why.
    if (m_discipline.isEmpty()) {
        QLabel *none = plainLabel(QStringLiteral("Nu există discipline în catalogul clasei. Completați mai întâi "
                                                 "„Alcătuire catalog\"."),
                                  QString(), QStringLiteral("slotFaraDiscipline"));
        AppTheme::setRole(none, "errorText");
        none->setWordWrap(true);
        l->addWidget(none);
    }

    m_grupa = new QLineEdit(m_stare.grupa);
    m_grupa->setObjectName(QStringLiteral("slotGrupa"));
    // Kept as typed, at every keystroke, so typing the original text back leaves nothing changed
    // in this field.
    connect(m_grupa, &QLineEdit::textChanged, this, [this](const QString &t) { m_stare.grupa = t; });
    auto *grupa = captioned(QStringLiteral("Grupă (lasă gol dacă nu e cazul)"), m_grupa, {.spacing = 3});
    QLabel *help = plainLabel(QStringLiteral("DOAR dacă mai mulți profesori predau aceeași oră (ex: religie "
                                             "ortodoxă/catolică)."),
                              QString(), QStringLiteral("slotGrupaAjutor"));
    AppTheme::setRole(help, "hintText");
    help->setWordWrap(true);
    // At most three lines of text and 4 pixels: with a line spacing of 16 that is 52.
    help->setMaximumHeight(help->fontMetrics().lineSpacing() * 3 + 4);
    // Added inside the captioned block, so the hint stays right under its field.
    grupa->layout()->addWidget(help);
    l->addWidget(grupa);

    auto *sw = Layouts::hbox(nullptr, 12);
    auto *swText = Layouts::vbox(nullptr, 2);
    QLabel *swTitle = plainLabel(QStringLiteral("Participare obligatorie a tuturor elevilor"));
    AppTheme::setRole(swTitle, "bodyText");
    swTitle->setWordWrap(true);
    m_obligatorieText = plainLabel(textObligatorie(m_stare.participareObligatorie), QString(), QStringLiteral("slotObligatorieText"));
    AppTheme::setRole(m_obligatorieText, "hintText");
    m_obligatorieText->setWordWrap(true);
    swText->addWidget(swTitle);
    swText->addWidget(m_obligatorieText);
    sw->addLayout(swText, 1);
    m_obligatorie = new ToggleSwitch;
    m_obligatorie->setObjectName(QStringLiteral("slotObligatorie"));
    m_obligatorie->setAccessibleName(swTitle->text());
    m_obligatorie->setQuietly(m_stare.participareObligatorie);
    swTitle->setBuddy(m_obligatorie);
    // The stored value and the explanation change together.
    connect(m_obligatorie, &QAbstractButton::toggled, this, [this](bool on) {
        m_stare.participareObligatorie = on;
        m_obligatorieText->setText(textObligatorie(on));
    });
    sw->addWidget(m_obligatorie, 0, Qt::AlignVCenter);
    l->addLayout(sw);
    l->addStretch();

    auto *buttons = Layouts::hbox(nullptr, {20, 0, 20, 0}, 12);
    m_anuleaza = new QPushButton(QStringLiteral("Anulează"));
    m_anuleaza->setObjectName(QStringLiteral("slotAnuleaza"));
    AppTheme::setRole(m_anuleaza, "secondary");
    // Keeps Enter for "Salvează", even with the focus on this button.
    m_anuleaza->setAutoDefault(false);
    // Virtual, so it runs the form's own reject() with its question.
    connect(m_anuleaza, &QPushButton::clicked, this, &QDialog::reject);
    m_salveaza = new QPushButton(QStringLiteral("Salvează"));
    m_salveaza->setObjectName(QStringLiteral("slotSalveaza"));
    m_salveaza->setDefault(true);
    connect(m_salveaza, &QPushButton::clicked, this, [this] { _salveaza(); });
    buttons->addWidget(m_anuleaza, 1);
    buttons->addWidget(m_salveaza, 1);
    outer->addLayout(buttons);

    // As tall as the window at most: the fields show whole when they fit
    // (a message above the buttons then grows the form) and scroll beyond.
    if (parent)
        setMaximumHeight(parent->window()->height());
    // Kept for showEvent, which sets its height.
    m_scroll = scroll;
    m_ziua->setFocus();
}

void SlotForm::showEvent(QShowEvent *e)
{
    // Measured once the styles are applied.
    const int fields = m_scroll->widget()->sizeHint().height();
    // Asks for room for all the fields, but holds 140 pixels back from the form's maximum height.
    // With a maximum of 700, fields of 400 get 400, while fields of 620 get 560 and scroll.
    // Without a parent the maximum is Qt's very large default, so the fields decide.
    m_scroll->setMinimumHeight(std::min(fields, maximumHeight() - 140));
    QDialog::showEvent(e);
}

// m_saved has to be tested first: after a successful save m_saving is still true and would
// otherwise keep the form open for good.
void SlotForm::reject()
{
    // A save on its way keeps the form; once saved, the screen closes it.
    if (!m_saved && (m_saving || (hasUnsavedChanges() && !UnsavedChanges::askToLeave(this))))
        return;
    QDialog::reject();
}

// The bar is not a member but obtained from DialogSave at each call; the cast is there because
// that needs a non-const dialog.
MessageBar *SlotForm::messageBar() const { return DialogSave::bar(const_cast<SlotForm *>(this)); }

// Opens the picker for events on the two time fields; everything else goes on to QDialog.
bool SlotForm::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_start || o == m_stop) {
        const bool start = o == m_start;
        // The filter sees events before the field does, even for a disabled field, hence the
        // explicit isEnabled test.
        if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton
            && static_cast<QLineEdit *>(o)->isEnabled()) {
            _pickTime(start);
            return true;
        }
        if (e->type() == QEvent::KeyPress) {
            const auto *k = static_cast<QKeyEvent *>(e);
            // Space, F4 and Alt+Down open the picker. Down without Alt and Enter are left alone,
            // so Enter still reaches the default button.
            const bool open = k->key() == Qt::Key_Space || k->key() == Qt::Key_F4
                              || (k->key() == Qt::Key_Down && (k->modifiers() & Qt::AltModifier));
            if (open) {
                _pickTime(start);
                return true;
            }
        }
    }
    return QDialog::eventFilter(o, e);
}

void SlotForm::_pickTime(bool start)
{
    // The request already carries the times as they were, so a change made during the save would
    // not be part of it.
    if (m_saving)
        return;
    QLineEdit *f = start ? m_start : m_stop;
    const std::optional<QTime> t = Dialogs::pickTime(this, CondicaOrarForm::oraInitiala(f->text()),
                                                     start ? QStringLiteral("Ora început") : QStringLiteral("Ora sfârșit"));
    if (!t)
        return;
    // The field and m_stare receive the same text; a cancelled picker has returned above and
    // changed neither.
    f->setText(CondicaOrarForm::textOra(*t));
    (start ? m_stare.oraStart : m_stare.oraStop) = f->text();
}

// Ignores a second press while a save runs. After a success m_saving stays true, so the same slot
// is not sent again before the form closes.
void SlotForm::_salveaza()
{
    if (!m_saving)
        saveTask();
}

// The flag holds back reject, _pickTime and _salveaza, while setBusy deals with the controls, so
// the two are changed together here.
void SlotForm::setSaving(bool on)
{
    m_saving = on;
    DialogSave::setBusy(this, m_salveaza, on);
}

// Checks, sends and reports one save. On failure m_stare is untouched, so the user can correct a
// field and try again.
QCoro::Task<void> SlotForm::saveTask()
{
    // Checked before the form is made busy, so this early return has nothing to undo.
    if (!m_stare.idDisciplina) {
        DialogSave::bar(this)->showWarning(QStringLiteral("Selectați disciplina"));
        grow();
        co_return;
    }
    // Removes the message of an earlier attempt, which would otherwise stay up during this one.
    DialogSave::bar(this)->clear();
    setSaving(true);
    // A snapshot of the state, copied into the request's lambda, so the request does not read the
    // form's members later.
    json::object body = CondicaOrarForm::corp(m_stare);
    auto request = LatestRequest::guard(this, nullptr, TeacherNav::api(m_ctx),
                                        [body](const CadreApiService &s) { return s.salveazaCondicaOrarSlot(body); });
    const auto r = co_await std::move(request);
    if (!r)
        co_return; // the form was closed meanwhile
    if (r->ok()) {
        // The form stays busy: the screen closes it.
        m_saved = true;
        // Calling an empty std::function throws, hence the test. m_saved is set beforehand because
        // the callback may close the form, and reject() must then let it go without a question;
        // nothing of the form is used after the call.
        if (m_onSaved)
            m_onSaved();
        co_return;
    }
    // Ends the busy state first, so the form can be edited, saved again or closed while the error
    // is shown.
    setSaving(false);
    DialogSave::bar(this)->showError(r->failure);
    grow();
}

void SlotForm::grow()
{
    // A message of several lines over the buttons: the form grows to hold it
    // (as far as the window allows) rather than covering the last field.
    layout()->activate();
    // Capped at the maximum height: at 500 high, a layout that wants 540 with a maximum of 700
    // gives 540, and one that wants 760 gives 700.
    const int wanted = std::min(layout()->totalHeightForWidth(width()), maximumHeight());
    // Only ever enlarges: a shorter message later does not shrink the form, nor undo a size the
    // user has dragged it to.
    if (wanted > height())
        resize(width(), wanted);
}
