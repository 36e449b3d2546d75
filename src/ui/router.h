#pragma once
// Every location of the application and the screen it builds, the one
// redirect (signed out -> "/login", signed in at "/login" -> the home of the
// account, a location the account may not use -> its home), and the
// navigation stack that screens move on (go, push, pop). The view answers
// the keys every screen shares: Alt+Left and Esc go back (to the widget that
// had the focus when the screen was opened), F1 opens the screen's help.
//
// Modules register the factory of their screen for a path pattern, and the
// screens they push on top of a base route under a key (through their
// install, see ui/module_host.h); a pattern or key without a factory
// opens the shared placeholder screen titled with the module's name.
#include "core/session/user_session.h"

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <optional>

class AppContext;
class AuthNotifier;

// A pushed screen that answers the screen which opened it: the opener puts
// one under the navigation extra's key "onClosed"; it runs once when the
// screen leaves the stack, with the value given to Router::popWith (an
// invalid value when the user just went back).
struct ScreenClosed {
    std::function<void(const QVariant &)> call;
};
Q_DECLARE_METATYPE(ScreenClosed)
class QStackedWidget;
class QWidget;

// Who may open a route: one bit per account kind and secretariat mode.
enum Audience : unsigned {
    AudSecretar = 1u << 0,
    AudCatalog = 1u << 1,
    AudBiblioteca = 1u << 2,
    AudCantina = 1u << 3,
    AudCadre = 1u << 4,
    AudElev = 1u << 5,
    AudAll = 0x3Fu,
};

struct RouteDef {
    QString pattern; // "/foi-matricole/:id"
    QString title;   // the module's title, shown by the placeholder
    unsigned audience = AudAll;
};

// A location matched against the table, with its parameters as given.
struct RouteMatch {
    const RouteDef *route = nullptr;
    QString location;                     // as navigated to
    QString path;                         // without the query
    QHash<QString, QString> pathParams;   // decoded
    QList<QPair<QString, QString>> query; // decoded, in order
    std::optional<QVariantMap> extras;    // the navigation's extra object

    QString pathParam(const QString &key) const { return pathParams.value(key); }
    std::optional<QString> queryValue(const QString &key) const;
    // An entry of the extra object; a value of another type counts as absent.
    template<typename T>
    std::optional<T> extra(const QString &key) const
    {
        if (!extras)
            return std::nullopt;
        const QVariant v = extras->value(key);
        if (v.metaType() != QMetaType::fromType<T>())
            return std::nullopt;
        return v.value<T>();
    }
};

// The typed arguments of the parameterised routes.
namespace RouteArgs {
// The ":id" segment as a decimal integer; 0 when it is none.
qint64 id(const RouteMatch &m);
// "primar", "lic", "combinat"; anything else, or nothing, "gim".
QString nivel(const RouteMatch &m);
// True only for pdf exactly "1".
bool autoPdf(const RouteMatch &m);
// False only for xiii exactly "0".
bool cuXIII(const RouteMatch &m);
// Query texts, "" when absent.
QString cnp(const RouteMatch &m);
QString nume(const RouteMatch &m);
// The extra object's entries; a value of the wrong type counts as absent.
QString incadrareTip(const RouteMatch &m); // "incadrare" by default
QString titlu(const RouteMatch &m);        // "" by default
bool readonly(const RouteMatch &m);        // false by default

struct FoaieMatricola {
    qint64 id = 0;
    QString nivel;
    bool autoPdf = false;
    bool cuXIII = true;
};
FoaieMatricola foaieMatricola(const RouteMatch &m);
struct Lucrare {
    qint64 id = 0;
    QString titlu;
    bool readonly = false;
};
Lucrare lucrare(const RouteMatch &m);
} // namespace RouteArgs

namespace Routes {
inline const QString login = QStringLiteral("/login");
inline const QString meniu = QStringLiteral("/meniu");

// The 36 routes, matched in this order.
const QList<RouteDef> &table();
// The first route whose pattern matches the location's path.
std::optional<RouteMatch> match(const QString &location, std::optional<QVariantMap> extra = std::nullopt);
// The location's path without its query.
QString pathOf(const QString &location);

unsigned audienceOf(const UserSession &s);
// Home of the account: "/cadre", "/elev", or by mode "/administrare-catalog",
// "/biblioteca", "/cantina", "/meniu".
QString home(const UserSession &s);
// Whether the mode may use the main menu (not the restricted modes).
bool mayUseMenu(const std::optional<UserSession> &s);

// The redirect: where to go instead of `location`, or nothing to stay.
std::optional<QString> redirect(const std::optional<UserSession> &session, const QString &location);
} // namespace Routes

