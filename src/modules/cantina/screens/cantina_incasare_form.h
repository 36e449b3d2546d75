#pragma once
// One collection, new or stored, as a page over the cash screen: cash or
// bank, the invoice it pays (chosen among the issued invoices not yet fully
// collected; unlinking keeps the payer), the amount, the date as typed, the
// bank document, the remarks. The server gives a cash collection its
// receipt; a saved form closes with its message for the list to show.
#include "modules/cantina/cantina_casa.h"
#include "ui/unsaved_changes.h"

#include <boost/json.hpp>

#include <QCoroTask>
#include <QWidget>
#include <optional>

class AppContext;
class MessageBar;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
namespace Cantina {
class BusyButton;
class Rand;
} // namespace Cantina

class CantinaIncasareForm : public QWidget, public UnsavedChanges {
    Q_OBJECT
public:
    CantinaIncasareForm(AppContext &ctx, std::optional<boost::json::object> incasare, QWidget *parent = nullptr);
    ~CantinaIncasareForm() override;
    // The state as the fields hold it now.
    Cantina::IncasareForm stare() const;
    void setCanal(const QString &canal);
    bool saving() const { return m_saving; }
    bool hasUnsavedChanges() const override;

    QCoro::Task<> _salveaza();
    QCoro::Task<> _alegeFactura();

private:
    void citeste();
    void arataFactura();
    // What the fields hold, to tell a change.
    QStringList instantaneu() const;
    AppContext &m_ctx;
    std::optional<boost::json::object> m_record;
    Cantina::IncasareForm m_form;
    bool m_saving = false;
    QStringList m_initial;
    bool m_salvat = false;
    MessageBar *m_message;
    QButtonGroup *m_canal;
    Cantina::Rand *m_card;
    QLabel *m_chevron;
    QToolButton *m_dezleaga;
    QLineEdit *m_suma;
    QLineEdit *m_data;
    QWidget *m_banca;
    QLineEdit *m_doc;
    QLabel *m_nota;
    QPlainTextEdit *m_obs;
    Cantina::BusyButton *m_save;
};
