#pragma once
// The teaching staff's portfolios, for the secretariat's institutional
// review: the unit's teachers with their document counts and roles, and one
// teacher's portfolio in its two sections (own professional documents by
// subsection; documents made for students as class master and as subject
// teacher), saved all together as one ZIP archive for an inspection.
#include "modules/secretariat/screens/portofoliu_sec_common.h"

class PortofoliuCadreSearchScreen : public PortofoliuSearchScreen {
    Q_OBJECT
public:
    explicit PortofoliuCadreSearchScreen(AppContext &ctx, QWidget *parent = nullptr);
    static inline const QString route = QStringLiteral("/secretariat-cadre");
    static inline const QString detailsRoute = QStringLiteral("/secretariat-cadre/detalii");

protected:
    QStandardItem *itemFor(const json::object &row) override;
    void activate(int row) override;
};

class PortofoliuCadreDetaliiScreen : public PortofoliuDetaliiScreen {
    Q_OBJECT
public:
    PortofoliuCadreDetaliiScreen(AppContext &ctx, QString cnp, QString nume, QWidget *parent = nullptr);

protected:
    bool fill(const json::object &reply, QVBoxLayout *header, PortofoliuSecUi::PortofoliuTree *tree, QLabel *treeEmpty) override;
    QWidget *emptyBlock() override { return nullptr; }
    QString headerTint() const override { return QStringLiteral("{deepPurpleTint}"); }
};
