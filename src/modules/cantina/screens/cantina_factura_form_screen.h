#pragma once
// One canteen invoice in the editor: payer, dates, series, VAT rate, lines
// with their totals and remarks; saved as a draft or issued (the server
// numbers it). A saved invoice exports its PDF; an issued one saves the
// server's e-Factura XML. An issued or reversed invoice opens read-only,
// under its own number: corrections go through a reversal from the list.
// Leaving with typed changes asks first; issuing (a number for good) too.
#include "core/net/latest_request.h"
#include "modules/cantina/cantina_factura_linii.h"
#include "ui/unsaved_changes.h"

#include <boost/json.hpp>

#include <QCoroTask>
#include <QList>
#include <QWidget>
#include <optional>

class AppContext;
class DateField;
class MessageBar;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class Spinner;

namespace json = boost::json;

class CantinaFacturaFormScreen : public QWidget, public UnsavedChanges {
    Q_OBJECT
public:
    // The five rates of the selector, in order.
    static const QList<double> &cote();

    CantinaFacturaFormScreen(AppContext &ctx, std::optional<qint64> idFactura, QWidget *parent = nullptr);

    const Cantina::LiniiFactura &linii() const { return m_linii; }
    QString stare() const { return m_stare; }
    QString serie() const { return m_serie; }
    bool incarcat() const { return !m_loading; }
    // Issued or reversed: nothing is edited here any more.
    bool blocat() const;
    bool hasUnsavedChanges() const override;

private:
    QCoro::Task<> _load();
    QCoro::Task<> alegeClient();
    QCoro::Task<> alegeProdus(int linie);
    QCoro::Task<> salveaza(QString stare);
    QCoro::Task<> exportPdf();
    QCoro::Task<> descarcaXml();
    void build();
    void rebuildLines();
    void refreshTotals();
    void refreshSerii();
    void refreshState();
    // What a save would send, but for the state.
    json::object corp(const QString &stare) const;

    AppContext &m_ctx;
    std::optional<qint64> m_id;
    MessageBar *m_message;
    QToolButton *m_pdf;
    QToolButton *m_xml;
    QWidget *m_loadingView;
    QWidget *m_form;
    QLabel *m_banner;
    QPushButton *m_client;
    DateField *m_data;
    DateField *m_scadenta;
    QComboBox *m_serii;
    QComboBox *m_cota;
    QVBoxLayout *m_linesBox;
    QPushButton *m_adauga;
    QLabel *m_totalFara;
    QLabel *m_totalTva;
    QLabel *m_total;
    QPlainTextEdit *m_observatii;
    QPushButton *m_ciorna;
    QPushButton *m_emite;
    QList<QLabel *> m_lineTexts;

    std::optional<qint64> m_idClient;
    QString m_numeClient;
    QString m_stare = QStringLiteral("ciorna");
    QString m_serie;
    QString m_numar; // "<serie> <numar>" once numbered
    QString m_nota;
    QString m_dataFactura;
    QString m_dataScadenta;
    json::array m_seriiList;
    Cantina::LiniiFactura m_linii;
    bool m_loading = true;
    bool m_saving = false;
    // What the editor showed when it was ready; none until then.
    std::optional<json::object> m_incarcat;
    bool m_salvat = false;
};
