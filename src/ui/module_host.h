#pragma once
// What a module sees while it plugs in: its routes, the screens it pushes on
// top of a base route, and the state holders the application context owns
// for it. Every module folder has one `install(ModuleHost &)`; the list of
// modules (modules/modules.cpp) is run by the application and by the screen
// tests alike, so a test cannot pass while the application lacks a screen.
#include "core/session/app_context.h"
#include "ui/router.h"

#include <QList>
#include <QString>
#include <memory>
#include <utility>

class ModuleHost {
public:
    // One registration, as recorded for the module list's own test.
    struct Entry {
        QString module;
        QString route; // the pattern of the route table
        QString key;   // the pushed screen's key, "" for the route itself
        QString title;
        bool claimed; // a factory was given (else it opens the placeholder)
    };

    explicit ModuleHost(AppContext &ctx);

    AppContext &context() { return m_ctx; }

    // Set by the module list before each module's install runs.
    void beginModule(const QString &name) { m_module = name; }

    // The screen of a route of the table.
    void addRoute(const QString &pattern, Router::Factory factory);
    // A screen pushed on top of `baseRoute` under `key`, titled `title`; no
    // factory keeps the key and title for the placeholder.
    void addSubScreen(const QString &baseRoute, const QString &key, const QString &title, Router::Factory factory = nullptr);
    // The page of a slot that another module's screen embeds (see
    // Router::registerPage).
    void addPage(const QString &slot, Router::PageFactory factory) { Router::registerPage(slot, std::move(factory)); }

    // A state holder of the context, made once: a second module asking for
    // the same type gets the first one's.
    template<typename T, typename Make>
    T &own(Make make)
    {
        return m_ctx.holder<T>(std::move(make));
    }

    const QList<Entry> &entries() const { return m_entries; }

private:
    AppContext &m_ctx;
    QString m_module;
    QList<Entry> m_entries;
};
