// "Blocaj elevi": one switch per student, saved at once; the whole class
// blocked or unblocked after a question.
#include "modules/administrare/screens/admin_common.h"
#include "modules/administrare/screens/admin_tabs.h"

#include "core/session/app_context.h"
#include "core/text/format_ro.h"
#include "modules/administrare/administrare_api.h"
#include "ui/dialogs.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/toggle_switch.h"
#include "ui/layouts.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Admin {

// Draws one switch per student and keeps m_elevi as the truth behind them. render() builds the
// rows and stores their name, state label and switch in three lists indexed like m_elevi;
// refreshCounter() then repaints everything from the model. A single flip changes the model first
// and is undone if the server refuses. The whole class goes the other way: toggleClasa() asks,
// sendClasa() waits for the answer with the controls disabled, and only a success changes the
// model.
TabBlocaj::TabBlocaj(AppContext &ctx, MessageBar *bar, TabArgs args, QWidget *parent)
    : ClassTab(ctx, bar, std::move(args), QStringLiteral("Alege o clasă pentru a administra blocajul elevilor."), parent)
{
    setObjectName(QStringLiteral("tabBlocaj"));
    if (m_args.idClasa)
        load();
}

// Brings the counter, the rows and the buttons in line with m_elevi and m_busy; call it after
// either changes. With 3 blocked out of 25 it shows "3 / 25 blocați" in dark red, with none
// blocked in the body colour.
void TabBlocaj::refreshCounter()
{
    qsizetype blocati = 0;
    for (const Elev &e : m_elevi)
        blocati += e.blocat() ? 1 : 0;
    m_counter->setText(QStringLiteral("%1 / %2 blocați").arg(blocati).arg(m_elevi.size()));
    m_counter->setStyleSheet(
        QStringLiteral("font-weight: bold; color: %1;").arg((blocati > 0 ? AppTheme::darkRed : AppTheme::textBody).name()));
    // The three lists need an entry for each student, in the same order; render() adds one to each
    // per row.
    for (int i = 0; i < m_elevi.size(); ++i) {
        const bool b = m_elevi.at(i).blocat();
        if (m_switches.at(i)) {
            // flipped is wired to toggleElev(), so a repaint has to set the switch without
            // counting as a flip by the user, or it would send requests.
            m_switches.at(i)->setQuietly(b);
            m_switches.at(i)->setEnabled(!m_busy);
        }
        if (m_states.at(i)) {
            m_states.at(i)->setText(b ? QStringLiteral("Blocat") : QStringLiteral("Liber"));
            m_states.at(i)->setStyleSheet(
                QStringLiteral("font-size: 10pt; color: %1;").arg((b ? AppTheme::darkRed : AppTheme::grey).name()));
        }
        if (m_names.at(i)) {
            const bool iesit = m_elevi.at(i).iesit();
            // Weight and colour are independent: a blocked student who has left is bold and in the
            // secondary colour, one who is neither gets the font size alone.
            m_names.at(i)->setStyleSheet(QStringLiteral("font-size: 12pt; %1 %2")
                                             .arg(b ? QStringLiteral("font-weight: bold;") : QString(),
                                                  iesit ? QStringLiteral("color: %1;").arg(AppTheme::textSecondary.name())
                                                        : QString()));
        }
    }
    m_block->setEnabled(!m_busy);
    m_unblock->setEnabled(!m_busy);
}

// Rebuilds the whole tab from m_elevi. The head is drawn for an empty class too, with the counter
// at 0 / 0.
void TabBlocaj::render()
{
    QVBoxLayout *l = newContent();
    // The old widgets go with the old page, so their pointers are dropped before the new rows are
    // added; otherwise index i would still name a row of the old page.
    m_switches.clear();
    m_states.clear();
    m_names.clear();
    auto *head = new QHBoxLayout;
    m_counter = new Label;
    m_counter->setObjectName(QStringLiteral("blocajCounter"));
    head->addWidget(m_counter, 1);
    m_block = outlinedButton(QStringLiteral("lock"), AppTheme::darkRed, QStringLiteral("Blochează clasa"),
                             QStringLiteral("blocajClasa"));
    m_unblock = outlinedButton(QStringLiteral("lockOpen"), AppTheme::success, QStringLiteral("Deblochează clasa"),
                               QStringLiteral("deblocajClasa"));
    connect(m_block, &QPushButton::clicked, this, [this] { toggleClasa(true); });
    connect(m_unblock, &QPushButton::clicked, this, [this] { toggleClasa(false); });
    head->addWidget(m_block);
    head->addWidget(m_unblock);
    l->addLayout(head);
    l->addWidget(rowDivider());
    QVBoxLayout *ll = listArea(l);
    // listArea() gives null for an empty class, and the loop then does not run.
    for (int i = 0; ll && i < m_elevi.size(); ++i) {
        const Elev &e = m_elevi.at(i);
        QHBoxLayout *rl = addRow(ll, i, QStringLiteral("blocajRow"));
        auto *names = Layouts::vbox(nullptr, 0);
        auto *name = new Label(e.numeComplet());
        name->setObjectName(QStringLiteral("blocajNume"));
        // Shown literally: with the automatic format Qt may take a text containing tags for rich
        // text.
        name->setTextFormat(Qt::PlainText);
        names->addWidget(name);
        if (e.iesit()) {
            auto *left = new Label(QStringLiteral("ieșit din clasă"));
            left->setObjectName(QStringLiteral("blocajIesit"));
            AppTheme::setRole(left, "hintText");
            names->addWidget(left);
        }
        rl->addLayout(names, 1);
        auto *state = new Label;
        state->setObjectName(QStringLiteral("blocajStare"));
        rl->addWidget(state);
        auto *sw = new ToggleSwitch;
        sw->setObjectName(QStringLiteral("blocajSwitch"));
        sw->setAccessibleName(QStringLiteral("Blocat: ") + e.numeComplet());
        // On means blocked: the colour of "Blocat", not the green of "fine".
        sw->setOnColors(AppTheme::darkRed, AppTheme::errorSoft);
        // Captures the index and not the student, because a reload replaces the contents of
        // m_elevi and a reference would dangle.
        connect(sw, &ToggleSwitch::flipped, this, [this, i](bool on) { toggleElev(i, on); });
        rl->addWidget(sw);
        m_names.append(name);
        m_states.append(state);
        m_switches.append(sw);
    }
    // Gives the state labels and switches their first values, so it has to come after the three
    // lists are full.
    refreshCounter();
}

