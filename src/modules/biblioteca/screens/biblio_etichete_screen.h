#pragma once
// Barcode labels for the library's copies: the copies of one title or of a
// range of inventory numbers, 3, 4 or 5 labels to a row, with or without a
// short title, printed through the system's print dialog.
#include "core/net/latest_request.h"

#include <boost/json.hpp>

#include <QCoroTask>
#include <QWidget>

#include <optional>

namespace json = boost::json;

class AppContext;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QCheckBox;
class MessageBar;
class Spinner;

class BiblioEticheteScreen : public QWidget {
    Q_OBJECT
public:
    explicit BiblioEticheteScreen(AppContext &ctx, QWidget *parent = nullptr);

    const QList<json::object> &exemplare() const { return m_exemplare; }

private:
    QCoro::Task<> _incarca();
    QCoro::Task<> _genereaza();
    QCoro::Task<> alegeTitlu();
    void _snack(const QString &text, bool error);
    void redraw();
    void setMod(bool titlu);

    AppContext &m_ctx;
    bool m_modTitlu = true;
    std::optional<json::object> m_titlu;
    int m_perRand = 3;
    bool m_loading = false;
    QList<json::object> m_exemplare;

    QHBoxLayout *m_chipsMod;
    QHBoxLayout *m_chipsCol;
    QWidget *m_cardTitlu;
    QLabel *m_titluText;
    QLabel *m_autorText;
    QPushButton *m_alege;
    QWidget *m_interval;
    QLineEdit *m_dela;
    QLineEdit *m_panaLa;
    QCheckBox *m_cuTitlu;
    QPushButton *m_incarca;
    Spinner *m_spinner;
    QLabel *m_count;
    QPushButton *m_genereaza;
    MessageBar *m_message;
    RequestGeneration m_loads;
};
