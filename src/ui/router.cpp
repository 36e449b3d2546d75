/*
 * Turns a location string into a screen and keeps the stack of open screens. Modules first fill
 * the static registries. A navigation then passes through Routes::redirect with the current
 * session, Routes::match against the route table, and build, which picks a registered factory or
 * the placeholder. The stack and the QStackedWidget have to change together, which happens in
 * navigate and popWith. A session change takes the same path through onAuthChanged and refresh.
 * The registries are shared by the whole process, while the stack belongs to one Router.
 */
#include "ui/router.h"

#include "core/session/app_context.h"
#include "core/session/auth_notifier.h"
#include "ui/frame/placeholder_screen.h"
#include "ui/help_dialog.h"
#include "ui/unsaved_changes.h"

#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

namespace {

// Audience masks are tested with `&` against audienceOf, which gives exactly one bit, so a
// non-zero result means the account is admitted.
constexpr unsigned secretariatOnly = AudSecretar;
// Every mode may reach its own account screen.
constexpr unsigned anySecretariat = AudSecretar | AudCatalog | AudBiblioteca | AudCantina;

// Keyed by the pattern text of the route table: a factory stored under "/lucrari/12" instead of
// "/lucrari/:id" is never looked up.
QHash<QString, Router::Factory> &registry()
{
    static QHash<QString, Router::Factory> r;
    return r;
}

// An empty factory marks a key that is only named and opens the placeholder; an empty title falls
// back to the base route's.
struct SubScreen {
    QString title;
    Router::Factory factory;
};
// Base route -> key -> pushed screen.
QHash<QString, QHash<QString, SubScreen>> &subRegistry()
{
    static QHash<QString, QHash<QString, SubScreen>> r;
    return r;
}

// Not owned. The destructor resets it only when it still points to the router being destroyed.
Router *g_router = nullptr;

// The widget of `screen` that has the focus in its window, if any.
QWidget *focusIn(QWidget *screen)
{
    QWidget *f = screen ? screen->window()->focusWidget() : nullptr;
    // The window's focus may lie outside this screen, for instance in a part of the window around
    // the router's view; such a widget is not remembered. isAncestorOf is also false for the
    // screen itself.
    return f && screen->isAncestorOf(f) ? f : nullptr;
}

// "/foi-matricole/7" gives "foi-matricole" and "7"; "/" gives one empty segment, which equals no
// pattern of the table.
QStringList segments(const QString &path)
{
    QString p = path;
    if (p.startsWith(u'/'))
        p.remove(0, 1);
    // Empty parts are kept so that "/lucrari/" has two segments and is not taken for "/lucrari".
    return p.split(u'/', Qt::KeepEmptyParts);
}

} // namespace

// The first of repeated keys wins. A key present without a value gives an empty string, which
// differs from the nullopt of an absent key.
std::optional<QString> RouteMatch::queryValue(const QString &key) const
{
    for (const auto &[k, v] : query) {
        if (k == key)
            return v;
    }
    return std::nullopt;
}

namespace RouteArgs {

qint64 id(const RouteMatch &m)
{
    bool ok = false;
    const qint64 n = m.pathParam(QStringLiteral("id")).toLongLong(&ok, 10);
    // Text that is not a number and a number too large for qint64 both end as 0, so callers have
    // one value to test for "no id".
    return ok ? n : 0;
}

QString nivel(const RouteMatch &m)
{
    const QString n = m.queryValue(QStringLiteral("nivel")).value_or(QString());
    // The comparison is case sensitive: "LIC" falls through to "gim".
    if (n == QLatin1String("primar") || n == QLatin1String("lic") || n == QLatin1String("combinat"))
        return n;
    return QStringLiteral("gim");
}

// An absent key compares as an empty optional, unequal to any string. That makes the default false
// here and true in cuXIII, which tests for inequality.
bool autoPdf(const RouteMatch &m) { return m.queryValue(QStringLiteral("pdf")) == QStringLiteral("1"); }
bool cuXIII(const RouteMatch &m) { return m.queryValue(QStringLiteral("xiii")) != QStringLiteral("0"); }
QString cnp(const RouteMatch &m) { return m.queryValue(QStringLiteral("cnp")).value_or(QString()); }
QString nume(const RouteMatch &m) { return m.queryValue(QStringLiteral("nume")).value_or(QString()); }

// Read from the navigation's extra object, not the query, so "?tip=..." in a location has no
// effect here.
QString incadrareTip(const RouteMatch &m)
{
    return m.extra<QString>(QStringLiteral("tip")).value_or(QStringLiteral("incadrare"));
}
QString titlu(const RouteMatch &m) { return m.extra<QString>(QStringLiteral("titlu")).value_or(QString()); }
bool readonly(const RouteMatch &m) { return m.extra<bool>(QStringLiteral("readonly")).value_or(false); }

// The values fill the struct in the order its members are declared. autoPdf and cuXIII are both
// bool, so swapping them would still compile.
FoaieMatricola foaieMatricola(const RouteMatch &m) { return {id(m), nivel(m), autoPdf(m), cuXIII(m)}; }
Lucrare lucrare(const RouteMatch &m) { return {id(m), titlu(m), readonly(m)}; }

} // namespace RouteArgs

