/*
 * Lets the user choose a staff member, a day and optionally one hour, then passes the choice to a
 * request supplied by the caller. The two pickers store their values in m_cnp and m_zi and start
 * incarcaOre, whose answer fills m_randuri; refresh then rebuilds the hour list and the button
 * states from these fields. m_idOrar holds the hour: a timetable id, 0 for the whole day, or -1
 * when nothing is chosen after a failed load. confirma copies the fields into m_rezultat before
 * accepting, and the static ask creates the dialog, waits for it and disposes of it.
 */
#include "modules/condica/screens/cadru_data_dialog.h"

#include "core/clock.h"
#include "core/json/json_read.h"
#include "core/session/an_scolar_notifier.h"
#include "core/session/app_context.h"
#include "modules/condica/condica_admin.h"
#include "modules/condica/condica_api.h"
#include "ui/dialog_wait.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/date_range_dialog.h"
#include "ui/widgets/labels.h"
#include "ui/layouts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QCoroSignal>

namespace CA = CondicaAdmin;

namespace {
struct Texte {
    QString titlu, explicatie, confirma;
    QColor culoare;
};
Texte texte(CadruDataDialog::Folosire use)
{
    if (use == CadruDataDialog::Folosire::Semnatura)
        return {QStringLiteral("Semnează în locul cadrului"),
                QStringLiteral("Pentru situații excepționale (telefon furat/pierdut, defect). Înregistrează prezența "
                               "cadrului pe ziua selectată, marcat „asistat de secretariat\"."),
                QStringLiteral("Semnează asistat"), AppTheme::teal};
    return {QStringLiteral("Intervenție / penalizare"),
            QStringLiteral("Marchează ABSENT și BLOCHEAZĂ ora/ziua selectată. Folosește pentru: nu a intrat la oră, a "
                           "lipsit o zi, sau a semnat fals. După intervenție, cadrul NU mai poate modifica."),
            QStringLiteral("Marchează ABSENT + blochează"), AppTheme::darkRed};
}
const QString kToataZiua = QStringLiteral("Toată ziua (toate orele)");
} // namespace

