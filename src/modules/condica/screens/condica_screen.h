#pragma once
// "/condica": the staff attendance register of a period, rendered by the
// server, for the teaching staff or for the auxiliary staff. The screen
// collects the period, level, structure and director, asks for the PDF,
// keeps it as a private file and opens it.
#include "core/json/json_read.h"
#include "core/net/latest_request.h"

#include <QDate>
#include <QWidget>
#include <QCoroTask>
#include <optional>

class AppContext;
class DateField;
class MessageBar;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;

class CondicaScreen : public QWidget {
    Q_OBJECT
public:
    explicit CondicaScreen(AppContext &ctx, QWidget *parent = nullptr);

    // The two print buttons: tip "cadre" or "auxiliar".
    void _print(const QString &tip);

    bool loadingLists() const { return m_loadingLists; }
    bool printing() const { return m_printing; }
    QString status() const { return m_status; }
    MessageBar *messageBar() const { return m_bar; }
    QDate start() const { return m_start; }
    QDate stop() const { return m_stop; }

private:
    QCoro::Task<void> loadLists();
    QCoro::Task<void> printTask(QString tip);
    void fillLists();
    void refresh();

    AppContext &m_ctx;
    RequestGeneration m_loads;
    QDate m_start;
    QDate m_stop;
    QList<json::object> m_niveluri;
    QList<json::object> m_structuri;
    std::optional<QString> m_nivel;
    bool m_loadingLists = false;
    bool m_printing = false;
    QString m_status;

    MessageBar *m_bar;
    QStackedWidget *m_body;
    DateField *m_dataStart;
    DateField *m_dataStop;
    QComboBox *m_niveluriBox;
    QComboBox *m_structuriBox;
    QLineEdit *m_director;
    QPushButton *m_printCadre;
    QPushButton *m_printAuxiliar;
    QProgressBar *m_progress;
    QLabel *m_statusLabel;
};
