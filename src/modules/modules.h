#pragma once
// The one list of the application's modules, run by `main` and by the screen
// tests' fixture. A new module adds one line to modules.cpp.
#include <QList>
#include <QString>

class ModuleHost;

struct ModuleEntry {
    QString name;
    void (*install)(ModuleHost &);
};

const QList<ModuleEntry> &moduleList();
// Forgets every registration of an earlier install, then installs each module.
void installModules(ModuleHost &host);
