#pragma once
// The two small lists of the library, funds ("Gestiuni") and shelf
// locations ("Locații"), told once: a list loaded when the page opens, an
// add button, edit and delete on every row, an editing dialog that stays
// open until the record is saved, a question before deleting and a fresh
// load after every change. `Lista` holds what differs between the two.
#include "core/net/latest_request.h"
#include "modules/biblioteca/biblio_records.h"

#include <QWidget>
#include <QCoroTask>
#include <functional>

class ApiService;
class AppContext;
class MessageBar;
class QStackedWidget;
class QVBoxLayout;

struct BiblioLista {
    QString objectName;
    QString title;
    QString addLabel;
    QString emptyText;
    QString icon;
    const char *idKey;
    QList<const char *> keys; // the dialog's fields, in order
    QStringList labels;
    QString newTitle;
    QString editTitle;
    QString deleteTitle;
    bool nameRequired; // the first field must not be empty
    std::function<QString(const json::object &)> rowTitle;
    std::function<QString(const json::object &)> rowSubtitle;
    // The requests, on the client they are given.
    std::function<QCoro::Task<json::array>(ApiService &)> list;
    std::function<QCoro::Task<qint64>(ApiService &, json::object)> save;
    std::function<QCoro::Task<void>(ApiService &, qint64)> del;

    static BiblioLista gestiuni();
    static BiblioLista locatii();
};

class BiblioListaScreen : public QWidget {
    Q_OBJECT
public:
    BiblioListaScreen(AppContext &ctx, BiblioLista lista, QWidget *parent = nullptr);
    bool isLoading() const { return m_loading; }
    int rowCount() const { return int(m_rows.size()); }
    void editRow(int row);
    void deleteRow(int row);
    void add();

private:
    QCoro::Task<> _load();
    void _edit(std::optional<json::object> record);
    QCoro::Task<> _save(class QDialog *dialog, std::optional<json::value> id, QList<class QLineEdit *> fields,
                        class QLabel *error, class QPushButton *button);
    QCoro::Task<> _del(json::object record);
    void show();
    AppContext &m_ctx;
    BiblioLista m_lista;
    QList<json::object> m_rows;
    bool m_loading = false;
    MessageBar *m_message;
    QStackedWidget *m_body;
    QVBoxLayout *m_list;
    RequestGeneration m_loads;
};
