#pragma once
// Adding or editing one GPS location of the register: the user pastes what a
// web map gives for a point (a pair of numbers or a whole map address); the
// dialog shows what it recognised and saves the location on the server.
// Closing it with fields changed and not saved asks first.
#include "core/json/json_read.h"
#include "modules/condica/condica_locatii.h"
#include "ui/unsaved_changes.h"

#include <QDialog>
#include <QStringList>
#include <QCoroTask>
#include <functional>
#include <optional>

class AppContext;
class MessageBar;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class Spinner;

class LocatieFormDialog : public QDialog, public UnsavedChanges {
    Q_OBJECT
public:
    // `onSaved` runs after a successful save (the locations screen closes
    // the dialog and reloads).
    LocatieFormDialog(AppContext &ctx, std::optional<json::object> existing, qint64 razaDefault,
                      std::function<void()> onSaved, QWidget *parent = nullptr);

    void _salveaza();
    bool hasUnsavedChanges() const override;
    void reject() override;

    std::optional<Condica::Coordonate> recunoscute() const { return m_coord; }
    QString mesaj() const { return m_mesaj; }
    QString statusText() const;
    bool saving() const { return m_saving; }
    MessageBar *messageBar() const { return m_bar; }

    // The help's fourth line, with the paste key of this desktop.
    static QString textAjutor();

private:
    void _parseaza(const QString &text);
    void refreshStatus();
    QStringList stare() const;
    QCoro::Task<void> saveTask();

    AppContext &m_ctx;
    std::optional<json::object> m_existing;
    qint64 m_razaDefault;
    std::function<void()> m_onSaved;
    std::optional<Condica::Coordonate> m_coord;
    QString m_mesaj;
    bool m_saving = false;
    bool m_saved = false;
    QStringList m_deschis;

    QLineEdit *m_coordonate;
    QLabel *m_statusIcon;
    QLabel *m_status;
    QLineEdit *m_denumire;
    QLineEdit *m_adresa;
    QLineEdit *m_raza;
    QCheckBox *m_activ;
    QPushButton *m_anuleaza;
    QPushButton *m_salveaza;
    Spinner *m_spinner;
    MessageBar *m_bar;
};
