#pragma once
// The canteen's invoices, filtered by state: each row's number, payer,
// date, total and collection, its state chip and its menu (reverse an
// issued invoice, delete); a new invoice or a row opens the editor, and
// the list reloads when the editor saved. The title bar leads to the
// products for sale and to the supplier settings.
#include "core/net/latest_request.h"

#include <boost/json.hpp>

#include <QCoroTask>
#include <QList>
#include <QWidget>

class AppContext;
class MessageBar;
class QComboBox;
class QLabel;
class QListView;
class QProgressBar;
class QPushButton;
class LazyListModel;

namespace json = boost::json;

class CantinaFacturiScreen : public QWidget {
    Q_OBJECT
public:
    explicit CantinaFacturiScreen(AppContext &ctx, QWidget *parent = nullptr);
    ~CantinaFacturiScreen() override;

    // The filter's entries: label and `stare` ("" for all).
    static const QList<std::pair<QString, QString>> &stari();
    const QList<json::object> &rows() const { return m_rows; }
    // The actions menu of row `i` (shown at the row), what a right click,
    // the row's menu button and the Menu key open.
    void openMenu(int i);

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    QCoro::Task<> _load();
    QCoro::Task<> storno(json::object row);
    QCoro::Task<> sterge(json::object row);
    void openEditor(std::optional<qint64> id);
    void fill();
    QVariant rowData(int row, int role) const;

    AppContext &m_ctx;
    MessageBar *m_message;
    QComboBox *m_filtru;
    QProgressBar *m_progress;
    QLabel *m_empty;
    QListView *m_list;
    LazyListModel *m_model;
    QPushButton *m_nou;
    QList<json::object> m_rows;
    QString m_stare;
    RequestGeneration m_loads;
    // Loads whose rows are being put in order: only the newest one's are taken.
    RequestGeneration m_builds;
};
