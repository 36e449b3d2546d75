/*
 * Loads the unit's data into a form, lets the user edit it and sends it back. The constructor
 * builds the widgets and starts _incarca(); the save button starts _salveaza(). Both are
 * coroutines that change the state flags and the optional messages, then call refresh(), which
 * derives from them what is shown and enabled. A failed load blocks saving until a retry succeeds,
 * and a successful save starts the timer that closes the dialog.
 */
#include "ui/widgets/date_unitate_dialog.h"

#include "core/json/json_read.h"
#include "core/net/api_service.h"
#include "core/session/app_context.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/form_dialog.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/spinner.h"
#include "ui/layouts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The style rule selects by object name, so the rounded border applies to this frame and not to
// the frames inside it. The name must therefore be usable as a style sheet identifier.
QFrame *caseta(const QString &name, const char *level)
{
    auto *f = new QFrame;
    f->setObjectName(name);
    f->setProperty("level", QString::fromLatin1(level));
    f->setStyleSheet(QStringLiteral("QFrame#%1 { border-radius: 6px; }").arg(name));
    return f;
}

} // namespace

DateUnitateDialog::DateUnitateDialog(AppContext &ctx, QWidget *parent)
    : QDialog(parent)
    , m_ctx(ctx)
    , m_directorCtrl(new QLineEdit)
    , m_secretarCtrl(new QLineEdit)
    , m_antetCtrl(new QPlainTextEdit)
    , m_ministerCtrl(new QLineEdit)
    , m_cifCtrl(new QLineEdit)
{
    setObjectName(QStringLiteral("dateUnitateDialog"));
    setWindowTitle(QStringLiteral("Date unitate"));
    setModal(true);
    m_directorCtrl->setObjectName(QStringLiteral("fmDuDirector"));
    m_secretarCtrl->setObjectName(QStringLiteral("fmDuSecretar"));
    m_antetCtrl->setObjectName(QStringLiteral("fmDuAntet"));
    m_ministerCtrl->setObjectName(QStringLiteral("fmDuMinister"));
    m_cifCtrl->setObjectName(QStringLiteral("fmDuCif"));

    auto *root = Layouts::vbox(this, {20, 20, 20, 20}, 10);
    root->addWidget(Dialogs::title(QStringLiteral("school"), AppTheme::primary,
                                   QStringLiteral("Date unitate (folosite în PDF foi matricole)")));
    QLabel *nota = plainLabel(QStringLiteral("Aceste date apar pe TOATE foile matricole / adeverințele de studii generate. "
                                             "Modificările se aplică imediat (la următorul PDF generat)."),
                              AppTheme::css(QStringLiteral("color: {grey}; font-size: 10pt;")), QStringLiteral("fmDuNota"));
    nota->setWordWrap(true);
    root->addWidget(nota);
    root->addWidget(FormDialog::separator());

    m_pages = new QStackedWidget;
    m_pages->setObjectName(QStringLiteral("fmDuPagini"));
    auto *busy = new QWidget;
    auto *bl = new QHBoxLayout(busy);
    bl->addStretch();
    bl->addWidget(new Spinner(36));
    bl->addStretch();
    // The order of the two addWidget calls matters: refresh() selects page 0 while loading and
    // page 1 for the form.
    m_pages->addWidget(busy);
    m_pages->addWidget(FormDialog::scrollArea(_formContent()));
    root->addWidget(m_pages, 1);

    m_eroareBox = caseta(QStringLiteral("fmDuEroareBox"), "error");
    auto *el = Layouts::hbox(m_eroareBox, {12, 8, 8, 8});
    m_eroareText = plainLabel(QString(), QString(), QStringLiteral("fmDuEroare"));
    m_eroareText->setWordWrap(true);
    el->addWidget(m_eroareText, 1);
    m_reincearca = new QPushButton(QStringLiteral("Reîncearcă"));
    m_reincearca->setObjectName(QStringLiteral("fmDuReincearca"));
    AppTheme::setRole(m_reincearca, "text");
    // Inside a QDialog a push button is auto-default unless told otherwise, and Enter in a field
    // could then press the retry button.
    m_reincearca->setAutoDefault(false);
    connect(m_reincearca, &QPushButton::clicked, this, [this] { _incarca(); });
    el->addWidget(m_reincearca, 0, Qt::AlignVCenter);
    root->addWidget(m_eroareBox);

    m_succesBox = caseta(QStringLiteral("fmDuSuccesBox"), "success");
    auto *sl = Layouts::hbox(m_succesBox, {12, 8, 12, 8});
    auto *check = Icons::label(QStringLiteral("check"), AppTheme::success, 20);
    sl->addWidget(check);
    m_succesText = plainLabel(QString(), QString(), QStringLiteral("fmDuSucces"));
    sl->addWidget(m_succesText, 1);
    root->addWidget(m_succesBox);

    const FormDialog::SaveButtons b = FormDialog::saveButtons(this, root, QStringLiteral("fmDuRenunta"),
                                                              QStringLiteral("fmDuSalveaza"));
    m_renunta = b.renunta;
    m_salveaza = b.salveaza;
    m_salveazaSpinner = b.spinner;
    connect(m_salveaza, &QPushButton::clicked, this, [this] { _salveaza(); });

    // 24 px from the window's edges; the content at most 720 x 720.
    setMaximumSize(760, 760);
    QRect avail;
    if (QWidget *w = parent ? parent->window() : nullptr)
        avail = w->geometry();
    // The 48 is the 24 px margin on both sides. A parent window of 600 x 500 gives 552 x 452, one
    // of 1000 x 700 gives 760 x 560, and without a parent the size is 720 x 520.
    const int w = avail.isValid() ? qMin(760, avail.width() - 48) : 720;
    const int h = avail.isValid() ? qMin(560, avail.height() - 48) : 520;
    resize(w, h);

    // Comes after all the widgets exist, since refresh() uses them without null checks. _incarca()
    // runs at once up to its co_await, so the dialog first appears with the busy page.
    refresh();
    _incarca();
}