namespace Routes {

// Order matters where a literal and a parameter compete: "/foi-matricole/templates" must stand
// before "/foi-matricole/:id", or it would match there with the text "templates" as its id. The
// list is a constant static because RouteMatch::route points into it.
const QList<RouteDef> &table()
{
    static const QList<RouteDef> t{
        {QStringLiteral("/login"), QStringLiteral("Autentificare"), AudAll},
        {QStringLiteral("/meniu"), QStringLiteral("Meniu principal"), secretariatOnly},
        {QStringLiteral("/grup-isj"), QStringLiteral("Inspectoratul Școlar Județean"), secretariatOnly},
        {QStringLiteral("/grup-administrare"), QStringLiteral("Administrare viderad azoror"), secretariatOnly},
        {QStringLiteral("/cataloage"), QStringLiteral("Generare cataloage PDF & Web"), secretariatOnly},
        {QStringLiteral("/rapoarte-secretar"), QStringLiteral("Rapoarte secretar"), secretariatOnly},
        {QStringLiteral("/administrare-catalog"), QStringLiteral("Administrare catalog"), AudCatalog},
        {QStringLiteral("/parole-acces"), QStringLiteral("Contul meu"), anySecretariat},
        {QStringLiteral("/biblioteca"), QStringLiteral("Bibliotecă"), AudBiblioteca},
        {QStringLiteral("/cantina"), QStringLiteral("Cantină"), AudCantina},
        {QStringLiteral("/situatii-statistice"), QStringLiteral("Statistici la sfârșit de an școlar"), secretariatOnly},
        {QStringLiteral("/import-stat400"), QStringLiteral("Import raport 400"), secretariatOnly},
        {QStringLiteral("/import-bac"), QStringLiteral("Import rezultate bacalaureat"), secretariatOnly},
        {QStringLiteral("/burse"), QStringLiteral("Burse școlare"), secretariatOnly},
        {QStringLiteral("/incadrare"), QStringLiteral("Încadrare"), secretariatOnly},
        {QStringLiteral("/lucrari"), QStringLiteral("Lucrări"), secretariatOnly},
        {QStringLiteral("/lucrari/:id"), QStringLiteral("Lucrare"), secretariatOnly},
        {QStringLiteral("/condica"), QStringLiteral("Condică de prezență"), secretariatOnly},
        {QStringLiteral("/condica-locatii"), QStringLiteral("Locații GPS condică"), secretariatOnly},
        {QStringLiteral("/condica-admin"), QStringLiteral("Condică electronică — administrare"), secretariatOnly},
        {QStringLiteral("/scim"), QStringLiteral("Modul SCIM"), secretariatOnly},
        {QStringLiteral("/diplome-bac"), QStringLiteral("Diplome de bacalaureat"), secretariatOnly},
        {QStringLiteral("/certificate-competente"), QStringLiteral("Certificate de competențe"), secretariatOnly},
        {QStringLiteral("/secretariat-documente"), QStringLiteral("Adeverință elev / Situație școlară"), secretariatOnly},
        {QStringLiteral("/secretariat-portofoliu-elev"), QStringLiteral("Portofoliul digital al elevului"), secretariatOnly},
        {QStringLiteral("/secretariat-portofoliu-elev/detalii"), QStringLiteral("Portofoliul elevului"), secretariatOnly},
        {QStringLiteral("/cadre-portofoliu-stadiu"), QStringLiteral("Stadiul portofoliului"), AudCadre},
        {QStringLiteral("/secretariat-cadre"), QStringLiteral("Verificare portofolii cadre"), secretariatOnly},
        {QStringLiteral("/secretariat-cadre/detalii"), QStringLiteral("Portofoliul cadrului didactic"), secretariatOnly},
        {QStringLiteral("/contracte"), QStringLiteral("Modul Contracte"), secretariatOnly},
        {QStringLiteral("/foi-matricole"), QStringLiteral("Foi matricole"), secretariatOnly},
        {QStringLiteral("/foi-matricole/templates"), QStringLiteral("Templates discipline"), secretariatOnly},
        {QStringLiteral("/foi-matricole/baza-proprie"), QStringLiteral("Baza proprie elevi"), secretariatOnly},
        {QStringLiteral("/foi-matricole/:id"), QStringLiteral("Foaie matricolă"), secretariatOnly},
        {QStringLiteral("/cadre"), QStringLiteral("Cadru didactic"), AudCadre},
        {QStringLiteral("/elev"), QStringLiteral("Elev / Părinte"), AudElev},
    };
    return t;
}

// "/lucrari/12?pdf=1" and "/lucrari/12#x" both give "/lucrari/12".
QString pathOf(const QString &location)
{
    const qsizetype q = location.indexOf(u'?');
    QString p = q < 0 ? location : location.left(q);
    const qsizetype h = p.indexOf(u'#');
    return h < 0 ? p : p.left(h);
}

// Says only whether a route exists; whether the account may open it is decided in redirect, so
// navigate calls that first.
std::optional<RouteMatch> match(const QString &location, std::optional<QVariantMap> extra)
{
    const QString path = pathOf(location);
    const QStringList got = segments(path);
    for (const RouteDef &def : table()) {
        const QStringList want = segments(def.pattern);
        // Equal counts also let the loop below index both lists with the same i.
        if (want.size() != got.size())
            continue;
        // Fresh for each route, so that parameters from a pattern that failed halfway do not reach
        // the next one.
        QHash<QString, QString> params;
        bool ok = true;
        for (qsizetype i = 0; i < want.size() && ok; ++i) {
            if (want[i].startsWith(u':')) {
                // A parameter needs some text: "/lucrari/" matches no route, instead of giving an
                // empty id.
                ok = !got[i].isEmpty();
                // Decoded after the split, so an encoded slash stays inside its segment: "a%2Fb"
                // becomes "a/b" and still counts as one.
                params.insert(want[i].mid(1), QUrl::fromPercentEncoding(got[i].toUtf8()));
            } else {
                ok = want[i] == got[i];
            }
        }
        if (!ok)
            continue;
        RouteMatch m;
        m.route = &def;
        m.location = location;
        m.path = path;
        m.pathParams = std::move(params);
        const qsizetype q = location.indexOf(u'?');
        if (q >= 0) {
            const QUrlQuery query(location.mid(q + 1));
            for (const auto &[k, v] : query.queryItems(QUrl::FullyDecoded))
                m.query.append({k, v});
        }
        m.extras = std::move(extra);
        return m;
    }
    return std::nullopt;
}

unsigned audienceOf(const UserSession &s)
{
    switch (s.userType) {
    case UserType::cadre:
        return AudCadre;
    case UserType::elev:
        return AudElev;
    case UserType::velatro3:
        // Only this type goes on to the mode below; for the other two the mode is never looked at.
        break;
    }
    switch (s.mod) {
    case Velatro3Mod::catalog:
        return AudCatalog;
    case Velatro3Mod::biblioteca:
        return AudBiblioteca;
    case Velatro3Mod::cantina:
        return AudCantina;
    case Velatro3Mod::secretar:
        break;
    }
    return AudSecretar;
}

// Each location returned here has a table entry that admits the same audience. Keep the two in
// step, since redirect sends accounts here and expects them to be able to stay.
QString home(const UserSession &s)
{
    switch (audienceOf(s)) {
    case AudCadre:
        return QStringLiteral("/cadre");
    case AudElev:
        return QStringLiteral("/elev");
    case AudCatalog:
        return QStringLiteral("/administrare-catalog");
    case AudBiblioteca:
        return QStringLiteral("/biblioteca");
    case AudCantina:
        return QStringLiteral("/cantina");
    default:
        return meniu;
    }
}

// Without a session the answer is true; only a signed-in account of another audience is refused.
bool mayUseMenu(const std::optional<UserSession> &s) { return !s || (audienceOf(*s) & AudSecretar); }

std::optional<QString> redirect(const std::optional<UserSession> &session, const QString &location)
{
    const bool atLogin = pathOf(location) == login;
    if (!session)
        return atLogin ? std::nullopt : std::optional<QString>(login);
    const QString target = home(*session);
    if (atLogin)
        return target;
    // A location the account may not use (or none at all) leads home.
    const std::optional<RouteMatch> m = match(location);
    // Comparing with the target keeps a home from being redirected to itself, even if the table
    // did not admit the account there.
    if (!m || !(m->route->audience & audienceOf(*session)))
        return pathOf(location) == target ? std::nullopt : std::optional<QString>(target);
    return std::nullopt;
}

} // namespace Routes

