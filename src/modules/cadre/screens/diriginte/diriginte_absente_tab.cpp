// The unexcused absences of the class master's class. Ticks are kept as ids
// in ticking order; absences sharing an id (or all without one, as 0) tick
// together, since the request names ids, not lines. A refused excuse keeps
// the selection so the class master can try again.
#include "modules/cadre/screens/diriginte/diriginte_tabs.h"

#include "core/text/format_ro.h"
#include "modules/cadre/screens/cadre_common.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/expandable_card.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/status_view.h"
#include "ui/layouts.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Diriginte {

// The status view has to exist before the load starts, because loadTask() begins by showing its
// progress there.
AbsenteTab::AbsenteTab(AppContext &ctx, MessageBar *bar, QWidget *parent)
    : Tab(ctx, bar, parent)
{
    setObjectName(QStringLiteral("absenteTab"));
    m_status = statusOver(column(&m_column));
    _load();
}

// Asks for the list and redraws from the reply. The selection is emptied first, as its ids belong
// to the list being replaced; after an excuse that succeeded, this is also what clears the ticks.
QCoro::Task<void> AbsenteTab::loadTask()
{
    m_sel.clear();
    m_status->showLoading();
    auto request = LatestRequest::guard(this, &m_loads, Cadre::api(m_ctx),
                                        [](const CadreApiService &s) { return s.getAbsenteNemotivate(); });
    auto r = co_await std::move(request);
    // No result means the answer is no longer wanted, for instance because a newer load has
    // started, so neither the status nor the reply is changed.
    if (!r)
        co_return;
    if (!r->ok()) {
        m_status->showError(r->failure);
        co_return;
    }
    m_reply = std::move(*r->value);
    render();
}

