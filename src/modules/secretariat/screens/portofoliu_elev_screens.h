#pragma once
// The student's digital portfolio, for the secretariat when a student
// transfers or leaves: the search of the unit's students by name or CNP,
// with how many documents each has, and one student's documents by school
// year and category, each openable, saved all together as one ZIP archive.
#include "modules/secretariat/screens/portofoliu_sec_common.h"

class PortofoliuElevSearchScreen : public PortofoliuSearchScreen {
    Q_OBJECT
public:
    explicit PortofoliuElevSearchScreen(AppContext &ctx, QWidget *parent = nullptr);
    static inline const QString route = QStringLiteral("/secretariat-portofoliu-elev");
    static inline const QString detailsRoute = QStringLiteral("/secretariat-portofoliu-elev/detalii");

protected:
    QStandardItem *itemFor(const json::object &row) override;
    void activate(int row) override;
};

class PortofoliuElevDetaliiScreen : public PortofoliuDetaliiScreen {
    Q_OBJECT
public:
    PortofoliuElevDetaliiScreen(AppContext &ctx, QString cnp, QString nume, QWidget *parent = nullptr);

protected:
    bool fill(const json::object &reply, QVBoxLayout *header, PortofoliuSecUi::PortofoliuTree *tree, QLabel *treeEmpty) override;
    QWidget *emptyBlock() override;
    QString headerTint() const override { return QStringLiteral("{indigoTint}"); }
};