// Saves one switch. The row serves only until the request is sent; after the wait the student is
// found by id.
QCoro::Task<void> TabBlocaj::toggleElev(int row, bool blocat)
{
    if (row < 0 || row >= m_elevi.size())
        co_return;
    // Copied now, since the list may be another one when the answer comes.
    const qint64 id = m_elevi.at(row).id();
    if (id <= 0) {
        refreshCounter(); // the switch goes back where it was
        co_return;
    }
    // The switch moves at once; a refusal moves it back.
    m_elevi[row].setBlocat(blocat);
    refreshCounter();
    const qint64 an = m_args.idAnScolar;
    // No generation is passed, so flips of two students in quick succession do not supersede each
    // other.
    auto request = Admin::request(
        this, nullptr, m_ctx, [id, blocat, an](ApiService &s) { return Administrare::Api(s).blocatSet(id, blocat, an); },
        LatestRequest::Texts::Stripped);
    const auto r = co_await std::move(request);
    // On success the model already holds the new value and nothing needs repainting.
    if (!r || r->ok())
        co_return;
    // The list may have been reloaded meanwhile: settle the same student.
    for (Elev &e : m_elevi) {
        // Back to the opposite of what was asked: a refused block sets false again. If the student
        // is no longer in the list, nothing matches and only the error is shown.
        if (e.id() == id)
            e.setBlocat(!blocat);
    }
    refreshCounter();
    m_bar->showError(QStringLiteral("Eroare la salvare: ") + r->failure);
}

// Asks before changing the whole class; nothing is sent until the confirming button calls
// sendClasa(). Without a class, with no students or during another class request it does nothing.
void TabBlocaj::toggleClasa(bool blocat)
{
    if (!m_args.idClasa || m_elevi.isEmpty() || m_busy)
        return;
    const QString q = QStringLiteral("\"");
    const QString title = blocat ? QStringLiteral("Blochează toată clasa?") : QStringLiteral("Deblochează toată clasa?");
    const QString text = blocat ? QStringLiteral("Blochezi toți elevii din „") + m_args.clasa + q
                                      + QStringLiteral(". Cadrele NU vor mai putea edita note/absențe la acești elevi.")
                                : QStringLiteral("Deblochezi toți elevii din „") + m_args.clasa + q
                                      + QStringLiteral(". Cadrele vor putea edita din nou note/absențe.");
    // The question is answered later, when the tab may be gone, so the callback holds a guarded
    // pointer and not a bare this.
    QDialog *d = Dialogs::ask(
        this, QStringLiteral("blocajClasaDialog"), title, text,
        blocat ? QStringLiteral("Blochează") : QStringLiteral("Deblochează"), blocat,
        [self = QPointer<TabBlocaj>(this), blocat] {
            if (self)
                self->sendClasa(blocat);
        },
        QStringLiteral("Renunță"));
    // Unblocking gives rights back: a green confirming button.
    if (d && !blocat) {
        if (auto *yes = d->findChild<QPushButton *>(QStringLiteral("confirmYes"))) {
            // The button's own style sheet is emptied first, so that nothing of it remains beside
            // the new role.
            yes->setStyleSheet(QString());
            AppTheme::setRole(yes, "success");
        }
    }
}

// Relies on toggleClasa() having checked that a class is set, since idClasa is dereferenced here.
QCoro::Task<void> TabBlocaj::sendClasa(bool blocat)
{
    // Set before the request and followed by a repaint, which disables the switches and both
    // buttons, so no single flip can cross the class request.
    m_busy = true;
    refreshCounter();
    const qint64 an = m_args.idAnScolar, clasa = *m_args.idClasa;
    auto request = Admin::request(
        this, nullptr, m_ctx,
        [an, clasa, blocat](ApiService &s) { return Administrare::Api(s).blocatClasa(an, clasa, blocat); },
        LatestRequest::Texts::Stripped);
    const auto r = co_await std::move(request);
    if (!r)
        co_return;
    // Cleared before the last refreshCounter(), which reads it to enable the controls again.
    m_busy = false;
    if (r->ok()) {
        // The model is updated in place, without a reload, and covers the students who have left
        // as well.
        for (Elev &e : m_elevi)
            e.setBlocat(blocat);
        // The number comes from the server's answer and can differ from the number of rows on the
        // page.
        m_bar->showSuccess((blocat ? QStringLiteral("Blocați") : QStringLiteral("Deblocați")) + QStringLiteral(": ")
                           + FormatRo::count(*r->value, QStringLiteral("elev"), QStringLiteral("elevi")) + u'.');
    } else {
        m_bar->showError(QStringLiteral("Eroare: ") + r->failure);
    }
    // After a failure the model is unchanged, so this only enables the controls again.
    refreshCounter();
}

} // namespace Admin