// Rebuilds the whole column from m_reply. The tick list, the count and the button point at widgets
// of the previous drawing, so they are reset before the early return for an empty list;
// syncTicks() relies on the nulls to skip what isn't there.
void AbsenteTab::render()
{
    clearLayout(m_column);
    m_ticks.clear();
    m_selCount = nullptr;
    m_motiveaza = nullptr;
    const json::array *elevi = jr::arrayAt(m_reply, "elevi");
    if (!elevi || elevi->empty()) {
        m_column->addStretch();
        auto *tick = Icons::label(QStringLiteral("tick"), AppTheme::success, 72);
        tick->setAlignment(Qt::AlignCenter);
        m_column->addWidget(tick);
        auto *t = new Label(QString::fromUtf8("Nu există absențe nemotivate"));
        t->setObjectName(QStringLiteral("emptyText"));
        t->setAlignment(Qt::AlignCenter);
        t->setStyleSheet(AppTheme::css(QStringLiteral("color: {success}; font-size: 13pt; font-weight: 600;")));
        m_column->addWidget(t);
        m_column->addStretch();
        m_status->showContent();
        return;
    }

    // The band: the class total, and with a selection its size and the action.
    auto *b = new QFrame;
    b->setObjectName(QStringLiteral("absenteBand"));
    b->setAttribute(Qt::WA_StyledBackground, true);
    // The frame rule names the band by its id because QLabel is itself a QFrame: a plain QFrame
    // rule would draw the border around the labels inside as well.
    b->setStyleSheet(AppTheme::css(QStringLiteral("QFrame#absenteBand { background: {warningTint}; border: 1px solid "
                                                  "{warningSoft}; border-radius: 10px; } QLabel { background: transparent; }")));
    auto *bl = Layouts::hbox(b, {14, 8, 10, 8}, 8);
    auto *icon = Icons::label(QStringLiteral("warning"), AppTheme::warningDark, 22);
    bl->addWidget(icon);
    bl->addWidget(new Label(QString::fromUtf8("Total absențe nemotivate: ")));
    auto *total = new Label(jr::text(jr::member(m_reply, "total_absente_nemotivate"), QStringLiteral("0")));
    total->setObjectName(QStringLiteral("totalAbsente"));
    // Text from the server is shown literally, not interpreted as rich text.
    total->setTextFormat(Qt::PlainText);
    AppTheme::setRole(total, "strong");
    bl->addWidget(total);
    bl->addStretch();
    m_selCount = new Label;
    m_selCount->setObjectName(QStringLiteral("selectate"));
    AppTheme::setRole(m_selCount, "strong");
    bl->addWidget(m_selCount);
    m_motiveaza = new QPushButton(Icons::icon(QStringLiteral("tick"), Qt::white), QString::fromUtf8("Motivează"));
    m_motiveaza->setObjectName(QStringLiteral("motiveaza"));
    m_motiveaza->setStyleSheet(AppTheme::css(QStringLiteral("QPushButton { background: {success}; color: white; "
                                                            "border-radius: 6px; padding: 6px 14px; font-weight: 600; }"
                                                            "QPushButton:focus { border: 2px solid {successDark}; }")));
    connect(m_motiveaza, &QPushButton::clicked, this, [this] { _motiveaza(); });
    bl->addWidget(m_motiveaza);
    m_column->addWidget(b);

    auto *actions = new QHBoxLayout;
    auto *all = new QPushButton(QString::fromUtf8("Selectează tot"));
    all->setObjectName(QStringLiteral("selecteazaTot"));
    AppTheme::setRole(all, "text");
    connect(all, &QPushButton::clicked, this, [this] { selecteazaTot(); });
    auto *none = new QPushButton(QString::fromUtf8("Deselectează"));
    none->setObjectName(QStringLiteral("deselecteaza"));
    AppTheme::setRole(none, "text");
    connect(none, &QPushButton::clicked, this, [this] { deselecteaza(); });
    actions->addWidget(all);
    actions->addWidget(none);
    actions->addStretch();
    m_column->addLayout(actions);

    int index = 0;
    for (const json::object &e : jr::objects(*elevi)) {
        const QString total = jr::text(jr::member(e, "total_absente"), QStringLiteral("0"));
        const QString name = numeAbsente(e);
        auto *card = new ExpandableCard(total, name,
                                        FormatRo::count(total, QStringLiteral("absență nemotivată"), QStringLiteral("absențe nemotivate")),
                                        AppTheme::error);
        card->setObjectName(QStringLiteral("elev_%1").arg(index));
        const json::array *groups = jr::arrayAt(e, "discipline");
        const json::array *flat = jr::arrayAt(e, "absente");
        // The line number runs on across a student's subjects, so names stay unique within the
        // card: for the first student, two absences in one subject and one in the next give
        // abs_0_0, abs_0_1 and abs_0_2.
        int line = 0;
        const QString prefix = QStringLiteral("abs_%1_").arg(index);
        // Grouped absences take precedence and the flat list is read only when there are no
        // groups, so an answer carrying both doesn't show an absence twice. In the groups the
        // subject's name comes from the group, in the flat list from the absence itself.
        if (groups && !groups->empty()) {
            for (const json::object &g : jr::objects(*groups)) {
                const QString subject = jr::text(g, "disciplina");
                auto *h = new Label(subject);
                h->setTextFormat(Qt::PlainText);
                h->setStyleSheet(AppTheme::css(QStringLiteral("font-weight: 700; font-size: 9.5pt; color: {textBody};")));
                card->body()->addWidget(h);
                if (const json::array *abs = jr::arrayAt(g, "absente")) {
                    for (const json::object &a : jr::objects(*abs))
                        card->body()->addWidget(tickLine(subject + QString::fromUtf8(" — ") + absentaData(a),
                                                         absentaId(a), prefix + QString::number(line++)));
                }
            }
        } else if (flat && !flat->empty()) {
            for (const json::object &a : jr::objects(*flat))
                card->body()->addWidget(tickLine(jr::text(a, "disciplina") + QString::fromUtf8(" — ") + absentaData(a),
                                                 absentaId(a), prefix + QString::number(line++)));
        }
        m_column->addWidget(card);
        ++index;
    }
    m_column->addStretch();
    // The new count label and button have no state yet; this sets their text and visibility from
    // the selection before the content is shown.
    syncTicks();
    m_status->showContent();
}