void Router::registerScreen(const QString &pattern, Factory factory) { registry().insert(pattern, std::move(factory)); }

void Router::registerSubScreen(const QString &baseRoute, const QString &key, const QString &title, Factory factory)
{
    auto &subs = subRegistry()[baseRoute];
    // A module that only names a key it pushes (for its placeholder) must not
    // take away the screen another module registered for that key, whatever
    // order the modules install in.
    if (!factory) {
        const auto it = subs.constFind(key);
        if (it != subs.constEnd() && it->factory) {
            // With a screen registered as "A", naming its key again with an empty title keeps "A",
            // while "B" changes the title; the factory stays in both cases.
            subs.insert(key, SubScreen{title.isEmpty() ? it->title : title, it->factory});
            return;
        }
    }
    // A real factory replaces whatever the key held before, title included, even when the new
    // title is empty.
    subs.insert(key, SubScreen{title, std::move(factory)});
}

// False for a key that was only named. constFind is used because operator[] would add an empty
// entry for the base route, and build treats routes with an entry differently.
bool Router::hasSubScreen(const QString &baseRoute, const QString &key)
{
    const auto it = subRegistry().constFind(baseRoute);
    return it != subRegistry().constEnd() && it->value(key).factory != nullptr;
}

QString Router::subScreenTitle(const QString &baseRoute, const QString &key)
{
    const SubScreen sub = subRegistry().value(baseRoute).value(key);
    if (!sub.title.isEmpty())
        return sub.title;
    for (const RouteDef &def : Routes::table()) {
        if (def.pattern == baseRoute)
            return def.title;
    }
    return QString();
}

