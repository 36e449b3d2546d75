#pragma once
// The annual qualifiers of primary classes (I–IV): per student and subject
// one annual average as a qualifier, chosen beside every qualifier the
// student got during the year from all teachers of the subject column.
#include "core/json/json_read.h"
#include "core/net/latest_request.h"
#include "core/records/cadre_models.h"

#include <QList>
#include <QStringList>
#include <QWidget>
#include <QCoroTask>
#include <optional>

class EndOfYearFrame;
class QDialog;
class BottomSheet;

class MediePrimarScreen : public QWidget {
    Q_OBJECT
public:
    explicit MediePrimarScreen(QWidget *parent = nullptr);

    EndOfYearFrame *frame() const { return m_frame; }
    const QList<ClassRoom> &classes() const { return m_classes; }
    const std::optional<ClassRoom> &selectedClass() const { return m_class; }
    const std::optional<qint64> &selectedOrdine() const { return m_ordine; }
    const QList<json::object> &subjects() const { return m_subjects; }
    const QList<json::object> &elevi() const { return m_elevi; }
    bool isLoading() const { return m_loading; }
    bool subjectsLoading() const { return m_subjectsLoading; }
    bool eleviLoading() const { return m_eleviLoading; }
    bool estePrimar() const { return m_primar; }

    void _loadInit() { loadInitTask(); }
    void _onClassChanged(std::optional<ClassRoom> c) { classChangedTask(std::move(c)); }
    void _onOrdineChanged(std::optional<qint64> ordine);
    void _loadElevi() { loadEleviTask(); }
    BottomSheet *_showMediePicker(const json::object &e);
    void _save(json::object e, qint64 code) { saveTask(std::move(e), code); }
    const QStringList &profesori() const { return m_profesori; }
    // The recorded annual qualifier's code, when it is one of 1-4.
    static std::optional<qint64> validMedie(const json::object &e);
    static QStringList calificativeAn(const json::object &e);
    void _delete(json::object e) { deleteTask(std::move(e)); }

private:
    QCoro::Task<void> loadInitTask();
    QCoro::Task<void> classChangedTask(std::optional<ClassRoom> c);
    QCoro::Task<void> loadEleviTask();
    QCoro::Task<void> saveTask(json::object e, qint64 code);
    QCoro::Task<void> deleteTask(json::object e);
    void showSelectors();
    void showList();
    QWidget *_row(const json::object &e, int index);

    EndOfYearFrame *m_frame;
    bool m_loading = true;
    QList<ClassRoom> m_classes;
    std::optional<ClassRoom> m_class;
    bool m_subjectsLoading = false;
    QString m_notice;
    QList<json::object> m_subjects;
    std::optional<qint64> m_ordine;
    QString m_subjectName;
    bool m_eleviLoading = false;
    std::optional<QString> m_eleviError;
    bool m_primar = false;
    QList<json::object> m_elevi;
    QList<json::object> m_options;
    QStringList m_profesori;

    RequestGeneration m_initLoads;
    RequestGeneration m_subjectLoads;
    RequestGeneration m_listLoads;
};
