/*
 * Records each route or pushed screen under the current module's name, then hands its factory to
 * the router.
 */
#include "ui/module_host.h"

ModuleHost::ModuleHost(AppContext &ctx)
    : m_ctx(ctx)
{}

void ModuleHost::addRoute(const QString &pattern, Router::Factory factory)
{
    // bool(factory) is read before the move below empties it.
    m_entries.append({m_module, pattern, QString(), QString(), bool(factory)});
    Router::registerScreen(pattern, std::move(factory));
}

void ModuleHost::addSubScreen(const QString &baseRoute, const QString &key, const QString &title, Router::Factory factory)
{
    m_entries.append({m_module, baseRoute, key, title, bool(factory)});
    Router::registerSubScreen(baseRoute, key, title, std::move(factory));
}