// The slot of the hour list uses m_ok, which is created further down. This works because
// QComboBox::activated comes only from the user's own choice and so cannot fire during
// construction. The closing refresh sets the first visibility and leaves the confirmation
// disabled.
CadruDataDialog::CadruDataDialog(AppContext &ctx, const boost::json::array &cadre, Folosire use, QWidget *parent)
    : SavingDialog(parent)
    , m_ctx(ctx)
    , m_use(use)
{
    const Texte t = texte(use);
    setObjectName(QStringLiteral("cadruDataDialog"));
    setWindowTitle(t.titlu);
    Dialogs::style(this, 460);
    setFixedWidth(460);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(Dialogs::title(use == Folosire::Semnatura ? QStringLiteral("condicaAgent") : QStringLiteral("condicaGavel"),
                                    t.culoare, t.titlu));
    auto *scroll = Layouts::scrollArea();
    auto *content = new QWidget;
    auto *l = Layouts::vbox(content, {0, 0, 4, 0}, 10);
    QLabel *expl = plainLabel(t.explicatie,
                              AppTheme::css(QStringLiteral("background: {amberTint}; border: 1px solid {amberSoft}; "
                                                           "border-radius: 6px; padding: 8px; font-size: 9pt;")),
                              QStringLiteral("cadruDataExplicatie"));
    expl->setWordWrap(true);
    l->addWidget(expl);

    l->addWidget(plainLabel(QStringLiteral("Cadru didactic")));
    m_cadru = new QComboBox;
    m_cadru->setObjectName(QStringLiteral("cadruDataCadru"));
    m_cadru->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_cadru->setMinimumContentsLength(20);
    // Carries an empty CNP, so going back to this entry undoes the choice and disables the
    // confirmation again.
    m_cadru->addItem(QStringLiteral("— alegeți cadrul —"), QString());
    for (const boost::json::value &v : cadre) {
        // Skipped entries make list positions differ from array positions; the CNP is therefore
        // read from the item's data and never looked up in the array by index.
        if (!v.is_object())
            continue;
        m_cadru->addItem(CA::numeCadru(v.as_object()), CA::cnpCadru(v.as_object()));
    }
    connect(m_cadru, &QComboBox::activated, this, [this](int i) { alegeCadru(i); });
    l->addWidget(m_cadru);

    m_ziBtn = new QPushButton(Icons::icon(QStringLiteral("calendar"), AppTheme::primary), QStringLiteral("Alege ziua"));
    m_ziBtn->setObjectName(QStringLiteral("cadruDataZi"));
    m_ziBtn->setAutoDefault(false);
    AppTheme::setRole(m_ziBtn, "secondary");
    connect(m_ziBtn, &QPushButton::clicked, this, [this] {
        // The callback holds the dialog weakly: a day delivered after its destruction is ignored.
        QPointer<CadruDataDialog> self(this);
        DateRange::pickDay(this, QStringLiteral("Ziua"), CA::primaZi(), CA::ultimaZi(), Clock::today(), [self](const QDate &d) {
            if (self)
                self->alegeZi(d);
        });
    });
    l->addWidget(m_ziBtn);

    m_progres = new QProgressBar;
    m_progres->setObjectName(QStringLiteral("cadruDataProgres"));
    // A range from 0 to 0 makes Qt draw a busy indicator, as the length of the wait is unknown.
    m_progres->setRange(0, 0);
    m_progres->setTextVisible(false);
    m_progres->setMaximumHeight(4);
    l->addWidget(m_progres);

    m_oreRow = new QWidget;
    auto *ol = Layouts::vbox(m_oreRow, {0, 0, 0, 0});
    ol->addWidget(plainLabel(QStringLiteral("La care oră?")));
    m_ore = new QComboBox;
    m_ore->setObjectName(QStringLiteral("cadruDataOra"));
    m_ore->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_ore->setMinimumContentsLength(20);
    connect(m_ore, &QComboBox::activated, this, [this](int i) {
        m_idOrar = m_ore->itemData(i).toLongLong();
        // Repeats the condition at the end of refresh instead of calling it, since refresh would
        // clear and refill the very list the user has just used.
        m_ok->setEnabled(!m_cnp.isEmpty() && m_zi.isValid() && !m_loading && m_idOrar >= 0);
    });
    ol->addWidget(m_ore);
    auto *hintRow = new QHBoxLayout;
    m_hint = plainLabel(QString(), QString(), QStringLiteral("cadruDataHint"));
    m_hint->setWordWrap(true);
    AppTheme::setRole(m_hint, "secondaryText");
    hintRow->addWidget(m_hint, 1);
    m_retry = new QPushButton(QStringLiteral("Reîncearcă"));
    m_retry->setObjectName(QStringLiteral("cadruDataReincearca"));
    m_retry->setAutoDefault(false);
    AppTheme::setRole(m_retry, "text");
    connect(m_retry, &QPushButton::clicked, this, [this] { incarcaOre(); });
    hintRow->addWidget(m_retry);
    ol->addLayout(hintRow);
    l->addWidget(m_oreRow);

    l->addWidget(plainLabel(QStringLiteral("Motiv / observație (opțional)")));
    m_motiv = new QPlainTextEdit;
    m_motiv->setObjectName(QStringLiteral("cadruDataMotiv"));
    m_motiv->setTabChangesFocus(true);
    m_motiv->setFixedHeight(m_motiv->fontMetrics().lineSpacing() * 2 + 16);
    l->addWidget(m_motiv);
    l->addStretch();
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *cancel = new QPushButton(QStringLiteral("Renunță"));
    cancel->setObjectName(QStringLiteral("cadruDataRenunta"));
    cancel->setAutoDefault(false);
    AppTheme::setRole(cancel, "text");
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel);
    m_ok = new QPushButton(t.confirma);
    m_ok->setObjectName(QStringLiteral("cadruDataConfirma"));
    // The other buttons turn autoDefault off, so Enter leads to this one and not to the cancel or
    // retry button.
    m_ok->setDefault(true);
    m_ok->setStyleSheet(AppTheme::css(QStringLiteral("QPushButton { background: %1; color: white; border-radius: 6px; padding: 6px 14px; "
                                                     "font-weight: bold; } QPushButton:disabled { background: {border}; }"))
                            .arg(t.culoare.name()));
    connect(m_ok, &QPushButton::clicked, this, &CadruDataDialog::confirma);
    buttons->addWidget(m_ok);
    outer->addLayout(buttons);
    resize(460, 520);
    refresh();
}

// Moves the drop-down as well, so a call from code leaves the same picture as a user's click.
// setCurrentIndex does not emit activated, hence no loop back into this method.
void CadruDataDialog::alegeCadru(int index)
{
    m_cadru->setCurrentIndex(index);
    m_cnp = m_cadru->itemData(index).toString();
    incarcaOre();
}

void CadruDataDialog::alegeZi(const QDate &zi)
{
    m_zi = zi;
    m_ziBtn->setText(zi.toString(CA::fmtRo));
    incarcaOre();
}