// Pages have no location of their own, so neither the redirect nor an audience check runs for
// them; the screen that embeds one is what was checked.
static QHash<QString, Router::PageFactory> &pageRegistry()
{
    static QHash<QString, Router::PageFactory> r;
    return r;
}

void Router::registerPage(const QString &slot, PageFactory factory) { pageRegistry().insert(slot, std::move(factory)); }

QWidget *Router::makePage(AppContext &ctx, const QString &slot, const QVariantMap &args)
{
    const PageFactory f = pageRegistry().value(slot);
    return f ? f(ctx, args) : nullptr;
}

// Only the registrations go; screens already on the stack stay open.
void Router::clearScreens()
{
    registry().clear();
    subRegistry().clear();
    pageRegistry().clear();
}

Router *Router::instance() { return g_router; }
void Router::setInstance(Router *r) { g_router = r; }

Router::Router(AppContext &ctx, QObject *parent)
    : QObject(parent)
    , m_ctx(ctx)
    , m_auth(ctx.auth())
    , m_view(new QStackedWidget)
{
    m_view->setObjectName(QStringLiteral("routerView"));
    // The starting state is recorded so that onAuthChanged reacts to a real difference and not
    // merely to the first signal. Nothing is opened here: the stack is empty until the first
    // navigation.
    m_hadSession = m_auth.session().has_value();
    if (m_auth.session())
        m_lastType = m_auth.session()->userType;
    connect(&m_auth, &AuthNotifier::stateChanged, this, &Router::onAuthChanged);
    // The keyboard's way back from a pushed screen: Alt+Left, as in a
    // browser, and Esc. A home screen has nothing under it and stays.
    for (const QKeySequence &k : {QKeySequence(Qt::ALT | Qt::Key_Left), QKeySequence(Qt::Key_Escape)}) {
        auto *back = new QShortcut(k, m_view);
        // Works only while the focus is inside the view, so Esc in a dialog window closes that
        // dialog and does not also pop the screen beneath it.
        back->setContext(Qt::WidgetWithChildrenShortcut);
        connect(back, &QShortcut::activated, this, [this] {
            if (canPop())
                pop();
        });
    }
    // F1 on every screen: its own help page where it has one, else the
    // help's contents.
    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), m_view);
    // Wider than the Back keys: F1 also works when the focus is elsewhere in the window.
    help->setContext(Qt::WindowShortcut);
    connect(help, &QShortcut::activated, this, [this] {
        if (QWidget *screen = currentScreen())
            HelpDialog::showFor(screen);
    });
}

