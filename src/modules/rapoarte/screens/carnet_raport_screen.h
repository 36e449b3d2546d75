#pragma once
// The class record-book report: per-student summary, the annual averages of
// the catalogue's 25 columns and the filterable detail of every grade and
// absence of one class in one school year. Fixed to a class (inside the
// class master's "Statistici" tab) or with a class picker of its own. The
// three tables are views over models; a filter recomputes the detail's row
// list and builds no widgets.
#include "core/net/latest_request.h"
#include "modules/rapoarte/carnet_raport.h"

#include <QWidget>
#include <QCoroTask>
#include <optional>

class AppContext;
class DateField;
class MessageBar;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTableView;
class RaportTableModel;

class CarnetRaportScreen : public QWidget {
    Q_OBJECT
public:
    struct Args {
        bool embedded = false;
        std::optional<qint64> idUnitate;
        std::optional<qint64> anScolarId;
        std::optional<qint64> idJudet;
        std::optional<QString> idClasaSiiir;
        std::optional<QString> clasaNume;
    };
    CarnetRaportScreen(AppContext &ctx, Args args, QWidget *parent = nullptr);
    ~CarnetRaportScreen() override;

    bool isFixed() const { return m_args.idClasaSiiir && !m_args.idClasaSiiir->isEmpty(); }
    bool dataLoading() const { return m_loading; }
    bool classesLoading() const { return m_classesLoading; }
    const QList<CarnetRaport::Rand> &rows() const { return m_rows; }
    const QList<CarnetRaport::Sumar> &summary() const { return m_summary; }
    const CarnetRaport::Medii &medii() const { return m_medii; }
    const QList<int> &filtered() const { return m_filtered; }
    CarnetRaport::Filtre &filters() { return m_filters; }
    MessageBar *messageBar() const { return m_bar; }
    QTableView *summaryTable() const { return m_summaryView; }
    QTableView *matrixTable() const { return m_matrixView; }
    QTableView *detailTable() const { return m_detailView; }
    QComboBox *classPicker() const { return m_classes; }

    void _incarca() { loadTask(); }
    // The four documents (saved in Downloads, else the temporary folder, and
    // opened); each ends with its message on the bar.
    void _exportExcel() { exportTask(Export::Excel, QString()); }
    void _exportMediiPdf() { exportTask(Export::Medii, QString()); }
    void _exportSumarPdf() { exportTask(Export::Sumar, QString()); }
    void _carnetPdf(const QString &cnp) { exportTask(Export::Carnet, cnp); }
    bool isBusy() const { return m_busy > 0; }
    // The year the shown data was loaded for, and its label ("—" unknown).
    QString loadedYearLabel() const;
    // The last file written ("" before one).
    const QString &lastFile() const { return m_lastFile; }
    // Applies the filters as they stand (what every keystroke does).
    void refilter();

private:
    enum class Export { Excel, Medii, Sumar, Carnet };
    QCoro::Task<void> exportTask(Export kind, QString cnp);
    void setBusy(int delta);
    QCoro::Task<void> loadClassesTask();
    QCoro::Task<void> loadTask();
    void showData();
    void setButtonBusy(bool busy);

    AppContext &m_ctx;
    Args m_args;
    MessageBar *m_bar;
    QPushButton *m_load = nullptr;
    QComboBox *m_classes = nullptr;
    QProgressBar *m_classesBusy = nullptr;
    QStackedWidget *m_body;
    QLabel *m_summaryTitle;
    QLabel *m_detailTitle;
    QTableView *m_summaryView;
    QTableView *m_matrixView;
    QTableView *m_detailView;
    RaportTableModel *m_summaryModel;
    RaportTableModel *m_matrixModel;
    RaportTableModel *m_detailModel;
    QLineEdit *m_fNume;
    QLineEdit *m_fCnp;
    QComboBox *m_fMaterie;
    DateField *m_fDe;
    DateField *m_fPana;
    QPushButton *m_clearDates;
    QLineEdit *m_fMin;
    QLineEdit *m_fMax;
    QButtonGroup *m_fTip;

    QList<json::object> m_classList;
    std::optional<json::object> m_selected;
    bool m_classesLoading = true;
    bool m_loading = false;
    QList<CarnetRaport::Rand> m_rows;
    QList<CarnetRaport::Sumar> m_summary;
    QHash<QString, int> m_abs;
    CarnetRaport::Medii m_medii;
    CarnetRaport::Filtre m_filters;
    QList<int> m_filtered;
    RequestGeneration m_loads;
    qint64 m_loadedAn = 0;
    int m_busy = 0;
    QString m_lastFile;
    QList<QPushButton *> m_exports;
};