// The box is set before toggled is connected, so drawing a line doesn't count as the user ticking
// it. One id may be registered with several boxes, and syncTicks() keeps them alike.
QWidget *AbsenteTab::tickLine(const QString &title, qint64 id, const QString &name)
{
    auto *c = new QCheckBox(title);
    c->setObjectName(name);
    c->setIcon(Icons::icon(QStringLiteral("calendarOff"), AppTheme::error));
    c->setChecked(m_sel.contains(id));
    connect(c, &QCheckBox::toggled, this, [this, id](bool on) { toggle(id, on); });
    m_ticks.append({id, c});
    return c;
}

// The selection is the truth and the boxes follow it. If two lines both have id 0, ticking one
// adds 0 once and syncTicks() then ticks the other; the count says 1, as it counts ids and not
// lines.
void AbsenteTab::toggle(qint64 id, bool on)
{
    if (on)
        m_sel.add(id);
    else
        m_sel.remove(id);
    syncTicks();
}

// Collects the ids from the reply and not from the boxes, using idsAfisate() for each student,
// then updates all boxes in one pass.
void AbsenteTab::selecteazaTot()
{
    if (const json::array *elevi = jr::arrayAt(m_reply, "elevi")) {
        for (const json::object &e : jr::objects(*elevi)) {
            for (qint64 id : idsAfisate(e))
                m_sel.add(id);
        }
    }
    syncTicks();
}

void AbsenteTab::deselecteaza()
{
    m_sel.clear();
    syncTicks();
}

// Brings boxes, count and button in line with m_sel and m_sending. To be called after a change to
// either while the list is on show.
void AbsenteTab::syncTicks()
{
    for (const auto &[id, box] : m_ticks) {
        // Without the blocker, setChecked() would emit toggled, which runs toggle() and through it
        // this method again, in the middle of the loop.
        const QSignalBlocker block(box);
        box->setChecked(m_sel.contains(id));
    }
    const bool any = !m_sel.isEmpty();
    if (m_selCount) {
        m_selCount->setText(FormatRo::count(m_sel.size(), QStringLiteral("selectată"), QStringLiteral("selectate")));
        m_selCount->setVisible(any);
    }
    // The button is hidden without a selection and disabled while a request is under way.
    if (m_motiveaza) {
        m_motiveaza->setVisible(any);
        m_motiveaza->setEnabled(!m_sending);
    }
}

// Sends the selected ids as one request, if there are any and none is already being sent.
QCoro::Task<void> AbsenteTab::motiveazaTask()
{
    if (m_sel.isEmpty() || m_sending)
        co_return;
    // A copy taken before the wait: the boxes stay usable meanwhile, and both the request and the
    // success message must refer to the ids actually sent, not to later ticks.
    const QList<qint64> ids = m_sel.ids();
    m_sending = true;
    syncTicks();
    // No generation counter is passed, so reloading the list doesn't make this answer count as
    // outdated.
    auto request = LatestRequest::guard(this, nullptr, Cadre::api(m_ctx),
                                        [ids](const CadreApiService &s) { return s.motiveazaAbsente(ids); });
    auto r = co_await std::move(request);
    if (!r)
        co_return;
    // Reset before the outcome is looked at, so the button works again after a failure or a lost
    // session too. A lost session ends here without a message from this tab.
    m_sending = false;
    syncTicks();
    if (r->noSession)
        co_return;
    if (!r->ok()) {
        if (bar())
            bar()->showError(r->failure);
        co_return;
    }
    if (bar())
        bar()->showSuccess(FormatRo::count(ids.size(), QStringLiteral("absență motivată"), QStringLiteral("absențe motivate")), 3000);
    // The list is loaded again only after success. On the failure path m_sel is left alone, which
    // is what keeps the ticks for another try.
    _load();
}

} // namespace Diriginte
