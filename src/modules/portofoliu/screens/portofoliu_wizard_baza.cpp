// The shared part of the document wizards. A student list that arrives after
// another class was chosen, and any answer after the wizard closed, are
// dropped; a missing subject list only leaves the subject unoffered.
#include "modules/portofoliu/screens/portofoliu_wizard_baza.h"

#include "core/clock.h"
#include "core/session/app_context.h"
#include "core/text/format_ro.h"
#include "modules/portofoliu/portofoliu_rules.h"
#include "modules/portofoliu/screens/portofoliu_common.h"
#include "ui/router.h"
#include "ui/teacher/teacher_nav.h"
#include "ui/theme.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/page_column.h"
#include "ui/widgets/velatro_app_bar.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The width is in pixels, measured with the application's default font and not with that of the
// widget that shows the text, so the cut is approximate where the fonts differ.
QString elided(const QString &s, int width) { return QFontMetrics(QFont()).elidedText(s, Qt::ElideRight, width); }

} // namespace

// Packs the parameters for a route; fromExtra reads the same keys, so the two change together. The
// homeroom class is written only when set, which keeps "none" distinct from an empty name on the
// way back.
QVariantMap WizardParams::toExtra() const
{
    QVariantMap m{{QStringLiteral("tip"), tip},
                  {QStringLiteral("denumire"), denumire},
                  {QStringLiteral("clase"), claseAplicabile},
                  {QStringLiteral("ai"), ai}};
    if (clasaDiriginte)
        m.insert(QStringLiteral("diriginte"), *clasaDiriginte);
    return m;
}

// Only the type is required: without it, or with an empty one, there are no parameters. A map with
// just the type gives class filter "all", ai false, an empty title and no homeroom class.
std::optional<WizardParams> WizardParams::fromExtra(const QVariantMap &extra)
{
    WizardParams p;
    p.tip = extra.value(QStringLiteral("tip")).toString();
    if (p.tip.isEmpty())
        return std::nullopt;
    p.denumire = extra.value(QStringLiteral("denumire")).toString();
    p.claseAplicabile = extra.value(QStringLiteral("clase"), QStringLiteral("all")).toString();
    p.ai = extra.value(QStringLiteral("ai")).toBool();
    if (extra.contains(QStringLiteral("diriginte")))
        p.clasaDiriginte = extra.value(QStringLiteral("diriginte")).toString();
    return p;
}