bool DateUnitateDialog::deschide(AppContext &ctx, QWidget *parent)
{
    DateUnitateDialog d(ctx, parent);
    return d.exec() == QDialog::Accepted;
}

// Accepting, rejecting and the timer's own callback all end here, which makes it the one place
// where the pending close has to be dropped.
void DateUnitateDialog::done(int r)
{
    // Closing before the pending close cancels it.
    m_inchidere.cancel();
    QDialog::done(r);
}

// Wraps an input in a column with its caption above it. maxChars matters only for a QLineEdit,
// maxLines and multiline only for a QPlainTextEdit; the accessible name is set for both kinds.
QWidget *DateUnitateDialog::_camp(QWidget *field, const QString &label, const QString &hint,
                                  std::optional<int> maxChars, int maxLines, bool multiline)
{
    auto *w = new QWidget;
    auto *l = Layouts::vbox(w, {0, 0, 0, 0}, 3);
    QLabel *lab = plainLabel(label, QString());
    AppTheme::setRole(lab, "fieldLabel");
    l->addWidget(lab);
    field->setAccessibleName(label);
    field->setStyleSheet(QStringLiteral("font-size: 11pt;"));
    if (auto *e = qobject_cast<QLineEdit *>(field)) {
        e->setPlaceholderText(hint);
        if (maxChars)
            e->setMaxLength(*maxChars);
        lab->setBuddy(e);
    } else if (auto *t = qobject_cast<QPlainTextEdit *>(field)) {
        t->setPlaceholderText(hint);
        // Tab moves on to the next field instead of putting a tab character into the text.
        t->setTabChangesFocus(true);
        const int line = t->fontMetrics().lineSpacing();
        // Between two lines and maxLines.
        t->setMinimumHeight(line * 2 + 18);
        // The extra half line leaves room beyond the whole lines. With a line spacing of 20 and
        // maxLines 4, the height goes from 58 to 108.
        t->setMaximumHeight(line * (multiline ? maxLines : 1) + 18 + line / 2);
        t->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    }
    l->addWidget(field);
    return w;
}

QWidget *DateUnitateDialog::_formContent()
{
    auto *w = new QWidget;
    auto *l = Layouts::vbox(w, {0, 4, 6, 4}, 12);
    auto *r1 = Layouts::hbox(nullptr, 12);
    r1->addWidget(_camp(m_directorCtrl, QStringLiteral("Director"), QStringLiteral("ex. POPESCU ION")), 1);
    r1->addWidget(_camp(m_secretarCtrl, QStringLiteral("Secretar"), QStringLiteral("ex. IONESCU MARIA")), 1);
    l->addLayout(r1);
    auto *r2 = Layouts::hbox(nullptr, 12);
    r2->addWidget(_camp(m_ministerCtrl, QStringLiteral("Minister"), ministerImplicit), 3);
    // The limit of 10 characters holds for text set from code too, so it also applies to the value
    // that _incarca() puts in.
    r2->addWidget(_camp(m_cifCtrl, QStringLiteral("CIF"), QStringLiteral("ex. 12345678"), 10), 1);
    l->addLayout(r2);
    l->addWidget(_camp(m_antetCtrl, QStringLiteral("Antet (adresa, telefon, email)"),
                       QStringLiteral("Localitatea X, str. Y, nr. Z, județul B\nemail: secretariat@scoala.ro\n"
                                      "Tel: 02XX XXX XXX"),
                       std::nullopt, 4, true));
    l->addStretch();
    return w;
}