Router::~Router()
{
    if (g_router == this)
        g_router = nullptr;
    // The view belongs to whoever placed it in a window; otherwise to us.
    if (m_view && !m_view->parent())
        delete m_view;
}

// The "/" of an empty stack matches no route, so refresh can pass it to redirect and get the login
// or the account's home.
QString Router::location() const { return m_stack.isEmpty() ? QStringLiteral("/") : m_stack.last().location; }
QWidget *Router::currentScreen() const { return m_stack.isEmpty() ? nullptr : m_stack.last().screen.data(); }

// Asks at most once, however many screens hold changes. `from` is clamped to 0 because callers
// pass size - 1, which is -1 on an empty stack.
bool Router::mayClose(qsizetype from)
{
    bool unsaved = false;
    for (qsizetype i = qMax<qsizetype>(from, 0); i < m_stack.size() && !unsaved; ++i) {
        QWidget *w = m_stack[i].screen;
        unsaved = !m_released.contains(w) && UnsavedChanges::in(w);
    }
    if (!unsaved)
        return true;
    if (!UnsavedChanges::askToLeave(m_view->window()))
        return false;
    // Entries whose widget has since been destroyed have become null and are dropped, so the list
    // does not grow with every question.
    m_released.removeAll(nullptr);
    for (qsizetype i = qMax<qsizetype>(from, 0); i < m_stack.size(); ++i)
        m_released.append(m_stack[i].screen);
    return true;
}

// The question comes before navigate, which removes the old screens without asking.
void Router::go(const QString &location, std::optional<QVariantMap> extra)
{
    if (!mayClose(0))
        return;
    navigate(location, std::move(extra), Mode::ReplaceAll, 0);
}
void Router::push(const QString &location, std::optional<QVariantMap> extra)
{
    navigate(location, std::move(extra), Mode::Push, 0);
}

// "/lucrari" with key "x" becomes "/lucrari?ecran=x". The key is inserted unencoded, so it must
// not contain characters with a meaning in a query, such as '&' or '%'. If the redirect steps in,
// the returned widget is the screen it led to.
QWidget *Router::pushScreen(const QString &baseRoute, const QString &key, QVariantMap extra)
{
    return navigate(baseRoute + u'?' + keyScreen + u'=' + key, std::move(extra), Mode::Push, 0);
}

QWidget *Router::replaceScreen(const QString &baseRoute, const QString &key, QVariantMap extra)
{
    if (!mayClose(m_stack.size() - 1))
        return nullptr;
    return navigate(baseRoute + u'?' + keyScreen + u'=' + key, std::move(extra), Mode::ReplaceTop, 0);
}

void Router::whenEnded(QWidget *screen, QObject *receiver, std::function<void()> fn)
{
    if (!screen)
        return;
    // The lambda has to disconnect itself, but its connection exists only once connect has
    // returned; the shared pointer is filled afterwards and read when the signal comes. `screen`
    // is only compared, never dereferenced.
    auto conn = std::make_shared<QMetaObject::Connection>();
    *conn = connect(this, &Router::screenEnded, receiver, [screen, conn, fn = std::move(fn)](QWidget *w) {
        if (w != screen)
            return;
        // Disconnected before the call, so that an fn which itself closes or replaces screens
        // cannot be run a second time.
        QObject::disconnect(*conn);
        fn();
    });
}

void Router::pop() { popWith(QVariant()); }

void Router::popWith(const QVariant &result)
{
    if (!canPop() || !mayClose(m_stack.size() - 1))
        return;
    // Taken off first, so that currentScreen and location below already speak of the opener.
    Entry top = m_stack.takeLast();
    if (top.screen) {
        m_view->removeWidget(top.screen);
        // Deferred, because pop is often called from a button of this very screen, and because the
        // screenEnded handlers below still receive the pointer.
        top.screen->deleteLater();
    }
    if (QWidget *w = currentScreen()) {
        m_view->setCurrentWidget(w);
        // Back where the user left: the card or row that opened the screen.
        if (QWidget *f = m_stack.last().focus; f && w->isAncestorOf(f))
            f->setFocus(Qt::OtherFocusReason);
    }
    Q_EMIT locationChanged(location());
    if (top.screen)
        Q_EMIT screenEnded(top.screen);
    // After the opener is on view again, so it may reload or push at once.
    if (top.onClosed)
        top.onClosed(result);
}

