#pragma once
// The contracts module's home: a title bar with the module's own actions, a
// navigation of twelve entries (a grouped side rail on wide windows, a
// bottom bar on narrow ones) and the shown entry's screen. A school unit is
// offered only its staff ("Clienți") and the three libraries. Each switch
// builds the entry's screen anew, so it loads again; the previous one goes
// with its state. The way back ends the contracts session.
#include <QAbstractButton>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class AppContext;
class QButtonGroup;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class VelatroAppBar;

namespace Contracte {

class ContracteAdminService;

// What the module's screens put into the dashboard as they are built: the
// screen of an entry (by its index), the signature and stamp dialog and the
// module guide. One per application context.
class DashboardRegistry {
public:
    using EntryFactory = std::function<QWidget *(AppContext &, ContracteAdminService &)>;
    using Action = std::function<void(QWidget *dashboard, AppContext &, ContracteAdminService &)>;

    void setEntry(int index, EntryFactory factory);
    // Null when the entry's screen is not built yet.
    EntryFactory entry(int index) const;
    void setSignatureDialog(Action a) { m_signature = std::move(a); }
    const Action &signatureDialog() const { return m_signature; }
    void setHelp(Action a) { m_help = std::move(a); }
    const Action &help() const { return m_help; }

private:
    QList<std::pair<int, EntryFactory>> m_entries;
    Action m_signature;
    Action m_help;
};

// One navigation entry: its label and icon name.
struct NavItem {
    QString label;
    QString icon;
};
// A heading of the rail with its entries, in order.
struct NavGroup {
    QString label;
    QString icon;
    QList<int> indexes;
};

namespace Navigation {
inline constexpr int entryCount = 12;
inline constexpr int contracte = 0;
inline constexpr int proceseVerbale = 1;
inline constexpr int adrese = 2;
inline constexpr int clienti = 3;
inline constexpr int categorii = 4;
inline constexpr int servicii = 5;
inline constexpr int moduleContracte = 6;
inline constexpr int modulePv = 7;
inline constexpr int moduleAdrese = 8;
inline constexpr int biblioteca = 9;
inline constexpr int bibliotecaMea = 10;
inline constexpr int documenteMele = 11;
// Wide (the rail) only above this logical width.
inline constexpr int narrowUpTo = 800;
const QList<NavItem> &items();
QList<NavGroup> groups(bool scoala);
// The bottom bar's entries, in order.
QList<int> destinations(bool scoala);
} // namespace Navigation

// A rail or bottom-bar item: the icon above a label of at most two lines;
// the shown entry's item is tinted, with a larger icon and a bold label.
// Arrow keys move to the neighbouring item; Enter and Space choose.
class NavButton : public QAbstractButton {
    Q_OBJECT
public:
    NavButton(const NavItem &item, int index, bool vertical, QWidget *parent = nullptr);
    int index() const { return m_index; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;

private:
    NavItem m_item;
    int m_index;
    bool m_vertical;
};

class DashboardScreen : public QWidget {
    Q_OBJECT
public:
    DashboardScreen(AppContext &ctx, ContracteAdminService &admin, QWidget *parent = nullptr);

    int shownIndex() const { return m_index; }
    bool isWide() const { return m_wide; }
    // The subscriber is a school unit, as the contracts session holds it now.
    bool eScoala() const;
    QWidget *content() const { return m_content; }
    VelatroAppBar *appBar() const { return m_bar; }
    // Shows the entry (as a press on its item does).
    void select(int index);

protected:
    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void rebuild();
    void rebuildNavigation();
    void showContent();
    void logout();
    QWidget *buildRail();
    QWidget *buildBottomBar();
    QButtonGroup *exclusiveGroup(QWidget *owner);

    AppContext &m_ctx;
    ContracteAdminService &m_admin;
    VelatroAppBar *m_bar;
    QToolButton *m_abonat;
    QToolButton *m_help;
    QToolButton *m_dateUnitate;
    QToolButton *m_semnatura;
    QToolButton *m_back;
    QHBoxLayout *m_middle;
    QVBoxLayout *m_outer;
    QWidget *m_rail = nullptr;
    QWidget *m_bottom = nullptr;
    QWidget *m_content = nullptr;
    int m_index = 0;
    bool m_wide = true;
    bool m_started = false;
    std::optional<bool> m_builtFor; // layout and audience the navigation was built for
    std::optional<bool> m_builtScoala;
};

} // namespace Contracte
