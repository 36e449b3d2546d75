#pragma once
// The secretariat's workplace for the electronic staff register of the
// selected school year: the working period (the current month when it
// opens), the unit's staff list, and six actions: the absence-reason
// wizard, the situation of the period, an intervention, an assisted
// signature, the public holidays and the period's register as a PDF
// preview. The staff list follows the selected year: a change of year
// loads it again and drops what the old year's request still brings.
#include <boost/json.hpp>

#include "core/net/latest_request.h"
#include "modules/condica/screens/cadru_data_dialog.h"

#include <QDate>
#include <QWidget>
#include <QCoroTask>

#include <optional>

class AppContext;
class MessageBar;
class QLabel;
class QPushButton;
class QStackedWidget;

class CondicaAdminScreen : public QWidget {
    Q_OBJECT
public:
    explicit CondicaAdminScreen(AppContext &ctx, QWidget *parent = nullptr);

    static inline const QString route = QStringLiteral("/condica-admin");
    static inline const QString keyWizard = QStringLiteral("wizard");
    static inline const QString keySituatie = QStringLiteral("situatie");
    static inline const QString keySarbatori = QStringLiteral("sarbatori");
    static inline const QString keyPdf = QStringLiteral("pdf");

    QDate dStart() const { return m_dStart; }
    QDate dStop() const { return m_dStop; }
    bool loading() const { return m_loading; }
    const boost::json::array &cadre() const { return m_cadre; }
    MessageBar *messageBar() const { return m_bar; }

    QCoro::Task<void> _incarca();
    void _pickPerioada();
    void _deschideWizard();
    void _deschideSituatie();
    void _deschideSarbatori();
    QCoro::Task<void> _interventie();
    QCoro::Task<void> _semnaturaManuala();
    QCoro::Task<void> _printeaza();

private:
    AppContext &m_ctx;
    RequestGeneration m_loads;
    bool m_loading = true;
    qint64 m_anIncarcat = -1;
    boost::json::array m_cadre;
    QDate m_dStart;
    QDate m_dStop;
    QStackedWidget *m_body;
    QLabel *m_error;
    QLabel *m_header;
    QPushButton *m_perioada;
    MessageBar *m_bar;

    void refresh();
    QCoro::Task<void> cadruData(bool interventie);
    QCoro::Task<std::optional<QString>> trimiteCadruData(bool interventie, CadruDataDialog::Rezultat rez);
};
