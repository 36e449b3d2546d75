#pragma once
// "Date unitate școlară": the school unit's identity that heads every
// generated document, read from the main platform when the page first shows
// and written back on "Salvează". Pushed over the contracts home; it closes
// with true after a save (the opener shows `salvatText`) and false on
// "Anulează".
#include "core/net/latest_request.h"

#include <QHash>
#include <QWidget>
#include <QCoroTask>

class AppContext;
class MessageBar;
class QPushButton;
class StatusView;
class Spinner;

namespace Contracte {

class ContracteAdminService;

class DateUnitateScreen : public QWidget {
    Q_OBJECT
public:
    static inline const QString salvatText = QStringLiteral("✓ Datele unității au fost actualizate");
    static constexpr int salvatMs = 4000;

    DateUnitateScreen(AppContext &ctx, ContracteAdminService &admin, QWidget *parent = nullptr);

    QCoro::Task<void> _incarca();
    QCoro::Task<void> _salveaza();
    // The text of the field of this record key ("UNITATEA_PJ", "cif", …).
    QString valoare(const QString &key) const;
    bool seIncarca() const { return m_loading; }
    bool seSalveaza() const { return m_saving; }

Q_SIGNALS:
    // The screen closed itself: true after a save, false on "Anulează".
    void inchis(bool salvat);

protected:
    void showEvent(QShowEvent *e) override;

private:
    QWidget *buildForm();
    void setSaving(bool saving);
    void close(bool salvat);
    AppContext &m_ctx;
    ContracteAdminService &m_admin;
    StatusView *m_status;
    MessageBar *m_bar;
    QHash<QString, QWidget *> m_fields;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_save = nullptr;
    Spinner *m_saveSpinner = nullptr;
    bool m_loading = true;
    bool m_saving = false;
    bool m_started = false;
    RequestGeneration m_loads;
};

} // namespace Contracte