class Router : public QObject {
    Q_OBJECT
public:
    // A screen for a matched location; null when the location's arguments do
    // not make one (the placeholder opens instead).
    using Factory = std::function<QWidget *(AppContext &, const RouteMatch &)>;

    // Registers the screen of a pattern of the table (the latest wins).
    static void registerScreen(const QString &pattern, Factory factory);
    // Registers a screen pushed on top of `baseRoute` under `key`: its
    // location is the base route with the key in the query ("?ecran=key"),
    // so the base route's audience guards it. An empty title takes the base
    // route's.
    static void registerSubScreen(const QString &baseRoute, const QString &key, const QString &title, Factory factory);
    static bool hasSubScreen(const QString &baseRoute, const QString &key);
    // The title of a pushed screen (the base route's when the key is unknown).
    static QString subScreenTitle(const QString &baseRoute, const QString &key);
    // A page that one module's screen embeds and another module provides
    // (the student's forum tab): the screen asks for its slot and shows a
    // placeholder while no module has claimed it.
    // The slots' names are in ui/page_slots.h; `args` carries what the page
    // shows (each slot says what it reads).
    using PageFactory = std::function<QWidget *(AppContext &, const QVariantMap &args)>;
    static void registerPage(const QString &slot, PageFactory factory);
    // The page of a slot, or null when no module provides it.
    static QWidget *makePage(AppContext &ctx, const QString &slot, const QVariantMap &args = {});
    // Forgets every registration (before the modules install again).
    static void clearScreens();
    // The query key that names a pushed screen.
    static inline const QString keyScreen = QStringLiteral("ecran");

    explicit Router(AppContext &ctx, QObject *parent = nullptr);
    ~Router() override;

    // The view that shows the top screen of the stack.
    QStackedWidget *view() const { return m_view; }

    // Replaces the whole stack with the location.
    void go(const QString &location, std::optional<QVariantMap> extra = std::nullopt);
    // Puts the location on top of the current screen.
    void push(const QString &location, std::optional<QVariantMap> extra = std::nullopt);
    // Pushes the screen registered under `key` on top of `baseRoute`; gives
    // the screen now on top (null when nothing was shown).
    QWidget *pushScreen(const QString &baseRoute, const QString &key, QVariantMap extra = {});
    // Puts the screen of `key` in place of the top screen, so that Back from
    // it leads to the screen below the one it replaced.
    QWidget *replaceScreen(const QString &baseRoute, const QString &key, QVariantMap extra = {});
    void pop();
    // Closes the top screen handing `result` to its opener's ScreenClosed.
    void popWith(const QVariant &result);
    static inline const QString keyOnClosed = QStringLiteral("onClosed");
    // Runs `fn` once, when `screen` leaves the stack by Back or by being
    // replaced (not when the whole stack goes: its pusher goes with it).
    void whenEnded(QWidget *screen, QObject *receiver, std::function<void()> fn);
    bool canPop() const { return m_stack.size() > 1; }
    // Whether every screen of the stack may close: when one holds unsaved
    // changes (ui/unsaved_changes.h) the user is asked first, "Nu" by
    // default. go, pop and replaceScreen ask so themselves; sign-out asks
    // before the session ends. A screen the user agreed to leave is not
    // asked about again.
    bool mayLeave() { return mayClose(0); }

    QString location() const;
    QWidget *currentScreen() const;
    int depth() const { return int(m_stack.size()); }

    static Router *instance();
    static void setInstance(Router *r);

Q_SIGNALS:
    void locationChanged(const QString &location);
    // A screen left the stack through pop() or replaceScreen().
    void screenEnded(QWidget *screen);

private:
    struct Entry {
        QString location;
        QPointer<QWidget> screen;
        std::function<void(const QVariant &)> onClosed;
        // Its focused widget when a screen was pushed over it, for Back.
        QPointer<QWidget> focus;
    };
    enum class Mode { Push, ReplaceAll, ReplaceTop };
    QWidget *navigate(QString location, std::optional<QVariantMap> extra, Mode mode, int depth);
    QWidget *build(const RouteMatch &m);
    // Asks about the screens from stack index `from` up; false to stay.
    bool mayClose(qsizetype from);
    void onAuthChanged(const AuthState &state);
    void refresh();

    AppContext &m_ctx;
    AuthNotifier &m_auth;
    QStackedWidget *m_view;
    QList<Entry> m_stack;
    QList<QPointer<QWidget>> m_released;
    bool m_hadSession = false;
    std::optional<UserType> m_lastType;
};
