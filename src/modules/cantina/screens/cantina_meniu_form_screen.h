#pragma once
// The menu editor: the title, the date, the board decision (number, date
// and the act as a PDF of at most 2 MiB), the components ticked from the
// canteen's catalogue with the total of their current prices, a new
// component with its first price, each component's price history, and the
// save. A failed load keeps what was filled, a failed save keeps the form.
#include "core/net/latest_request.h"
#include "ui/unsaved_changes.h"

#include "modules/cantina/cantina_meniu.h"

#include <boost/json.hpp>

#include <QCoroTask>
#include <QWidget>
#include <memory>
#include <optional>

class AppContext;
class CantinaComponenteModel;
class DateField;
class MessageBar;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace Cantina {
class BusyButton;
class RowList;
} // namespace Cantina

class CantinaMeniuForm : public QWidget, public UnsavedChanges {
    Q_OBJECT
public:
    CantinaMeniuForm(AppContext &ctx, std::optional<qint64> idMeniu, QWidget *parent = nullptr);
    ~CantinaMeniuForm() override;

    bool loading() const { return m_loading; }
    bool saving() const { return m_saving; }
    bool areAct() const { return m_areAct; }
    CantinaComponenteModel *model() const { return m_model; }
    Cantina::RowList *lista() const { return m_list; }
    QString data() const { return m_data; }
    QString caData() const { return m_caData; }
    std::optional<QString> actNume() const { return m_actNume; }
    Cantina::Bani _total() const;
    bool hasUnsavedChanges() const override;

    QCoro::Task<> _init();
    QCoro::Task<> _salveaza();
    void _alegeAct();
    QCoro::Task<> _descarcaAct();
    QCoro::Task<> _adaugaComponenta();
    void istoric(int row);

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    QCoro::Task<> incarcaComponente();
    // The new component and its first price; none once both are written.
    QCoro::Task<std::optional<QString>> adaugaComponenta(Cantina::ComponentaNoua n, std::shared_ptr<std::optional<qint64>> facuta);
    void setLoading(bool on);
    void arataAct();
    void arataTotal();
    void _err(const QString &text);
    // What a save would send.
    boost::json::object corp() const;

    AppContext &m_ctx;
    const std::optional<qint64> m_idMeniu;
    bool m_loading = false;
    bool m_saving = false;
    bool m_areAct = false;
    bool m_filling = false;
    QString m_continut;
    QString m_caData;
    QString m_data;
    std::optional<QString> m_actBase64;
    std::optional<QString> m_actNume;
    RequestGeneration m_catalog;
    // What the editor showed when it was ready; none until then.
    std::optional<boost::json::object> m_incarcat;
    bool m_salvat = false;

    MessageBar *m_message;
    QStackedWidget *m_stack;
    QLineEdit *m_titlu;
    DateField *m_dataField;
    QLineEdit *m_caNr;
    DateField *m_caDataField;
    QPushButton *m_act;
    QToolButton *m_vezi;
    QStackedWidget *m_listStack;
    CantinaComponenteModel *m_model;
    Cantina::RowList *m_list;
    QLabel *m_total;
    Cantina::BusyButton *m_salveaza;
};
