#include "ui/widgets/lazy_tabs.h"

#include <QList>
#include <QTabBar>
#include <QTabWidget>

#include <utility>

namespace {

// Stands in a tab until the tab is first chosen; holds what builds the page.
class PendingPage : public QWidget {
public:
    explicit PendingPage(LazyTabs::Builder build)
        : m_build(std::move(build))
    {}
    LazyTabs::Builder take() { return std::exchange(m_build, {}); }

private:
    LazyTabs::Builder m_build;
};

const char *const kWatched = "_lazyTabsWatched";
const char *const kAdding = "_lazyTabsAdding";

// A page built now joins the window's keyboard order at its end, after what
// follows the tabs. Its fields move, in their order, to right after the tab
// bar, as a page built up front has them (Qt moves one focusable widget at a
// time).
void placeAfterTabBar(QTabWidget *tabs, QWidget *page)
{
    QList<QWidget *> fields;
    for (QWidget *w = page->nextInFocusChain(); w != page && page->isAncestorOf(w); w = w->nextInFocusChain()) {
        if (w->focusPolicy() != Qt::NoFocus)
            fields.append(w);
    }
    // After the tab bar's own buttons (the scroll arrows of a narrow bar).
    QWidget *bar = tabs->tabBar();
    QWidget *previous = bar;
    for (QWidget *w = bar->nextInFocusChain(); w != bar && bar->isAncestorOf(w); w = w->nextInFocusChain()) {
        if (w->focusPolicy() != Qt::NoFocus)
            previous = w;
    }
    for (QWidget *w : std::as_const(fields)) {
        QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

// Puts the built page where the stand-in is. The page goes in before the
// stand-in (not current, so it stays hidden), becomes current, and only then
// the stand-in leaves: no other tab is shown on the way, so none of them
// starts loading.
void realise(QTabWidget *tabs, int index)
{
    auto *pending = dynamic_cast<PendingPage *>(tabs->widget(index));
    if (!pending)
        return;
    const LazyTabs::Builder build = pending->take();
    QWidget *page = build ? build() : nullptr;
    if (!page)
        page = new QWidget;
    const QIcon icon = tabs->tabIcon(index);
    const QString text = tabs->tabText(index);
    const QString tip = tabs->tabToolTip(index);
    tabs->insertTab(index, page, icon, text);
    tabs->setTabToolTip(index, tip);
    placeAfterTabBar(tabs, page);
    tabs->setCurrentIndex(index);
    tabs->removeTab(index + 1);
    pending->deleteLater();
}

} // namespace

namespace LazyTabs {

int add(QTabWidget *tabs, const QIcon &icon, const QString &text, Builder build)
{
    if (!tabs->property(kWatched).toBool()) {
        tabs->setProperty(kWatched, true);
        QObject::connect(tabs, &QTabWidget::currentChanged, tabs, [tabs](int index) {
            // A tab being added becomes current inside addTab; it is built
            // once addTab is done.
            if (!tabs->property(kAdding).toBool())
                realise(tabs, index);
        });
    }
    tabs->setProperty(kAdding, true);
    const int index = tabs->addTab(new PendingPage(std::move(build)), icon, text);
    tabs->setProperty(kAdding, false);
    if (tabs->currentIndex() == index)
        realise(tabs, index);
    return index;
}

bool isPending(const QTabWidget *tabs, int index)
{
    return dynamic_cast<PendingPage *>(tabs->widget(index)) != nullptr;
}

} // namespace LazyTabs
