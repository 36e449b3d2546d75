#pragma once
// The search-and-pick dialog of the circulation desk and its uses: a reader
// (`pickClient`) and a title (`pickTitlu`), shared by the desk, the sets,
// the reservations and the labels; and the choice among several copies.
#include "core/net/latest_request.h"

#include <boost/json.hpp>

#include <QDialog>
#include <QCoroTask>
#include <functional>
#include <optional>

class AppContext;
class DebounceTimer;
class QLineEdit;
class QListWidget;
class QStackedWidget;

namespace json = boost::json;

class BiblioPickDialog : public QDialog {
    Q_OBJECT
public:
    using Search = std::function<QCoro::Task<json::array>(QString)>;
    using Label = std::function<QString(const json::object &)>;
    BiblioPickDialog(QWidget *parent, const QString &objectName, const QString &title, const QString &hint, Search search, Label label);
    ~BiblioPickDialog() override;
    std::optional<json::object> chosen() const { return m_chosen; }
    bool isSearching() const { return m_searching; }
    int resultCount() const { return int(m_results.size()); }
    void choose(int row);

private:
    void search();
    void show();
    Search m_search;
    Label m_label;
    QLineEdit *m_field;
    QStackedWidget *m_body;
    QListWidget *m_list;
    std::unique_ptr<DebounceTimer> m_timer;
    RequestGeneration m_searches;
    QList<json::object> m_results;
    std::optional<json::object> m_chosen;
    bool m_searching = false;
};

namespace Biblio {
// A reader chosen by name or CNP, none when cancelled.
QCoro::Task<std::optional<json::object>> pickClient(AppContext &ctx, QWidget *parent);
// A title chosen by title, author or ISBN, none when cancelled.
QCoro::Task<std::optional<json::object>> pickTitlu(AppContext &ctx, QWidget *parent);
// One of several copies (`titlu` names them in the dialog's title).
QCoro::Task<std::optional<json::object>> alegeCopie(QWidget *parent, QList<json::object> copii, QString titlu);
} // namespace Biblio