// Runs after each change of staff member or day, and again on retry. It shows the waiting state,
// asks for the hours and ends in refresh, unless its answer is no longer wanted.
QCoro::Task<void> CadruDataDialog::incarcaOre()
{
    // Half a choice has nothing to ask for; refresh hides the hour row and disables the
    // confirmation.
    if (m_cnp.isEmpty() || !m_zi.isValid()) {
        refresh();
        co_return;
    }
    // Back to the whole day with no rows before the request starts: an hour picked for the earlier
    // choice must not be confirmed for the new one. m_loading keeps the confirmation off until the
    // answer comes.
    m_idOrar = 0;
    m_randuri.clear();
    m_loading = true;
    m_failed = false;
    refresh();
    ApiService *api = &m_ctx.api();
    const QString cnp = m_cnp;
    const QString zi = m_zi.toString(CA::fmtApi);
    const qint64 an = m_ctx.anScolar().state().idSelectat;
    // A newer choice starts a newer request: the older list is dropped.
    auto task = LatestRequest::guard(this, &m_loads, [=] { return Condica::Api(*api).secCadruOreZi(cnp, zi, an); });
    const auto r = co_await std::move(task);
    // The answer was overtaken or the dialog is gone, so no field may be touched here; m_loading
    // belongs to the newer request.
    if (!r)
        co_return;
    m_loading = false;
    if (r->ok()) {
        m_randuri = jr::objects(*r->value);
    } else {
        m_failed = true;
        m_idOrar = -1; // nothing chosen until the user picks the whole day
        // No field holds the failure's text; it travels to refresh as a property of the label.
        m_hint->setProperty("eroare", r->failure);
    }
    refresh();
}

// Derives every widget state from the fields and changes none of them, so it can be called at any
// point once the widgets exist.
void CadruDataDialog::refresh()
{
    const bool both = !m_cnp.isEmpty() && m_zi.isValid();
    m_progres->setVisible(m_loading);
    m_oreRow->setVisible(both && !m_loading);
    m_retry->setVisible(m_failed);
    // Clearing and refilling would otherwise announce each intermediate index to listeners of the
    // list.
    m_ore->blockSignals(true);
    m_ore->clear();
    // Present only after a failed load. With m_idOrar at -1 this entry is the one found below and
    // the confirmation stays off; picking the whole day sets 0 and enables it.
    if (m_failed)
        m_ore->addItem(QStringLiteral("— alegeți —"), -1);
    m_ore->addItem(kToataZiua, 0);
    for (const boost::json::object &o : m_randuri)
        m_ore->addItem(CA::textOra(o), CA::idOra(o));
    // Found by id, because the extra entry above shifts the positions by one.
    const int at = m_ore->findData(m_idOrar);
    m_ore->setCurrentIndex(at < 0 ? 0 : at);
    m_ore->blockSignals(false);
    if (m_failed)
        m_hint->setText(QStringLiteral("Orele nu au putut fi încărcate: ") + m_hint->property("eroare").toString()
                        + QStringLiteral(". Reîncercați sau alegeți „Toată ziua\"."));
    else if (m_randuri.isEmpty())
        m_hint->setText(QStringLiteral("Cadrul nu are ore în orar în această zi."));
    else
        m_hint->setText(QStringLiteral("Lasă „Toată ziua\" pentru toate orele, sau alege o singură oră."));
    m_hint->setStyleSheet(m_failed ? AppTheme::css(QStringLiteral("color: {darkRed};")) : QString());
    m_ok->setEnabled(both && !m_loading && m_idOrar >= 0);
}

// The hour needs no check of its own: its row is visible only once both a staff member and a day
// are set.
bool CadruDataDialog::hasUnsavedChanges() const
{
    return !m_cnp.isEmpty() || m_zi.isValid() || !m_motiv->toPlainText().isEmpty();
}

// QDialog also sends Escape and the window's close button here, so they follow the same rules as
// the cancel button.
void CadruDataDialog::reject()
{
    // A request on its way is waited for: no question, no close.
    if (saving())
        return;
    if (hasUnsavedChanges() && !UnsavedChanges::askToLeave(this))
        return;
    QDialog::reject();
}

void CadruDataDialog::confirma()
{
    if (m_cnp.isEmpty() || !m_zi.isValid() || m_loading || m_idOrar < 0)
        return;
    // Must be filled before accept, as the save function set in ask dereferences it. A new attempt
    // after a refusal overwrites it with the current choices.
    m_rezultat = Rezultat{m_cnp, m_zi.toString(CA::fmtApi), m_motiv->toPlainText().trimmed(), QString::number(m_idOrar)};
    accept();
}

QCoro::Task<std::optional<CadruDataDialog::Rezultat>> CadruDataDialog::ask(QWidget *parent, AppContext &ctx,
                                                                           boost::json::array cadre, Folosire use, Trimite trimite)
{
    QPointer<CadruDataDialog> dlg(new CadruDataDialog(ctx, cadre, use, parent));
    CadruDataDialog *d = dlg.data();
    d->setSave([d, trimite = std::move(trimite)] { return trimite(*d->m_rezultat); }, d->m_ok);
    auto finished = DialogWait::open(d);
    const int result = co_await std::move(finished);
    // The parent may have destroyed the dialog during the wait; nothing of it can be read then.
    if (!dlg)
        co_return std::nullopt;
    // Copied before the dialog is disposed of. A refused attempt leaves m_rezultat filled too, so
    // the dialog's result code decides whether the value counts, not its presence.
    const std::optional<Rezultat> r = dlg->rezultat();
    dlg->deleteLater();
    if (result != QDialog::Accepted)
        co_return std::nullopt;
    co_return r;
}
