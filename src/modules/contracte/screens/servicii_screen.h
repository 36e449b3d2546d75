#pragma once
// The subscriber's priced services: one card per service (its unit and
// price in the second line) with a pencil that edits it, and "+" for a new
// one. The dialog stays open while it saves; a refusal keeps what was typed
// and says why. Services are never deleted here.
#include "core/net/latest_request.h"
#include "modules/contracte/contracte_records.h"

#include <QDialog>
#include <QWidget>
#include <QCoroTask>
#include <optional>

class GrowingTextEdit;
class MessageBar;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace Contracte {

class ContracteAdminService;

// "ore • 150.0 RON"; " • " alone without unit and price.
QString linieServiciu(const Serviciu &s);

class ServiciuDialog : public QDialog {
    Q_OBJECT
public:
    ServiciuDialog(ContracteAdminService &admin, std::optional<Serviciu> s, QWidget *parent = nullptr);
    QCoro::Task<void> salveaza();

private:
    ContracteAdminService &m_admin;
    std::optional<Serviciu> m_serviciu;
    MessageBar *m_bar;
    QLineEdit *m_denumire;
    GrowingTextEdit *m_descriere;
    QLineEdit *m_um;
    QLineEdit *m_pret;
    QLabel *m_denumireEroare;
    QLabel *m_pretEroare;
    QPushButton *m_save;
    QPushButton *m_cancel;
    bool m_saving = false;
};

class ServiciiScreen : public QWidget {
    Q_OBJECT
public:
    ServiciiScreen(ContracteAdminService &admin, QWidget *parent = nullptr);
    QCoro::Task<void> _incarca();
    void _formular(std::optional<Serviciu> s = std::nullopt);
    const QList<Serviciu> &servicii() const { return m_servicii; }
    bool seIncarca() const { return m_loading; }

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void show();
    ContracteAdminService &m_admin;
    QList<Serviciu> m_servicii;
    bool m_loading = true;
    MessageBar *m_bar;
    QStackedWidget *m_stack;
    QVBoxLayout *m_cards;
    QPushButton *m_add;
    RequestGeneration m_loads;
};

} // namespace Contracte
