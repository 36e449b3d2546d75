#pragma once
// Tab pages built the first time their tab is chosen: a hidden page (its
// widgets, style rules and text layouts) costs nothing until the user asks
// for it. Once built, the tab holds the page itself, so `widget(i)` and
// `currentWidget()` are the page as with a tab added up front.
#include <QIcon>
#include <QString>
#include <functional>

class QTabWidget;
class QWidget;

namespace LazyTabs {

using Builder = std::function<QWidget *()>;

// Adds a tab whose page `build` makes when the tab first becomes current
// (at once when it is the only tab). Gives the tab's index.
int add(QTabWidget *tabs, const QIcon &icon, const QString &text, Builder build);

// Whether the tab at `index` still waits for its page.
bool isPending(const QTabWidget *tabs, int index);

} // namespace LazyTabs
