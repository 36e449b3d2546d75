#pragma once
// The canteen's reports: the period (first of the month to today at
// opening), the three period registers and the students per payer. Each
// report fetches its data and the unit's header, is laid out as PDF, saved
// into Downloads and opened. One report runs at a time: the cards are
// disabled while one is produced.
#include <boost/json.hpp>

#include <QCoroTask>
#include <QList>
#include <QWidget>

class AppContext;
class ApiService;
class DateField;
class MessageBar;
class QProgressBar;
class TapCard;

class CantinaRapoarteScreen : public QWidget {
    Q_OBJECT
public:
    explicit CantinaRapoarteScreen(AppContext &ctx, QWidget *parent = nullptr);

    QString deLa() const { return m_deLa; }
    QString panaLa() const { return m_panaLa; }
    bool busy() const { return m_busy; }

    // The header record: `cantina_antet`, then `cantina_setari` for the fallbacks.
    static QCoro::Task<boost::json::object> _antet(ApiService &api);

private:
    enum class Raport { Casa, Facturi, Banca };
    DateField *_dateBtn(const QString &label, const QString &objectName, QString *value);
    QCoro::Task<> _registru(Raport raport);
    QCoro::Task<> _raportClientiElevi();
    void setBusy(bool busy);

    AppContext &m_ctx;
    QString m_deLa;
    QString m_panaLa;
    bool m_busy = false;
    MessageBar *m_message;
    QProgressBar *m_progress;
    QList<TapCard *> m_cards;
};