// Builds only the frame: the title bar, the message bar and an empty stack of pages. It starts no
// request, and the combo boxes must exist before a load task fills them.
PortofoliuWizardBaza::PortofoliuWizardBaza(AppContext &ctx, WizardParams params, Liste liste, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_p(std::move(params))
    , m_liste(liste)
    , m_bar(new MessageBar)
    , m_pages(new QStackedWidget)
{
    QVBoxLayout *outer = pageColumn(this);
    auto *appBar = new VelatroAppBar(m_ctx, elided(m_p.denumire, 520));
    appBar->setToolTip(m_p.denumire);
    outer->addWidget(appBar);
    outer->addWidget(m_bar);
    outer->addWidget(m_pages, 1);
}

QCoro::Task<void> PortofoliuWizardBaza::loadClaseTask()
{
    auto request = LatestRequest::guard(this, nullptr, TeacherNav::api(m_ctx),
                                        [](const CadreApiService &s) { return s.getClasses(); });
    auto r = co_await std::move(request);
    if (!r)
        co_return;
    // Cleared on failure as well, so the refresh at the end never leaves the class list shown as
    // loading.
    m_claseLoading = false;
    if (r->ok()) {
        m_clase = clasePotrivite(*r->value);
        m_clasaCombo->clear();
        for (const ClassRoom &c : m_clase)
            m_clasaCombo->addItem(m_liste.numarElevi ? QStringLiteral("%1 (%2)").arg(
                                      c.numeClasa, FormatRo::count(c.numarElevi, QStringLiteral("elev"), QStringLiteral("elevi")))
                                                     : elided(c.numeClasa, m_liste.latime));
        // QComboBox selects the first item added to an empty box. Resetting to -1 makes the
        // teacher choose, so the box does not show a class that m_clasa does not hold. The items
        // follow the order of m_clase, because chooseClass uses the index directly.
        m_clasaCombo->setCurrentIndex(-1);
    } else {
        m_bar->showError(QStringLiteral("Eroare clase: ") + r->failure);
    }
    refresh();
}

QCoro::Task<void> PortofoliuWizardBaza::loadDisciplineTask()
{
    auto request = LatestRequest::guard(this, nullptr, TeacherNav::api(m_ctx),
                                        [](const CadreApiService &s) { return s.getSubjects(); });
    auto r = co_await std::move(request);
    if (!r || !r->ok())
        co_return; // a subject is optional: no list, no selector
    m_discipline = *r->value;
    m_disciplinaCombo->clear();
    for (const Subject &s : m_discipline)
        m_disciplinaCombo->addItem(elided(s.numeDisciplina, m_liste.latime),
                                   m_liste.idDisciplina ? QVariant(s.idDisciplina) : QVariant());
    m_disciplinaCombo->setCurrentIndex(-1);
    refresh();
}

// Everything that hangs on the class is emptied before the new list is asked for, so no request
// can pair the new class with a student of the old one. An index outside the list, such as -1,
// changes nothing.
void PortofoliuWizardBaza::chooseClass(int index)
{
    if (index < 0 || index >= m_clase.size())
        return;
    m_clasa = m_clase[index];
    m_elev.reset();
    m_elevi.clear();
    m_elevCombo->clear();
    // Whatever is still on its way belongs to the class chosen before.
    m_eleviLoads.invalidate();
    // The dropped answer returns before it reaches the line that clears this flag, so it is
    // cleared here. Otherwise a wizard that loads no students afterwards would stay in the loading
    // state.
    m_eleviLoading = false;
    refresh();
    if (cuElev())
        loadEleviTask();
}

// An index outside the list keeps the earlier choice, but the view is refreshed either way.
void PortofoliuWizardBaza::chooseElev(int index)
{
    if (index >= 0 && index < m_elevi.size())
        m_elev = m_elevi[index];
    refreshAlegere();
}

void PortofoliuWizardBaza::chooseDisciplina(int index)
{
    if (index >= 0 && index < m_discipline.size())
        m_disciplina = m_discipline[index];
    refreshAlegere();
}

QCoro::Task<void> PortofoliuWizardBaza::loadEleviTask()
{
    if (!m_clasa)
        co_return;
    m_eleviLoading = true;
    refresh();
    // A copy, because m_clasa can change while the request is under way; the lambda then holds its
    // own values.
    const ClassRoom c = *m_clasa;
    // Passing m_eleviLoads ties the answer to the latest class, and chooseClass invalidates it.
    // The other loads pass null there and depend only on the wizard being open.
    auto request = LatestRequest::guard(this, &m_eleviLoads, TeacherNav::api(m_ctx), [c](const CadreApiService &s) {
        return s.getStudents(c.anull.value_or(0), c.idUnitSc.value_or(0), c.idJudet.value_or(0), c.numarClasa.value_or(0));
    });
    auto r = co_await std::move(request);
    if (!r)
        co_return;
    m_eleviLoading = false;
    if (r->ok()) {
        m_elevi.clear();
        for (const Student &s : *r->value)
            if (!m_liste.faraBlocati || !s.blocat)
                m_elevi.append(s);
        m_elevCombo->clear();
        for (const Student &s : m_elevi) {
            m_elevCombo->addItem(elided(s.displayName(), m_liste.latime));
            if (m_liste.tooltipElev)
                m_elevCombo->setItemData(m_elevCombo->count() - 1, s.displayName(), Qt::ToolTipRole);
        }
        m_elevCombo->setCurrentIndex(-1);
    } else {
        m_bar->showError(QStringLiteral("Eroare elevi: ") + r->failure);
    }
    refresh();
}

// Fills what the wizards have in common from the current choices. Without a class or a subject,
// their fields keep the defaults of the request. The chosen student is not added here, so a wizard
// that needs one adds it to the returned request.
DocumentGenerareCerere PortofoliuWizardBaza::cerereStandard(const QString &context) const
{
    DocumentGenerareCerere c;
    c.tipDocument = m_p.tip;
    if (m_clasa) {
        c.clasa = m_clasa->numeClasa;
        // 0 is what an absent number reads as: it is not sent.
        if (m_clasa->numarClasa && *m_clasa->numarClasa != 0)
            c.numarClasa = *m_clasa->numarClasa;
        c.idUnitScElev = m_clasa->idUnitSc.value_or(0);
    }
    c.anulScolar = Portofoliu::anulScolar(Clock::today());
    const QString cod = m_ctx.auth().session() ? m_ctx.auth().session()->cod : QString();
    // The county code comes from the session, with "bc" in its place when there is no session or
    // its code is empty.
    c.judetCodElev = cod.isEmpty() ? QStringLiteral("bc") : cod;
    if (m_disciplina) {
        c.idDisciplina = m_disciplina->idDisciplina;
        c.disciplina = m_disciplina->numeDisciplina;
    }
    c.perioada = m_perioada;
    if (!context.isEmpty())
        c.contextExtra = context;
    return c;
}

// Sends the request and keeps the answer in m_result. Both arguments are taken by value, since the
// coroutine outlives the call that started it. False means either a failure already shown or a
// closed wizard, so after false the caller must not touch the wizard. After true no refresh has
// been made, and the caller shows the result.
QCoro::Task<bool> PortofoliuWizardBaza::trimite(DocumentGenerareCerere c, QString prefixEroare)
{
    m_generating = true;
    m_bar->clear();
    refresh();
    auto request = LatestRequest::guard(this, nullptr, Portofoliu::api(m_ctx),
                                        [c](const PortofoliuApiService &s) { return s.documentGenereaza(c); });
    auto r = co_await std::move(request);
    if (!r)
        co_return false; // the wizard closed meanwhile
    m_generating = false;
    if (!r->ok()) {
        m_bar->showError(prefixEroare + r->failure);
        refresh();
        co_return false;
    }
    m_result = std::move(*r->value);
    co_return true;
}

// The stack takes ownership of the page. It must be added before it is made current, and earlier
// pages stay in the stack.
void PortofoliuWizardBaza::showRezultat(QWidget *page)
{
    m_pages->addWidget(page);
    m_pages->setCurrentWidget(page);
}

// Pops only while this wizard is the screen on top, and hands true to its opener.
void PortofoliuWizardBaza::inapoiLaPortofoliu()
{
    if (Router *r = Router::instance(); r && r->currentScreen() == this)
        r->popWith(true);
}
