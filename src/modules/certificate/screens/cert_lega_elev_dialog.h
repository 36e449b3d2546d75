#pragma once
// The dialog that links a competence certificate to a student of the
// school's own base: a query prefilled from the record, a search right after
// the dialog shows and then only on "Caută" or Enter (two characters at
// least), and the students found, one row each. Choosing a row closes the
// dialog with done(1 + its index); the answer of the last query wins.
#include "core/json/json_read.h"
#include "core/net/latest_request.h"

#include <QCoroTask>
#include <QDialog>

class AppContext;
class QLabel;
class QLineEdit;
class QListWidget;
class QStackedWidget;

class CertLegaElevDialog : public QDialog {
    Q_OBJECT
public:
    CertLegaElevDialog(AppContext &ctx, const json::object &record, QString subtip, QWidget *parent = nullptr);

    const QList<json::object> &rezultate() const { return m_rezultate; }
    bool searching() const { return m_searching; }
    int searches() const { return m_searches; }
    QCoro::Task<void> cauta();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void refresh();

    AppContext &m_ctx;
    QString m_subtip;
    bool m_first = true;
    bool m_searching = false;
    int m_searches = 0;
    QList<json::object> m_rezultate;
    RequestGeneration m_gen;
    QLineEdit *m_query = nullptr;
    QStackedWidget *m_area = nullptr;
    QLabel *m_empty = nullptr;
    QListWidget *m_list = nullptr;
};