// Shows the current state and changes none of it, so it can be called at any time. Whoever changes
// a flag or a message must call it afterwards, or the dialog keeps showing the old state.
void DateUnitateDialog::refresh()
{
    m_pages->setCurrentIndex(m_seIncarca ? 0 : 1);
    m_eroareBox->setVisible(m_eroare.has_value());
    m_eroareText->setText(m_eroare.value_or(QString()));
    // Retry belongs to a failed load only. A failed save shows its message without it, because the
    // save button is enabled again.
    m_reincearca->setVisible(m_incarcareEsuata && !m_seIncarca);
    m_succesBox->setVisible(m_succes.has_value());
    m_succesText->setText(m_succes.value_or(QString()));
    m_renunta->setEnabled(!m_salvare);
    // After a success the button stays disabled for the two seconds until the dialog closes, so
    // the same data is not sent twice.
    m_salveaza->setEnabled(!m_seIncarca && !m_salvare && !m_succes && !m_incarcareEsuata);
    m_salveaza->setText(m_salvare ? QString() : QStringLiteral("Salvează"));
    m_salveaza->setIcon(m_salvare ? QIcon() : Icons::icon(QStringLiteral("save"), Qt::white, 20));
    m_salveazaSpinner->setVisible(m_salvare);
    // Centres a 20 px square on the button: a button of 120 x 36 puts it at 50, 8.
    if (m_salvare)
        m_salveazaSpinner->move((m_salveaza->width() - 20) / 2, (m_salveaza->height() - 20) / 2);
}

// Serves both the first load and the retry button. It clears the previous failure first, so the
// error box disappears while the new request runs.
QCoro::Task<void> DateUnitateDialog::_incarca()
{
    m_seIncarca = true;
    m_incarcareEsuata = false;
    m_eroare.reset();
    refresh();
    ApiService *api = &m_ctx.api();
    auto request = LatestRequest::guard(this, &m_loads, [api] { return api->fmDateSuplimentareGet(); });
    const auto r = co_await std::move(request);
    // Without a result the coroutine ends before touching any member or widget.
    if (!r)
        co_return;
    m_seIncarca = false;
    if (r->ok()) {
        const json::object &d = *r->value;
        m_directorCtrl->setText(jr::text(d, "director"));
        m_secretarCtrl->setText(jr::text(d, "secretar"));
        m_antetCtrl->setPlainText(jr::text(d, "antet"));
        m_cifCtrl->setText(jr::text(d, "cif"));
        const QString minister = jr::text(d, "minister");
        // The default is put in as real text, not only as the placeholder, so saving an untouched
        // form sends it. If the user empties the field, the placeholder shows the same words but
        // an empty text is sent.
        m_ministerCtrl->setText(minister.isEmpty() ? ministerImplicit : minister);
    } else {
        m_incarcareEsuata = true;
        m_eroare = QStringLiteral("Eroare încărcare: ") + r->failure;
    }
    refresh();
}

QCoro::Task<void> DateUnitateDialog::_salveaza()
{
    // The same conditions that disable the button are checked again, since this method is public
    // and can be called without a click.
    if (m_seIncarca || m_salvare || m_succes || m_incarcareEsuata)
        co_return;
    m_salvare = true;
    m_eroare.reset();
    m_succes.reset();
    refresh();
    // The texts of the moment the save starts.
    const QString antet = m_antetCtrl->toPlainText().trimmed();
    const QString cif = m_cifCtrl->text().trimmed();
    const QString director = m_directorCtrl->text().trimmed();
    const QString minister = m_ministerCtrl->text().trimmed();
    const QString secretar = m_secretarCtrl->text().trimmed();
    ApiService *api = &m_ctx.api();
    // The lambda holds its own copies of the texts, so typing while the request runs does not
    // change what is sent. No generation counter is passed as it is for loading; m_salvare already
    // keeps a second save from starting.
    auto request = LatestRequest::guard(this, nullptr, [api, antet, cif, director, minister, secretar] {
        return api->fmDateSuplimentareSave(antet, cif, director, minister, secretar);
    });
    const auto r = co_await std::move(request);
    if (!r)
        co_return;
    m_salvare = false;
    if (r->ok()) {
        // Only the value "insert" reports a new row; any other value is reported as an update.
        const bool inserat = jr::text(*r->value, "mod") == QLatin1String("insert");
        m_succes = inserat ? QStringLiteral("Date salvate (rând nou creat).") : QStringLiteral("Date actualizate.");
        QPointer<DateUnitateDialog> self(this);
        // Runs after inchidereMs. The guarded pointer covers a dialog destroyed in the meantime,
        // and the visibility check one that has already been closed.
        m_inchidere.start([self] {
            if (self && self->isVisible())
                self->done(QDialog::Accepted);
        });
    } else {
        // m_succes stays empty, so refresh() enables the button again and the typed texts remain
        // for another try.
        m_eroare = QStringLiteral("Eroare salvare: ") + r->failure;
    }
    refresh();
}

LinieInfo::LinieInfo(const QString &text, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("linieInfo"));
    auto *row = Layouts::hbox(this, {0, 2, 0, 2}, 6);
    auto *icon = Icons::label(QStringLiteral("fmDeleteOutline"), AppTheme::error, 16);
    // Aligned to the top so that the icon stays beside the first line when a long text wraps.
    row->addWidget(icon, 0, Qt::AlignTop);
    QLabel *t = plainLabel(text, QStringLiteral("font-size: 12pt;"), QStringLiteral("linieInfoText"));
    t->setWordWrap(true);
    row->addWidget(t, 1);
}
