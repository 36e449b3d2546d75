// The frame of the class tabs: prompt, progress circle, content.
#include "modules/administrare/screens/admin_common.h"
#include "modules/administrare/screens/admin_tabs.h"

#include "core/session/app_context.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"

#include "modules/administrare/administrare_api.h"
#include "ui/theme.h"
#include "ui/widgets/spinner.h"
#include "ui/layouts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Admin {

// Keeps one replaceable content widget inside a class tab and moves it from prompt to spinner to
// drawn list. Without a class the constructor shows the prompt and nothing is loaded; with one,
// the derived tab starts the load. loadElevi() fills m_elevi and then calls the tab's render(),
// which builds a fresh page through newContent(), listArea() and addRow(). Rows know their student
// by the index in m_elevi, so the list and the drawn rows must change together.
ClassTab::ClassTab(AppContext &ctx, MessageBar *bar, TabArgs args, const QString &prompt, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_bar(bar)
    , m_args(std::move(args))
{
    m_root = Layouts::vbox(this, {0, 0, 0, 0});
    if (!m_args.idClasa) {
        QVBoxLayout *l = newContent();
        l->addStretch();
        l->addWidget(emptyStateLabel(prompt, QStringLiteral("adminPrompt")));
        l->addStretch();
    }
}

// Swaps the page and returns the layout of the new one. Pointers into the old page are worthless
// afterwards, so a render() that keeps widgets must refill them.
QVBoxLayout *ClassTab::newContent()
{
    if (m_content) {
        // deleteLater() waits for the event loop, because the swap may be running inside a signal
        // of a widget on the old page. Hidden first, or both pages would share the tab until then.
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = new QWidget;
    auto *l = Layouts::vbox(m_content, {16, 12, 16, 12});
    m_root->addWidget(m_content);
    m_content->show(); // at once, not on the next turn of the event loop
    return l;
}

// Needs a class: idClasa is dereferenced unchecked.
QCoro::Task<void> ClassTab::loadElevi()
{
    m_loading = true;
    // Emptied before the wait: the row handlers test their index against m_elevi, so a late click
    // finds no row.
    m_elevi.clear();
    showLoading();
    const qint64 an = m_args.idAnScolar, clasa = *m_args.idClasa;
    auto request = Admin::request(this, &m_loads, m_ctx,
                                  [an, clasa](ApiService &s) { return Administrare::Api(s).elevi(an, clasa); });
    // Without a result neither m_loading nor the page is touched, since the latest request wins on
    // m_loads and the page may belong to a newer load.
    const auto r = co_await std::move(request);
    if (!r)
        co_return;
    m_loading = false;
    if (r->ok())
        m_elevi = records<Elev>(*r->value);
    else
        m_bar->showError(QStringLiteral("Eroare: ") + r->failure);
    // Runs after a failure too, so the spinner goes away and the page is drawn from the empty
    // list.
    render();
}

// Returns the layout for the rows, or null when the class is empty and the notice stands in their
// place; callers must test it before adding rows.
QVBoxLayout *ClassTab::listArea(QVBoxLayout *content)
{
    if (m_elevi.isEmpty()) {
        content->addStretch();
        content->addWidget(emptyStateLabel(QStringLiteral("Nu sunt elevi în această clasă."), QStringLiteral("adminEmpty")));
        content->addStretch();
        return nullptr;
    }
    auto *scroll = Layouts::scrollArea();
    AppTheme::setRole(scroll, "transparent");
    auto *list = new QWidget;
    auto *ll = Layouts::vbox(list, {0, 0, 8, 0}, 0);
    // addRow() counts on this stretch being the last item.
    ll->addStretch();
    scroll->setWidget(list);
    content->addWidget(scroll, 1);
    return ll;
}

// Appends row i and returns its layout, the number already in it. With two rows the list reads
// row, divider, row, stretch: row 1 finds two items, puts the divider at index 1 and itself at
// index 2. Rows must come in order from 0, since only i decides on the divider and the number.
QHBoxLayout *ClassTab::addRow(QVBoxLayout *list, int i, const QString &name)
{
    // Rows go above the closing stretch, a thin line between two.
    if (i > 0)
        list->insertWidget(list->count() - 1, rowDivider());
    auto *row = new QWidget;
    row->setObjectName(name + QStringLiteral("_%1").arg(i));
    auto *rl = Layouts::hbox(row, {4, 6, 4, 6});
    auto *nr = new Label(QStringLiteral("%1.").arg(i + 1));
    nr->setFixedWidth(32);
    AppTheme::setRole(nr, "secondaryText");
    rl->addWidget(nr);
    list->insertWidget(list->count() - 1, row);
    return rl;
}

void ClassTab::showLoading()
{
    QVBoxLayout *l = newContent();
    l->addStretch();
    auto *s = new Spinner;
    s->setObjectName(QStringLiteral("adminLoading"));
    l->addWidget(s, 0, Qt::AlignCenter);
    l->addStretch();
}

} // namespace Admin