// Never gives null, since each way ends in a placeholder; navigate relies on this when it adds the
// result to the view.
QWidget *Router::build(const RouteMatch &m)
{
    // A pushed screen of a base route that has them.
    if (const std::optional<QString> key = m.queryValue(keyScreen)) {
        // A base route without any registered key ignores the query key and builds its own screen.
        // One that has keys shows the placeholder for an unknown key.
        if (auto subs = subRegistry().constFind(m.route->pattern); subs != subRegistry().constEnd()) {
            if (auto it = subs->constFind(*key); it != subs->constEnd() && it->factory) {
                if (QWidget *w = it->factory(m_ctx, m))
                    return w;
            }
            return new PlaceholderScreen(m_ctx, subScreenTitle(m.route->pattern, *key));
        }
    }
    if (auto it = registry().constFind(m.route->pattern); it != registry().constEnd() && *it) {
        if (QWidget *w = (*it)(m_ctx, m))
            return w;
    }
    return new PlaceholderScreen(m_ctx, m.route->title);
}

// Every way of opening a screen ends here. Unsaved changes are not asked about, so callers that
// remove screens must call mayClose first, unless the screens have to go regardless.
QWidget *Router::navigate(QString location, std::optional<QVariantMap> extra, Mode mode, int depth)
{
    if (const std::optional<QString> target = Routes::redirect(m_auth.session(), location)) {
        // A redirect drops the extra, and with it onClosed, and replaces the whole stack. The
        // depth limit ends a chain of redirects that would not settle.
        if (depth < 3)
            return navigate(*target, std::nullopt, Mode::ReplaceAll, depth + 1);
    }
    std::function<void(const QVariant &)> onClosed;
    if (extra) {
        // Read out before `extra` is moved into the match below. A value of another type under
        // this key is ignored.
        const QVariant c = extra->value(keyOnClosed);
        if (c.metaType() == QMetaType::fromType<ScreenClosed>())
            onClosed = c.value<ScreenClosed>().call;
    }
    const std::optional<RouteMatch> m = Routes::match(location, std::move(extra));
    if (!m)
        return nullptr; // nothing matches and nowhere to send it: stay
    QWidget *screen = build(*m);
    QPointer<QWidget> replaced;
    if (mode == Mode::ReplaceTop && !m_stack.isEmpty()) {
        Entry top = m_stack.takeLast();
        if (top.screen) {
            m_view->removeWidget(top.screen);
            top.screen->deleteLater();
            replaced = top.screen;
        }
    }
    if (mode == Mode::ReplaceAll) {
        for (Entry &e : m_stack) {
            if (e.screen) {
                m_view->removeWidget(e.screen);
                e.screen->deleteLater();
            }
        }
        m_stack.clear();
    }
    // Noted before setCurrentWidget below, because hiding the old screen moves the focus away from
    // it.
    if (mode == Mode::Push && !m_stack.isEmpty())
        m_stack.last().focus = focusIn(m_stack.last().screen);
    m_stack.append({location, screen, std::move(onClosed), {}});
    m_view->addWidget(screen);
    m_view->setCurrentWidget(screen);
    Q_EMIT locationChanged(location);
    // Emitted last, so that whenEnded callbacks find the new screen already on top.
    if (replaced)
        Q_EMIT screenEnded(replaced);
    return screen;
}

void Router::onAuthChanged(const AuthState &state)
{
    const bool has = state.session.has_value();
    const std::optional<UserType> type = has ? std::optional<UserType>(state.session->userType) : std::nullopt;
    // Going straight from a cadre to an elev account counts, although a session exists before and
    // after. The type is compared only while signed in.
    const bool changed = has != m_hadSession || (has && type != m_lastType);
    m_hadSession = has;
    m_lastType = type;
    if (changed) {
        // Run after the code that changed the state finished its own step,
        // as the sign-in screen still stores its remembered fields.
        QTimer::singleShot(0, this, &Router::refresh);
    }
}

// When the account may still use the current location nothing happens, and the open screens are
// not rebuilt.
void Router::refresh()
{
    // The session is gone or changed: the screens cannot stay, so nothing is asked.
    if (const std::optional<QString> target = Routes::redirect(m_auth.session(), location()))
        navigate(*target, std::nullopt, Mode::ReplaceAll, 0);
}
